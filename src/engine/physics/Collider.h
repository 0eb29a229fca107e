#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/ColliderDef.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

namespace engine {

class JsonReader;
class PhysicsScene;
class RigidBody;

// A collision shape on its object, scaled by the object's world scale. Which body it is part of:
//   - under a RigidBody (on its object or a descendant, the nearest one) and not a trigger: a part
//     of that body;
//   - otherwise a body of its own: static, or kinematic following its object when there is a
//     RigidBody above it (a trigger on a moving board).
// Its object's tag ("ball", "ring", "board") is the tag its contacts carry. A ball is best one
// sphere collider centred on its rigid body's object: a body of that one shape is swept through
// thin triggers between steps, and nets can be linked to it.
//
// Contact hooks reach the components of the body's object (a RigidBody's object, or this
// collider's own) and, when this collider sits on another object, of that object too; each call
// names this collider and the other one, and the other's object as `other`.
//
// Template fields: "shape": "sphere" ("radius"), "box" ("halfExtents"), "capsule" and "cylinder"
// ("radius", "height" full with caps, "axis": "x" | "y" | "z", default "y"), "convexHull"
// ("points"), "mesh" ("vertices", "indices", static or kinematic only), "compound" ("parts": a
// list of shapes, each with optional "position" and "rotation" in degrees). Optional: "center"
// (m, in the object's frame), "isTrigger" (false), "bounciness" (0..1, default 0), "friction"
// (>= 0, default 0.6), "layer" and "mask" (bit sets; layers meet when each one's layer is in
// the other's mask). A bad definition refuses the template with one line naming the object.
class Collider final : public Component {
public:
    Collider() = default;
    ~Collider() override;

    // --- Definition: a change rebuilds the body it belongs to before the next step ----------
    const ShapeDef& Shape() const { return _shape; }
    ColliderShape Kind() const { return _shape.kind; }
    // For a compound, `parts` are its pieces (no meshes or compounds among them).
    void SetShape(ShapeDef shape, std::vector<ColliderPart> parts = {});
    const std::vector<ColliderPart>& Parts() const { return _parts; }
    glm::vec3 Center() const { return _center; }
    void SetCenter(glm::vec3 center);  // m, in the object's frame
    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool isTrigger);
    float Bounciness() const { return _bounciness; }
    float Friction() const { return _friction; }
    void SetMaterial(float bounciness, float friction);
    std::uint32_t Layer() const { return _layer; }
    std::uint32_t Mask() const { return _mask; }
    void SetLayer(std::uint32_t layer, std::uint32_t mask);

    // The rigid body this collider is a part of; null for a collider with a body of its own.
    RigidBody* AttachedRigidBody() const;
    // The world's handle of the body this collider is (part of); null when there is none.
    BodyHandle Handle() const;
    PhysicsScene* Physics() const { return _physics; }

    void Configure(const JsonReader& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsScene;
    // Its object went to another scene: over to that scene's physics.
    void MoveToItsScene();
    void Changed();
    void Release();

    ShapeDef _shape = ShapeDef::Sphere(0.5f);
    std::vector<ColliderPart> _parts;
    glm::vec3 _center{0.0f};
    bool _isTrigger = false;
    float _bounciness = 0.0f;
    float _friction = 0.6f;
    std::uint32_t _layer = layers::Default;
    std::uint32_t _mask = layers::All;

    PhysicsScene* _physics = nullptr;  // set while registered with the scene's physics
    std::uint64_t _ownId = 0;          // its own body's binding, when it has one
    Ref<RigidBody> _attachedTo;        // the rigid body it is a part of
};

}  // namespace engine
