/*
 * Answers the match's requests by taking effect instances from the object pool, putting them in
 * place and starting them. Take() gives null when an effect cannot be played, and the caller then
 * leaves that effect out. Goal effects are picked by goal type, with points and series length read
 * from `_match`. Two references outlast their call: the flame, which CheckEnrageVFX() replaces and
 * MoveEnrageVFX() moves, and the falling ball copy, whose motion can be saved and loaded. The
 * match and the localisation are held as plain pointers, so they must live as long as they are set
 * here.
 */
#include "gameplay/vfx/VFXController.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include <spdlog/spdlog.h>

#include "engine/assets/JsonReader.h"
#include "engine/loop/Engine.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SceneCamera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/GameObjectPool.h"
#include "gameplay/Ring.h"
#include "gameplay/vfx/BallEnrageVFX.h"
#include "gameplay/vfx/BallVFX.h"
#include "gameplay/vfx/ClearPoolRingVFX.h"
#include "gameplay/vfx/EffectParts.h"
#include "gameplay/vfx/ParticleBurstVFX.h"
#include "gameplay/vfx/PoolVFX.h"
#include "gameplay/vfx/RingVFX.h"
#include "gameplay/vfx/VFXMatch.h"

namespace {

constexpr glm::vec3 kWorldBack{0.0f, 0.0f, -1.0f};

// Where a station's goal effects appear: its ring effect, else its hoop, else the station.
const engine::SceneObject& GoalEffectPlace(const engine::SceneObject& station, RingVFX* ring) {
    if (ring) return ring->Object();
    if (const Ring* hoop = station.GetComponentInChildren<Ring>()) return hoop->Object();
    return station;
}

void PlaceAt(engine::SceneObject& effect, const engine::SceneObject& at) {
    effect.GetTransform().SetPose(at.GetTransform().Position(), at.GetTransform().Rotation());
}

}  // namespace

void VFXController::Configure(const engine::JsonReader& fields) {
    fields.Optional("ballKickVFX", _ballKickVFX);
    fields.Optional("perfectVFXs", _perfectVFXs);
    fields.Optional("clearShotVFX", _clearShotVFX);
    fields.Optional("boncingShotVFX", _boncingShotVFX);
    fields.Optional("luckerShotVFX", _luckerShotVFX);
    fields.Optional("okShotVFX", _okShotVFX);
    fields.Optional("ballEnrageVFXs", _ballEnrageVFXs);
    fields.Optional("ringDestroyVFX", _ringDestroyVFX);
    fields.Optional("ballVFXPrefab", _ballVFXPrefab);
    fields.Optional("kikcVFXshift", _kikcVFXshift);
}

template <class T>
T* VFXController::Take(const engine::TemplatePtr& prefab) {
    // An unset template is a normal case and stays silent, unlike the failures below.
    if (!prefab) return nullptr;
    GameObjectPool* pool = GameObjectPool::Instance();
    if (!pool) {
        spdlog::warn("[VFX] no object pool in the scene; {} is not played", prefab->Name());
        return nullptr;
    }
    engine::SceneObject* instance = pool->Create(prefab);
    if (!instance) return nullptr;
    T* effect = instance->GetComponent<T>();
    if (!effect) {
        spdlog::error("[VFX] {} is not the kind of effect it is used as; not played", prefab->Name());
        // The instance is already out of the pool at this point, and no caller will get a pointer
        // to it, so it has to be given back here.
        pool->Release(*instance);
    }
    return effect;
}

int VFXController::Points(GoalType type, profile::BallType ballType) const {
    return _match ? _match->GoalPoints(Goal{type, ballType}) : 0;
}

void VFXController::PlayKickVFX(const glm::vec3& point, const glm::quat& rotation) {
    BallKickVFX* kick = Take<BallKickVFX>(_ballKickVFX);
    if (!kick) return;
    kick->GetTransform().SetPose(point + (rotation * kWorldBack) * _kikcVFXshift, rotation);
    kick->Play();
}

// Places the effect before Play(), so that it starts at the goal and not where its last use left
// it.
void VFXController::PlayRingShot(const engine::TemplatePtr& prefab, const engine::SceneObject& at, int points) {
    PoolVFX* shot = Take<PoolVFX>(prefab);
    if (!shot) return;
    PlaceAt(shot->Object(), at);
    if (auto* labelled = dynamic_cast<ClearPoolRingVFX*>(shot)) labelled->SetLocalisation(_localisation);
    shot->Play(points);
}

void VFXController::PlayGoalVFX(GoalType type, profile::BallType ballType, engine::SceneObject& station) {
    RingVFX* ring = station.GetComponentInChildren<RingVFX>();
    const engine::SceneObject& at = GoalEffectPlace(station, ring);
    const int points = Points(type, ballType);
    switch (type) {
        case GoalType::Ok: PlayRingShot(_okShotVFX, at, points); break;
        case GoalType::Bouncing: PlayRingShot(_boncingShotVFX, at, points); break;
        case GoalType::Lucky: PlayRingShot(_luckerShotVFX, at, points); break;
        case GoalType::Perfect: {
            // This is the series before the present goal, so the first perfect goal reads 0 and
            // takes the first burst.
            const int stack = _match ? _match->PerfectX() : 0;
            if (!_perfectVFXs.empty()) {
                // Series longer than the list keep the last burst: with three templates, a stack
                // of 5 gives index 2.
                const int index = std::clamp(stack, 0, static_cast<int>(_perfectVFXs.size()) - 1);
                if (PerfectVFX* burst = Take<PerfectVFX>(_perfectVFXs[static_cast<std::size_t>(index)])) {
                    PlaceAt(burst->Object(), at);
                    burst->Play();
                }
            }
            // Taken apart from the burst, so either one still plays when the other has no template
            // or cannot be taken.
            if (ClearPoolRingVFX* clear = Take<ClearPoolRingVFX>(_clearShotVFX)) {
                PlaceAt(clear->Object(), at);
                clear->SetLocalisation(_localisation);
                clear->Play(stack, points);
            }
            return;  // a perfect goal has its own burst instead of the station's effect
        }
    }
    if (ring) ring->Play();
}

// The old flame goes back even when the length has not changed, so each call starts afresh, and a
// length of 0 simply puts the flame out.
void VFXController::CheckEnrageVFX(int perfectSeriesLength) {
    if (BallEnrageVFX* current = _ballEnrageVFX.Get()) vfx_parts::ReturnToPool(current->Object());
    _ballEnrageVFX.Reset();
    if (perfectSeriesLength <= 0 || _ballEnrageVFXs.empty()) return;
    // Here the length counts the latest goal, hence the minus one: length 1 gives index 0, and
    // length 4 with three templates gives index 2.
    const int index = std::clamp(perfectSeriesLength - 1, 0, static_cast<int>(_ballEnrageVFXs.size()) - 1);
    BallEnrageVFX* flame = Take<BallEnrageVFX>(_ballEnrageVFXs[static_cast<std::size_t>(index)]);
    if (!flame) return;
    _ballEnrageVFX = flame;
    // With no ball in play the flame is still kept in `_ballEnrageVFX`, and MoveEnrageVFX() can
    // start it on a ball later.
    if (engine::SceneObject* ball = _match ? _match->BallInPlay() : nullptr) flame->Play(*ball);
}

void VFXController::MoveEnrageVFX(engine::SceneObject& ball) {
    BallEnrageVFX* flame = _ballEnrageVFX.Get();
    // The reference may still be set while the flame's object is switched off; such a flame is not
    // moved or started.
    if (!flame || !flame->Object().ActiveInHierarchy()) return;
    flame->GetTransform().SetPosition(ball.GetTransform().Position());
    flame->Play(ball);
}

// The copy takes over the ball's pose, skin and motion as they are now, so call this before the
// ball is put back for the next throw.
void VFXController::PlayFailVFX(engine::SceneObject& ball) {
    BallVFX* copy = Take<BallVFX>(_ballVFXPrefab);
    if (!copy) return;
    const engine::Transform& pose = ball.GetTransform();
    copy->GetTransform().SetPose(pose.Position(), pose.Rotation());
    copy->SetSkin(ball);
    if (engine::RigidBody* body = copy->Body()) {
        // The pose goes to the body as well as the transform, so that both begin at the ball.
        body->SetPosition(pose.Position());
        body->SetRotation(pose.Rotation());
        if (const engine::RigidBody* source = ball.GetComponent<engine::RigidBody>()) {
            body->SetVelocity(source->Velocity());
            body->SetAngularVelocity(source->AngularVelocity());
        }
    }
    _vfxBall = copy;
    // A saved motion belongs to the copy before this one and must not be loaded into the new one.
    _vfxBallSaved = false;
}

void VFXController::SaveVfxBallPosition() {
    BallVFX* copy = _vfxBall.Get();
    engine::RigidBody* body = copy && copy->InFlight() ? copy->Body() : nullptr;
    // Saving with no copy in flight also drops an older save, so a later load does nothing.
    _vfxBallSaved = body != nullptr;
    if (!body) return;
    _vfxBallRotation = body->Rotation();
    _vfxBallPosition = body->Position();
    _vfxBallVelocity = body->Velocity();
    _vfxBallAngularVelocity = body->AngularVelocity();
}

void VFXController::LoadVfxBallPosition() {
    if (!_vfxBallSaved) return;
    // One save serves one load, and it is used up even if the copy is no longer in flight.
    _vfxBallSaved = false;
    BallVFX* copy = _vfxBall.Get();
    engine::RigidBody* body = copy && copy->InFlight() ? copy->Body() : nullptr;
    if (!body) return;
    body->SetRotation(_vfxBallRotation);
    body->SetPosition(_vfxBallPosition);
    body->SetVelocity(_vfxBallVelocity);
    body->SetAngularVelocity(_vfxBallAngularVelocity);
}

void VFXController::PlayDestructibleDestroyVFX(GoalType type, profile::BallType ballType,
                                               const engine::TemplatePtr& effect, engine::SceneObject* point) {
    if (!effect) return;
    PoolVFX* breakUp = Take<PoolVFX>(effect);
    if (!breakUp) return;
    engine::Transform& pose = breakUp->GetTransform();
    // The position must be set before the camera direction is worked out from it; without a point
    // the effect stays where the pool's instance stands.
    if (point) pose.SetPosition(point->GetTransform().Position());
    if (const engine::SceneCamera* camera = GetEngine().Scenes().FindObjectOfType<engine::SceneCamera>()) {
        glm::vec3 toCamera = camera->GetTransform().Position() - pose.Position();
        // Dropping the height difference turns the effect about the vertical only, so it does not
        // tilt up or down towards the camera.
        toCamera.y = 0.0f;
        // With the camera straight above or below, nothing is left to look along, and the rotation
        // stays as it was.
        if (glm::length(toCamera) > 1e-4f) pose.LookAt(pose.Position() + toCamera, glm::vec3(0.0f, 1.0f, 0.0f));
    }
    if (auto* labelled = dynamic_cast<ClearPoolRingVFX*>(breakUp)) labelled->SetLocalisation(_localisation);
    breakUp->Play(Points(type, ballType));
}
