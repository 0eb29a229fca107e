#include "ui/Popup.h"

#include "core/GameServices.h"
#include "engine/assets/JsonReader.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelCard.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiPaint.h"
#include "ui/UIController.h"

#include <spdlog/spdlog.h>

#include <ctime>

namespace {

// AllowNotifications subtracts the seconds since midnight from this: at 22:30:00 the clock gives
// 81000, so the delay is 86400 - 81000 = 5400 seconds. Exactly at midnight it is the whole 86400.
constexpr int kSecondsInDay = 24 * 60 * 60;
constexpr engine::ui::Rect kPopupCard = engine::ui::Rect::FromSize({330.0f, 215.0f}, {620.0f, 330.0f});
constexpr float kButtonHeight = 84.0f;
constexpr float kButtonGap = 30.0f;
constexpr float kCardPadding = 28.0f;
constexpr float kButtonsBottom = 26.0f;

} // namespace

engine::ui::Rect Popup::CardRect() { return kPopupCard; }

// The row's top is 545 - 26 - 84 = 435 in both layouts. A lone OK button is 282 wide, half of the
// padded width 564, centred on x = 640. Beside a cancel button it is (564 - 30) / 2 = 267 wide,
// from x = 358 to 625.
engine::ui::Rect Popup::OkButtonRect(bool withCancel) {
    const float width = kPopupCard.Width() - 2.0f * kCardPadding;
    const float y = kPopupCard.max.y - kButtonsBottom - kButtonHeight;
    if (!withCancel) return engine::ui::Rect::FromCenter({kPopupCard.Center().x, y + kButtonHeight * 0.5f}, {width * 0.5f, kButtonHeight});
    return engine::ui::Rect::FromSize({kPopupCard.min.x + kCardPadding, y}, {(width - kButtonGap) * 0.5f, kButtonHeight});
}

// One button and one gap to the right, 267 + 30 = 297: x = 655 to 922, which leaves the same 28 of
// padding as on the left.
engine::ui::Rect Popup::CancelButtonRect() { return OkButtonRect(true).Translated({OkButtonRect(true).Width() + kButtonGap, 0.0f}); }

void Popup::Configure(const engine::JsonReader& fields) {
    Panel::Configure(fields);
    if (!fields.Failed()) fields.Optional("titleKey", _titleKey);
}

void Popup::OnAwake() {
    engine::ui::BigButtonStyle ok;
    ok.tone = engine::ui::Tone::Green;
    ok.fontSize = 34.0f;
    _okButton = engine::ui::BigButton(ok);
    // Copied once the shared settings are in place, so the two buttons differ only in tone.
    engine::ui::BigButtonStyle cancel = ok;
    cancel.tone = engine::ui::Tone::Pink;
    _cancelButton = engine::ui::BigButton(cancel);
}

void Popup::Fill(std::string text, std::string okButtonText, std::string cancelButtonText, std::function<void()> onOk,
                 std::function<void()> onCancel) {
    _messageText = std::move(text);
    _okButtonText = std::move(okButtonText);
    _cancelButtonText = std::move(cancelButtonText);
    _onOk = std::move(onOk);
    _onCancel = std::move(onCancel);
}

void Popup::Fill(const PopupParams& popupParams) {
    Fill(popupParams.messageText, popupParams.okButtonText, popupParams.cancelButtonText, popupParams.onOk,
         popupParams.onCancel);
}

void Popup::PressOk() {
    // Closing may fill this popup with the previous one's texts and actions: keep ours first.
    const auto onOk = _onOk;
    if (UIController* controller = Controller()) controller->PopPopup(false);
    // Runs after the pop, so that a panel or popup opened by the action is not the one closed
    // above.
    if (onOk) onOk();
}

// The back key comes here too, so the cancel action runs even on a popup that shows only OK.
void Popup::PressCancel() {
    const auto onCancel = _onCancel;
    if (UIController* controller = Controller()) controller->PopPopup(false);
    if (onCancel) onCancel();
}

int Popup::LocalSecondsSinceMidnight() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // A failed conversion counts as midnight, which makes the reminder a full day away.
    if (!localtime_r(&now, &local)) return 0;
    return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

Popup::PopupParams Popup::QuitGame(UIController& controller) {
    GameServices* services = controller.Services();
    return {controller.Translate("LABEL_QUIT_GAME_POPUP"), controller.Translate("BUTTON_YES"),
            controller.Translate("BUTTON_NO"),
            [services] {
                if (services) services->match->ApplicationQuit();
            },
            {}};
}

Popup::PopupParams Popup::AllowNotifications(UIController& controller, std::function<int()> secondsSinceLocalMidnight) {
    GameServices* services = controller.Services();
    UIController* stack = &controller;
    return {controller.Translate("LABEL_NOTIFICATIONS_POPUP"), controller.Translate("BUTTON_YES"),
            controller.Translate("BUTTON_NO"),
            [services, stack, clock = std::move(secondsSinceLocalMidnight)] {
                if (!services) return;
                services->notifications->ActivateNotifications();
                // At the next local midnight.
                services->notifications->ScheduleDailyNotification(kSecondsInDay - clock());
                stack->PushPanel("DeckPanel", false);
                services->analytics->LogAllowNotifications(true);
            },
            [services, stack] {
                if (!services) return;
                stack->PushPanel("DeckPanel", false);
                services->analytics->LogAllowNotifications(false);
            }};
}

Popup::PopupParams Popup::SignInToGameCenter(UIController& controller) {
    GameServices* services = controller.Services();
    return {controller.Translate("GAME_CENTRE_SUBMIT_REQUEST"), controller.Translate("BUTTON_YES"),
            controller.Translate("BUTTON_NO"),
            [services] {
                if (!services) return;
                services->leaderBoard->SignIn([](bool) {});
                services->match->SetLeaderBoardSignInOfferShowed();
            },
            [services] {
                if (services) services->match->SetLeaderBoardSignInOfferShowed();
            }};
}

void Popup::DrawContent(engine::ui::UiFrame& ui) {
    using namespace engine::ui;
    PanelCardStyle style;
    style.header = Tone::Orange;
    const Rect content = PanelCard(ui, kPopupCard, Translate(_titleKey), style);
    LabelStyle message;
    message.size = 30.0f;
    message.color = Color::Hex(0x2A3866);
    message.outlineWidth = 0.0f;
    message.shadow.a = 0;
    message.wrap = true;
    // The text area ends 12 above the button row, at y = 423. Either layout would give the same
    // row top.
    Label(ui, {content.min, {content.max.x, OkButtonRect(true).min.y - 12.0f}}, _messageText, message);
    const bool withCancel = !_cancelButtonText.empty();
    // The press that closes the popup also runs its action; one per frame is enough.
    ui.NameTapTarget("_okButton", OkButtonRect(withCancel));
    if (withCancel) ui.NameTapTarget("_cancelButton", CancelButtonRect());
    if (_okButton.Draw(ui, OkButtonRect(withCancel), _okButtonText)) {
        PressOk();
        // PressOk may have refilled this popup, so withCancel could now disagree with the stored
        // texts. The cancel button is left for the next draw.
        return;
    }
    if (withCancel && _cancelButton.Draw(ui, CancelButtonRect(), _cancelButtonText)) PressCancel();
}
