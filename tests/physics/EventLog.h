#pragma once

// Collects a world's contact events for a test.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/Physics.h"

namespace physics_test {

struct EventLog {
    std::vector<engine::ContactEvent> events;

    void Listen(engine::PhysicsWorld& world) {
        world.SetContactListener([this](const engine::ContactEvent& event) { events.push_back(event); });
    }

    // Entries of `kind` whose sides carry these tags (either way round).
    int Count(engine::ContactKind kind, const std::string& a, const std::string& b) const {
        return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const engine::ContactEvent& e) {
            return e.kind == kind && ((e.self.tag == a && e.other.tag == b) || (e.self.tag == b && e.other.tag == a));
        }));
    }
};

}  // namespace physics_test
