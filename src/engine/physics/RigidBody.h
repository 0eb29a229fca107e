#pragma once

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

namespace engine {

class JsonReader;
class PhysicsScene;

// Makes its object a moving body of the scene's physics: dynamic (moved by the simulation) or
// kinematic (moved by code). Its shape is made of its colliders: the Collider components on its
// object and on descendants that have no RigidBody of their own, triggers excepted (a trigger
// keeps a body of its own that follows the object). The body's origin, and centre of mass, is
// the object's origin; its material, layer and mask are those of its first collider.
//
// The body exists while the component is live: it leaves the world when the component or its
// object is disabled or deactivated, keeping pose and motion for when it comes back, and is
// destroyed with the component. Motion calls on a body that was never live do nothing.
//
// Template fields (all optional): "mass" (kg, > 0, default 1), "drag", "angularDrag" (1/s,
// >= 0; defaults 0 and 0.05), "useGravity" (true), "isKinematic" (false),
// "continuousCollision" (false: swept collision against solid bodies for small fast bodies).
class RigidBody final : public Component {
public:
    RigidBody() = default;
    ~RigidBody() override;

    // --- Definition: takes effect at once ---------------------------------------------------
    float Mass() const { return _mass; }
    void SetMass(float kilograms);            // refused (logged) unless positive
    float Drag() const { return _drag; }
    float AngularDrag() const { return _angularDrag; }
    void SetDrag(float drag);                 // 1/s, refused (logged) when negative
    void SetAngularDrag(float angularDrag);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    bool IsKinematic() const { return _isKinematic; }
    // Turning kinematic stops the body; turning dynamic starts it from rest.
    void SetKinematic(bool isKinematic);
    bool ContinuousCollision() const { return _continuousCollision; }
    void SetContinuousCollision(bool on);     // rebuilds the body

    // --- Pose: the body's, which the object follows after each step --------------------------
    glm::vec3 Position() const;
    glm::quat Rotation() const;
    // Jumps there now, object and body (a dynamic body keeps its velocity).
    void SetPosition(glm::vec3 position);
    void SetRotation(glm::quat rotation);
    // Kinematic: moves there during the next step, pushing dynamic bodies on the way; the
    // object follows after that step. Otherwise the same as SetPosition / SetRotation.
    void MovePosition(glm::vec3 position);
    void MoveRotation(glm::quat rotation);

    // --- Motion (dynamic bodies; each call wakes the body) -----------------------------------
    glm::vec3 Velocity() const;          // m/s
    glm::vec3 AngularVelocity() const;   // rad/s
    void SetVelocity(glm::vec3 velocity);
    void SetAngularVelocity(glm::vec3 angularVelocity);
    // Force: newtons over the next step; Impulse: newton-seconds at once.
    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode = ForceMode::Force);
    // Torque in newton-metres; with Impulse, an angular impulse (N*m*s).
    void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
    // Full strength at `center`, fading linearly to nothing at `radius` m (0: no fading);
    // `upwardsModifier` m lowers the apparent centre so bodies fly up more.
    void AddExplosionForce(float force, glm::vec3 center, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    // In the world now (live and built).
    bool InWorld() const;
    // The world's handle for this body (built first if due); null when there is none.
    BodyHandle Handle() const;
    PhysicsScene* Physics() const { return _physics; }

    void Configure(const JsonReader& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Collider;
    friend class PhysicsScene;
    // Its object went to another scene: over to that scene's physics.
    void MoveToItsScene();
    void Release();
    void Rebuild() const;

    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    bool _continuousCollision = false;

    PhysicsScene* _physics = nullptr;  // set while registered with the scene's physics
    std::uint64_t _id = 0;             // its binding there
};

}  // namespace engine
