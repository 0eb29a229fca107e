/*
 * Keeps a time-stamped list of positions, oldest first. While emitting, the last entry is a
 * provisional head that Update overwrites until it is far enough from the last kept point. Expiry
 * and the point limit both trim from the front, so the caller's time must not run backwards.
 */
#include "engine/render/Trail.h"

#include <glm/geometric.hpp>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

namespace engine {

Trail::Trail(TrailDefinition definition) : _definition(std::move(definition)) {
    auto& d = _definition;
    if (!(d.lifetime > 0.0f) || !std::isfinite(d.lifetime) || !(d.width >= 0.0f) || !std::isfinite(d.width) ||
        d.maxPoints < 2 || !(d.minVertexDistance >= 0.0f)) {
        spdlog::warn("[Trail] definition had bad values, clamped");
    }
    // Non-finite values fall back to defaults and the rest are clamped. The 0.01 floor also keeps
    // the division in AgeOf away from zero.
    d.lifetime = std::isfinite(d.lifetime) ? std::max(d.lifetime, 0.01f) : 0.35f;
    d.width = std::isfinite(d.width) ? std::max(d.width, 0.0f) : 0.24f;
    d.tailWidth = std::isfinite(d.tailWidth) ? std::clamp(d.tailWidth, 0.0f, 1.0f) : 0.0f;
    d.minVertexDistance = std::isfinite(d.minVertexDistance) ? std::max(d.minVertexDistance, 0.0f) : 0.06f;
    d.maxPoints = std::clamp(d.maxPoints, 2, 4096);
    _points.reserve(static_cast<std::size_t>(d.maxPoints) + 1);
}

void Trail::Update(glm::vec3 head, float time) {
    if (!std::isfinite(time) || !std::isfinite(head.x) || !std::isfinite(head.y) || !std::isfinite(head.z)) return;
    _now = time;
    if (_emitting) {
        // The head follows the object; it is kept as a point once it is far enough from the last one.
        const bool farEnough = _points.size() < (_hasHead ? 2u : 1u) ||
                               glm::distance(_points[_points.size() - (_hasHead ? 2 : 1)].position, head) >=
                                   _definition.minVertexDistance;
        if (_hasHead && !farEnough) {
            _points.back() = {head, time};
        } else {
            // The old head becomes a kept point where it last was. With a spacing of 0.06, a kept
            // point at 0 and the head at 0.05, a move to 0.07 keeps 0.05 and adds 0.07.
            _points.push_back({head, time});
            _hasHead = true;
        }
    }
    const float oldest = time - _definition.lifetime;
    // If no point is young enough this is end(), and the erase empties the list.
    const auto dead = std::find_if(_points.begin(), _points.end(), [&](const TrailPoint& p) { return p.time >= oldest; });
    _points.erase(_points.begin(), dead);
    if (_points.size() > static_cast<std::size_t>(_definition.maxPoints))
        _points.erase(_points.begin(), _points.end() - _definition.maxPoints);
    if (_points.empty()) _hasHead = false;
}

void Trail::Clear() {
    _points.clear();
    _hasHead = false;
}

void Trail::SetEmitting(bool emitting) {
    if (!emitting) _hasHead = false;   // the head stays where it was and ages with the rest
    _emitting = emitting;
}

float Trail::AgeOf(const TrailPoint& point) const {
    return std::clamp((_now - point.time) / _definition.lifetime, 0.0f, 1.0f);
}

} // namespace engine
