#pragma once
// The readers take file names, so each fuzz input is written to one scratch file of the
// process (in /dev/shm when it can be written, so the disk is not worn) and read from there.
// Every process has its own file, named after its process id: parallel and forked fuzzers
// never share one.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace orvell_fuzz {

class InputFile {
public:
    // `name` ends the file's name, so a message that shows the path still shows which file
    // the reader took it for (joken.dat, ICRUSoft.dat, ...).
    explicit InputFile(const std::string& name)
    {
        const char* directory = "/dev/shm";
        if (access(directory, W_OK) != 0) {
            const char* tmp = std::getenv("TMPDIR");
            directory = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
        }
        path_ = std::string(directory) + "/orvell-fuzz-" + std::to_string(getpid()) + "-" + name;
    }
    ~InputFile() { std::remove(path_.c_str()); }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Replaces the file's content with the input and returns its path. A scratch file that
    // cannot be written is a broken set-up, not a finding: it stops the run with the reason.
    const std::string& write(const std::uint8_t* data, std::size_t size)
    {
        std::FILE* file = std::fopen(path_.c_str(), "wb");
        if (file == nullptr || (size != 0 && std::fwrite(data, 1, size, file) != size)
            || std::fclose(file) != 0) {
            std::perror(path_.c_str());
            std::_Exit(2);
        }
        return path_;
    }

private:
    std::string path_;
};

// For a property the reader promises about what it accepts: prints what broke and aborts,
// which the fuzzer reports as a finding with the input that caused it.
inline void require(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "accepted input breaks a promise of the reader: %s\n", what);
        std::abort();
    }
}

} // namespace orvell_fuzz
