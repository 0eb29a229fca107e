/*
 * Draws small decorations out of the engine's shape primitives and runs a confetti burst. The free
 * functions keep nothing between calls: place, size and animation phase come in as arguments.
 * Later shapes cover earlier ones, so an ink disc goes down before its fill and the details come
 * last. Confetti does keep state: Restart creates the pieces, and Draw both moves and paints them,
 * so it belongs in the frame loop once per frame. Here y grows downwards, so the angle -pi/2
 * points up and growing angles turn clockwise.
 */
#include "ui/ResultCards.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiPaint.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using namespace engine::ui;

// The search resumes behind the inserted text, so a replacement that contains the placeholder is
// not expanded again. The placeholder must not be empty: an empty one is found at every position
// and the loop would not end.
void ReplacePlaceholder(std::string& text, std::string_view what, std::string_view with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

} // namespace

// Each placeholder may occur several times or not at all. The format "{0} / {1}" with 50 and 200
// gives "50$ / 200$".
std::string FormatPoints(std::string_view format, int points, int target) {
    std::string text(format);
    ReplacePlaceholder(text, "{0}", std::to_string(points) + "$");
    ReplacePlaceholder(text, "{1}", std::to_string(target) + "$");
    return text;
}

void DrawCompletedTick(UiFrame& ui, glm::vec2 centre, float radius) {
    const UiTheme& theme = ui.Theme();
    // The same disc 3 lower shows below the badge as a hard drop shadow.
    FillCircle(ui, centre + glm::vec2(0.0f, 3.0f), radius + theme.outline, theme.ink);
    FillCircle(ui, centre, radius + theme.outline, theme.ink);
    FillCircleGradient(ui, centre, radius, theme.green.Shade(0.3f), theme.green.Shade(-0.15f));
    // The tick runs down from a to b, then up to c. For a radius of 40 the offsets from the centre
    // are (-18, 0), (-4, 14) and (20, -14).
    const glm::vec2 a = centre + glm::vec2(-radius * 0.45f, 0.0f);
    const glm::vec2 b = centre + glm::vec2(-radius * 0.1f, radius * 0.35f);
    const glm::vec2 c = centre + glm::vec2(radius * 0.5f, -radius * 0.35f);
    Line(ui, a, b, Color::Hex(0xFFFFFF), radius * 0.28f);
    Line(ui, b, c, Color::Hex(0xFFFFFF), radius * 0.28f);
}

void DrawScoreBar(UiFrame& ui, const Rect& rect, float fraction, std::string_view text) {
    const UiTheme& theme = ui.Theme();
    engine::ui::ProgressBar(ui, rect, fraction, text, {theme.green, rect.Height() * 0.62f});
    // A coin badge at the left end.
    const glm::vec2 coin{rect.min.x, rect.Center().y};
    // The coin is wider than the bar is high and is centred on its left end: on a bar 40 high the
    // radius is 28.8, so it sticks out to the left, above and below. Callers need to leave room
    // for that.
    const float r = rect.Height() * 0.72f;
    FillCircle(ui, coin + glm::vec2(0.0f, 3.0f), r + theme.outline, theme.ink);
    FillCircle(ui, coin, r + theme.outline, theme.ink);
    FillCircleGradient(ui, coin, r, theme.yellow.Shade(0.35f), theme.orange);
    LabelStyle sign;
    sign.size = r * 1.3f;
    sign.outlineWidth = 2.0f;
    Label(ui, Rect::FromCenter(coin, glm::vec2(r * 2.0f)), "$", sign);
}

void DrawBall(UiFrame& ui, glm::vec2 centre, float radius, std::string_view sprite, float spin, float opacity) {
    const UiTheme& theme = ui.Theme();
    // Carries the opacity for everything drawn until the matching PopTransform, so both ways out
    // of this function must pop it.
    ui.PushTransform(centre, 1.0f, {0.0f, 0.0f}, opacity);
    // An empty or unknown sprite name falls through to the ball drawn from shapes. Only that one
    // uses the spin.
    if (!sprite.empty() && ui.Sprites().Has(sprite)) {
        Image(ui, Rect::FromCenter(centre, glm::vec2(radius * 2.0f)), sprite);
        ui.PopTransform();
        return;
    }
    const Color seam = Color::Hex(0x3A1A08);
    FillCircle(ui, centre, radius + theme.outline * 1.6f, theme.ink);
    FillCircleGradient(ui, centre, radius, Color::Hex(0xFFA451), Color::Hex(0xE2561B));
    const float thickness = radius * 0.06f;
    // Two perpendicular unit vectors that turn with the spin. The seams are built on them and so
    // rotate as one.
    const glm::vec2 across{std::cos(spin), std::sin(spin)};
    const glm::vec2 along{-across.y, across.x};
    Line(ui, centre - across * radius, centre + across * radius, seam, thickness);
    Line(ui, centre - along * radius, centre + along * radius, seam, thickness);
    // The side seams are arcs of circles centred outside the ball, at 1.28 radii. With an arc
    // radius of 0.92 they come within 0.36 radii of the middle, and their ends lie at about 0.87
    // radii, still inside the ball's edge.
    const float side = radius * 1.28f;
    const float pi = glm::pi<float>();
    Arc(ui, centre - across * side, radius * 0.92f, spin - 0.75f, spin + 0.75f, seam, thickness);
    Arc(ui, centre + across * side, radius * 0.92f, spin + pi - 0.75f, spin + pi + 0.75f, seam, thickness);
    // The highlight ignores the spin, so the light seems to stay at the upper left while the ball
    // turns.
    FillCircle(ui, centre + glm::vec2(-radius * 0.38f, -radius * 0.4f), radius * 0.2f, Color::Hex(0xFFFFFF, 70));
    ui.PopTransform();
}

void DrawCountdownRing(UiFrame& ui, glm::vec2 centre, float radius, float fill) {
    const UiTheme& theme = ui.Theme();
    // The finite check comes first because clamp would let a NaN through. A fill that is not
    // finite shows an empty ring.
    const float f = std::isfinite(fill) ? std::clamp(fill, 0.0f, 1.0f) : 0.0f;
    const float thickness = radius * 0.16f;
    // Wider than the track by one outline on each side, so ink shows along both its inner and
    // outer edge.
    StrokeCircle(ui, centre, radius, theme.ink, thickness + theme.outline * 2.0f);
    StrokeCircle(ui, centre, radius, Color::Hex(0x2A3560), thickness);
    if (f > 0.0f) {
        // The mix weight is 0 up to a fill of 0.15, (0.4 - 0.15) / 0.5 = 0.5 at 0.4, and 1 from
        // 0.65 on, so the colour changes only in between.
        const Color warm = Color::Mix(Color::Hex(0xFF4F4F), theme.green, std::clamp((f - 0.15f) / 0.5f, 0.0f, 1.0f));
        // The arc starts at the top and grows clockwise: a fill of 0.25 ends at angle 0, on the
        // right.
        const float top = -glm::half_pi<float>();
        Arc(ui, centre, radius, top, top + glm::two_pi<float>() * f, warm, thickness * 0.8f);
        // A bright bead at the arc's moving end.
        const float end = top + glm::two_pi<float>() * f;
        FillCircle(ui, centre + radius * glm::vec2(std::cos(end), std::sin(end)), thickness * 0.55f, Color::Hex(0xFFFFFF));
    }
}

void DrawVideoBadge(UiFrame& ui, const Rect& button, float pressScale) {
    const UiTheme& theme = ui.Theme();
    // A sticker on the top left corner, so that it never covers the label.
    const float radius = button.Height() * 0.24f * pressScale;
    const glm::vec2 corner = button.min + glm::vec2(button.Height() * 0.12f);
    // Pulls the badge towards the button's centre by the same factor as its radius, so it follows
    // a button scaled about its centre. For a 200 by 100 button at the origin the badge sits at
    // (12, 12), and at (20.8, 15.8) with a scale of 0.9.
    const glm::vec2 centre = button.Center() + (corner - button.Center()) * pressScale;
    FillCircle(ui, centre, radius + theme.outline, theme.ink);
    FillCircle(ui, centre, radius, Color::Hex(0xFFFFFF));
    const std::array<glm::vec2, 3> play{centre + radius * glm::vec2(-0.3f, -0.48f), centre + radius * glm::vec2(0.55f, 0.0f),
                                        centre + radius * glm::vec2(-0.3f, 0.48f)};
    FillConvex(ui, play.data(), 3, theme.ink);
}

// Each ray is a wedge from the centre covering 0.44 of a step, about 11 of 25.7 degrees, with a
// gap after it. Turning by a whole step gives the same picture, so a caller can wrap the turn
// there.
void DrawRays(UiFrame& ui, glm::vec2 centre, float radius, float turn, Color color) {
    constexpr int kRays = 14;
    const float step = glm::two_pi<float>() / kRays;
    for (int i = 0; i < kRays; ++i) {
        const float a = turn + i * step;
        const std::array<glm::vec2, 3> ray{centre, centre + radius * glm::vec2(std::cos(a - step * 0.22f), std::sin(a - step * 0.22f)),
                                           centre + radius * glm::vec2(std::cos(a + step * 0.22f), std::sin(a + step * 0.22f))};
        FillConvex(ui, ray.data(), 3, color);
    }
}

// Draws only the features, so the face itself must already be on screen. The white glints come
// after the eyes they lie on.
void DrawSadFace(UiFrame& ui, glm::vec2 centre, float radius) {
    const Color ink = ui.Theme().ink;
    FillCircle(ui, centre + glm::vec2(-radius * 0.32f, -radius * 0.15f), radius * 0.11f, ink);
    FillCircle(ui, centre + glm::vec2(radius * 0.32f, -radius * 0.15f), radius * 0.11f, ink);
    FillCircle(ui, centre + glm::vec2(-radius * 0.28f, -radius * 0.19f), radius * 0.04f, Color::Hex(0xFFFFFF));
    FillCircle(ui, centre + glm::vec2(radius * 0.36f, -radius * 0.19f), radius * 0.04f, Color::Hex(0xFFFFFF));
    // A frown: the upper part of a circle below the mouth.
    Arc(ui, centre + glm::vec2(0.0f, radius * 0.62f), radius * 0.36f, -glm::pi<float>() * 0.8f, -glm::pi<float>() * 0.2f, ink,
        radius * 0.09f);
    FillCircle(ui, centre + glm::vec2(-radius * 0.55f, radius * 0.12f), radius * 0.12f, Color::Hex(0xFF7A8A, 120));
    FillCircle(ui, centre + glm::vec2(radius * 0.55f, radius * 0.12f), radius * 0.12f, Color::Hex(0xFF7A8A, 120));
}

// Drops whatever is left of an earlier burst. Reseeding makes a burst repeatable for a given seed,
// as long as the order of the random draws below stays the same.
void Confetti::Restart(std::uint32_t seed) {
    _random.seed(seed);
    _pieces.clear();
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (const glm::vec2 origin : {glm::vec2(250.0f, 660.0f), glm::vec2(1030.0f, 660.0f)}) {
        // Both origins lie 390 from the middle, x = 640. The sign leans each burst inwards: 0.15
        // to 0.70 radians off straight up, to the right from the left origin and to the left from
        // the right one.
        const float side = origin.x < 640.0f ? 1.0f : -1.0f;
        for (int i = 0; i < 70; ++i) {
            const float angle = -glm::half_pi<float>() + side * (0.15f + 0.55f * unit(_random));
            const float speed = 700.0f + 650.0f * unit(_random);
            // The braces evaluate left to right, which fixes the order of the draws. The remainder
            // keeps the colour index within 0 to 5 even if rounding lets the generator return
            // exactly 1.
            _pieces.push_back({origin, speed * glm::vec2(std::cos(angle), std::sin(angle)), unit(_random) * 6.28f,
                               (unit(_random) - 0.5f) * 14.0f, 7.0f + 8.0f * unit(_random), 2.2f + 1.6f * unit(_random),
                               static_cast<int>(unit(_random) * 6.0f) % 6, unit(_random) < 0.18f});
        }
    }
}

void Confetti::Draw(UiFrame& ui) {
    if (_pieces.empty()) return;
    const UiTheme& theme = ui.Theme();
    const std::array<Color, 6> colours{theme.yellow, theme.pink, theme.blue, theme.green, theme.orange, theme.purple};
    // A long frame moves the pieces by at most 0.05 seconds, so a stall does not make them jump.
    const float dt = std::min(ui.Dt(), 0.05f);
    for (Piece& p : _pieces) {
        // Heavy air: the burst slows quickly, then the bits flutter down.
        p.velocity *= std::exp(-2.6f * dt);
        // Against the drag above, this pull settles the falling speed near 520 / 2.6 = 200 units
        // per second.
        p.velocity.y += 520.0f * dt;
        p.velocity.x += std::sin(p.angle * 1.7f) * 40.0f * dt;
        p.position += p.velocity * dt;
        p.angle += p.spin * dt;
        p.life -= dt;
        // Pieces fade over their last 0.6 seconds: 0.3 seconds left gives half opacity. The clamp
        // also covers a life that has just gone below zero, since the piece is still drawn once
        // before it is removed.
        const float alpha = std::clamp(p.life / 0.6f, 0.0f, 1.0f);
        const Color colour = colours[static_cast<std::size_t>(p.colour)].WithAlpha(alpha);
        if (p.star) {
            FillStar(ui, p.position, p.size, p.size * 0.45f, colour);
            continue;
        }
        // A paper strip seen turning: its width follows the cosine of its spin.
        const glm::vec2 across = glm::vec2(std::cos(p.angle), std::sin(p.angle)) * p.size * (0.35f + 0.65f * std::abs(std::cos(p.angle * 1.3f)));
        const glm::vec2 along = glm::vec2(-std::sin(p.angle), std::cos(p.angle)) * p.size * 0.45f;
        // The corners go round the strip in order, as a convex outline needs.
        const std::array<glm::vec2, 4> quad{p.position - across - along, p.position + across - along, p.position + across + along,
                                            p.position - across + along};
        FillConvex(ui, quad.data(), 4, colour);
    }
    // Removal waits until the loop is done, because erasing inside it would invalidate its
    // iterators. Once the last piece is gone, Draw returns at its first line until the next
    // Restart.
    std::erase_if(_pieces, [](const Piece& p) { return p.life <= 0.0f || p.position.y > 900.0f; });
}
