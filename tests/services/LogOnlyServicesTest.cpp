#include "services/LogOnlyAds.h"
#include "services/LogOnlyLeaderBoard.h"
#include "services/LogOnlyNotifications.h"
#include "services/LogOnlyRatingPrompt.h"
#include "services/LogOnlyStore.h"
#include "services/LogOnlyTimeServer.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// One row of the table. The name becomes part of the test's name, and tag is the text the logged
// line must begin with.
struct Call {
    const char* name;
    const char* tag;
    // Makes the call and checks its answer is the neutral one.
    std::function<void()> call;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in failure
// messages; without it the struct would be shown as raw bytes.
void PrintTo(const Call& c, std::ostream* out) { *out << c.name; }

class LogOnlyServices : public testing::TestWithParam<Call> {};

TEST_P(LogOnlyServices, WriteOneLinePerCallAndGiveTheNeutralAnswer) {
    // Must exist before the call, or the line it writes would be missed.
    testing_support::LogCapture log;
    GetParam().call();
    // ASSERT, because the next check reads Lines()[0], which needs at least one line.
    ASSERT_EQ(log.Size(), 1u) << log.Text();
    // rfind with position 0 can match at the start of the line alone, so a result of 0 means the
    // line begins with the tag; a tag further in gives npos.
    EXPECT_EQ(log.Lines()[0].rfind(GetParam().tag, 0), 0u) << log.Text();
}

LogOnlyAds ads;
LogOnlyStore store;
LogOnlyLeaderBoard leaderBoard;
LogOnlyNotifications notifications;
LogOnlyRatingPrompt ratingPrompt;
LogOnlyTimeServer timeServer;

INSTANTIATE_TEST_SUITE_P(
    Cases, LogOnlyServices,
    testing::Values(
        Call{"AdsInit", "[ADSController]", [] { ads.Init(); }},
        Call{"AdsVideoAvailable", "[ADSController]", [] { EXPECT_FALSE(ads.IsVideoADSAvailable(ADSType::RestartVideo)); }},
        Call{"AdsShowFails", "[ADSController]",
             [] {
                 std::optional<ADSShowResult> result;
                 ads.Show(ADSType::InGameSkip, [&](ADSShowResult r) { result = r; });
                 EXPECT_EQ(result, ADSShowResult::Failed);
             }},
        Call{"AdsInterstitialAvailable", "[ADSController]",
             [] { EXPECT_FALSE(ads.IsInterstitialAvailable(ADSInterstitialType::WinInterstitial)); }},
        Call{"AdsInterstitial", "[ADSController]", [] { ads.ShowOrSkipInterstitial(ADSInterstitialType::LoseInterstitial); }},
        Call{"AdsBanner", "[ADSController]", [] { ads.ShowBanner(); }},
        Call{"AdsHideBanner", "[ADSController]", [] { ads.HideBanner(); }},
        Call{"StorePrice", "[Store]", [] { EXPECT_EQ(store.GetPrice("noads"), std::nullopt); }},
        Call{"StoreCurrency", "[Store]", [] { EXPECT_EQ(store.LocalCurrencyCode(), std::nullopt); }},
        Call{"StorePurchaseFails", "[Store]",
             [] {
                 std::optional<bool> done;
                 store.Purchase("noads", [&](bool ok) { done = ok; });
                 EXPECT_EQ(done, false);
             }},
        Call{"LeaderBoardInit", "[LeaderBoardController]", [] { leaderBoard.Init(); }},
        Call{"LeaderBoardSupported", "[LeaderBoardController]", [] { EXPECT_FALSE(leaderBoard.IsSupported()); }},
        Call{"LeaderBoardSignedIn", "[LeaderBoardController]", [] { EXPECT_FALSE(leaderBoard.IsSignIn()); }},
        Call{"LeaderBoardSignInFails", "[LeaderBoardController]",
             [] {
                 std::optional<bool> signedIn;
                 leaderBoard.SignIn([&](bool ok) { signedIn = ok; });
                 EXPECT_EQ(signedIn, false);
             }},
        Call{"LeaderBoardScore", "[LeaderBoardController]", [] { leaderBoard.SendScore(4, LeaderBoard::Main); }},
        Call{"LeaderBoardOpen", "[LeaderBoardController]", [] { leaderBoard.OpenLeaderBoard(LeaderBoard::Main); }},
        Call{"LeaderBoardOffer", "[LeaderBoardController]", [] { EXPECT_FALSE(leaderBoard.CanShowSignOffer()); }},
        Call{"NotificationsDialog", "[NotificationSystem]", [] { EXPECT_FALSE(notifications.NeedToShowActivationDialog()); }},
        Call{"NotificationsActivate", "[NotificationSystem]", [] { notifications.ActivateNotifications(); }},
        Call{"NotificationsDaily", "[NotificationSystem]", [] { notifications.ScheduleDailyNotification(60); }},
        Call{"NotificationsGift", "[NotificationSystem]", [] { notifications.ScheduleGiftNotification(60); }},
        Call{"RatingPrompt", "[ZavoRate]", [] { EXPECT_FALSE(ratingPrompt.TryShow()); }},
        Call{"TimeServerInit", "[ZavoValidation]", [] { timeServer.Init(); }},
        Call{"TimeServerStamp", "[ZavoValidation]", [] { EXPECT_EQ(timeServer.ServerSyncTimeStamp(), -1); }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
