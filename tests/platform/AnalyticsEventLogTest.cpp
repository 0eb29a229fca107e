// The records and the local event log: what one record holds, the sequence going on from run to
// run, what a crash leaves repaired, and the rotation.
#include "engine/core/GlobalRandom.h"
#include "platform/AnalyticsEventLog.h"
#include "platform/DesktopAnalytics.h"
#include "platform/LineFile.h"
#include "platform/Uuid.h"
#include "platform/WallClock.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

using platform::AnalyticsEvent;
using platform::AnalyticsRecord;
using testing_support::TempDir;

AnalyticsEvent WinEvent(int level) {
    AnalyticsEvent event;
    event.name = "Win game";
    event.params["levelIndex"] = level;
    event.ga.push_back({{"design", "Win game levelIndex"}, {"value", level}});
    return event;
}

class KeptLines final : public platform::AnalyticsSink {
public:
    explicit KeptLines(std::vector<std::string>& lines) : _lines(lines) {}
    void Write(const AnalyticsRecord&, std::string_view line) override { _lines.emplace_back(line); }

private:
    std::vector<std::string>& _lines;
};

std::vector<AnalyticsRecord> RecordsIn(const std::filesystem::path& file) {
    std::vector<AnalyticsRecord> records;
    std::string error;
    platform::ForEachWholeLine(
        file, 0,
        [&](std::string_view line, std::uint64_t) {
            auto parsed = platform::ParseAnalyticsRecord(line);
            EXPECT_TRUE(parsed.record) << parsed.problem << ": " << line;
            if (parsed.record) records.push_back(*parsed.record);
        },
        error);
    return records;
}

// One run of the game's analytics on `dir`: `count` events, uploads off.
platform::AnalyticsIdentity OneRun(const std::filesystem::path& dir, int count, std::uint64_t rotateBytes = platform::AnalyticsEventLog::kRotateBytes) {
    platform::DesktopAnalyticsOptions options;
    options.dataDirectory = dir;
    options.rotateBytes = rotateBytes;
    platform::DesktopAnalytics analytics = platform::OpenDesktopAnalytics(options);
    const platform::AnalyticsIdentity started = analytics.recorder->Identity();
    for (int i = 0; i < count; ++i) analytics.recorder->Record(WinEvent(i));
    return started;
}

std::filesystem::path LogFile(const TempDir& dir) { return dir / platform::AnalyticsEventLog::kFileName; }

TEST(AnalyticsRecorder, EveryRecordGetsANewIdTheNextSeqAndTheGamesClockAndEverySinkTheSameLine) {
    const std::int64_t at = platform::CivilToTicks(2027, 3, 5, 10, 11, 12) + 345 * 10'000 + 6789;
    std::vector<std::string> first, second;
    std::set<std::string> ids;
    for (int run = 0; run < 2; ++run) {
        // The same seed for the game's random both times: the ids still differ.
        engine::GlobalRandom::Seed(7, true);
        platform::AnalyticsRecorder recorder({"11111111-2222-4333-8444-555555555555", platform::NewUuidV4(), 41},
                                             [at] { return at; });
        std::vector<std::string> lines;
        recorder.AddSink(std::make_unique<KeptLines>(lines));
        recorder.AddSink(std::make_unique<KeptLines>(run == 0 ? first : second));
        recorder.Record(WinEvent(3));
        recorder.Record(WinEvent(4));
        ASSERT_EQ(lines, run == 0 ? first : second) << "every sink gets the same line";
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const auto parsed = platform::ParseAnalyticsRecord(lines[i]);
            ASSERT_TRUE(parsed.record) << parsed.problem;
            EXPECT_EQ(parsed.record->seq, 41 + static_cast<std::int64_t>(i));
            EXPECT_EQ(parsed.record->time, "2027-03-05T10:11:12.345Z");
            EXPECT_EQ(parsed.record->id[14], '4') << "version 4";
            EXPECT_NE(std::string("89ab").find(parsed.record->id[19]), std::string::npos) << "RFC 4122 variant";
            ids.insert(parsed.record->id);
        }
    }
    EXPECT_EQ(ids.size(), 4u);
    EXPECT_EQ(first[0].substr(first[0].find(",\"seq\"")).substr(0, 10), ",\"seq\":41,");
    EXPECT_EQ(first[0].rfind(R"({"id":")", 0), 0u);
    EXPECT_NE(first[0].find(R"(,"name":"Win game","params":{"levelIndex":3},"ga":[{"design":"Win game levelIndex","value":3}]})"),
              std::string::npos)
        << first[0];
}

TEST(AnalyticsRecorder, TextThatIsNotUtf8KeepsTheRecordJson) {
    AnalyticsRecord record{platform::NewUuidV4(), 1, platform::NewUuidV4(), platform::NewUuidV4(), "2027-03-05T10:11:12.345Z", {}};
    record.event.name = "Destructible destroy";
    record.event.params["name"] = std::string("Crate\xff\xfe");
    const auto parsed = platform::ParseAnalyticsRecord(platform::ToJsonLine(record));
    ASSERT_TRUE(parsed.record) << parsed.problem;
    EXPECT_EQ(parsed.record->event.params["name"], "Crate\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(AnalyticsEventLog, TheSequenceGoesOnAfterAReopenForTheSameInstallInANewSession) {
    TempDir dir;
    const platform::AnalyticsIdentity first = OneRun(dir.Path(), 3);
    const platform::AnalyticsIdentity second = OneRun(dir.Path(), 2);
    EXPECT_EQ(first.nextSeq, 1);
    EXPECT_EQ(second.nextSeq, 4);
    EXPECT_EQ(first.install, second.install);
    EXPECT_NE(first.session, second.session);
    const auto records = RecordsIn(LogFile(dir));
    ASSERT_EQ(records.size(), 5u);
    for (std::size_t i = 0; i < records.size(); ++i) EXPECT_EQ(records[i].seq, static_cast<std::int64_t>(i + 1));
    EXPECT_EQ(records[4].session, second.session);
    EXPECT_FALSE(std::filesystem::exists(dir / platform::AnalyticsUploadQueue::kDirectoryName))
        << "with uploads off nothing is queued";
}

TEST(AnalyticsEventLog, ALineCutMidWayIsRemovedAtTheNextStart) {
    TempDir dir;
    OneRun(dir.Path(), 3);
    std::ofstream(LogFile(dir), std::ios::app) << R"({"id":"5f0c1e2a-)";
    const platform::AnalyticsIdentity next = OneRun(dir.Path(), 1);
    EXPECT_EQ(next.nextSeq, 4);
    const auto records = RecordsIn(LogFile(dir));
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records.back().seq, 4);
    std::ifstream in(LogFile(dir), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4) << "nothing of the cut line is left";
}

TEST(AnalyticsEventLog, AFullFileBecomesTheRotatedOneAndTheSequenceRunsOnAcrossBoth) {
    TempDir dir;
    constexpr std::uint64_t kLimit = 2000;
    OneRun(dir.Path(), 25, kLimit);
    const auto rotated = RecordsIn(dir / platform::AnalyticsEventLog::kRotatedFileName);
    const auto current = RecordsIn(LogFile(dir));
    ASSERT_FALSE(rotated.empty());
    ASSERT_FALSE(current.empty());
    EXPECT_LE(std::filesystem::file_size(LogFile(dir)), kLimit);
    EXPECT_LE(std::filesystem::file_size(dir / platform::AnalyticsEventLog::kRotatedFileName), kLimit);
    EXPECT_EQ(current.front().seq, rotated.back().seq + 1);
    EXPECT_EQ(current.back().seq, 25);

    // An empty current file (just rotated) still goes on from the rotated one.
    std::filesystem::rename(LogFile(dir), dir / platform::AnalyticsEventLog::kRotatedFileName);
    std::ofstream{LogFile(dir)};
    EXPECT_EQ(OneRun(dir.Path(), 0, kLimit).nextSeq, 26);
}

TEST(AnalyticsEventLog, ARecordThatReachedOnlyTheUploadQueueIsAddedToTheLog) {
    TempDir dir;
    platform::DesktopAnalyticsOptions options;
    options.dataDirectory = dir.Path();
    options.upload = platform::AnalyticsUploadOptions{};
    options.upload->url = "http://127.0.0.1:9/batch";   // nothing listens: the events stay queued
    {
        platform::DesktopAnalytics analytics = platform::OpenDesktopAnalytics(options);
        for (int i = 0; i < 3; ++i) analytics.recorder->Record(WinEvent(i));
        // The next record reached the queue's file, and the process was killed before the log's.
        AnalyticsRecord lost{platform::NewUuidV4(), 4, analytics.recorder->Identity().install,
                             analytics.recorder->Identity().session, "2027-03-05T10:11:12.345Z", WinEvent(9)};
        const auto segment = dir / platform::AnalyticsUploadQueue::kDirectoryName / "000000000001.jsonl";
        ASSERT_TRUE(std::filesystem::exists(segment));
        std::ofstream(segment, std::ios::app) << platform::ToJsonLine(lost) << "\n";
    }
    testing_support::LogCapture log;
    EXPECT_EQ(OneRun(dir.Path(), 0).nextSeq, 5);
    const auto records = RecordsIn(LogFile(dir));
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records.back().seq, 4);
    EXPECT_EQ(records.back().event.params["levelIndex"], 9);
    EXPECT_TRUE(log.Contains("added to the log"));
}

} // namespace
