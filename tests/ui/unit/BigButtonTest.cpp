/*
 * Tests how BigButton turns pointer frames into clicks, a press animation and pointer capture,
 * with a shorter check of CardButton. The fixture keeps one button and redraws it each frame
 * through draw, which adds to clicks when Draw() returns true. Tests feed pointer positions frame
 * by frame, so the order hover, press, move, release is what they exercise.
 */
#include "engine/ui/BigButton.h"
#include "engine/ui/Card.h"

#include "UiTestSupport.h"

namespace {

using engine::ui::BigButton;
using engine::ui::Rect;
using engine::ui::UiFrame;

class BigButtonTest : public ui_testing::UiTest {
protected:
    // Covers x 100 to 300 and y 100 to 180.
    const Rect rect = Rect::FromSize({100.0f, 100.0f}, {200.0f, 80.0f});
    BigButton button;
    int clicks = 0;
    // Read at each draw, so a test can switch the button off between frames.
    bool enabled = true;
    void DrawButton(UiFrame& ui) {
        if (button.Draw(ui, rect, "PLAY", enabled)) ++clicks;
    }
    Draw draw = [this](UiFrame& ui) { DrawButton(ui); };
};

struct PointerPath {
    const char* name;
    std::vector<glm::vec2> points;   // hover at the first, press, move through the rest, release at the last
    int clicks;
};

// Inside is (200, 140); outside is (500, 140) and (200, 400).
const PointerPath kPaths[] = {
    {"a tap inside clicks once", {{200, 140}}, 1},
    {"a press that slides off and is released outside does not click", {{200, 140}, {260, 150}, {500, 140}}, 0},
    {"a press outside released inside does not click", {{500, 140}, {300, 140}, {200, 140}}, 0},
    {"a press that slides off and comes back clicks once", {{200, 140}, {200, 400}, {210, 150}}, 1},
    {"a press that wanders inside the button clicks once", {{120, 110}, {280, 170}, {150, 160}}, 1},
};

TEST_F(BigButtonTest, ClicksOnlyForAReleaseOverTheButtonItWasPressedOn) {
    for (const PointerPath& path : kPaths) {
        // Just the counter is reset. The button is shared by all paths, so a press left over from
        // one would show up in the next.
        clicks = 0;
        DragPath(path.points, draw);
        PointerFrame({700, 700}, false, draw);   // move away: nothing more may happen
        EXPECT_EQ(clicks, path.clicks) << path.name;
    }
}

TEST_F(BigButtonTest, ClickCountsOnTheReleaseFrameNotOnThePress) {
    PointerFrame({200, 140}, false, draw);
    PointerFrame({200, 140}, true, draw);
    PointerFrame({200, 140}, true, draw);
    EXPECT_EQ(clicks, 0);
    PointerFrame({200, 140}, false, draw);
    EXPECT_EQ(clicks, 1);
}

TEST_F(BigButtonTest, ShrinksWhileHeldAndSpringsBackWithAnOvershoot) {
    PointerFrame({200, 140}, false, draw);
    for (int i = 0; i < 12; ++i) PointerFrame({200, 140}, true, draw);
    EXPECT_LT(button.PressScale(), 0.93f);
    // The overshoot falls somewhere inside the 40 frames, so the peak is recorded on the way,
    // while the final value shows the settling.
    float largest = 0.0f;
    PointerFrame({200, 140}, false, draw);
    for (int i = 0; i < 40; ++i) {
        PointerFrame({200, 140}, false, draw);
        largest = std::max(largest, button.PressScale());
    }
    EXPECT_GT(largest, 1.0f) << "a springy release overshoots its rest size";
    EXPECT_NEAR(button.PressScale(), 1.0f, 0.005f) << "and settles there";
}

TEST_F(BigButtonTest, DisabledButtonNeverClicksButStillTakesThePointer) {
    enabled = false;
    Tap({200, 140}, draw);
    EXPECT_EQ(clicks, 0);
    // Hovering after the tap shows that a disabled button still captures the pointer, so the input
    // does not fall through to the play area.
    PointerFrame({200, 140}, false, draw);
    EXPECT_TRUE(host->PointerCaptured());
    EXPECT_FLOAT_EQ(button.PressScale(), 1.0f);
}

TEST_F(BigButtonTest, PointerOffTheButtonsBelongsToThePlayArea) {
    PointerFrame({600, 500}, false, draw);
    EXPECT_FALSE(host->PointerCaptured());
    PointerFrame({200, 140}, false, draw);
    EXPECT_TRUE(host->PointerCaptured());
}

TEST_F(BigButtonTest, CardButtonClicksLikeAButton) {
    engine::ui::CardButton card;
    int cardClicks = 0;
    const Draw drawCard = [&](UiFrame& ui) {
        engine::ui::CardFace face;
        face.title = "Classic";
        face.icon = "no-picture";
        if (card.Draw(ui, Rect::FromSize({400, 100}, {150, 200}), face)) ++cardClicks;
    };
    ui_testing::LogCapture log;
    // The card covers x 400 to 550 and y 100 to 300, so (470, 200) is inside it and (900, 200)
    // below is not. The second gesture therefore leaves the count at 1.
    Tap({470, 200}, drawCard);
    EXPECT_EQ(cardClicks, 1);
    DragPath({{470, 200}, {900, 200}}, drawCard);
    EXPECT_EQ(cardClicks, 1);
}

} // namespace
