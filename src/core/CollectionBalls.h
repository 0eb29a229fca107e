#pragma once

#include <map>
#include <memory>

#include "collection/BallCollection.h"
#include "core/MatchBalls.h"
#include "engine/core/Ref.h"

class Ball;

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

// The balls in play of the match: the deck's ball collection, and the stands' copies shown
// through each ring point's BallTemplate.
class CollectionBalls final : public MatchBalls {
public:
    CollectionBalls(std::shared_ptr<const BallsCollectionConfig> config, engine::Scene& scene,
                    engine::TemplateLibrary& templates);

    BallCollection& Collection() { return _collection; }

    void SetMatch(BallMatch* match, MatchEffects* effects) override { _collection.SetMatch(match, effects); }
    void LoadBalls() override { _collection.LoadBalls(); }
    MatchBall* GetBallForRing(int ringIndex) override;
    profile::BallType GetBallTypeForRing(int ringIndex) const override { return _collection.GetBallTypeForRing(ringIndex); }
    std::optional<profile::Rarity> GetBallRarity(profile::BallType type) const override;
    void ShowOnStand(RingPoint& ringPoint, MatchBall& ball) override;

private:
    BallCollection _collection;
    std::map<const Ball*, std::unique_ptr<BallInPlay>> _inPlay;   // one handle per ball object
};
