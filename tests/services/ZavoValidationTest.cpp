#include "services/ZavoValidation.h"

#include "engine/loop/Engine.h"
#include "profile/ThriftJson.h"
#include "support/LocalHttpServer.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>

namespace {

constexpr std::int64_t kDeviceNowMs = 1'800'000'000'000;   // what the device's clock says
constexpr std::int64_t kServerNowMs = 1'800'000'123'456;   // what the server's clock says
constexpr int kFramesPerSecond = 60;

struct Reply {
    int status = 200;
    std::string body;
};

// The right answer to a TimeRequest body.
Reply GoodReply(const std::string& requestBody) {
    const auto request = profile::FromThriftJson<profile::TimeRequest>(requestBody);
    profile::TimeResponse response;
    response.__set_sendTimeStampUnix(request.sendTimeStampUnix);
    response.__set_serverUTCTimeStampUnix(kServerNowMs);
    return {200, profile::ToThriftJson(response)};
}

// A time server whose first answer is `first` and every later one right.
class TimeServerStandIn {
public:
    explicit TimeServerStandIn(std::function<Reply(const std::string&)> first)
        : _first(std::move(first)), _server([this](httplib::Server& server) {
              server.Post("/serverTime", [this](const httplib::Request& req, httplib::Response& res) {
                  std::lock_guard lock(_mutex);
                  _contentType = req.get_header_value("Content-Type");
                  const Reply reply = _requests++ == 0 ? _first(req.body) : GoodReply(req.body);
                  res.status = reply.status;
                  res.set_content(reply.body, "application/json");
              });
          }) {}

    std::string Base() const { return _server.Base(); }
    int Requests() const { return _requests; }
    std::string ContentType() {
        std::lock_guard lock(_mutex);
        return _contentType;
    }

private:
    std::function<Reply(const std::string&)> _first;
    std::mutex _mutex;
    std::atomic<int> _requests{0};
    std::string _contentType;
    testing_support::LocalHttpServer _server;
};

// The clock on a headless engine, its answers handed over three frames after each request.
struct ClockRun {
    explicit ClockRun(std::string endpoint) : endpoint(std::move(endpoint)) {
        platform::HttpClientOptions options;
        options.deterministic = true;
        options.deliveryFrames = 3;
        options.totalTimeoutSeconds = 2.0;
        http = std::make_unique<platform::HttpClient>(options);
        clock = std::make_unique<ZavoValidation>(ZavoValidation::Definition{
            test.engine.get(), http.get(), [this] { return this->endpoint; }, [] { return kDeviceNowMs; }});
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * kFramesPerSecond)); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            test.engine->RunFrame();
            http->Poll(test.engine->GetTime().FrameCount());
        }
    }

    std::string endpoint;
    testing_support::TestEngine test;
    std::unique_ptr<platform::HttpClient> http;
    std::unique_ptr<ZavoValidation> clock;
};

struct AnswerCase {
    const char* name;
    std::function<Reply(const std::string&)> first;
    bool taken;   // the first answer sets the clock
};

void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }

class TimeAnswers : public testing::TestWithParam<AnswerCase> {};

TEST_P(TimeAnswers, AreTakenOrRetriedTenSecondsLaterUntilOneIsGoodAndThenNoneIsSent) {
    const AnswerCase& c = GetParam();
    TimeServerStandIn server(c.first);
    ClockRun run(server.Base());
    run.clock->Init();
    run.Seconds(1);
    EXPECT_EQ(server.Requests(), 1);
    EXPECT_EQ(server.ContentType(), "application/json");
    EXPECT_EQ(run.clock->ServerSyncTimeStamp() >= kServerNowMs, c.taken) << run.clock->ServerSyncTimeStamp();
    run.Seconds(10);
    EXPECT_EQ(server.Requests(), c.taken ? 1 : 2) << "a failed request is sent again after 10 s";
    EXPECT_GE(run.clock->ServerSyncTimeStamp(), kServerNowMs) << "the second answer is a good one";
    run.Seconds(30);
    EXPECT_EQ(server.Requests(), c.taken ? 1 : 2) << "none after a good answer";
    EXPECT_EQ(run.clock->RequestCount(), server.Requests());
}

Reply Answer(const std::string& body, int status = 200) { return {status, body}; }

INSTANTIATE_TEST_SUITE_P(
    Cases, TimeAnswers,
    testing::Values(AnswerCase{"Good", GoodReply, true},
                    AnswerCase{"GoodWithSpacesBetweenTheTokens",
                               [](const std::string& body) {
                                   const auto request = profile::FromThriftJson<profile::TimeRequest>(body);
                                   return Answer("{ \"1\" : {\"i64\": " + std::to_string(request.sendTimeStampUnix) +
                                                 "},\n  \"2\": { \"i64\" : " + std::to_string(kServerNowMs) + " } }");
                               },
                               true},
                    AnswerCase{"Status500WithAGoodBody", [](const std::string& body) { return Reply{500, GoodReply(body).body}; }, false},
                    AnswerCase{"NotJson", [](const std::string&) { return Answer("<html>busy</html>"); }, false},
                    AnswerCase{"EmptyObject", [](const std::string&) { return Answer("{}"); }, false},
                    AnswerCase{"AnotherStampEchoed",
                               [](const std::string&) {
                                   profile::TimeResponse response;
                                   response.__set_sendTimeStampUnix(kDeviceNowMs - 1);
                                   response.__set_serverUTCTimeStampUnix(kServerNowMs);
                                   return Answer(profile::ToThriftJson(response));
                               },
                               false},
                    AnswerCase{"NoServerTime",
                               [](const std::string& body) {
                                   profile::TimeResponse response;
                                   response.__set_sendTimeStampUnix(profile::FromThriftJson<profile::TimeRequest>(body).sendTimeStampUnix);
                                   response.__set_serverUTCTimeStampUnix(0);
                                   return Answer(profile::ToThriftJson(response));
                               },
                               false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ZavoValidation, TheRequestIsTheDeviceStampInThriftJson) {
    std::string body;
    TimeServerStandIn server([&](const std::string& request) {
        body = request;
        return GoodReply(request);
    });
    ClockRun run(server.Base());
    run.clock->Init();
    run.Seconds(1);
    EXPECT_EQ(body, "{\"1\":{\"i64\":1800000000000}}");
}

TEST(ZavoValidation, WithNoServerTheClockStaysUnknownAndARequestGoesOutEveryTenSeconds) {
    ClockRun run(testing_support::UnusedBase());
    run.clock->Init();
    run.Seconds(100);
    EXPECT_EQ(run.clock->ServerSyncTimeStamp(), -1);
    EXPECT_EQ(run.clock->RequestCount(), 10) << "at 0, 10.05, 20.1 ... 90.45 s";
}

TEST(ZavoValidation, AnEmptyEndpointSendsNothingUntilOneIsSet) {
    TimeServerStandIn server(GoodReply);
    ClockRun run("");
    run.clock->Init();
    run.Seconds(30);
    EXPECT_EQ(run.clock->RequestCount(), 0);
    run.endpoint = server.Base();
    run.Seconds(11);
    EXPECT_EQ(server.Requests(), 1);
    EXPECT_GE(run.clock->ServerSyncTimeStamp(), kServerNowMs);
}

TEST(ZavoValidation, TheClockRunsOnRealTimeWithoutLosingTheFractionsOfEachFrame) {
    TimeServerStandIn server(GoodReply);
    ClockRun run(server.Base());
    run.clock->Init();
    run.Frames(4);   // the answer arrives with the third frame after the request
    ASSERT_NE(run.clock->ServerSyncTimeStamp(), -1);
    const std::int64_t answer = run.clock->ServerSyncTimeStamp();
    EXPECT_LE(answer - kServerNowMs, 17) << "at most a frame after the answer";
    std::int64_t previous = answer;
    for (int frame = 0; frame < 6000; ++frame) {
        run.Frames(1);
        const std::int64_t now = run.clock->ServerSyncTimeStamp();
        ASSERT_GE(now, previous) << "it never goes backwards";
        previous = now;
    }
    EXPECT_EQ(previous, answer + 100'000) << "6,000 frames of 1/60 s are 100 s, to the millisecond";
}

TEST(ZavoValidation, AScaledGameTimeDoesNotSlowTheClock) {
    TimeServerStandIn server(GoodReply);
    ClockRun run(server.Base());
    run.clock->Init();
    run.Frames(4);
    const std::int64_t answer = run.clock->ServerSyncTimeStamp();
    run.test.engine->GetTime().SetTimeScale(0.0);
    run.Frames(60);
    EXPECT_EQ(run.clock->ServerSyncTimeStamp(), answer + 1000);
}

} // namespace
