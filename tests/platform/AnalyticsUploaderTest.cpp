// The batch uploader against real HTTP servers on 127.0.0.1: how each kind of answer is taken,
// what waits for consent, and what the queue keeps from one run to the next.
#include "platform/AnalyticsRecorder.h"
#include "platform/AnalyticsUploader.h"
#include "platform/Uuid.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/UploadServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <thread>

namespace {

using namespace std::chrono_literals;
using platform::AnalyticsUploader;
using testing_support::TempDir;
using testing_support::UploadServer;
using Reply = UploadServer::Reply;
using Seconds = std::chrono::duration<double>;

constexpr int kEvents = 5;

// Short waits so that a table of faults runs in seconds; the production values are 2 s, 5 min,
// 10 s and 30 s.
platform::AnalyticsUploadOptions Quick(const std::string& url) {
    platform::AnalyticsUploadOptions options;
    options.url = url;
    options.batchEvents = kEvents;
    options.flushSeconds = 0.05;
    options.backoffMinSeconds = 0.2;
    options.backoffMaxSeconds = 1.0;
    options.readTimeoutSeconds = 0.3;
    options.connectTimeoutSeconds = 0.3;
    options.jitterSeed = 1;
    return options;
}

// A run of the uploader on `dir`, which records what it is told to.
struct UploadRun {
    UploadRun(const std::filesystem::path& dir, platform::AnalyticsUploadOptions options) {
        std::string error;
        auto opened = AnalyticsUploader::Open(dir, std::move(options), error);
        EXPECT_TRUE(opened) << error;
        uploader = opened.get();
        recorder.AddSink(std::move(opened));
    }
    // `count` events, their "levelIndex" 0, 1, ...
    void Record(int count) {
        for (int i = 0; i < count; ++i) {
            platform::AnalyticsEvent event;
            event.name = "Win game";
            event.params["levelIndex"] = i;
            recorder.Record(std::move(event));
        }
    }
    // Waits until nothing is pending (or `limit`); the counts then.
    AnalyticsUploader::Counts Settle(std::chrono::milliseconds limit) {
        const auto until = std::chrono::steady_clock::now() + limit;
        const auto settled = [this] {
            const AnalyticsUploader::Counts counts = uploader->GetCounts();
            return counts.loaded && counts.pending == 0;
        };
        while (!settled() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(10ms);
        return uploader->GetCounts();
    }

    platform::AnalyticsRecorder recorder{{platform::NewUuidV4(), platform::NewUuidV4(), 1}, [] { return std::int64_t{0}; }};
    AnalyticsUploader* uploader = nullptr;
};

std::map<std::string, int> Times(const std::vector<std::string>& ids) {
    std::map<std::string, int> times;
    for (const std::string& id : ids) ++times[id];
    return times;
}

struct AnswerCase {
    const char* name;
    UploadServer::Replies replies;
    bool gzip = false;
    std::uint64_t uploaded;          // acknowledged
    std::uint64_t dropped;
    std::vector<std::size_t> sizes;  // records in each request, in order
    double gap = 0;                  // the second request no sooner than this after the first answer
};
void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }

class UploaderAnswers : public testing::TestWithParam<AnswerCase> {};

TEST_P(UploaderAnswers, EachAnswerAcknowledgesRetriesOrDropsTheBatchAsItShould) {
    const AnswerCase& c = GetParam();
    testing_support::LogCapture log;
    TempDir dir;
    UploadServer server(c.replies);
    platform::AnalyticsUploadOptions options = Quick(server.Url());
    options.gzip = c.gzip;
    UploadRun run(dir.Path(), options);
    run.Record(kEvents);
    run.uploader->AllowUpload(true);
    const AnalyticsUploader::Counts counts = run.Settle(5s);
    std::this_thread::sleep_for(100ms);   // anything that would come after the last answer
    run.uploader->Finish(0);

    const auto requests = server.Requests();
    std::vector<std::size_t> sizes;
    for (const auto& request : requests) {
        sizes.push_back(request.ids.size());
        EXPECT_EQ(request.contentType, "application/x-ndjson");
        EXPECT_EQ(request.contentEncoding, c.gzip ? "gzip" : "");
    }
    EXPECT_EQ(sizes, c.sizes);
    EXPECT_EQ(Times(server.ReceivedIds()).size(), static_cast<std::size_t>(kEvents)) << "each event reached the server";
    const auto acknowledged = Times(server.AcknowledgedIds());
    EXPECT_EQ(acknowledged.size(), c.uploaded);
    for (const auto& [id, times] : acknowledged) EXPECT_EQ(times, 1) << "acknowledged once: " << id;
    EXPECT_EQ(counts.uploaded, c.uploaded);
    EXPECT_EQ(counts.dropped, c.dropped);
    EXPECT_EQ(counts.pending, 0u);
    if (c.gap > 0) {
        ASSERT_GE(requests.size(), 2u);
        const double answered = Seconds(requests[0].at.time_since_epoch()).count() +
                                std::min(requests[0].reply.delaySeconds, options.readTimeoutSeconds);
        const double gap = Seconds(requests[1].at.time_since_epoch()).count() - answered;
        EXPECT_GE(gap, c.gap - 0.02);
        EXPECT_LT(gap, c.gap + 1.0) << "retried in good time";
    }
}

UploadServer::Replies Always(Reply reply) {
    return [reply](std::size_t, std::size_t) { return reply; };
}
UploadServer::Replies FirstThenOk(Reply first) {
    return [first](std::size_t index, std::size_t) { return index == 0 ? first : Reply{}; };
}

INSTANTIATE_TEST_SUITE_P(
    Answers, UploaderAnswers,
    testing::Values(
        AnswerCase{"Healthy", {}, false, kEvents, 0, {5}},
        AnswerCase{"ServerErrorThenOk", FirstThenOk({500}), false, kEvents, 0, {5, 5}, 0.2},
        AnswerCase{"TooManyRequestsWaitsForRetryAfter", FirstThenOk({429, "1"}), false, kEvents, 0, {5, 5}, 1.0},
        AnswerCase{"SlowerThanTheReadTimeOut", FirstThenOk({200, "", 0.8}), false, kEvents, 0, {5, 5}, 0.2},
        AnswerCase{"ClosedMidAnswer", FirstThenOk({200, "", 0, true}), false, kEvents, 0, {5, 5}, 0.2},
        AnswerCase{"BadRequestDropsTheBatch", Always({400}), false, 0, kEvents, {5}},
        AnswerCase{"TooLargeHalvesTheBatch",
                   [](std::size_t, std::size_t records) { return Reply{records > 2 ? 413 : 200}; }, false, kEvents,
                   0, {5, 2, 3, 1, 2}},
        AnswerCase{"TooLargeDropsALoneEvent", Always({413}), false, 0, kEvents, {5, 2, 1, 1, 1, 1, 1}},
        AnswerCase{"Gzip", {}, true, kEvents, 0, {5}}),
    [](const testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

TEST(Uploader, WithNothingListeningTheEventsWaitAndTheNextRunDeliversEachOnce) {
    testing_support::LogCapture log;
    TempDir dir;
    int port = 0;
    {
        UploadServer probe;   // a free port, closed again
        port = probe.Port();
    }
    {
        UploadRun run(dir.Path(), Quick("http://127.0.0.1:" + std::to_string(port) + "/batch"));
        run.Record(kEvents);
        run.uploader->AllowUpload(true);
        std::this_thread::sleep_for(500ms);   // the first try and a retry
        run.uploader->Finish(0.2);
        const auto counts = run.uploader->GetCounts();
        EXPECT_EQ(counts.uploaded, 0u);
        EXPECT_EQ(counts.pending, static_cast<std::uint64_t>(kEvents));
        EXPECT_GE(counts.requests, 2u);
        EXPECT_GE(log.Count("next try in"), 2u);
    }
    UploadServer server({}, port);
    ASSERT_EQ(server.Port(), port);
    {
        UploadRun next(dir.Path(), Quick(server.Url()));
        next.uploader->AllowUpload(true);
        EXPECT_EQ(next.Settle(3s).uploaded, static_cast<std::uint64_t>(kEvents));
    }
    {
        UploadRun third(dir.Path(), Quick(server.Url()));
        third.uploader->AllowUpload(true);
        std::this_thread::sleep_for(200ms);
        third.uploader->Finish(1);
        EXPECT_EQ(third.uploader->GetCounts().uploaded, 0u) << "nothing acknowledged is sent again";
    }
    const auto received = Times(server.ReceivedIds());
    EXPECT_EQ(received.size(), static_cast<std::size_t>(kEvents));
    for (const auto& [id, times] : received) EXPECT_EQ(times, 1) << id;
}

TEST(Uploader, NothingIsSentUntilUploadsAreAllowedThenEverythingThatWaited) {
    testing_support::LogCapture log;
    TempDir dir;
    UploadServer server;
    UploadRun run(dir.Path(), Quick(server.Url()));
    run.Record(kEvents);
    run.uploader->Flush();   // a pause does not send past the consent either
    std::this_thread::sleep_for(300ms);   // six flush periods
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(run.uploader->GetCounts().pending, static_cast<std::uint64_t>(kEvents));
    run.uploader->AllowUpload(true);
    EXPECT_TRUE(server.WaitForRecords(kEvents, 2000ms));
    run.Record(2);   // from now on at once (within a flush period)
    EXPECT_TRUE(server.WaitForRecords(kEvents + 2, 2000ms));
    EXPECT_EQ(run.Settle(1s).uploaded, static_cast<std::uint64_t>(kEvents + 2));
}

TEST(Uploader, BeyondItsCapTheQueueDropsItsOldestEvents) {
    testing_support::LogCapture log;
    TempDir dir;
    UploadServer server;
    platform::AnalyticsUploadOptions options = Quick(server.Url());
    options.queueBytes = 2000;   // about eight records
    options.batchEvents = 100;
    std::vector<std::string> lines;
    {
        UploadRun run(dir.Path(), options);
        run.Record(20);
        run.uploader->Finish(0);
        const auto counts = run.uploader->GetCounts();
        EXPECT_EQ(counts.pending + counts.dropped, 20u);
        EXPECT_GT(counts.dropped, 0u);
        EXPECT_TRUE(log.Contains("oldest events are dropped"));
    }
    UploadRun next(dir.Path(), options);
    next.uploader->AllowUpload(true);
    const auto counts = next.Settle(3s);
    const auto requests = server.Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_LE(counts.uploaded, 8u);
    EXPECT_GE(counts.uploaded, 6u);
    EXPECT_EQ(server.ReceivedIds().size(), counts.uploaded);
    // The newest are the ones kept.
    EXPECT_EQ(requests.back().records.back()["params"]["levelIndex"], 19);
    EXPECT_EQ(requests.front().records.front()["params"]["levelIndex"], 20 - static_cast<int>(counts.uploaded));
}

TEST(UploadUrl, OnlyHttpAndHttpsUrlsWithAHostAreTaken) {
    EXPECT_EQ(platform::ParseUploadUrl("http://127.0.0.1:8080/b")->base, "http://127.0.0.1:8080");
    EXPECT_EQ(platform::ParseUploadUrl("http://127.0.0.1:8080/b")->path, "/b");
    EXPECT_EQ(platform::ParseUploadUrl("https://example.org")->path, "/");
    for (const char* bad : {"", "ftp://host/x", "http://", "http:///x", "http://host:0/x", "http://host:99999/",
                            "http://user:secret@host/x", "/tmp/file"})
        EXPECT_FALSE(platform::ParseUploadUrl(bad)) << bad;
}

TEST(RetryAfter, SecondsOrAnHttpDate) {
    EXPECT_EQ(platform::ParseRetryAfter("120", 0), 120.0);
    EXPECT_EQ(platform::ParseRetryAfter(" 3 ", 0), 3.0);
    // Sun, 06 Nov 1994 08:49:37 GMT is 784111777 in Unix time.
    EXPECT_EQ(platform::ParseRetryAfter("Sun, 06 Nov 1994 08:49:37 GMT", 784111777 - 30), 30.0);
    EXPECT_EQ(platform::ParseRetryAfter("Sun, 06 Nov 1994 08:49:37 GMT", 784111777 + 30), 0.0) << "a date gone by";
    EXPECT_EQ(platform::ParseRetryAfter("99999999999999999999999", 0), 86'400.0) << "a day at most";
    for (const char* bad : {"", "soon", "-5", "1.5"}) EXPECT_FALSE(platform::ParseRetryAfter(bad, 0)) << bad;
}

} // namespace
