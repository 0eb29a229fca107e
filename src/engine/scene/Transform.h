#pragma once

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class SceneObject;

// Axes: +X right, +Y up, +Z forward; lengths in metres, angles in degrees where they are named so.
inline constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};

// A rotation from Euler angles in degrees: about Z first, then X, then Y (roll, pitch, yaw).
glm::quat EulerDegrees(const glm::vec3& degrees);

// The pose of a scene object: local position, rotation and scale relative to its parent, and the
// world pose derived from the chain of parents (cached; recomputed after a change up the chain).
class Transform {
public:
    explicit Transform(SceneObject& owner) : _owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Object() const { return _owner; }

    const glm::vec3& LocalPosition() const { return _localPosition; }
    const glm::quat& LocalRotation() const { return _localRotation; }
    const glm::vec3& LocalScale() const { return _localScale; }
    void SetLocalPosition(const glm::vec3& position);
    void SetLocalRotation(const glm::quat& rotation);
    void SetLocalScale(const glm::vec3& scale);
    void SetLocalPose(const glm::vec3& position, const glm::quat& rotation);

    glm::vec3 Position() const;
    glm::quat Rotation() const;
    // The world scale along the local axes, ignoring any shear from rotated parents.
    glm::vec3 LossyScale() const;
    void SetPosition(const glm::vec3& position);
    void SetRotation(const glm::quat& rotation);
    void SetPose(const glm::vec3& position, const glm::quat& rotation);

    const glm::mat4& LocalToWorld() const;
    glm::mat4 WorldToLocal() const;
    // Grows whenever the world pose may have changed (this object or one above it moved), so a
    // reader that keeps the count it last saw knows it has nothing to look at while it holds.
    std::uint64_t Changes() const { return _changes; }

    glm::vec3 Forward() const { return Rotation() * kForward; }
    glm::vec3 Right() const { return Rotation() * kRight; }
    glm::vec3 Up() const { return Rotation() * kUp; }

    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return Rotation() * local; }
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const { return glm::inverse(Rotation()) * world; }

    // Turns the forward axis toward `target` (world), keeping `up` as close to up as it can.
    // Does nothing when the target is at the object's position.
    void LookAt(const glm::vec3& target, const glm::vec3& up = kUp);

private:
    friend class Scene;
    friend class SceneObject;
    void MarkDirty();
    void UpdateWorld() const;
    const Transform* ParentTransform() const;

    SceneObject& _owner;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};

    // Invariant: when this is clean, every ancestor is clean; so a dirty node has dirty descendants.
    mutable bool _dirty = true;
    std::uint64_t _changes = 1;
    mutable glm::mat4 _localToWorld{1.0f};
    mutable glm::quat _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace engine
