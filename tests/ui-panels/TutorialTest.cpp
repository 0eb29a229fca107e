#include "PanelsFixture.h"

namespace {

using Calls = std::vector<std::string>;

// [SECTION] The hard tutorial

class HardTutorial : public PanelsTest {
protected:
    void SetUp() override {
        Open();
        Show(hardTutorial);
        // Drops whatever opening and showing the panel recorded, so that the tests compare with
        // the calls of their own taps.
        match->calls.clear();
    }
    static constexpr glm::vec2 kBeside{120.0f, 300.0f};   // far from the button
};

TEST_F(HardTutorial, TapsDuringTheFirstSecondsDoNothing) {
    Tap(PanelHardTutorial::GotItButtonRect().Center());
    Tap(kBeside);
    // 4 * 60 - 24 is 216 frames. With the 12 of Show and the few of the two taps, that stays below
    // the 270 frames of 4.5 s.
    Frames(4 * 60 - 2 * kTransitionFrames);   // still short of 4.5 s since the push
    EXPECT_FALSE(hardTutorial->GotItPressable());
    EXPECT_FALSE(hardTutorial->BottomContainerShown());
    Tap(kBeside);
    EXPECT_EQ(match->calls, Calls{});
    EXPECT_EQ(analytics->events, Calls{});
}

struct PressCase {
    const char* name;
    glm::vec2 at;
    const char* event;
};
void PrintTo(const PressCase& c, std::ostream* out) { *out << c.name; }


class HardTutorialPresses : public HardTutorial, public testing::WithParamInterface<PressCase> {};

TEST_P(HardTutorialPresses, AfterTheWaitAPressStartsTheGameOnceAndIsReported) {
    // 4.5 s is 270 frames; two more, on top of those Show has run, put the panel past its wait.
    Frames(static_cast<int>(4.5 * 60) + 2);
    ASSERT_TRUE(hardTutorial->GotItPressable());
    EXPECT_TRUE(hardTutorial->BottomContainerShown());
    Frames(30);   // the button slides in
    Tap(GetParam().at);
    Tap(GetParam().at);   // the panel is still up while it hides
    EXPECT_EQ(match->calls, Calls{"Play"});
    EXPECT_EQ(analytics->events, Calls{GetParam().event});
}

// A press beside the button starts the game as well and differs just in the reported event. The
// point is written out because kBeside is protected and cannot be reached from here.
INSTANTIATE_TEST_SUITE_P(
    Presses, HardTutorialPresses,
    testing::Values(PressCase{"GotIt", PanelHardTutorial::GotItButtonRect().Center(), "Hard Tutorial Got It Click"},
                    PressCase{"Beside", {120.0f, 300.0f}, "Hard Tutorial Miss Click"}),
    [](const testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

TEST_F(HardTutorial, TheBackKeyAsksWhetherToLeaveTheGame) {
    controller->OnBackKey();
    ASSERT_NE(controller->ActivePopup(), nullptr);
    // Compared through the controller's own translation, so the test does not depend on the
    // wording.
    EXPECT_EQ(controller->ActivePopup()->MessageText(), controller->Translate("LABEL_QUIT_GAME_POPUP"));
}

// [SECTION] The finger hint

class FingerHint : public PanelsTest {
protected:
    void Play(bool tutorialFinished, TutorialParameter tutorial = TutorialParameter::On) {
        profile->PlayerProfile().system.__set_tutorialIsFinished(tutorialFinished);
        Open();
        match->tutorial = tutorial;
        Show(play);
    }
    void Press(glm::vec2 at) {
        world.Pointer(engine::PointerAction::Down, at);
        Frame();
    }
    void Release(glm::vec2 at) {
        world.Pointer(engine::PointerAction::Up, at);
        Frame();
    }
    static constexpr glm::vec2 kPlayArea{640.0f, 400.0f};
};

struct HintCase {
    const char* name;
    bool tutorialFinished;
    TutorialParameter tutorial;
    bool shown;
};
void PrintTo(const HintCase& c, std::ostream* out) { *out << c.name; }


class FingerHintLevels : public FingerHint, public testing::WithParamInterface<HintCase> {};

TEST_P(FingerHintLevels, ShowsOverThePlayAreaOnlyWhileTheFirstLevelTutorialRuns) {
    const HintCase& c = GetParam();
    Play(c.tutorialFinished, c.tutorial);
    EXPECT_EQ(hint->Shown(), c.shown);
    Press(kPlayArea);
    Release(kPlayArea);
    // Half a second, well past the hint's wait of a tenth, so a hint that was due would be back.
    Frames(30);
    EXPECT_EQ(hint->Shown(), c.shown) << "and after a throw";
    Show(start);
    EXPECT_FALSE(hint->Shown()) << "a page without the hint hides it";
}

// The hint needs both an unfinished tutorial in the profile and the parameter On; either one
// missing keeps it hidden.
INSTANTIATE_TEST_SUITE_P(Levels, FingerHintLevels,
                         testing::Values(HintCase{"NewPlayer", false, TutorialParameter::On, true},
                                         HintCase{"TutorialFinished", true, TutorialParameter::On, false},
                                         HintCase{"TutorialOff", false, TutorialParameter::Off, false}),
                         [](const testing::TestParamInfo<HintCase>& info) { return std::string(info.param.name); });

TEST_F(FingerHint, ATapHidesItAndItReturnsATenthOfASecondLaterOnTheSameSide) {
    Play(false);
    ASSERT_TRUE(hint->Shown());
    Press(kPlayArea);
    EXPECT_FALSE(hint->Shown());
    EXPECT_FALSE(hint->TapMarkersShown());
    Release(kPlayArea);
    // A tenth of a second is 6 frames. Press and release ran one each, so this makes 4 and the
    // hint is still hidden; the next 6 make 10 and it is back.
    Frames(2);
    EXPECT_FALSE(hint->Shown());
    Frames(6);
    EXPECT_TRUE(hint->Shown());
    EXPECT_TRUE(hint->TapMarkersShown());
    EXPECT_TRUE(hint->ShowsLeft()) << "ring point 0";
    Frames(30);
    EXPECT_FLOAT_EQ(hint->DrawnOpacity(), 1.0f) << "faded in";
}

TEST_F(FingerHint, AfterALongHoldItWaitsForTheMatchToRestartItsTimer) {
    Play(false);
    Press(kPlayArea);
    // Longer than the 6 frames of the wait, so the wait runs out during the hold. The release does
    // not start another, and the hint stays away until StartTimerForTutorial is called.
    Frames(20);   // aiming
    EXPECT_EQ(hint->DrawnOpacity(), 0.0f) << "faded out while the finger is down";
    Release(kPlayArea);
    Frames(20);
    EXPECT_FALSE(hint->Shown()) << "the press's wait ended while the finger was down";
    hint->StartTimerForTutorial();   // the match does so when an aim is cancelled
    Frames(8);
    EXPECT_TRUE(hint->Shown());
}

// Ring point 0 puts the hint on the left, 1 on the right and 2 on the left again. The first move
// is announced by the event; the second has no event and is picked up when the hint returns after
// a press.
TEST_F(FingerHint, ItMovesToTheSideOfTheNextRingPoint) {
    Play(false);
    ASSERT_TRUE(hint->ShowsLeft());
    match->ringPoint = 1;
    match->ringPointChanged.Invoke(false);
    Frames(8);
    EXPECT_TRUE(hint->Shown());
    EXPECT_FALSE(hint->ShowsLeft());
    match->ringPoint = 2;
    Press(kPlayArea);
    Release(kPlayArea);
    Frames(8);
    EXPECT_TRUE(hint->ShowsLeft());
}

TEST_F(FingerHint, SlowMotionAndTheWinSequenceHoldItBack) {
    Play(false);
    // Either flag alone must hold the hint back. The timer keeps running meanwhile, so two frames
    // after the flag drops are enough, with no new wait of 6.
    for (bool* holding : {&match->slowMotion, &match->winSequence}) {
        *holding = true;
        Press(kPlayArea);
        Release(kPlayArea);
        Frames(30);
        EXPECT_FALSE(hint->Shown());
        EXPECT_TRUE(hint->TimerRunning());
        *holding = false;
        Frames(2);
        EXPECT_TRUE(hint->Shown());
    }
}

TEST_F(FingerHint, ADimmedPanelKeepsItAway) {
    Play(false);
    Show(settings);
    Press({100.0f, 100.0f});
    Release({100.0f, 100.0f});
    // Five times the hint's wait, so it is the open settings panel that keeps the hint hidden.
    Frames(30);
    EXPECT_FALSE(hint->Shown());
}

} // namespace
