#pragma once

// Engine-internal: the rules of Component.h's lifecycle in one place. Game code never calls these.

#include <spdlog/spdlog.h>

#include <exception>

namespace engine {

class Component;
class SceneObject;
struct Collision;
struct TriggerContact;

struct Lifecycle {
    // Recomputes "active in hierarchy" for `object` and its subtree, and brings every component's
    // liveness in line (Awake, OnEnable, OnDisable as needed).
    static void Refresh(SceneObject& object);
    static void Refresh(Component& component);

    // OnDisable for the live components of the subtree, then OnDestroy for the awoken ones,
    // then the subtree is freed. Nothing happens for an object already being destroyed.
    static void DestroyNow(SceneObject& object);
    static void DestroyNow(Component& component);

    // In a loaded scene, active in hierarchy and not being destroyed.
    static bool ObjectIsLive(const SceneObject& object);

    static void SendTriggerEnter(Component& component, const TriggerContact& contact);
    static void SendCollisionEnter(Component& component, const Collision& collision);
    static void SendApplicationFocus(Component& component, bool hasFocus);
    static void SendApplicationPause(Component& component, bool paused);
    static void SendApplicationQuit(Component& component);

    // Runs one hook; an exception out of it is logged and goes no further.
    template <class Call>
    static void Guard(const Component& component, const char* hook, Call&& call) {
        try {
            call();
        } catch (const std::exception& e) {
            LogHookFailure(component, hook, e.what());
        } catch (...) {
            LogHookFailure(component, hook, "an exception that is not a std::exception");
        }
    }
    static void LogHookFailure(const Component& component, const char* hook, const char* what);
};

} // namespace engine
