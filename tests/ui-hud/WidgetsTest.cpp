// The game's progress bar, city pins, group progress and city card, without a screen.

#include "FakeMatch.h"
#include "support/TestEngine.h"
#include "ui/CityPin.h"
#include "ui/LevelsGroupProgress.h"
#include "ui/ProgressBar.h"
#include "ui/UILevelInfo.h"

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using PinType = CityPin::CityPinType;

TEST(ProgressBar, AnAnimatedValueTakesItsFirstStepAtOnceAndLandsOnTheTargetAfterItsStepsThenCallsBack) {
    ProgressBar bar(0.9f);
    int called = 0;
    bar.SetValue(10.0f, 10.0f, true, [&] { ++called; });
    EXPECT_FLOAT_EQ(bar.current, 1.0f) << "the target is known at once";
    EXPECT_NEAR(bar.SliderValue(), 0.91f, 1e-5f);
    for (int frame = 1; frame < 9; ++frame) {
        bar.Step();
        EXPECT_NEAR(bar.SliderValue(), 0.9f + 0.01f * (frame + 1), 1e-5f) << "frame " << frame;
        EXPECT_EQ(called, 0) << "frame " << frame;
    }
    bar.Step();   // the tenth step, on the tenth frame
    EXPECT_FLOAT_EQ(bar.SliderValue(), 1.0f);
    EXPECT_EQ(bar.MaskFill(), 1.0f);
    EXPECT_EQ(called, 1);
    // A Step after the end must change nothing; a second callback would run the caller's follow-up
    // twice.
    bar.Step();
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(bar.Animating());
}

TEST(ProgressBar, OverlappingAnimationsBothRunAndTheLaterStartedOneFinishesLastAndDecides) {
    ProgressBar bar;
    std::vector<std::string> finished;
    bar.SetValue(1.0f, true, [&] { finished.push_back("first"); });
    bar.Step();
    bar.Step();
    bar.SetValue(0.5f, true, [&] { finished.push_back("second"); });
    EXPECT_FLOAT_EQ(bar.current, 0.5f);
    // The first animation has taken three steps by now, one in SetValue and two in Step, so seven
    // more finish it. The second has then taken eight and needs two more, which is why the bar
    // comes to rest on 0.5 and not on 1.
    for (int frame = 0; frame < 7; ++frame) bar.Step();
    EXPECT_EQ(finished, std::vector<std::string>{"first"}) << "the first one ran all its steps";
    bar.Step();
    bar.Step();
    EXPECT_EQ(finished, (std::vector<std::string>{"first", "second"}));
    EXPECT_FLOAT_EQ(bar.SliderValue(), 0.5f);
}

TEST(ProgressBar, ASetValueWithoutRoutineCallsBackAtOnceAndThePlainFormLeavesCurrentAlone) {
    ProgressBar bar;
    bool called = false;
    bar.SetValue(0.4f, false, [&] { called = true; });
    EXPECT_TRUE(called);
    EXPECT_FLOAT_EQ(bar.SliderValue(), 0.4f);
    bar.SetValue(0.8f);
    EXPECT_FLOAT_EQ(bar.SliderValue(), 0.8f);
    EXPECT_FLOAT_EQ(bar.current, 0.4f);
    bar.SetValue(3.0f, 0.0f, false);   // a max of 0 reads as empty, never as a division by zero
    EXPECT_FLOAT_EQ(bar.SliderValue(), 0.0f);
}

TEST(CityPin, EachTypeShowsOnlyItsOwnViewWithTheLevelNumber) {
    const std::vector<PinType> types{PinType::Completed, PinType::LastCompleted, PinType::NotCompleted, PinType::Milestone};
    for (const PinType type : types) {
        CityPin pin;
        pin.SetPin(17, type);
        // Comparing with all four types also proves that the other three views are hidden, not
        // just that the right one is visible.
        for (const PinType other : types) EXPECT_EQ(pin.Shown(other), other == type) << static_cast<int>(type);
        EXPECT_EQ(pin.Label(), "17");
    }
    CityPin pin;
    pin.SetPin(3, PinType::Milestone);
    // The cast makes a value outside the four types. The pin keeps both its view and its label
    // from the call before, so the 9 is dropped together with the type.
    pin.SetPin(9, static_cast<PinType>(7));
    EXPECT_TRUE(pin.Shown(PinType::Milestone)) << "an unknown type changes nothing";
    EXPECT_EQ(pin.Label(), "3");
}

// from and to are the labels expected on the two end pins, bar the fill expected between them.
struct GroupCase {
    const char* name;
    int cityIndex;
    bool withAnim;
    int from, to;
    float bar;   // once any animation has run
};
// GoogleTest finds this overload through the argument's namespace and prints the case name in its
// messages instead of the struct's raw bytes.
void PrintTo(const GroupCase& c, std::ostream* out) { *out << c.name; }

class GroupProgress : public testing::TestWithParam<GroupCase> {};

TEST_P(GroupProgress, ShowsTheLevelBetweenThePreviousGroupEndAndItsOwn) {
    const GroupCase& c = GetParam();
    FakeMatch match;
    LevelsGroupProgress progress;
    progress.UseGroupEnds(&match);
    progress.SetValue(c.cityIndex, c.withAnim);
    // Twelve steps outlast the ten of an animation, so animated and plain cases are both read at
    // rest.
    for (int frame = 0; frame < 12; ++frame) progress.Step();
    EXPECT_TRUE(progress._cityPinFrom.Shown(PinType::Completed));
    EXPECT_EQ(progress._cityPinFrom.Label(), std::to_string(c.from));
    EXPECT_TRUE(progress._cityPinTo.Shown(PinType::NotCompleted));
    EXPECT_EQ(progress._cityPinTo.Label(), std::to_string(c.to));
    EXPECT_TRUE(progress._cityPinProgress.Shown(PinType::Milestone));
    EXPECT_EQ(progress._cityPinProgress.Label(), std::to_string(c.cityIndex));
    EXPECT_NEAR(progress._progressBar.SliderValue(), c.bar, 1e-5f);
}

// The fill is (level - from) / (to - from): level 6 in 4 to 7 gives 2/3. Level 7 closes that
// group, so without animation the strip already shows 7 to 10 at 0/3, while with animation it
// stays on 4 to 7 and fills to 3/3.
INSTANTIATE_TEST_SUITE_P(
    Groups, GroupProgress,
    testing::Values(GroupCase{"InsideAGroup", 6, false, 4, 7, 2.0f / 3.0f},
                    GroupCase{"ClosingItsGroupShowsTheNextGroupEmpty", 7, false, 7, 10, 0.0f},
                    GroupCase{"ClosingItsGroupWithAnimationFillsThisGroup", 7, true, 4, 7, 1.0f},
                    GroupCase{"TheFirstLevelWalksPastLevelZero", 1, false, 1, 2, 0.0f}),
    [](const testing::TestParamInfo<GroupCase>& info) { return std::string(info.param.name); });

// An end level belongs to the group it closes. From 20 and from 11 the group end is 20, and level
// 10 is the first below with a different one, so both give 10. Levels 2 and 0 have no listed end
// below them, so the walk goes on past level 0 and yields 1.
TEST(GroupProgress, ThePreviousGroupEndWalksDownToTheFirstDifferentEnd) {
    FakeMatch match;
    match.groupEnds = {2, 4, 7, 10, 20};
    LevelsGroupProgress progress;
    progress.UseGroupEnds(&match);
    EXPECT_EQ(progress.PreviousGroupEnd(20), 10);
    EXPECT_EQ(progress.PreviousGroupEnd(11), 10);
    EXPECT_EQ(progress.PreviousGroupEnd(8), 7);
    EXPECT_EQ(progress.PreviousGroupEnd(2), 1);
    EXPECT_EQ(progress.PreviousGroupEnd(0), 1) << "past level 0: the group end of -1";
}

// The translator handed to Bind. The placeholder stays in the text for the card to replace with
// the goal, and an unknown key comes back unchanged.
std::string English(std::string_view key) {
    if (key == "LABEL_MAKE") return "MAKE {CITY_GOAL_DIGITS}";
    if (key == "CITY_OLD_TOWN") return "Old Town";
    return std::string(key);
}

TEST(UILevelInfo, TheCardShowsTheTranslatedCityAndItsGoalInTheBoardColours) {
    FakeMatch match;
    UILevelInfo info;
    info.Bind(English, &match);
    const LevelCard card = FakeMatch::Card(6, 7, 120);
    info.Setup(card, "$");
    EXPECT_EQ(info.NameText(), "Old Town");
    EXPECT_EQ(info.GoalText(), "MAKE 120$");
    EXPECT_EQ(info.NameColor(), engine::ui::Color::Hex(0xFFD933));
    EXPECT_EQ(info.GoalColor(), engine::ui::Color::Hex(0xFFFFFF));
    EXPECT_EQ(info.BorderColor(), engine::ui::Color::Hex(0xFF801A));
    EXPECT_EQ(info.SilhouetteSprite().blocks.size(), 3u);
    ASSERT_TRUE(info._levelGroupProgress);
    EXPECT_EQ(info._levelGroupProgress->_cityPinFrom.Label(), "4");
    EXPECT_EQ(info._levelGroupProgress->_cityPinTo.Label(), "7");
    EXPECT_FALSE(info._levelGroupProgress->_progressBar.Animating()) << "set up without animation";

    // With neither Bind nor a group strip, Setup has to cope with both being absent. The key holds
    // no placeholder, so the goal of 120 does not appear and just the currency sign follows the
    // key.
    UILevelInfo bare;
    bare._levelGroupProgress.reset();
    bare.Setup(card, "$");
    EXPECT_EQ(bare.GoalText(), "LABEL_MAKE$") << "no translations: the key itself";
}

// An empty component that gives StartLevelUpAnim an owner in the running scene.
class Owner final : public engine::Component {};

TEST(UILevelInfo, TheLevelUpAnimationShowsTheOldLevelThenAnimatesToTheNewAfterItsDelayOfGameTime) {
    testing_support::TestEngine world(0.1);
    Owner* owner = nullptr;
    world.OpenScene("Card", [&](engine::Scene& scene) { owner = &scene.CreateObject("Card").AddComponent<Owner>(); });
    world.Frames(1);
    FakeMatch match;
    UILevelInfo info;
    info.Bind(English, &match);
    info.Setup(FakeMatch::Card(6, 7, 120), "$");
    // The old level is shown at once: 6 in the group 4 to 7 is 2/3. At 0.1 s a frame, the delay of
    // 0.5 s is still open after three frames and over after six.
    info.StartLevelUpAnim(*owner, 6, 7, 0.5f);
    const ProgressBar& bar = info._levelGroupProgress->_progressBar;
    EXPECT_NEAR(bar.SliderValue(), 2.0f / 3.0f, 1e-5f);
    world.Frames(3);
    EXPECT_FALSE(bar.Animating()) << "still waiting for its delay";
    world.Frames(3);
    ASSERT_TRUE(bar.Animating());
    // The engine's frames run the delay, but the bar advances through the card's own Step, so the
    // test has to drive both.
    for (int frame = 0; frame < 10; ++frame) info.Step();
    EXPECT_FLOAT_EQ(bar.SliderValue(), 1.0f);
    EXPECT_EQ(info._levelGroupProgress->_cityPinTo.Label(), "7");
}

} // namespace
