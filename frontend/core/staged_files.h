#pragma once
// Several output files written as one: each is written to a temporary beside its final name,
// and only when all of them are complete are they renamed into place. A failure on the way
// leaves none of them behind and the earlier files of those names as they were.

#include "replace_file.h"

#include <memory>
#include <string>
#include <vector>

class StagedFiles {
public:
    // Starts the file `path`. Throws orvell::IoError naming it when it cannot be created, or
    // when another file of this set already has that name.
    orvell::FileReplacement& add(const std::string& path);
    // Renames every file into place, in the order they were added. Throws orvell::IoError
    // naming the file that could not be completed.
    void commit();

private:
    std::vector<std::unique_ptr<orvell::FileReplacement>> files_;
};
