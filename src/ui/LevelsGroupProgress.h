#pragma once

#include "engine/ui/UiTypes.h"
#include "ui/CityPin.h"
#include "ui/ProgressBar.h"

#include <functional>

class IMatch;

// How far a level is within its group of levels: a bar from the previous group's end (a
// completed pin) to this group's end (a pin still to reach), with the level's own pin riding on
// the bar. A group ends at the level index the level factory gives as its group end
// (IMatch::GetLevelsCountInGroup).
class LevelsGroupProgress {
public:
    ::ProgressBar _progressBar;   // the game's bar, not engine::ui's
    CityPin _cityPinFrom;
    CityPin _cityPinTo;
    CityPin _cityPinProgress;

    // Where the group ends come from; null: every level is a group of its own.
    void UseGroupEnds(const IMatch* match) { _match = match; }

    // `cityIndex` within its own group.
    void SetValue(int cityIndex, bool withAnim, std::function<void()> callback = {});
    // `cityIndex` within the group that ends at `citiesOnLevel`.
    void SetValue(int cityIndex, int citiesOnLevel, bool withAnim, std::function<void()> callback = {});
    // The form the others lead to: the bar runs from `citiesOnPrevLevel` to `citiesOnLevel`. A
    // level that closes its group, shown without animation, shows the next group (empty bar).
    void SetValue(int cityIndex, int citiesOnPrevLevel, int citiesOnLevel, bool withAnim,
                  std::function<void()> callback = {});

    // The group end of `levelIndex`.
    int GroupEnd(int levelIndex) const;
    // The first group end below the level's own, walking down the levels before it; past
    // level 0 it is the group end of -1.
    int PreviousGroupEnd(int levelIndex) const;

    // One frame of the bar's animation.
    void Step() { _progressBar.Step(); }
    // The bar across `rect` with the three pins.
    void Draw(engine::ui::UiFrame& ui, const engine::ui::Rect& rect) const;

private:
    const IMatch* _match = nullptr;
};
