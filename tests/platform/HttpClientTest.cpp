#include "platform/HttpClient.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::HttpClient;
using platform::HttpClientOptions;
using platform::HttpRequest;
using platform::HttpResponse;
using testing_support::LocalHttpServer;

void Routes(httplib::Server& server) {
    server.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hi", "text/plain"); });
    server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
        res.status = 201;
        res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
    });
    server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        res.set_content("late", "text/plain");
    });
    server.Get("/stuck", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        res.set_content("too late", "text/plain");
    });
    server.Get("/big", [](const httplib::Request&, httplib::Response& res) { res.set_content(std::string(5000, 'x'), "text/plain"); });
}

HttpRequest Get(std::string url) {
    HttpRequest request;
    request.url = std::move(url);
    return request;
}

HttpClientOptions Deterministic(int frames = 3) {
    HttpClientOptions options;
    options.deterministic = true;
    options.deliveryFrames = frames;
    return options;
}

struct Exchange {
    std::optional<HttpResponse> answer;
    std::optional<std::int64_t> frame;   // the Poll that handed it over
};

// Sends `request` on frame 0 and polls frames 1.. until the answer is there or `frames` ran out.
Exchange RunRequest(HttpClient& client, HttpRequest request, int frames = 10) {
    Exchange exchange;
    std::int64_t now = 0;
    client.Poll(now);
    client.Send(std::move(request), [&](const HttpResponse& r) {
        exchange.answer = r;
        exchange.frame = now;
    });
    while (!exchange.answer && now < frames) client.Poll(++now);
    return exchange;
}

TEST(HttpClient, HeadlessRunsGetTheAnswerExactlyTheDeliveryFramesAfterTheRequest) {
    LocalHttpServer server(Routes);
    for (const std::string path : {"hello", "slow"}) {
        HttpClient client(Deterministic(3));
        const Exchange exchange = RunRequest(client, Get(server.Base() + path));
        ASSERT_TRUE(exchange.answer) << path;
        EXPECT_EQ(exchange.frame, 3) << path << ": a slow answer is waited for on its frame, a quick one kept until then";
        EXPECT_TRUE(exchange.answer->Answered()) << exchange.answer->error;
        EXPECT_EQ(exchange.answer->status, 200);
        EXPECT_EQ(client.InFlight(), 0u);
    }
}

TEST(HttpClient, APostCarriesItsBodyAndContentTypeAndAnyStatusIsAnAnswer) {
    LocalHttpServer server(Routes);
    HttpClient client(Deterministic(1));
    const Exchange exchange = RunRequest(client, {"POST", server.Base() + "echo", "{\"1\":{\"i64\":5}}", "application/json"});
    ASSERT_TRUE(exchange.answer);
    EXPECT_EQ(exchange.answer->status, 201);
    EXPECT_EQ(exchange.answer->body, "application/json|{\"1\":{\"i64\":5}}");
}

struct FailureCase {
    const char* name;
    std::string path;   // under the server; "" for a base where nothing listens
    std::string expected;   // in the error text
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class HttpClientFailures : public testing::TestWithParam<FailureCase> {};

TEST_P(HttpClientFailures, ComeBackOnTheDeliveryFrameAsNoAnswerWithTheReason) {
    const FailureCase& c = GetParam();
    LocalHttpServer server(Routes);
    HttpClientOptions options = Deterministic(2);
    options.totalTimeoutSeconds = 0.4;
    options.maxAnswerBytes = 1000;
    HttpClient client(options);
    const std::string url = c.path.empty() ? testing_support::UnusedBase() + "hello" : server.Base() + c.path;
    const Exchange exchange = RunRequest(client, Get(url));
    ASSERT_TRUE(exchange.answer);
    EXPECT_EQ(exchange.frame, 2);
    EXPECT_FALSE(exchange.answer->Answered());
    EXPECT_NE(exchange.answer->error.find(c.expected), std::string::npos) << exchange.answer->error;
}

INSTANTIATE_TEST_SUITE_P(Cases, HttpClientFailures,
                         testing::Values(FailureCase{"NothingListening", "", "request failed"},
                                         FailureCase{"SlowerThanTheTimeOut", "stuck", "time-out"},
                                         FailureCase{"AnswerOverTheLimit", "big", "cut off"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HttpClient, AnAddressThatIsNoUrlFailsWithoutANetworkCall) {
    HttpClient client(Deterministic(1));
    const Exchange exchange = RunRequest(client, Get("127.0.0.1:80/serverTime"));
    ASSERT_TRUE(exchange.answer);
    EXPECT_NE(exchange.answer->error.find("is not an http:// URL"), std::string::npos) << exchange.answer->error;
}

TEST(HttpClient, WindowedRunsNeverWaitAndTakeTheAnswerOnTheFirstPollAfterItCame) {
    LocalHttpServer server(Routes);
    HttpClient client;   // not deterministic
    std::optional<HttpResponse> answer;
    client.Send(Get(server.Base() + "slow"), [&](const HttpResponse& r) { answer = r; });
    client.Poll(1);
    EXPECT_FALSE(answer) << "the server takes 300 ms; the frame goes on without it";
    EXPECT_EQ(client.InFlight(), 1u);
    for (int frame = 2; !answer && frame < 500; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        client.Poll(frame);
    }
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, "late");
}

TEST(HttpClient, GoingAwayCancelsWhatIsInFlightWithoutCallingBack) {
    LocalHttpServer server(Routes);
    bool called = false;
    {
        HttpClient client(Deterministic(1));
        client.Send(Get(server.Base() + "stuck"), [&](const HttpResponse&) { called = true; });
    }
    EXPECT_FALSE(called);
}

TEST(HttpClient, JoinUrlPutsOneSlashBetweenTheBaseAndThePath) {
    EXPECT_EQ(platform::JoinUrl("http://h:1/", "serverTime"), "http://h:1/serverTime");
    EXPECT_EQ(platform::JoinUrl("http://h:1", "serverTime"), "http://h:1/serverTime");
    EXPECT_EQ(platform::JoinUrl("http://h:1/api/", "/leaderboard/top_level"), "http://h:1/api/leaderboard/top_level");
}

} // namespace
