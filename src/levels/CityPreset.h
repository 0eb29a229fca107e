#pragma once

#include <string>
#include <vector>

#include "engine/assets/Template.h"

namespace engine {
class JsonReader;
}

// A city to generate streets from: the segments it is built of, the step from one segment to the
// next (world units, per axis, both ends included) and the names it may carry (term keys).
//
// JSON: { "dxMin": 0, "dxMax": 0, "dyMin": 0, "dyMax": 0.4, "dzMin": -14, "dzMax": -12,
//         "availableSegments": ["Levels/Segments/Harbour01", ...],
//         "availableCityName": ["CITY_HARBOUR_BAY", ...] }
// A segment template that cannot be loaded is left out with a log line; a city with no segment
// left, no name or a step range upside down is refused.
struct CityPreset {
    float dxMin = 0.0f, dxMax = 0.0f;
    float dyMin = 0.0f, dyMax = 0.0f;
    float dzMin = -12.0f, dzMax = -12.0f;
    std::vector<engine::TemplatePtr> availableSegments;
    std::vector<std::string> availableCityName;

    bool ReadJson(const engine::JsonReader& reader);
    bool ListsSegment(const engine::TemplatePtr& segment) const;
};
