/*
 * Hands the collection's balls to the match as BallInPlay handles and shows them on the ring
 * points' stands. GetBallForRing asks the collection for a Ball and wraps it in a handle kept in
 * _inPlay, so the same ball keeps the same handle. A handle can outlive its ball, which is why
 * most of its methods test the Ref first. The handles belong to this object, and one whose ball is
 * gone is destroyed by a later GetBallForRing.
 */
#include "core/CollectionBalls.h"

#include <spdlog/spdlog.h>

#include "engine/scene/SceneObject.h"
#include "gameplay/Ball.h"
#include "gameplay/BallTemplate.h"
#include "gameplay/RingPoint.h"

Ball* BallInPlay::Get() const { return _ball.Get(); }
// A reference cannot say "none", so the ball must still exist when this is called.
engine::SceneObject& BallInPlay::Object() const { return _ball->Object(); }
engine::RigidBody* BallInPlay::Rigidbody() const { return _ball ? _ball->Rigidbody() : nullptr; }
engine::Collider* BallInPlay::NetCollider() const { return _ball ? _ball->NetCollider() : nullptr; }
profile::BallType BallInPlay::BallType() const { return _ball ? _ball->BallType() : profile::BallType::Ball01_Starter; }

void BallInPlay::MoveTo(const glm::vec3& position, const glm::quat& rotation, bool forcePlayParticles) {
    if (Ball* ball = _ball.Get()) ball->MoveTo(position, rotation, forcePlayParticles);
}

void BallInPlay::SetFailTimer(bool state) {
    if (Ball* ball = _ball.Get()) ball->SetFailTimer(state);
}

CollectionBalls::CollectionBalls(std::shared_ptr<const BallsCollectionConfig> config, engine::Scene& scene,
                                 engine::TemplateLibrary& templates)
    : _collection(std::move(config), scene, templates) {}

MatchBall* CollectionBalls::GetBallForRing(int ringIndex) {
    Ball* ball = _collection.GetBallForRing(ringIndex);
    if (!ball) return nullptr;
    // Handles of balls the collection has since unloaded go with them.
    std::erase_if(_inPlay, [](const auto& entry) { return !entry.second->Get(); });
    // The key is an address that a new ball may reuse; with dead handles already erased, it gets a
    // fresh one.
    std::unique_ptr<BallInPlay>& handle = _inPlay[ball];
    if (!handle) handle = std::make_unique<BallInPlay>(*ball);
    return handle.get();
}

std::optional<profile::Rarity> CollectionBalls::GetBallRarity(profile::BallType type) const {
    // Tested first so that an unlisted type gives no value instead of a rarity.
    if (!_collection.GetBallConfig(type)) return std::nullopt;
    return _collection.GetBallRarity(type);
}

void CollectionBalls::ShowOnStand(RingPoint& ringPoint, MatchBall& ball) {
    engine::SceneObject* stand = ringPoint.BallStand();
    BallTemplate* shown = stand ? stand->GetComponent<BallTemplate>() : nullptr;
    const auto* inPlay = dynamic_cast<const BallInPlay*>(&ball);
    const Ball* played = inPlay ? inPlay->Get() : nullptr;
    // Set before the early return, so the ring point learns its ball type even without a stand.
    ringPoint.SetBallType(ball.BallType());
    if (!shown || !played) {
        spdlog::warn("[Game] {} has no ball stand to show its ball on", ringPoint.Object().Name());
        return;
    }
    shown->SetBall(*played);
}
