#include "ui/ContinuePanel.h"

#include "core/GameServices.h"
#include "settings/RemoteSettingProvider.h"

namespace {

void LogContinueOffer(GameServices* services, AnalyticsADSResult result) {
    if (services && services->analytics) services->analytics->LogADSOffer(AnalyticsADSType::Continue, result);
}

} // namespace

void ContinuePanel::OnCountDownAnimated() {
    const RemoteSettingProvider& remote = RemoteSettingProvider::Instance();
    StartCountDown(remote.ContinueCountDownSeconds(), remote.ContinueNoThanksShowDelay(), true, [this] { Skip(); });
}

void ContinuePanel::Watch() {
    if (!Pressable()) return;
    StopCountDown();
    LogContinueOffer(Services(), AnalyticsADSResult::WatchClick);
    ShowVideo(ADSType::RestartVideo, [this](ADSShowResult result) {
        if (result != ADSShowResult::Finished) {
            PushLosePanel();
            return;
        }
        GameServices* services = Services();
        if (IMatch* match = Match()) match->Continue();
        LogContinueOffer(services, AnalyticsADSResult::Watched);
    });
}

void ContinuePanel::Skip() {
    PushLosePanel();
    LogContinueOffer(Services(), AnalyticsADSResult::Skip);
}

void ContinuePanel::DrawContent(engine::ui::UiFrame& ui) {
    using namespace engine::ui;
    const bool pressable = Pressable();
    if (DrawOfferCard(ui, Translate("LABEL_CONTINUE_TITLE"), Tone::Green, pressable)) Watch();
    const Rect watch = Rect::FromCenter({640.0f, CardRect().max.y - 122.0f}, {380.0f, 92.0f});
    ui.NameTapTarget("_wathcADSButton", watch, pressable);
    const bool clicked = _wathcADSButton.Draw(ui, watch, Translate("BUTTON_WATCH_CONTINUE"), pressable);
    DrawVideoBadge(ui, watch, _wathcADSButton.PressScale());
    // Watch checks Pressable again, so a video already started by the ring in this frame is not
    // started twice.
    if (clicked) Watch();
    if (DrawNoThanks(ui)) Skip();
}
