#pragma once

#include <limits>
#include <vector>

#include "engine/core/Ref.h"
#include "gameplay/PoolGameObject.h"

namespace engine {
class ParticleEmitter;
}

// A pooled goal effect played with the goal's points. This base restarts the particle systems on
// its object and below and goes back to the pool after `_liveTime` seconds of game time (or the
// longest particle cycle, when that is longer). Template field "liveTime" (s, default 1.6).
class PoolVFX : public PoolGameObject {
public:
    float _liveTime = 1.6f;

    virtual void Play(int pointsCount);

    double EndTime() const { return _endTime; }

    void Init() override;
    void Activate() override;
    void Deactivate() override;
    void Configure(const engine::JsonReader& fields) override;

protected:
    void Update() override;

private:
    std::vector<engine::Ref<engine::ParticleEmitter>> _particles;
    double _endTime = std::numeric_limits<double>::max();
};
