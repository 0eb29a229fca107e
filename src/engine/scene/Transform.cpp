/*
 * Keeps a scene object's local pose and derives its world pose on demand. The setters store local
 * values and mark the object and its descendants dirty; the world getters call UpdateWorld(),
 * which rebuilds the cached matrix and rotation from the top of the parent chain down. World
 * setters convert their argument into the parent's space and then go through the local setters, so
 * the local pose is the one source of truth.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace engine {

glm::quat EulerDegrees(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    // A quaternion product applies its rightmost factor first. EulerDegrees({0, 90, 0}) turns
    // kForward into kRight.
    return glm::angleAxis(r.y, kUp) * glm::angleAxis(r.x, kRight) * glm::angleAxis(r.z, kForward);
}

namespace {

// Leaves a rotation that is already of unit length as it is, so that setting a rotation read
// from a transform gives back the very same bits (normalising again can move the last bit).
glm::quat Unit(const glm::quat& rotation) {
    const float length2 = glm::dot(rotation, rotation);
    // The tolerance is on the squared length, so it allows about half as much error, 5e-7, in the
    // length itself.
    return std::abs(length2 - 1.0f) <= 1e-6f ? rotation : glm::normalize(rotation);
}

} // namespace

const Transform* Transform::ParentTransform() const {
    const SceneObject* parent = _owner.Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

void Transform::MarkDirty() {
    if (_dirty) return;   // descendants are dirty already (see the invariant)
    _dirty = true;
    ++_changes;
    // Children need their own flag and count, since a world getter looks at its own _dirty and not
    // at its parent's.
    for (std::size_t i = 0; i < _owner.ChildCount(); ++i) _owner.Child(i).GetTransform().MarkDirty();
}

void Transform::UpdateWorld() const {
    if (!_dirty) return;
    // Applied right to left: scale, rotation, translation. With scale 2, no rotation and position
    // x = 5, the local point x = 1 lands at 7.
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                            glm::scale(glm::mat4(1.0f), _localScale);
    if (const Transform* parent = ParentTransform()) {
        // The parent must be brought up to date first. If this node became clean under a dirty
        // parent, the next MarkDirty() on that parent would return early and leave this node with
        // a stale pose.
        parent->UpdateWorld();
        _localToWorld = parent->_localToWorld * local;
        // The rotation is composed apart from the matrix, which also carries scale. Normalising
        // keeps rounding errors from growing down a deep chain.
        _worldRotation = glm::normalize(parent->_worldRotation * _localRotation);
    } else {
        _localToWorld = local;
        _worldRotation = _localRotation;
    }
    _dirty = false;
}

void Transform::SetLocalPosition(const glm::vec3& position) {
    _localPosition = position;
    MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    _localRotation = Unit(rotation);
    MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& scale) {
    _localScale = scale;
    MarkDirty();
}

void Transform::SetLocalPose(const glm::vec3& position, const glm::quat& rotation) {
    _localPosition = position;
    _localRotation = Unit(rotation);
    MarkDirty();
}

glm::vec3 Transform::Position() const {
    UpdateWorld();
    return glm::vec3(_localToWorld[3]);
}

glm::quat Transform::Rotation() const {
    UpdateWorld();
    return _worldRotation;
}

// Multiplies the local scales component by component up the chain: a child scaled 3 under a parent
// scaled 2 gives 6. The result is not cached, so each call walks all the ancestors.
glm::vec3 Transform::LossyScale() const {
    const Transform* parent = ParentTransform();
    return parent ? parent->LossyScale() * _localScale : _localScale;
}

const glm::mat4& Transform::LocalToWorld() const {
    UpdateWorld();
    return _localToWorld;
}

glm::mat4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const { return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f)); }

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}

void Transform::SetPosition(const glm::vec3& position) {
    const Transform* parent = ParentTransform();
    // For a parent at x = 10 with scale 2 and no rotation, the world position x = 14 becomes the
    // local x = 2, since 10 + 2 * 2 = 14.
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const glm::quat& rotation) {
    const Transform* parent = ParentTransform();
    // World rotation is parent * local, so the local one is inverse(parent) * world; the order of
    // the factors matters.
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * rotation : rotation);
}

void Transform::SetPose(const glm::vec3& position, const glm::quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
    const glm::vec3 direction = target - Position();
    const float length = glm::length(direction);
    // Below this distance there is no usable direction, and the division that makes it a unit
    // vector would blow up.
    if (length < 1e-6f) return;
    // glm::quatLookAtLH looks along +Z, our forward axis.
    SetRotation(glm::quatLookAtLH(direction / length, up));
}

} // namespace engine
