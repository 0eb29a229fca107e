#pragma once

#include "platform/LineFile.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The upload queue on disk: "AnalyticsQueue/" in the data directory. The records written while
// uploads are on go into numbered segment files ("000000000001.jsonl", ...; each run starts a
// new one), and "acked" holds the position (segment, byte) before which every record has been
// acknowledged by the server or dropped. The position is replaced atomically (a temporary file,
// fsync, rename) after each answer, so a process killed at any moment sends again at most the
// records that had no answer yet; segments wholly before it are removed.
//
// Append is for the main thread; LoadEarlier and Acknowledge for the uploader's worker.
class AnalyticsUploadQueue {
public:
    static constexpr const char* kDirectoryName = "AnalyticsQueue";
    static constexpr const char* kAckedFileName = "acked";
    static constexpr std::uint64_t kSegmentBytes = 256 * 1024;

    // One queued record: its line and where that line ends in its segment.
    struct Entry {
        std::string line;
        std::uint64_t segment = 0;
        std::uint64_t end = 0;
    };

    // None, with `error` set, when the directory cannot be made or read.
    static std::unique_ptr<AnalyticsUploadQueue> Open(const std::filesystem::path& dataDirectory, std::string& error,
                                                      std::uint64_t segmentBytes = kSegmentBytes);

    // Main thread: appends to this run's segment; none when the disk refused it (logged once).
    std::optional<Entry> Append(std::string_view line);
    // Worker: the records of earlier runs not acknowledged yet, oldest first. Lines that are no
    // record (a damaged file) are left out and counted in `dropped`.
    std::deque<Entry> LoadEarlier(std::uint64_t& dropped);
    // Worker: every record up to and including `last` is done with.
    void Acknowledge(const Entry& last);

private:
    AnalyticsUploadQueue(std::filesystem::path directory, std::vector<std::uint64_t> earlier, std::uint64_t segmentBytes);
    std::filesystem::path SegmentPath(std::uint64_t segment) const;

    std::filesystem::path _directory;
    std::vector<std::uint64_t> _earlierSegments;     // those there at Open, in order
    std::uint64_t _segmentBytes;
    std::unique_ptr<LineFile> _current;              // main thread
    std::atomic<std::uint64_t> _currentSegment;      // this run's newest segment; never removed
    bool _appendFailureLogged = false;
    std::uint64_t _lowestKept = 0;                   // worker: no segment below this one is left
};

// The newest record of a data directory's upload queue (uploads on or off): when the process
// was killed between the queue's write and the event log's, the log catches up with it.
std::optional<std::string> NewestQueuedLine(const std::filesystem::path& dataDirectory);

} // namespace platform
