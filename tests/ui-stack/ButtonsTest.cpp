#include "StackFixture.h"

#include "engine/ui/BigButton.h"

namespace {

using Calls = std::vector<std::string>;
using Action = UIAction::PanelAction;


class Buttons : public StackTest {
protected:
    void PointerAt(glm::vec2 at, bool down) {
        world.Pointer(down ? engine::PointerAction::Down : engine::PointerAction::Move, at);
        Frame();
    }
    void Release(glm::vec2 at) {
        world.Pointer(engine::PointerAction::Up, at);
        Frame();
    }
};

TEST_F(Buttons, AClickOnAButtonCallsItsActionOnceOnTheReleaseFrame) {
    Frame();
    const glm::vec2 centre = playButton->rect.Center();
    PointerAt(centre, false);
    PointerAt(centre, true);
    PointerAt(centre, true);
    EXPECT_EQ(log.Count("Play"), 0) << "a press is not a click yet";
    Release(centre);
    EXPECT_EQ(log.Count("Play"), 1);
    for (int i = 0; i < 10; ++i) PointerAt(centre, false);
    EXPECT_EQ(log.Count("Play"), 1) << "once";
}

TEST_F(Buttons, APressThatSlidesOffTheButtonClicksNothing) {
    Frame();
    PointerAt(playButton->rect.Center(), false);
    PointerAt(playButton->rect.Center(), true);
    PointerAt({100, 100}, true);
    Release({100, 100});
    EXPECT_EQ(log.Count("Play"), 0);
}

TEST_F(Buttons, APopupsButtonsAnswerItAndNothingBelowItTakesThePointer) {
    playButton->rect = engine::ui::Rect::FromSize({40, 600}, {200, 80});   // beside the popup's card
    Frame();
    controller->PushPopup("sure?", "YES", "NO", [&] { log.Write("yes"); }, [&] { log.Write("no"); }, true);
    Frames(20);   // the popup pops in
    // The play button lies under the dimmed screen: pressing it does nothing.
    const glm::vec2 under = playButton->rect.Center();
    PointerAt(under, false);
    PointerAt(under, true);
    Release(under);
    EXPECT_EQ(log.Count("Play"), 0);
    EXPECT_EQ(log.Count("yes"), 0);
    const glm::vec2 yes = Popup::OkButtonRect(true).Center();
    PointerAt(yes, false);
    PointerAt(yes, true);
    Release(yes);
    EXPECT_EQ(log.Count("yes"), 1);
    EXPECT_EQ(controller->ActivePopup(), nullptr);
}

// The play area: hears the pointer events the UI let through.
class PlayArea : public engine::Component, public engine::InputListener {
public:
    explicit PlayArea(CallLog& log) : _log(log) {}
    void OnPointerDown(const engine::PointerEvent&) override { _log.Write("play area down"); }
    void OnPointerUp(const engine::PointerEvent&) override { _log.Write("play area up"); }

private:
    CallLog& _log;
};

TEST_F(Buttons, ThePlayAreaGetsThePressesTheUiDoesNotTake) {
    world.Engine().Scenes().ActiveScene()->CreateObject("Play area").AddComponent<PlayArea>(log);
    Frame();
    const glm::vec2 empty{120.0f, 120.0f};
    PointerAt(empty, false);
    PointerAt(empty, true);
    Release(empty);
    Frame();
    EXPECT_EQ(log.Count("play area down"), 1);
    EXPECT_EQ(log.Count("play area up"), 1);
    const glm::vec2 button = playButton->rect.Center();
    PointerAt(button, false);
    PointerAt(button, true);
    Release(button);
    Frame();
    EXPECT_EQ(log.Count("Play"), 1);
    EXPECT_EQ(log.Count("play area down"), 1) << "the button's press is the UI's";
    // Under a popup's dimmed screen the play area hears nothing either.
    controller->PushPopup("sure?", "YES", "NO", {}, {}, true);
    Frames(20);
    PointerAt(empty, false);
    PointerAt(empty, true);
    Release(empty);
    Frame();
    EXPECT_EQ(log.Count("play area down"), 1);
}

struct ActionCase {
    Action action;
    bool dailyBonusReady;
    Calls calls;             // what the services hear
    const char* pushed;      // the panel shown afterwards
};

class ButtonActions : public StackTest, public testing::WithParamInterface<ActionCase> {};

TEST_P(ButtonActions, DoWhatTheirActionSays) {
    const ActionCase& c = GetParam();
    // The casts rely on StackTest having put these fakes into `services`. With the bonus button
    // switched on in each case, `ready` alone decides what the PlayPanel action does.
    static_cast<FakeDailyBonus&>(*services.dailyBonus).ready = c.dailyBonusReady;
    static_cast<FakeGame&>(*services.game).dailyBonusButton = true;
    // A pop is refused for the last panel, so PageC goes on top first to give StackPop something
    // to remove.
    if (c.action == Action::StackPop) {
        controller->PushPanel<PageC>();
        Frames(kHideFrames);
    }
    log.Take();
    playButton->action = c.action;
    playButton->OnClick();
    Frames(kHideFrames);
    Calls calls = log.Take();
    // Transitions write these lines for a panel change. That part is checked through TopPanel, so
    // the comparison is left with the service calls; a StackPop leaves an empty list.
    std::erase_if(calls, [](const std::string& call) {
        return call.starts_with("hide") || call.starts_with("push") || call.starts_with("OpenSceen");
    });
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(controller->TopPanel()->ClassName(), c.pushed);
}

INSTANTIATE_TEST_SUITE_P(
    EveryAction, ButtonActions,
    testing::Values(ActionCase{Action::Play, false, {"Play"}, "PageA"},
                    ActionCase{Action::NextLevel, false, {"NextLevel"}, "PageA"},
                    ActionCase{Action::Restart, false, {"Restart(true)"}, "PageA"},
                    ActionCase{Action::Roulette, false, {}, "PageA"},   // no roulette panel in this scene
                    ActionCase{Action::PlayPanel, true, {"TryToShowDailyBonus"}, "PageA"},
                    ActionCase{Action::PlayPanel, false, {}, "PageA"},   // no PlayPanel: pushing it changes nothing
                    ActionCase{Action::DeckPanel, false, {}, "DeckPanel"},
                    ActionCase{Action::QuestPanel, false, {}, "PageA"},
                    ActionCase{Action::SettingsPanel, false, {}, "PageA"},
                    ActionCase{Action::MarketPanel, false, {}, "PageA"},
                    ActionCase{Action::StackPop, false, {}, "PageA"},
                    ActionCase{Action::GDPRPopup, false, {}, "PageA"}),
    [](const testing::TestParamInfo<ActionCase>& info) {
        // The PlayPanel action appears twice and GoogleTest needs distinct names, so the case with
        // the bonus ready gets a suffix.
        return std::string(ToString(info.param.action)) + (info.param.dailyBonusReady ? "WithBonusReady" : "");
    });

} // namespace
