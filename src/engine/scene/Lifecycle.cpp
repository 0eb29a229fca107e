/*
 * Keeps each component's live flag in step with its object and scene, and calls the hooks that a
 * change requires. Refresh on an object recomputes activity down the tree; Refresh on a component
 * compares old and new liveness and acts on the difference. Destruction sets the destroying flags
 * first and then reuses Refresh, so OnDisable has a single path. Hooks run through Guard, so one
 * that throws does not cut the sequence short.
 */
#include "engine/scene/Lifecycle.h"

#include "engine/loop/ComponentSchedule.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/PhysicsEvents.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace engine {

void Lifecycle::LogHookFailure(const Component& component, const char* hook, const char* what) {
    spdlog::error("[Engine] {} of a component on \"{}\" threw: {}", hook, component.Object().Name(), what);
}

bool Lifecycle::ObjectIsLive(const SceneObject& object) {
    // An object without a scene, such as one in a template tree being built, is not live.
    return object._scene && object._scene->_activated && object._activeInHierarchy && !object._destroying;
}

void Lifecycle::Refresh(Component& component) {
    SceneObject& object = *component._object;
    // `_enabled` is left out on purpose of this test: a disabled component still gets Awake. The
    // flag is set before the call, so a Refresh caused by Awake itself cannot run it twice.
    if (!component._awoken && !component._destroying && ObjectIsLive(object)) {
        component._awoken = true;
        Guard(component, "Awake", [&] { component.Awake(); });
    }
    // Read again: Awake may have changed the object.
    const bool live = component._awoken && component._enabled && !component._destroying && ObjectIsLive(object);
    // Awake may have caused a nested Refresh that already made the change; then nothing is left to
    // do.
    if (live == component._live) return;
    // Set before the hooks run: OnEnable can start routines, OnDisable cannot, and a hook that
    // calls SetEnabled is compared with the current state.
    component._live = live;
    ComponentSchedule& schedule = object.GetEngine().Schedule();
    if (live) {
        schedule.Add(component);
        // A component that has started is not queued again when it is re-enabled.
        if (!component._started) schedule.QueueStart(component);
        Guard(component, "OnEnable", [&] { component.OnEnable(); });
    } else {
        schedule.Remove(component);
        Guard(component, "OnDisable", [&] { component.OnDisable(); });
        // Routines stop after OnDisable, so the hook still finds them running.
        component.StopAllRoutines();
    }
}

void Lifecycle::Refresh(SceneObject& object) {
    // The parent's value must already be up to date, which is why children are visited after this
    // line. A child with `_activeSelf` true under an inactive parent comes out inactive.
    object._activeInHierarchy = object._activeSelf && (!object._parent || object._parent->_activeInHierarchy);
    // Index loops: hooks may add components or children as we go.
    for (std::size_t i = 0; i < object._components.size(); ++i) Refresh(*object._components[i]);
    for (std::size_t i = 0; i < object._children.size(); ++i) Refresh(*object._children[i]);
}

void Lifecycle::DestroyNow(SceneObject& object) {
    if (object._destroying) return;
    struct Walk {
        static void Mark(SceneObject& at) {
            at._destroying = true;
            for (auto& component : at._components) component->_destroying = true;
            for (auto& child : at._children) Mark(*child);
        }
        static void CallOnDestroy(SceneObject& at) {
            for (std::size_t i = 0; i < at._components.size(); ++i) {
                Component& component = *at._components[i];
                if (component._awoken) Guard(component, "OnDestroy", [&] { component.OnDestroy(); });
            }
            for (std::size_t i = 0; i < at._children.size(); ++i) CallOnDestroy(*at._children[i]);
        }
    };
    // The whole subtree is marked before any hook runs. ObjectIsLive is then false throughout, so
    // no hook can bring a component back to life, and every OnDisable comes before the first
    // OnDestroy.
    Walk::Mark(object);
    Refresh(object);   // every live component gets OnDisable; its routines stop
    Walk::CallOnDestroy(object);
    // Detaching hands over ownership and the reset frees the subtree, so `object` must not be
    // touched after it. Without an owner to detach from, the object still exists and can be named
    // in the log.
    if (auto owned = object.DetachFromOwner()) {
        owned.reset();
    } else {
        spdlog::error("[Engine] \"{}\" is not in a scene; its owner frees it", object.Name());
    }
}

void Lifecycle::DestroyNow(Component& component) {
    if (component._destroying) return;
    component._destroying = true;
    Refresh(component);
    if (component._awoken) Guard(component, "OnDestroy", [&] { component.OnDestroy(); });
    auto& list = component._object->_components;
    // The search comes after the hooks because they may have changed the list. Once erased,
    // `component` is a dangling reference.
    const auto found = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
    if (found != list.end()) list.erase(found);
}

// The Send functions do not test liveness; the caller must pass live components only. They exist
// because the hooks are protected and Lifecycle is a friend of Component.
void Lifecycle::SendTriggerEnter(Component& component, const TriggerContact& contact) {
    Guard(component, "OnTriggerEnter", [&] { component.OnTriggerEnter(contact); });
}

void Lifecycle::SendCollisionEnter(Component& component, const Collision& collision) {
    Guard(component, "OnCollisionEnter", [&] { component.OnCollisionEnter(collision); });
}

void Lifecycle::SendApplicationFocus(Component& component, bool hasFocus) {
    Guard(component, "OnApplicationFocus", [&] { component.OnApplicationFocus(hasFocus); });
}

void Lifecycle::SendApplicationPause(Component& component, bool paused) {
    Guard(component, "OnApplicationPause", [&] { component.OnApplicationPause(paused); });
}

void Lifecycle::SendApplicationQuit(Component& component) {
    Guard(component, "OnApplicationQuit", [&] { component.OnApplicationQuit(); });
}

} // namespace engine
