#pragma once

#include "ui/CountdownOfferPanel.h"

// After repeated misses on one hoop: skip the hoop for a rewarded video, or continue from it for
// another; the ring only counts down to the no-thanks button and then waits for the player.
// Which buttons show is up to the remote switches "ShowSkipPanelSkipButtonAd",
// "ShowSkipPanelSkipButtonIAP" and "ShowSkipPanelContinueButton". The purchase button and the
// skip-ring product view need the market and are never shown before it.
class SkipPanel : public CountdownOfferPanel {
public:
    void OnPush(bool permanently) override;
    void OnCountDownAnimated() override;

    // Skip the hoop by video (the skip-by-video button, or the ring while the watch button may
    // be pressed). A video that does not finish leaves the panel as it is.
    void SkipRingByVideo();
    // Continue from the hoop by video; a video that does not finish goes to the lose panel.
    void ContinueByVideo();
    // The no-thanks button.
    void Skip();

    bool SkipForAdShown() const { return _skipForAdShown; }
    bool SkipByPurchaseShown() const { return _skipButtonIAPShown; }
    bool ContinueShown() const { return _continueShown; }

protected:
    void DrawContent(engine::ui::UiFrame& ui) override;

private:
    engine::ui::BigButton _skipForAdButton{{engine::ui::Tone::Purple, {}, 32.0f, 22.0f, {}}};
    bool _skipForAdShown = true;
    bool _skipButtonIAPShown = false;
    bool _continueShown = true;
    bool _marketMissingLogged = false;
};
