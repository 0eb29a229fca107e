#pragma once

#include "engine/ui/UiTypes.h"

#include <cstdint>
#include <string>

namespace engine::ui {
class UiFrame;
}

// One look of a city pin: shown or hidden, with the level number on its label.
class CityPinView {
public:
    bool shown = false;
    std::string _levelIndex;   // the label's text

    // A round badge in the given colours with the label inside.
    void Draw(engine::ui::UiFrame& ui, glm::vec2 centre, float radius, engine::ui::Color face) const;
};

// A numbered pin on the group progress: four looks, one shown at a time.
class CityPin {
public:
    enum class CityPinType : std::int32_t { Completed = 1, LastCompleted = 2, NotCompleted = 3, Milestone = 4 };

    // Shows only the view of `cityPin`, labelled `levelIndex`; any other value changes nothing.
    void SetPin(int levelIndex, CityPinType cityPin);

    const CityPinView& View(CityPinType type) const;
    // Whether the view of `type` is shown (none is before the first SetPin).
    bool Shown(CityPinType type) const { return View(type).shown; }
    const std::string& Label() const;

    // Draws the shown view centred on `centre`.
    void Draw(engine::ui::UiFrame& ui, glm::vec2 centre, float radius) const;

private:
    CityPinView _completed;
    CityPinView _lastCompleted;
    CityPinView _notCompleted;
    CityPinView _milestone;
};
