#include "ui/SettingsPanel.h"

#include "core/GameServices.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelCard.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiPaint.h"
#include "settings/AudioSettings.h"
#include "ui/UIController.h"

#include <spdlog/spdlog.h>

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <string>

namespace {

using namespace engine::ui;

constexpr Rect kCard = Rect::FromCenter({640.0f, 384.0f}, {760.0f, 506.0f});
constexpr float kRowHeight = 92.0f;
constexpr float kRowGap = 14.0f;
constexpr float kRowsTop = kCard.min.y + 68.0f;
constexpr glm::vec2 kToggleSize{148.0f, 60.0f};
constexpr float kLabelWidth = 120.0f;       // the label column of a row with a slider
constexpr float kSliderHeight = 40.0f;

enum RowIndex { kSoundRow = 0, kMusicRow = 1, kVibrationRow = 2, kAntialiasingRow = 3 };

Rect RowRect(int row) {
    return Rect::FromSize({kCard.min.x + 30.0f, kRowsTop + row * (kRowHeight + kRowGap)}, {kCard.Width() - 60.0f, kRowHeight});
}

float BadgeRadius(const Rect& row) { return row.Height() * 0.36f; }
// Past the badge, on a whole unit (so is each slider, whose middle is then a whole pixel).
float LabelLeft(const Rect& row) { return std::round(row.min.x + 44.0f + 2.0f * BadgeRadius(row)); }

// The switch sits 24 units inside the row's right edge, centred in height: with the row ending at
// x 920 its centre is 920 - 24 - 74 = 822, so it covers x 748 to 896.
Rect ToggleIn(const Rect& row) {
    return Rect::FromCenter({row.max.x - 24.0f - kToggleSize.x * 0.5f, row.Center().y}, kToggleSize);
}

Rect SliderIn(const Rect& row) {
    const float left = LabelLeft(row) + kLabelWidth + 10.0f;
    const float right = ToggleIn(row).min.x - 28.0f;
    return {{left, row.Center().y - kSliderHeight * 0.5f}, {right, row.Center().y + kSliderHeight * 0.5f}};
}

// The slider's values run between its knob's centre at either end.
Rect ValueSpan(const Rect& slider) {
    const float knob = slider.Height() * 0.5f;
    return {{slider.min.x + knob, slider.min.y}, {slider.max.x - knob, slider.max.y}};
}

// A loudspeaker with two sound waves.
void SoundIcon(UiFrame& ui, glm::vec2 c, float size) {
    const Color white = Color::Hex(0xFFFFFF);
    FillRect(ui, {{c.x - 0.34f * size, c.y - 0.12f * size}, {c.x - 0.14f * size, c.y + 0.12f * size}}, white, 0.03f * size);
    const glm::vec2 cone[] = {{c.x - 0.16f * size, c.y - 0.12f * size},
                              {c.x + 0.04f * size, c.y - 0.32f * size},
                              {c.x + 0.04f * size, c.y + 0.32f * size},
                              {c.x - 0.16f * size, c.y + 0.12f * size}};
    FillConvex(ui, cone, 4, white);
    Arc(ui, {c.x + 0.04f * size, c.y}, 0.17f * size, -0.8f, 0.8f, white, 0.07f * size);
    Arc(ui, {c.x + 0.04f * size, c.y}, 0.32f * size, -0.8f, 0.8f, white.WithAlpha(0.7f), 0.07f * size);
}

// Two beamed eighth notes.
void MusicIcon(UiFrame& ui, glm::vec2 c, float size) {
    const Color white = Color::Hex(0xFFFFFF);
    const float head = 0.11f * size;
    const glm::vec2 left{c.x - 0.2f * size, c.y + 0.22f * size};
    const glm::vec2 right{c.x + 0.2f * size, c.y + 0.14f * size};
    const float beamDrop = right.y - left.y;
    const glm::vec2 leftTop{left.x + head * 0.9f, c.y - 0.26f * size};
    const glm::vec2 rightTop{right.x + head * 0.9f, leftTop.y + beamDrop};
    FillCircle(ui, left, head, white);
    FillCircle(ui, right, head, white);
    Line(ui, {leftTop.x, left.y}, leftTop, white, 0.06f * size);
    Line(ui, {rightTop.x, right.y}, rightTop, white, 0.06f * size);
    Line(ui, leftTop, rightTop, white, 0.12f * size);
}

// A phone shaking between two pairs of waves.
void VibrationIcon(UiFrame& ui, glm::vec2 centre, float size) {
    const Color white = Color::Hex(0xFFFFFF);
    const Rect phone = Rect::FromCenter(centre, {size * 0.42f, size * 0.72f});
    FillRect(ui, phone, white, size * 0.08f);
    FillRect(ui, phone.Expanded(-size * 0.06f), Color::Hex(0xFF9A1F).Shade(-0.25f), size * 0.04f);
    FillCircle(ui, {centre.x, phone.max.y - size * 0.09f}, size * 0.035f, white);
    const float pi = glm::pi<float>();
    for (float side : {-1.0f, 1.0f}) {
        // Both arcs of a side are centred on the horizontal, at angle pi on the left and 0 on the
        // right: the inner one reaches 0.6 radians to either side, the outer one 0.5.
        const float start = side < 0 ? pi - 0.6f : -0.6f;
        Arc(ui, centre, size * 0.36f, start, start + 1.2f, white, size * 0.06f);
        Arc(ui, centre, size * 0.5f, start + 0.1f, start + 1.1f, white.WithAlpha(0.7f), size * 0.06f);
    }
}

// A jagged edge that turns smooth: stair steps under one clean stroke.
void AntialiasingIcon(UiFrame& ui, glm::vec2 centre, float size) {
    const Color white = Color::Hex(0xFFFFFF);
    const float step = size * 0.16f;
    // Each square is shifted by exactly its own width and height, so neighbours touch at their
    // corners and form the stairs that the stroke below then covers.
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 at = centre + glm::vec2(-size * 0.36f + i * step, size * 0.2f - i * step);
        FillRect(ui, Rect::FromSize(at, {step, step}), white.WithAlpha(0.45f), 2.0f);
    }
    Line(ui, centre + glm::vec2(-size * 0.38f, size * 0.36f), centre + glm::vec2(size * 0.36f, -size * 0.38f), white,
         size * 0.1f);
    FillStar(ui, centre + glm::vec2(size * 0.26f, size * 0.22f), size * 0.17f, size * 0.07f, white);
}

std::string PercentText(float volume) { return std::to_string(static_cast<int>(std::lround(volume * 100.0f))) + "%"; }

} // namespace

// How a row looks: its picture, label and switch; `volume` set for a row with a slider.
struct SettingsPanel::Row {
    int index;
    std::string_view label;
    std::string_view toggleName;
    Color tone;
    void (*icon)(UiFrame&, glm::vec2, float);
    const float* volume = nullptr;
};

Rect SettingsPanel::CardRect() { return kCard; }
Rect SettingsPanel::SoundToggleRect() { return ToggleIn(RowRect(kSoundRow)); }
Rect SettingsPanel::MusicToggleRect() { return ToggleIn(RowRect(kMusicRow)); }
Rect SettingsPanel::SoundSliderRect() { return ValueSpan(SliderIn(RowRect(kSoundRow))); }
Rect SettingsPanel::MusicSliderRect() { return ValueSpan(SliderIn(RowRect(kMusicRow))); }
Rect SettingsPanel::VibrationToggleRect() { return ToggleIn(RowRect(kVibrationRow)); }
Rect SettingsPanel::AntialiasingToggleRect() { return ToggleIn(RowRect(kAntialiasingRow)); }
Rect SettingsPanel::CloseButtonRect() { return Rect::FromCenter({kCard.max.x - 14.0f, kCard.min.y + 14.0f}, {72.0f, 72.0f}); }

void SettingsPanel::OnPush(bool permanently) {
    Panel::OnPush(permanently);
    // The switches show the profile first; only then do their changes count.
    _handlersSubscribed = false;
    GameServices* services = Services();
    const profile::Profile* player = services ? services->match->PlayerProfile() : nullptr;
    if (player) {
        _vibration = player->settings.isVibrationOn;
        _antialiasing = player->settings.isAntialiasingOn;
    }
    if (const AudioSettings* audio = services ? services->audio : nullptr) {
        _sound = audio->SoundOn(player);
        _music = audio->MusicOn(player);
        _soundVolume = audio->SoundVolume();
        _musicVolume = audio->MusicVolume();
    } else {
        _sound = _music = true;
        _soundVolume = Preferences::kDefaultSoundVolume;
        _musicVolume = Preferences::kDefaultMusicVolume;
    }
    _volumesChanged = false;
    _handlersSubscribed = true;
}

void SettingsPanel::OnDisable() {
    Panel::OnDisable();
    SaveVolumesIfChanged();   // a slider still held when the panel went
    _handlersSubscribed = false;
}

namespace {

// A Sound or Music switch: into the profile through the sound settings, then the profile saved.
void SwitchAudio(GameServices* services, bool isOn, void (AudioSettings::*set)(profile::Profile&, bool), const char* what) {
    profile::Profile* player = services ? services->match->PlayerProfile() : nullptr;
    if (!player || !services->audio) {
        spdlog::warn("[SettingsPanel] {} {}: no {} to keep it in", what, isOn ? "on" : "off", player ? "sound settings" : "profile");
        return;
    }
    (services->audio->*set)(*player, isOn);
    services->match->SaveProfile();
}

} // namespace

void SettingsPanel::OnToggleSoundValueChanged(bool isOn) { SwitchAudio(Services(), isOn, &AudioSettings::SetSoundOn, "sound"); }

void SettingsPanel::OnToggleMusicValueChanged(bool isOn) { SwitchAudio(Services(), isOn, &AudioSettings::SetMusicOn, "music"); }

void SettingsPanel::OnToggleVibrationValueChanged(bool isOn) {
    GameServices* services = Services();
    profile::Profile* player = services ? services->match->PlayerProfile() : nullptr;
    if (!player) {
        spdlog::warn("[SettingsPanel] vibration {}: no profile to keep it in", isOn ? "on" : "off");
        return;
    }
    player->__isset.settings = true;
    player->settings.__set_isVibrationOn(isOn);
    services->match->SaveProfile();
    services->match->SetHapticsOn(isOn);
    services->match->Vibrate();
}

void SettingsPanel::OnToggleAntialiasingValueChanged(bool isOn) {
    GameServices* services = Services();
    profile::Profile* player = services ? services->match->PlayerProfile() : nullptr;
    if (!player) {
        spdlog::warn("[SettingsPanel] anti-aliasing {}: no profile to keep it in", isOn ? "on" : "off");
        return;
    }
    player->__isset.settings = true;
    player->settings.__set_isAntialiasingOn(isOn);
    services->match->SetupAntialiasing(isOn);
    services->match->SaveProfile();
}

void SettingsPanel::Close() {
    // Only the shown panel closes, once: a second press during the hide does nothing.
    UIController* controller = Controller();
    if (_purchaseLockShown || !controller || controller->TopPanel() != this || !Animator().GetBool(engine::ui::kIsShow))
        return;
    controller->Pop(false);
}

void SettingsPanel::SaveVolumesIfChanged() {
    GameServices* services = Services();
    if (!_volumesChanged || !services || !services->audio) return;
    services->audio->SaveVolumes();
    _volumesChanged = false;
}

void SettingsPanel::DrawRow(UiFrame& ui, const Row& row, Toggle& toggle, bool& value, void (SettingsPanel::*changed)(bool),
                            bool enabled) {
    const UiTheme& theme = ui.Theme();
    const Rect strip = RowRect(row.index);
    FillRect(ui, strip, Color::Hex(0xDCE6F5), 24.0f);
    FillRect(ui, {strip.min + glm::vec2(0.0f, 4.0f), strip.max}, Color::Hex(0xEEF3FB), 24.0f);

    const float badge = BadgeRadius(strip);
    const glm::vec2 badgeCentre{strip.min.x + 22.0f + badge, strip.Center().y};
    FillCircle(ui, badgeCentre + glm::vec2(0.0f, 3.0f), badge + theme.outline, theme.ink);
    FillCircle(ui, badgeCentre, badge + theme.outline, theme.ink);
    FillCircleGradient(ui, badgeCentre, badge, row.tone.Shade(0.25f), row.tone.Shade(-0.1f));
    row.icon(ui, badgeCentre, badge * 1.5f);

    LabelStyle text;
    text.size = 34.0f;
    text.color = Color::Hex(0x2A3866);
    text.outlineWidth = 0.0f;
    text.shadow.a = 0;
    text.align = Align::Left;
    const Rect toggleRect = ToggleIn(strip);
    const bool pressable = enabled && _handlersSubscribed;
    ui.NameTapTarget(row.toggleName, toggleRect, pressable);
    const float left = LabelLeft(strip);
    if (row.volume) {
        // The name over the volume it is at.
        const float right = left + kLabelWidth;
        Label(ui, {{left, strip.min.y + 8.0f}, {right, strip.Center().y + 6.0f}}, row.label, text);
        LabelStyle percent = text;
        percent.size = 24.0f;
        percent.color = Color::Hex(0x5B6A94);
        Label(ui, {{left, strip.Center().y + 4.0f}, {right, strip.max.y - 8.0f}}, PercentText(*row.volume), percent);
    } else {
        Label(ui, {{left, strip.min.y}, {toggleRect.min.x - 16.0f, strip.max.y}}, row.label, text);
    }
    if (toggle.Draw(ui, toggleRect, value, Translate("LABEL_ON"), Translate("LABEL_OFF"), enabled) && pressable)
        (this->*changed)(value);
}

void SettingsPanel::DrawVolume(UiFrame& ui, int row, const char* name, Slider& slider, float& volume,
                               void (AudioSettings::*set)(float)) {
    GameServices* services = Services();
    AudioSettings* audio = services ? services->audio : nullptr;
    const bool enabled = audio && _handlersSubscribed;
    const Rect rect = SliderIn(RowRect(row));
    ui.NameTapTarget(name, ValueSpan(rect), enabled);
    const bool wasHeld = slider.Dragging();
    if (slider.Draw(ui, rect, volume, 0.0f, 1.0f, enabled) && enabled) {
        volume = WholePercent(volume);
        (audio->*set)(volume);   // heard at once
        _volumesChanged = true;
    }
    if (wasHeld && !slider.Dragging()) SaveVolumesIfChanged();
}

bool SettingsPanel::DrawCloseButton(UiFrame& ui) {
    const UiTheme& theme = ui.Theme();
    const Rect rect = CloseButtonRect();
    ui.NameTapTarget("_closeButton", rect, !_purchaseLockShown && Animator().GetBool(engine::ui::kIsShow));
    const Interaction input = Interact(ui, ui.Id("close"), rect);
    // The spring moves the drawn radius towards 88% while the button is held under the pointer,
    // from 36 to about 31.7 units, and back to full size otherwise. The pressed area stays the
    // full 72 x 72 rectangle throughout.
    _closePress.Advance(input.held && input.hovered ? 0.88f : 1.0f, ui.Dt(), 900.0f, 22.0f);
    const glm::vec2 centre = rect.Center();
    const float radius = rect.Width() * 0.5f * _closePress.value;
    FillCircle(ui, centre + glm::vec2(0.0f, 5.0f), radius + theme.outline, theme.ink);
    FillCircle(ui, centre, radius + theme.outline, theme.ink);
    FillCircle(ui, centre + glm::vec2(0.0f, 3.0f), radius, theme.pink.Shade(-0.35f));
    FillCircleGradient(ui, centre, radius - 3.0f, theme.pink.Shade(0.25f), theme.pink.Shade(-0.05f));
    const float arm = radius * 0.38f;
    for (const glm::vec2 direction : {glm::vec2(1.0f, 1.0f), glm::vec2(1.0f, -1.0f)}) {
        Line(ui, centre - direction * arm + glm::vec2(0.0f, 2.0f), centre + direction * arm + glm::vec2(0.0f, 2.0f),
             theme.pink.Shade(-0.6f), radius * 0.26f);
        Line(ui, centre - direction * arm, centre + direction * arm, Color::Hex(0xFFFFFF), radius * 0.2f);
    }
    // The click is reported without looking at the purchase lock or the show state; Close makes
    // those checks.
    return input.clicked;
}

void SettingsPanel::DrawContent(UiFrame& ui) {
    const UiTheme& theme = ui.Theme();
    PanelCardStyle style;
    style.header = Tone::Blue;
    PanelCard(ui, kCard, Translate("LABEL_SETTINGS"), style);
    const bool audio = Services() && Services()->audio;
    DrawRow(ui, {kSoundRow, Translate("LABEL_SOUND"), "_toggleSound", theme.green, &SoundIcon, &_soundVolume}, _toggleSound,
            _sound, &SettingsPanel::OnToggleSoundValueChanged, audio);
    DrawVolume(ui, kSoundRow, "_sliderSound", _sliderSound, _soundVolume, &AudioSettings::SetSoundVolume);
    DrawRow(ui, {kMusicRow, Translate("LABEL_MUSIC"), "_toggleMusic", theme.pink, &MusicIcon, &_musicVolume}, _toggleMusic,
            _music, &SettingsPanel::OnToggleMusicValueChanged, audio);
    DrawVolume(ui, kMusicRow, "_sliderMusic", _sliderMusic, _musicVolume, &AudioSettings::SetMusicVolume);
    DrawRow(ui, {kVibrationRow, Translate("LABEL_VIBRATION"), "_toggleVibration", theme.orange, &VibrationIcon},
            _toggleVibration, _vibration, &SettingsPanel::OnToggleVibrationValueChanged, true);
    DrawRow(ui, {kAntialiasingRow, Translate("LABEL_ANTIALIASING"), "_toggleAntialiasing", theme.purple, &AntialiasingIcon},
            _toggleAntialiasing, _antialiasing, &SettingsPanel::OnToggleAntialiasingValueChanged, true);
    if (DrawCloseButton(ui)) Close();
}
