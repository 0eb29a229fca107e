/*
 * Keeps particle emitters at the position of a target object. Play stores the target and restarts
 * them, Update copies the position, and Deactivate drops the target so that Update has nothing to
 * follow.
 */
#include "gameplay/vfx/BallEnrageVFX.h"

#include <glm/geometric.hpp>

#include "engine/render/ParticleEmitter.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/vfx/EffectParts.h"

void BallEnrageVFX::Init() { _particles = vfx_parts::CollectEmitters(Object()); }

void BallEnrageVFX::Play(engine::SceneObject& target) {
    if (_particles.empty()) Init();
    _target = &target;
    GetTransform().SetPosition(target.GetTransform().Position());
    vfx_parts::Restart(_particles);
}

void BallEnrageVFX::Deactivate() {
    vfx_parts::StopAndClear(_particles);
    _target.Reset();
}

void BallEnrageVFX::Update() { Follow(); }

void BallEnrageVFX::Follow() {
    engine::SceneObject* target = _target.Get();
    if (!target) return;
    const glm::vec3 to = target->GetTransform().Position();
    // Measured before the move, since afterwards the distance would be zero.
    const bool jumped = glm::distance(GetTransform().Position(), to) > TeleportDistance;
    GetTransform().SetPosition(to);
    if (jumped) vfx_parts::Restart(_particles);
}
