/*
 * Translates the template property names into material fields, and flattens a material into the
 * values the renderer draws. The setters log unknown names, while the getters answer them with an
 * empty optional. Resolve works on a copy, so a running tween leaves the stored colour as it was.
 */
#include "engine/render/Material.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr std::string_view kColor = "_Color";
constexpr std::string_view kColor2 = "_Color2";
constexpr std::string_view kStep = "_Step";

// NaN needs its own test because std::clamp would let it through; infinities also become 0.
float Clamp01(float value) { return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f; }

} // namespace

bool Material::SetColor(std::string_view name, glm::vec4 value) {
    if (name == kColor) {
        color = value;
        return true;
    }
    if (name == kColor2) {
        color2 = value;
        return true;
    }
    spdlog::warn("[Material] no colour property \"{}\"", name);
    return false;
}

bool Material::SetFloat(std::string_view name, float value) {
    if (name == kStep) {
        step = value;
        return true;
    }
    spdlog::warn("[Material] no float property \"{}\"", name);
    return false;
}

std::optional<glm::vec4> Material::GetColor(std::string_view name) const {
    if (name == kColor) return color;
    if (name == kColor2) return color2;
    return std::nullopt;
}

std::optional<float> Material::GetFloat(std::string_view name) const {
    if (name == kStep) return step;
    return std::nullopt;
}

ResolvedMaterial Resolve(const Material& material) {
    ResolvedMaterial out{material.color, material.color2, Clamp01(material.step), false};
    if (material.tween.active) {
        (material.tween.target == MaterialColor::Color ? out.color : out.color2) = material.tween.Evaluate();
    }
    // Comes after the tween so that a tweened alpha is scaled too: alpha 0.8 at opacity 0.5 gives
    // 0.4.
    out.color.a = Clamp01(out.color.a) * Clamp01(material.opacity);
    out.transparent = out.color.a < 0.999f;
    return out;
}

} // namespace engine
