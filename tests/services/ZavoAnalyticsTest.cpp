// The analytics catalogue: each operation's record (name, parameters, game-analytics events),
// the "always" events, and numbers written the same whatever the locale.
#include "platform/AnalyticsRecorder.h"
#include "services/ZavoAnalytics.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

// The records an operation makes, each as {"name", "params", "ga"}, after the first call's
// "Analytics Init".
struct Recorded {
    std::vector<platform::AnalyticsRecord> records;
    std::vector<std::string> lines;
};

class KeepAll final : public platform::AnalyticsSink {
public:
    explicit KeepAll(Recorded& kept) : _kept(kept) {}
    void Write(const platform::AnalyticsRecord& record, std::string_view line) override {
        _kept.records.push_back(record);
        _kept.lines.emplace_back(line);
    }

private:
    Recorded& _kept;
};

std::unique_ptr<ZavoAnalytics> Analytics(Recorded& kept) {
    auto recorder = std::make_unique<platform::AnalyticsRecorder>(
        platform::AnalyticsIdentity{"00000000-0000-4000-8000-000000000001", "00000000-0000-4000-8000-000000000002", 1},
        [] { return std::int64_t{0}; });
    recorder->AddSink(std::make_unique<KeepAll>(kept));
    return std::make_unique<ZavoAnalytics>(std::move(recorder));
}

Json Shown(const platform::AnalyticsRecord& record) {
    return Json{{"name", record.event.name}, {"params", record.event.params}, {"ga", record.event.ga}};
}

profile::BallCard Card(std::int32_t ballType) {
    profile::BallCard card;
    card.ballType = ballType;
    return card;
}

struct CatalogueCase {
    const char* name;
    std::function<void(IAnalytics&)> call;
    const char* records;   // the JSON list of what it sends
};
void PrintTo(const CatalogueCase& c, std::ostream* out) { *out << c.name; }

class Catalogue : public testing::TestWithParam<CatalogueCase> {};

TEST_P(Catalogue, EachOperationSendsItsNameParametersAndGameAnalyticsEvents) {
    testing_support::LogCapture quiet;
    Recorded kept;
    auto analytics = Analytics(kept);
    GetParam().call(*analytics);
    ASSERT_FALSE(kept.records.empty());
    EXPECT_EQ(kept.records.front().event.name, "Analytics Init") << "the first call initialises";
    Json sent = Json::array();
    for (std::size_t i = 1; i < kept.records.size(); ++i) sent.push_back(Shown(kept.records[i]));
    EXPECT_EQ(sent.dump(), Json::parse(GetParam().records).dump());
}

const std::vector<CatalogueCase> kCatalogue = {
    {"StartGame", [](IAnalytics& a) { a.StartGame(); },
     R"([{"name":"Start game","params":{},"ga":[{"design":"Start game"}]}])"},
    {"LoadingEvent", [](IAnalytics& a) { a.LogLoadingEvent("Load balls"); },
     R"([{"name":"LoadingEvent","params":{"loadingPoint":"Load balls"},"ga":[{"design":"LoadingEvent: Load balls"}]}])"},
    {"CinematicLevelModule", [](IAnalytics& a) { a.LogCinematicLevelModule(5); },
     R"([{"name":"CinematicLevelModule","params":{"module":5},"ga":[{"design":"module: 5"}]}])"},
    {"SlowMoIsOnForCinematic", [](IAnalytics& a) { a.LogSlowMoIsOnForCinematic(true); },
     R"([{"name":"SlowMoIsOnForCinematic","params":{"state":true},"ga":[{"design":"SlowMoIsOnForCinematic: True"}]}])"},
    {"RemoteSettingsMark", [](IAnalytics& a) { a.LogRemoteSettingsMark("march"); },
     R"([{"name":"Remote settings mark","params":{"mark":"march"},"ga":[{"design":"Remote settings mark: march"}]}])"},
    {"IsMirroring", [](IAnalytics& a) { a.SendIsMirroring(); },
     R"([{"name":"IsMirroring","params":{},"ga":[{"design":"IsMirroring","value":0}]}])"},
    {"NoMirroring", [](IAnalytics& a) { a.SendNoMirroring(); },
     R"([{"name":"NoMirroring","params":{},"ga":[{"design":"NoMirroring","value":0}]}])"},
    {"HandBallsOfOneCard", [](IAnalytics& a) { a.LogHandBallsOnPlayStart({Card(1)}); },
     R"([{"name":"StartBall","params":{"ballType":"Ball01_Starter"},"ga":[{"design":"StartBall Ball01_Starter"}]},
         {"name":"StartBalls","params":{"Ball01_Starter":1},"ga":[{"design":"StartBalls Ball01_Starter;"}]}])"},
    {"HandBallsLastCardFirstOneKeyPerBallNoEmptySlot",
     [](IAnalytics& a) { a.LogHandBallsOnPlayStart({Card(1), Card(0), Card(5), Card(5)}); },
     R"([{"name":"StartBall","params":{"ballType":"Ball05_Blue"},"ga":[{"design":"StartBall Ball05_Blue"}]},
         {"name":"StartBall","params":{"ballType":"Ball05_Blue"},"ga":[{"design":"StartBall Ball05_Blue"}]},
         {"name":"StartBall","params":{"ballType":"Ball01_Starter"},"ga":[{"design":"StartBall Ball01_Starter"}]},
         {"name":"StartBalls","params":{"Ball05_Blue":1,"Ball01_Starter":1},
          "ga":[{"design":"StartBalls Ball05_Blue;Ball05_Blue;Ball01_Starter;"}]}])"},
    {"StartLevel", [](IAnalytics& a) { a.StartLevel(3); },
     R"([{"name":"Start level","params":{"levelIndex":3},
          "ga":[{"progression":"start","ids":["Level: 3"]},{"design":"Start level","value":3}]}])"},
    {"WinGame", [](IAnalytics& a) { a.WinGame(3, 2, 120, 4); },
     R"([{"name":"Win game","params":{"levelIndex":3,"ring":2,"totalPoint":120,"shootCount":4},
          "ga":[{"progression":"complete","ids":["Level: 3","Ring: 2"],"score":120},
                {"design":"Win game levelIndex","value":3},{"design":"Win game ring","value":2},
                {"design":"Win game totalPoint","value":120},{"design":"Win game shootCount","value":4}]}])"},
    {"LoseGame", [](IAnalytics& a) { a.LoseGame(3, 1, 40, 6); },
     R"([{"name":"Lose game","params":{"levelIndex":3,"ring":1,"totalPoint":40,"shootCount":6},
          "ga":[{"progression":"fail","ids":["Level: 3","Ring: 1"],"score":40},
                {"design":"Lose game levelIndex","value":3},{"design":"Lose game ring","value":1},
                {"design":"Lose game totalPoint","value":40},{"design":"Lose game shootCount","value":6}]}])"},
    {"FirstShotFail", [](IAnalytics& a) { a.FirstShotFail(); },
     R"([{"name":"First Shot Fail","params":{},"ga":[{"design":"First Shot Fail"}]}])"},
    {"FirstShotFailCountBeforeGoal", [](IAnalytics& a) { a.SendFirstShotFailCountBeforeGoal(2, 5); },
     R"([{"name":"FirstShotFailCountBeforeGoal","params":{"count":"2","level":"5"},
          "ga":[{"design":"FirstShotFailCountBeforeGoal","value":2},
                {"design":"FirstShotFailCountBeforeGoal Level: 5","value":2}]}])"},
    {"DestructibleDestroyTwoBlanksBeforeLevelNoneAfterTheColons",
     [](IAnalytics& a) { a.LogDestructibleDestroy("Crate", 3, 2); },
     R"([{"name":"Destructible destroy","params":{"name":"Crate","levelIdx":"3","ringIdx":"2"},
          "ga":[{"design":"Destructible destroy name: Crate  levelIdx:3 ringIdx:2"}]}])"},
    {"QuestUpdate", [](IAnalytics& a) { a.LogQuestUpdate("Easy", "Ball01_Starter", "Sum", "Goals", 10, true, 0.1f, 12.25f); },
     R"([{"name":"Quest Update","params":{"difficulty":"Easy","ballType":"Ball01_Starter","countType":"Sum",
          "questType":"Goals","targetValue":"10","useBallType":"True","progress":"0.1","activeTime":12.25},
          "ga":[{"design":"Quest Update progress difficulty: Easy; ballType: Ball01_Starter;countType: Sum;questType: Goals;targetValue:10;useBallType: True","value":0.1},
                {"design":"Quest Update progressTime difficulty: Easy; ballType: Ball01_Starter;countType: Sum;questType: Goals;targetValue:10;useBallType: True","value":12.25}]}])"},
    {"QuestUpdateOverATargetOfZeroIsNull",
     [](IAnalytics& a) { a.LogQuestUpdate("Hard", "Ball02_USArmy", "Max", "PlayTimeInSec", 0, false, std::nanf(""), 3.0f); },
     R"([{"name":"Quest Update","params":{"difficulty":"Hard","ballType":"Ball02_USArmy","countType":"Max",
          "questType":"PlayTimeInSec","targetValue":"0","useBallType":"False","progress":null,"activeTime":3.0},
          "ga":[{"design":"Quest Update progress difficulty: Hard; ballType: Ball02_USArmy;countType: Max;questType: PlayTimeInSec;targetValue:0;useBallType: False","value":null},
                {"design":"Quest Update progressTime difficulty: Hard; ballType: Ball02_USArmy;countType: Max;questType: PlayTimeInSec;targetValue:0;useBallType: False","value":3.0}]}])"},
    {"ADSOffer", [](IAnalytics& a) { a.LogADSOffer(AnalyticsADSType::SkipRing, AnalyticsADSResult::WatchClick); },
     R"([{"name":"ADS offer","params":{"ADS type":"SkipRing","ADS result":"WatchClick"},
          "ga":[{"design":"ADS offer SkipRing WatchClick"}]}])"},
    {"InGameSkipClick", [](IAnalytics& a) { a.InGameSkipClick(); },
     R"([{"name":"InGameSkipClick","params":{},"ga":[{"design":"InGameSkipClick"}]}])"},
    {"SkipClickByOffer", [](IAnalytics& a) { a.SkipClickByOffer(); },
     R"([{"name":"inGameSkipByOffer","params":{},"ga":[{"design":"inGameSkipByOffer"}]}])"},
    {"OpenScreenNotSet", [](IAnalytics& a) { a.OpenSceen(AnalyticsScreen::NotSetName); },
     R"([{"name":"Open screen","params":{"screen":"NotSetName"},"ga":[{"design":"Open screen NotSetName","value":0}]}])"},
    {"RateUSShow", [](IAnalytics& a) { a.RateUSShow(); },
     R"([{"name":"RateUSShow","params":{},"ga":[{"design":"RateUSShow","value":0}]}])"},
    {"LeaderboardsShow", [](IAnalytics& a) { a.LeaderboardsShow(false); },
     R"([{"name":"LeaderboardsShowTrying","params":{"Succes":false},"ga":[{"design":"LeaderboardsShowTrying: False"}]}])"},
    {"HardTutorialMissClick", [](IAnalytics& a) { a.LogHardTutorialMissClick(); },
     R"([{"name":"Hard Tutorial Miss Click","params":{},"ga":[{"design":"Hard Tutorial Miss Click","value":0}]}])"},
    {"HardTutorialGotItClick", [](IAnalytics& a) { a.LogHardTutorialGotItClick(); },
     R"([{"name":"Hard Tutorial Got It Click","params":{},"ga":[{"design":"Hard Tutorial Got It Click","value":0}]}])"},
    {"OpenFromPushNotification", [](IAnalytics& a) { a.LogOpenFromPushNotification(profile::NotificationType::Gift); },
     R"([{"name":"Open from Push Notification","params":{"Push type":"Gift Notification"},
          "ga":[{"design":"Open from Push Notification: Gift Notification"}]}])"},
    {"PushNotificationsEnabled", [](IAnalytics& a) { a.LogPushNotificationsEnabled(true); },
     R"([{"name":"Push Notifications State","params":{"Enabled":true},"ga":[{"design":"Push Notifications Enabled: True"}]}])"},
    {"AllowNotifications", [](IAnalytics& a) { a.LogAllowNotifications(false); },
     R"([{"name":"Allow notification popup button click","params":{"Enabled":false},
          "ga":[{"design":"Allow notification popup button click: False"}]}])"},
    {"FreeBallsPackCollect", [](IAnalytics& a) { a.LogFreeBallsPackCollect(); },
     R"([{"name":"Collect FreeBallsPack","params":{},"ga":[{"design":"Collect FreeBallsPack"}]}])"},
};

INSTANTIATE_TEST_SUITE_P(Operations, Catalogue, testing::ValuesIn(kCatalogue),
                         [](const testing::TestParamInfo<CatalogueCase>& info) { return std::string(info.param.name); });

TEST(ZavoAnalytics, AfterSkipEventsLogOnlyTheSixAlwaysEventsAreSentUntilStartEventsLog) {
    testing_support::LogCapture quiet;
    Recorded kept;
    auto analytics = Analytics(kept);
    analytics->SkipEventsLog();
    for (const CatalogueCase& c : kCatalogue) c.call(*analytics);
    std::vector<std::string> names;
    for (const auto& record : kept.records) names.push_back(record.event.name);
    EXPECT_EQ(names, (std::vector<std::string>{"LoadingEvent", "CinematicLevelModule", "SlowMoIsOnForCinematic",
                                               "Remote settings mark", "InGameSkipClick", "inGameSkipByOffer"}));
    analytics->StartEventsLog();
    analytics->FirstShotFail();
    EXPECT_EQ(kept.records.back().event.name, "First Shot Fail");
}

TEST(ZavoAnalytics, TheAttributionKeyIsNeverWrittenToTheLog) {
    const std::string key = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
    testing_support::LogCapture log;
    Recorded kept;
    auto recorder = std::make_unique<platform::AnalyticsRecorder>(platform::AnalyticsIdentity{}, [] { return std::int64_t{0}; });
    recorder->AddSink(std::make_unique<KeepAll>(kept));
    recorder->AddSink(std::make_unique<platform::AnalyticsLogSink>());
    ZavoAnalytics analytics(std::move(recorder), nullptr, {key});
    analytics.StartGame();
    analytics.OnApplicationPause(true);
    analytics.OnApplicationPause(false);
    EXPECT_TRUE(log.Contains("install attribution: key set"));
    EXPECT_FALSE(log.Contains(key));
    for (const std::string& line : kept.lines) EXPECT_EQ(line.find(key), std::string::npos);
}

// A German locale for the C library: a decimal comma for the printf and strtod families. Built
// into a temporary directory with localedef, so the machine need not have it installed.
class GermanLocale {
public:
    GermanLocale() {
        const std::string command = "localedef -i de_DE -f UTF-8 " + (_dir / "de_DE.UTF-8").string() + " >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) return;
        ::setenv("LOCPATH", _dir.Path().c_str(), 1);
        _active = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }
    ~GermanLocale() {
        std::setlocale(LC_ALL, "C");
        ::unsetenv("LOCPATH");
    }
    bool Active() const { return _active; }

private:
    testing_support::TempDir _dir;
    bool _active = false;
};

TEST(ZavoAnalytics, FloatsAreWrittenWithADotUnderAGermanLocale) {
    testing_support::LogCapture quiet;
    GermanLocale german;
    ASSERT_TRUE(german.Active()) << "localedef (package locales) could not build de_DE.UTF-8";
    char commaCheck[16];
    std::snprintf(commaCheck, sizeof commaCheck, "%.1f", 0.5);
    ASSERT_STREQ(commaCheck, "0,5") << "the locale is in force";
    Recorded kept;
    auto analytics = Analytics(kept);
    analytics->LogQuestUpdate("Easy", "Ball01_Starter", "Sum", "Goals", 4, false, 0.75f, 1.5f);
    const std::string& line = kept.lines.back();
    EXPECT_NE(line.find(R"("progress":"0.75","activeTime":1.5})"), std::string::npos) << line;
    EXPECT_NE(line.find(R"("value":0.75})"), std::string::npos) << line;
    EXPECT_TRUE(platform::ParseAnalyticsRecord(line).record) << line;
}

} // namespace
