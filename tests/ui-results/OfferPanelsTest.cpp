#include "ResultsFixture.h"

namespace {

using engine::ui::TapTarget;

// From the push to just before and just after the no-thanks delay of the defaults (2 s).
constexpr float kBeforeNoThanks = CountdownOfferPanel::kCountDownStartsAt + 1.9f;
// The sum with kBeforeNoThanks is 2.1 s of count-down, so the two checks sit 0.1 s, or 6 frames,
// on either side of the 2 s delay and frame rounding cannot move either across it.
constexpr float kPastNoThanks = 0.2f;

struct ContinuePanelTest : ResultsTest {};
struct SkipPanelTest : ResultsTest {};

TEST_F(ContinuePanelTest, ShowsTheRingsBallAndThePointsOfTheLevel) {
    Show(continuePanel);
    EXPECT_EQ(continuePanel->BallSprite(), "Balls/Ring2") << "the ball of the current ring point";
    // FakeMatch holds 7 points of a goal of 10, but the text starts at zero and has reached 7 by
    // 0.1 s after the progress bar appears.
    EXPECT_EQ(continuePanel->LevelProgressionText(), "0$/10$");
    EXPECT_FALSE(continuePanel->NoThanksShown());
    Seconds(CountdownOfferPanel::kProgressBarShownAt + 0.1f);
    EXPECT_EQ(continuePanel->LevelProgressionText(), "7$/10$");
}

TEST_F(ContinuePanelTest, WithDefaultsOffersNoThanksAfterTwoSecondsAndLosesAtEight) {
    Show(continuePanel);
    Seconds(kBeforeNoThanks);
    EXPECT_FALSE(continuePanel->NoThanksShown());
    EXPECT_FALSE(Shown("_skipADSButton"));
    Seconds(kPastNoThanks);
    EXPECT_TRUE(continuePanel->NoThanksShown());
    EXPECT_TRUE(Shown("_skipADSButton"));
    // Two of the eight seconds leave 1 - 2/8 = 0.75 of the ring; at 2.1 s a running ring is below
    // that, at about 0.74.
    EXPECT_LT(continuePanel->CountDownFill(), 0.75f) << "the ring runs on";

    // The count-down stands at 2.1 + 5.7 = 7.8 s after this, and the 0.3 s further down take it to
    // 8.1 s, past the end.
    Seconds(5.7f);   // just short of 8 s
    EXPECT_EQ(TopName(), "ContinuePanel");
    EXPECT_EQ(Count(analytics->events, "ADS offer Continue Skip"), 0);
    Seconds(0.3f);
    Frames(kTransitionFrames);
    EXPECT_EQ(TopName(), "LosePanel");
    EXPECT_EQ(Count(analytics->events, "ADS offer Continue Skip"), 1);
    EXPECT_TRUE(calls.empty()) << "no continue without a video";
}

// An offer must not run out unseen: while the window is away the ring stands still.
TEST_F(ContinuePanelTest, TheCountDownWaitsWhileTheWindowIsAway) {
    Show(continuePanel);
    Seconds(CountdownOfferPanel::kCountDownStartsAt + 1.0f);
    const float fill = continuePanel->CountDownFill();
    world.Engine().SendApplicationFocus(false);
    Seconds(20.0f);
    EXPECT_EQ(continuePanel->CountDownFill(), fill);
    EXPECT_EQ(TopName(), "ContinuePanel");
    world.Engine().SendApplicationFocus(true);
    Seconds(6.5f);
    EXPECT_EQ(TopName(), "ContinuePanel");
    Seconds(0.6f);
    Frames(kTransitionFrames);
    EXPECT_EQ(TopName(), "LosePanel") << "the rest of the eight seconds ran after the return";
}

TEST_F(ContinuePanelTest, NoThanksGoesToTheLosePanelOnce) {
    Show(continuePanel);
    Seconds(kBeforeNoThanks + kPastNoThanks);
    Tap("_skipADSButton");
    Frames(kTransitionFrames);
    EXPECT_EQ(TopName(), "LosePanel");
    // Together with the 2.1 s before the tap this passes the 8 s end, so a count-down still
    // running would log a second Skip event.
    Seconds(8.0f);   // the count-down ended with the panel
    EXPECT_EQ(Count(analytics->events, "ADS offer Continue Skip"), 1);
    EXPECT_TRUE(ads->shown.empty());
}

// The watch button and the ring both start the continue video; only a finished one continues.
TEST_F(ContinuePanelTest, AVideoContinuesOnlyWhenFinished) {
    struct Case {
        const char* button;
        ADSShowResult result;
        bool continues;
    };
    for (const Case& c : {Case{"_wathcADSButton", ADSShowResult::Finished, true}, Case{"_countdownZoneButton", ADSShowResult::Finished, true},
                          Case{"_wathcADSButton", ADSShowResult::Skipped, false}, Case{"_wathcADSButton", ADSShowResult::Failed, false}}) {
        SCOPED_TRACE(std::string(c.button) + " " + std::string(ToString(c.result)));
        calls.clear();
        analytics->events.clear();
        ads->shown.clear();
        // Going back to PlayPanel takes the last case's panel off the top. Pushing a panel that is
        // already active leaves it as it is, so without this step the offer would not start afresh
        // after a finished video.
        controller->PushPanel("PlayPanel");
        Frames(kTransitionFrames);
        Show(continuePanel);
        Seconds(1.0f);
        Tap(c.button);
        ASSERT_EQ(ads->shown, std::vector<ADSType>{ADSType::RestartVideo});
        EXPECT_EQ(Count(analytics->events, "ADS offer Continue WatchClick"), 1);
        EXPECT_FALSE(continuePanel->CountDownRunning());
        const TapTarget* watch = Target("_wathcADSButton");
        ASSERT_TRUE(watch);
        EXPECT_FALSE(watch->enabled) << "one video at a time";
        Seconds(9.0f);   // the video plays past the count-down: the panel waits for it
        EXPECT_EQ(TopName(), "ContinuePanel");

        ads->Close(c.result);
        Frames(kTransitionFrames);
        EXPECT_EQ(Count(calls, "Continue"), c.continues ? 1 : 0);
        EXPECT_EQ(Count(analytics->events, "ADS offer Continue Watched"), c.continues ? 1 : 0);
        // FakeMatch::Continue just records the call, so nothing moves the game on and the offer
        // panel is still on top after a finished video.
        EXPECT_EQ(TopName(), c.continues ? "ContinuePanel" : "LosePanel");
        // An unfinished video also ends at LosePanel, yet it is not counted as a Skip; that event
        // belongs to the no-thanks button and the expired count-down.
        EXPECT_EQ(Count(analytics->events, "ADS offer Continue Skip"), 0);
    }
}

// A press before the count-down has begun stops it all the same: it never starts under the
// video, so a long video neither opens the lose panel under itself nor reports a skip.
TEST_F(ContinuePanelTest, APressBeforeTheCountDownBeginsKeepsItStoppedThroughALongVideo) {
    Show(continuePanel);
    Seconds(0.1f);
    ASSERT_LT(0.1f + 3 * kFrame, CountdownOfferPanel::kCountDownStartsAt) << "the tap must land before the count-down begins";
    Tap("_wathcADSButton");
    ASSERT_EQ(ads->shown, std::vector<ADSType>{ADSType::RestartVideo});
    Seconds(10.0f);   // the video plays on past the whole count-down
    EXPECT_FALSE(continuePanel->CountDownRunning());
    EXPECT_FALSE(continuePanel->NoThanksShown());
    EXPECT_EQ(TopName(), "ContinuePanel");

    ads->Close(ADSShowResult::Finished);
    Frames(kTransitionFrames);
    Seconds(8.0f);
    EXPECT_EQ(TopName(), "ContinuePanel");
    EXPECT_EQ(calls, std::vector<std::string>{"Continue"});
    EXPECT_EQ(analytics->events, (std::vector<std::string>{"ADS offer Continue WatchClick", "ADS offer Continue Watched"}));
}

TEST_F(SkipPanelTest, WithDefaultsStopsAtThreeQuartersAndWaitsForThePlayer) {
    Show(skip);
    Seconds(kBeforeNoThanks);
    EXPECT_FALSE(skip->NoThanksShown());
    Seconds(kPastNoThanks);
    EXPECT_TRUE(skip->NoThanksShown());
    // The ring halts where the no-thanks delay ends, at 1 - 2/8 = 0.75. The 20 s that follow are
    // far more than the 8 s count-down, so an automatic loss would show up here.
    EXPECT_FLOAT_EQ(skip->CountDownFill(), 0.75f);
    Seconds(20.0f);
    EXPECT_FLOAT_EQ(skip->CountDownFill(), 0.75f);
    EXPECT_EQ(TopName(), "SkipPanel");
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(ads->shown.empty());
    EXPECT_TRUE(analytics->events.empty());
}

TEST_F(SkipPanelTest, RemoteSwitchesChooseTheButtons) {
    struct Case {
        const char* remote;
        bool skipForAd;
        bool continueGroup;
    };
    for (const Case& c : {Case{"{}", true, true}, Case{R"({"ShowSkipPanelSkipButtonIAP": false})", true, true},
                          Case{R"({"ShowSkipPanelSkipButtonAd": false})", false, true},
                          Case{R"({"ShowSkipPanelContinueButton": false})", true, false}}) {
        SCOPED_TRACE(c.remote);
        Remote(c.remote);
        controller->PushPanel("PlayPanel");
        Frames(kTransitionFrames);
        Show(skip);
        Seconds(0.5f);
        EXPECT_EQ(Shown("_skipForAdButton"), c.skipForAd);
        EXPECT_EQ(Shown("_wathcADSButton"), c.continueGroup);
        EXPECT_FALSE(Shown("_skipButtonIAP")) << "skipping by purchase waits for the market";
        const TapTarget* ring = Target("_countdownZoneButton");
        ASSERT_TRUE(ring);
        EXPECT_EQ(ring->enabled, c.continueGroup) << "the ring works while the watch button does";
    }
}

TEST_F(SkipPanelTest, SkippingTheHoopNeedsAFinishedVideoAndOtherwiseLeavesThePanel) {
    for (const ADSShowResult result : {ADSShowResult::Skipped, ADSShowResult::Failed, ADSShowResult::Finished}) {
        SCOPED_TRACE(ToString(result));
        calls.clear();
        analytics->events.clear();
        ads->shown.clear();
        // After an unfinished video the panel is still on top, so from the second round on the
        // push changes nothing and Show returns at once.
        Show(skip);
        Seconds(1.0f);
        Tap("_skipForAdButton");
        ASSERT_EQ(ads->shown, std::vector<ADSType>{ADSType::InGameSkip});
        EXPECT_EQ(Count(analytics->events, "inGameSkipByOffer"), 1);
        ads->Close(result);
        Frames(kTransitionFrames);
        EXPECT_EQ(TopName(), "SkipPanel");
        if (result == ADSShowResult::Finished) {
            EXPECT_EQ(calls, (std::vector<std::string>{"Continue", "SkipRing"}));
        } else {
            EXPECT_TRUE(calls.empty());
            const TapTarget* again = Target("_skipForAdButton");
            ASSERT_TRUE(again);
            EXPECT_TRUE(again->enabled) << "the player may choose again";
        }
    }
}

TEST_F(SkipPanelTest, ContinuingByVideoContinuesWhenFinishedAndLosesOtherwise) {
    for (const ADSShowResult result : {ADSShowResult::Finished, ADSShowResult::Failed}) {
        SCOPED_TRACE(ToString(result));
        calls.clear();
        analytics->events.clear();
        ads->shown.clear();
        controller->PushPanel("PlayPanel");
        Frames(kTransitionFrames);
        Show(skip);
        Seconds(1.0f);
        Tap("_wathcADSButton");
        ASSERT_EQ(ads->shown, std::vector<ADSType>{ADSType::RestartVideo});
        EXPECT_EQ(Count(analytics->events, "ADS offer SkipRing WatchClick"), 1);
        EXPECT_FALSE(skip->CountDownRunning());
        ads->Close(result);
        Frames(kTransitionFrames);
        const bool finished = result == ADSShowResult::Finished;
        EXPECT_EQ(calls, finished ? std::vector<std::string>{"Continue"} : std::vector<std::string>{});
        EXPECT_EQ(Count(analytics->events, "ADS offer Continue Watched"), finished ? 1 : 0);
        EXPECT_EQ(TopName(), finished ? "SkipPanel" : "LosePanel");
    }
}

TEST_F(SkipPanelTest, NoThanksGoesToTheLosePanel) {
    Show(skip);
    Seconds(kBeforeNoThanks + kPastNoThanks);
    Tap("_skipADSButton");
    Frames(kTransitionFrames);
    EXPECT_EQ(TopName(), "LosePanel");
    // Comparing the whole list also proves that nothing else was logged, neither a click nor a
    // watched video.
    EXPECT_EQ(analytics->events, std::vector<std::string>{"ADS offer SkipRing Skip"});
}

} // namespace
