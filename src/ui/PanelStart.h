#pragma once

#include "ui/Panel.h"

// The plain start page: the game's name over a bouncing ball, a tagline, and the navigation
// buttons its template gives it (UIAction children). It has only the defaults of Panel.
class PanelStart : public Panel {
protected:
    void DrawContent(engine::ui::UiFrame& ui) override;

private:
    float _time = 0.0f;   // real seconds shown, for the idle bounce
};
