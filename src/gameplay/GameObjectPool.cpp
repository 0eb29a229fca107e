#include "gameplay/GameObjectPool.h"

#include <spdlog/spdlog.h>

#include "engine/assets/JsonReader.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/PoolGameObject.h"

namespace {

void ForEachPoolPart(engine::SceneObject& instance, void (PoolGameObject::*call)()) {
    for (PoolGameObject* part : instance.GetComponents<PoolGameObject>()) (part->*call)();
}

bool IsReloadable(const engine::SceneObject& instance) {
    const PoolGameObject* part = instance.GetComponent<PoolGameObject>();
    return part && part->reloadable;
}

}  // namespace

bool PoolPrefabCounter::ReadJson(const engine::JsonReader& reader) {
    if (!reader.Required("prefab", prefab) || !reader.Optional("prewarmCount", prewarmCount)) return false;
    if (prewarmCount < 0) return reader.FailAt("prewarmCount", "must not be negative");
    return true;
}

void GameObjectPool::Configure(const engine::JsonReader& fields) { fields.Optional("prefabs", _prefabs); }

void GameObjectPool::Awake() {
    for (const PoolPrefabCounter& entry : _prefabs) AddToPool(entry.prefab, entry.prewarmCount);
    engine::SceneSingleton<GameObjectPool>::Awake();
}

engine::SceneObject* GameObjectPool::MakeInstance(const engine::TemplatePtr& prefab) {
    engine::Scene* scene = Object().GetScene();
    if (!scene) {
        spdlog::error("[GAME OBJECT POOL] the pool is not in a scene; cannot make {}", prefab->Name());
        return nullptr;
    }
    engine::InstantiateOptions options;
    options.parent = &Object();
    engine::SceneObject* instance = scene->Instantiate(prefab, options);
    if (!instance) return nullptr;
    // Init runs once per instance, before it is first switched off; reuse goes through Activate
    // alone.
    ForEachPoolPart(*instance, &PoolGameObject::Init);
    instance->SetActive(false);
    return instance;
}

void GameObjectPool::AddToPool(const engine::TemplatePtr& prefab, int prewarmCount) {
    if (!prefab) {
        spdlog::error("[GAME OBJECT POOL] no template to pool");
        return;
    }
    if (_inactiveObjects.contains(prefab.get())) {
        spdlog::warn("[GAME OBJECT POOL] {} is pooled already", prefab->Name());
        return;
    }
    Queue queue{prefab, {}};
    for (int i = 0; i < prewarmCount; ++i)
        if (engine::SceneObject* instance = MakeInstance(prefab)) queue.instances.emplace_back(instance);
    _inactiveObjects.emplace(prefab.get(), std::move(queue));
}

engine::SceneObject* GameObjectPool::Create(const engine::TemplatePtr& prefab) {
    if (!prefab) {
        spdlog::error("[GAME OBJECT POOL] no template to create from");
        return nullptr;
    }
    // A template that was not listed gets an empty queue on first use, so the lookup below cannot
    // fail.
    if (!_inactiveObjects.contains(prefab.get())) AddToPool(prefab, 0);
    Queue& queue = _inactiveObjects.at(prefab.get());
    engine::SceneObject* instance = nullptr;
    // Instances destroyed by someone else while pooled are dropped on the way.
    while (!queue.instances.empty() && !instance) {
        instance = queue.instances.front().Get();
        queue.instances.pop_front();
    }
    if (!instance) {
        instance = MakeInstance(prefab);
        if (!instance) return nullptr;
        // An empty queue hints that the prewarm count is too low; reloadable instances are
        // expected to be made on demand and stay quiet.
        if (!IsReloadable(*instance))
            spdlog::warn("[GAME OBJECT POOL] Instantiate additional item of {}", prefab->Name());
    }
    instance->SetActive(true);
    ForEachPoolPart(*instance, &PoolGameObject::Activate);
    // Assignment, not insertion, so a stale record left at the same address by a destroyed object
    // is replaced.
    _activeObjects[instance] = HandedOut{prefab.get(), instance};
    return instance;
}

void GameObjectPool::Release(engine::SceneObject& instance) {
    const auto active = _activeObjects.find(&instance);
    // A second Release of the same instance ends here, which keeps it from being queued twice and
    // later handed to two callers.
    if (active == _activeObjects.end()) return;
    // A new object may have been given the address of a destroyed one. The reference tells them
    // apart where the address alone cannot.
    const bool same = active->second.instance.Get() == &instance;
    const Key key = active->second.prefab;
    _activeObjects.erase(active);
    if (!same) return;  // the one handed out is gone; this is another object
    // Mirrors Create: parts hear Deactivate while the object is still on, as they hear Activate
    // once it is on.
    ForEachPoolPart(instance, &PoolGameObject::Deactivate);
    instance.SetParent(&Object(), false);
    instance.SetActive(false);
    if (auto queue = _inactiveObjects.find(key); queue != _inactiveObjects.end())
        queue->second.instances.emplace_back(&instance);
}

void GameObjectPool::RemoveFromPool(const engine::TemplatePtr& prefab) {
    if (!prefab) return;
    const auto queue = _inactiveObjects.find(prefab.get());
    if (queue == _inactiveObjects.end()) return;
    // Only waiting instances are destroyed; those handed out stay with their users.
    for (const engine::Ref<engine::SceneObject>& instance : queue->second.instances)
        if (instance) GetEngine().Destroy(*instance);
    _inactiveObjects.erase(queue);
}

bool GameObjectPool::InPool(const engine::TemplatePtr& prefab) const {
    return prefab && _inactiveObjects.contains(prefab.get());
}

int GameObjectPool::AmountObjectsInPool(const engine::TemplatePtr& prefab) const {
    if (!prefab) return 0;
    const auto queue = _inactiveObjects.find(prefab.get());
    if (queue == _inactiveObjects.end()) return 0;
    int count = 0;
    // Destroyed instances may still sit in the queue until Create drops them, so live references
    // are counted, not the queue's size.
    for (const engine::Ref<engine::SceneObject>& instance : queue->second.instances) count += instance ? 1 : 0;
    return count;
}
