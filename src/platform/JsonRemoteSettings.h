#pragma once

#include "platform/RemoteSettingsService.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace platform {

// Where the remote values come from and how long a fetch may take.
struct RemoteSettingsOptions {
    // A file path or an "http://host[:port]/path" or "https://..." URL; empty: no source (the
    // cache, if any, only).
    std::string source;
    // The last good document a URL gave is kept here, so a later run without the network starts
    // from it. Empty: no cache. A file source is never cached: it holds for its run only.
    std::filesystem::path cacheFile;
    // A PEM file of the certificate authorities an https:// server's certificate must come from;
    // empty: the system's.
    std::string caCertificatesFile;
    double connectTimeoutSeconds = 3.0;
    double readTimeoutSeconds = 5.0;    // each wait for data from the server
    double totalTimeoutSeconds = 10.0;  // the whole fetch
    // Deterministic runs (headless, tests) hand a fetch's result over exactly this many frames
    // after the request, so a run repeats; other runs hand it over in the first frame after it
    // arrived.
    bool deterministic = false;
    int deliveryFrames = 30;

    // "source", "connectTimeoutSeconds", "readTimeoutSeconds", "totalTimeoutSeconds",
    // "headlessDeliveryFrames", "caCertificatesFile" from the game's settings asset
    // (Settings/RemoteSettings.json).
    // Missing keys keep their values; a bad file is one log line and changes nothing.
    void ReadFile(const std::filesystem::path& file);
};

// The remote-settings service of the desktop build: a JSON object of key -> value from a file
// or an http:// or https:// URL (the server's certificate checked).
//
//  - Start() reads the cached document and then a file source, synchronously: their values
//    hold from the first frame. A URL source is fetched on a worker thread.
//  - Poll() (main thread, once per frame) hands a finished fetch over. The frame loop never
//    waits for the network, except that deterministic runs wait at the fixed delivery frame,
//    for at most the fetch's remaining time-out.
//  - A document that is too large, not JSON or not an object is one log line and is ignored:
//    the values (and the cache) stay as they were. A good document that differs from the values
//    held replaces them, is cached (when it came from a URL) and raises ValuesUpdated.
//  - Each distinct problem is logged once a run, however often it recurs.
//  - HTTP answers over 1 MiB are cut off and refused; so are answers other than 200.
class JsonRemoteSettings final : public RemoteSettingsService {
public:
    explicit JsonRemoteSettings(RemoteSettingsOptions options);
    ~JsonRemoteSettings() override;   // cancels a fetch in flight and waits for its thread
    JsonRemoteSettings(const JsonRemoteSettings&) = delete;
    JsonRemoteSettings& operator=(const JsonRemoteSettings&) = delete;

    void Start(std::int64_t frame = 0);
    void Poll(std::int64_t frame);
    bool FetchInFlight() const { return _fetch != nullptr; }
    const RemoteSettingsOptions& Options() const { return _options; }

    std::size_t ValueCount() const override { return _values.size(); }
    RemoteValue<std::int32_t> GetInt(std::string_view key, std::int32_t defaultValue) const override;
    RemoteValue<float> GetFloat(std::string_view key, float defaultValue) const override;
    RemoteValue<bool> GetBool(std::string_view key, bool defaultValue) const override;
    RemoteValue<std::string> GetString(std::string_view key, std::string_view defaultValue) const override;
    engine::Event<>& ValuesUpdated() override { return _valuesUpdated; }
    // A URL is fetched again (unless a fetch is in flight); a file is read again.
    void FetchNow() override;

private:
    struct Fetch;
    bool IsUrl() const;
    void StartFetch();
    void Deliver();
    void ReadFileSource();
    // Takes a document's text; true when it was good. `cache` writes it to the cache file.
    bool Accept(const std::string& text, const std::string& origin, bool cache);
    void WriteCache(const std::string& text);
    void WarnOnce(std::string message);

    RemoteSettingsOptions _options;
    nlohmann::json _values = nlohmann::json::object();
    engine::Event<> _valuesUpdated;
    std::int64_t _frame = 0;               // the latest frame seen by Start or Poll
    std::unique_ptr<Fetch> _fetch;         // the fetch in flight, if any
    std::set<std::string> _warned;         // the problems logged so far
};

} // namespace platform
