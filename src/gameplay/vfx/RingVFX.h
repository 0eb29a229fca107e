#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class ParticleEmitter;
}

// A ring point's own goal effect, standing at its hoop: Play() restarts the particle systems on
// its object and below. Its pose is also where the pooled goal effects appear.
class RingVFX final : public engine::Component {
public:
    void Play();
    bool IsPlaying() const;

protected:
    void Awake() override;

private:
    std::vector<engine::Ref<engine::ParticleEmitter>> _particles;
};
