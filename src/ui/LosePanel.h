#pragma once

#include "ui/LevelResultPanel.h"

// The lose card: the city of the level, how far the player got, a sad but cheerful ball and
// the restart button, which starts the level over from the start panel.
class LosePanel : public LevelResultPanel {
public:
    void OnPush(bool permanently) override;
    // The restart button.
    void Restart();
    void Replay() {}

protected:
    void DrawContent(engine::ui::UiFrame& ui) override;

private:
    engine::ui::BigButton _buttonRestart{{engine::ui::Tone::Orange, {}, 38.0f, 24.0f, {}}};
};
