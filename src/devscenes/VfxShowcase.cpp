#include "devscenes/VfxShowcase.h"

#include <array>

#include <glm/gtc/quaternion.hpp>

#include <spdlog/spdlog.h>

#include "devscenes/StreetPalette.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/RingBoard.h"
#include "gameplay/RingPoint.h"
#include "gameplay/vfx/VFXController.h"

namespace {

constexpr glm::vec3 kStand{0.0f, 1.6f, 4.5f};
// From the stand into the hoop untouched: 4.5 m ahead and 1.45 m up in 1.3 s.
constexpr float kSwishTime = 1.3f;
constexpr glm::vec3 kSwish{0.0f, (1.45f + 0.5f * 9.81f * kSwishTime * kSwishTime) / kSwishTime, -4.5f / kSwishTime};
constexpr glm::vec3 kShort{1.4f, 3.2f, -2.4f};  // short and wide, so its miss copy rolls away in view

enum class Act { Swish, Bouncing, Lucky, Ok, Short };
constexpr std::array kActs{Act::Swish, Act::Swish, Act::Swish, Act::Bouncing, Act::Lucky, Act::Ok, Act::Short};

}  // namespace

int VfxShowcase::GoalPoints(const Goal& goal) const {
    switch (goal.goalType) {
        case GoalType::Perfect: return 6;
        case GoalType::Lucky: return 4;
        case GoalType::Bouncing:
        case GoalType::Ok: return 3;
    }
    return 0;
}

engine::SceneObject* VfxShowcase::BallInPlay() const { return _ball.Get(); }

glm::vec4 VfxShowcase::LevelColor() const { return street_palette::kGoalColor; }

void VfxShowcase::Start() {
    engine::SceneObject* street = Object().Parent();
    engine::SceneObject* ball = street ? street->Find("Ball") : nullptr;
    _station = street ? street->GetComponentInChildren<RingPoint>() : nullptr;
    _effects = VFXController::Instance();
    if (!ball || !_station || !_effects) {
        spdlog::error("[VFX] the showcase street needs a ball, a ring point and the effects controller");
        return;
    }
    _ball = ball;
    _ballBody = ball->GetComponent<engine::RigidBody>();
    _effects->SetMatch(this);
    _effects->SetLocalisation(_localisation);
    RingPoint& station = *_station;
    station.SetMatch(this, RingPointRules{});
    station.SetGoalEffects(_effects.Get());
    station.FullReset();
    _subscriptions.push_back(station.OnGoal().Subscribe([this](const Goal& goal) { OnGoal(goal); }));
    _subscriptions.push_back(station.OnFail().Subscribe([this] { OnFail(); }));
    if (engine::Collider* collider = ball->GetComponent<engine::Collider>()) station.LinkBallCollision(*collider);
    station.InitTutorial(station.GetBallType());
}

void VfxShowcase::Update() {
    if (!_station) return;
    if (GetTime().GameTime() < _nextActAt) return;
    _nextActAt = GetTime().GameTime() + ActSeconds;
    NextAct();
}

void VfxShowcase::NextAct() {
    RingPoint& station = *_station;
    station.Reset(true, false);
    BallToStand();
    const Act act = kActs[static_cast<std::size_t>(_act)];
    _act = (_act + 1) % static_cast<int>(kActs.size());
    switch (act) {
        case Act::Swish: Throw(kSwish); break;
        case Act::Short: Throw(kShort); break;
        case Act::Bouncing: _effects->PlayGoalVFX(GoalType::Bouncing, station.GetBallType(), station.Object()); break;
        case Act::Lucky: _effects->PlayGoalVFX(GoalType::Lucky, station.GetBallType(), station.Object()); break;
        case Act::Ok: _effects->PlayGoalVFX(GoalType::Ok, station.GetBallType(), station.Object()); break;
    }
    if (act != Act::Swish && act != Act::Short) {
        _perfectX = 0;  // a goal that is not perfect ends the series
        _effects->CheckEnrageVFX(0);
    }
}

void VfxShowcase::Throw(glm::vec3 velocity) {
    engine::RigidBody* body = _ballBody.Get();
    if (!body) return;
    _station->InitTutorial(_station->GetBallType());
    body->SetKinematic(false);
    body->SetPosition(kStand);
    body->SetVelocity(velocity);
    body->SetAngularVelocity({-1.0f, 0.0f, 0.0f});
    _effects->PlayKickVFX(kStand, glm::quatLookAt(glm::normalize(velocity), glm::vec3(0.0f, 1.0f, 0.0f)));
}

void VfxShowcase::BallToStand() {
    engine::RigidBody* body = _ballBody.Get();
    if (!body) return;
    body->SetKinematic(true);
    body->SetPosition(kStand);
    _effects->MoveEnrageVFX(*_ball);
}

void VfxShowcase::OnGoal(const Goal& goal) {
    _perfectX = goal.goalType == GoalType::Perfect ? _perfectX + 1 : 0;
    _effects->CheckEnrageVFX(_perfectX);
}

void VfxShowcase::OnFail() {
    _effects->PlayFailVFX(*_ball);
    _perfectX = 0;
    _effects->CheckEnrageVFX(0);
    BallToStand();
}

void BuildVfxScene(engine::Scene& scene, const engine::Localisation* localisation) {
    engine::SceneObject* street = scene.Instantiate(scene.GetEngine().Templates().Get("VFX/Showcase/Street"));
    if (VfxShowcase* showcase = street ? street->GetComponentInChildren<VfxShowcase>() : nullptr)
        showcase->SetLocalisation(localisation);
}
