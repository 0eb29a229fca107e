#include "ui/PanelStart.h"

#include "engine/ui/Label.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiPaint.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace {

using namespace engine::ui;

// A basketball of UI shapes: outline, a lit gradient, the seams, a highlight.
void Basketball(UiFrame& ui, glm::vec2 centre, float radius, float spin) {
    const UiTheme& theme = ui.Theme();
    const Color seam = Color::Hex(0x3A1A08);
    FillCircle(ui, centre, radius + theme.outline * 1.6f, theme.ink);
    FillCircleGradient(ui, centre, radius, Color::Hex(0xFFA451), Color::Hex(0xE2561B));
    const float thickness = radius * 0.06f;
    // The seams turn slowly with the ball.
    const glm::vec2 across{std::cos(spin), std::sin(spin)};
    const glm::vec2 along{-across.y, across.x};
    Line(ui, centre - across * radius, centre + across * radius, seam, thickness);
    Line(ui, centre - along * radius, centre + along * radius, seam, thickness);
    const float side = radius * 1.28f;
    Arc(ui, centre - across * side, radius * 0.92f, spin - 0.75f, spin + 0.75f, seam, thickness);
    Arc(ui, centre + across * side, radius * 0.92f, spin + glm::pi<float>() - 0.75f, spin + glm::pi<float>() + 0.75f,
        seam, thickness);
    FillCircle(ui, centre + glm::vec2(-radius * 0.38f, -radius * 0.4f), radius * 0.2f, Color::Hex(0xFFFFFF, 70));
}

} // namespace

void PanelStart::DrawContent(UiFrame& ui) {
    _time += ui.Dt();
    const UiTheme& theme = ui.Theme();
    // A hop: up and down on a bouncing curve, squashed a little where it lands.
    const float hop = std::abs(std::sin(_time * 2.4f));
    const glm::vec2 ball{640.0f, 205.0f - 44.0f * hop};
    const float squash = hop < 0.12f ? 1.0f - (0.12f - hop) * 0.6f : 1.0f;
    // Its shadow on the title's top edge, smaller and fainter the higher it flies.
    const float shadowWidth = 96.0f - 40.0f * hop;
    FillRect(ui, Rect::FromCenter({640.0f, 268.0f}, {shadowWidth, 14.0f}), theme.shadow.WithAlpha(1.6f - 1.2f * hop), 7.0f);
    ui.PushTransform(ball + glm::vec2(0.0f, 58.0f), 1.0f);
    ui.PushTransform(ball, squash);
    Basketball(ui, ball, 58.0f, _time * 0.9f);
    ui.PopTransform();
    ui.PopTransform();

    LabelStyle title;
    title.size = 56.0f;
    title.color = theme.yellow.Shade(0.15f);
    title.outline = theme.ink;
    title.outlineWidth = 5.0f;
    title.shadow = theme.ink.WithAlpha(0.55f);
    title.shadowOffset = {0.0f, 6.0f};
    ui.PushTransform({640.0f, 322.0f}, 1.35f);
    Label(ui, Rect::FromCenter({640.0f, 322.0f}, {620.0f, 76.0f}), Translate("LABEL_GAME_TITLE"), title);
    ui.PopTransform();

    LabelStyle tagline;
    tagline.size = 28.0f;
    tagline.outlineWidth = 3.0f;
    Label(ui, Rect::FromCenter({640.0f, 392.0f}, {900.0f, 40.0f}), Translate("LABEL_START_HINT"), tagline);
}
