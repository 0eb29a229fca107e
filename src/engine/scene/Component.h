#pragma once

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

class Engine;
class JsonReader;
class SceneObject;
class Time;
class Transform;
struct Collision;
struct TriggerContact;

// A behaviour attached to a scene object. Subclass it and override the hooks you need.
//
// Lifecycle. A component is *live* while it is enabled, its object is active in hierarchy (it and
// every ancestor active) and its scene is loaded (not held back by an asynchronous load; a template
// tree being built is not in a scene yet). The engine calls, on the main thread:
//
//  1. Awake()        once, the first time its object is live (the component itself may be disabled).
//                    Every object of a scene or template tree exists before the tree's first Awake.
//  2. OnEnable()     each time it becomes live; right after Awake the first time.
//  3. Start()        once, before its first FixedUpdate or Update: at the frame's next start phase
//                    (one opens the frame, one comes just before the Update hooks). Deferred until it
//                    is live again if it was disabled before that.
//  4. FixedUpdate()  once per physics step, zero or more times per frame, on game time.
//  5. OnTriggerEnter(), OnCollisionEnter()  after the physics step that found the contact.
//  6. Update()       once per frame.
//  7. LateUpdate()   once per frame, after every Update and every routine resumed that frame.
//  8. OnDisable()    each time it stops being live: disabled, its object or an ancestor
//                    deactivated, destroyed, or its scene unloaded. Its routines stop here.
//  9. OnDestroy()    once, when it or its object is destroyed, if Awake ran. Destroy() defers the
//                    destruction to the end of the frame; DestroyImmediate() does it at once.
//  Also: OnApplicationFocus(bool), OnApplicationPause(bool), OnApplicationQuit() to live components.
//
// Hooks 3 to 7 and the application hooks reach live components only. Pausing (time scale 0)
// stops FixedUpdate, the contact hooks and game-time waits; Update and LateUpdate go on every
// frame. An exception thrown out of a hook is logged and the frame goes on.
//
// Override hooks without calling Component's versions: the base FixedUpdate, Update and
// LateUpdate take the component off the per-step or per-frame list, which is how components that
// do not use them cost nothing.
class Component : public Tracked {
public:
    Component() = default;
    virtual ~Component();

    // The owner; every component belongs to exactly one object (AddComponent attaches it).
    SceneObject& Object() const { return *_object; }
    Transform& GetTransform() const;
    Engine& GetEngine() const;
    Time& GetTime() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, object active in hierarchy, scene loaded, not being destroyed.
    bool IsLive() const { return _live; }
    bool HasStarted() const { return _started; }

    // Starts a routine owned by this component: it stops when this component stops being live or
    // when its handle is stopped. Runs at once up to its first wait. Refused (a log line and a
    // stale handle) while the component is not live.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    // Sets the fields a template gives this component (its JSON object, "type" included). Report
    // bad input through `fields` (JsonReader::Required, Fail); the object is then not created.
    // Runs before Awake, on an object that is not yet in a scene.
    virtual void Configure(const JsonReader& fields);

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(const TriggerContact& contact) {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnApplicationFocus(bool hasFocus) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

private:
    friend class ComponentSchedule;
    friend class Engine;
    friend class SceneObject;
    friend struct Lifecycle;

    enum class FrameHook : std::uint8_t { Fixed = 0, Frame = 1, Late = 2 };
    static constexpr std::size_t kFrameHookCount = 3;
    void MarkHookUnused(FrameHook hook);

    SceneObject* _object = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _live = false;
    bool _destroying = false;        // OnDisable/OnDestroy under way or done
    bool _destroyPending = false;    // Destroy() called; happens at the end of the frame
    std::uint8_t _unusedHooks = 0;   // bit per FrameHook: found not overridden
    std::array<std::int32_t, kFrameHookCount> _slots{-1, -1, -1};   // index in the schedule's lists
    std::vector<RoutineHandle> _routines;
};

} // namespace engine
