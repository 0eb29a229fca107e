#pragma once

#include "ui/CountdownOfferPanel.h"

// After a missed shot: continue from this hoop for a rewarded video, before the ring runs out.
// The ring and the watch button start the video; no-thanks (shown after a delay) and the end of
// the count-down go to the lose panel.
class ContinuePanel : public CountdownOfferPanel {
public:
    void OnCountDownAnimated() override;

    // The watch action (the watch button, or the ring while the watch button may be pressed).
    void Watch();
    // The skip action: the player declined, by the no-thanks button or by letting time run out.
    void Skip();

protected:
    void DrawContent(engine::ui::UiFrame& ui) override;
};
