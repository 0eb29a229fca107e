#include "gameplay/RingTransparent.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/assets/JsonReader.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

void RingTransparent::Configure(const engine::JsonReader& fields) { fields.Optional("step", step); }

void RingTransparent::Awake() {
    _renderer = Object().GetComponent<engine::MeshRenderer>();
    if (!_renderer) spdlog::warn("[RingPoint] {} fades nothing: it has no mesh renderer", Object().Name());
}

// After the frame's animations, so the material shows this frame's step.
void RingTransparent::LateUpdate() {
    engine::MeshRenderer* renderer = _renderer.Get();
    if (!renderer || step == _shown) return;
    _shown = step;
    renderer->material.color.a = std::clamp(step, 0.0f, 1.0f);
}
