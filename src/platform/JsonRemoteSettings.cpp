#include "platform/JsonRemoteSettings.h"

#include "engine/assets/JsonReader.h"
#include "platform/RemoteDocument.h"

#include <httplib.h>
#include <spdlog/spdlog.h>

#include <charconv>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

namespace platform {
namespace {

using SteadyClock = std::chrono::steady_clock;

struct Url {
    bool tls = false;
    std::string host;
    int port = 80;
    std::string path = "/";

    std::string SchemeHostPort() const { return (tls ? "https://" : "http://") + host + ":" + std::to_string(port); }
};

// "http://host[:port][/path]" or "https://host[:port][/path]"; none for anything else.
std::optional<Url> ParseUrl(std::string_view text) {
    Url url;
    std::string_view rest;
    if (text.starts_with("http://")) {
        rest = text.substr(7);
    } else if (text.starts_with("https://")) {
        rest = text.substr(8);
        url.tls = true;
        url.port = 443;
    } else {
        return std::nullopt;
    }
    const std::size_t slash = rest.find('/');
    std::string_view authority = rest.substr(0, slash);
    if (slash != std::string_view::npos) url.path = std::string(rest.substr(slash));
    const std::size_t colon = authority.rfind(':');
    if (colon != std::string_view::npos) {
        const std::string_view port = authority.substr(colon + 1);
        int value = 0;
        if (port.empty() || port.size() > 5) return std::nullopt;
        for (char c : port) {
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + (c - '0');
        }
        if (value < 1 || value > 65535) return std::nullopt;
        url.port = value;
        authority = authority.substr(0, colon);
    }
    if (authority.empty()) return std::nullopt;
    url.host = std::string(authority);
    return url;
}

// Takes at least a millisecond, so a zero or negative setting becomes 1000 microseconds.
std::chrono::microseconds Micros(double seconds) {
    return std::chrono::microseconds(static_cast<std::int64_t>(std::max(seconds, 0.001) * 1e6));
}

// Reads at most `limit` + 1 bytes, so an oversized file is refused without reading it all.
std::optional<std::string> ReadSmallFile(const std::filesystem::path& file, std::size_t limit, std::string& problem) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = "cannot be opened";
        return std::nullopt;
    }
    std::string text(limit + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Cut to what was really read; reaching the end early is the normal case for a file within the
    // limit. A longer file comes back one byte over it, which tells it apart from one that just
    // fits.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

} // namespace

void RemoteSettingsOptions::ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        spdlog::warn("[RemoteSettings] no settings file {}; the built-in source settings are used", file.string());
        return;
    }
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        spdlog::warn("[RemoteSettings] {} is not JSON ({}); the built-in source settings are used", file.string(), e.what());
        return;
    }
    RemoteSettingsOptions read = *this;
    engine::JsonReader reader(json, file.string());
    const bool ok = reader.Optional("source", read.source) &&
                    reader.Optional("connectTimeoutSeconds", read.connectTimeoutSeconds) &&
                    reader.Optional("readTimeoutSeconds", read.readTimeoutSeconds) &&
                    reader.Optional("totalTimeoutSeconds", read.totalTimeoutSeconds) &&
                    reader.Optional("headlessDeliveryFrames", read.deliveryFrames) &&
                    reader.Optional("caCertificatesFile", read.caCertificatesFile);
    const auto within = [](double v) { return v > 0.0 && v <= 600.0; };
    if (!ok || !within(read.connectTimeoutSeconds) || !within(read.readTimeoutSeconds) ||
        !within(read.totalTimeoutSeconds) || read.deliveryFrames < 1 || read.deliveryFrames > 100000) {
        spdlog::warn("[RemoteSettings] {}: {}; the built-in source settings are used", file.string(),
                     reader.Failed() ? reader.Error() : "a time-out or frame count is out of range");
        return;
    }
    *this = read;
}

// One fetch on its worker thread. The worker writes the result under the mutex; the main
// thread reads it, or cancels the fetch by stopping the client.
struct JsonRemoteSettings::Fetch {
    // Guards done, cancelled, body, problem and client. The deadline, the due frame and the origin
    // are set before the worker starts and not changed afterwards, so they are read without it.
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool cancelled = false;
    std::string body;
    std::string problem;               // set when the fetch failed
    // Points at a local of Run, so it may be used only under the mutex and while it is not null.
    httplib::Client* client = nullptr; // while a request runs
    SteadyClock::time_point deadline;
    std::int64_t dueFrame = 0;         // deterministic runs
    std::string origin;
    std::thread worker;

    // Stops the client with the lock held, so that Run cannot clear the pointer and destroy the
    // client in between. If no request has begun yet, the flag alone keeps Run from starting one.
    void Cancel() {
        std::lock_guard lock(mutex);
        cancelled = true;
        if (client) client->stop();
    }
    // Waits until the worker is done or `until`; true when it is done.
    bool WaitUntil(SteadyClock::time_point until) {
        std::unique_lock lock(mutex);
        // The condition covers a worker that finished before the wait began, as well as wake-ups
        // without a cause.
        return finished.wait_until(lock, until, [this] { return done; });
    }
    bool IsDone() {
        std::lock_guard lock(mutex);
        return done;
    }

    void Run(const Url& url, RemoteSettingsOptions options) {
        std::string received;
        std::string failure;
        bool tooLarge = false, late = false;
        {
            httplib::Client http(url.SchemeHostPort());
            if (url.tls) {
                // The server must prove it is the host named, by a certificate the system's
                // authorities (or the configured ones) signed.
                http.enable_server_certificate_verification(true);
                if (!options.caCertificatesFile.empty()) http.set_ca_cert_path(options.caCertificatesFile);
            }
            http.set_connection_timeout(Micros(options.connectTimeoutSeconds));
            http.set_read_timeout(Micros(options.readTimeoutSeconds));
            http.set_write_timeout(Micros(options.readTimeoutSeconds));
            bool go = false;
            {
                std::lock_guard lock(mutex);
                if (!cancelled) client = &http;
                go = client != nullptr;
            }
            if (go) {
                int status = 0;
                const auto result = http.Get(
                    url.path, httplib::Headers{{"Accept", "application/json"}},
                    [&](const httplib::Response& response) {
                        status = response.status;
                        if (response.has_header("Content-Length")) {
                            const std::string length = response.get_header_value("Content-Length");
                            std::uint64_t bytes = 0;
                            const auto [end, error] = std::from_chars(length.data(), length.data() + length.size(), bytes);
                            if (error != std::errc() || bytes > kMaxRemoteDocumentBytes) {
                                tooLarge = true;
                                return false;
                            }
                        }
                        return true;
                    },
                    [&](const char* data, std::size_t length) {
                        if (received.size() + length > kMaxRemoteDocumentBytes) {
                            tooLarge = true;
                            return false;
                        }
                        if (SteadyClock::now() > deadline) {
                            late = true;
                            return false;
                        }
                        received.append(data, length);
                        return true;
                    });
                {
                    std::lock_guard lock(mutex);
                    client = nullptr;
                }
                if (tooLarge) failure = "the answer is over " + std::to_string(kMaxRemoteDocumentBytes) + " bytes; cut off";
                else if (late) failure = "no complete answer within the time-out";
                else if (!result) failure = "the request failed (" + httplib::to_string(result.error()) + ")";
                else if (status != 200) failure = "the server answered " + std::to_string(status);
            }
        }
        std::lock_guard lock(mutex);
        if (cancelled && failure.empty() && received.empty()) failure = "the request was cancelled";
        body = std::move(received);
        problem = std::move(failure);
        done = true;
        finished.notify_all();
    }
};

JsonRemoteSettings::JsonRemoteSettings(RemoteSettingsOptions options) : _options(std::move(options)) {}

JsonRemoteSettings::~JsonRemoteSettings() {
    // Destroying a thread that has not been joined ends the program. Cancelling first keeps the
    // join from having to wait out the whole request.
    if (_fetch) {
        _fetch->Cancel();
        _fetch->worker.join();
    }
}

// Anything with a scheme is meant as a URL (only http:// and https:// are fetched; the others are refused).
bool JsonRemoteSettings::IsUrl() const { return _options.source.find("://") != std::string::npos; }

void JsonRemoteSettings::Start(std::int64_t frame) {
    _frame = frame;
    if (!_options.cacheFile.empty() && std::filesystem::exists(_options.cacheFile)) {
        std::string problem;
        if (auto text = ReadSmallFile(_options.cacheFile, kMaxRemoteDocumentBytes, problem))
            Accept(*text, "the cache " + _options.cacheFile.string(), false);
        else
            WarnOnce(fmt::format("the cache {} {}; ignored", _options.cacheFile.string(), problem));
    }
    if (_options.source.empty()) return;
    if (IsUrl()) StartFetch();
    else ReadFileSource();
}

void JsonRemoteSettings::FetchNow() {
    if (_options.source.empty()) return;
    if (IsUrl()) {
        // A fetch already running is left to finish; its answer serves this request too.
        if (!_fetch) StartFetch();
    } else {
        ReadFileSource();
    }
}

// A file is tried for one run, never cached: the next run starts from what a URL last gave.
void JsonRemoteSettings::ReadFileSource() {
    std::string problem;
    if (auto text = ReadSmallFile(_options.source, kMaxRemoteDocumentBytes, problem))
        Accept(*text, _options.source, false);
    else
        WarnOnce(fmt::format("{} {}; the values stay as they are", _options.source, problem));
}

void JsonRemoteSettings::StartFetch() {
    const auto url = ParseUrl(_options.source);
    if (!url) {
        WarnOnce(fmt::format("{} is not an http:// or https://host[:port]/path URL; nothing is fetched", _options.source));
        return;
    }
    auto fetch = std::make_unique<Fetch>();
    fetch->deadline = SteadyClock::now() + Micros(_options.totalTimeoutSeconds);
    fetch->dueFrame = _frame + std::max(_options.deliveryFrames, 1);
    fetch->origin = _options.source;
    Fetch* raw = fetch.get();
    fetch->worker = std::thread([raw, url = *url, options = _options] { raw->Run(url, options); });
    _fetch = std::move(fetch);
    spdlog::info("[RemoteSettings] fetching {}", _options.source);
}

void JsonRemoteSettings::Poll(std::int64_t frame) {
    _frame = frame;
    if (!_fetch) return;
    if (_options.deterministic) {
        if (frame < _fetch->dueFrame) return;
        // The run repeats only if the answer lands on this frame: wait, but never past the
        // fetch's own time-out.
        if (!_fetch->WaitUntil(_fetch->deadline)) {
            _fetch->Cancel();
            // Gives the stopped request a limited time to unwind; if it needs longer, later frames
            // go on checking.
            _fetch->WaitUntil(SteadyClock::now() + std::chrono::seconds(5));
        }
    } else if (!_fetch->IsDone()) {
        // The cancelled fetch is not dropped here: a later Poll finds it done and logs its
        // problem.
        if (SteadyClock::now() > _fetch->deadline) _fetch->Cancel();
        return;
    }
    // Joining an unfinished worker in Deliver would hold up the main thread.
    if (!_fetch->IsDone()) return;   // a cancelled request still unwinding; next frame
    Deliver();
}

void JsonRemoteSettings::Deliver() {
    std::unique_ptr<Fetch> fetch = std::move(_fetch);
    fetch->worker.join();
    if (!fetch->problem.empty()) {
        WarnOnce(fmt::format("{}: {}; the values stay as they are", fetch->origin, fetch->problem));
        return;
    }
    Accept(fetch->body, fetch->origin, true);
}

bool JsonRemoteSettings::Accept(const std::string& text, const std::string& origin, bool cache) {
    ParsedRemoteDocument parsed = ParseRemoteDocument(text);
    if (!parsed.values) {
        WarnOnce(fmt::format("{} {}; ignored, the values stay as they are", origin, parsed.problem));
        return false;
    }
    if (cache) WriteCache(text);
    if (*parsed.values == _values) return true;
    _values = std::move(*parsed.values);
    spdlog::info("[RemoteSettings] {} values from {}", _values.size(), origin);
    _valuesUpdated.Invoke();
    return true;
}

void JsonRemoteSettings::WarnOnce(std::string message) {
    if (_warned.insert(message).second) spdlog::warn("[RemoteSettings] {}", message);
}

void JsonRemoteSettings::WriteCache(const std::string& text) {
    if (_options.cacheFile.empty()) return;
    // Write beside it and rename, so a crash leaves the old cache or the new one, never half.
    const auto temp = std::filesystem::path(_options.cacheFile).concat(".temp");
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!out.flush()) {
            WarnOnce(fmt::format("cannot write the cache {}", temp.string()));
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, _options.cacheFile, ec);
    if (ec) WarnOnce(fmt::format("cannot replace the cache {}: {}", _options.cacheFile.string(), ec.message()));
}

// The getters read the values last accepted, whether from the cache or the source, and do not wait
// for a running fetch.
RemoteValue<std::int32_t> JsonRemoteSettings::GetInt(std::string_view key, std::int32_t defaultValue) const {
    return ReadRemoteInt(_values, key, defaultValue);
}

RemoteValue<float> JsonRemoteSettings::GetFloat(std::string_view key, float defaultValue) const {
    return ReadRemoteFloat(_values, key, defaultValue);
}

RemoteValue<bool> JsonRemoteSettings::GetBool(std::string_view key, bool defaultValue) const {
    return ReadRemoteBool(_values, key, defaultValue);
}

RemoteValue<std::string> JsonRemoteSettings::GetString(std::string_view key, std::string_view defaultValue) const {
    return ReadRemoteString(_values, key, defaultValue);
}

} // namespace platform
