#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <system_error>
#include <vector>

// The file-system calls the profile file is kept with, one virtual call each, so that a test can
// make any single call fail or stop. PosixFileSystem (profile/file/PosixFileSystem.h) is the real
// one.
//
// Every call returns an error code in the generic category (an errno value such as EIO or
// ENOSPC); success is the empty code. A call that failed has not been repeated: the caller
// decides whether anything more is done.
namespace profile {

class FileSystem {
public:
    using Handle = int;

    virtual ~FileSystem() = default;

    // `exists` is false for a missing path; any other failure to look is an error.
    virtual std::error_code Exists(const std::filesystem::path& path, bool& exists) = 0;
    // The file's first `maxBytes` bytes (all of it when shorter).
    virtual std::error_code ReadAll(const std::filesystem::path& path, std::size_t maxBytes,
                                    std::vector<std::uint8_t>& bytes) = 0;
    // Creates the file, or empties an existing one, for writing.
    virtual std::error_code OpenForWriting(const std::filesystem::path& path, Handle& handle) = 0;
    // Writes all of `bytes` (a short write is continued, never reported as success).
    virtual std::error_code Write(Handle handle, std::span<const std::uint8_t> bytes) = 0;
    // Makes the file's content durable (fsync).
    virtual std::error_code Sync(Handle handle) = 0;
    // The handle is gone afterwards, even when an error is returned.
    virtual std::error_code Close(Handle handle) = 0;
    // Replaces `to` atomically when it exists.
    virtual std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // A second name for the file (a hard link); fails when `to` exists.
    virtual std::error_code Link(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    virtual std::error_code Remove(const std::filesystem::path& path) = 0;
    // Makes the directory's entries (creations, renames, links, removals) durable.
    virtual std::error_code SyncDirectory(const std::filesystem::path& directory) = 0;
    // The names (not paths) of the directory's entries.
    virtual std::error_code List(const std::filesystem::path& directory, std::vector<std::string>& names) = 0;
};

} // namespace profile
