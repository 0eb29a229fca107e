#pragma once

#include "profile/file/FileSystem.h"

// The file system of the machine, through POSIX calls. Interrupted calls (EINTR) are continued;
// every other failure is returned as its errno. No call is retried after a failure: in
// particular a failed fsync is final, since the kernel may already have dropped the pages it
// could not write.
namespace profile {

class PosixFileSystem final : public FileSystem {
public:
    std::error_code Exists(const std::filesystem::path& path, bool& exists) override;
    std::error_code ReadAll(const std::filesystem::path& path, std::size_t maxBytes,
                            std::vector<std::uint8_t>& bytes) override;
    std::error_code OpenForWriting(const std::filesystem::path& path, Handle& handle) override;
    std::error_code Write(Handle handle, std::span<const std::uint8_t> bytes) override;
    std::error_code Sync(Handle handle) override;
    std::error_code Close(Handle handle) override;
    std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    std::error_code Link(const std::filesystem::path& from, const std::filesystem::path& to) override;
    std::error_code Remove(const std::filesystem::path& path) override;
    std::error_code SyncDirectory(const std::filesystem::path& directory) override;
    std::error_code List(const std::filesystem::path& directory, std::vector<std::string>& names) override;
};

} // namespace profile
