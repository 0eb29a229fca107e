#pragma once

// The physics of one scene: a PhysicsWorld that the frame loop steps, and the components that
// put the scene's objects into it (RigidBody, Collider, HingeJoint, Cloth).
//
// Index
//   - what runs in each kind of step (table below)
//   - PhysicsScene: Of(scene), Step/TakeEvents for the frame loop, StepByHand, RunAhead
//   - keeping objects and bodies in line (Sync)
//
// What each kind of step does:
//
// | per step                                     | automatic                  | StepByHand(s)              |
// |----------------------------------------------|----------------------------|----------------------------|
// | runs when                                    | autoSimulation on, once per fixed step of game time | when code calls it |
// | step length                                  | the engine's fixed step (Time::FixedDeltaTime, 0.02 s unless changed) | `s` |
// | FixedUpdate of components                    | yes, before the step       | no                         |
// | scene -> world (bodies built, moved objects pushed, MovePosition) | yes, before the step | yes, before the step |
// | rigid bodies, hinges                         | advance                    | advance                    |
// | nets (Cloth)                                 | advance                    | stand still; balls pass through |
// | world -> scene (dynamic poses written back)  | yes, after the step        | yes, after the step        |
// | OnTriggerEnter / OnCollisionEnter            | yes, after the step (the frame loop dispatches them) | yes, before StepByHand returns |
// | pairs with no dynamic body (inside RunAhead) | met                        | left out (PhysicsWorld::SetRunningAhead) |
// | bodies meeting only fixed solids (inside RunAhead) | advance              | held still (the same)      |
// | Time::FixedTime, PhysicsStepCount            | advance                    | unchanged                  |
// | routines waiting for NextPhysicsStep         | resumed                    | not resumed                |
//
// Component hooks other than the two contact hooks never run inside a hand step. Contact hooks
// come the same way from both: one call per entry, on every live component of each side's object
// (see Collider.h for which objects those are), with the contact points.
//
// Keeping objects and bodies in line. Before every step (and when a component needs its body at
// once) the scene's physics:
//   - builds the bodies of components that went live or changed (a collider added, enabled or
//     disabled, a new shape, a new world scale), carrying a rebuilt body's motion along;
//   - pushes the pose of every object that scene code moved since the last step: dynamic and
//     static bodies jump there, kinematic ones too (RigidBody::MovePosition moves one through
//     the step instead, pushing what it meets);
// and after every step writes each awake dynamic body's pose to its object's world pose
// (children follow). Only changed poses are pushed, so the world is never disturbed by
// rounding: a throw repeats bit for bit.
//
// Everything runs on the main thread.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/loop/PhysicsSimulation.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Cloth;
class Collider;
class HingeJoint;
class RigidBody;
class Scene;
class SceneObject;

namespace physics_detail {
struct BodyBinding;
}

class PhysicsScene final : public PhysicsSimulation {
public:
    explicit PhysicsScene(Scene& scene, const PhysicsSettings& settings = {});
    ~PhysicsScene() override;
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    // The physics of `scene`, made on first use. Null (logged) when the scene already has a
    // simulation of another kind.
    static PhysicsScene* Of(Scene& scene);

    Scene& GetScene() const { return *_scene; }
    // The world itself, for what the components do not cover (nets' nodes, raw queries).
    // Bodies made here directly are the caller's: the scene neither syncs nor reports them.
    PhysicsWorld& World() { return _world; }

    glm::vec3 Gravity() const { return _world.Gravity(); }
    void SetGravity(glm::vec3 gravity) { _world.SetGravity(gravity); }

    // --- The frame loop's side (PhysicsSimulation) ----------------------------------------
    void Step(double dt) override;
    void TakeEvents(std::vector<PhysicsEvent>& out) override;

    // --- Hand steps -------------------------------------------------------------------------

    // One hand step of `seconds` (see the table), its contact hooks dispatched before it
    // returns. Meant for while AutoSimulation() is off. False (logged) when the world refuses
    // it: a step that is not above 0.
    bool StepByHand(float seconds);

    // A throw run ahead: captures every moving body of the world and the poses of the objects
    // that have bodies, turns automatic simulation off, runs `prepare` (say, place and throw the
    // trajectory ball), then up to `steps` hand steps of `stepSeconds`, calling `afterStep(i)`
    // after step i and its hooks (false stops early); then puts every body and those objects
    // back and automatic simulation as it was. Objects enabled, disabled, created or destroyed
    // meanwhile are the caller's to put back; a body built meanwhile is pushed back to its
    // object's pose by the next sync, keeping the run's motion. Returns the steps taken.
    int RunAhead(int steps, float stepSeconds, const std::function<void()>& prepare,
                 const std::function<bool(int)>& afterStep);
    // The same with hand step i lasting `stepSeconds(i)`, asked for right before the step (after
    // `afterStep(i - 1)`): a run whose step changes on the way, as it does in slow motion.
    int RunAhead(int steps, const std::function<float(int)>& stepSeconds, const std::function<void()>& prepare,
                 const std::function<bool(int)>& afterStep);

    // Brings the world in line with the scene now (see above); every step does this first.
    void Sync();

private:
    friend class Cloth;
    friend class Collider;
    friend class HingeJoint;
    friend class RigidBody;
    using BodyBinding = physics_detail::BodyBinding;

    // The components' side.
    std::uint64_t AddRigidBody(RigidBody& body);
    void AddCollider(Collider& collider);  // its own binding is made when it turns out to need one
    void RemoveRigidBody(RigidBody& body);
    void RemoveCollider(Collider& collider);
    void AddHinge(HingeJoint& hinge);
    void RemoveHinge(HingeJoint& hinge);
    void AddCloth(Cloth& cloth);
    void RemoveCloth(Cloth& cloth);
    // Which collider belongs to which body may have changed anywhere: a component came or went,
    // or changed what it is made of.
    void StructureChanged() { _resolveAll = _structureDirty = _pendingWork = true; }
    // ... or only around this one, which went live or stopped (objects shown and hidden).
    void StructureChanged(Collider& collider);
    void StructureChanged(RigidBody& body);
    // A hinge, net or body definition changed.
    void WorkPending() { _pendingWork = true; }
    void MarkDirty(std::uint64_t id);
    BodyBinding* Binding(std::uint64_t id) const;
    // The binding a body's user value names; null for bodies that are not the scene's.
    BodyBinding* SceneBinding(std::uint64_t userValue) const;
    // The body of a binding, built first if it is due; null when there is none.
    BodyHandle HandleOf(std::uint64_t id);
    void SetInWorld(std::uint64_t id, bool inWorld);

    void HandOverStrays();
    void SyncStructure();
    void ResolveStructure();
    void Build(BodyBinding& binding);
    void SyncPose(BodyBinding& binding);
    void DestroyBinding(std::uint64_t id);
    void WriteBack();
    void Collect(const ContactEvent& event);
    void AddSide(PhysicsEvent::Kind kind, const BodyBinding& self, Collider* selfCollider, const BodyBinding& other,
                 Collider* otherCollider, const std::vector<ContactEventPoint>& points, float normalSign);

    Scene* _scene;
    PhysicsWorld _world;
    std::map<std::uint64_t, std::unique_ptr<BodyBinding>> _bindings;  // by id: creation order
    std::uint64_t _nextId = 0;
    std::vector<RigidBody*> _rigidBodies;  // every one that has gone live, until destroyed
    std::vector<Collider*> _colliders;
    std::vector<HingeJoint*> _hinges;
    std::vector<Cloth*> _cloths;
    struct PendingWrite {
        BodyBinding* binding;
        Pose pose;
        int depth;  // in the scene tree: parents are written first
    };
    std::vector<PendingWrite> _writes;         // kept for its capacity
    std::vector<std::uint64_t> _movedThrough;  // bindings moved through the current step
    std::vector<PhysicsEvent> _events;         // found, not yet taken or dispatched
    bool _pendingWork = false;     // something to build, rebuild or relink
    bool _structureDirty = false;  // which collider belongs to which body may have changed
    bool _resolveAll = false;      // ... anywhere; else around these:
    std::vector<Collider*> _changedColliders;
    std::vector<RigidBody*> _changedBodies;
    bool _syncing = false;
};

}  // namespace engine
