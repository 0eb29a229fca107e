#pragma once

// The physics of one scene, over Bullet 3 (which no header of ours includes).
//
// Index
//   - stepping: AutoStep, StepByHand, the contact listener
//   - bodies: create from BodyDef, enable (in or out of the world), pose, motion, sleep
//   - hinges (HingeDef), nets (NetDef)
//   - running ahead: Capture / Restore / RunAhead
//
// What each kind of step does:
//
// | per step                                   | AutoStep            | StepByHand  |
// |--------------------------------------------|---------------------|-------------|
// | runs when                                  | autoSimulation on   | always      |
// | step length                                | FixedStep()         | as given    |
// | rigid bodies, hinges                       | advance             | advance     |
// | nets (cloth)                               | advance             | untouched   |
// | a net's contact with its ball              | yes                 | no: the ball passes through |
// | thin-trigger sweep of fast spheres         | yes                 | yes         |
// | trigger and collision entries to listener  | yes, after the step | yes, after the step |
// | pairs with no dynamic body, running ahead  | yes                 | left out    |
// | bodies meeting only fixed solids, running ahead | advance        | held still  |
//
// Component hooks and the engine's fixed time belong to the frame loop, which calls AutoStep
// through the scene's PhysicsScene; a hand step runs none of them (PhysicsScene.h has the
// table as a scene sees it). Same inputs, same outcome: within one build the world is
// deterministic bit for bit (overlapping pairs are sorted), so a throw run ahead by hand and
// the real throw follow one path as long as neither touches a net.
//
// Everything runs on the calling thread. Contact events are collected during a step and handed
// to the listener after it, when the world is consistent again: the listener may move, enable,
// disable or destroy bodies, but a step asked for from inside the listener is refused.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/BodyDef.h"
#include "engine/physics/ContactEvent.h"
#include "engine/physics/HingeDef.h"
#include "engine/physics/NetDef.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

namespace physics_detail {
class WorldState;
struct SnapshotData;
}  // namespace physics_detail

struct PhysicsSettings {
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};  // m/s^2
    float fixedStep = 0.02f;                // seconds per automatic step
};

// The state of every moving body (dynamic and kinematic), of the hinges and of the contact
// entries at one moment. Nets are not in it: hand steps never move them.
class PhysicsSnapshot {
public:
    PhysicsSnapshot();
    ~PhysicsSnapshot();
    PhysicsSnapshot(PhysicsSnapshot&&) noexcept;
    PhysicsSnapshot& operator=(PhysicsSnapshot&&) noexcept;

private:
    friend class PhysicsWorld;
    std::unique_ptr<physics_detail::SnapshotData> _data;
};

using ContactListener = std::function<void(const ContactEvent&)>;

class PhysicsWorld {
public:
    explicit PhysicsWorld(const PhysicsSettings& settings = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // --- Stepping -------------------------------------------------------------------------

    // On by default. Off: AutoStep does nothing and code steps the world by hand.
    void SetAutoSimulation(bool on);
    bool AutoSimulation() const;

    // Seconds per automatic step; changeable at any time (slow motion shortens it).
    void SetFixedStep(float seconds);
    float FixedStep() const;

    void SetGravity(glm::vec3 gravity);
    glm::vec3 Gravity() const;

    // The frame loop's physics step: one step of FixedStep() when autoSimulation is on.
    // Returns whether it stepped.
    bool AutoStep();
    // One hand step of `seconds` (see the table above). Returns false when refused.
    bool StepByHand(float seconds);

    // Receives every entry after the step that found it. Without a listener entries are dropped.
    void SetContactListener(ContactListener listener);

    // --- Bodies ---------------------------------------------------------------------------

    // A null handle when the definition is refused (logged).
    BodyHandle CreateBody(const BodyDef& def);
    // Also destroys the body's hinges; nets hung from it stay where they are.
    void DestroyBody(BodyHandle body);
    bool IsValid(BodyHandle body) const;
    std::size_t BodyCount() const;

    // A disabled body is out of the world (a hidden or inactive object): it collides with
    // nothing, moves not at all, and keeps its pose and velocities for when it comes back.
    // Leaving ends its contact entries; coming back wakes it. Its hinges leave with it.
    void SetEnabled(BodyHandle body, bool enabled);
    bool IsEnabled(BodyHandle body) const;

    BodyType GetType(BodyHandle body) const;
    // Turning a body dynamic uses its mass; turning it kinematic or static stops it.
    void SetType(BodyHandle body, BodyType type);

    const std::string& GetName(BodyHandle body) const;
    const std::string& GetTag(BodyHandle body) const;
    std::uint64_t GetUserValue(BodyHandle body) const;

    Pose GetPose(BodyHandle body) const;
    glm::vec3 GetPosition(BodyHandle body) const;  // GetPose's position, without working out the rotation
    // Static and dynamic bodies jump there. A kinematic body moves there over the next step,
    // pushing what it meets, unless `teleport` is set. Moving a dynamic body wakes it.
    void SetPose(BodyHandle body, const Pose& pose, bool teleport = false);
    // Calls `visit` for every enabled, awake dynamic body: after a step these are the poses to
    // write back (a body that fell asleep did not move in the step that put it to sleep).
    void ForEachAwakeDynamicBody(
        const std::function<void(BodyHandle, std::uint64_t userValue, const Pose&)>& visit) const;

    // Motion, for dynamic bodies (ignored for others). Each of these wakes the body, so a
    // sleeping body takes the new velocity.
    glm::vec3 GetVelocity(BodyHandle body) const;
    glm::vec3 GetAngularVelocity(BodyHandle body) const;
    void SetVelocity(BodyHandle body, glm::vec3 velocity);
    void SetAngularVelocity(BodyHandle body, glm::vec3 angularVelocity);
    void AddForce(BodyHandle body, glm::vec3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(BodyHandle body, glm::vec3 force, glm::vec3 worldPoint,
                            ForceMode mode = ForceMode::Force);
    void AddTorque(BodyHandle body, glm::vec3 torque, ForceMode mode = ForceMode::Force);
    // An explosion at `center`: full strength there, falling linearly to nothing at `radius`
    // (radius 0: no fall-off), measured to the nearest point of the body's bounds and applied
    // there. `upwardsModifier` lowers the apparent centre, so bodies are thrown up more.
    void AddExplosionForce(BodyHandle body, float force, glm::vec3 center, float radius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    // A sleeping body stays still (velocities zeroed) until woken or touched by a moving one.
    void Sleep(BodyHandle body);
    void WakeUp(BodyHandle body);
    bool IsSleeping(BodyHandle body) const;

    void SetUseGravity(BodyHandle body, bool useGravity);
    void SetMass(BodyHandle body, float mass);
    void SetDrag(BodyHandle body, float drag, float angularDrag);
    void SetMaterial(BodyHandle body, float bounciness, float friction);
    void SetLayer(BodyHandle body, std::uint32_t layer, std::uint32_t mask);

    // --- Hinges ---------------------------------------------------------------------------

    JointHandle CreateHinge(const HingeDef& def);
    void DestroyJoint(JointHandle joint);
    bool IsValid(JointHandle joint) const;
    // Moves the point the hinge is held at: in the connected body's frame, or in the world
    // without one (a board on a moving pole re-anchors its hinge each step).
    void SetHingeConnectedAnchor(JointHandle joint, glm::vec3 anchor);
    // Radians from the pose at creation, about the hinge axis.
    float GetHingeAngle(JointHandle joint) const;

    // --- Nets -----------------------------------------------------------------------------

    NetHandle CreateNet(const NetDef& def);
    void DestroyNet(NetHandle net);
    bool IsValid(NetHandle net) const;
    // Out of the world or back in, like SetEnabled for bodies.
    void SetNetEnabled(NetHandle net, bool enabled);
    // The balls the net meets: it has one sphere slot and one capsule slot, and a ball takes
    // the slot of its shape (so linking a new sphere ball drops the old one). Another shape
    // changes nothing (logged). ClearNetBalls empties both: the net then touches nothing.
    void LinkNetBall(NetHandle net, BodyHandle ball);
    void ClearNetBalls(NetHandle net);
    NetBalls GetNetBalls(NetHandle net) const;
    // How much of its rim's motion the net feels as motion in the world, each 0..1. With
    // velocityScale v the net is carried rigidly by (1 - v) of each rim displacement; of the
    // rest, a share (1 - accelerationScale) of each change of rim velocity is handed to it
    // too. Both 0: the net moves as one piece with its rim (after a jump); both 1: it
    // swings and lags freely.
    void SetNetWorldScales(NetHandle net, float velocityScale, float accelerationScale);
    float GetNetWorldVelocityScale(NetHandle net) const;
    float GetNetWorldAccelerationScale(NetHandle net) const;
    // Node positions (world) in ring-major order, ring 0 on the rim; and triangles over them
    // for drawing, three indices each, fixed for the net's life.
    void GetNetNodes(NetHandle net, std::vector<glm::vec3>& positions) const;
    const std::vector<std::uint32_t>& GetNetTriangles(NetHandle net) const;
    // Nodes in contact with the ball in the last automatic step.
    int GetNetContactCount(NetHandle net) const;

    // --- Running ahead --------------------------------------------------------------------

    // Capture and Restore bracket a run ahead: between them, change and hand-step anything;
    // Restore puts back every moving body, hinge and contact entry, so the run leaves nothing
    // moved and the same actions afterwards repeat it bit for bit. Bodies created or destroyed
    // in between, enabled states and body types are the caller's; a snapshot belongs to the
    // world that took it. Both also drop the contact caches
    // (Bullet's persistent manifolds) of the moving bodies, so the run and the real thing
    // start from the same state.
    PhysicsSnapshot Capture();
    void Restore(const PhysicsSnapshot& snapshot);
    // Capture, `prepare` (say, throw the ball), up to `steps` hand steps of `stepSeconds` with
    // `afterStep(i)` after step i and its events (false stops early), Restore. Automatic
    // simulation is off meanwhile. Returns the steps taken.
    int RunAhead(int steps, float stepSeconds, const std::function<void()>& prepare,
                 const std::function<bool(int)>& afterStep);
    // While on, hand steps leave out every pair of which neither body is dynamic (a kinematic
    // pole standing in a static floor trigger): such a pair pushes no body, and all it could
    // report is a trigger meeting a fixed or carried part, which no throw run ahead asks about.
    // Its entries are neither started nor ended meanwhile. A dynamic body whose layers meet only
    // fixed solids (a ball rolling on a floor that nothing else meets) can change nothing such a
    // run looks at, so it is held still until the run ends or can meet something; Restore or
    // turning this off lets it go as it was. RunAhead turns it on for its steps.
    void SetRunningAhead(bool on);
    bool RunningAhead() const;

private:
    std::unique_ptr<physics_detail::WorldState> _state;
};

}  // namespace engine
