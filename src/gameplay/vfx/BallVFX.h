#pragma once

#include <cstdint>
#include <limits>

#include "engine/core/Ref.h"
#include "gameplay/PoolGameObject.h"

namespace engine {
class MeshRenderer;
class RigidBody;
class SceneObject;
}

// Collision layers of the effects. The miss copy lives on kEffectsLayer and meets only what
// carries kStreetLayer (street floors that want it to bounce), never the hoop, the board or any
// trigger of a ring point, which stay on the default layer.
namespace vfx_layers {
inline constexpr std::uint32_t kStreetLayer = 1u << 3;
inline constexpr std::uint32_t kEffectsLayer = 1u << 4;
}  // namespace vfx_layers

// The falling copy of the ball after a miss: it takes the ball's look and motion and falls away
// on its own, then goes back to the pool once it is below `_deadHeight` (or, having come to rest
// on a street, after `_liveTime`). It carries no "ball" tag, so no ring point counts it.
//
// Template: the object has the RigidBody (and the copy's collider, if any); the look is the first
// MeshRenderer on the object or below it. Fields "deadHeight" (m, world y; default -2) and
// "liveTime" (s of game time; default 4).
class BallVFX final : public PoolGameObject {
public:
    float _deadHeight = -2.0f;
    float _liveTime = 4.0f;

    // Copies the look of `ball`: the shape and material of its first mesh renderer, and where
    // that renderer sits on the ball.
    void SetSkin(const engine::SceneObject& ball);

    engine::RigidBody* Body() const { return _rigidBody.Get(); }
    engine::MeshRenderer* Renderer() const { return _renderer.Get(); }
    // Handed out and still falling.
    bool InFlight() const { return _inFlight; }

    void Init() override;
    void Activate() override;
    void Deactivate() override;
    void Configure(const engine::JsonReader& fields) override;

protected:
    void Update() override;

private:
    engine::Ref<engine::RigidBody> _rigidBody;
    engine::Ref<engine::MeshRenderer> _renderer;
    bool _inFlight = false;
    double _endTime = std::numeric_limits<double>::max();
};
