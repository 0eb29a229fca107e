#include "engine/render/PostProcessing.h"

#include "engine/assets/JsonReader.h"
#include "engine/render/RenderJson.h"

#include <spdlog/fmt/fmt.h>

#include <cmath>

namespace engine {

namespace {

// Both bounds are allowed. A failure is reported at the key and its false result is handed on, so
// calls can be chained with ||.
bool InRange(const JsonReader& fields, std::string_view key, float value, float low, float high) {
    if (std::isfinite(value) && value >= low && value <= high) return true;
    return fields.FailAt(key, fmt::format("must be between {} and {}", low, high));
}

// NaN fails the comparisons and infinity fails the finite check on the sum, so one test covers the
// three channels.
bool Positive(const JsonReader& fields, std::string_view key, glm::vec3 value) {
    if (value.x > 0.0f && value.y > 0.0f && value.z > 0.0f && std::isfinite(value.x + value.y + value.z)) return true;
    return fields.FailAt(key, "must be above 0 in every channel");
}

} // namespace

void PostProcessing::Configure(const JsonReader& fields) {
    bool enabled = Enabled();
    PostProcessSettings read = settings;
    ColorGrading& g = read.grading;
    Vignette& v = read.vignette;
    if (!fields.Optional("enabled", enabled) || !fields.Optional("lift", g.lift) || !fields.Optional("gamma", g.gamma) ||
        !fields.Optional("gain", g.gain) || !fields.Optional("contrast", g.contrast) ||
        !fields.Optional("saturation", g.saturation))
        return;
    if (fields.Has("vignette")) {
        const JsonReader vignette = fields.At("vignette");
        if (!vignette.Optional("intensity", v.intensity) || !vignette.Optional("smoothness", v.smoothness) ||
            !OptionalColor(vignette, "color", v.color) || !InRange(vignette, "intensity", v.intensity, 0.0f, 1.0f) ||
            !InRange(vignette, "smoothness", v.smoothness, 0.0f, 1.0f))
            return;
    }
    // These checks see the merged values, so a key the template leaves out is judged by the value
    // it keeps.
    if (!Positive(fields, "gamma", g.gamma) || !Positive(fields, "gain", g.gain) ||
        !InRange(fields, "contrast", g.contrast, 0.0f, 4.0f) || !InRange(fields, "saturation", g.saturation, 0.0f, 4.0f) ||
        !InRange(fields, "lift", g.lift.x, -1.0f, 1.0f) || !InRange(fields, "lift", g.lift.y, -1.0f, 1.0f) ||
        !InRange(fields, "lift", g.lift.z, -1.0f, 1.0f))
        return;
    // Nothing returns early past this point, so settings and enabled state change together.
    settings = read;
    SetEnabled(enabled);
}

} // namespace engine
