/*
 * Guards the entrance to the Bullet-backed world state: each call checks its input here and then
 * acts on the one WorldState that all methods share. Automatic and hand steps both end in the same
 * WorldState::Step, told apart by their StepKind. Refused settings are logged and leave a usable
 * value in place. RunAhead combines the rest: capture, hand steps, restore.
 */
#include "engine/physics/PhysicsWorld.h"

#include <cmath>
#include <spdlog/spdlog.h>

#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/WorldState.h"

namespace engine {

using physics_detail::SnapshotData;
using physics_detail::ToBt;
using physics_detail::ToGlm;
using physics_detail::WorldState;

// Defaulted here rather than in the header because unique_ptr needs the complete SnapshotData to
// delete it.
PhysicsSnapshot::PhysicsSnapshot() = default;
PhysicsSnapshot::~PhysicsSnapshot() = default;
PhysicsSnapshot::PhysicsSnapshot(PhysicsSnapshot&&) noexcept = default;
PhysicsSnapshot& PhysicsSnapshot::operator=(PhysicsSnapshot&&) noexcept = default;

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings) : _state(std::make_unique<WorldState>(settings)) {
    // The isfinite test is needed besides the comparison: NaN <= 0 is false, so NaN would pass as
    // a step length.
    if (!std::isfinite(settings.fixedStep) || settings.fixedStep <= 0) {
        spdlog::error("[Physics] fixed step {} s refused; using 0.02 s", settings.fixedStep);
        _state->fixedStep = 0.02f;
    }
    const glm::vec3& g = settings.gravity;
    if (!std::isfinite(g.x) || !std::isfinite(g.y) || !std::isfinite(g.z)) {
        spdlog::error("[Physics] NaN or infinite gravity refused; using -9.81 m/s^2 down");
        SetGravity(PhysicsSettings{}.gravity);
    }
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetAutoSimulation(bool on) { _state->autoSimulation = on; }
bool PhysicsWorld::AutoSimulation() const { return _state->autoSimulation; }

void PhysicsWorld::SetRunningAhead(bool on) { _state->SetRunningAhead(on); }
bool PhysicsWorld::RunningAhead() const { return _state->runningAhead; }

void PhysicsWorld::SetFixedStep(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) {
        spdlog::error("[Physics] fixed step {} s refused; keeping {} s", seconds, _state->fixedStep);
        return;
    }
    _state->fixedStep = seconds;
}

float PhysicsWorld::FixedStep() const { return _state->fixedStep; }

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y) || !std::isfinite(gravity.z)) {
        spdlog::error("[Physics] NaN or infinite gravity refused");
        return;
    }
    WorldState& s = *_state;
    s.gravity = ToBt(gravity);
    s.world.setGravity(s.gravity);  // reaches awake bodies only; the rest below
    // Soft bodies take their gravity from this world info, not from the rigid body setting above.
    s.world.getWorldInfo().m_gravity = s.gravity;
    s.bodies.ForEach([&](physics_detail::BodyRecord& record) {
        if (record.IsDynamic() && record.useGravity) record.body->setGravity(s.gravity);
    });
}

glm::vec3 PhysicsWorld::Gravity() const { return ToGlm(_state->gravity); }

bool PhysicsWorld::AutoStep() {
    if (!_state->autoSimulation) return false;
    return _state->Step(_state->fixedStep, StepKind::Automatic);
}

bool PhysicsWorld::StepByHand(float seconds) { return _state->Step(seconds, StepKind::ByHand); }

void PhysicsWorld::SetContactListener(ContactListener listener) { _state->listener = std::move(listener); }

PhysicsSnapshot PhysicsWorld::Capture() {
    PhysicsSnapshot snapshot;
    snapshot._data = std::make_unique<SnapshotData>(_state->Capture());
    return snapshot;
}

void PhysicsWorld::Restore(const PhysicsSnapshot& snapshot) {
    // A default-constructed or moved-from snapshot holds no data.
    if (!snapshot._data) {
        spdlog::error("[Physics] restore of an empty snapshot refused");
        return;
    }
    _state->Restore(*snapshot._data);
}

int PhysicsWorld::RunAhead(int steps, float stepSeconds, const std::function<void()>& prepare,
                           const std::function<bool(int)>& afterStep) {
    // Captured before `prepare`, so whatever it places or throws is undone too. It runs even when
    // `steps` is 0.
    const PhysicsSnapshot snapshot = Capture();
    const bool wasAutomatic = _state->autoSimulation;
    // Both flags are put back to their earlier values, not to fixed ones, so a run started while
    // already running ahead leaves that mode on.
    const bool wasAhead = _state->runningAhead;
    _state->autoSimulation = false;
    _state->SetRunningAhead(true);
    if (prepare) prepare();
    int taken = 0;
    for (int i = 0; i < steps; ++i) {
        if (!StepByHand(stepSeconds)) break;
        // Counted before `afterStep` is asked, so the step that stops the run is included: false
        // at i = 4 returns 5. A refused step is not counted.
        ++taken;
        if (afterStep && !afterStep(i)) break;
    }
    Restore(snapshot);
    _state->autoSimulation = wasAutomatic;
    _state->SetRunningAhead(wasAhead);
    return taken;
}

}  // namespace engine
