/*
 * Feeds its object's position to a Trail each LateUpdate and offers that trail for drawing. Awake
 * builds it from the definition, so later edits to the definition do not reach it.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/render/RenderJson.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace engine {

void TrailRenderer::Configure(const JsonReader& fields) {
    fields.Optional("trail", definition) && fields.Optional("emitting", emitting);
}

void TrailRenderer::Awake() {
    _trail.emplace(definition);
    _trail->SetEmitting(emitting);
}

void TrailRenderer::SetEmitting(bool on) {
    emitting = on;
    if (_trail) _trail->SetEmitting(on);
}

void TrailRenderer::Clear() {
    if (_trail) _trail->Clear();
}

void TrailRenderer::LateUpdate() {
    _trail->Update(Object().GetTransform().Position(), static_cast<float>(GetTime().GameTime()));
}

void TrailRenderer::CollectRender(RenderCollection& collection) const {
    // A ribbon needs two points. The scene receives a pointer into this component, which must
    // outlive the drawing.
    if (_trail && _trail->Points().size() >= 2) collection.scene.trails.push_back(&*_trail);
}

} // namespace engine
