#pragma once

#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneSingleton.h"

namespace engine {
class SceneObject;
}

// A template to create in advance, and how many of it.
struct PoolPrefabCounter {
    engine::TemplatePtr prefab;
    int prewarmCount = 0;

    // {"prefab": "VFX/BallKickVFX", "prewarmCount": 2}
    bool ReadJson(const engine::JsonReader& reader);
};

// Instances of templates kept inactive under the pool's object, so that objects that come and
// go during play are made once and reused. One per game scene, reached as Instance().
class GameObjectPool : public engine::SceneSingleton<GameObjectPool> {
public:
    // Made in advance when the pool wakes, in order.
    std::vector<PoolPrefabCounter> _prefabs;

    // An active instance of `prefab`: the oldest pooled one, or a new one when none is left.
    // Null (logged) when the template cannot be built.
    engine::SceneObject* Create(const engine::TemplatePtr& prefab);
    // Takes an instance back; one not handed out (or already back) is ignored.
    void Release(engine::SceneObject& instance);
    // Makes `prewarmCount` inactive instances; a template already pooled is refused (logged).
    void AddToPool(const engine::TemplatePtr& prefab, int prewarmCount);
    // Destroys the pooled instances of `prefab`; handed-out ones are left alone.
    void RemoveFromPool(const engine::TemplatePtr& prefab);
    bool InPool(const engine::TemplatePtr& prefab) const;
    int AmountObjectsInPool(const engine::TemplatePtr& prefab) const;

    // Template field "prefabs": the prewarm list, [{"prefab": path, "prewarmCount": n}, ...].
    void Configure(const engine::JsonReader& fields) override;

protected:
    void Awake() override;

private:
    engine::SceneObject* MakeInstance(const engine::TemplatePtr& prefab);

    using Key = const engine::Template*;
    struct Queue {
        engine::TemplatePtr prefab;  // keeps the template alive while instances of it exist
        std::deque<engine::Ref<engine::SceneObject>> instances;
    };
    std::map<Key, Queue> _inactiveObjects;
    struct HandedOut {
        Key prefab;
        engine::Ref<engine::SceneObject> instance;  // tells a destroyed instance from a new one at its address
    };
    std::map<const engine::SceneObject*, HandedOut> _activeObjects;
};
