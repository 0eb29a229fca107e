#include "platform/HouseAdsFixture.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace {

using platform::HouseAdResult;
using platform::HouseAds;
using platform::HouseAdsDefinition;

// Every result handed to the caller, with the thread it came on.
struct Results {
    std::vector<HouseAdResult> results;
    std::vector<std::thread::id> threads;
    // The callback holds a pointer to this object, so the Results must stay in place until the
    // last frame that may deliver.
    std::function<void(HouseAdResult)> Callback() {
        return [this](HouseAdResult r) {
            results.push_back(r);
            threads.push_back(std::this_thread::get_id());
        };
    }
};

TEST(HouseAds, WithoutFillNothingIsAvailableAndAShowFailsInTheNextFrame) {
    HouseAds ads(FixedHouseAds(0.0f));
    HouseAdsScreen screen(ads);
    screen.Wait(10.0f);   // past a few retries
    EXPECT_FALSE(ads.IsAvailable());
    Results got;
    ads.Show("Restart", got.Callback());
    EXPECT_TRUE(got.results.empty()) << "never inside Show";
    EXPECT_FALSE(ads.IsShowing());
    screen.Frame();
    EXPECT_EQ(got.results, std::vector{HouseAdResult::Failed});
}

TEST(HouseAds, WithFullFillAnAdIsAvailableOnceTheLoadTimeHasPassed) {
    HouseAds ads(FixedHouseAds(1.0f, 1.0f, 0.5f));
    HouseAdsScreen screen(ads);
    screen.Wait(0.4f);
    EXPECT_FALSE(ads.IsAvailable());
    // 0.4 s is 24 frames and 0.15 s another 9, so the two checks fall on either side of the 0.5 s
    // load, which is 30 frames.
    screen.Wait(0.15f);
    EXPECT_TRUE(ads.IsAvailable());
}

TEST(HouseAds, AnAdWatchedToTheEndAndClosedFinishesOnceOnTheMainThreadInTheNextFrame) {
    HouseAds ads(FixedHouseAds(1.0f, 1.0f, 0.5f));
    HouseAdsScreen screen(ads);
    screen.Wait(0.6f);
    Results got;
    ads.Show("Restart", got.Callback());
    EXPECT_FALSE(ads.IsAvailable()) << "one ad at a time";
    // This is 66 frames, a little past the one-second countdown, so the button is enabled by now.
    screen.Wait(1.1f);
    const auto close = screen.Target("AdClose");
    ASSERT_TRUE(close);
    EXPECT_TRUE(close->enabled);
    EXPECT_EQ(close->layer, 1) << "above every panel";
    screen.TapTarget("AdClose");
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_TRUE(got.results.empty()) << "the close frame itself hands nothing over";
    // One frame is enough to deliver the result; the extra two would reveal a second delivery.
    screen.Frames(3);
    EXPECT_EQ(got.results, std::vector{HouseAdResult::Finished});
    EXPECT_EQ(got.threads, std::vector{std::this_thread::get_id()});
    EXPECT_FALSE(screen.Target("AdClose")) << "the ad is gone from the screen";
    // The next one loads after a close, in its load time.
    EXPECT_FALSE(ads.IsAvailable());
    screen.Wait(0.5f);
    EXPECT_TRUE(ads.IsAvailable());
}

TEST(HouseAds, TheCloseButtonWaitsForTheCountdownAndTheBackKeyLeavesEarlyWithoutTheReward) {
    HouseAds ads(FixedHouseAds(1.0f, 3.0f));
    HouseAdsScreen screen(ads);
    Results got;
    // The load time is 0 here, so Show works before any frame has been drawn.
    ads.Show("inGameSkip", got.Callback());
    screen.Wait(1.0f);
    const auto close = screen.Target("AdClose");
    ASSERT_TRUE(close);
    EXPECT_FALSE(close->enabled);
    screen.Tap(close->screenRect.Center());
    EXPECT_TRUE(ads.IsShowing()) << "a tap during the count-down does nothing";
    // 60 frames of waiting and 3 for the tap use up about 1.05 s of the 3, leaving about 1.95.
    EXPECT_GT(ads.SecondsLeft(), 1.0f);
    EXPECT_TRUE(ads.OnBackKey());
    EXPECT_FALSE(ads.IsShowing());
    screen.Frame();
    EXPECT_EQ(got.results, std::vector{HouseAdResult::Skipped});
    EXPECT_FALSE(ads.OnBackKey()) << "with no ad up the back key is the game's";
}

TEST(HouseAds, TheBackKeyAfterTheCountdownFinishes) {
    HouseAds ads(FixedHouseAds(1.0f, 1.0f));
    HouseAdsScreen screen(ads);
    Results got;
    ads.Show("Restart", got.Callback());
    screen.Wait(1.05f);
    ads.OnBackKey();
    screen.Frame();
    EXPECT_EQ(got.results, std::vector{HouseAdResult::Finished});
}

TEST(HouseAds, ASecondShowWhileOneIsUpFailsAndLeavesTheFirstOnTheScreen) {
    HouseAds ads(FixedHouseAds(1.0f, 1.0f));
    HouseAdsScreen screen(ads);
    Results first, second;
    ads.Show("Restart", first.Callback());
    screen.Frame();
    ads.Show("inGameSkip", second.Callback());
    screen.Frame();
    EXPECT_EQ(second.results, std::vector{HouseAdResult::Failed});
    EXPECT_TRUE(first.results.empty());
    EXPECT_EQ(ads.ShownPlacement(), "Restart");
}

TEST(HouseAds, TheAdTakesThePointerFromTheButtonsUnderIt) {
    // Five seconds outlast the few frames drawn here, so the countdown cannot end in mid-test.
    HouseAds ads(FixedHouseAds(1.0f, 5.0f));
    HouseAdsScreen screen(ads);
    int clicks = 0;
    const engine::ui::Rect button = engine::ui::Rect::FromCenter({640.0f, 360.0f}, {300.0f, 120.0f});
    screen.underneath = [&](engine::ui::UiFrame& ui) {
        if (engine::ui::Interact(ui, ui.Id("panel-button"), button).clicked) ++clicks;
    };
    screen.Tap(button.Center());
    // Proves that the tap and the button work at all; without it, the unchanged count below would
    // mean nothing.
    ASSERT_EQ(clicks, 1) << "the button works with no ad up";
    ads.Show("Restart", {});
    screen.Frame();
    screen.Tap(button.Center());
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(screen.Host().PointerCaptured()) << "the play area gets nothing either";
    EXPECT_TRUE(ads.IsShowing());
}

TEST(HouseAds, TheSameSeedFillsTheSameLoads) {
    auto fills = [](std::uint64_t seed) {
        HouseAdsDefinition definition = FixedHouseAds(0.5f, 0.1f, 0.0f, seed);
        // With no load time and no retry delay, a fresh load can be tried from one frame to the
        // next.
        definition.noFillRetrySeconds = 0.0f;
        HouseAds ads(definition);
        HouseAdsScreen screen(ads);
        std::vector<bool> filled;
        for (int i = 0; i < 24; ++i) {
            filled.push_back(ads.IsAvailable());
            if (ads.IsAvailable()) {
                ads.Show("Restart", {});
                // Closes the ad at once so that the next load can start; while an ad is up,
                // IsAvailable stays false.
                ads.OnBackKey();
            }
            screen.Frame();
        }
        return filled;
    };
    const std::vector<bool> a = fills(7);
    EXPECT_EQ(a, fills(7));
    // Both outcomes must occur within the 24 rounds, or two constant lists would pass as equal.
    EXPECT_NE(std::count(a.begin(), a.end(), true), 0);
    EXPECT_NE(std::count(a.begin(), a.end(), false), 0);
}

} // namespace
