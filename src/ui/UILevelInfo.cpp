#include "ui/UILevelInfo.h"

#include "engine/scene/Component.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiPaint.h"

#include <glm/common.hpp>

#include <algorithm>
#include <utility>

namespace {

using engine::ui::Color;
using engine::ui::Rect;

// Adding 0.5 before the truncating cast rounds to the nearest byte: 0.42 gives 107.1, then 107.6,
// stored as 107. The clamp comes first so that 1.0 ends at 255.5, stored as 255, and no value
// falls outside a byte.
Color ToColor(const glm::vec4& c) {
    const glm::vec4 v = glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f;
    return {static_cast<std::uint8_t>(v.r), static_cast<std::uint8_t>(v.g), static_cast<std::uint8_t>(v.b),
            static_cast<std::uint8_t>(v.a)};
}

std::string ReplaceAll(std::string text, std::string_view what, std::string_view with) {
    // An empty search text matches at every position, so the loop below would never end.
    if (what.empty()) return text;
    // The search resumes after the inserted text, so a replacement that itself contains the
    // searched text is not expanded again.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// The skyline: every block standing on the card's base line, a pointed roof where it has one.
void DrawSkyline(engine::ui::UiFrame& ui, const Rect& area, const Silhouette& skyline, Color color) {
    for (const Silhouette::Block& block : skyline.blocks) {
        // Block sizes are fractions of the area. With an area 100 wide, a left of 0.9 and a width
        // of 0.3 span 90 to 100, cut at the right edge.
        const float left = area.min.x + std::clamp(block.left, 0.0f, 1.0f) * area.Width();
        const float right = std::min(area.max.x, left + std::max(block.width, 0.0f) * area.Width());
        const float top = area.max.y - std::clamp(block.height, 0.0f, 1.0f) * area.Height();
        // A block without width, or one starting at the right edge, is skipped together with its
        // roof.
        if (right <= left) continue;
        engine::ui::FillRect(ui, Rect{{left, top}, {right, area.max.y}}, color);
        if (block.roof > 0.0f) {
            // The roof's height is also a fraction of the area, added above the block; the peak
            // stops at the area's top, so a roof on a very tall block comes out flatter.
            const float peak = std::max(area.min.y, top - block.roof * area.Height());
            const glm::vec2 roof[3] = {{left, top}, {(left + right) * 0.5f, peak}, {right, top}};
            engine::ui::FillConvex(ui, roof, 3, color);
        }
    }
}

} // namespace

void UILevelInfo::Bind(Translator translate, const IMatch* match) {
    _translate = std::move(translate);
    _match = match;
    if (_levelGroupProgress) _levelGroupProgress->UseGroupEnds(match);
}

void UILevelInfo::Setup(const LevelBoardColors& boardColors, const Silhouette& silhouetteSprite, int cityIndex,
                        int citiesOnLevel, int goal, std::string_view currencySymbol, std::string_view cityNameKey) {
    // Without a translator the key itself is the text.
    const auto translate = [this](std::string_view key) { return _translate ? _translate(key) : std::string(key); };
    _nameText = translate(cityNameKey);
    _nameColor = ToColor(boardColors.name);
    // A translation of "MAKE {CITY_GOAL_DIGITS}" with goal 120 and symbol "$" becomes "MAKE 120$";
    // the symbol always goes at the very end, wherever the number stands.
    _goalText = ReplaceAll(translate(LABEL_MAKE), CITY_GOAL_DIGITS, std::to_string(goal)) + std::string(currencySymbol);
    _goalColor = ToColor(boardColors.goal);
    _borderColor = ToColor(boardColors.border);
    _backgroundColor = ToColor(boardColors.background);
    _silhouetteColor = ToColor(boardColors.silhouette);
    _silhouette = silhouetteSprite;
    if (_levelGroupProgress) _levelGroupProgress->SetValue(cityIndex, citiesOnLevel, false);
    _setUp = true;
}

// The card's group end is passed as the number of cities on the level.
void UILevelInfo::Setup(const LevelCard& card, std::string_view currencySymbol) {
    Setup(card.boardColors, card.silhouette, card.levelIndex, card.groupEnd, card.goal, currencySymbol, card.cityName);
}

void UILevelInfo::StartLevelUpAnim(engine::Component& owner, int cityIndexFrom, int cityIndexTo, float delay) {
    _levelUp.Stop();
    _levelUp = owner.StartRoutine(LevelUpAnim(cityIndexFrom, cityIndexTo, delay));
}

// The routine keeps using this card after the wait, so the card must stay at the same address
// until then. The progress is tested again because it is a public member that can be reset
// meanwhile.
engine::Routine UILevelInfo::LevelUpAnim(int cityIndexFrom, int cityIndexTo, float delay) {
    if (_levelGroupProgress) _levelGroupProgress->SetValue(cityIndexFrom, false);
    co_await engine::WaitGameSeconds(delay);
    if (_levelGroupProgress) _levelGroupProgress->SetValue(cityIndexTo, true);
}

void UILevelInfo::Step() {
    if (_levelGroupProgress) _levelGroupProgress->Step();
}

void UILevelInfo::Draw(engine::ui::UiFrame& ui, const Rect& rect) const {
    const engine::ui::UiTheme& theme = ui.Theme();
    const float rounding = 30.0f;
    engine::ui::SoftShadow(ui, rect, rounding, theme.shadow, theme.shadowSpread, {0.0f, 8.0f});
    // Painted from the outside in: each smaller shape covers the middle of the one before, leaving
    // the outline and then a 10-unit border visible.
    engine::ui::FillRect(ui, rect.Expanded(theme.outline), theme.ink, rounding + theme.outline);
    engine::ui::FillRect(ui, rect, _borderColor, rounding);
    const Rect inner = rect.Expanded(-10.0f);
    engine::ui::FillGradient(ui, inner, _backgroundColor.Shade(0.18f), _backgroundColor.Shade(-0.08f), rounding - 8.0f);
    // The skyline fills the lower part of the picture, behind the texts.
    const bool withProgress = _levelGroupProgress.has_value();
    const float progressHeight = withProgress ? 74.0f : 0.0f;
    // With an inner height of 400 and the progress shown, the skyline runs from 136 to 326 below
    // the inner top.
    const Rect skyline{{inner.min.x + 18.0f, inner.min.y + inner.Height() * 0.34f},
                       {inner.max.x - 18.0f, inner.max.y - progressHeight}};
    ui.PushClip(inner);
    DrawSkyline(ui, skyline, _silhouette, _silhouetteColor);
    // The ground starts 4 units above the base line to cover the blocks' feet, and reaches down
    // behind the progress bar.
    engine::ui::FillRect(ui, Rect{{inner.min.x, skyline.max.y - 4.0f}, {inner.max.x, inner.max.y}},
                         _silhouetteColor.Shade(-0.15f), rounding - 8.0f, engine::ui::Corners::Bottom);
    ui.PopClip();

    engine::ui::LabelStyle name;
    name.size = 50.0f;
    name.color = _nameColor;
    name.outline = theme.ink;
    name.outlineWidth = 4.5f;
    name.shadow = theme.ink.WithAlpha(0.5f);
    name.shadowOffset = {0.0f, 4.0f};
    engine::ui::Label(ui, Rect::FromSize(inner.min + glm::vec2(16.0f, 14.0f), {inner.Width() - 32.0f, 60.0f}), _nameText,
                      name);
    engine::ui::LabelStyle goal;
    goal.size = 36.0f;
    goal.color = _goalColor;
    goal.outline = theme.ink;
    goal.outlineWidth = 3.5f;
    engine::ui::Label(ui, Rect::FromSize(inner.min + glm::vec2(16.0f, 76.0f), {inner.Width() - 32.0f, 44.0f}), _goalText,
                      goal);
    if (withProgress) {
        // Margins of 10 above and 12 below leave the bar 52 of the 74 reserved units.
        const Rect bar{{inner.min.x + 26.0f, inner.max.y - progressHeight + 10.0f}, {inner.max.x - 26.0f, inner.max.y - 12.0f}};
        _levelGroupProgress->Draw(ui, bar);
    }
}

LevelCard SampleLevelCard() {
    LevelCard card;
    card.levelIndex = 1;
    card.groupEnd = 2;
    card.goal = 40;
    // A term key, which Setup translates, not the text shown.
    card.cityName = "CITY_PRACTICE_COURT";
    card.boardColors.background = {0.42f, 0.78f, 1.0f, 1.0f};
    card.boardColors.silhouette = {0.16f, 0.42f, 0.78f, 1.0f};
    card.boardColors.name = {1.0f, 0.86f, 0.25f, 1.0f};
    card.boardColors.goal = {1.0f, 1.0f, 1.0f, 1.0f};
    card.boardColors.border = {0.3f, 0.62f, 1.0f, 1.0f};
    card.silhouette.blocks = {{0.03f, 0.13f, 0.45f, 0.0f}, {0.18f, 0.1f, 0.72f, 0.14f}, {0.3f, 0.15f, 0.4f, 0.0f},
                              {0.47f, 0.09f, 0.86f, 0.0f}, {0.58f, 0.14f, 0.55f, 0.2f}, {0.74f, 0.1f, 0.42f, 0.0f},
                              {0.86f, 0.11f, 0.7f, 0.1f}};
    return card;
}
