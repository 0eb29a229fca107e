#include "platform/JsonRemoteSettings.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include "support/TextFiles.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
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

// A file is something tried for one run: its values hold for the run and no later run sees them.
TEST(JsonRemoteSettings, AFileIsReadAtStartForItsRunAndNeverBecomesTheCache) {
    struct Case {
        const char* name;
        std::optional<std::string> cacheBefore;   // what an earlier URL left
    };
    const Case cases[] = {{"no cache yet", std::nullopt}, {"a URL's cache", R"({"MaxContinueOnOneLevel": 2})"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        if (c.cacheBefore) testing_support::WriteText(dir / "cache.json", *c.cacheBefore);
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
            EXPECT_EQ(updates, c.cacheBefore ? 2 : 1);
            service.FetchNow();
            EXPECT_EQ(updates, c.cacheBefore ? 2 : 1) << "the same document again is no update";
        }
        EXPECT_EQ(std::filesystem::exists(dir / "cache.json"), c.cacheBefore.has_value());
        if (c.cacheBefore) EXPECT_EQ(ReadAll(dir / "cache.json"), *c.cacheBefore);

        // A later run without any source starts from the cache as it was.
        options.source.clear();
        platform::JsonRemoteSettings later(options);
        later.Start();
        EXPECT_EQ(IntOf(later, "MaxContinueOnOneLevel"), c.cacheBefore ? 2 : -1);
    }
}

TEST(JsonRemoteSettings, AProblemThatRecursIsLoggedOnce) {
    TempDir dir;
    platform::RemoteSettingsOptions options;
    options.source = (dir / "missing.json").string();
    LogCapture log;
    platform::JsonRemoteSettings service(options);
    service.Start();
    service.FetchNow();   // as the provider asks when it finds no values
    service.FetchNow();
    EXPECT_EQ(log.Count("missing.json cannot be opened"), 1u) << log.Text();
    testing_support::WriteText(dir / "missing.json", "[1]");
    service.FetchNow();
    EXPECT_EQ(log.Count("not an object of key -> value"), 1u) << "a new problem is news: " << log.Text();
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

// A self-signed certificate for 127.0.0.1 (and localhost) with its key, as PEM files: what a
// test server proves itself with, and what a client told to trust it trusts.
class TestCertificate {
public:
    TestCertificate() {
        EVP_PKEY* key = EVP_EC_gen("P-256");
        X509* certificate = X509_new();
        X509_set_version(certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(certificate, name);
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
        for (const auto& [nid, value] : {std::pair{NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1"},
                                         std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
            X509_add_ext(certificate, extension, -1);
            X509_EXTENSION_free(extension);
        }
        X509_sign(certificate, key, EVP_sha256());
        if (FILE* out = std::fopen(CertificateFile().c_str(), "w")) {
            PEM_write_X509(out, certificate);
            std::fclose(out);
        }
        if (FILE* out = std::fopen(KeyFile().c_str(), "w")) {
            PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr);
            std::fclose(out);
        }
        X509_free(certificate);
        EVP_PKEY_free(key);
    }
    std::string CertificateFile() const { return (_dir / "certificate.pem").string(); }
    std::string KeyFile() const { return (_dir / "key.pem").string(); }

private:
    TempDir _dir;
};

// An HTTP server (HTTPS with a certificate) on 127.0.0.1 with an ephemeral port, on its own
// thread for the test's life.
class TestServer {
public:
    explicit TestServer(const TestCertificate* tls = nullptr)
        : _server(tls ? std::make_unique<httplib::SSLServer>(tls->CertificateFile().c_str(), tls->KeyFile().c_str())
                      : std::make_unique<httplib::Server>()),
          _scheme(tls ? "https" : "http") {
        _port = _server->bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server->listen_after_bind(); });
        while (!_server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~TestServer() {
        Release();
        _server->stop();
        _thread.join();
    }
    httplib::Server& Server() { return *_server; }
    std::string Url(const std::string& path) const { return _scheme + "://127.0.0.1:" + std::to_string(_port) + path; }
    // A handler that holds its answer until Release (the hanging server).
    void Hang(const std::string& path) {
        _server->Get(path, [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(_mutex);
            _released.wait_for(lock, std::chrono::seconds(10), [this] { return _release; });
            _answered = true;
            response.set_content("{}", "application/json");
        });
    }
    // Whether a hanging handler has answered (it does once released, or after 10 s).
    bool Answered() const { return _answered; }
    void Release() {
        {
            std::lock_guard lock(_mutex);
            _release = true;
        }
        _released.notify_all();
    }

private:
    std::unique_ptr<httplib::Server> _server;
    std::string _scheme;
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

// An https:// server must prove who it is: with a certificate from an authority the client
// trusts its answer is taken (and cached, as any URL's); otherwise nothing is taken from it.
TEST(JsonRemoteSettingsUrl, AnHttpsServerIsBelievedOnlyWithACertificateFromATrustedAuthority) {
    const TestCertificate certificate;
    TestServer server(&certificate);
    server.Server().Get("/settings", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(R"({"MaxContinueOnOneLevel": 6})", "application/json");
    });
    struct Case {
        const char* name;
        bool trusted;
    };
    for (const Case& c : {Case{"its authority configured", true}, Case{"only the system's authorities", false}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        testing_support::WriteText(dir / "cache.json", R"({"MaxContinueOnOneLevel": 4})");
        auto options = UrlOptions(server.Url("/settings"), dir);
        if (c.trusted) options.caCertificatesFile = certificate.CertificateFile();
        LogCapture log;
        platform::JsonRemoteSettings service(options);
        service.Start();
        PollUntilDelivered(service);
        EXPECT_FALSE(service.FetchInFlight());
        EXPECT_EQ(IntOf(service, "MaxContinueOnOneLevel"), c.trusted ? 6 : 4);
        EXPECT_EQ(ReadAll(dir / "cache.json"), c.trusted ? R"({"MaxContinueOnOneLevel": 6})" : R"({"MaxContinueOnOneLevel": 4})");
        EXPECT_EQ(log.Count("the values stay as they are"), c.trusted ? 0u : 1u) << log.Text();
    }
}

TEST(JsonRemoteSettingsUrl, OnlyHttpAndHttpsUrlsAreFetched) {
    for (const char* url : {"ftp://example.invalid/settings", "https://", "https://host:99999/x"}) {
        LogCapture log;
        TempDir dir;
        platform::JsonRemoteSettings service(UrlOptions(url, dir));
        service.Start();
        EXPECT_FALSE(service.FetchInFlight()) << url;
        EXPECT_TRUE(log.Contains("is not an http:// or https://host[:port]/path URL")) << log.Text();
    }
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
