#include "engine/render/RenderJson.h"

#include "engine/assets/HexColor.h"
#include "engine/render/ParticlePresets.h"

#include <array>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// Accepts a hex string or an array of channels, and allowAlpha decides whether a fourth channel
// may appear in either form.
bool ReadColorChannels(const JsonReader& reader, glm::vec4& out, bool allowAlpha) {
    const auto& value = reader.Value();
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        // Nine characters are '#' and eight digits, RGBA; seven are '#' and six digits, RGB.
        const bool withAlpha = text.size() == 9;
        if (text.empty() || text[0] != '#' || (text.size() != 7 && !(allowAlpha && withAlpha)))
            return reader.Fail(allowAlpha ? "must be \"#RRGGBB\" or \"#RRGGBBAA\"" : "must be \"#RRGGBB\"");
        return ParseHexColor(text, out) || reader.Fail("has a character that is not a hexadecimal digit");
    }
    if (!value.is_array() || value.size() < 3 || value.size() > (allowAlpha ? 4u : 3u))
        return reader.Fail(allowAlpha ? "must be [r, g, b], [r, g, b, a] or \"#RRGGBB\"" : "must be [r, g, b] or \"#RRGGBB\"");
    // Alpha starts at 1, so [0.2, 0.4, 0.6] becomes (0.2, 0.4, 0.6, 1). Working in a local keeps
    // out unchanged if a later channel is refused.
    glm::vec4 color{1.0f};
    for (std::size_t i = 0; i < value.size(); ++i) {
        float channel = 0.0f;
        if (!ReadJson(reader.At(i), channel)) return false;
        // Written as a negated range so that NaN, which fails both comparisons, is refused too.
        if (!(channel >= 0.0f && channel <= 1.0f)) return reader.At(i).Fail("must be from 0 to 1");
        color[static_cast<int>(i)] = channel;
    }
    out = color;
    return true;
}

// Whole numbers at least `least`.
bool OptionalCount(const JsonReader& reader, std::string_view key, int& out, int least) {
    if (!reader.Optional(key, out)) return false;
    return out >= least || reader.FailAt(key, "must be at least " + std::to_string(least));
}

// The value is written to out before it is checked, so callers pass a field of a local copy. An
// absent key still has its existing value checked.
bool OptionalNonNegative(const JsonReader& reader, std::string_view key, float& out) {
    if (!reader.Optional(key, out)) return false;
    return (std::isfinite(out) && out >= 0.0f) || reader.FailAt(key, "must be a number of at least 0");
}

// These tables define the names templates may use. An enumerator without a row cannot be chosen
// from a template, and raising the array size without adding a row leaves an entry with an empty
// name.
constexpr std::array<std::pair<std::string_view, ColorMode>, 3> kColorModes{{
    {"Solid", ColorMode::Solid}, {"VerticalGradient", ColorMode::VerticalGradient}, {"StepFill", ColorMode::StepFill}}};
constexpr std::array<std::pair<std::string_view, FogMode>, 4> kFogModes{{{"Off", FogMode::Off},
                                                                          {"Linear", FogMode::Linear},
                                                                          {"Exponential", FogMode::Exponential},
                                                                          {"ExponentialSquared", FogMode::ExponentialSquared}}};
constexpr std::array<std::pair<std::string_view, BlendMode>, 2> kBlendModes{{{"Alpha", BlendMode::Alpha},
                                                                             {"Additive", BlendMode::Additive}}};
constexpr std::array<std::pair<std::string_view, EmitterShape>, 4> kEmitterShapes{{{"Point", EmitterShape::Point},
                                                                                   {"Sphere", EmitterShape::Sphere},
                                                                                   {"Hemisphere", EmitterShape::Hemisphere},
                                                                                   {"Cone", EmitterShape::Cone}}};
constexpr std::array<std::pair<std::string_view, ParticleLook>, 3> kLooks{{{"SoftDot", ParticleLook::SoftDot},
                                                                           {"Confetti", ParticleLook::Confetti},
                                                                           {"Spark", ParticleLook::Spark}}};

} // namespace

bool ReadColor(const JsonReader& reader, glm::vec4& out) { return ReadColorChannels(reader, out, true); }

// The alpha here only fills the fourth slot and is dropped again; a colour that brings its own
// alpha is refused rather than cut short.
bool ReadColor(const JsonReader& reader, glm::vec3& out) {
    glm::vec4 color{out, 1.0f};
    if (!ReadColorChannels(reader, color, false)) return false;
    out = glm::vec3(color);
    return true;
}

// The object check comes first, so a missing key counts as success only when the reader really
// stands on an object.
bool OptionalColor(const JsonReader& reader, std::string_view key, glm::vec4& out) {
    if (!reader.ExpectObject()) return false;
    return !reader.Has(key) || ReadColor(reader.At(key), out);
}

bool OptionalColor(const JsonReader& reader, std::string_view key, glm::vec3& out) {
    if (!reader.ExpectObject()) return false;
    return !reader.Has(key) || ReadColor(reader.At(key), out);
}

// The kind picks which other keys are read. Box and Quad need "size" and Extrusion needs
// "outline"; the remaining dimensions fall back to defaults. Out is assigned only after the checks
// of that kind have passed.
bool ReadJson(const JsonReader& reader, Shape& out) {
    std::string kind;
    if (!reader.Required("kind", kind)) return false;
    // Shape's factories clamp bad sizes with a log line; templates are refused instead.
    auto positive = [&](std::string_view key, float& value) {
        if (!reader.Optional(key, value)) return false;
        return (std::isfinite(value) && value > 0.0f) || reader.FailAt(key, "must be a number above 0");
    };
    // Takes a vector of whatever length the caller passes, three components for Box and two for
    // Quad. Unlike positive, it fails when the key is absent.
    auto positiveVec = [&](std::string_view key, auto& value) {
        if (!reader.Required(key, value)) return false;
        for (int i = 0; i < value.length(); ++i)
            if (!(std::isfinite(value[i]) && value[i] > 0.0f)) return reader.FailAt(key, "must hold numbers above 0");
        return true;
    };
    // Defaults shared between kinds: radius serves Sphere, Cylinder and Cone, and depth serves
    // Extrusion and House. Changing one affects each kind that reads it.
    float radius = 0.5f, height = 1.0f, major = 0.5f, minor = 0.1f, depth = 1.0f;
    int detail = 2, segments = 16, sides = 8;
    if (kind == "Box") {
        glm::vec3 size{1.0f};
        if (!positiveVec("size", size)) return false;
        out = Shape::Box(size);
    } else if (kind == "Sphere") {
        if (!positive("radius", radius) || !reader.Optional("detail", detail)) return false;
        if (detail < 0 || detail > 4) return reader.FailAt("detail", "must be from 0 to 4");
        out = Shape::Sphere(radius, detail);
    } else if (kind == "Cylinder" || kind == "Cone") {
        // Three is the fewest sides a closed ring can have, hence the lower limit on segments here
        // and on both counts of the torus.
        if (!positive("radius", radius) || !positive("height", height) || !OptionalCount(reader, "segments", segments, 3))
            return false;
        out = kind == "Cylinder" ? Shape::Cylinder(radius, height, segments) : Shape::Cone(radius, height, segments);
    } else if (kind == "Torus") {
        // Replaces the shared default of 16 before the key is read, so "segments" in the template
        // still wins.
        segments = 24;
        if (!positive("majorRadius", major) || !positive("minorRadius", minor) ||
            !OptionalCount(reader, "segments", segments, 3) || !OptionalCount(reader, "sides", sides, 3))
            return false;
        out = Shape::Torus(major, minor, segments, sides);
    } else if (kind == "Quad") {
        glm::vec2 size{1.0f};
        if (!positiveVec("size", size)) return false;
        out = Shape::Quad(size);
    } else if (kind == "Extrusion") {
        std::vector<glm::vec2> outline;
        if (!reader.Required("outline", outline) || !positive("depth", depth)) return false;
        // Fewer than three points cannot enclose an area to extrude.
        if (outline.size() < 3) return reader.FailAt("outline", "needs at least 3 points");
        out = Shape::Extrusion(std::move(outline), depth);
    } else if (kind == "House") {
        float width = 4.0f, wallHeight = 3.0f, roofHeight = 1.5f;
        if (!positive("width", width) || !positive("wallHeight", wallHeight) || !positive("roofHeight", roofHeight) ||
            !positive("depth", depth))
            return false;
        out = Shape::House(width, wallHeight, roofHeight, depth);
    } else {
        return reader.At("kind").Fail("must be one of Box, Sphere, Cylinder, Cone, Torus, Quad, Extrusion, House");
    }
    return true;
}

// Overrides only the keys present, so a template can adjust one property of an existing material.
bool ReadJson(const JsonReader& reader, Material& out) {
    if (!reader.ExpectObject()) return false;
    Material m = out;
    if (!OptionalColor(reader, "_Color", m.color) || !OptionalColor(reader, "_Color2", m.color2) ||
        !reader.Optional("_Step", m.step) || !OptionalNonNegative(reader, "stepSoftness", m.stepSoftness) ||
        !OptionalName(reader, "mode", m.mode, kColorModes) || !reader.Optional("opacity", m.opacity) ||
        !reader.Optional("emission", m.emission) || !reader.Optional("doubleSided", m.doubleSided) ||
        !reader.Optional("fogged", m.fogged) || !reader.Optional("texture", m.texture))
        return false;
    // The negated form refuses NaN as well as values outside the range, here and in the two checks
    // below.
    if (!(m.step >= 0.0f && m.step <= 1.0f)) return reader.FailAt("_Step", "must be from 0 to 1");
    if (!(m.opacity >= 0.0f && m.opacity <= 1.0f)) return reader.FailAt("opacity", "must be from 0 to 1");
    if (!(m.emission >= 0.0f && m.emission <= 1.0f)) return reader.FailAt("emission", "must be from 0 to 1");
    out = std::move(m);
    return true;
}

// Each list is replaced whole or kept whole. A template with only "alphas" keeps the current
// colour keys, while one with two colour entries drops however many there were before.
bool ReadJson(const JsonReader& reader, Gradient& out) {
    if (!reader.ExpectObject()) return false;
    std::vector<GradientColorKey> colors = out.ColorKeys();
    std::vector<GradientAlphaKey> alphas = out.AlphaKeys();
    if (reader.Has("colors")) {
        const JsonReader list = reader.At("colors");
        if (!list.IsArray()) return list.Fail("must be an array");
        colors.assign(list.Size(), {});
        for (std::size_t i = 0; i < list.Size(); ++i) {
            const JsonReader key = list.At(i);
            if (!key.ExpectObject() || !key.Has("color")) return key.FailAt("color", "is missing");
            if (!ReadColor(key.At("color"), colors[i].color) || !key.Required("time", colors[i].time)) return false;
        }
    }
    if (reader.Has("alphas")) {
        const JsonReader list = reader.At("alphas");
        if (!list.IsArray()) return list.Fail("must be an array");
        alphas.assign(list.Size(), {});
        for (std::size_t i = 0; i < list.Size(); ++i)
            if (!list.At(i).Required("alpha", alphas[i].alpha) || !list.At(i).Required("time", alphas[i].time)) return false;
    }
    // Both lists are handed over together, once each key has been read.
    out.SetKeys(std::move(colors), std::move(alphas));
    return true;
}

// Reads the pair as a two-component vector. Equal ends are fine, so [2, 2] gives a constant, while
// [3, 1] is refused.
bool ReadJson(const JsonReader& reader, FloatRange& out) {
    glm::vec2 range{out.min, out.max};
    if (!ReadJson(reader, range)) return false;
    if (!(range.x <= range.y)) return reader.Fail("must be [min, max] with min at most max");
    out = {range.x, range.y};
    return true;
}

// Both keys are required. The sign of the count is not looked at here but in the definition reader
// below.
bool ReadJson(const JsonReader& reader, ParticleBurst& out) {
    return reader.Required("time", out.time) && reader.Required("count", out.count);
}

bool ReadJson(const JsonReader& reader, ParticleSystemDefinition& out) {
    if (!reader.ExpectObject()) return false;
    ParticleSystemDefinition d = out;
    // The preset is applied before the other keys, wherever it stands in the JSON, and replaces
    // the caller's whole definition. {"preset": "Sparks", "drag": 2} is thus the Sparks effect
    // with only its drag changed.
    if (reader.Has("preset")) {
        std::string preset;
        if (!reader.Required("preset", preset)) return false;
        if (preset == "Burst") {
            d = particle_presets::Burst();
        } else if (preset == "Confetti") {
            d = particle_presets::Confetti();
        } else if (preset == "Sparks") {
            d = particle_presets::Sparks();
        } else {
            return reader.At("preset").Fail("must be one of Burst, Confetti, Sparks");
        }
    }
    // Starts from the curve chosen so far, so a template without "sizeOverLife" keeps it.
    std::vector<glm::vec2> sizeOverLife = d.sizeOverLife;
    if (!OptionalNonNegative(reader, "duration", d.duration) || !reader.Optional("looping", d.looping) ||
        !OptionalNonNegative(reader, "emissionRate", d.emissionRate) || !reader.Optional("bursts", d.bursts) ||
        !reader.Optional("lifetime", d.lifetime) || !reader.Optional("speed", d.speed) || !reader.Optional("size", d.size) ||
        !reader.Optional("spin", d.spin) || !OptionalName(reader, "shape", d.shape, kEmitterShapes) ||
        !OptionalNonNegative(reader, "shapeRadius", d.shapeRadius) ||
        !OptionalNonNegative(reader, "coneAngleDegrees", d.coneAngleDegrees) || !reader.Optional("gravity", d.gravity) ||
        !OptionalNonNegative(reader, "drag", d.drag) || !reader.Optional("colorOverLife", d.colorOverLife) ||
        !reader.Optional("sizeOverLife", sizeOverLife) || !OptionalName(reader, "look", d.look, kLooks) ||
        !OptionalName(reader, "blend", d.blend, kBlendModes) || !OptionalNonNegative(reader, "stretch", d.stretch) ||
        !OptionalCount(reader, "maxParticles", d.maxParticles, 1))
        return false;
    // Read entry by entry through ReadColor, so hex strings and arrays can be mixed. An empty list
    // is refused because each particle picks its start colour from it.
    if (reader.Has("startColors")) {
        const JsonReader list = reader.At("startColors");
        if (!list.IsArray() || list.Size() == 0) return list.Fail("must be a non-empty array of colours");
        d.startColors.assign(list.Size(), glm::vec4(1.0f));
        for (std::size_t i = 0; i < list.Size(); ++i)
            if (!ReadColor(list.At(i), d.startColors[i])) return false;
    }
    // Checking min is enough for a range from the template, since the FloatRange reader has
    // already made sure that max is not below it. Colour and size follow age relative to lifetime,
    // which needs a lifetime above zero.
    if (d.lifetime.min <= 0.0f) return reader.FailAt("lifetime", "must be above 0");
    for (const ParticleBurst& burst : d.bursts)
        if (burst.count < 0) return reader.FailAt("bursts", "counts must be at least 0");
    d.sizeOverLife = std::move(sizeOverLife);
    out = std::move(d);
    return true;
}

// At least two points are asked for because a single one has no length to draw.
bool ReadJson(const JsonReader& reader, TrailDefinition& out) {
    if (!reader.ExpectObject()) return false;
    TrailDefinition d = out;
    if (!OptionalNonNegative(reader, "lifetime", d.lifetime) ||
        !OptionalNonNegative(reader, "minVertexDistance", d.minVertexDistance) ||
        !OptionalNonNegative(reader, "width", d.width) || !OptionalNonNegative(reader, "tailWidth", d.tailWidth) ||
        !reader.Optional("colorOverAge", d.colorOverAge) || !OptionalNonNegative(reader, "edgeSoftness", d.edgeSoftness) ||
        !OptionalName(reader, "blend", d.blend, kBlendModes) || !OptionalCount(reader, "maxPoints", d.maxPoints, 2))
        return false;
    out = std::move(d);
    return true;
}

bool ReadJson(const JsonReader& reader, Fog& out) {
    if (!reader.ExpectObject()) return false;
    Fog fog = out;
    if (!OptionalName(reader, "mode", fog.mode, kFogModes) || !OptionalColor(reader, "color", fog.color) ||
        !OptionalNonNegative(reader, "start", fog.start) || !OptionalNonNegative(reader, "end", fog.end) ||
        !OptionalNonNegative(reader, "density", fog.density))
        return false;
    // Linear fog is spread over the distance from start to end, so that must be more than zero;
    // the other modes skip the check. It uses merged values: with a kept end of 40, a template
    // giving only "start": 50 is refused, and the error names "end".
    if (fog.mode == FogMode::Linear && !(fog.end > fog.start)) return reader.FailAt("end", "must be beyond \"start\"");
    out = fog;
    return true;
}

bool ReadJson(const JsonReader& reader, SkyGradient& out) {
    if (!reader.ExpectObject()) return false;
    SkyGradient sky = out;
    if (!OptionalColor(reader, "top", sky.top) || !OptionalColor(reader, "horizon", sky.horizon) ||
        !OptionalColor(reader, "ground", sky.ground) || !OptionalNonNegative(reader, "sunGlow", sky.sunGlow))
        return false;
    out = sky;
    return true;
}

// The direction, sun colour and ambients are read with plain Optional, not OptionalColor, so the
// hex form and the 0 to 1 limit of ReadColorChannels do not apply to them.
bool ReadJson(const JsonReader& reader, Lighting& out) {
    if (!reader.ExpectObject()) return false;
    Lighting light = out;
    if (!reader.Optional("sunDirection", light.sunDirection) || !reader.Optional("sunColor", light.sunColor) ||
        !reader.Optional("skyAmbient", light.skyAmbient) || !reader.Optional("groundAmbient", light.groundAmbient) ||
        !OptionalNonNegative(reader, "wrap", light.wrap) || !OptionalNonNegative(reader, "rim", light.rim))
        return false;
    out = light;
    return true;
}

// Reads straight into out, in the order sky, fog, light, and stops at the first failure. Each part
// is all or nothing, but a bad fog can leave a new sky already stored, so callers should not rely
// on out being unchanged after false.
bool ReadJson(const JsonReader& reader, Environment& out) {
    return reader.Optional("sky", out.sky) && reader.Optional("fog", out.fog) && reader.Optional("light", out.light);
}

} // namespace engine
