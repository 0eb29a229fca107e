/*
 * Rebuilds the drawn net from the simulated cloth on each collection. CollectRender calls Refresh,
 * which copies the cloth's nodes, has Rebuild lay out the strips when the grid size changes, and
 * fills their points; the scene then gets pointers to the strips. The nodes form a grid stored
 * ring by ring, and the cached ring and segment counts tell when the strips no longer fit.
 */
#include "gameplay/NetRenderer.h"

#include <cstddef>

#include <spdlog/spdlog.h>

#include "engine/assets/JsonReader.h"
#include "engine/physics/Cloth.h"
#include "engine/render/RenderJson.h"
#include "engine/scene/SceneObject.h"

void NetRenderer::Configure(const engine::JsonReader& fields) {
    if (!fields.Optional("width", width) || !fields.Optional("edgeSoftness", edgeSoftness)) return;
    if (fields.Has("color") && !engine::ReadColor(fields.At("color"), color)) return;
    if (!(width > 0.0f)) fields.FailAt("width", "must be above 0");
}

// The cords keep their memory from frame to frame; only the points are written again.
void NetRenderer::Rebuild(int rings, int segments) const {
    _rings = rings;
    _segments = segments;
    _cordColor = color;
    // Two diagonals start at each segment and one more strip is the hem: 8 segments give 17.
    const std::size_t cords = 2 * static_cast<std::size_t>(segments) + 1;
    _cords.assign(cords, engine::LineStrip{});
    for (engine::LineStrip& cord : _cords) {
        cord.width = width;
        cord.gradient = engine::Gradient::Solid(color);
        cord.edgeSoftness = edgeSoftness;
    }
    for (std::size_t i = 0; i + 1 < cords; ++i) _cords[i].points.resize(static_cast<std::size_t>(rings));
    _cords.back().points.resize(static_cast<std::size_t>(segments) + 1);
}

void NetRenderer::Refresh() const {
    const engine::Cloth* cloth = Object().GetComponent<engine::Cloth>();
    if (!cloth && !_warned) {
        spdlog::warn("[NetRenderer] {} has no Cloth to draw", Object().Name());
        _warned = true;
    }
    if (cloth) cloth->GetNodes(_nodes);
    else _nodes.clear();
    const int rings = cloth ? cloth->Settings().rings : 0;
    const int segments = cloth ? cloth->Settings().segments : 0;
    // Checked before any indexing: with fewer nodes than rings times segments, the reads below
    // would run past the array.
    if (_nodes.empty() || _nodes.size() != static_cast<std::size_t>(rings) * static_cast<std::size_t>(segments)) {
        _cords.clear();
        _rings = _segments = 0;
        return;
    }
    if (rings != _rings || segments != _segments || _cords.empty()) Rebuild(rings, segments);
    if (color != _cordColor) {
        _cordColor = color;
        for (engine::LineStrip& cord : _cords) cord.gradient = engine::Gradient::Solid(color);
    }

    const auto node = [&](int ring, int segment) {
        // C++ keeps the sign in %, so -3 of 8 stays -3 until 8 is added, giving 5.
        const int wrapped = ((segment % segments) + segments) % segments;
        return _nodes[static_cast<std::size_t>(ring * segments + wrapped)];
    };
    for (int s = 0; s < segments; ++s) {
        engine::LineStrip& clockwise = _cords[static_cast<std::size_t>(2 * s)];
        engine::LineStrip& anticlockwise = _cords[static_cast<std::size_t>(2 * s + 1)];
        for (int r = 0; r < rings; ++r) {
            clockwise.points[static_cast<std::size_t>(r)] = node(r, s + r);
            anticlockwise.points[static_cast<std::size_t>(r)] = node(r, s - r);
        }
    }
    engine::LineStrip& hem = _cords.back();
    // The last step wraps to segment 0 and closes the loop.
    for (int s = 0; s <= segments; ++s) hem.points[static_cast<std::size_t>(s)] = node(rings - 1, s);
}

void NetRenderer::CollectRender(engine::RenderCollection& collection) const {
    Refresh();
    // These point into _cords and hold until a later Refresh clears or rebuilds it.
    for (const engine::LineStrip& cord : _cords) collection.scene.lines.push_back(&cord);
}
