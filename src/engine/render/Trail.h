#pragma once

#include "engine/render/BlendMode.h"
#include "engine/render/Gradient.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {

struct TrailDefinition {
    float lifetime = 0.35f;            // seconds a point stays behind the head
    float minVertexDistance = 0.06f;   // metres the head moves before a new point is kept
    float width = 0.24f;               // metres at the head
    float tailWidth = 0.0f;            // fraction of `width` at the oldest point
    Gradient colorOverAge;             // 0 at the head, 1 at the oldest point (sRGB + alpha)
    float edgeSoftness = 0.85f;        // 0 hard edges, 1 fades from the centre line outward
    BlendMode blend = BlendMode::Alpha;
    int maxPoints = 96;                // oldest points go first beyond this
};

struct TrailPoint {
    glm::vec3 position;   // world metres
    float time;           // seconds on the caller's clock
};

// A ribbon left behind a moving object (the ball). The caller feeds the head position and its
// clock (game time, so slow motion slows the fade); the renderer only reads it. Runs no GL.
class Trail {
public:
    explicit Trail(TrailDefinition definition = {});

    // Moves the head to `head` at `time` and forgets points older than the lifetime.
    void Update(glm::vec3 head, float time);
    // Forget every point (after a teleport, so no ribbon is drawn across the jump).
    void Clear();
    // Stop laying points; the old ones age out.
    void SetEmitting(bool emitting);
    bool IsEmitting() const { return _emitting; }

    // Oldest first; the head is the last point while emitting.
    const std::vector<TrailPoint>& Points() const { return _points; }
    float Now() const { return _now; }
    const TrailDefinition& Definition() const { return _definition; }
    // 0 at the head, 1 at the end of its life.
    float AgeOf(const TrailPoint& point) const;

private:
    TrailDefinition _definition;
    std::vector<TrailPoint> _points;   // kept points, then the moving head
    bool _hasHead = false;             // the last point is the head, not yet kept
    bool _emitting = true;
    float _now = 0.0f;
};

} // namespace engine
