#pragma once

#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

namespace engine {

class JsonReader;
class PhysicsScene;
class RigidBody;

// Hinges the dynamic RigidBody on its object to a connected RigidBody, or to the world: the body
// turns about `axis` through `anchor` (both in the object's frame), its angle counted from the
// pose it had when the joint was made. A spring pulls toward the target angle and a damper
// slows the swing: a swinging board settles within half a second with a spring of 500 and a
// damper of 60 on 15 kg. The joint exists while the component is live and both bodies are in
// the world; it is made again when either body is rebuilt.
//
// Template fields (all optional): "connectedBody" (a path to an object with a RigidBody, looked
// for below the hinge's parent, then its parent's parent and up; none: the world), "anchor",
// "axis" (default [1, 0, 0]), "useLimits", "minAngle", "maxAngle" (degrees, within -180..180),
// "spring" (N*m/rad), "damper" (N*m*s/rad), "targetAngle" (degrees), "connectedAnchor".
class HingeJoint final : public Component {
public:
    struct Settings {
        glm::vec3 anchor{0.0f};             // m, in the object's frame
        glm::vec3 axis{1.0f, 0.0f, 0.0f};   // in the object's frame
        bool useLimits = false;
        float minAngle = 0.0f;              // degrees
        float maxAngle = 0.0f;              // degrees
        float spring = 0.0f;                // N*m/rad
        float damper = 0.0f;                // N*m*s/rad
        float targetAngle = 0.0f;           // degrees
    };

    HingeJoint() = default;
    ~HingeJoint() override;

    const Settings& GetSettings() const { return _settings; }
    void SetSettings(const Settings& settings);   // makes the joint again
    RigidBody* ConnectedBody() const;
    void SetConnectedBody(RigidBody* body);        // null: the world

    // Where the hinge is held: in the connected body's frame, or in the world without one. Set,
    // it moves the hinge there (a board on a moving pole re-anchors itself each step); unset, it
    // is where the anchor stood when the joint was made.
    void SetConnectedAnchor(glm::vec3 anchor);
    std::optional<glm::vec3> ConnectedAnchor() const { return _connectedAnchor; }

    // Degrees from the pose at creation, about the axis; 0 without a joint.
    float Angle() const;
    bool HasJoint() const;

    void Configure(const JsonReader& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsScene;
    // Its object went to another scene: over to that scene's physics.
    void MoveToItsScene();
    void Sync();
    void DestroyJoint();
    void Release();
    RigidBody* ResolveConnected() const;

    Settings _settings;
    Ref<RigidBody> _connected;
    std::string _connectedPath;   // from a template, resolved when the joint is made
    std::optional<glm::vec3> _connectedAnchor;

    PhysicsScene* _physics = nullptr;
    JointHandle _joint;
    BodyHandle _builtBody, _builtConnected;
    bool _dirty = true;
    bool _refused = false;
};

}  // namespace engine
