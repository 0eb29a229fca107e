/*
 * Draws a round numbered pin in one of four looks. SetPin chooses the look by setting the `shown`
 * flags and writes the number into that view alone. Draw then calls all four views, and the hidden
 * ones return at once, so the flags are the only state that decides what appears.
 */
#include "ui/CityPin.h"

#include "engine/ui/Label.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiPaint.h"

#include <array>
#include <string>

using engine::ui::Color;
using engine::ui::Rect;

// Paints from back to front: shadow, ink rim, face, highlight, number. Sizes follow `radius`: at
// 20 the highlight sits 7 left and 8 up with radius 4.4, and the text size is 21.
void CityPinView::Draw(engine::ui::UiFrame& ui, glm::vec2 centre, float radius, Color face) const {
    if (!shown) return;
    const engine::ui::UiTheme& theme = ui.Theme();
    engine::ui::FillCircle(ui, centre + glm::vec2(0.0f, 3.0f), radius + theme.outline * 1.6f, theme.shadow.WithAlpha(1.5f));
    engine::ui::FillCircle(ui, centre, radius + theme.outline * 1.6f, theme.ink);
    engine::ui::FillCircleGradient(ui, centre, radius, face.Shade(0.25f), face.Shade(-0.12f));
    engine::ui::FillCircle(ui, centre + glm::vec2(-radius * 0.35f, -radius * 0.4f), radius * 0.22f, Color::Hex(0xFFFFFF, 80));
    engine::ui::LabelStyle style;
    style.size = radius * 1.05f;
    style.outlineWidth = 2.5f;
    engine::ui::Label(ui, Rect::FromCenter(centre, {radius * 1.7f, radius * 1.3f}), _levelIndex, style);
}

void CityPin::SetPin(int levelIndex, CityPinType cityPin) {
    CityPinView* shown = nullptr;
    switch (cityPin) {
    case CityPinType::Completed: shown = &_completed; break;
    case CityPinType::LastCompleted: shown = &_lastCompleted; break;
    case CityPinType::NotCompleted: shown = &_notCompleted; break;
    case CityPinType::Milestone: shown = &_milestone; break;
    }
    if (!shown) return;
    // One pass shows the chosen view and hides the rest, so two looks can't be shown together.
    for (CityPinView* view : {&_completed, &_lastCompleted, &_notCompleted, &_milestone}) view->shown = view == shown;
    shown->_levelIndex = std::to_string(levelIndex);
}

const CityPinView& CityPin::View(CityPinType type) const {
    switch (type) {
    case CityPinType::Completed: return _completed;
    case CityPinType::LastCompleted: return _lastCompleted;
    case CityPinType::NotCompleted: return _notCompleted;
    // Milestone shares the final return with values outside the enum, so the reference is valid
    // for any argument.
    case CityPinType::Milestone: break;
    }
    return _milestone;
}

const std::string& CityPin::Label() const {
    for (const CityPinView* view : {&_completed, &_lastCompleted, &_notCompleted, &_milestone})
        if (view->shown) return view->_levelIndex;
    // Static, because the caller gets a reference that must outlive this call. Used until a first
    // SetPin.
    static const std::string none;
    return none;
}

void CityPin::Draw(engine::ui::UiFrame& ui, glm::vec2 centre, float radius) const {
    const engine::ui::UiTheme& theme = ui.Theme();
    _completed.Draw(ui, centre, radius, theme.green);
    _lastCompleted.Draw(ui, centre, radius, theme.yellow);
    _notCompleted.Draw(ui, centre, radius, theme.disabled);
    // A milestone pin is 18% larger: radius 20 becomes 23.6.
    _milestone.Draw(ui, centre, radius * 1.18f, theme.orange);
}
