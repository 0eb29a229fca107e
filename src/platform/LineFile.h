#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A file of text lines that a crash may have cut short. Appends are whole lines; opening takes
// away the unfinished last line a killed process left, so every line in it is one that was
// written completely.
class LineFile {
public:
    // Opens `path` for appending (created when missing, readable by the user only). None, with
    // `error` set, when it cannot be opened or repaired.
    static std::unique_ptr<LineFile> Open(const std::filesystem::path& path, std::string& error);
    ~LineFile();
    LineFile(const LineFile&) = delete;
    LineFile& operator=(const LineFile&) = delete;

    // `line` and its line break in one write. A failed or short write is taken back (the file is
    // cut to its old size), so later lines never join a broken one.
    bool Append(std::string_view line, std::string& error);
    std::uint64_t Size() const { return _size; }
    const std::filesystem::path& Path() const { return _path; }

private:
    LineFile(std::filesystem::path path, int fd, std::uint64_t size) : _path(std::move(path)), _fd(fd), _size(size) {}

    std::filesystem::path _path;
    int _fd;
    std::uint64_t _size;
};

// Cuts `path` after its last line break (to nothing when it has none): a missing file is fine.
bool RemoveCutLastLine(const std::filesystem::path& path, std::string& error);

// The file's last whole line (one ended by a line break); none for a missing or empty file, or
// one whose last line is longer than `maxBytes`.
std::optional<std::string> LastWholeLine(const std::filesystem::path& path, std::size_t maxBytes = 1 << 20);

// Calls `each` with every whole line from byte `from` on, and the offset just past its line
// break. A last line without its break is left out. False, with `error` set, when the file
// cannot be read.
bool ForEachWholeLine(const std::filesystem::path& path, std::uint64_t from,
                      const std::function<void(std::string_view line, std::uint64_t end)>& each, std::string& error);

} // namespace platform
