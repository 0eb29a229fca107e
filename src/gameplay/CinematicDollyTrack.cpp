/*
 * Turns a track position into a world point by picking the pair of waypoints around it and
 * blending along a curve in local space.
 */
#include "gameplay/CinematicDollyTrack.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/JsonReader.h"
#include "engine/scene/Transform.h"

namespace {

// Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the bend.
glm::vec3 CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

}  // namespace

void CinematicDollyTrack::Configure(const engine::JsonReader& fields) {
    fields.Optional("waypoints", waypoints);
}

float CinematicDollyTrack::MaxPosition() const {
    return waypoints.empty() ? 0.0f : static_cast<float>(waypoints.size() - 1);
}

glm::vec3 CinematicDollyTrack::Evaluate(float position) const {
    const engine::Transform& transform = GetTransform();
    if (waypoints.empty()) return transform.Position();
    // The finite test comes first because clamp would let a NaN through.
    const float clamped = std::clamp(std::isfinite(position) ? position : 0.0f, 0.0f, MaxPosition());
    const auto last = static_cast<int>(waypoints.size()) - 1;
    // The last waypoint belongs to the segment before it: with 4 waypoints, position 3 gives
    // segment 2 and t = 1.
    const int segment = std::min(static_cast<int>(std::floor(clamped)), std::max(last - 1, 0));
    const float t = clamped - static_cast<float>(segment);
    // The ends repeat themselves, so the curve starts and stops on its first and last waypoints.
    const auto at = [&](int i) { return waypoints[static_cast<std::size_t>(std::clamp(i, 0, last))]; };
    const glm::vec3 local = last == 0 ? waypoints.front() : CatmullRom(at(segment - 1), at(segment), at(segment + 1), at(segment + 2), t);
    return transform.TransformPoint(local);
}
