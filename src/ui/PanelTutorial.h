#pragma once

#include "engine/events/Event.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiAnimator.h"
#include "engine/ui/UiDrawer.h"
#include "core/Match.h"
#include "ui/FingerTutorial.h"

#include <glm/vec2.hpp>

#include <optional>

class UIController;

// The finger hint over the play area while a new player aims: a hand on the ball, pulling back
// from a pulsing tap marker the way and the length the match says scores (IMatch::
// TutorialPull), with a short caption. Without a pull to show (no match, not found yet) it
// stands at the tap position of the ring point's side. Drawn above every panel.
// It lives for the whole scene on an object under the UIController, which it registers itself
// with as the finger-tutorial overlay (`topPanels.tutorial`).
//
// When it shows (frame by frame):
//   the panel stack shows it for a panel with "haveFingerTutorial", hides it when leaving one;
//   a press anywhere hides it and starts the timer; so does a finished ring-point set-up;
//   the timer waits 0.1 s of game time, then until no slow motion and no win sequence run;
//   then, with no press held and no black background, it shows on the side of the ring point
//   (even index: left, odd: right). It never shows while the tutorial parameter is Off or once
//   the first-level tutorial is finished; it reacts to presses only while the panel on top of
//   the stack asks for it.
//
// Template: {"type": "PanelTutorial", "leftTapHelpPosition": [x, y], "rightTapHelpPosition":
// [x, y]} (on the 1280 x 720 reference screen).
class PanelTutorial : public engine::Component, public engine::ui::UiDrawer, public FingerTutorial {
public:
    static constexpr double kShowDelay = 0.1;   // seconds of game time after the last press

    glm::vec2 leftTapHelpPosition{400.0f, 560.0f};
    glm::vec2 rightTapHelpPosition{880.0f, 560.0f};
    float delayBeforeTutorial = 5.0f;           // kept for the editor; not used

    void ShowTutorial() override;
    void HideTutorial() override;
    // Picks the side of the hint and shows it again after the short wait.
    void StartTimerForTutorial() override;
    static bool IsBallPositionLeft(int index) { return index % 2 == 0; }

    // View state, for tests and tools.
    bool Shown() const { return _anim.GetBool(kShow); }
    bool ShowsLeft() const { return _leftPanel; }
    bool TapMarkersShown() const { return _tapMarkersShown; }
    bool TimerRunning() const { return _waiting.IsRunning(); }
    // The opacity the hint was last drawn at; 0 when the last UI frame drew nothing of it.
    float DrawnOpacity() const { return _drawnOpacity; }

    void Configure(const engine::JsonReader& fields) override;
    void OnUi(engine::ui::UiFrame& ui) override;
    int UiOrder() const override { return 110; }   // above the panels' controller

protected:
    void Awake() override;

private:
    // Set to show the hint, cleared to hide it: its tween fades the whole overlay in and out.
    static constexpr engine::ui::AnimatorParameter kShow = engine::ui::AnimatorParameterId("Show");

    engine::Routine WaitAndShow(double seconds);
    IMatch* Match() const;
    bool TutorialOver() const;
    bool WantedByTopPanel() const;
    // `pull`: where and how the hand pulls, when the match knows.
    void Draw(engine::ui::UiFrame& ui, const std::optional<PullHint>& pull);

    UIController* _controller = nullptr;
    engine::ui::UiAnimator _anim{{0.3f, 0.2f}};
    engine::RoutineHandle _waiting;
    engine::Subscription _ringPointChanged;
    bool _leftPanel = true;          // which of the two hint pictures shows
    bool _tapMarkersShown = false;
    bool _pointerHeld = false;       // a finger or the mouse button is down
    float _time = 0.0f;              // real seconds, for the hand's loop
    float _drawnOpacity = 0.0f;
};
