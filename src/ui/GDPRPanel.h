#pragma once

#include "engine/ui/BigButton.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTypes.h"
#include "ui/Panel.h"

// The consent page, shown before anything else while the consent rule asks for it: what the
// game does with the player's data, a consent switch and an OK button that is pressable only
// while the switch is on. OK records the consent in the profile (saved at the next save point)
// and lets the match controller choose the next panel; the rule never asks again after that.
class GDPRPanel : public Panel {
public:
    void OnPush(bool permanently) override;

    // The consent switch's handler: OK is pressable exactly while it is on.
    void OnToggleAcceptValueChanged(bool isAccept);
    // Sets `SystemData.acceptedGDPR`, then `Game.PushStartPanel()`.
    void PressOk();

    bool OkPressable() const { return _okPressable; }
    bool Accepting() const { return _accept; }

    // On the reference screen, for scripted input.
    static engine::ui::Rect CardRect();
    static engine::ui::Rect AcceptToggleRect();
    static engine::ui::Rect OkButtonRect();

protected:
    void OnAwake() override;
    void DrawContent(engine::ui::UiFrame& ui) override;

private:
    engine::ui::Toggle _acceptToggle;
    engine::ui::BigButton _okButton;
    bool _accept = false;        // the switch starts off: consent is the player's own act
    bool _okPressable = false;
    bool _answered = false;      // OK was pressed in this showing
};
