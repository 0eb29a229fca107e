/*
 * Two components that compute their value from absolute game time rather than adding up frame
 * steps, so uneven frames cause no drift. Configure reads the template, and each Update overwrites
 * the result of the last.
 */
#include "engine/render/ShowcaseMotion.h"

#include "engine/assets/JsonReader.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Stops at the first field that fails to read. Flags are stored one by one, so a bad third flag
// leaves the first two applied.
void Oscillator::Configure(const JsonReader& fields) {
    if (!fields.Optional("amplitude", amplitude) || !fields.Optional("frequency", frequency) ||
        !fields.Optional("phase", phase) || !fields.Optional("offset", offset))
        return;
    if (!fields.Has("bounce")) return;
    const JsonReader flags = fields.At("bounce");
    if (!flags.IsArray() || flags.Size() != 3) {
        flags.Fail("must be three flags, one per axis");
        return;
    }
    for (std::size_t i = 0; i < 3; ++i) {
        bool on = false;
        if (!flags.At(i).Read(on)) return;
        bounce[static_cast<int>(i)] = on;
    }
}

// Taken once, so a local position set by other code later is overwritten by the next Update.
void Oscillator::Awake() { _origin = Object().GetTransform().LocalPosition(); }

void Oscillator::Update() {
    const float t = static_cast<float>(GetTime().GameTime());
    glm::vec3 at = _origin;
    for (int axis = 0; axis < 3; ++axis) {
        const float wave = std::sin(frequency[axis] * t + phase[axis]);
        // With offset 1, amplitude 2 and a wave of -0.5, a plain axis moves by 0 and a bouncing
        // one by 2.
        at[axis] += offset[axis] + amplitude[axis] * (bounce[axis] ? std::abs(wave) : wave);
    }
    Object().GetTransform().SetLocalPosition(at);
}

void MaterialWave::Configure(const JsonReader& fields) {
    if (!fields.Optional("property", property) || !fields.Optional("base", base) ||
        !fields.Optional("amplitude", amplitude) || !fields.Optional("frequency", frequency) ||
        !fields.Optional("phase", phase))
        return;
    // Update treats every name but "tween" as "_Step", so a misspelt one has to be reported here.
    if (property != "_Step" && property != "tween") fields.FailAt("property", "must be \"_Step\" or \"tween\"");
}

void MaterialWave::Update() {
    MeshRenderer* mesh = Object().GetComponent<MeshRenderer>();
    if (!mesh) return;
    const float t = static_cast<float>(GetTime().GameTime());
    const float value = std::clamp(base + amplitude * std::cos(frequency * t + phase), 0.0f, 1.0f);
    if (property == "tween") {
        mesh->material.tween.progress = value;
    } else {
        mesh->material.SetFloat("_Step", value);
    }
}

} // namespace engine
