#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/physics/NetDef.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Component.h"

namespace engine {

class Collider;
class JsonReader;
class PhysicsScene;

// A basket net hanging from the nearest body at or above its object (the rim), its top ring at
// the object's pose and "down the net" along the object's -Y. It meets nothing but the balls
// linked to it and pushes nothing but them, and moves only in automatic steps: hand steps leave
// it standing and let the ball through. Made again when its rim's body is rebuilt.
//
// Template fields (all optional, see NetDef): "topRadius", "bottomRadius", "depth", "rings",
// "segments", "mass", "stiffness", "damping", "friction", "margin", "iterations",
// "worldVelocityScale", "worldAccelerationScale".
class Cloth final : public Component {
public:
    Cloth() = default;
    ~Cloth() override;

    // NetDef's shape and material; its name, rim and frame come from the scene.
    const NetDef& Settings() const { return _settings; }
    void SetSettings(const NetDef& settings);   // makes the net again

    // The net meets exactly the linked balls: one sphere collider and one capsule collider at
    // most; linking a sphere replaces the linked sphere, a capsule the capsule, and another kind
    // of collider changes nothing (logged). The collider must be its body's only shape.
    void LinkBall(Collider& ball);
    void ClearBalls();
    Collider* SphereBall() const { return _sphereBall.Get(); }
    Collider* CapsuleBall() const { return _capsuleBall.Get(); }

    // How much of the rim's motion the net feels as motion in the world, each 0..1 (see
    // PhysicsWorld::SetNetWorldScales).
    float WorldVelocityScale() const { return _settings.worldVelocityScale; }
    float WorldAccelerationScale() const { return _settings.worldAccelerationScale; }
    void SetWorldVelocityScale(float scale);
    void SetWorldAccelerationScale(float scale);

    // World node positions, ring-major, ring 0 on the rim; empty without a net.
    void GetNodes(std::vector<glm::vec3>& positions) const;
    const std::vector<std::uint32_t>& Triangles() const;
    // Nodes touching a ball in the last automatic step.
    int ContactCount() const;
    bool HasNet() const;
    // The world's handle for the net; null without one.
    NetHandle Handle() const { return _net; }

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
    void SyncLinks();
    void DestroyNet();
    void Release();
    BodyHandle FindRim() const;

    NetDef _settings;
    Ref<Collider> _sphereBall;
    Ref<Collider> _capsuleBall;

    PhysicsScene* _physics = nullptr;
    NetHandle _net;
    BodyHandle _builtRim;
    BodyHandle _linkedSphere, _linkedCapsule;
    bool _dirty = true;
    bool _refused = false;
};

}  // namespace engine
