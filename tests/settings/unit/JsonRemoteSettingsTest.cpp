/*
 * Drives the remote settings service through its two kinds of source, a file and an HTTP URL, and
 * checks what happens to the values, the cache file and the log. A file is read during Start; a
 * URL is fetched in the background, and its values appear when a later Poll hands them over, on
 * the thread that polls. A good document becomes the new cache, while a refused or failed one
 * leaves both values and cache as they were.
 */
#include "platform/JsonRemoteSettings.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include "support/TextFiles.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <thread>

namespace {

using testing_support::LogCapture;
using testing_support::TempDir;
using Clock = std::chrono::steady_clock;


// Binary mode keeps the bytes as written, so a comparison covers spacing and line ends too. A
// missing file gives an empty string, which matches none of the documents.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The fallback -1 differs from the 4, 6 and 9 used in the documents, so it cannot pass for a value
// that was read.
int IntOf(const platform::JsonRemoteSettings& service, const char* key) { return service.GetInt(key, -1).value; }

// ---- Files and the cache -------------------------------------------------------------------

TEST(JsonRemoteSettings, AFileIsReadAtStartAndBecomesTheCache) {
    TempDir dir;
    testing_support::WriteText(dir / "remote.json", R"({"MaxContinueOnOneLevel": 4})");
    platform::RemoteSettingsOptions options;
    options.source = (dir / "remote.json").string();
    options.cacheFile = dir / "cache.json";
    {
        platform::JsonRemoteSettings service(options);
        int updates = 0;
        auto subscription = service.ValuesUpdated().Subscribe([&] { ++updates; });
        service.Start();
        EXPECT_EQ(IntOf(service, "MaxContinueOnOneLevel"), 4);
        EXPECT_EQ(updates, 1);
        service.FetchNow();
        EXPECT_EQ(updates, 1) << "the same document again is no update";
    }
    EXPECT_EQ(ReadAll(dir / "cache.json"), R"({"MaxContinueOnOneLevel": 4})");

    // A later run without any source starts from the cache.
    options.source.clear();
    // cacheFile is still set in options, so the value 4 has to come from the cache.
    platform::JsonRemoteSettings later(options);
    later.Start();
    EXPECT_EQ(later.ValueCount(), 1u);
    EXPECT_EQ(IntOf(later, "MaxContinueOnOneLevel"), 4);
}

TEST(JsonRemoteSettings, BadDocumentsAreLoggedOnceAndLeaveValuesAndCacheAlone) {
    struct Case {
        const char* name;
        std::string text;
    };
    // The first two documents mention 9 while the cache holds 4, so a value taken from either
    // would show.
    const Case cases[] = {
        {"not JSON", "MaxContinueOnOneLevel = 9"},
        {"not an object", "[9]"},
        {"10 MB of noise", std::string(10 * 1024 * 1024, '\x5a')},
    };
    for (const Case& c : cases) {
        TempDir dir;
        testing_support::WriteText(dir / "cache.json", R"({"MaxContinueOnOneLevel": 4})");
        testing_support::WriteText(dir / "remote.json", c.text);
        platform::RemoteSettingsOptions options;
        options.source = (dir / "remote.json").string();
        options.cacheFile = dir / "cache.json";
        LogCapture log;
        platform::JsonRemoteSettings service(options);
        service.Start();
        EXPECT_EQ(IntOf(service, "MaxContinueOnOneLevel"), 4) << c.name;
        EXPECT_EQ(ReadAll(dir / "cache.json"), R"({"MaxContinueOnOneLevel": 4})") << c.name;
        EXPECT_EQ(log.Count("remote.json"), 1u) << c.name << "\n" << log.Text();
    }
}

TEST(JsonRemoteSettings, AnUnreadableCacheIsIgnored) {
    TempDir dir;
    testing_support::WriteText(dir / "cache.json", "{\"broken");
    platform::RemoteSettingsOptions options;
    options.cacheFile = dir / "cache.json";
    LogCapture log;
    platform::JsonRemoteSettings service(options);
    service.Start();
    EXPECT_EQ(service.ValueCount(), 0u);
    EXPECT_TRUE(log.Contains("the cache")) << log.Text();
}

TEST(JsonRemoteSettings, TheGamesSettingsFileNamesTheSourceAndTimeOuts) {
    TempDir dir;
    testing_support::WriteText(dir / "settings.json", R"({"source": "http://127.0.0.1:9/x", "readTimeoutSeconds": 1.5, "headlessDeliveryFrames": 12})");
    platform::RemoteSettingsOptions options;
    options.ReadFile(dir / "settings.json");
    EXPECT_EQ(options.source, "http://127.0.0.1:9/x");
    EXPECT_EQ(options.readTimeoutSeconds, 1.5);
    EXPECT_EQ(options.deliveryFrames, 12);

    // The source is fine here and the negative time-out is not. One bad entry makes ReadFile
    // reject the whole file, so source keeps its default.
    testing_support::WriteText(dir / "bad.json", R"({"source": "x", "totalTimeoutSeconds": -1})");
    LogCapture log;
    platform::RemoteSettingsOptions unchanged;
    unchanged.ReadFile(dir / "bad.json");
    EXPECT_EQ(unchanged.source, "");
    EXPECT_EQ(log.Size(), 1u);
}

// ---- URLs, served by a local test server ----------------------------------------------------

// An HTTP server on 127.0.0.1 with an ephemeral port, on its own thread for the test's life.
class TestServer {
public:
    TestServer() {
        // Binding comes first so that the port is known before the thread serves it. The loop then
        // waits until the server runs, so that a quick stop() cannot come before the listening has
        // begun.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~TestServer() {
        // A handler may still be waiting in Hang. Without this release the join below could be
        // held up until that wait's 10 s are over.
        Release();
        _server.stop();
        _thread.join();
    }
    httplib::Server& Server() { return _server; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }
    // A handler that holds its answer until Release (the hanging server).
    void Hang(const std::string& path) {
        _server.Get(path, [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(_mutex);
            // The predicate is checked before waiting, so a Release that came earlier is not
            // missed, and the 10 s limit ends the wait if no Release comes.
            _released.wait_for(lock, std::chrono::seconds(10), [this] { return _release; });
            _answered = true;
            response.set_content("{}", "application/json");
        });
    }
    // Whether a hanging handler has answered (it does once released, or after 10 s).
    bool Answered() const { return _answered; }
    void Release() {
        {
            // The flag changes under the mutex, so a handler cannot check it, miss the change and
            // then sleep through the notification.
            std::lock_guard lock(_mutex);
            _release = true;
        }
        _released.notify_all();
    }

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _released;
    // Guarded by _mutex, while _answered is atomic because the test thread reads it without the
    // lock.
    bool _release = false;
    std::atomic<bool> _answered{false};
};

// Short time-outs keep the failing cases quick. The total of 1 s is below the 5 s limit of
// PollUntilDelivered and the 10 s for which Hang holds its answer, so a hanging fetch ends by its
// own time-out.
platform::RemoteSettingsOptions UrlOptions(const std::string& url, const TempDir& dir) {
    platform::RemoteSettingsOptions options;
    options.source = url;
    options.cacheFile = dir / "cache.json";
    options.connectTimeoutSeconds = 0.5;
    options.readTimeoutSeconds = 0.3;
    options.totalTimeoutSeconds = 1.0;
    return options;
}

// Frames of a windowed run until the fetch is handed over; at most a few seconds.
int PollUntilDelivered(platform::JsonRemoteSettings& service) {
    int frame = 0;
    const auto giveUp = Clock::now() + std::chrono::seconds(5);
    while (service.FetchInFlight() && Clock::now() < giveUp) {
        service.Poll(++frame);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return frame;
}

TEST(JsonRemoteSettingsUrl, AGoodDocumentArrivesOnTheMainThreadAndIsCached) {
    TestServer server;
    server.Server().Get("/settings", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(R"({"MaxContinueOnOneLevel": 6})", "application/json");
    });
    TempDir dir;
    platform::JsonRemoteSettings service(UrlOptions(server.Url("/settings"), dir));
    int updates = 0;
    // The callback runs inside Poll, so it must see this thread's id and not that of the fetching
    // thread.
    const auto mainThread = std::this_thread::get_id();
    auto subscription = service.ValuesUpdated().Subscribe([&] {
        ++updates;
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
    });
    service.Start();
    EXPECT_EQ(service.ValueCount(), 0u) << "nothing arrives before a frame hands it over";
    PollUntilDelivered(service);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(IntOf(service, "MaxContinueOnOneLevel"), 6);
    EXPECT_EQ(ReadAll(dir / "cache.json"), R"({"MaxContinueOnOneLevel": 6})");
}

TEST(JsonRemoteSettingsUrl, DeterministicRunsDeliverOnTheFrameFixedByTheRequest) {
    TestServer server;
    server.Server().Get("/settings", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(R"({"MaxContinueOnOneLevel": 6})", "application/json");
    });
    TempDir dir;
    auto options = UrlOptions(server.Url("/settings"), dir);
    options.deterministic = true;
    options.deliveryFrames = 5;
    platform::JsonRemoteSettings service(options);
    // Requested on frame 10 with deliveryFrames 5, so the answer is due on 10 + 5 = 15. Polls 11
    // to 14 must hold it back although it has arrived.
    service.Start(10);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));   // the answer is surely in by now
    for (int frame = 11; frame < 15; ++frame) {
        service.Poll(frame);
        EXPECT_EQ(service.ValueCount(), 0u) << "frame " << frame;
    }
    service.Poll(15);
    EXPECT_EQ(IntOf(service, "MaxContinueOnOneLevel"), 6);
}

TEST(JsonRemoteSettingsUrl, AServerThatIsDownLeavesTheCachedValues) {
    TempDir dir;
    testing_support::WriteText(dir / "cache.json", R"({"MaxContinueOnOneLevel": 4})");
    std::string url;
    {
        TestServer gone;   // a port that was just free and is closed again
        url = gone.Url("/settings");
    }
    LogCapture log;
    platform::JsonRemoteSettings service(UrlOptions(url, dir));
    service.Start();
    EXPECT_EQ(IntOf(service, "MaxContinueOnOneLevel"), 4) << "the cache holds from the start";
    PollUntilDelivered(service);
    EXPECT_FALSE(service.FetchInFlight());
    EXPECT_EQ(IntOf(service, "MaxContinueOnOneLevel"), 4);
    EXPECT_EQ(ReadAll(dir / "cache.json"), R"({"MaxContinueOnOneLevel": 4})");
    EXPECT_EQ(log.Count("the values stay as they are"), 1u) << log.Text();
}

TEST(JsonRemoteSettingsUrl, AHangingServerTimesOutWithoutStallingTheFrames) {
    TestServer server;
    server.Hang("/settings");
    TempDir dir;
    LogCapture log;
    platform::JsonRemoteSettings service(UrlOptions(server.Url("/settings"), dir));
    service.Start();
    // The read time-out is 0.3 s, so one Poll right after Start should find the fetch still open;
    // a Poll that waited for the fetch would return with it closed.
    service.Poll(1);
    EXPECT_TRUE(service.FetchInFlight()) << "a frame returns while the server still holds its answer";
    PollUntilDelivered(service);
    EXPECT_FALSE(service.FetchInFlight()) << "the time-out ended the fetch";
    EXPECT_FALSE(server.Answered()) << "it ended before the server answered";
    EXPECT_EQ(service.ValueCount(), 0u);
    EXPECT_EQ(log.Count("the values stay as they are"), 1u) << log.Text();
}

TEST(JsonRemoteSettingsUrl, JunkAndOversizedAnswersAreRefused) {
    TestServer server;
    server.Server().Get("/junk", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("<html>offline</html>", "text/html");
    });
    server.Server().Get("/big", [](const httplib::Request&, httplib::Response& response) {
        // Well-formed JSON of just over 2 MiB, so its size and not its syntax is what speaks
        // against it.
        response.set_content("{\"a\": \"" + std::string(2 * 1024 * 1024, 'x') + "\"}", "application/json");
    });
    server.Server().Get("/chunked", [](const httplib::Request&, httplib::Response& response) {
        // No length up front: the cut-off must happen while reading.
        response.set_chunked_content_provider("application/json", [](std::size_t offset, httplib::DataSink& sink) {
            const std::string chunk(64 * 1024, ' ');
            sink.write(chunk.data(), chunk.size());
            // offset counts the bytes sent before this call. It first exceeds 3 MiB after 49
            // chunks of 64 KiB, so a client that read everything would get 50 chunks, or 3,200
            // KiB.
            if (offset > 3 * 1024 * 1024) sink.done();
            return true;
        });
    });
    server.Server().Get("/missing", [](const httplib::Request&, httplib::Response& response) { response.status = 404; });
    for (const char* path : {"/junk", "/big", "/chunked", "/missing"}) {
        TempDir dir;
        // Each path starts with its own cached 4, so a refused answer has both a value and a cache
        // file to leave alone.
        testing_support::WriteText(dir / "cache.json", R"({"MaxContinueOnOneLevel": 4})");
        LogCapture log;
        platform::JsonRemoteSettings service(UrlOptions(server.Url(path), dir));
        service.Start();
        PollUntilDelivered(service);
        EXPECT_FALSE(service.FetchInFlight()) << path;
        EXPECT_EQ(IntOf(service, "MaxContinueOnOneLevel"), 4) << path;
        EXPECT_EQ(ReadAll(dir / "cache.json"), R"({"MaxContinueOnOneLevel": 4})") << path;
        EXPECT_EQ(log.Count(server.Url(path)), 2u) << path << "\n" << log.Text();   // "fetching" and the refusal
    }
}

TEST(JsonRemoteSettingsUrl, OnlyHttpUrlsAreFetched) {
    LogCapture log;
    TempDir dir;
    platform::JsonRemoteSettings service(UrlOptions("ftp://example.invalid/settings", dir));
    service.Start();
    EXPECT_FALSE(service.FetchInFlight());
    EXPECT_TRUE(log.Contains("is not an http://host[:port]/path URL")) << log.Text();
}

TEST(JsonRemoteSettingsUrl, DestroyingTheServiceCancelsAFetchInFlight) {
    TestServer server;
    server.Hang("/settings");
    TempDir dir;
    auto options = UrlOptions(server.Url("/settings"), dir);
    // Long enough that no time-out can end the fetch during this test, which leaves that to the
    // destructor.
    options.readTimeoutSeconds = 30;
    options.totalTimeoutSeconds = 60;
    {
        platform::JsonRemoteSettings service(options);
        service.Start();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Had the destructor waited for the answer, the handler would have given it after its 10 s.
    // The server's own destructor releases the handler later, after this check.
    EXPECT_FALSE(server.Answered()) << "the destructor did not wait for the server";
}

} // namespace
