#pragma once

#include <limits>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "gameplay/PoolGameObject.h"

namespace engine {
class ParticleEmitter;
class RigidBody;
}

// The backboard breaking up after a long perfect series: its pieces (the rigid bodies below the
// object) start from their places in the template, are blown apart from `_explosionPoint` and
// tumble down; after `_liveTime` seconds of game time it goes back to the pool.
//
// Template fields: "liveTime" (s, default 3), "explosionPoint" (m, in the object's frame;
// default a little behind the board's centre), "power" (N*s at the centre, default 10),
// "explosionRadius" (m, default 2.5).
class RingDestroyVFX final : public PoolGameObject {
public:
    float _liveTime = 3.0f;
    glm::vec3 _explosionPoint{0.0f, -0.1f, -0.3f};
    float _power = 10.0f;
    float _explosionRadius = 2.5f;

    double EndTime() const { return _endTime; }
    const std::vector<engine::Ref<engine::RigidBody>>& Pieces() const { return _rigidbodies; }

    void Init() override;
    void Activate() override;
    void Deactivate() override;
    void Configure(const engine::JsonReader& fields) override;

protected:
    void FixedUpdate() override;
    void Update() override;

private:
    void Explode();

    std::vector<engine::Ref<engine::RigidBody>> _rigidbodies;
    std::vector<glm::vec3> _positions;  // local, as in the template
    std::vector<glm::quat> _rotations;
    std::vector<engine::Ref<engine::ParticleEmitter>> _particles;
    double _endTime = std::numeric_limits<double>::max();
    // Blown apart at the first physics step after activation, once the pool's caller has put the
    // effect where the board was.
    bool _pendingExplosion = false;
};
