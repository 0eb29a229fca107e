/*
 * Ties a body component to the physics of its scene: the settings live in the component's fields,
 * the simulated state in the physics world, reached through a binding id. Going live for the first
 * time registers the component, disabling and enabling again only takes the body out of the world
 * and puts it back, and release ends the registration. Setters store their value first and then
 * pass it to the body if there is one. Pose reads fall back on the object's transform without a
 * body, while motion calls then read zero or do nothing.
 */
#include "engine/physics/RigidBody.h"

#include <cmath>
#include <spdlog/spdlog.h>

#include "engine/assets/JsonReader.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/detail/Finite.h"
#include "engine/physics/detail/SceneBinding.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

using physics_detail::Finite;

// Covers a component destroyed without OnDestroy; after OnDestroy it does nothing, because Release
// has already cleared the pointer.
RigidBody::~RigidBody() { Release(); }

void RigidBody::OnEnable() {
    // Not registered yet: the first enable, one after Release, or an earlier one that found no
    // scene or no physics. In the last case the pointer stayed null, so each later enable tries
    // again.
    if (!_physics) {
        Scene* scene = Object().GetScene();
        _physics = scene ? PhysicsScene::Of(*scene) : nullptr;
        if (_physics) _id = _physics->AddRigidBody(*this);
        return;
    }
    _physics->SetInWorld(_id, true);
    _physics->StructureChanged(*this);
}

// Keeps the registration and the id, so the next OnEnable takes the short path instead of adding a
// second binding.
void RigidBody::OnDisable() {
    if (!_physics) return;
    _physics->SetInWorld(_id, false);
    _physics->StructureChanged(*this);
}

void RigidBody::OnDestroy() { Release(); }

void RigidBody::Release() {
    if (!_physics) return;
    // Removal comes before the fields are cleared, since the call goes through the pointer. The
    // null pointer then makes a repeated Release return at once.
    _physics->RemoveRigidBody(*this);
    _physics = nullptr;
    _id = 0;
}

void RigidBody::MoveToItsScene() {
    // Both must be read before Release: afterwards there is no handle and they would return zero.
    const glm::vec3 velocity = Velocity();
    const glm::vec3 spin = AngularVelocity();
    Release();
    if (!IsLive()) return;  // registers again when it next goes live
    OnEnable();
    // OnEnable leaves the pointer null when the new scene has no physics, and the motion is then
    // dropped. Otherwise it is left on the new binding.
    if (_physics)
        if (physics_detail::BodyBinding* binding = _physics->Binding(_id)) binding->carriedMotion = {velocity, spin};
}

void RigidBody::Rebuild() const {
    if (_physics) _physics->MarkDirty(_id);
}

// A non-null handle implies that _physics is set, which is why callers test only the handle before
// using the pointer.
BodyHandle RigidBody::Handle() const { return _physics ? _physics->HandleOf(_id) : BodyHandle{}; }

bool RigidBody::InWorld() const {
    const BodyHandle body = Handle();
    return !body.IsNull() && _physics->World().IsEnabled(body);
}

// --- Definition -----------------------------------------------------------------------------

void RigidBody::SetMass(float kilograms) {
    // The finite test is needed besides the comparison: NaN <= 0 is false, so NaN would pass, as
    // would infinity.
    if (!std::isfinite(kilograms) || kilograms <= 0) {
        spdlog::error("[Physics] mass {} for \"{}\" refused; it stays {}", kilograms, Object().Name(), _mass);
        return;
    }
    _mass = kilograms;
    if (const BodyHandle body = Handle(); !body.IsNull()) _physics->World().SetMass(body, kilograms);
}

void RigidBody::SetDrag(float drag) {
    if (!std::isfinite(drag) || drag < 0) {
        spdlog::error("[Physics] drag {} for \"{}\" refused; it stays {}", drag, Object().Name(), _drag);
        return;
    }
    _drag = drag;
    // The world takes both drags in one call, so the other is sent along unchanged: with the
    // defaults, SetDrag(0.2) sends 0.2 and 0.05.
    if (const BodyHandle body = Handle(); !body.IsNull()) _physics->World().SetDrag(body, _drag, _angularDrag);
}

void RigidBody::SetAngularDrag(float angularDrag) {
    if (!std::isfinite(angularDrag) || angularDrag < 0) {
        spdlog::error("[Physics] angular drag {} for \"{}\" refused; it stays {}", angularDrag, Object().Name(),
                      _angularDrag);
        return;
    }
    _angularDrag = angularDrag;
    if (const BodyHandle body = Handle(); !body.IsNull()) _physics->World().SetDrag(body, _drag, _angularDrag);
}

void RigidBody::SetUseGravity(bool useGravity) {
    _useGravity = useGravity;
    if (const BodyHandle body = Handle(); !body.IsNull()) _physics->World().SetUseGravity(body, useGravity);
}

void RigidBody::SetKinematic(bool isKinematic) {
    if (_isKinematic == isKinematic) return;
    _isKinematic = isKinematic;
    const BodyHandle body = Handle();
    if (body.IsNull()) return;
    PhysicsWorld& world = _physics->World();
    world.SetType(body, isKinematic ? BodyType::Kinematic : BodyType::Dynamic);  // a refusal is logged
    physics_detail::BodyBinding* binding = _physics->Binding(_id);
    // Read back rather than assumed, because the world may refuse the change. MovePosition and
    // MoveRotation go by this type, not by _isKinematic.
    binding->type = world.GetType(body);
    // A target queued under the former type must not be carried out under the new one.
    binding->pendingMove.reset();
}

// An unchanged value returns early, as a change marks the whole body for rebuilding.
void RigidBody::SetContinuousCollision(bool on) {
    if (_continuousCollision == on) return;
    _continuousCollision = on;
    Rebuild();
}

// --- Pose -----------------------------------------------------------------------------------

glm::vec3 RigidBody::Position() const {
    const BodyHandle body = Handle();
    return body.IsNull() ? GetTransform().Position() : _physics->World().GetPosition(body);
}

glm::quat RigidBody::Rotation() const {
    const BodyHandle body = Handle();
    return body.IsNull() ? GetTransform().Rotation() : _physics->World().GetPose(body).rotation;
}

void RigidBody::SetPosition(glm::vec3 position) {
    if (!Finite(position)) {
        spdlog::error("[Physics] position for \"{}\" refused: NaN or infinite", Object().Name());
        return;
    }
    const BodyHandle body = Handle();
    Transform& transform = GetTransform();
    if (body.IsNull()) {
        transform.SetPosition(position);
        return;
    }
    _physics->World().SetPose(body, Pose{position, Rotation()}, /*teleport=*/true);
    transform.SetPosition(position);
    // Taken after the transform has moved, so the matrix on record is that of the new pose and not
    // the old one.
    _physics->Binding(_id)->syncedMatrix = transform.LocalToWorld();
}

void RigidBody::SetRotation(glm::quat rotation) {
    // The dot product is the squared length, so this refuses quaternions shorter than about 1e-6,
    // which cannot be normalized reliably. Longer ones are scaled: (2, 0, 0, 0) has a dot product
    // of 4 and becomes (1, 0, 0, 0).
    if (!Finite(rotation) || glm::dot(rotation, rotation) < 1e-12f) {
        spdlog::error("[Physics] rotation for \"{}\" refused: NaN, infinite or zero", Object().Name());
        return;
    }
    rotation = glm::normalize(rotation);
    const BodyHandle body = Handle();
    Transform& transform = GetTransform();
    if (body.IsNull()) {
        transform.SetRotation(rotation);
        return;
    }
    _physics->World().SetPose(body, Pose{Position(), rotation}, /*teleport=*/true);
    transform.SetRotation(rotation);
    _physics->Binding(_id)->syncedMatrix = transform.LocalToWorld();
}

void RigidBody::MovePosition(glm::vec3 position) {
    const BodyHandle body = Handle();
    physics_detail::BodyBinding* binding = body.IsNull() ? nullptr : _physics->Binding(_id);
    // A non-finite target also goes to SetPosition, which logs and refuses it, so none is ever
    // queued here.
    if (!binding || binding->type != BodyType::Kinematic || !Finite(position)) {
        SetPosition(position);
        return;
    }
    // Keeps a rotation already queued, so the two move calls combine in either order: MovePosition
    // to (1, 0, 0) and then MoveRotation to q leave one pending pose of (1, 0, 0) and q. A second
    // MovePosition replaces only the position.
    const glm::quat rotation = binding->pendingMove ? binding->pendingMove->rotation : Rotation();
    binding->pendingMove = Pose{position, rotation};
}

void RigidBody::MoveRotation(glm::quat rotation) {
    const BodyHandle body = Handle();
    physics_detail::BodyBinding* binding = body.IsNull() ? nullptr : _physics->Binding(_id);
    if (!binding || binding->type != BodyType::Kinematic || !Finite(rotation) ||
        glm::dot(rotation, rotation) < 1e-12f) {
        SetRotation(rotation);
        return;
    }
    const glm::vec3 position = binding->pendingMove ? binding->pendingMove->position : Position();
    // Normalized here because a queued rotation does not pass through SetRotation, which does so
    // for the immediate path.
    binding->pendingMove = Pose{position, glm::normalize(rotation)};
}

// --- Motion ---------------------------------------------------------------------------------

glm::vec3 RigidBody::Velocity() const {
    const BodyHandle body = Handle();
    return body.IsNull() ? glm::vec3(0.0f) : _physics->World().GetVelocity(body);
}

glm::vec3 RigidBody::AngularVelocity() const {
    const BodyHandle body = Handle();
    return body.IsNull() ? glm::vec3(0.0f) : _physics->World().GetAngularVelocity(body);
}

void RigidBody::SetVelocity(glm::vec3 velocity) {
    if (const BodyHandle body = Handle(); !body.IsNull()) _physics->World().SetVelocity(body, velocity);
}

void RigidBody::SetAngularVelocity(glm::vec3 angularVelocity) {
    if (const BodyHandle body = Handle(); !body.IsNull()) _physics->World().SetAngularVelocity(body, angularVelocity);
}

void RigidBody::AddForce(glm::vec3 force, ForceMode mode) {
    if (const BodyHandle body = Handle(); !body.IsNull()) _physics->World().AddForce(body, force, mode);
}

void RigidBody::AddForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode) {
    if (const BodyHandle body = Handle(); !body.IsNull()) _physics->World().AddForceAtPosition(body, force, worldPoint, mode);
}

void RigidBody::AddTorque(glm::vec3 torque, ForceMode mode) {
    if (const BodyHandle body = Handle(); !body.IsNull()) _physics->World().AddTorque(body, torque, mode);
}

void RigidBody::AddExplosionForce(float force, glm::vec3 center, float radius, float upwardsModifier, ForceMode mode) {
    if (const BodyHandle body = Handle(); !body.IsNull())
        _physics->World().AddExplosionForce(body, force, center, radius, upwardsModifier, mode);
}

void RigidBody::Sleep() {
    if (const BodyHandle body = Handle(); !body.IsNull()) _physics->World().Sleep(body);
}

void RigidBody::WakeUp() {
    if (const BodyHandle body = Handle(); !body.IsNull()) _physics->World().WakeUp(body);
}

// False also when there is no body, so it does not by itself mean that the body is awake.
bool RigidBody::IsSleeping() const {
    const BodyHandle body = Handle();
    return !body.IsNull() && _physics->World().IsSleeping(body);
}

// --- Templates ------------------------------------------------------------------------------

void RigidBody::Configure(const JsonReader& fields) {
    // Starting from the current values lets a field missing from the template keep what it had.
    // The locals hold the three numbers back until all of them have passed the checks below.
    float mass = _mass, drag = _drag, angularDrag = _angularDrag;
    if (!fields.Optional("mass", mass) || !fields.Optional("drag", drag) ||
        !fields.Optional("angularDrag", angularDrag) || !fields.Optional("useGravity", _useGravity) ||
        !fields.Optional("isKinematic", _isKinematic) || !fields.Optional("continuousCollision", _continuousCollision))
        return;
    const std::string& name = Object().Name();
    // Written as a negated comparison so that NaN is refused too: NaN > 0 is false, whereas mass
    // <= 0 would let it through.
    if (!(mass > 0)) {
        fields.At("mass").Fail("is refused for \"" + name + "\": the mass must be positive");
        return;
    }
    if (!(drag >= 0) || !(angularDrag >= 0)) {
        // Names the field at fault: drag 0.1 with angular drag -1 reports "angularDrag". When both
        // are bad, "drag" is reported.
        fields.At(drag >= 0 ? "angularDrag" : "drag").Fail("is refused for \"" + name + "\": drag cannot be negative");
        return;
    }
    _mass = mass;
    _drag = drag;
    _angularDrag = angularDrag;
}

}  // namespace engine
