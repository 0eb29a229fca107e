#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "profile/Enums.h"

class Ball;

// The ball a ring point will be played with, shown on its stand: a look-only copy of the ball
// in play taken from the object pool (keyed on the ball's template), with no "ball" tag and no
// collider in the world, so no trigger, net or target of the street takes it for the ball.
// Sits on the ring point's "BallStand".
//
// Template: {"type": "BallTemplate", "ballType": "Ball01_Starter"}.
class BallTemplate : public engine::Component {
public:
    // Radius of the marker sphere the street's editor draws at the stand.
    static constexpr float BallRadius = 0.5f;

    profile::BallType BallType() const { return _ballType; }
    // The copy shown now; null before the first SetBall.
    Ball* ShownBall() const { return _ball.Get(); }

    // Shows a copy of `ball` at the stand (local pose zero, scale one); the copy shown before
    // goes back to the pool. Nothing is shown (logged) without a pool or for a ball that was not
    // built from a template.
    void SetBall(const Ball& ball);

    void Configure(const engine::JsonReader& fields) override;

private:
    profile::BallType _ballType = profile::BallType::Ball01_Starter;
    engine::Ref<Ball> _ball;
};
