#pragma once

#include "engine/ui/Interaction.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTypes.h"
#include "ui/Panel.h"

// The settings page: the vibration and anti-aliasing switches, each saved in the profile at
// once, and a close button (the back key does the same). The no-ads product view and the
// purchase lock over it come with the market; until then neither is shown.
class SettingsPanel : public Panel {
public:
    void OnPush(bool permanently) override;
    void OnBackKeyPressed() override { Close(); }

    // The switches' handlers: store the value in the profile and save it, and apply it.
    void OnToggleVibrationValueChanged(bool isOn);
    void OnToggleAntialiasingValueChanged(bool isOn);
    // Pops the panel while the close button may be pressed and no purchase blocks the panel.
    void Close();

    bool VibrationShown() const { return _vibration; }
    bool AntialiasingShown() const { return _antialiasing; }

    // On the reference screen, for scripted input.
    static engine::ui::Rect CardRect();
    static engine::ui::Rect VibrationToggleRect();
    static engine::ui::Rect AntialiasingToggleRect();
    static engine::ui::Rect CloseButtonRect();

protected:
    void OnDisable() override;
    void DrawContent(engine::ui::UiFrame& ui) override;

private:
    void DrawRow(engine::ui::UiFrame& ui, int row, std::string_view label, engine::ui::Toggle& toggle, bool& value,
                 void (SettingsPanel::*changed)(bool));
    bool DrawCloseButton(engine::ui::UiFrame& ui);

    engine::ui::Toggle _toggleVibration;
    engine::ui::Toggle _toggleAntialiasing;
    bool _vibration = false;      // what the switches show
    bool _antialiasing = false;
    bool _handlersSubscribed = false;   // from the end of OnPush until the panel is deactivated
    bool _purchaseLockShown = false;    // the market's purchase lock; never shown before the market
    engine::ui::Spring _closePress{1.0f, 0.0f};
};
