#include "ui/GDPRPanel.h"

#include "core/GameServices.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelCard.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiPaint.h"

#include <spdlog/spdlog.h>

#include <tuple>

namespace {

using namespace engine::ui;

constexpr Rect kCard = Rect::FromCenter({640.0f, 384.0f}, {800.0f, 520.0f});
// The card spans x 240 to 1040, so the row runs from 270 to 1010 and leaves 30 units free on both
// sides.
constexpr Rect kAcceptRow = Rect::FromSize({kCard.min.x + 30.0f, 410.0f}, {kCard.Width() - 60.0f, 88.0f});
constexpr glm::vec2 kToggleSize{148.0f, 60.0f};

// A shield with a tick: the data is kept safe.
void ShieldIcon(UiFrame& ui, glm::vec2 centre, float size) {
    const UiTheme& theme = ui.Theme();
    auto shield = [&](float grow, Color color, glm::vec2 offset) {
        const float w = size * 0.5f + grow;
        const float h = size * 0.6f + grow;
        const glm::vec2 c = centre + offset;
        const glm::vec2 points[] = {
            c + glm::vec2(0.0f, -h),          c + glm::vec2(w, -h * 0.72f), c + glm::vec2(w * 0.92f, h * 0.1f),
            c + glm::vec2(w * 0.5f, h * 0.7f), c + glm::vec2(0.0f, h),      c + glm::vec2(-w * 0.5f, h * 0.7f),
            c + glm::vec2(-w * 0.92f, h * 0.1f), c + glm::vec2(-w, -h * 0.72f),
        };
        FillConvex(ui, points, 8, color);
    };
    // Painted back to front: a copy 5 units lower as the shadow, the outline, a dark rim, then a
    // smaller, lighter face. Another order would cover the inner shapes.
    shield(theme.outline * 1.6f, theme.ink, {0.0f, 5.0f});
    shield(theme.outline * 1.6f, theme.ink, {0.0f, 0.0f});
    shield(0.0f, theme.green.Shade(-0.3f), {0.0f, 0.0f});
    shield(-size * 0.07f, theme.green.Shade(0.15f), {0.0f, -2.0f});
    const glm::vec2 a = centre + glm::vec2(-size * 0.2f, size * 0.02f);
    const glm::vec2 b = centre + glm::vec2(-size * 0.04f, size * 0.2f);
    const glm::vec2 c = centre + glm::vec2(size * 0.24f, -size * 0.2f);
    // The wider dark tick goes first and 3 units lower, so the white one lies on top with a shaded
    // lower edge.
    for (const auto& [offset, color, width] : {std::tuple{glm::vec2(0.0f, 3.0f), theme.green.Shade(-0.55f), 0.14f},
                                               std::tuple{glm::vec2(0.0f, 0.0f), Color::Hex(0xFFFFFF), 0.1f}}) {
        Line(ui, a + offset, b + offset, color, size * width);
        Line(ui, b + offset, c + offset, color, size * width);
    }
}

} // namespace

Rect GDPRPanel::CardRect() { return kCard; }

Rect GDPRPanel::AcceptToggleRect() {
    // Placed from the row's right edge: 1010 - 22 - 74 puts the centre at x 914, so the switch
    // covers 840 to 988.
    return Rect::FromCenter({kAcceptRow.max.x - 22.0f - kToggleSize.x * 0.5f, kAcceptRow.Center().y}, kToggleSize);
}

Rect GDPRPanel::OkButtonRect() { return Rect::FromCenter({kCard.Center().x, kCard.max.y - 66.0f}, {300.0f, 92.0f}); }

void GDPRPanel::OnAwake() {
    BigButtonStyle ok;
    ok.tone = Tone::Green;
    ok.fontSize = 42.0f;
    _okButton = BigButton(ok);
}

void GDPRPanel::OnPush(bool permanently) {
    Panel::OnPush(permanently);
    _answered = false;
    _accept = false;
    // Goes through the handler so that the OK gate is reset together with the switch.
    OnToggleAcceptValueChanged(_accept);
}

void GDPRPanel::OnToggleAcceptValueChanged(bool isAccept) { _okPressable = isAccept; }

void GDPRPanel::PressOk() {
    if (!_okPressable || _answered) return;
    GameServices* services = Services();
    profile::Profile* player = services ? services->match->PlayerProfile() : nullptr;
    if (!player) {
        spdlog::warn("[GDPRPanel] consent given, but there is no profile to keep it in");
        return;
    }
    _answered = true;
    player->__isset.system = true;
    player->system.__set_acceptedGDPR(true);
    spdlog::info("[GDPRPanel] consent accepted");
    services->match->PushStartPanel();
}

void GDPRPanel::DrawContent(UiFrame& ui) {
    PanelCardStyle style;
    style.header = Tone::Green;
    const Rect content = PanelCard(ui, kCard, Translate("LABEL_GDPR_TITLE"), style);

    const float icon = 150.0f;
    const glm::vec2 iconCentre{content.min.x + icon * 0.5f + 6.0f, (content.min.y + kAcceptRow.min.y) * 0.5f};
    ShieldIcon(ui, iconCentre, icon);
    LabelStyle text;
    text.size = 27.0f;
    text.color = Color::Hex(0x2A3866);
    text.outlineWidth = 0.0f;
    text.shadow.a = 0;
    text.wrap = true;
    text.align = Align::Left;
    Label(ui, {{iconCentre.x + icon * 0.5f + 24.0f, content.min.y}, {content.max.x, kAcceptRow.min.y - 12.0f}},
          Translate("LABEL_GDPR_TEXT"), text);

    // Filled twice: the lighter fill starts 4 units lower, which leaves a darker strip along the
    // top edge.
    FillRect(ui, kAcceptRow, Color::Hex(0xDCE6F5), 24.0f);
    FillRect(ui, {kAcceptRow.min + glm::vec2(0.0f, 4.0f), kAcceptRow.max}, Color::Hex(0xEEF3FB), 24.0f);
    LabelStyle accept = text;
    accept.size = 28.0f;
    accept.wrap = false;
    const Rect toggle = AcceptToggleRect();
    ui.NameTapTarget("_acceptToggle", toggle);
    Label(ui, {{kAcceptRow.min.x + 26.0f, kAcceptRow.min.y}, {toggle.min.x - 16.0f, kAcceptRow.max.y}},
          Translate("LABEL_GDPR_ACCEPT"), accept);
    // Handled before the OK button below, so a flip already counts for the OK drawn in the same
    // frame.
    if (_acceptToggle.Draw(ui, toggle, _accept, Translate("LABEL_ON"), Translate("LABEL_OFF")))
        OnToggleAcceptValueChanged(_accept);

    ui.NameTapTarget("_okButton", OkButtonRect(), _okPressable && !_answered);
    if (_okButton.Draw(ui, OkButtonRect(), Translate("BUTTON_OK"), _okPressable)) PressOk();
}
