#pragma once

#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {

class Component;
class SceneObject;

// A trigger entry or collision found during a physics step, kept until it is dispatched.
// The Refs let the dispatch skip what an earlier hook destroyed.
struct PhysicsEvent {
    enum class Kind { TriggerEnter, CollisionEnter };
    struct Contact {
        glm::vec3 point{0.0f};    // world, m
        glm::vec3 normal{0.0f};   // world, unit, from the other collider toward the receiver's
        float separation = 0.0f;  // m; negative while overlapping
        Ref<Component> thisCollider;
        Ref<Component> otherCollider;
    };

    Kind kind = Kind::CollisionEnter;
    Ref<SceneObject> receiver;    // whose components get the hook
    Ref<SceneObject> other;
    Ref<Component> thisCollider;
    Ref<Component> otherCollider;
    glm::vec3 relativeVelocity{0.0f};   // m/s, collisions only
    std::vector<Contact> contacts;      // collisions only
};

// A scene's physics world as the frame loop sees it (the physics module implements it).
//
// Per physics step the frame loop calls, for each loaded scene that has a simulation, in this
// order: the components' FixedUpdate; Step(dt) when AutoSimulation() is on; TakeEvents() and
// DispatchPhysicsEvents() on what it returned; then the routines waiting for the next step.
// Hand stepping (the simulation stepped by game code while AutoSimulation() is off) must hand
// its events to DispatchPhysicsEvents() the same way, right after its step.
class PhysicsSimulation {
public:
    virtual ~PhysicsSimulation() = default;

    // Advances the world by `dt` seconds of game time, collecting what started touching.
    virtual void Step(double dt) = 0;
    // Moves the events collected since the last call into `out`, in the order they were found.
    virtual void TakeEvents(std::vector<PhysicsEvent>& out) = 0;

    bool AutoSimulation() const { return _autoSimulation; }
    void SetAutoSimulation(bool on) { _autoSimulation = on; }

private:
    bool _autoSimulation = true;
};

// Calls OnTriggerEnter / OnCollisionEnter on the live components of each event's receiver, in
// event order. An event whose receiver or other object is gone, or whose receiver is not active
// in hierarchy, is skipped. Main thread only.
void DispatchPhysicsEvents(const std::vector<PhysicsEvent>& events);

} // namespace engine
