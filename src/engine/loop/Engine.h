#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/ResourceStore.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/async/BackgroundTasks.h"
#include "engine/core/Ref.h"
#include "engine/loop/ComponentSchedule.h"
#include "engine/loop/PhysicsSimulation.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace engine {

namespace audio {
class AudioSystem;
}

struct EngineDefinition {
    std::unique_ptr<FrameClock> clock;     // FixedClock for headless runs and tests, RealClock with a window
    std::filesystem::path assetsRoot;      // the resource store's root
    // Asynchronous results land on frames fixed by their request (headless runs, tests); off, they
    // land on the first frame after they are ready (windowed runs).
    bool deterministic = true;
    int workerThreads = 1;
};

// The engine: scenes, time, the component schedule, routines, resources and templates, and the
// frame loop that runs them. Normally one exists; scene singletons search the scenes of the one
// created last (see Current()).
//
// One frame (RunFrame), in this order:
//   1. time advances by the clock's delta (game time by delta x time scale)
//   2. delivery: results of background work and asynchronous loads that are due; scene
//      activations of asynchronous loads
//   3. Start of components that became live
//   4. zero or more physics steps, while a fixed step of game time is due, each: FixedUpdate;
//      every loaded scene's simulation steps (when automatic) and its trigger and collision
//      events are dispatched; routines waiting for the next physics step
//   5. Start of components that became live during the steps
//   6. Update
//   7. routines waiting for the next frame, for game or real seconds, or for a predicate
//   8. LateUpdate
//   9. deferred destruction (Destroy), then scene unloads
// Input events come before RunFrame and rendering after it; the program does both.
class Engine {
public:
    // At most this many physics steps per frame; a frame that would need more drops the rest,
    // so a tiny fixed step or a huge frame cannot freeze the game.
    static constexpr int kMaxPhysicsStepsPerFrame = 64;

    explicit Engine(EngineDefinition definition);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The newest engine alive in this process, or null. Only scene singletons need it.
    static Engine* Current();

    void RunFrame();
    bool InFrame() const { return _inFrame; }

    Time& GetTime() { return _time; }
    const Time& GetTime() const { return _time; }
    SceneManager& Scenes() { return *_scenes; }
    ComponentRegistry& Components() { return _components; }
    TemplateLibrary& Templates() { return *_templates; }
    ResourceStore& Resources() { return *_resources; }
    RoutineScheduler& Routines() { return _routines; }
    BackgroundTasks& Tasks() { return *_tasks; }
    AssetContext Assets() { return AssetContext{_resources.get(), _templates.get()}; }
    // The program's sound (effects and music), or null when it gave none (most tests). The
    // program owns it and keeps it alive while it is set.
    audio::AudioSystem* Audio() const { return _audio; }
    void SetAudio(audio::AudioSystem* audio) { _audio = audio; }

    // Destruction at the end of the frame (of the next frame when called between frames): the
    // object stays usable until then. Idempotent.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    // Destruction now: OnDisable and OnDestroy run and the memory is freed before this returns.
    // Never call it on the object (or component) whose hook is running; use Destroy there.
    void DestroyImmediate(SceneObject& object);
    void DestroyImmediate(Component& component);

    // Application events, to every live component of every loaded scene. While the application
    // is away (its window lost the focus, or it was minimised or sent to the background) game
    // time is held (Time::SetHeld): a count-down, a ball in flight and physics wait for the
    // player. Runs without a window never hear these events.
    void SendApplicationFocus(bool hasFocus);
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    // Engine-internal.
    ComponentSchedule& Schedule() { return _schedule; }

private:
    void StepPhysics();
    void HoldTimeWhileAway();
    void DestroyPending();
    template <class Call>
    void ForEachLiveComponent(Call call);

    std::unique_ptr<FrameClock> _clock;
    Time _time;
    ComponentSchedule _schedule;
    RoutineScheduler _routines{_time};
    ComponentRegistry _components;
    std::unique_ptr<BackgroundTasks> _tasks;
    std::unique_ptr<ResourceStore> _resources;
    std::unique_ptr<TemplateLibrary> _templates;
    std::unique_ptr<SceneManager> _scenes;
    std::vector<Ref<SceneObject>> _pendingObjects;
    std::vector<Ref<Component>> _pendingComponents;
    std::vector<PhysicsEvent> _physicsEvents;
    audio::AudioSystem* _audio = nullptr;
    bool _inFrame = false;
    bool _warnedAboutDroppedSteps = false;
    bool _unfocused = false;      // the last focus event lost the focus
    bool _inBackground = false;   // the last pause event paused
};

} // namespace engine
