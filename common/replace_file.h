#pragma once
// Files that are replaced only by a complete successor. The new content goes to a temporary
// file beside the final one, created under a unique name ("NAME.XXXXXX", exclusively, so two
// writers never share one and a temporary left behind by a killed writer never blocks a later
// one), and is renamed over the final name when it is complete and on disk. A reader never
// finds half a file under the final name, and the previous file stays whole until then.

#include <cstdint>
#include <string>
#include <string_view>

namespace orvell {

class FileReplacement {
public:
    // Creates the temporary file. Throws IoError (open error naming `path`) when it cannot,
    // for example in a directory without write permission.
    explicit FileReplacement(std::string path);
    // Removes the temporary file unless the replacement was committed.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Reserves disk space for a file of `bytes`, so that a full disk shows now rather than
    // when the content is written. Throws IoError (write error).
    void reserve(std::uint64_t bytes);
    // Appends `bytes` to the file. Throws IoError (write error), for example on a full disk.
    void write(std::string_view bytes);
    // Flushes the file to disk, closes it and renames it over the final name. Throws IoError
    // (write error naming the final name) and removes the temporary when that fails.
    void commit();

    const std::string& path() const { return path_; }
    const std::string& temporaryPath() const { return temporary_; }
    // The CRC-32 of everything written so far.
    std::uint32_t crc32() const { return crc_; }

private:
    [[noreturn]] void fail(const std::string& reason);

    std::string path_;
    std::string temporary_;
    int descriptor_ = -1;
    std::uint64_t written_ = 0;
    std::uint32_t crc_ = 0;
    bool committed_ = false;
    int registrySlot_ = -1; // where the signal handler finds the temporary
};

// Makes SIGINT, SIGTERM and SIGHUP (Ctrl-C, kill, a closed console window) remove the
// temporary files of the replacements under way before the program ends, so a run stopped
// halfway leaves nothing behind. Call once, early; the program then ends as the signal would
// end it.
void removeTemporariesOnSignals();

// Writes `contents` as a whole in place of the file at `path`, through a FileReplacement.
void replaceFile(const std::string& path, std::string_view contents);

} // namespace orvell
