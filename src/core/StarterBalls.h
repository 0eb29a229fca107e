#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/MatchBalls.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

class Ball;
struct BallsCollectionConfig;

// One Ball as the match throws it.
class BallInPlay final : public MatchBall {
public:
    explicit BallInPlay(Ball& ball) : _ball(&ball) {}

    Ball* Get() const;
    engine::SceneObject& Object() const override;
    engine::RigidBody* Rigidbody() const override;
    engine::Collider* NetCollider() const override;
    profile::BallType BallType() const override;
    void MoveTo(const glm::vec3& position, const glm::quat& rotation, bool forcePlayParticles) override;
    void SetFailTimer(bool state) override;

private:
    engine::Ref<Ball> _ball;
};

// The balls in play until the deck's ball collection is in the scene: the catalogue's starter
// ball, made from its template on the first LoadBalls, thrown at every ring. Each ball stand
// shows a display copy of it (no tag, no live collider).
class StarterBalls : public engine::Component, public MatchBalls {
public:
    // The catalogue the balls and their rarities come from; without one the starter is Ball01.
    void SetCatalogue(std::shared_ptr<const BallsCollectionConfig> catalogue);

    void SetMatch(BallMatch* match, MatchEffects* effects) override;
    void LoadBalls() override;
    MatchBall* GetBallForRing(int ringIndex) override;
    profile::BallType GetBallTypeForRing(int ringIndex) const override;
    std::optional<profile::Rarity> GetBallRarity(profile::BallType type) const override;
    void ShowOnStand(RingPoint& ringPoint, MatchBall& ball) override;

private:
    std::string TemplatePath(profile::BallType type) const;

    std::shared_ptr<const BallsCollectionConfig> _catalogue;
    std::unique_ptr<BallInPlay> _ball;
    BallMatch* _match = nullptr;
    MatchEffects* _effects = nullptr;
};
