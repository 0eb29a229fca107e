#pragma once

#include <limits>
#include <vector>

#include "engine/core/Ref.h"
#include "gameplay/PoolGameObject.h"

namespace engine {
class ParticleEmitter;
}

// A pooled one-shot particle effect: Play() restarts its particle systems (on its object and
// below) and it goes back to the pool once game time reaches the end of their cycle. The kick at
// launch and the perfect burst are two looks of it.
class ParticleBurstVFX : public PoolGameObject {
public:
    void Play();

    // Game time at which it goes back to the pool; the largest float while it is not playing.
    double EndTime() const { return _endTime; }

    void Init() override;
    void Deactivate() override;

protected:
    void Update() override;

private:
    std::vector<engine::Ref<engine::ParticleEmitter>> _particles;
    double _endTime = std::numeric_limits<double>::max();
};

// The puff where the ball leaves the player's hand.
class BallKickVFX final : public ParticleBurstVFX {};

// The burst and confetti of a perfect goal; the controller keeps one per series length.
class PerfectVFX final : public ParticleBurstVFX {};
