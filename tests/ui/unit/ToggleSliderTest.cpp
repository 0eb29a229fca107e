#include "engine/ui/BigButton.h"
#include "engine/ui/Interaction.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

#include "UiTestSupport.h"

namespace {

using engine::ui::Rect;
using engine::ui::UiFrame;

class ToggleTest : public ui_testing::UiTest {
protected:
    engine::ui::Toggle toggle;
    bool value = false;
    int changes = 0;
    Draw draw = [this](UiFrame& ui) {
        if (toggle.Draw(ui, Rect::FromSize({100, 100}, {100, 40}), value, "ON", "OFF")) ++changes;
    };
};

TEST_F(ToggleTest, EachClickFlipsTheValueAndTheKnobFollows) {
    Frame(draw);
    EXPECT_FLOAT_EQ(toggle.KnobPosition(), 0.0f);
    Tap({150, 120}, draw);
    EXPECT_TRUE(value);
    EXPECT_EQ(changes, 1);
    // 30 frames are half a second, enough for the knob to finish its slide.
    Frames(30, draw);
    EXPECT_FLOAT_EQ(toggle.KnobPosition(), 1.0f);
    Tap({150, 120}, draw);
    EXPECT_FALSE(value);
    EXPECT_EQ(changes, 2);
    // Read straight after the release frame, while the knob is still on its way back from 1.
    EXPECT_GT(toggle.KnobPosition(), 0.0f) << "the knob slides rather than jumps";
    Frames(30, draw);
    EXPECT_FLOAT_EQ(toggle.KnobPosition(), 0.0f);
}

TEST_F(ToggleTest, DraggingOffBeforeTheReleaseLeavesTheValue) {
    // The press lands on the toggle but the release at (400, 400) is outside it, so it does not
    // count as a click.
    DragPath({{150, 120}, {400, 400}}, draw);
    EXPECT_FALSE(value);
    EXPECT_EQ(changes, 0);
}

TEST_F(ToggleTest, KnobStartsAtTheValueWithoutAnimating) {
    // Set before the first draw, so the knob has no earlier position to slide from.
    value = true;
    Frame(draw);
    EXPECT_FLOAT_EQ(toggle.KnobPosition(), 1.0f);
}

class SliderTest : public ui_testing::UiTest {
protected:
    // Knob radius 20: the track's usable part runs from x = 120 to x = 520.
    engine::ui::Slider slider;
    float value = 0.5f;
    Draw draw = [this](UiFrame& ui) { slider.Draw(ui, Rect::FromSize({100, 100}, {440, 40}), value, 0.0f, 10.0f); };
};

TEST_F(SliderTest, PressJumpsToThePointerAndTheValueFollowsTheDrag) {
    PointerFrame({220, 120}, false, draw);
    EXPECT_FLOAT_EQ(value, 0.5f) << "hovering changes nothing";
    PointerFrame({220, 120}, true, draw);
    // (220 - 120) / 400 of the track is 0.25, which is 2.5 on the range 0 to 10. In the same way x
    // = 420 gives 7.5 and x = 320 gives 5.
    EXPECT_NEAR(value, 2.5f, 1e-4f);
    PointerFrame({420, 125}, true, draw);
    EXPECT_NEAR(value, 7.5f, 1e-4f);
    EXPECT_TRUE(slider.Dragging());
    // Off the slider, even far below it, the knob keeps following the pointer's x.
    PointerFrame({320, 400}, true, draw);
    EXPECT_NEAR(value, 5.0f, 1e-4f);
    PointerFrame({900, 400}, true, draw);
    EXPECT_FLOAT_EQ(value, 10.0f) << "clamped at the end";
    PointerFrame({-50, 400}, true, draw);
    EXPECT_FLOAT_EQ(value, 0.0f);
    PointerFrame({-50, 400}, false, draw);
    // Back over the track with the button up; a drag still held would give 7.5 here.
    PointerFrame({420, 120}, false, draw);
    EXPECT_FLOAT_EQ(value, 0.0f) << "after the release the pointer no longer moves it";
    EXPECT_FALSE(slider.Dragging());
}

} // namespace

namespace {

// The host's click handler hears the widgets a player presses, and not the surfaces that only
// catch the pointer.
class ClickFeedbackTest : public ui_testing::UiTest {
protected:
    ClickFeedbackTest() { host->SetClickHandler([this] { ++clicks; }); }
    int clicks = 0;
};

TEST_F(ClickFeedbackTest, ButtonsSwitchesAndSlidersClickAndABlockerOrADisabledButtonDoesNot) {
    engine::ui::BigButton button;
    engine::ui::Toggle toggle;
    engine::ui::Slider slider;
    bool on = false;
    float value = 0.0f;
    bool enabled = true;
    const ui_testing::UiTest::Draw draw = [&](UiFrame& ui) {
        button.Draw(ui, Rect::FromSize({100, 100}, {200, 80}), "OK", enabled);
        toggle.Draw(ui, Rect::FromSize({100, 300}, {100, 40}), on);
        slider.Draw(ui, Rect::FromSize({100, 400}, {300, 40}), value);
        engine::ui::InputBlocker(ui, ui.Id("blocker"), Rect::FromSize({600, 100}, {300, 300}));
    };
    Tap({200, 140}, draw);
    EXPECT_EQ(clicks, 1) << "the button";
    Tap({150, 320}, draw);
    EXPECT_EQ(clicks, 2) << "the switch";
    DragPath({{150, 420}, {300, 420}}, draw);
    EXPECT_EQ(clicks, 3) << "the slider, once, when let go";
    Tap({700, 200}, draw);
    EXPECT_EQ(clicks, 3) << "the blocker is silent";
    enabled = false;
    Tap({200, 140}, draw);
    EXPECT_EQ(clicks, 3) << "a disabled button is silent";
}

} // namespace
