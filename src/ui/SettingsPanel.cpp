#include "ui/SettingsPanel.h"

#include "core/GameServices.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelCard.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiPaint.h"
#include "ui/UIController.h"

#include <spdlog/spdlog.h>

#include <glm/gtc/constants.hpp>

namespace {

using namespace engine::ui;

constexpr Rect kCard = Rect::FromCenter({640.0f, 384.0f}, {620.0f, 340.0f});
constexpr float kRowHeight = 104.0f;
constexpr float kRowGap = 22.0f;
constexpr float kRowsTop = 280.0f;
constexpr glm::vec2 kToggleSize{148.0f, 60.0f};

Rect RowRect(int row) {
    return Rect::FromSize({kCard.min.x + 30.0f, kRowsTop + row * (kRowHeight + kRowGap)}, {kCard.Width() - 60.0f, kRowHeight});
}

Rect ToggleIn(const Rect& row) {
    return Rect::FromCenter({row.max.x - 24.0f - kToggleSize.x * 0.5f, row.Center().y}, kToggleSize);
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
        const float start = side < 0 ? pi - 0.6f : -0.6f;
        Arc(ui, centre, size * 0.36f, start, start + 1.2f, white, size * 0.06f);
        Arc(ui, centre, size * 0.5f, start + 0.1f, start + 1.1f, white.WithAlpha(0.7f), size * 0.06f);
    }
}

// A jagged edge that turns smooth: stair steps under one clean stroke.
void AntialiasingIcon(UiFrame& ui, glm::vec2 centre, float size) {
    const Color white = Color::Hex(0xFFFFFF);
    const float step = size * 0.16f;
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 at = centre + glm::vec2(-size * 0.36f + i * step, size * 0.2f - i * step);
        FillRect(ui, Rect::FromSize(at, {step, step}), white.WithAlpha(0.45f), 2.0f);
    }
    Line(ui, centre + glm::vec2(-size * 0.38f, size * 0.36f), centre + glm::vec2(size * 0.36f, -size * 0.38f), white,
         size * 0.1f);
    FillStar(ui, centre + glm::vec2(size * 0.26f, size * 0.22f), size * 0.17f, size * 0.07f, white);
}

} // namespace

Rect SettingsPanel::CardRect() { return kCard; }
Rect SettingsPanel::VibrationToggleRect() { return ToggleIn(RowRect(0)); }
Rect SettingsPanel::AntialiasingToggleRect() { return ToggleIn(RowRect(1)); }
Rect SettingsPanel::CloseButtonRect() { return Rect::FromCenter({kCard.max.x - 14.0f, kCard.min.y + 14.0f}, {72.0f, 72.0f}); }

void SettingsPanel::OnPush(bool permanently) {
    Panel::OnPush(permanently);
    // The switches show the profile first; only then do their changes count.
    _handlersSubscribed = false;
    GameServices* services = Services();
    if (const profile::Profile* player = services ? services->match->PlayerProfile() : nullptr) {
        _vibration = player->settings.isVibrationOn;
        _antialiasing = player->settings.isAntialiasingOn;
    }
    _handlersSubscribed = true;
}

void SettingsPanel::OnDisable() {
    Panel::OnDisable();
    _handlersSubscribed = false;
}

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

void SettingsPanel::DrawRow(UiFrame& ui, int row, std::string_view label, Toggle& toggle, bool& value,
                            void (SettingsPanel::*changed)(bool)) {
    const UiTheme& theme = ui.Theme();
    const Rect strip = RowRect(row);
    FillRect(ui, strip, Color::Hex(0xDCE6F5), 24.0f);
    FillRect(ui, {strip.min + glm::vec2(0.0f, 4.0f), strip.max}, Color::Hex(0xEEF3FB), 24.0f);

    const float badge = strip.Height() * 0.36f;
    const glm::vec2 badgeCentre{strip.min.x + 22.0f + badge, strip.Center().y};
    const Color tone = row == 0 ? theme.orange : theme.purple;
    FillCircle(ui, badgeCentre + glm::vec2(0.0f, 3.0f), badge + theme.outline, theme.ink);
    FillCircle(ui, badgeCentre, badge + theme.outline, theme.ink);
    FillCircleGradient(ui, badgeCentre, badge, tone.Shade(0.25f), tone.Shade(-0.1f));
    if (row == 0) {
        VibrationIcon(ui, badgeCentre, badge * 1.5f);
    } else {
        AntialiasingIcon(ui, badgeCentre, badge * 1.5f);
    }

    LabelStyle text;
    text.size = 34.0f;
    text.color = Color::Hex(0x2A3866);
    text.outlineWidth = 0.0f;
    text.shadow.a = 0;
    text.align = Align::Left;
    const Rect toggleRect = ToggleIn(strip);
    ui.NameTapTarget(row == 0 ? "_toggleVibration" : "_toggleAntialiasing", toggleRect, _handlersSubscribed);
    Label(ui, {{badgeCentre.x + badge + 22.0f, strip.min.y}, {toggleRect.min.x - 16.0f, strip.max.y}}, label, text);
    if (toggle.Draw(ui, toggleRect, value, Translate("LABEL_ON"), Translate("LABEL_OFF")) && _handlersSubscribed)
        (this->*changed)(value);
}

bool SettingsPanel::DrawCloseButton(UiFrame& ui) {
    const UiTheme& theme = ui.Theme();
    const Rect rect = CloseButtonRect();
    ui.NameTapTarget("_closeButton", rect, !_purchaseLockShown && Animator().GetBool(engine::ui::kIsShow));
    const Interaction input = Interact(ui, ui.Id("close"), rect);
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
    return input.clicked;
}

void SettingsPanel::DrawContent(UiFrame& ui) {
    PanelCardStyle style;
    style.header = Tone::Blue;
    PanelCard(ui, kCard, Translate("LABEL_SETTINGS"), style);
    DrawRow(ui, 0, Translate("LABEL_VIBRATION"), _toggleVibration, _vibration,
            &SettingsPanel::OnToggleVibrationValueChanged);
    DrawRow(ui, 1, Translate("LABEL_ANTIALIASING"), _toggleAntialiasing, _antialiasing,
            &SettingsPanel::OnToggleAntialiasingValueChanged);
    if (DrawCloseButton(ui)) Close();
}
