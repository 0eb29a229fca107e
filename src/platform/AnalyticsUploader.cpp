#include "platform/AnalyticsUploader.h"

#include <httplib.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <random>
#include <vector>

namespace platform {
namespace {

using Seconds = std::chrono::duration<double>;

// Longer waits than this a day are taken as a day: no answer should stop a run's uploads longer.
constexpr double kLongestRetryAfterSeconds = 86'400.0;

std::chrono::microseconds Micros(double seconds) {
    return std::chrono::microseconds(static_cast<std::int64_t>(std::max(seconds, 0.001) * 1e6));
}

bool IsSuccess(int status) { return status >= 200 && status < 300; }

struct Answer {
    int status = 0;                  // 0: no answer
    std::string failure;             // why there was none
    std::optional<double> retryAfter;
};

} // namespace

std::optional<UploadUrl> ParseUploadUrl(std::string_view url) {
    std::string_view scheme;
    for (std::string_view known : {"http://", "https://"})
        if (url.starts_with(known)) scheme = known;
    if (scheme.empty()) return std::nullopt;
    const std::string_view rest = url.substr(scheme.size());
    const std::size_t slash = rest.find('/');
    const std::string_view authority = rest.substr(0, slash);
    if (authority.empty() || authority.find_first_of(" @?#") != std::string_view::npos) return std::nullopt;
    if (const std::size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
        const std::string_view port = authority.substr(colon + 1);
        int value = 0;
        const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
        if (colon == 0 || port.empty() || error != std::errc() || end != port.data() + port.size() || value < 1 ||
            value > 65535)
            return std::nullopt;
    }
    UploadUrl parsed;
    parsed.base = std::string(scheme) + std::string(authority);
    parsed.path = slash == std::string_view::npos ? "/" : std::string(rest.substr(slash));
    return parsed;
}

std::optional<double> ParseRetryAfter(std::string_view value, std::int64_t nowUnixSeconds) {
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
    if (value.empty()) return std::nullopt;
    std::int64_t seconds = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
    if (error == std::errc() && end == value.data() + value.size())
        return seconds < 0 ? std::nullopt : std::optional(std::min(static_cast<double>(seconds), kLongestRetryAfterSeconds));
    if (error == std::errc::result_out_of_range) return kLongestRetryAfterSeconds;
    // An HTTP date: "Sun, 06 Nov 1994 08:49:37 GMT".
    std::tm fields{};
    const std::string text(value);
    const char* parsedTo = ::strptime(text.c_str(), "%a, %d %b %Y %H:%M:%S GMT", &fields);
    if (!parsedTo || *parsedTo != '\0') return std::nullopt;
    const std::int64_t at = ::timegm(&fields);
    return std::clamp(static_cast<double>(at - nowUnixSeconds), 0.0, kLongestRetryAfterSeconds);
}

std::unique_ptr<AnalyticsUploader> AnalyticsUploader::Open(const std::filesystem::path& dataDirectory,
                                                           AnalyticsUploadOptions options, std::string& error) {
    const std::optional<UploadUrl> url = ParseUploadUrl(options.url);
    if (!url) {
        error = "\"" + options.url + "\" is no http:// or https:// URL";
        return nullptr;
    }
    std::unique_ptr<AnalyticsUploadQueue> queue = AnalyticsUploadQueue::Open(dataDirectory, error, options.segmentBytes);
    if (!queue) return nullptr;
    options.batchEvents = std::max<std::size_t>(options.batchEvents, 1);
    return std::unique_ptr<AnalyticsUploader>(new AnalyticsUploader(std::move(options), *url, std::move(queue)));
}

AnalyticsUploader::AnalyticsUploader(AnalyticsUploadOptions options, UploadUrl url,
                                     std::unique_ptr<AnalyticsUploadQueue> queue)
    : _options(std::move(options)), _url(std::move(url)), _queue(std::move(queue)) {
    _worker = std::thread([this] { Run(); });
}

AnalyticsUploader::~AnalyticsUploader() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        if (_client) _client->stop();
    }
    _wake.notify_all();
    if (_worker.joinable()) _worker.join();
}

void AnalyticsUploader::Write(const AnalyticsRecord&, std::string_view line) {
    std::optional<AnalyticsUploadQueue::Entry> entry = _queue->Append(line);
    if (!entry) return;
    bool wake = false;
    {
        std::lock_guard lock(_mutex);
        _pendingBytes += entry->line.size() + 1;
        _pending.push_back(std::move(*entry));
        // The worker needs to hear of the first event (its flush timer starts), a full batch and
        // a queue over its cap; the others it finds when it next looks.
        wake = _pending.size() == 1 || _pending.size() >= _options.batchEvents ||
               _pendingBytes >= _options.batchBytes || _pendingBytes > _options.queueBytes;
    }
    if (wake) _wake.notify_one();
}

void AnalyticsUploader::AllowUpload(bool allowed) {
    {
        std::lock_guard lock(_mutex);
        if (_allowed == allowed) return;
        _allowed = allowed;
    }
    spdlog::info("{} uploads {}", kTag, allowed ? "allowed" : "held back");
    _wake.notify_one();
}

void AnalyticsUploader::Flush() {
    {
        std::lock_guard lock(_mutex);
        _flushRequested = true;
    }
    _wake.notify_one();
}

void AnalyticsUploader::Finish(double seconds) {
    {
        std::unique_lock lock(_mutex);
        _finishing = true;
        _finishDeadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(Seconds(std::max(seconds, 0.0)));
        _wake.notify_all();
        if (!_finished.wait_until(lock, _finishDeadline, [this] { return _done; })) {
            _stopping = true;
            if (_client) _client->stop();
            _wake.notify_all();
        }
    }
    if (_worker.joinable()) _worker.join();
    const Counts counts = GetCounts();
    spdlog::info("{} {} events acknowledged, {} dropped this run; {} wait for the next", kTag, counts.uploaded,
                 counts.dropped, counts.pending);
}

AnalyticsUploader::Counts AnalyticsUploader::GetCounts() const {
    std::lock_guard lock(_mutex);
    Counts counts = _counts;
    counts.pending = _pending.size();
    return counts;
}

std::optional<AnalyticsUploadQueue::Entry> AnalyticsUploader::TrimToCap() {
    if (_pendingBytes <= _options.queueBytes) return std::nullopt;
    std::optional<AnalyticsUploadQueue::Entry> last;
    std::uint64_t dropped = 0;
    while (_pendingBytes > _options.queueBytes && !_pending.empty()) {
        _pendingBytes -= _pending.front().line.size() + 1;
        last = std::move(_pending.front());
        _pending.pop_front();
        ++dropped;
    }
    _counts.dropped += dropped;
    spdlog::warn("{} the queue is over {} bytes: its {} oldest events are dropped", kTag, _options.queueBytes, dropped);
    return last;
}

AnalyticsUploader::Clock::duration AnalyticsUploader::Backoff(int failures, std::mt19937_64& random) const {
    const double nominal =
        std::min(_options.backoffMaxSeconds, _options.backoffMinSeconds * std::pow(2.0, std::min(failures - 1, 30)));
    // Half the step fixed, half random, so that many games failing together do not retry together.
    const double wait = nominal / 2.0 + std::uniform_real_distribution<double>(0.0, nominal / 2.0)(random);
    return std::chrono::duration_cast<Clock::duration>(
        Seconds(std::clamp(wait, _options.backoffMinSeconds, _options.backoffMaxSeconds)));
}

void AnalyticsUploader::Run() {
    std::uint64_t damaged = 0;
    std::deque<AnalyticsUploadQueue::Entry> earlier = _queue->LoadEarlier(damaged);
    if (damaged > 0) spdlog::warn("{} {} queued lines are no records; dropped", kTag, damaged);
    if (!earlier.empty()) spdlog::info("{} {} events from earlier runs wait for upload", kTag, earlier.size());
    {
        std::lock_guard lock(_mutex);
        _counts.dropped += damaged;
        for (const auto& entry : earlier) _pendingBytes += entry.line.size() + 1;
        _pending.insert(_pending.begin(), std::make_move_iterator(earlier.begin()), std::make_move_iterator(earlier.end()));
        _counts.loaded = true;
    }

    httplib::Client client(_url.base);
    client.set_keep_alive(true);
    client.set_compress(_options.gzip);
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
    client.enable_server_certificate_verification(true);
#endif

    std::mt19937_64 jitter(_options.jitterSeed ? _options.jitterSeed : std::random_device{}());
    int failures = 0;   // each run starts afresh
    std::size_t batchLimit = _options.batchEvents;
    Clock::time_point retryAt{};
    Clock::time_point nextFlush = Clock::now() + std::chrono::duration_cast<Clock::duration>(Seconds(_options.flushSeconds));
    std::vector<const AnalyticsUploadQueue::Entry*> batch;
    std::unique_lock lock(_mutex);
    while (true) {
        // Even when stopping: the queue left for the next run keeps to its cap.
        if (std::optional<AnalyticsUploadQueue::Entry> dropped = TrimToCap()) {
            lock.unlock();
            _queue->Acknowledge(*dropped);
            lock.lock();
            continue;
        }
        if (_stopping) break;
        const Clock::time_point now = Clock::now();
        const bool waiting = _allowed && !_pending.empty();
        const bool due = waiting && (_pending.size() >= _options.batchEvents || _pendingBytes >= _options.batchBytes ||
                                     _flushRequested || _finishing || now >= nextFlush);
        // At quit the back-off still holds: a server asking for time gets it.
        if (_finishing && (!due || retryAt > _finishDeadline)) break;
        if (!due) {
            if (waiting) _wake.wait_until(lock, nextFlush);
            else _wake.wait(lock);
            continue;
        }
        if (now < retryAt) {
            _wake.wait_until(lock, retryAt);
            continue;
        }

        // The front of the queue stays put while the request runs: only this thread pops.
        batch.clear();
        std::size_t bytes = 0;
        for (const AnalyticsUploadQueue::Entry& entry : _pending) {
            if (batch.size() == batchLimit || (!batch.empty() && bytes + entry.line.size() + 1 > _options.batchBytes)) break;
            batch.push_back(&entry);
            bytes += entry.line.size() + 1;
        }
        _client = &client;
        ++_counts.requests;
        // At quit no request may outlast the wait (a stop that comes before it starts is missed).
        const double left = _finishing ? Seconds(_finishDeadline - now).count() : _options.readTimeoutSeconds;
        lock.unlock();
        client.set_connection_timeout(Micros(std::min(_options.connectTimeoutSeconds, left)));
        client.set_read_timeout(Micros(std::min(_options.readTimeoutSeconds, left)));
        client.set_write_timeout(Micros(std::min(_options.readTimeoutSeconds, left)));

        std::string body;
        body.reserve(bytes);
        for (const AnalyticsUploadQueue::Entry* entry : batch) {
            body += entry->line;
            body += '\n';
        }
        Answer answer;
        if (httplib::Result result = client.Post(_url.path, body, "application/x-ndjson")) {
            answer.status = result->status;
            if (result->has_header("Retry-After"))
                answer.retryAfter = ParseRetryAfter(result->get_header_value("Retry-After"), std::time(nullptr));
        } else {
            answer.failure = httplib::to_string(result.error());
        }

        lock.lock();
        _client = nullptr;
        const Clock::time_point answered = Clock::now();
        nextFlush = answered + std::chrono::duration_cast<Clock::duration>(Seconds(_options.flushSeconds));
        const std::size_t count = batch.size();
        std::optional<AnalyticsUploadQueue::Entry> done;   // the last event acknowledged or dropped
        const auto take = [&](std::size_t n) {
            for (std::size_t i = 0; i < n; ++i) {
                _pendingBytes -= _pending.front().line.size() + 1;
                done = std::move(_pending.front());
                _pending.pop_front();
            }
        };
        if (IsSuccess(answer.status)) {
            take(count);
            _counts.uploaded += count;
            failures = 0;
            batchLimit = _options.batchEvents;
            if (_pending.empty()) _flushRequested = false;
        } else if (answer.status == 413 && count > 1) {
            batchLimit = std::max<std::size_t>(1, count / 2);
        } else if (answer.status == 413 || answer.status == 400) {
            take(count);
            _counts.dropped += count;
            if (answer.status == 413) {
                spdlog::warn("{} the server takes no single event of {} bytes (413); it is dropped", kTag, bytes);
            } else if (!_badRequestLogged) {
                // Once: a server refusing everything would otherwise write a line a batch.
                spdlog::warn("{} the server refused {} events as a bad request (400); they are dropped, and any "
                             "more it refuses this run are only counted",
                             kTag, count);
                _badRequestLogged = true;
            }
        } else {
            ++failures;
            Clock::duration wait = Backoff(failures, jitter);
            if (answer.retryAfter)
                wait = std::max(wait, std::chrono::duration_cast<Clock::duration>(Seconds(*answer.retryAfter)));
            retryAt = answered + wait;
            if (!_stopping)
                spdlog::info("{} {} events not delivered ({}); next try in {:.1f} s", kTag, count,
                             answer.status ? "the server answered " + std::to_string(answer.status) : answer.failure,
                             Seconds(wait).count());
        }
        if (done) {
            lock.unlock();
            _queue->Acknowledge(*done);
            lock.lock();
        }
    }
    _done = true;
    lock.unlock();
    _finished.notify_all();
}

} // namespace platform
