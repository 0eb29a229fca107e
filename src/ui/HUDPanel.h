#pragma once

#include "engine/ui/BigButton.h"
#include "engine/ui/UiTypes.h"
#include "ui/Panel.h"
#include "ui/ProgressBar.h"

#include <string>

// The in-game page: the level's score ("12$") over its progress bar, a tap hint where a new
// player's finger went down, and the skip-ring button that skips the hoop for a rewarded video.
// It takes the pointer only on its button: everything else is the play area, where the player
// drags to throw. The back key asks whether to quit.
class HUDPanel : public Panel {
public:
    void OnPush(bool permanently) override;
    void OnBackKeyPressed() override;
    void Update() override;

    // The skip button: a rewarded video, and the hoop is skipped once it was watched to the end.
    void PressSkip();
    // Shows the skip button only while the game allows it and a video is there to watch.
    void CheckSkipButton();

    // View state, for tests and tools.
    const std::string& ScoreText() const { return _scoreText; }
    const ::ProgressBar& LevelProgress() const { return _levelProgress; }
    bool TapPointShown() const { return _tapPointShown; }
    glm::vec2 TapPointPosition() const { return _tapPointPosition; }
    bool SkipButtonShown() const { return _skipButtonShown; }
    bool SkipButtonPressable() const { return _skipButtonShown && _skipButtonInteractable; }

    // On the reference screen, for scripted input.
    static engine::ui::Rect ScoreRect();
    static engine::ui::Rect LevelProgressRect();
    static engine::ui::Rect SkipButtonRect();

protected:
    void OnAwake() override;
    void DrawContent(engine::ui::UiFrame& ui) override;

private:
    void DrawTapPoint(engine::ui::UiFrame& ui);

    ::ProgressBar _levelProgress;   // the game's bar, not engine::ui's
    engine::ui::BigButton _skipButton;
    std::string _scoreText = "0$";
    int _cachedScore = -1;
    float _showTapPointTime = 0.0f;   // seconds of game time
    bool _tapPointShown = false;
    glm::vec2 _tapPointPosition{0.0f};   // screen units; drawn in the panel's own
    bool _skipButtonShown = false;
    bool _skipButtonInteractable = false;
    float _tapPulse = 0.0f;           // real seconds, the hint's pulse
};
