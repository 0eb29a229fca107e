/*
 * Builds a cartoon hand from rectangles and circles placed relative to the fingertip, painted in
 * layers so that the overlapping parts read as one shape.
 */
#include "ui/FingerHand.h"

#include "engine/ui/UiPaint.h"

void DrawFingerHand(engine::ui::UiFrame& ui, glm::vec2 fingertip, float scale, float opacity) {
    using namespace engine::ui;
    if (opacity <= 0.0f) return;
    const UiTheme& theme = ui.Theme();
    ui.PushTransform(fingertip, scale, {0.0f, 0.0f}, opacity);
    // Offsets are in unscaled units from the fingertip, which is also the pivot of the transform,
    // so the tip stays on its target at any `scale`.
    const auto at = [&](float x, float y) { return fingertip + glm::vec2(x, y); };
    // The parts overlap on purpose: the finger reaches y 84 while the palm starts at 52, and the
    // cuff starts 8 units above the palm's end.
    const Rect finger{at(-13.0f, 0.0f), at(13.0f, 84.0f)};
    const Rect palm{at(-18.0f, 52.0f), at(60.0f, 128.0f)};
    const Rect cuff{at(-8.0f, 120.0f), at(56.0f, 150.0f)};
    const glm::vec2 knuckles[] = {at(26.0f, 58.0f), at(46.0f, 64.0f)};
    const glm::vec2 thumb = at(-16.0f, 90.0f);

    // One silhouette: every outline first, then every fill over them.
    SoftShadow(ui, palm.Translated({6.0f, 8.0f}), 28.0f, theme.shadow.WithAlpha(1.4f), 14.0f);
    const float line = theme.outline + 1.0f;
    // The corner radius grows by the same amount as the rectangle, which keeps the outline equally
    // thick around the corners.
    FillRect(ui, finger.Expanded(line), theme.ink, 13.0f + line);
    FillRect(ui, palm.Expanded(line), theme.ink, 28.0f + line);
    FillRect(ui, cuff.Expanded(line), theme.ink, 8.0f + line);
    for (const glm::vec2 knuckle : knuckles) FillCircle(ui, knuckle, 14.0f + line, theme.ink);
    FillCircle(ui, thumb, 17.0f + line, theme.ink);

    const Color glove = Color::Hex(0xFFFFFF);
    const Color shade = Color::Hex(0xDCE4F0);
    FillGradient(ui, finger, glove, shade, 13.0f);
    FillGradient(ui, palm, glove, shade, 28.0f);
    for (const glm::vec2 knuckle : knuckles) FillCircleGradient(ui, knuckle, 14.0f, glove, shade);
    FillCircleGradient(ui, thumb, 17.0f, glove, shade);
    FillGradient(ui, cuff, theme.blue.Shade(0.2f), theme.blue.Shade(-0.15f), 8.0f);
    // Creases where the fingers fold.
    const Color crease = theme.ink.WithAlpha(0.35f);
    // Drawn last, since the glove fills would cover them.
    Line(ui, at(14.0f, 70.0f), at(14.0f, 86.0f), crease, 2.5f);
    Line(ui, at(36.0f, 74.0f), at(36.0f, 90.0f), crease, 2.5f);
    Line(ui, at(-6.0f, 34.0f), at(6.0f, 34.0f), crease, 2.0f);
    ui.PopTransform();
}
