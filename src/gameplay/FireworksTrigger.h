#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class ParticleEmitter;
}

// A trigger volume of a station that sets off fireworks (the particle systems on its object and
// below) when the ball in play enters it during a shot. Predictions and other balls leave it
// dark.
class FireworksTrigger final : public engine::Component {
public:
    int Launches() const { return _launches; }

protected:
    void Awake() override;
    void OnTriggerEnter(const engine::TriggerContact& contact) override;

private:
    std::vector<engine::Ref<engine::ParticleEmitter>> _particles;
    int _launches = 0;
};
