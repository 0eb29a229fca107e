/*
 * Gathers the emitters of an effect's object tree into a list, and starts, stops or measures them
 * together. The list is a snapshot taken by CollectEmitters: an emitter added to the tree later is
 * not in it, and the other helpers skip references that have become empty. ReturnToPool ends an
 * effect whether or not a pool exists.
 */
#include "gameplay/vfx/EffectParts.h"

#include <algorithm>

#include "engine/render/ParticleEmitter.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/GameObjectPool.h"

namespace vfx_parts {
namespace {

// The recursion appends to one shared vector, with an object's own emitters ahead of those of its
// children.
void CollectInto(engine::SceneObject& object, std::vector<engine::Ref<engine::ParticleEmitter>>& out) {
    for (engine::ParticleEmitter* emitter : object.GetComponents<engine::ParticleEmitter>()) out.emplace_back(emitter);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectInto(object.Child(i), out);
}

}  // namespace

std::vector<engine::Ref<engine::ParticleEmitter>> CollectEmitters(engine::SceneObject& object) {
    std::vector<engine::Ref<engine::ParticleEmitter>> emitters;
    CollectInto(object, emitters);
    return emitters;
}

void Restart(const std::vector<engine::Ref<engine::ParticleEmitter>>& emitters) {
    for (const engine::Ref<engine::ParticleEmitter>& emitter : emitters) {
        if (!emitter) continue;
        emitter->Stop(true);
        emitter->Play();
    }
}

void StopAndClear(const std::vector<engine::Ref<engine::ParticleEmitter>>& emitters) {
    for (const engine::Ref<engine::ParticleEmitter>& emitter : emitters)
        if (emitter) emitter->Stop(true);
}

float LongestDuration(const std::vector<engine::Ref<engine::ParticleEmitter>>& emitters) {
    // Starting from zero covers an empty list; cycles of 0.5 and 1.2 s give 1.2.
    float longest = 0.0f;
    for (const engine::Ref<engine::ParticleEmitter>& emitter : emitters)
        if (emitter) longest = std::max(longest, emitter->definition.duration);
    return longest;
}

void ReturnToPool(engine::SceneObject& effect) {
    // The pool goes first, so the active flag read afterwards tells whether the effect still needs
    // hiding.
    if (GameObjectPool* pool = GameObjectPool::Instance()) pool->Release(effect);
    // Released effects are inactive now; anything else would keep playing forever.
    if (effect.ActiveSelf()) effect.SetActive(false);
}

}  // namespace vfx_parts
