/*
 * Collects the file replacements of one export and completes them together, in the order they were
 * added, then empties the set.
 */
#include "staged_files.h"

#include "io_error.h"

#include <filesystem>

namespace {

std::string sameFileKey(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // Relative names are made absolute and normalised, so "out/a.raw" and "out/./a.raw" count as
    // one name. When absolute fails, the path is normalised as given.
    return (error ? std::filesystem::path(path) : absolute).lexically_normal().string();
}

} // namespace

orvell::FileReplacement& StagedFiles::add(const std::string& path)
{
    for (const auto& file : files_)
        if (sameFileKey(file->path()) == sameFileKey(path))
            orvell::throwOpenError(path, "named for two outputs of one export");
    files_.push_back(std::make_unique<orvell::FileReplacement>(path));
    return *files_.back();
}

void StagedFiles::commit()
{
    for (const auto& file : files_)
        file->commit();
    files_.clear();
}
