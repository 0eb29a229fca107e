#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "gameplay/PoolGameObject.h"

namespace engine {
class ParticleEmitter;
class SceneObject;
}

// The flame on the ball during a perfect series. It follows its target every frame; a jump of
// more than TeleportDistance (the ball put back on its stand) restarts the flame at the new
// place instead of drawing a streak of fire across the street.
class BallEnrageVFX final : public PoolGameObject {
public:
    static constexpr float TeleportDistance = 5.0f;  // m

    void Play(engine::SceneObject& target);
    engine::SceneObject* Target() const { return _target.Get(); }

    void Init() override;
    void Deactivate() override;

protected:
    void Update() override;

private:
    void Follow();

    std::vector<engine::Ref<engine::ParticleEmitter>> _particles;
    engine::Ref<engine::SceneObject> _target;
};
