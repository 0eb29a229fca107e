#pragma once

#include "engine/scene/Component.h"

// On a ball: its bounces off the rim, the board and the street, louder the harder it hits,
// heard from where they happen. Only what really happens: contacts of the world stepped by
// hand (the aiming helper's look ahead) and of a ball held still are silent, and a rattle
// sounds at most once every kMinGap seconds.
class BallSounds final : public engine::Component {
public:
    static constexpr double kMinGap = 0.04;   // s of real time

protected:
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    double _lastBounce = -1.0;
};
