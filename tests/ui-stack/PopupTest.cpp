#include "StackFixture.h"

#include "engine/ui/UiHost.h"

namespace {

using Calls = std::vector<std::string>;

// The popup pushed last is shown first, and both appear on the same Popup object. Closing "two"
// puts "one" on it within the same call, with no frame in between.
TEST_F(StackTest, TwoPopupsCloseInTurnAndTheLastTakesTheBackgroundWithIt) {
    controller->PushPopup("one", "OK 1", "", [&] { log.Write("ok one"); }, {});
    controller->PushPopup("two", "OK 2", "NO 2", [&] { log.Write("ok two"); }, [&] { log.Write("no two"); });
    Frames(12);
    EXPECT_EQ(controller->ActivePopup(), popup);
    EXPECT_EQ(popup->MessageText(), "two");
    EXPECT_EQ(controller->PopupCount(), 2u);
    log.Take();
    popup->PressOk();
    EXPECT_EQ(log.Take(), (Calls{"ok two"}));
    EXPECT_EQ(controller->ActivePopup(), popup);
    EXPECT_EQ(popup->MessageText(), "one");
    EXPECT_EQ(popup->OkButtonText(), "OK 1");
    EXPECT_EQ(popup->CancelButtonText(), "");
    // The expected opacity comes from the controller's own curve at 1.0, so the check does not
    // depend on a number written here.
    const float up = controller->blackBackgroundShowAnimation.Evaluate(1.0f);
    Frames(kHideFrames);
    EXPECT_FLOAT_EQ(controller->PopupBackgroundOpacity(), up) << "the first popup keeps the background";
    popup->PressOk();
    EXPECT_EQ(log.Take(), (Calls{"ok one"}));
    EXPECT_EQ(controller->ActivePopup(), nullptr);
    EXPECT_FALSE(popup->Object().ActiveSelf());
    Frames(kHideFrames);   // over the active panel's hide time
    EXPECT_FLOAT_EQ(controller->PopupBackgroundOpacity(), 0.0f);
    EXPECT_EQ(controller->TopPanel(), a) << "popups never change the panel stack";
}

TEST_F(StackTest, APopupOpenedFromTheLastOnesOkKeepsItsBackground) {
    controller->PushPopup("first", "OK", "", [&] { controller->PushPopup("second", "OK", "", {}, {}); }, {});
    Frames(12);
    popup->PressOk();   // closes the first (its background starts fading), then opens the second
    // 27 frames are three times the hide time, so a fade left running by the first popup would
    // show in the opacity below.
    Frames(3 * kHideFrames);
    EXPECT_EQ(popup->MessageText(), "second");
    EXPECT_FLOAT_EQ(controller->PopupBackgroundOpacity(), controller->blackBackgroundShowAnimation.Evaluate(1.0f));
    EXPECT_TRUE(controller->CanProcessBackKey());
}

TEST_F(StackTest, TheBackKeyGoesToThePopupBeforeThePanel) {
    controller->PushPopup("sure?", "YES", "NO", [&] { log.Write("yes"); }, [&] { log.Write("no"); });
    Frames(12);   // the popup's background fades in; until then the key is blocked
    log.Take();
    world.Push(engine::InputEvent::BackKey());
    Frame();
    EXPECT_EQ(log.Take(), (Calls{"no"})) << "the back key is the popup's cancel";
    EXPECT_EQ(controller->ActivePopup(), nullptr);
    world.Push(engine::InputEvent::BackKey());
    Frame();
    EXPECT_EQ(log.Take(), (Calls{"back PageA"}));
}

TEST_F(StackTest, TheBackKeyDuringATransitionDoesNothingAndReachesTheNewPanelAfterItsFadeIn) {
    controller->PushPanel<PageB>();   // dimmed: after A's hide time its background fades in over 0.2 s
    log.Take();
    for (int i = 0; i < kHideFrames + 12; ++i) {
        world.Push(engine::InputEvent::BackKey());
        Frame();
    }
    Calls calls = log.Take();
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.starts_with("back"); }), 0)
        << "blocked through the transition and the fade";
    EXPECT_TRUE(controller->CanProcessBackKey());
    world.Push(engine::InputEvent::BackKey());
    Frame();
    EXPECT_EQ(log.Count("back PageB"), 1);
}

TEST_F(StackTest, TheDefaultBackKeyOpensTheDailyBonusOnlyWhenItsButtonMayShow) {
    auto& game = static_cast<FakeGame&>(*services.game);
    world.Push(engine::InputEvent::BackKey());
    Frame();
    EXPECT_EQ(log.Count("TryToShowDailyBonus"), 0);
    game.dailyBonusButton = true;
    world.Push(engine::InputEvent::BackKey());
    Frame();
    EXPECT_EQ(log.Count("TryToShowDailyBonus"), 1);
}

// One row of the parameterised test: the factory that builds the popup, its expected message, and
// the exact log entries that OK and cancel must leave.
struct ReadyMade {
    const char* name;
    Popup::PopupParams (*make)(UIController&);
    const char* message;
    Calls onOk;
    Calls onCancel;
};

// Binds the clock argument, since ReadyMade::make is a plain pointer to a function that takes the
// controller alone. The delay expected in the table, 82800 s, is 86400 - 3600.
Popup::PopupParams Notifications(UIController& controller) {
    return Popup::AllowNotifications(controller, [] { return 3600; });   // 01:00 local time
}

class ReadyMadePopups : public StackTest, public testing::WithParamInterface<ReadyMade> {};

TEST_P(ReadyMadePopups, AnswerThroughTheGamesServices) {
    const ReadyMade& made = GetParam();
    for (bool ok : {true, false}) {
        // Lives for the whole loop pass, so the pointer given to PushPopup stays valid through the
        // answer and the closing frames.
        const Popup::PopupParams params = made.make(*controller);
        EXPECT_EQ(params.messageText, made.message);
        EXPECT_EQ(params.okButtonText, "YES");
        EXPECT_EQ(params.cancelButtonText, "NO");
        controller->PushPopup(&params, true);
        log.Take();
        ok ? popup->PressOk() : popup->PressCancel();
        Calls calls = log.Take();
        // An answer can also hide and push panels, as the notifications popup does with the deck.
        // Those hook entries end in a frame number, so they are removed and the rest is compared
        // exactly.
        std::erase_if(calls, [](const std::string& c) { return c.starts_with("hide") || c.starts_with("push"); });
        EXPECT_EQ(calls, ok ? made.onOk : made.onCancel) << (ok ? "OK" : "cancel");
        Frames(2 * kHideFrames);
    }
}

// An empty list means that the answer must leave no entry, as for cancelling QuitGame. The last
// lambda names each case by its row; gtest accepts just letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(
    Sets, ReadyMadePopups,
    testing::Values(ReadyMade{"QuitGame", Popup::QuitGame, "Leave?", {"ApplicationQuit"}, {}},
                    ReadyMade{"AllowNotifications", Notifications, "Remind you?",
                              {"ActivateNotifications", "ScheduleDailyNotification(82800)", "AllowNotifications(true)"},
                              {"AllowNotifications(false)"}},
                    ReadyMade{"SignInToGameCenter", Popup::SignInToGameCenter, "Sign in?",
                              {"SignIn", "SignInOfferShowed"}, {"SignInOfferShowed"}}),
    [](const testing::TestParamInfo<ReadyMade>& info) { return std::string(info.param.name); });

TEST_F(StackTest, TheNotificationsPopupOpensTheDeckEitherWay) {
    for (bool ok : {true, false}) {
        const Popup::PopupParams params = Popup::AllowNotifications(*controller, [] { return 0; });
        controller->PushPopup(&params, true);
        ok ? popup->PressOk() : popup->PressCancel();
        Frames(kHideFrames);
        EXPECT_EQ(controller->TopPanel(), deck) << ok;
        // Takes the deck off again, so that the second pass has to push it anew; left on top, it
        // would satisfy the check whatever cancel did.
        controller->Pop();
        Frames(kHideFrames);
    }
}

} // namespace
