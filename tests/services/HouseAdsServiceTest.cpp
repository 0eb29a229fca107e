/*
 * Checks how a service built on house ads answers requests for videos and interstitials. A test
 * asks for a kind of ad, plays the screen forward in steps it controls, and compares the result
 * passed to the callback. Kinds the service does not answer, and shows with nothing loaded, must
 * report Failed before Show returns, so a caller is not left waiting.
 */
#include "services/HouseAdsService.h"

#include "platform/HouseAdsFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

constexpr ADSType kAllKinds[] = {
    ADSType::RestartVideo,     ADSType::RerollVideo,           ADSType::DailyCardVideo,
    ADSType::DailyBonusVideo,  ADSType::RenewQuestsVideo,      ADSType::CardUpgradeVideo,
    ADSType::MainScreenRewardVideo, ADSType::RenewDailySingleCardsVideo, ADSType::InGameSkip,
    ADSType::SpecialOfferUpgradeBall, ADSType::SpecialOfferRoulette,
};

TEST(HouseAdsService, AnswersOnlyTheContinueAndTheSkipWithHouseAds) {
    HouseAdsService service(FixedHouseAds(1.0f));
    for (ADSType type : kAllKinds) {
        SCOPED_TRACE(std::string(ToString(type)));
        const bool answered = type == ADSType::RestartVideo || type == ADSType::InGameSkip;
        EXPECT_EQ(service.IsVideoADSAvailable(type), answered);
        if (answered) continue;
        // The capture starts after the availability query, so a line logged by that query cannot
        // add to the count below.
        testing_support::LogCapture log;
        // Empty until the callback runs, so comparing it with Failed also catches a callback that
        // did not run during Show.
        std::optional<ADSShowResult> result;
        service.Show(type, [&](ADSShowResult r) { result = r; });
        EXPECT_EQ(result, ADSShowResult::Failed) << "at once";
        EXPECT_FALSE(service.HouseAds().IsShowing());
        EXPECT_EQ(log.Count("[ADSController]"), 1u);
    }
    EXPECT_FALSE(service.IsInterstitialAvailable(ADSInterstitialType::WinInterstitial));
}

TEST(HouseAdsService, AContinueVideoShowsAHouseAdAndReportsHowItEnded) {
    struct Case {
        ADSType type;
        float watched;   // seconds before the back key
        ADSShowResult expected;
    };
    // 1.1 s watched of the restart video ends as Finished, 0.3 s of the in-game skip as Skipped.
    for (const Case c : {Case{ADSType::RestartVideo, 1.1f, ADSShowResult::Finished},
                         Case{ADSType::InGameSkip, 0.3f, ADSShowResult::Skipped}}) {
        SCOPED_TRACE(std::string(ToString(c.type)));
        HouseAdsService service(FixedHouseAds(1.0f, 1.0f));
        HouseAdsScreen screen(service.HouseAds());
        testing_support::LogCapture log;
        // A list rather than a single value, so a second report for the same show fails the
        // comparison.
        std::vector<ADSShowResult> results;
        service.Show(c.type, [&](ADSShowResult r) { results.push_back(r); });
        EXPECT_EQ(service.HouseAds().ShownPlacement(), HouseAdsService::Placement(c.type));
        EXPECT_FALSE(service.IsVideoADSAvailable(c.type)) << "not while one is up";
        screen.Wait(c.watched);
        service.HouseAds().OnBackKey();
        screen.Frames(2);
        EXPECT_EQ(results, std::vector{c.expected});
        EXPECT_TRUE(log.Contains("[ADSController] " + std::string(ToString(c.type)) + " result " +
                                 std::string(ToString(c.expected))));
    }
}

TEST(HouseAdsService, AShowWithNoVideoLoadedFailsAtOnce) {
    HouseAdsService service(FixedHouseAds(0.0f));
    std::optional<ADSShowResult> result;
    service.Show(ADSType::RestartVideo, [&](ADSShowResult r) { result = r; });
    EXPECT_EQ(result, ADSShowResult::Failed);
    EXPECT_FALSE(service.HouseAds().IsShowing());
}

} // namespace
