/*
 * Reads a line's settings from JSON and hands the line to the render collection. World-space lines
 * are passed as stored, while others are first copied into a second line with their points moved
 * by the object's transform. The collection receives pointers to members, so the component must
 * outlive their use, and the next collection overwrites the copy.
 */
#include "engine/render/LineRenderer.h"

#include "engine/render/RenderJson.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void LineRenderer::Configure(const JsonReader& fields) {
    // Read as signed so that a negative layer can be rejected before the unsigned cast.
    int layer = static_cast<int>(_line.layer);
    if (!fields.Optional("points", _line.points) || !fields.Optional("width", _line.width) ||
        !fields.Optional("gradient", _line.gradient) || !fields.Optional("edgeSoftness", _line.edgeSoftness) ||
        !fields.Optional("fogged", _line.fogged) || !fields.Optional("layer", layer) ||
        !fields.Optional("worldSpace", worldSpace))
        return;
    if (!(_line.width > 0.0f)) {
        fields.FailAt("width", "must be above 0");
        return;
    }
    if (layer < 0) {
        fields.FailAt("layer", "must be at least 0");
        return;
    }
    _line.layer = static_cast<std::uint32_t>(layer);
}

void LineRenderer::CollectRender(RenderCollection& collection) const {
    if (_line.points.size() < 2) return;
    if (worldSpace) {
        collection.scene.lines.push_back(&_line);
        return;
    }
    const Transform& pose = Object().GetTransform();
    // Width is copied unchanged, so the object's scale does not thicken the line.
    _drawn.width = _line.width;
    _drawn.gradient = _line.gradient;
    _drawn.edgeSoftness = _line.edgeSoftness;
    _drawn.layer = _line.layer;
    _drawn.fogged = _line.fogged;
    _drawn.points.resize(_line.points.size());
    for (std::size_t i = 0; i < _line.points.size(); ++i) _drawn.points[i] = pose.TransformPoint(_line.points[i]);
    collection.scene.lines.push_back(&_drawn);
}

} // namespace engine
