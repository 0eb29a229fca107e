/*
 * Fills a ring's marks with targets borrowed from the object pool and later hands them back.
 * FindMarks gives _destructibles one slot per mark, and from then on an index means the same mark
 * in both lists. PositionSetup fills the empty slots and resets the targets, ResetState and
 * Activate reach the filled ones, and Disable empties them so that a later setup can borrow again.
 * A filled slot also holds the subscription that relays its target's predicted pass-bys.
 */
#include "gameplay/RingDestructibleController.h"

#include <spdlog/spdlog.h>

#include "engine/assets/JsonReader.h"
#include "engine/assets/ResourceStore.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/GameObjectPool.h"
#include "gameplay/RingDestructible.h"
#include "gameplay/RingDestructibleMark.h"
#include "gameplay/RingDestructiblesPresset.h"
#include "gameplay/RingPoint.h"

namespace {

// Walks depth first, an object's own marks before those of its children: a root with children A
// and B, where A has a child C, gives root, A, C, B. This order fixes the index of a mark.
void CollectMarks(engine::SceneObject& object, std::vector<engine::Ref<RingDestructibleMark>>& out) {
    for (RingDestructibleMark* mark : object.GetComponents<RingDestructibleMark>()) out.emplace_back(mark);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectMarks(object.Child(i), out);
}

}  // namespace

void RingDestructibleController::Configure(const engine::JsonReader& fields) {
    if (fields.Required("presset", _pressetPath) && _pressetPath.empty()) fields.FailAt("presset", "must name a preset");
}

void RingDestructibleController::Awake() { FindMarks(); }

void RingDestructibleController::FindMarks() {
    // PositionSetup calls this too, so a setup that comes before Awake still finds its marks and
    // preset.
    if (_marksFound) return;
    _marksFound = true;
    CollectMarks(Object(), _destructibleMarks);
    _destructibles.resize(_destructibleMarks.size());
    if (_destructibleMarks.empty()) spdlog::warn("[RingDestructible] {} has no marks; it places nothing", Object().Name());
    _presset = GetEngine().Resources().Load<RingDestructiblesPresset>(_pressetPath);
    if (!_presset)
        spdlog::error("[RingDestructible] {}: no destructibles preset at \"{}\"; it places nothing", Object().Name(), _pressetPath);
    else if (_presset->ringDestructibles.empty())
        spdlog::error("[RingDestructible] {}: the preset \"{}\" has no kinds; it places nothing", Object().Name(), _pressetPath);
}

void RingDestructibleController::PositionSetup(RingPoint& ringPoint) {
    FindMarks();
    _ringPoint = &ringPoint;
    if (!_presset || _presset->ringDestructibles.empty()) return;   // told when the marks were found
    GameObjectPool* pool = GameObjectPool::Instance();
    if (!pool) {
        spdlog::error("[RingDestructible] no object pool in the scene; {} places no target", Object().Name());
        return;
    }
    // The count is made signed so that the remainder of a negative value stays negative and can be
    // shifted up. With 3 kinds, -1 gives -1 + 3 = 2, and 7 gives 1 + 3 = 4, which the second
    // remainder brings back to 1.
    const auto kinds = static_cast<int>(_presset->ringDestructibles.size());
    // A negative value still picks a kind (the rolled values are positive).
    const int kind = ((_randomValue % kinds) + kinds) % kinds;
    const engine::TemplatePtr& prefab = _presset->ringDestructibles[static_cast<std::size_t>(kind)];
    // Counts down with an unsigned index: the test comes before the decrement, so three marks are
    // visited as 2, 1, 0 and an empty list is not entered.
    for (std::size_t i = _destructibleMarks.size(); i-- > 0;) {
        RingDestructibleMark* mark = _destructibleMarks[i].Get();
        if (!mark) continue;
        Slot& slot = _destructibles[i];
        // A target already in the slot stays even if the random value has changed since; a new
        // kind appears after Disable has emptied the slots.
        if (!slot.destructible) {
            engine::SceneObject* instance = pool->Create(prefab);
            RingDestructible* made = instance ? instance->GetComponent<RingDestructible>() : nullptr;
            if (!made) {
                spdlog::error("[RingDestructible] {} is not a destructible target; mark {} of {} stays empty", prefab->Name(),
                              i, Object().Name());
                // An instance without the component is handed straight back, otherwise it would
                // stay out of the pool with no slot to return it.
                if (instance) pool->Release(*instance);
                continue;
            }
            slot.destructible = made;
            // The handler captures this controller, so the subscription is kept in the slot for
            // Disable to end; a target still subscribed after its return would go on reporting
            // here from its next place.
            slot.slowMotion = made->OnPreComputeSlowMotion.Subscribe(
                [this](const engine::Curve& curve, float duration) { OnPreComputeSlowMotion.Invoke(curve, duration); });
        }
        RingDestructible& destructible = *slot.destructible;
        const engine::Transform& pose = mark->GetTransform();
        engine::Transform& placed = destructible.GetTransform();
        placed.SetPose(pose.Position(), pose.Rotation());
        // The mark's world scale becomes the target's local scale, so the sizes match as long as
        // the target's parents are unscaled. The target's own reset sets position and rotation but
        // no scale, which is why it is set here.
        placed.SetLocalScale(pose.LossyScale());
        destructible.PositionSetup(ringPoint, mark->Object());
    }
}

void RingDestructibleController::Disable() {
    GameObjectPool* pool = GameObjectPool::Instance();
    for (Slot& slot : _destructibles) {
        // The relay ends before the release, so nothing that happens while the target is handed
        // back is passed on. The reference is cleared last because the release needs it; with no
        // pool the slot is emptied all the same.
        slot.slowMotion.Unsubscribe();
        if (RingDestructible* destructible = slot.destructible.Get(); destructible && pool) pool->Release(destructible->Object());
        slot.destructible.Reset();
    }
    _isActive = false;
}

void RingDestructibleController::ResetState(bool fullReset) {
    for (Slot& slot : _destructibles)
        if (RingDestructible* destructible = slot.destructible.Get()) destructible->ResetState(fullReset);
}

void RingDestructibleController::Activate() {
    // Calls ActivateController because the target's own Activate has an empty body and would not
    // start the bubble.
    for (Slot& slot : _destructibles)
        if (RingDestructible* destructible = slot.destructible.Get()) destructible->ActivateController();
    _isActive = true;
}

std::vector<RingDestructible*> RingDestructibleController::Destructibles() const {
    std::vector<RingDestructible*> placed;
    placed.reserve(_destructibles.size());
    // Null entries are kept so that an index in the result still names the same mark.
    for (const Slot& slot : _destructibles) placed.push_back(slot.destructible.Get());
    return placed;
}

// A ring point destroyed with targets out hands them back, unless the pool is going too (the
// scene is unloading, and the targets with it).
void RingDestructibleController::OnDestroy() {
    const GameObjectPool* pool = GameObjectPool::Instance();
    if (pool && pool->IsLive()) Disable();
}
