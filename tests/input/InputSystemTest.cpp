#include "engine/input/InputListener.h"
#include "engine/input/InputSystem.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::InputEvent;
using engine::PointerAction;

// Writes what it hears, with the frame it heard it in.
class Ear : public engine::Component, public engine::InputListener {
public:
    explicit Ear(std::vector<std::string>& log) : _log(log) {}
    void OnPointerDown(const engine::PointerEvent& e) override { Write("down", e); }
    void OnBeginDrag(const engine::PointerEvent& e) override { Write("begin", e); }
    void OnDrag(const engine::PointerEvent& e) override { Write("drag", e); }
    void OnPointerUp(const engine::PointerEvent& e) override { Write("up", e); }
    void OnBackKey() override { _log.push_back("back"); }

protected:
    void OnApplicationFocus(bool hasFocus) override { _log.push_back(hasFocus ? "focus" : "unfocus"); }
    void OnApplicationPause(bool paused) override { _log.push_back(paused ? "pause" : "resume"); }

private:
    void Write(const char* what, const engine::PointerEvent& e) {
        // Only x is logged, cut to a whole number, so a press at (100, 100) reads "down 100".
        _log.push_back(std::string(what) + " " + std::to_string(static_cast<int>(e.position.x)));
    }
    std::vector<std::string>& _log;
};

class InputSystemTest : public testing::Test {
protected:
    InputSystemTest() {
        engine::Scene& scene = world.OpenScene();
        ear = &scene.CreateObject("Ear").AddComponent<Ear>(log);
    }
    // One frame as the program runs it; `uiTookPointer` says whether the UI frame had the pointer.
    void Frame(std::vector<InputEvent> events, bool uiTookPointer = false) {
        // The order matters: EndUiFrame comes last, so its answer about a press can reach
        // listeners only through the next frame's Dispatch.
        for (const InputEvent& e : events) input.Push(e);
        input.Dispatch(*world.engine);
        world.engine->RunFrame();
        input.EndUiFrame(uiTookPointer);
    }
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    testing_support::TestEngine world;
    engine::InputSystem input;
    std::vector<std::string> log;
    Ear* ear = nullptr;
};

TEST_F(InputSystemTest, ThePlayAreaHearsAGestureTheFrameAfterTheUiLetItPass) {
    Frame({InputEvent::Pointer(PointerAction::Down, {100, 100})});
    EXPECT_TRUE(Take().empty());   // the UI frame that saw the press decides first
    Frame({InputEvent::Pointer(PointerAction::Move, {140, 100})});
    EXPECT_EQ(Take(), (std::vector<std::string>{"down 100"}));
    Frame({InputEvent::Pointer(PointerAction::Move, {180, 100}), InputEvent::Pointer(PointerAction::Up, {180, 100})});
    // The move to 140 came in the frame before; that one sample starts the drag, so it gives both
    // begin and drag.
    EXPECT_EQ(Take(), (std::vector<std::string>{"begin 140", "drag 140"}));
    Frame({});
    EXPECT_EQ(Take(), (std::vector<std::string>{"drag 180", "up 180"}));
}

TEST_F(InputSystemTest, AGestureThatStartsOnTheUiNeverReachesThePlayArea) {
    Frame({InputEvent::Pointer(PointerAction::Down, {100, 100})}, true);
    // It slides off the button: still the UI's gesture.
    Frame({InputEvent::Pointer(PointerAction::Move, {400, 400})}, false);
    // The flag is already false since the slide, so the claim made at the press has to last until
    // the release.
    Frame({InputEvent::Pointer(PointerAction::Up, {400, 400})}, false);
    Frame({});
    EXPECT_TRUE(Take().empty());
    // The next press, on the play area, is heard.
    Frame({InputEvent::Pointer(PointerAction::Down, {500, 500})}, false);
    Frame({});
    EXPECT_EQ(Take(), (std::vector<std::string>{"down 500"}));
}

TEST_F(InputSystemTest, BackKeyFocusAndPauseReachTheComponentsInTheirFrame) {
    // The back key is pushed between pause and resume but heard last: focus and pause changes go
    // out ahead of it, in their own order.
    Frame({InputEvent::Focus(false), InputEvent::Pause(true), InputEvent::BackKey(), InputEvent::Pause(false),
           InputEvent::Focus(true)});
    EXPECT_EQ(Take(), (std::vector<std::string>{"unfocus", "pause", "resume", "focus", "back"}));
    EXPECT_FALSE(input.QuitRequested());
    Frame({InputEvent::Quit()});
    EXPECT_TRUE(input.QuitRequested());
}

// While the window is away game time and physics stand still, and the scale in force stays: a
// slow motion goes on as slow as it was once the player is back. Minimised and unfocused are
// two reasons; time runs only when neither holds.
TEST_F(InputSystemTest, GameTimeHoldsWhileTheWindowIsAwayAndGoesOnAtTheScaleInForce) {
    struct Case {
        const char* name;
        std::vector<InputEvent> away, halfBack, back;
    };
    const Case cases[] = {
        {"focus lost", {InputEvent::Focus(false)}, {}, {InputEvent::Focus(true)}},
        {"minimised", {InputEvent::Focus(false), InputEvent::Pause(true)}, {InputEvent::Pause(false)}, {InputEvent::Focus(true)}},
        {"minimised with the focus", {InputEvent::Pause(true)}, {InputEvent::Focus(true)}, {InputEvent::Pause(false)}},
    };
    engine::Time& time = world.engine->GetTime();
    time.SetTimeScale(0.25);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frame({});
        const double gameTime = time.GameTime();
        const std::int64_t steps = time.PhysicsStepCount();
        const double realTime = time.RealTime();
        Frame(c.away);
        for (int i = 0; i < 30; ++i) Frame({});
        if (!c.halfBack.empty()) Frame(c.halfBack);
        Frame({});
        EXPECT_EQ(time.GameTime(), gameTime);
        EXPECT_EQ(time.PhysicsStepCount(), steps);
        EXPECT_GT(time.RealTime(), realTime + 0.5) << "real time runs on";
        EXPECT_EQ(time.TimeScale(), 0.25);
        Frame(c.back);
        EXPECT_DOUBLE_EQ(time.DeltaTime(), 0.25 * world.frameSeconds);
    }
}

TEST_F(InputSystemTest, ADisabledListenerHearsNothing) {
    ear->SetEnabled(false);
    Frame({InputEvent::BackKey(), InputEvent::Pointer(PointerAction::Down, {1, 1})});
    // Pointer events come a frame late, so without this empty frame the press would go unheard
    // even by an enabled listener.
    Frame({});
    EXPECT_TRUE(Take().empty());
}

TEST_F(InputSystemTest, TheUiSeesTheLastSampleAndWhetherAPressHolds) {
    EXPECT_FALSE(input.Pointer());
    // There is no Dispatch in this test: Pointer and FrameSamples reflect an event as soon as it
    // is pushed.
    input.Push(InputEvent::Pointer(PointerAction::Move, {5, 6}));
    input.Push(InputEvent::Pointer(PointerAction::Down, {7, 8}));
    ASSERT_TRUE(input.Pointer());
    EXPECT_EQ(input.Pointer()->position, glm::vec2(7, 8));
    EXPECT_TRUE(input.Pointer()->pressed);
    EXPECT_EQ(input.FrameSamples().size(), 2u);
    input.Push(InputEvent::Pointer(PointerAction::Up, {9, 9}));
    EXPECT_FALSE(input.Pointer()->pressed);
}

} // namespace
