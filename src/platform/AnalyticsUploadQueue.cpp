#include "platform/AnalyticsUploadQueue.h"

#include "platform/AnalyticsRecord.h"

#include <fcntl.h>
#include <unistd.h>

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace platform {
namespace {

constexpr std::string_view kSegmentSuffix = ".jsonl";

std::optional<std::uint64_t> SegmentNumber(const std::string& name) {
    if (name.size() <= kSegmentSuffix.size() || !name.ends_with(kSegmentSuffix)) return std::nullopt;
    const std::string_view digits(name.data(), name.size() - kSegmentSuffix.size());
    std::uint64_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size() || number == 0) return std::nullopt;
    return number;
}

std::string SegmentFileName(std::uint64_t segment) {
    char name[32];
    std::snprintf(name, sizeof name, "%012llu.jsonl", static_cast<unsigned long long>(segment));
    return name;
}

// The segments in `directory`, in order.
std::vector<std::uint64_t> ListSegments(const std::filesystem::path& directory, std::error_code& error) {
    std::vector<std::uint64_t> segments;
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end; it.increment(error))
        if (const auto number = SegmentNumber(it->path().filename().string())) segments.push_back(*number);
    std::sort(segments.begin(), segments.end());
    return segments;
}

struct Position {
    std::uint64_t segment = 0;
    std::uint64_t offset = 0;
};

// "SEGMENT OFFSET"; none when the file is missing or damaged.
std::optional<Position> ReadPosition(const std::filesystem::path& file) {
    std::ifstream in(file);
    Position position;
    if (!(in >> position.segment >> position.offset)) return std::nullopt;
    return position;
}

bool WriteAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// A temporary file made durable, then renamed over `file`, then the directory made durable.
bool ReplaceDurably(const std::filesystem::path& file, const std::string& text, std::string& error) {
    const std::filesystem::path temp = file.string() + ".temp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot write " + temp.string() + ": " + std::strerror(errno);
        return false;
    }
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    if (!written) error = "cannot write " + temp.string() + ": " + std::strerror(errno);
    ::close(fd);
    if (!written) return false;
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        error = "cannot replace " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    if (const int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace

std::unique_ptr<AnalyticsUploadQueue> AnalyticsUploadQueue::Open(const std::filesystem::path& dataDirectory,
                                                                 std::string& error, std::uint64_t segmentBytes) {
    const std::filesystem::path directory = dataDirectory / kDirectoryName;
    std::error_code failed;
    std::filesystem::create_directories(directory, failed);
    std::vector<std::uint64_t> earlier;
    if (!failed) earlier = ListSegments(directory, failed);
    if (failed) {
        error = "cannot use " + directory.string() + ": " + failed.message();
        return nullptr;
    }
    return std::unique_ptr<AnalyticsUploadQueue>(new AnalyticsUploadQueue(directory, std::move(earlier), segmentBytes));
}

AnalyticsUploadQueue::AnalyticsUploadQueue(std::filesystem::path directory, std::vector<std::uint64_t> earlier,
                                           std::uint64_t segmentBytes)
    : _directory(std::move(directory)), _earlierSegments(std::move(earlier)), _segmentBytes(segmentBytes),
      _currentSegment(_earlierSegments.empty() ? 0 : _earlierSegments.back()) {
    _lowestKept = _earlierSegments.empty() ? 1 : _earlierSegments.front();
}

std::filesystem::path AnalyticsUploadQueue::SegmentPath(std::uint64_t segment) const {
    return _directory / SegmentFileName(segment);
}

std::optional<AnalyticsUploadQueue::Entry> AnalyticsUploadQueue::Append(std::string_view line) {
    std::string error;
    if (!_current || (_current->Size() > 0 && _current->Size() + line.size() + 1 > _segmentBytes)) {
        const std::uint64_t next = _currentSegment.load() + 1;
        std::unique_ptr<LineFile> file = LineFile::Open(SegmentPath(next), error);
        if (file) {
            _current = std::move(file);
            _currentSegment = next;
        }
    }
    if (_current && _current->Append(line, error)) {
        _appendFailureLogged = false;
        return Entry{std::string(line), _currentSegment.load(), _current->Size()};
    }
    if (!_appendFailureLogged) spdlog::error("[AnalyticsUploader] {}; events are not queued for upload", error);
    _appendFailureLogged = true;
    return std::nullopt;
}

std::deque<AnalyticsUploadQueue::Entry> AnalyticsUploadQueue::LoadEarlier(std::uint64_t& dropped) {
    std::deque<Entry> entries;
    const std::optional<Position> acked = ReadPosition(_directory / kAckedFileName);
    if (!acked && std::filesystem::exists(_directory / kAckedFileName))
        spdlog::warn("[AnalyticsUploader] {} is damaged; every queued event is sent again",
                     (_directory / kAckedFileName).string());
    const Position from = acked.value_or(Position{});
    for (const std::uint64_t segment : _earlierSegments) {
        const std::filesystem::path path = SegmentPath(segment);
        if (segment < from.segment) {
            std::filesystem::remove(path);
            continue;
        }
        std::string error;
        const std::uint64_t start = segment == from.segment ? from.offset : 0;
        const bool read = RemoveCutLastLine(path, error) &&
                          ForEachWholeLine(
                              path, start,
                              [&](std::string_view line, std::uint64_t end) {
                                  if (ParseAnalyticsRecord(line).record) {
                                      entries.push_back(Entry{std::string(line), segment, end});
                                  } else {
                                      ++dropped;
                                  }
                              },
                              error);
        if (!read) spdlog::error("[AnalyticsUploader] {}; its events are not sent", error);
    }
    _lowestKept = std::max(_lowestKept, from.segment);
    return entries;
}

void AnalyticsUploadQueue::Acknowledge(const Entry& last) {
    std::string error;
    if (!ReplaceDurably(_directory / kAckedFileName, std::to_string(last.segment) + " " + std::to_string(last.end) + "\n",
                        error)) {
        // The events are sent again next run: at least once, never lost.
        spdlog::warn("[AnalyticsUploader] {}", error);
        return;
    }
    const std::uint64_t keepFrom = std::min(last.segment, _currentSegment.load());
    for (; _lowestKept < keepFrom; ++_lowestKept) ::unlink(SegmentPath(_lowestKept).c_str());
}

std::optional<std::string> NewestQueuedLine(const std::filesystem::path& dataDirectory) {
    const std::filesystem::path directory = dataDirectory / AnalyticsUploadQueue::kDirectoryName;
    std::error_code failed;
    if (!std::filesystem::is_directory(directory, failed)) return std::nullopt;
    std::vector<std::uint64_t> segments = ListSegments(directory, failed);
    for (auto segment = segments.rbegin(); segment != segments.rend(); ++segment)
        if (std::optional<std::string> line = LastWholeLine(directory / SegmentFileName(*segment))) return line;
    return std::nullopt;
}

} // namespace platform
