#pragma once

#include "platform/AnalyticsRecord.h"
#include "platform/AnalyticsUploadQueue.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>

namespace httplib {
class Client;
}

namespace platform {

struct AnalyticsUploadOptions {
    std::string url;                              // "http://" or "https://" host[:port][/path]
    bool gzip = false;                            // Content-Encoding: gzip
    std::size_t batchEvents = 100;                // at most this many events a request...
    std::size_t batchBytes = 1024 * 1024;         // ...and this many bytes of lines
    double flushSeconds = 30.0;                   // fewer wait: sent this long after the last try
    double connectTimeoutSeconds = 10.0;
    double readTimeoutSeconds = 10.0;
    double backoffMinSeconds = 2.0;               // after a failure: 2 s, 4 s, 8 s, ... with jitter
    double backoffMaxSeconds = 300.0;
    std::uint64_t queueBytes = 5 * 1024 * 1024;   // beyond it the oldest events are dropped
    std::uint64_t segmentBytes = AnalyticsUploadQueue::kSegmentBytes;
    std::uint64_t jitterSeed = 0;                 // 0: from the OS
};

// "http(s)://host[:port][/path]" split into what the HTTP client takes; none for anything else.
struct UploadUrl {
    std::string base;   // "http://host:port"
    std::string path;   // "/path", "/" when none
};
std::optional<UploadUrl> ParseUploadUrl(std::string_view url);

// Seconds to wait from a Retry-After header: a number of seconds or an HTTP date (against
// `nowUnixSeconds`); none when the value is neither.
std::optional<double> ParseRetryAfter(std::string_view value, std::int64_t nowUnixSeconds);

// The batch uploader. Every record written is appended to the queue on disk (AnalyticsUploadQueue)
// and sent by a worker thread, one request at a time: POST, "application/x-ndjson", one record a
// line. A batch goes when `batchEvents` wait, `flushSeconds` after the last try, on Flush (the
// application paused) and at Finish (quit). Nothing is sent until AllowUpload(true): before the
// profile is loaded and while consent is needed and not given, events wait.
//
// Answers: 2xx acknowledges the batch; 413 halves it (a lone event is dropped); 400 drops it;
// anything else (429, 5xx, no connection, a time-out, an answer cut short) sends the same events
// again after an exponential back-off with jitter, never sooner than Retry-After. Each event is
// sent until a 2xx comes back for it: at least once, and again only when no answer came.
//
// The main thread never waits for the network or the disk's flush; Write costs a file append.
class AnalyticsUploader final : public AnalyticsSink {
public:
    static constexpr const char* kTag = "[AnalyticsUploader]";

    // Starts the worker, which first loads what earlier runs left in the queue. None, with
    // `error` set, for a bad URL or a queue that cannot be opened.
    static std::unique_ptr<AnalyticsUploader> Open(const std::filesystem::path& dataDirectory,
                                                   AnalyticsUploadOptions options, std::string& error);
    ~AnalyticsUploader() override;   // stops at once: a request in flight is cut off
    AnalyticsUploader(const AnalyticsUploader&) = delete;
    AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

    void Write(const AnalyticsRecord& record, std::string_view line) override;
    void AllowUpload(bool allowed);
    // Sends what waits now (still after any back-off).
    void Flush();
    // Sends what waits for at most `seconds`, then stops the worker. Events without an answer
    // stay queued for the next run.
    void Finish(double seconds);

    struct Counts {
        std::uint64_t uploaded = 0;   // acknowledged in this run
        std::uint64_t pending = 0;    // queued, not acknowledged
        std::uint64_t dropped = 0;    // given up in this run (400, a lone 413, the size cap)
        std::uint64_t requests = 0;   // sent in this run
        bool loaded = false;          // what earlier runs queued is counted in `pending`
    };
    Counts GetCounts() const;

private:
    using Clock = std::chrono::steady_clock;
    AnalyticsUploader(AnalyticsUploadOptions options, UploadUrl url, std::unique_ptr<AnalyticsUploadQueue> queue);
    void Run();
    // Drops the oldest events beyond the size cap; the last one dropped, if any.
    std::optional<AnalyticsUploadQueue::Entry> TrimToCap();
    Clock::duration Backoff(int failures, std::mt19937_64& random) const;

    const AnalyticsUploadOptions _options;
    const UploadUrl _url;
    std::unique_ptr<AnalyticsUploadQueue> _queue;

    mutable std::mutex _mutex;
    std::condition_variable _wake;       // the worker waits on it
    std::condition_variable _finished;   // Finish waits on it
    std::deque<AnalyticsUploadQueue::Entry> _pending;   // oldest first; the worker alone pops
    std::uint64_t _pendingBytes = 0;
    bool _allowed = false;
    bool _flushRequested = false;
    bool _finishing = false;
    bool _stopping = false;
    bool _done = false;
    Clock::time_point _finishDeadline;
    httplib::Client* _client = nullptr;   // while a request runs
    Counts _counts;
    bool _badRequestLogged = false;
    std::thread _worker;
};

} // namespace platform
