#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

// A smooth track for the cinematic camera: a Catmull-Rom curve through waypoints given in its
// object's local space. A track position counts waypoints: 0 is the first, 1 the second, and so
// on; positions outside 0..MaxPosition() stay at the ends.
//
// Template: {"type": "CinematicDollyTrack", "waypoints": [[x, y, z], ...]}.
class CinematicDollyTrack final : public engine::Component {
public:
    std::vector<glm::vec3> waypoints;   // metres, local to the track's object

    // The world point at track position `position`; the object's own position without waypoints.
    glm::vec3 Evaluate(float position) const;
    float MaxPosition() const;

    void Configure(const engine::JsonReader& fields) override;
};

// The cinematic camera's body on its track: which track and how far along it.
struct CinematicDolly {
    engine::Ref<CinematicDollyTrack> path;
    float position = 0.0f;   // track position units
};
