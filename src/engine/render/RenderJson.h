#pragma once

#include "engine/assets/JsonReader.h"
#include "engine/render/Fog.h"
#include "engine/render/Gradient.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Shape.h"
#include "engine/render/Trail.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string_view>

// How render data reads from templates. Colours are sRGB: [r, g, b] or [r, g, b, a] in 0..1, or
// "#RRGGBB" / "#RRGGBBAA". Names of kinds and modes are the C++ enumerators ("StepFill").
//
//   shape     {"kind": "Box", "size": [x, y, z]}  {"kind": "Sphere", "radius": r, "detail": 2}
//             {"kind": "Cylinder" | "Cone", "radius": r, "height": h, "segments": 16}
//             {"kind": "Torus", "majorRadius": R, "minorRadius": r, "segments": 24, "sides": 8}
//             {"kind": "Quad", "size": [x, z]}  {"kind": "Extrusion", "outline": [[x, y], ...], "depth": d}
//             {"kind": "House", "width": w, "wallHeight": h, "roofHeight": r, "depth": d}
//   material  {"_Color", "_Color2", "_Step", "stepSoftness", "mode", "opacity", "emission",
//              "doubleSided", "fogged", "texture"}
//   gradient  {"colors": [{"color": c, "time": t}, ...], "alphas": [{"alpha": a, "time": t}, ...]}
//   particles {"preset": "Burst" | "Confetti" | "Sparks"} and any field of ParticleSystemDefinition
//             by its name; ranges as [min, max], bursts as [{"time", "count"}], sizeOverLife as
//             [[age, factor], ...]
//   trail     any field of TrailDefinition by its name
//   environment {"sky": {"top", "horizon", "ground", "sunGlow"},
//                "fog": {"mode", "color", "start", "end", "density"},
//                "light": {"sunDirection", "sunColor", "skyAmbient", "groundAmbient", "wrap", "rim"}}
namespace engine {

bool ReadColor(const JsonReader& reader, glm::vec4& out);
bool ReadColor(const JsonReader& reader, glm::vec3& out);
// Optional colour under `key`; `out` is left as it was when the key is absent.
bool OptionalColor(const JsonReader& reader, std::string_view key, glm::vec4& out);
bool OptionalColor(const JsonReader& reader, std::string_view key, glm::vec3& out);

bool ReadJson(const JsonReader& reader, Shape& out);
bool ReadJson(const JsonReader& reader, Material& out);
bool ReadJson(const JsonReader& reader, Gradient& out);
bool ReadJson(const JsonReader& reader, FloatRange& out);
bool ReadJson(const JsonReader& reader, ParticleSystemDefinition& out);
bool ReadJson(const JsonReader& reader, TrailDefinition& out);
bool ReadJson(const JsonReader& reader, Fog& out);
bool ReadJson(const JsonReader& reader, SkyGradient& out);
bool ReadJson(const JsonReader& reader, Lighting& out);
bool ReadJson(const JsonReader& reader, Environment& out);

} // namespace engine
