/*
 * Writes a file through a uniquely named temporary beside it. The bytes are checksummed as they
 * go, then truncated, synced, closed and renamed over the final name. A fixed registry of
 * temporaries under way lets a signal handler unlink them before the program ends. A replacement
 * must be created, written and then committed; otherwise its destructor removes the temporary.
 */
#include "replace_file.h"

#include "crc32.h"
#include "io_error.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <initializer_list>
#include <vector>

namespace orvell {

namespace {

// The temporaries under way, for the signal handler: fixed storage, no allocation there.
constexpr int registrySize = 16;
// Paths longer than this are not registered.
constexpr std::size_t pathCapacity = 4096;
char registeredPaths[registrySize][pathCapacity];
volatile std::sig_atomic_t registered[registrySize];

int registerTemporary(const std::string& path)
{
    if (path.size() >= pathCapacity) return -1;
    for (int i = 0; i < registrySize; ++i)
        if (!registered[i]) {
            std::memcpy(registeredPaths[i], path.c_str(), path.size() + 1);
            // The flag is set only after the whole path is copied, so the handler never reads half
            // a path.
            registered[i] = 1;
            return i;
        }
    // When all 16 slots are taken the replacement still works, but a signal leaves its temporary
    // behind.
    return -1;
}

void unregisterTemporary(int slot)
{
    if (slot >= 0) registered[slot] = 0;
}

// Uses only unlink, signal and raise. Restoring the default action and raising the signal again
// ends the program as the signal itself would.
extern "C" void removeTemporariesAndEnd(int signalNumber)
{
    for (int i = 0; i < registrySize; ++i)
        if (registered[i]) ::unlink(registeredPaths[i]);
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
}

} // namespace

void removeTemporariesOnSignals()
{
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP}) ::signal(signalNumber, removeTemporariesAndEnd);
}

FileReplacement::FileReplacement(std::string path) : path_(std::move(path))
{
    // A directory in the way would only show when the complete file is renamed over it.
    struct stat existing{};
    if (::stat(path_.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode))
        throwOpenError(path_, "a directory of that name is in the way");
    std::vector<char> pattern(path_.begin(), path_.end());
    for (char c : std::string_view(".XXXXXX")) pattern.push_back(c);
    pattern.push_back('\0');
    // mkstemp replaces the six X's in the buffer, so the temporary's real name is read back from
    // it.
    descriptor_ = ::mkstemp(pattern.data());
    if (descriptor_ < 0) throwOpenError(path_, std::strerror(errno));
    temporary_ = pattern.data();
    registrySlot_ = registerTemporary(temporary_);
    // mkstemp makes the file private to its owner; a result is a normal file like any other.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(descriptor_, 0666 & ~mask);
}

FileReplacement::~FileReplacement()
{
    if (descriptor_ >= 0) ::close(descriptor_);
    // After a commit the temporary has already been renamed, so nothing is unlinked.
    if (!committed_ && !temporary_.empty()) ::unlink(temporary_.c_str());
    unregisterTemporary(registrySlot_);
}

void FileReplacement::fail(const std::string& reason)
{
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = -1;
    ::unlink(temporary_.c_str());
    throwWriteError(path_, reason);
}

void FileReplacement::reserve(std::uint64_t bytes)
{
    const int error = ::posix_fallocate(descriptor_, 0, static_cast<off_t>(bytes));
    if (error != 0) fail(std::strerror(error));
}

void FileReplacement::write(std::string_view bytes)
{
    crc_ = orvell::crc32(bytes, crc_);
    while (!bytes.empty()) {
        // write may take fewer bytes than asked; the loop goes on with the rest and retries when
        // interrupted.
        const ssize_t count = ::write(descriptor_, bytes.data(), bytes.size());
        if (count < 0) {
            if (errno == EINTR) continue;
            fail(std::strerror(errno));
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
        written_ += static_cast<std::uint64_t>(count);
    }
}

void FileReplacement::commit()
{
    // Space reserved beyond the content is given back.
    if (::ftruncate(descriptor_, static_cast<off_t>(written_)) != 0) fail(std::strerror(errno));
    // Syncing before the rename means the final name only ever points at content already on disk.
    if (::fsync(descriptor_) != 0) fail(std::strerror(errno));
    const int descriptor = descriptor_;
    // Cleared before close, so a failing close is not repeated by the destructor.
    descriptor_ = -1;
    if (::close(descriptor) != 0) {
        const int error = errno;
        ::unlink(temporary_.c_str());
        throwWriteError(path_, std::strerror(error));
    }
    // The temporary lies in the same directory, so the rename replaces the old file in one step.
    if (std::rename(temporary_.c_str(), path_.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary_.c_str());
        throwWriteError(path_, std::strerror(error));
    }
    committed_ = true;
    unregisterTemporary(registrySlot_);
    registrySlot_ = -1;
}

void replaceFile(const std::string& path, std::string_view contents)
{
    FileReplacement file(path);
    file.write(contents);
    file.commit();
}

} // namespace orvell
