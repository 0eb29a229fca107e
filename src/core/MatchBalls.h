#pragma once

#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "profile/Enums.h"

class BallMatch;
class MatchEffects;
class RingPoint;

namespace engine {
class Collider;
class RigidBody;
class SceneObject;
}

// One ball as the match controller throws it.
class MatchBall {
public:
    virtual ~MatchBall() = default;

    virtual engine::SceneObject& Object() const = 0;
    virtual engine::RigidBody* Rigidbody() const = 0;
    // The collider the hoops' triggers and the net know the ball by.
    virtual engine::Collider* NetCollider() const = 0;
    virtual profile::BallType BallType() const = 0;
    // Places the ball; its trails start again at once when forced, else a moment later.
    virtual void MoveTo(const glm::vec3& position, const glm::quat& rotation, bool forcePlayParticles) = 0;
    // Arms or disarms the timer that reports a miss when the ball stops or flies too long.
    virtual void SetFailTimer(bool state) = 0;
};

// The balls in play, by ring index (the ball collection).
class MatchBalls {
public:
    virtual ~MatchBalls() = default;

    // Where every ball's fail timer reports, and what brings its effects along.
    virtual void SetMatch(BallMatch* match, MatchEffects* effects) = 0;
    // Binds the balls of the active deck again.
    virtual void LoadBalls() = 0;
    // The ball thrown at ring `ringIndex`; null when there is none.
    virtual MatchBall* GetBallForRing(int ringIndex) = 0;
    virtual profile::BallType GetBallTypeForRing(int ringIndex) const = 0;
    // None for a type outside the catalogue.
    virtual std::optional<profile::Rarity> GetBallRarity(profile::BallType type) const = 0;
    // Puts a display copy of `ball` on the ring point's ball stand (it carries no live collider).
    virtual void ShowOnStand(RingPoint& ringPoint, MatchBall& ball) = 0;
};
