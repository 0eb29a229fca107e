#include "platform/LineFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace platform {
namespace {

constexpr std::size_t kBlock = 64 * 1024;

std::string ErrnoText(const std::string& what, const std::filesystem::path& path) {
    return what + " " + path.string() + ": " + std::strerror(errno);
}

bool ReadAt(int fd, char* out, std::size_t count, std::uint64_t at) {
    while (count > 0) {
        const ssize_t got = ::pread(fd, out, count, static_cast<off_t>(at));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        out += got;
        count -= static_cast<std::size_t>(got);
        at += static_cast<std::uint64_t>(got);
    }
    return true;
}

// The offset just past the last line break before `end`, reading backwards; 0 when there is
// none, -1 on a read error.
std::int64_t EndOfLastLine(int fd, std::uint64_t end) {
    std::vector<char> block(kBlock);
    while (end > 0) {
        const std::uint64_t start = end > kBlock ? end - kBlock : 0;
        const auto size = static_cast<std::size_t>(end - start);
        if (!ReadAt(fd, block.data(), size, start)) return -1;
        for (std::size_t i = size; i > 0; --i)
            if (block[i - 1] == '\n') return static_cast<std::int64_t>(start + i);
        end = start;
    }
    return 0;
}

} // namespace

std::unique_ptr<LineFile> LineFile::Open(const std::filesystem::path& path, std::string& error) {
    if (!RemoveCutLastLine(path, error)) return nullptr;
    int fd = -1;
    do {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        error = ErrnoText("cannot open", path);
        return nullptr;
    }
    struct stat status{};
    if (::fstat(fd, &status) != 0) {
        error = ErrnoText("cannot read the size of", path);
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<LineFile>(new LineFile(path, fd, static_cast<std::uint64_t>(status.st_size)));
}

LineFile::~LineFile() { ::close(_fd); }

bool LineFile::Append(std::string_view line, std::string& error) {
    char newline = '\n';
    iovec parts[2] = {{const_cast<char*>(line.data()), line.size()}, {&newline, 1}};
    const std::size_t total = line.size() + 1;
    std::size_t written = 0;
    while (written < total) {
        // After a short write, the rest of whichever part was cut.
        iovec rest[2];
        int count = 0;
        std::size_t skip = written;
        for (const iovec& part : parts) {
            if (skip >= part.iov_len) {
                skip -= part.iov_len;
                continue;
            }
            rest[count++] = {static_cast<char*>(part.iov_base) + skip, part.iov_len - skip};
            skip = 0;
        }
        const ssize_t n = ::writev(_fd, rest, count);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = ErrnoText("cannot append to", _path);
            if (written > 0 && ::ftruncate(_fd, static_cast<off_t>(_size)) != 0)
                error += "; the part written stays (" + std::string(std::strerror(errno)) + ")";
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    _size += total;
    return true;
}

bool RemoveCutLastLine(const std::filesystem::path& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return true;
        error = ErrnoText("cannot open", path);
        return false;
    }
    struct stat status{};
    bool ok = ::fstat(fd, &status) == 0;
    if (ok && status.st_size > 0) {
        const std::int64_t end = EndOfLastLine(fd, static_cast<std::uint64_t>(status.st_size));
        ok = end >= 0 && (end == status.st_size || ::ftruncate(fd, end) == 0);
    }
    if (!ok) error = ErrnoText("cannot repair", path);
    ::close(fd);
    return ok;
}

std::optional<std::string> LastWholeLine(const std::filesystem::path& path, std::size_t maxBytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> line;
    struct stat status{};
    if (::fstat(fd, &status) == 0) {
        const std::int64_t end = EndOfLastLine(fd, static_cast<std::uint64_t>(status.st_size));
        if (end > 0) {
            const std::int64_t start = EndOfLastLine(fd, static_cast<std::uint64_t>(end - 1));
            const auto size = static_cast<std::size_t>(end - 1 - start);
            std::string text(size, '\0');
            if (start >= 0 && size <= maxBytes && ReadAt(fd, text.data(), size, static_cast<std::uint64_t>(start)))
                line = std::move(text);
        }
    }
    ::close(fd);
    return line;
}

bool ForEachWholeLine(const std::filesystem::path& path, std::uint64_t from,
                      const std::function<void(std::string_view line, std::uint64_t end)>& each, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = ErrnoText("cannot open", path);
        return false;
    }
    std::string pending;   // the start of a line the last block cut
    std::vector<char> block(kBlock);
    std::uint64_t at = from;
    bool ok = true;
    while (true) {
        const ssize_t got = ::pread(fd, block.data(), block.size(), static_cast<off_t>(at));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = ErrnoText("cannot read", path);
            ok = false;
            break;
        }
        if (got == 0) break;
        std::size_t lineStart = 0;
        for (std::size_t i = 0; i < static_cast<std::size_t>(got); ++i) {
            if (block[i] != '\n') continue;
            const std::uint64_t end = at + i + 1;
            if (pending.empty()) {
                each(std::string_view(block.data() + lineStart, i - lineStart), end);
            } else {
                pending.append(block.data() + lineStart, i - lineStart);
                each(pending, end);
                pending.clear();
            }
            lineStart = i + 1;
        }
        pending.append(block.data() + lineStart, static_cast<std::size_t>(got) - lineStart);
        at += static_cast<std::uint64_t>(got);
    }
    ::close(fd);
    return ok;
}

} // namespace platform
