#include "ui/LevelsGroupProgress.h"

#include "core/Match.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiPaint.h"

#include <array>
#include <utility>

int LevelsGroupProgress::GroupEnd(int levelIndex) const {
    if (_match) return _match->GetLevelsCountInGroup(levelIndex);
    // Without a match level 3 closes its own group at 3, and the walk in PreviousGroupEnd then
    // stops at 2.
    return levelIndex <= 0 ? 1 : levelIndex;
}

int LevelsGroupProgress::PreviousGroupEnd(int levelIndex) const {
    const int end = GroupEnd(levelIndex);
    // Levels of one group share an end, so the first different value is the group before. If
    // levels 4 to 6 end at 6 and level 3 at 3, level 5 gives 3.
    for (int level = levelIndex - 1; level >= 0; --level) {
        const int before = GroupEnd(level);
        if (before != end) return before;
    }
    return GroupEnd(-1);
}

void LevelsGroupProgress::SetValue(int cityIndex, bool withAnim, std::function<void()> callback) {
    SetValue(cityIndex, GroupEnd(cityIndex), withAnim, std::move(callback));
}

void LevelsGroupProgress::SetValue(int cityIndex, int citiesOnLevel, bool withAnim, std::function<void()> callback) {
    SetValue(cityIndex, PreviousGroupEnd(cityIndex), citiesOnLevel, withAnim, std::move(callback));
}

void LevelsGroupProgress::SetValue(int cityIndex, int citiesOnPrevLevel, int citiesOnLevel, bool withAnim,
                                   std::function<void()> callback) {
    int progress = cityIndex - citiesOnPrevLevel;
    // With a group from 3 to 6, city 6 without animation starts the next group: if that ends at
    // 10, the bar runs from 6 to 10 and is empty. With animation it stays at 3 of 3, so the bar is
    // seen to fill.
    if (cityIndex == citiesOnLevel && !withAnim) {
        citiesOnLevel = GroupEnd(cityIndex + 1);
        citiesOnPrevLevel = cityIndex;
        progress = 0;
    }
    const int total = citiesOnLevel - citiesOnPrevLevel;
    _cityPinFrom.SetPin(citiesOnPrevLevel, CityPin::CityPinType::Completed);
    _cityPinTo.SetPin(citiesOnLevel, CityPin::CityPinType::NotCompleted);
    _cityPinProgress.SetPin(cityIndex, CityPin::CityPinType::Milestone);
    _progressBar.SetValue(static_cast<float>(progress), static_cast<float>(total), withAnim, std::move(callback));
}

void LevelsGroupProgress::Draw(engine::ui::UiFrame& ui, const engine::ui::Rect& rect) const {
    const float radius = rect.Height() * 0.5f;
    // Inset by one pin radius at each end, so the bar runs between the centres of the outer pins.
    const engine::ui::Rect bar{{rect.min.x + radius, rect.Center().y - radius * 0.42f},
                               {rect.max.x - radius, rect.Center().y + radius * 0.42f}};
    _progressBar.Draw(ui, bar, {}, ui.Theme().yellow);
    _cityPinFrom.Draw(ui, {rect.min.x + radius, rect.Center().y}, radius);
    _cityPinTo.Draw(ui, {rect.max.x - radius, rect.Center().y}, radius);
    // The level's own pin rides on the bar's end while the bar is between the two.
    const float fill = _progressBar.SliderValue();
    // At either end the riding pin would cover an outer pin, so it is left out.
    if (fill > 0.001f && fill < 0.999f) {
        const glm::vec2 at{bar.min.x + bar.Width() * fill, rect.Center().y - radius * 1.05f};
        // A small triangle pointing down from the pin to the bar, drawn first so the pin covers
        // its base.
        engine::ui::FillConvex(ui, std::array<glm::vec2, 3>{at + glm::vec2(-radius * 0.3f, radius * 0.5f),
                                                            at + glm::vec2(radius * 0.3f, radius * 0.5f),
                                                            at + glm::vec2(0.0f, radius * 0.95f)}
                                       .data(),
                               3, ui.Theme().ink);
        _cityPinProgress.Draw(ui, at, radius * 0.72f);
    }
}
