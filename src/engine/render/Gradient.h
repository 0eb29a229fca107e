#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace engine {

struct GradientColorKey {
    glm::vec3 color{1.0f};   // sRGB 0..1
    float time = 0.0f;       // 0..1
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;       // 0..1
};

// A colour over 0..1 from separate colour and alpha keys, blended linearly between keys and held
// flat before the first and after the last. No keys means white, fully opaque.
class Gradient {
public:
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    static Gradient Solid(glm::vec4 color);
    // From `start` at 0 to `end` at 1, colour and alpha alike.
    static Gradient Fade(glm::vec4 start, glm::vec4 end);

    // Times outside 0..1 are clamped and keys sorted by time.
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& ColorKeys() const { return _colorKeys; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return _alphaKeys; }

    glm::vec4 Evaluate(float time) const;

private:
    std::vector<GradientColorKey> _colorKeys;
    std::vector<GradientAlphaKey> _alphaKeys;
};

} // namespace engine
