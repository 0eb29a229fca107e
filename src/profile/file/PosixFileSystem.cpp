/*
 * Carries out each file operation with POSIX calls and turns errno into an error code. Nothing is
 * kept between calls: a handle is the bare descriptor, which the caller must pass to Close after
 * OpenForWriting succeeds. ReadAll, SyncDirectory and List open and close their own descriptors,
 * and save the error before closing, because closing may change errno.
 */
#include "profile/file/PosixFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace profile {
namespace {

// Call it right after the failed call, before anything else can overwrite errno.
std::error_code LastError() { return {errno, std::generic_category()}; }

// Saves hold the player's progress and nothing for other users of the machine.
constexpr mode_t kFileMode = 0600;

} // namespace

std::error_code PosixFileSystem::Exists(const std::filesystem::path& path, bool& exists) {
    struct stat status{};
    // lstat does not follow a symbolic link, so a link whose target is gone still counts as
    // existing.
    if (::lstat(path.c_str(), &status) == 0) {
        exists = true;
        return {};
    }
    // ENOTDIR means a parent in the path is not a directory, so nothing can exist under it.
    if (errno == ENOENT || errno == ENOTDIR) {
        exists = false;
        return {};
    }
    return LastError();
}

std::error_code PosixFileSystem::ReadAll(const std::filesystem::path& path, std::size_t maxBytes,
                                         std::vector<std::uint8_t>& bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return LastError();
    bytes.clear();
    std::error_code error;
    constexpr std::size_t kChunk = 64 * 1024;
    // The buffer grows a chunk at a time, then shrinks to what arrived. A file of 100,000 bytes
    // takes reads of 65,536 and 34,464, then one of 0 that ends the loop, unless maxBytes is
    // reached first.
    while (bytes.size() < maxBytes) {
        const std::size_t at = bytes.size();
        const std::size_t want = std::min(kChunk, maxBytes - at);
        bytes.resize(at + want);
        const ssize_t got = ::read(fd, bytes.data() + at, want);
        if (got < 0 && errno == EINTR) {
            bytes.resize(at);
            continue;
        }
        if (got < 0) {
            error = LastError();
            // Drops only the unfilled chunk; bytes read earlier stay in the vector beside the
            // error.
            bytes.resize(at);
            break;
        }
        bytes.resize(at + static_cast<std::size_t>(got));
        if (got == 0) break;
    }
    ::close(fd);   // read-only: nothing can be lost on close
    return error;
}

std::error_code PosixFileSystem::OpenForWriting(const std::filesystem::path& path, Handle& handle) {
    int fd = -1;
    do {
        // The mode applies only when the file is created; an existing file is emptied but keeps
        // its permissions.
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kFileMode);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return LastError();
    handle = fd;
    return {};
}

std::error_code PosixFileSystem::Write(Handle handle, std::span<const std::uint8_t> bytes) {
    // Empty input makes no call and succeeds. If 4,096 of 10,000 bytes are taken, the next call
    // offers the remaining 5,904.
    while (!bytes.empty()) {
        const ssize_t written = ::write(handle, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return LastError();
        // A short write usually means the disk just filled up: the next call says so (ENOSPC).
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return {};
}

std::error_code PosixFileSystem::Sync(Handle handle) {
    if (::fsync(handle) != 0) return LastError();
    return {};
}

std::error_code PosixFileSystem::Close(Handle handle) {
    // Linux releases the descriptor even when close fails, so it is never called twice.
    if (::close(handle) != 0 && errno != EINTR) return LastError();
    return {};
}

std::error_code PosixFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) return LastError();
    return {};
}

std::error_code PosixFileSystem::Link(const std::filesystem::path& from, const std::filesystem::path& to) {
    // Both names now refer to the same file, so renaming another file over `from` leaves the old
    // content reachable through `to`.
    if (::link(from.c_str(), to.c_str()) != 0) return LastError();
    return {};
}

std::error_code PosixFileSystem::Remove(const std::filesystem::path& path) {
    if (::unlink(path.c_str()) != 0) return LastError();
    return {};
}

std::error_code PosixFileSystem::SyncDirectory(const std::filesystem::path& directory) {
    // fsync needs a descriptor, and a directory can only be opened for reading.
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return LastError();
    std::error_code error;
    if (::fsync(fd) != 0) error = LastError();
    ::close(fd);
    return error;
}

std::error_code PosixFileSystem::List(const std::filesystem::path& directory, std::vector<std::string>& names) {
    DIR* dir = ::opendir(directory.c_str());
    if (!dir) return LastError();
    names.clear();
    // readdir returns null both at the end and on failure; only errno tells them apart, so it is
    // cleared before each call.
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
        errno = 0;
    }
    const std::error_code error = errno != 0 ? LastError() : std::error_code();
    ::closedir(dir);
    return error;
}

} // namespace profile
