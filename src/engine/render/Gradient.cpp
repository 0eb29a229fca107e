/*
 * Stores colour and alpha keys as two independent lists and samples them at a time in 0..1.
 * SetKeys cleans and sorts the lists, and sampling relies on that order because it stops at the
 * first key not before the asked time.
 */
#include "engine/render/Gradient.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float ValidTime(float time) { return std::isfinite(time) ? std::clamp(time, 0.0f, 1.0f) : 0.0f; }

// With keys at 0.2 and 0.6, time 0.3 gives f = 0.25, a quarter of the way to the second. Two keys
// at the same time make a hard step: that exact time takes the earlier key, and anything later
// blends from the later one.
template <typename Key, typename Value, typename Get>
Value Sample(const std::vector<Key>& keys, float time, Value fallback, Get get) {
    if (keys.empty()) return fallback;
    if (time <= keys.front().time) return get(keys.front());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (time <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float f = span > 0.0f ? (time - keys[i - 1].time) / span : 1.0f;
            return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * f;
        }
    }
    return get(keys.back());
}

} // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

Gradient Gradient::Solid(glm::vec4 color) { return Gradient({{glm::vec3(color), 0.0f}}, {{color.a, 0.0f}}); }

Gradient Gradient::Fade(glm::vec4 start, glm::vec4 end) {
    return Gradient({{glm::vec3(start), 0.0f}, {glm::vec3(end), 1.0f}}, {{start.a, 0.0f}, {end.a, 1.0f}});
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    for (auto& key : colorKeys) key.time = ValidTime(key.time);
    for (auto& key : alphaKeys) key.time = ValidTime(key.time);
    // Stable, so keys sharing a time keep the caller's order, which decides the two sides of a
    // hard step.
    std::stable_sort(colorKeys.begin(), colorKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    _colorKeys = std::move(colorKeys);
    _alphaKeys = std::move(alphaKeys);
}

glm::vec4 Gradient::Evaluate(float time) const {
    time = ValidTime(time);
    const glm::vec3 color = Sample(_colorKeys, time, glm::vec3(1.0f), [](const GradientColorKey& k) { return k.color; });
    const float alpha = Sample(_alphaKeys, time, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return {color, alpha};
}

} // namespace engine
