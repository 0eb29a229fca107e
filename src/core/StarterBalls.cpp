/*
 * Keeps one live ball, built from the starter template, and hands that same ball out whatever the
 * ring index. GetBallForRing builds it on demand through LoadBalls. The pointers given to SetMatch
 * are remembered, so the ball gets linked whether it is made before or after that call. Ball
 * stands get separate display copies, not the ball in play.
 */
#include "core/StarterBalls.h"

#include <spdlog/spdlog.h>

#include "collection/BallsCollectionConfig.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/Ball.h"
#include "gameplay/RingPoint.h"

namespace {

// The stand's child that holds its display copy.
constexpr const char* kStandCopyName = "StandBall";

}  // namespace

Ball* BallInPlay::Get() const { return _ball.Get(); }
// Returns a reference, so unlike its neighbours it has no answer for a missing ball: call it only
// while Get() is non-null.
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

void StarterBalls::SetCatalogue(std::shared_ptr<const BallsCollectionConfig> catalogue) { _catalogue = std::move(catalogue); }

void StarterBalls::SetMatch(BallMatch* match, MatchEffects* effects) {
    _match = match;
    _effects = effects;
    if (Ball* ball = _ball ? _ball->Get() : nullptr) {
        ball->SetMatch(match);
        ball->SetEffects(effects);
    }
}

std::string StarterBalls::TemplatePath(profile::BallType type) const {
    const BallConfig* config = _catalogue ? _catalogue->GetBallConfig(type) : nullptr;
    // The starter path serves both a missing catalogue and a type the catalogue has no entry for.
    return config ? config->PrefabResource() : "Balls/Ball01_Starter";
}

void StarterBalls::LoadBalls() {
    // A wrapper whose ball is gone does not count as loaded, so the next call builds a new ball.
    if (_ball && _ball->Get()) return;
    engine::Scene* scene = Object().GetScene();
    const profile::BallType starter = _catalogue ? _catalogue->starterBall : profile::BallType::Ball01_Starter;
    engine::SceneObject* object = scene ? scene->Instantiate(GetEngine().Templates().Get(TemplatePath(starter))) : nullptr;
    Ball* ball = object ? object->GetComponent<Ball>() : nullptr;
    if (!ball) {
        spdlog::error("[StarterBalls] no ball from {}; nothing can be thrown", TemplatePath(starter));
        // With no wrapper left, GetBallForRing returns null, and its next call tries to load
        // again.
        _ball.reset();
        return;
    }
    // This frees any previous wrapper, so a MatchBall pointer from an earlier GetBallForRing must
    // not be kept across a reload.
    _ball = std::make_unique<BallInPlay>(*ball);
    SetMatch(_match, _effects);
}

MatchBall* StarterBalls::GetBallForRing(int) {
    if (!_ball || !_ball->Get()) LoadBalls();
    return _ball && _ball->Get() ? _ball.get() : nullptr;
}

profile::BallType StarterBalls::GetBallTypeForRing(int) const {
    return _catalogue ? _catalogue->starterBall : profile::BallType::Ball01_Starter;
}

std::optional<profile::Rarity> StarterBalls::GetBallRarity(profile::BallType type) const {
    const BallConfig* config = _catalogue ? _catalogue->GetBallConfig(type) : nullptr;
    return config ? std::optional<profile::Rarity>(config->rarity) : std::nullopt;
}

void StarterBalls::ShowOnStand(RingPoint& ringPoint, MatchBall& ball) {
    engine::SceneObject* stand = ringPoint.BallStand();
    engine::Scene* scene = Object().GetScene();
    if (!stand || !scene) return;
    // Set before the early return below, so the ring point learns the type even when the copy on
    // the stand is kept.
    ringPoint.SetBallType(ball.BallType());
    if (engine::SceneObject* old = stand->Find(kStandCopyName)) {
        const Ball* shown = old->GetComponent<Ball>();
        if (shown && shown->BallType() == ball.BallType()) return;
        GetEngine().DestroyImmediate(*old);
    }
    engine::InstantiateOptions onStand;
    onStand.parent = stand;
    engine::SceneObject* copy = scene->Instantiate(GetEngine().Templates().Get(TemplatePath(ball.BallType())), onStand);
    if (!copy) return;
    // The lookup above finds the copy by this name; without it, each call would add another copy
    // to the stand.
    copy->SetName(kStandCopyName);
    if (Ball* display = copy->GetComponent<Ball>()) display->MakeDisplayCopy();
}
