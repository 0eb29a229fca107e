#pragma once

#include "engine/routine/RoutineHandle.h"
#include "engine/ui/BigButton.h"
#include "engine/ui/UiAnimator.h"
#include "engine/ui/UiTypes.h"
#include "ui/Panel.h"

// The first page a new player sees: how a throw goes (pull back from the ball, let go, into the
// hoop), played on a loop. The "got it" button at the bottom slides in after a few seconds;
// from then on a tap anywhere else starts the game as well (reported apart). The back key asks
// whether to leave the game.
//
// Template fields: those of Panel, and "gotItDelay" (seconds of game time, 4.5 by default).
class PanelHardTutorial : public Panel {
public:
    void OnPush(bool permanently) override;
    void OnBackKeyPressed() override;

    // Got it: reported, then the game starts.
    void PressGotIt();
    // A tap beside the button: only once the button is pressable; reported, then the game starts.
    void PressMissClick();

    bool GotItPressable() const { return _gotItPressable; }
    bool BottomContainerShown() const { return _bottomContainerAnimator.GetBool(engine::ui::kIsShow); }

    // On the reference screen, for scripted input.
    static engine::ui::Rect GotItButtonRect();

    void Configure(const engine::JsonReader& fields) override;

protected:
    void OnAwake() override;
    void DrawContent(engine::ui::UiFrame& ui) override;
    engine::ui::ShowHideLook Look() const override;

private:
    engine::Routine OpenGotIt();
    void StartGame(bool gotIt);
    void DrawThrowLoop(engine::ui::UiFrame& ui);

    engine::ui::BigButton _gotItButton;
    engine::ui::UiAnimator _bottomContainerAnimator{{0.35f, 0.2f}};
    engine::RoutineHandle _openGotIt;
    float _gotItDelay = 4.5f;     // seconds of game time
    bool _gotItPressable = false;
    float _loopTime = 0.0f;       // real seconds of the throw illustration
};
