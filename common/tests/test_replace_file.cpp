// Files are replaced only by a complete successor, under a temporary name no other writer
// shares.

#include "crc32.h"
#include "io_error.h"
#include "replace_file.h"
#include "scratch_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace orvell;

namespace {

std::string contentsOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int filesIn(const fs::path& directory)
{
    return static_cast<int>(std::distance(fs::directory_iterator(directory), fs::directory_iterator()));
}

TEST(ReplaceFile, TheOldFileStaysWholeUntilTheNewOneIsComplete)
{
    ScratchDirectory scratch("replace_file");
    const std::string target = (scratch / "result.orv2").string();
    replaceFile(target, "old");
    {
        FileReplacement first(target);
        FileReplacement second(target); // a second writer at the same time
        EXPECT_NE(first.temporaryPath(), second.temporaryPath());
        EXPECT_EQ(first.temporaryPath().rfind(target + ".", 0), 0u);
        first.reserve(1000);
        first.write("new ");
        first.write("content");
        EXPECT_EQ(contentsOf(target), "old");
        EXPECT_EQ(first.crc32(), crc32("new content"));
        first.commit();
        EXPECT_EQ(contentsOf(target), "new content"); // the reserved space is given back
        // The second writer is abandoned: its temporary goes, the first one's file stays.
    }
    EXPECT_EQ(contentsOf(target), "new content");
    EXPECT_EQ(filesIn(scratch.path()), 1);
    // The new file is an ordinary one, readable by others as the umask allows.
    struct stat status{};
    ASSERT_EQ(::stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0444, 0444 & ~[] { mode_t m = ::umask(0); ::umask(m); return m; }());
}

TEST(ReplaceFile, AStaleTemporaryNeitherBlocksNorCounts)
{
    ScratchDirectory scratch("replace_stale");
    const std::string target = (scratch / "result.orv2").string();
    std::ofstream(target + ".AAAAAA") << "left by a killed run";
    replaceFile(target, "complete");
    EXPECT_EQ(contentsOf(target), "complete");
}

TEST(ReplaceFile, APlaceThatCannotTakeTheFileFailsAtTheStartNamingIt)
{
    ScratchDirectory scratch("replace_unwritable");
    std::ofstream(scratch / "plain") << "a file, not a directory";
    fs::create_directory(scratch / "taken.orv2");
    std::vector<std::string> targets = {(scratch / "plain" / "result.orv2").string(),
                                        (scratch / "taken.orv2").string()};
    // A read-only directory (root writes into those anyway).
    if (::geteuid() != 0) {
        fs::create_directory(scratch / "readonly");
        fs::permissions(scratch / "readonly", fs::perms::owner_read | fs::perms::owner_exec);
        targets.push_back((scratch / "readonly" / "result.orv2").string());
    }
    for (const std::string& target : targets) {
        try {
            FileReplacement file(target);
            FAIL() << "created " << file.temporaryPath();
        } catch (const IoError& error) {
            EXPECT_EQ(std::string(error.what()).rfind("open error: " + target + ": ", 0), 0u)
                << error.what();
        }
    }
    if (::geteuid() != 0) fs::permissions(scratch / "readonly", fs::perms::owner_all);
}

TEST(ReplaceFile, AFullDiskFailsWhenTheSpaceIsReservedAndLeavesNothing)
{
    // /dev/full is no directory, so use a tiny file system where one exists: here the reserve
    // of more than the disk holds must fail and remove the temporary.
    ScratchDirectory scratch("replace_full");
    const std::string target = (scratch / "result.orv2").string();
    FileReplacement file(target);
    EXPECT_THROW(file.reserve(std::uint64_t{1} << 62), IoError);
    EXPECT_FALSE(fs::exists(file.temporaryPath()));
    EXPECT_EQ(filesIn(scratch.path()), 0);
}

} // namespace
