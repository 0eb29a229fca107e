/*
 * Checks how UIController changes panels over time. A push or pop changes the stack at once, but
 * the old panel stays on top until its hide time of kHideFrames frames is over, and the back key
 * is blocked in between; the tests step through the frames to see both states. PageA is the
 * default panel, PageB and PageD dim the background and PageC does not. Expected lines such as
 * "push PageC @10" carry the frame of the call, so a shift of one frame fails them.
 */
#include "StackFixture.h"

#include "support/LogCapture.h"

namespace {

using Calls = std::vector<std::string>;

TEST_F(StackTest, TheDefaultPanelShowsAtOnceAndReportsItsScreen) {
    EXPECT_EQ(controller->TopPanel(), a);
    EXPECT_EQ(StackNow(), (std::vector<const Panel*>{a}));
    EXPECT_EQ(log.Take(), (Calls{"HideBanner", "OpenSceen(Main)", "push PageA @0"}));
    for (const Panel* other : std::vector<const Panel*>{b, c, d, deck, popup}) EXPECT_FALSE(other->Object().ActiveSelf());
    EXPECT_TRUE(controller->CanProcessBackKey());
    EXPECT_FALSE(controller->BannerBackShown());
}

TEST_F(StackTest, APushHidesTheOldPanelThenShowsTheNewOneAfterTheOldOnesHideTime) {
    // This frame takes the log to frame 1. C then shows at 1 + 9 = 10, and the pop made at 10
    // brings A back at 19.
    Frame();
    log.Take();
    EXPECT_EQ(controller->PushPanel<PageC>(), c);
    EXPECT_EQ(log.Take(), (Calls{"hide PageA @1"}));
    // The stack reads from the bottom up and already holds C, though A is still the top panel
    // shown.
    EXPECT_EQ(StackNow(), (std::vector<const Panel*>{a, c}));
    for (int i = 0; i < kHideFrames - 1; ++i) {
        Frame();
        EXPECT_EQ(controller->TopPanel(), a) << log.frame;
        EXPECT_TRUE(a->Object().ActiveSelf()) << log.frame;
        EXPECT_FALSE(controller->CanProcessBackKey()) << log.frame;
    }
    Frame();   // 0.15 s after the push
    EXPECT_EQ(log.Take(), (Calls{"OpenSceen(NotSetName)", "push PageC @10"}));
    EXPECT_EQ(controller->TopPanel(), c);
    EXPECT_FALSE(a->Object().ActiveSelf());
    EXPECT_TRUE(c->Object().ActiveSelf());
    EXPECT_TRUE(controller->CanProcessBackKey());

    // Pop returns the panel that will be shown next, not the one removed.
    EXPECT_EQ(controller->Pop(), a);
    Frames(kHideFrames);
    EXPECT_EQ(log.Take(), (Calls{"hide PageC @10", "OpenSceen(Main)", "push PageA @19"}));
    EXPECT_EQ(StackNow(), (std::vector<const Panel*>{a}));
    EXPECT_FALSE(c->Object().ActiveSelf());
}

TEST_F(StackTest, AnImmediatePushStillWaitsForTheOldPanelsHideTime) {
    controller->PushPanel<PageC>(true);
    Frames(kHideFrames - 1);
    EXPECT_EQ(controller->TopPanel(), a);
    Frame();
    EXPECT_EQ(controller->TopPanel(), c);
    // Pushed at frame 0, so the immediate flag does not shorten the 9 frames.
    EXPECT_EQ(log.Count("push PageC @9"), 1);
}

TEST_F(StackTest, BetweenTwoDimmedPanelsTheBackgroundStaysUpAndToAnUndimmedOneItFadesOut) {
    controller->PushPanel<PageB>();
    Frames(kHideFrames);
    Frames(12);   // B's background fades in over 0.2 s
    // The end value of the show curve, read from the controller so that a changed curve does not
    // break the test.
    const float up = controller->blackBackgroundShowAnimation.Evaluate(1.0f);
    EXPECT_FLOAT_EQ(controller->BlackBackgroundOpacity(), up);
    controller->PushPanel<PageD>();
    // Twice the hide time covers B's hide and the start of D, where a fade-out or a new fade-in
    // would show.
    for (int i = 0; i < 2 * kHideFrames; ++i) {
        Frame();
        EXPECT_FLOAT_EQ(controller->BlackBackgroundOpacity(), up) << "no fade runs between dimmed panels, frame " << log.frame;
    }
    EXPECT_EQ(controller->TopPanel(), d);
    controller->PushPanel<PageC>();
    float previous = up;
    for (int i = 0; i < kHideFrames; ++i) {
        Frame();
        // Strictly less on each frame: the fade has to use the whole hide time, and the checks
        // below need it at zero on the last frame.
        EXPECT_LT(controller->BlackBackgroundOpacity(), previous) << "fading out over D's hide time, frame " << log.frame;
        previous = controller->BlackBackgroundOpacity();
    }
    EXPECT_FLOAT_EQ(controller->BlackBackgroundOpacity(), 0.0f);
    EXPECT_FALSE(controller->IsBlackBackgroundActive());
}

TEST_F(StackTest, PushingAPanelLowerInTheStackReturnsToItAndDropsWhatWasAbove) {
    controller->PushPanel<PageB>();
    Frames(kHideFrames);
    controller->PushPanel<PageC>();
    Frames(kHideFrames);
    EXPECT_EQ(StackNow(), (std::vector<const Panel*>{a, b, c}));
    controller->PushPanel<PageA>();
    Frames(kHideFrames);
    // B and C are dropped, and A is not added a second time.
    EXPECT_EQ(StackNow(), (std::vector<const Panel*>{a}));
    EXPECT_EQ(controller->TopPanel(), a);
    EXPECT_TRUE(a->Object().ActiveSelf());
    EXPECT_FALSE(c->Object().ActiveSelf());
}

TEST_F(StackTest, APushRightAfterAnotherCancelsTheFirstWhichStaysBelowInTheStack) {
    log.Take();
    controller->PushPanel<PageB>();
    controller->PushPanel<PageC>();
    // Long enough for B's and C's transitions one after the other, so a late show of B would be
    // caught.
    Frames(3 * kHideFrames);
    const Calls calls = log.Take();
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.starts_with("push PageB"); }), 0)
        << "B is never shown";
    EXPECT_EQ(controller->TopPanel(), c);
    EXPECT_EQ(StackNow(), (std::vector<const Panel*>{a, b, c}));
    EXPECT_FALSE(b->Object().ActiveSelf());
    // The cancelled push to the dimmed B left no background behind the undimmed C.
    EXPECT_FALSE(controller->IsBlackBackgroundActive());
    EXPECT_FLOAT_EQ(controller->BlackBackgroundOpacity(), 0.0f);
    // Nor the banner and the finger hint B asked for.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "ShowBanner"), std::count(calls.begin(), calls.end(), "HideBanner"));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "ShowTutorial"), std::count(calls.begin(), calls.end(), "HideTutorial"));
    // Skipped on the way up, B still holds its place, so popping C shows it.
    controller->Pop();
    Frames(kHideFrames);
    EXPECT_EQ(controller->TopPanel(), b);
}

TEST_F(StackTest, PoppingTheLastPanelIsRefusedAndLogged) {
    // The capture has to exist before Pop, or the logged line would be missed.
    testing_support::LogCapture capture;
    EXPECT_EQ(controller->Pop(), a);
    Frames(2 * kHideFrames);
    EXPECT_EQ(capture.Count("Pop refused: PageA is the last panel"), 1u) << capture.Text();
    EXPECT_EQ(StackNow(), (std::vector<const Panel*>{a}));
    EXPECT_EQ(controller->TopPanel(), a);
    EXPECT_TRUE(a->Object().ActiveSelf());
    EXPECT_TRUE(controller->CanProcessBackKey());
}

TEST_F(StackTest, PushingTheActivePanelAgainLeavesItShown) {
    log.Take();
    EXPECT_EQ(controller->PushPanel<PageA>(), a);
    for (int i = 0; i < 2 * kHideFrames; ++i) {
        Frame();
        EXPECT_TRUE(a->Object().ActiveSelf()) << log.frame;
    }
    // An empty log means no hide and no second push: the panel is not restarted.
    EXPECT_TRUE(log.Take().empty());
    EXPECT_EQ(controller->TopPanel(), a);
    EXPECT_EQ(StackNow(), (std::vector<const Panel*>{a}));
    EXPECT_TRUE(controller->CanProcessBackKey());
}

TEST_F(StackTest, PushingTheActivePanelWhileAPushWaitsCancelsItAndKeepsTheActivePanel) {
    controller->PushPanel<PageB>();
    // Three of the nine hide frames have run, so A is already hiding when it is pushed again.
    Frames(3);
    controller->PushPanel<PageA>();
    for (int i = 0; i < 2 * kHideFrames; ++i) {
        Frame();
        EXPECT_TRUE(a->Object().ActiveSelf()) << log.frame;
        EXPECT_FALSE(b->Object().ActiveSelf()) << log.frame;
    }
    EXPECT_EQ(controller->TopPanel(), a);
    EXPECT_EQ(StackNow(), (std::vector<const Panel*>{a}));
    EXPECT_TRUE(a->Animator().GetBool(engine::ui::kIsShow)) << "its hide was undone";
    EXPECT_FALSE(controller->IsBlackBackgroundActive());
    EXPECT_TRUE(controller->CanProcessBackKey());
}

// The requests are made at the push, ahead of the hide. Popping back to B, which wants both, logs
// neither ShowBanner nor ShowTutorial.
TEST_F(StackTest, PanelsAskForTheBannerAndTheFingerHintAndPoppingLeavesBothAsTheyAre) {
    log.Take();
    controller->PushPanel<PageB>();
    EXPECT_EQ(log.Take(), (Calls{"ShowBanner", "ShowTutorial", "hide PageA @0"}));
    Frames(kHideFrames);
    log.Take();
    controller->PushPanel<PageC>();
    EXPECT_EQ(log.Take(), (Calls{"HideBanner", "HideTutorial", "hide PageB @9"}));
    Frames(kHideFrames);
    log.Take();
    controller->Pop();
    Frames(kHideFrames);
    EXPECT_EQ(log.Take(), (Calls{"hide PageC @18", "OpenSceen(Win)", "push PageB @27"}));
}

TEST_F(StackTest, PushingAClassTheSceneLacksChangesNothing) {
    testing_support::LogCapture capture;
    EXPECT_EQ(controller->PushPanel("RoulettePanel"), nullptr);
    Frames(kHideFrames);
    EXPECT_EQ(controller->TopPanel(), a);
    EXPECT_EQ(StackNow(), (std::vector<const Panel*>{a}));
    EXPECT_EQ(capture.Count("no panel of class RoulettePanel"), 1u);
}

TEST_F(StackTest, PanelsAreFoundByTheirExactClass) {
    EXPECT_EQ(controller->GetPanel<PageB>(), b);
    EXPECT_EQ(controller->GetPanel("DeckPanel"), deck);
    EXPECT_EQ(controller->GetPanel<Panel>(), nullptr);   // no panel is of the base class itself
    // A shared beginning of the class names is not enough for a match.
    EXPECT_EQ(controller->GetPanel("Page"), nullptr);
    EXPECT_EQ(b->ClassName(), "PageB");
}

TEST_F(StackTest, AMissingTermShowsItsKeyAndIsLoggedOnce) {
    testing_support::LogCapture capture;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(controller->Translate("LABEL_NOT_WRITTEN_YET"), "LABEL_NOT_WRITTEN_YET");
    // Three lookups go through one controller, and the log line comes from just one of them.
    EXPECT_EQ(capture.Count("LABEL_NOT_WRITTEN_YET"), 1u) << capture.Text();
}

} // namespace
