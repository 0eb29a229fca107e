#include "ui/SkipPanel.h"

#include "core/GameServices.h"
#include "settings/RemoteSettingProvider.h"

#include <spdlog/spdlog.h>

namespace {

void LogSkipPanelOffer(GameServices* services, AnalyticsADSType type, AnalyticsADSResult result) {
    if (services && services->analytics) services->analytics->LogADSOffer(type, result);
}

} // namespace

void SkipPanel::OnPush(bool permanently) {
    CountdownOfferPanel::OnPush(permanently);
    const RemoteSettingProvider& remote = RemoteSettingProvider::Instance();
    _skipForAdShown = remote.ShowSkipPanelSkipButtonAd();
    _continueShown = remote.ShowSkipPanelContinueButton();
    // Skipping by purchase sells the market's skip-ring product; there is no market to sell it yet.
    _skipButtonIAPShown = false;
    // OnPush can run many times on one panel object, so the flag keeps this message to once per
    // object.
    if (remote.ShowSkipPanelSkipButtonIAP() && !_marketMissingLogged) {
        _marketMissingLogged = true;
        spdlog::info("[SkipPanel] skip by purchase and the skip-ring product view wait for the market: not shown");
    }
}

void SkipPanel::OnCountDownAnimated() {
    const RemoteSettingProvider& remote = RemoteSettingProvider::Instance();
    // The timings are read from the remote settings when the count-down starts, not when the panel
    // is pushed.
    StartCountDown(remote.ContinueCountDownSeconds(), remote.ContinueNoThanksShowDelay(), false, {});
}

void SkipPanel::SkipRingByVideo() {
    if (!Pressable()) return;
    ShowVideo(ADSType::InGameSkip, [this](ADSShowResult result) {
        if (result != ADSShowResult::Finished) {
            spdlog::info("[SkipPanel] skip video {}: the panel stays", ToString(result));
            return;
        }
        if (IMatch* match = Match()) {
            match->Continue();
            match->SkipRing();
        }
    });
    if (GameServices* services = Services(); services && services->analytics) services->analytics->SkipClickByOffer();
}

void SkipPanel::ContinueByVideo() {
    if (!Pressable()) return;
    StopCountDown();
    LogSkipPanelOffer(Services(), AnalyticsADSType::SkipRing, AnalyticsADSResult::WatchClick);
    ShowVideo(ADSType::RestartVideo, [this](ADSShowResult result) {
        if (result != ADSShowResult::Finished) {
            PushLosePanel();
            return;
        }
        if (IMatch* match = Match()) match->Continue();
        LogSkipPanelOffer(Services(), AnalyticsADSType::Continue, AnalyticsADSResult::Watched);
    });
}

// Despite its name this does not skip the hoop: it declines the offer and moves on to the lose
// panel.
void SkipPanel::Skip() {
    PushLosePanel();
    LogSkipPanelOffer(Services(), AnalyticsADSType::SkipRing, AnalyticsADSResult::Skip);
}

void SkipPanel::DrawContent(engine::ui::UiFrame& ui) {
    using namespace engine::ui;
    const bool pressable = Pressable();
    // The ring skips the hoop while the continue group's watch button could be pressed.
    if (DrawOfferCard(ui, Translate("LABEL_SKIP_TITLE"), Tone::Purple, pressable && _continueShown)) SkipRingByVideo();
    const Rect cardRect = CardRect();
    const bool both = _skipForAdShown && _continueShown;
    const float y = cardRect.max.y - 122.0f;
    // With both buttons the centres are x 485 and 795, so the 300-unit buttons cover 335 to 635
    // and 645 to 945 with a gap of 10. A single button is centred at 640.
    const Rect skipRect = Rect::FromCenter({both ? 640.0f - 155.0f : 640.0f, y}, {300.0f, 92.0f});
    const Rect continueRect = Rect::FromCenter({both ? 640.0f + 155.0f : 640.0f, y}, {300.0f, 92.0f});
    if (_skipForAdShown) {
        ui.NameTapTarget("_skipForAdButton", skipRect, pressable);
        const bool clicked = _skipForAdButton.Draw(ui, skipRect, Translate("BUTTON_SKIP_HOOP"), pressable);
        DrawVideoBadge(ui, skipRect, _skipForAdButton.PressScale());
        // The click is handled only after the badge is drawn, since the badge needs the button's
        // press scale from this same frame.
        if (clicked) SkipRingByVideo();
    }
    if (_continueShown) {
        ui.NameTapTarget("_wathcADSButton", continueRect, pressable);
        const bool clicked = _wathcADSButton.Draw(ui, continueRect, Translate("BUTTON_WATCH_CONTINUE"), pressable);
        DrawVideoBadge(ui, continueRect, _wathcADSButton.PressScale());
        if (clicked) ContinueByVideo();
    }
    if (DrawNoThanks(ui)) Skip();
}
