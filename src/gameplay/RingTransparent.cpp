/*
 * Copies a part's `step` into its renderer's alpha once per frame, after the updates that may have
 * changed it, and skips the write while the value stays the same.
 */
#include "gameplay/RingTransparent.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/assets/JsonReader.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/NetRenderer.h"

void RingTransparent::Configure(const engine::JsonReader& fields) { fields.Optional("step", step); }

void RingTransparent::Awake() {
    _renderer = Object().GetComponent<engine::MeshRenderer>();
    // The net is looked up just when there is no mesh renderer, so at most one target is set.
    if (!_renderer) _net = Object().GetComponent<NetRenderer>();
    if (!_renderer && !_net) spdlog::warn("[RingPoint] {} fades nothing: it has no mesh or net renderer", Object().Name());
}

// After the frame's animations, so the renderer shows this frame's step.
void RingTransparent::LateUpdate() {
    if (step == _shown) return;
    // Keeps the unclamped value: a step of 1.4 shows as alpha 1 and isn't written again.
    _shown = step;
    const float alpha = std::clamp(step, 0.0f, 1.0f);
    if (engine::MeshRenderer* renderer = _renderer.Get()) renderer->material.color.a = alpha;
    else if (NetRenderer* net = _net.Get()) net->color.a = alpha;
}
