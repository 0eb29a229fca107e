#pragma once

#include "engine/ui/Interaction.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTypes.h"
#include "ui/Panel.h"

class AudioSettings;

// The settings page, one row each:
//
//   Sound, Music          a switch (the profile's, saved at once) and a volume slider (heard
//                         while it moves, written to Preferences.json when it is let go)
//   Vibration, Smooth edges  a switch, saved in the profile at once and applied
//
// and a close button (the back key does the same). The no-ads product view and the purchase
// lock over it come with the market; until then neither is shown. Without the run's sound
// settings the Sound and Music rows show a new player's defaults and cannot be changed.
class SettingsPanel : public Panel {
public:
    void OnPush(bool permanently) override;
    void OnBackKeyPressed() override { Close(); }

    // The switches' handlers: store the value in the profile and save it, and apply it.
    void OnToggleSoundValueChanged(bool isOn);
    void OnToggleMusicValueChanged(bool isOn);
    void OnToggleVibrationValueChanged(bool isOn);
    void OnToggleAntialiasingValueChanged(bool isOn);
    // Pops the panel while the close button may be pressed and no purchase blocks the panel.
    void Close();

    bool SoundShown() const { return _sound; }
    bool MusicShown() const { return _music; }
    float SoundVolumeShown() const { return _soundVolume; }
    float MusicVolumeShown() const { return _musicVolume; }
    bool VibrationShown() const { return _vibration; }
    bool AntialiasingShown() const { return _antialiasing; }

    // On the reference screen, for scripted input. A slider's rect is the span its values lie
    // on: its left end is 0 %, its right end 100 %.
    static engine::ui::Rect CardRect();
    static engine::ui::Rect SoundToggleRect();
    static engine::ui::Rect MusicToggleRect();
    static engine::ui::Rect SoundSliderRect();
    static engine::ui::Rect MusicSliderRect();
    static engine::ui::Rect VibrationToggleRect();
    static engine::ui::Rect AntialiasingToggleRect();
    static engine::ui::Rect CloseButtonRect();

protected:
    void OnDisable() override;
    void DrawContent(engine::ui::UiFrame& ui) override;

private:
    struct Row;
    void DrawRow(engine::ui::UiFrame& ui, const Row& row, engine::ui::Toggle& toggle, bool& value,
                 void (SettingsPanel::*changed)(bool), bool enabled);
    void DrawVolume(engine::ui::UiFrame& ui, int row, const char* name, engine::ui::Slider& slider, float& volume,
                    void (AudioSettings::*set)(float));
    bool DrawCloseButton(engine::ui::UiFrame& ui);
    void SaveVolumesIfChanged();

    engine::ui::Toggle _toggleSound;
    engine::ui::Toggle _toggleMusic;
    engine::ui::Toggle _toggleVibration;
    engine::ui::Toggle _toggleAntialiasing;
    engine::ui::Slider _sliderSound;
    engine::ui::Slider _sliderMusic;
    bool _sound = true;           // what the switches and sliders show
    bool _music = true;
    float _soundVolume = 0.0f;
    float _musicVolume = 0.0f;
    bool _vibration = false;
    bool _antialiasing = false;
    bool _volumesChanged = false;       // since they were last written
    bool _handlersSubscribed = false;   // from the end of OnPush until the panel is deactivated
    bool _purchaseLockShown = false;    // the market's purchase lock; never shown before the market
    engine::ui::Spring _closePress{1.0f, 0.0f};
};
