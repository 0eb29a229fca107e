#include "platform/JsonRemoteSettings.h"

#include "engine/assets/JsonReader.h"
#include "platform/HttpClient.h"
#include "platform/RemoteDocument.h"

#include <spdlog/spdlog.h>

#include <fstream>

namespace platform {
namespace {

struct Url {
    std::string host;
    int port = 80;
    std::string path = "/";
};

// "http://host[:port][/path]"; none for anything else.
std::optional<Url> ParseHttpUrl(std::string_view text) {
    constexpr std::string_view kScheme = "http://";
    if (!text.starts_with(kScheme)) return std::nullopt;
    std::string_view rest = text.substr(kScheme.size());
    Url url;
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

// Reads at most `limit` + 1 bytes, so an oversized file is refused without reading it all.
std::optional<std::string> ReadSmallFile(const std::filesystem::path& file, std::size_t limit, std::string& problem) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = "cannot be opened";
        return std::nullopt;
    }
    std::string text(limit + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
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
                    reader.Optional("headlessDeliveryFrames", read.deliveryFrames);
    const auto within = [](double v) { return v > 0.0 && v <= 600.0; };
    if (!ok || !within(read.connectTimeoutSeconds) || !within(read.readTimeoutSeconds) ||
        !within(read.totalTimeoutSeconds) || read.deliveryFrames < 1 || read.deliveryFrames > 100000) {
        spdlog::warn("[RemoteSettings] {}: {}; the built-in source settings are used", file.string(),
                     reader.Failed() ? reader.Error() : "a time-out or frame count is out of range");
        return;
    }
    *this = read;
}

JsonRemoteSettings::JsonRemoteSettings(RemoteSettingsOptions options) : _options(std::move(options)) {
    HttpClientOptions http;
    http.connectTimeoutSeconds = _options.connectTimeoutSeconds;
    http.readTimeoutSeconds = _options.readTimeoutSeconds;
    http.totalTimeoutSeconds = _options.totalTimeoutSeconds;
    http.deterministic = _options.deterministic;
    http.deliveryFrames = _options.deliveryFrames;
    http.maxAnswerBytes = kMaxRemoteDocumentBytes;
    _http = std::make_unique<HttpClient>(http);
}

// The client cancels a fetch in flight and waits for its thread.
JsonRemoteSettings::~JsonRemoteSettings() = default;

// Anything with a scheme is meant as a URL (only http:// is fetched; the others are refused).
bool JsonRemoteSettings::IsUrl() const { return _options.source.find("://") != std::string::npos; }

void JsonRemoteSettings::Start(std::int64_t frame) {
    _http->Poll(frame);   // a fetch started now is due counted from this frame
    if (!_options.cacheFile.empty() && std::filesystem::exists(_options.cacheFile)) {
        std::string problem;
        if (auto text = ReadSmallFile(_options.cacheFile, kMaxRemoteDocumentBytes, problem))
            Accept(*text, "the cache " + _options.cacheFile.string(), false);
        else
            spdlog::warn("[RemoteSettings] the cache {} {}; ignored", _options.cacheFile.string(), problem);
    }
    if (_options.source.empty()) return;
    if (IsUrl()) StartFetch();
    else ReadFileSource();
}

void JsonRemoteSettings::FetchNow() {
    if (_options.source.empty()) return;
    if (IsUrl()) {
        if (!_fetching) StartFetch();
    } else {
        ReadFileSource();
    }
}

void JsonRemoteSettings::ReadFileSource() {
    std::string problem;
    if (auto text = ReadSmallFile(_options.source, kMaxRemoteDocumentBytes, problem))
        Accept(*text, _options.source, true);
    else
        spdlog::warn("[RemoteSettings] {} {}; the values stay as they are", _options.source, problem);
}

void JsonRemoteSettings::StartFetch() {
    if (!ParseHttpUrl(_options.source)) {
        spdlog::warn("[RemoteSettings] {} is not an http://host[:port]/path URL; nothing is fetched", _options.source);
        return;
    }
    HttpRequest request;
    request.url = _options.source;
    _fetching = true;
    _http->Send(std::move(request), [this, origin = _options.source](const HttpResponse& response) {
        _fetching = false;
        Deliver(origin, response);
    });
    spdlog::info("[RemoteSettings] fetching {}", _options.source);
}

void JsonRemoteSettings::Poll(std::int64_t frame) { _http->Poll(frame); }

void JsonRemoteSettings::Deliver(const std::string& origin, const HttpResponse& response) {
    std::string problem = response.error;
    if (problem.empty() && response.status != 200) problem = "the server answered " + std::to_string(response.status);
    if (!problem.empty()) {
        spdlog::warn("[RemoteSettings] {}: {}; the values stay as they are", origin, problem);
        return;
    }
    Accept(response.body, origin, true);
}

bool JsonRemoteSettings::Accept(const std::string& text, const std::string& origin, bool cache) {
    ParsedRemoteDocument parsed = ParseRemoteDocument(text);
    if (!parsed.values) {
        spdlog::warn("[RemoteSettings] {} {}; ignored, the values stay as they are", origin, parsed.problem);
        return false;
    }
    if (cache) WriteCache(text);
    if (*parsed.values == _values) return true;
    _values = std::move(*parsed.values);
    spdlog::info("[RemoteSettings] {} values from {}", _values.size(), origin);
    _valuesUpdated.Invoke();
    return true;
}

void JsonRemoteSettings::WriteCache(const std::string& text) {
    if (_options.cacheFile.empty()) return;
    // Write beside it and rename, so a crash leaves the old cache or the new one, never half.
    const auto temp = std::filesystem::path(_options.cacheFile).concat(".temp");
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!out.flush()) {
            spdlog::warn("[RemoteSettings] cannot write the cache {}", temp.string());
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, _options.cacheFile, ec);
    if (ec) spdlog::warn("[RemoteSettings] cannot replace the cache {}: {}", _options.cacheFile.string(), ec.message());
}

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
