#pragma once
// A scratch directory for one test: a new directory under the system's temporary directory,
// named after the test and the process (so parallel test processes never share one), removed
// with everything in it when the test ends. Optionally the test works inside it, as the
// programs do in their working directory.

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <unistd.h>

class ScratchDirectory {
public:
    enum class Enter { no, yes };

    explicit ScratchDirectory(const std::string& name, Enter enter = Enter::no)
        : path_(std::filesystem::temp_directory_path() /
                ("orvell_" + name + "_" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        if (enter == Enter::yes) {
            previous_ = std::filesystem::current_path();
            std::filesystem::current_path(path_);
        }
    }
    // A directory of its own for each object made this way in the process.
    ScratchDirectory() : ScratchDirectory("scratch_" + std::to_string(unnamedCount_++)) {}
    ~ScratchDirectory()
    {
        std::error_code ignored;
        if (!previous_.empty()) std::filesystem::current_path(previous_, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // Writes `contents` as they stand into the file `name` and gives its path.
    std::string write(const std::string& name, const std::string& contents) const
    {
        const std::filesystem::path file = path_ / name;
        std::ofstream(file, std::ios::binary) << contents;
        return file.string();
    }

    // Copies files of the source tree's data/ directory (by default the engine's three physics
    // data files) into the scratch directory.
    void copyData(const std::string& sourceDirectory,
                  std::initializer_list<const char*> names = {"ICRUSoft.dat", "AirMUtr.dat",
                                                              "Mus.dat"}) const
    {
        for (const char* name : names)
            std::filesystem::copy_file(std::filesystem::path(sourceDirectory) / "data" / name,
                                       path_ / name,
                                       std::filesystem::copy_options::overwrite_existing);
    }

private:
    static inline int unnamedCount_ = 0;
    std::filesystem::path path_;
    std::filesystem::path previous_;
};
