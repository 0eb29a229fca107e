#include "engine/loop/Engine.h"

#include "engine/scene/Lifecycle.h"
#include "engine/scene/PhysicsEvents.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cassert>

namespace engine {

namespace {

// The engines alive, newest last; scene singletons search the newest.
std::vector<Engine*>& LiveEngines() {
    static std::vector<Engine*> engines;
    return engines;
}

} // namespace

Engine::Engine(EngineDefinition definition) : _clock(std::move(definition.clock)) {
    if (!_clock) _clock = std::make_unique<FixedClock>(1.0 / 60.0);
    // Created before the resource store, which takes a reference to it.
    _tasks = std::make_unique<BackgroundTasks>(_time, definition.deterministic, definition.workerThreads);
    _resources = std::make_unique<ResourceStore>(definition.assetsRoot, *_tasks);
    _templates = std::make_unique<TemplateLibrary>(*this);
    _resources->SetAssetContext(Assets());
    _scenes = std::make_unique<SceneManager>(*this);
    // Registered last, so until construction is done Current() still gives the previous engine, or
    // null if there is none.
    LiveEngines().push_back(this);
}

// Teardown order matters: scenes close while tasks, resources and routines still exist, and the
// engine stays registered until the end, so code run by the closing scenes can still find it
// through Current() if it is the newest.
Engine::~Engine() {
    _scenes->CloseAll();
    _routines.StopAll();
    _tasks.reset();   // joins the workers before what they deliver to goes away
    // Erased by value rather than popped, because engines need not be destroyed in reverse order
    // of creation.
    std::erase(LiveEngines(), this);
}

Engine* Engine::Current() { return LiveEngines().empty() ? nullptr : LiveEngines().back(); }

void Engine::RunFrame() {
    assert(!_inFrame && "RunFrame was called from inside a frame");
    _inFrame = true;
    _time.AdvanceFrame(_clock->NextFrameDelta());
    _tasks->DeliverDue();
    _scenes->ProcessLoads();
    // Runs after loads so that components from a scene that just came in can take part in this
    // frame's physics steps.
    _schedule.RunStarts();
    StepPhysics();
    // Picks up components that went live during the physics steps; without this second run,
    // RunUpdate would skip them until the next frame.
    _schedule.RunStarts();
    _schedule.RunUpdate();
    _routines.ResumeAfterUpdate();
    _schedule.RunLateUpdate();
    // Comes after the late updates, so an object marked anywhere earlier in the frame still exists
    // for all the hooks above.
    DestroyPending();
    _scenes->ProcessUnloads();
    _inFrame = false;
}

// Runs as many fixed steps as the elapsed time calls for, possibly none. In each step FixedUpdate
// comes first, then the simulations with their events, and last the routines waiting on physics,
// which therefore see the results of that step.
void Engine::StepPhysics() {
    int steps = 0;
    while (_time.PhysicsStepDue()) {
        // Without a cap, slow steps would lengthen the frame, which would make still more steps
        // due in the next one. Dropping the backlog lets simulated time fall behind instead; the
        // warning appears once per engine.
        if (steps == kMaxPhysicsStepsPerFrame) {
            if (!_warnedAboutDroppedSteps)
                spdlog::warn("[Engine] a frame needed more than {} physics steps; the rest were dropped",
                             kMaxPhysicsStepsPerFrame);
            _warnedAboutDroppedSteps = true;
            _time.DropPendingPhysicsSteps();
            break;
        }
        ++steps;
        _time.BeginPhysicsStep();
        _schedule.RunFixedUpdate();
        for (std::size_t i = 0; i < _scenes->SceneCount(); ++i) {
            Scene& scene = _scenes->SceneAt(i);
            PhysicsSimulation* simulation = scene.Physics();
            if (!simulation || !scene.IsLoaded() || !simulation->AutoSimulation()) continue;
            std::vector<PhysicsEvent> events;
            try {
                simulation->Step(_time.FixedDeltaTime());
                simulation->TakeEvents(events);
            } catch (const std::exception& e) {
                // A failure is confined to one scene's step: it is logged, events already taken
                // are still dispatched, and the other scenes go on stepping.
                spdlog::error("[Engine] the physics of scene \"{}\" failed a step: {}", scene.Name(), e.what());
            }
            DispatchPhysicsEvents(events);
        }
        _routines.ResumeAfterPhysicsStep();
        _time.EndPhysicsStep();
    }
}

void Engine::Destroy(SceneObject& object) {
    // The flag keeps an object from being queued twice, and one already being destroyed from being
    // queued at all.
    if (object._destroyPending || object._destroying) return;
    object._destroyPending = true;
    _pendingObjects.emplace_back(&object);
}

void Engine::Destroy(Component& component) {
    if (component._destroyPending || component._destroying) return;
    component._destroyPending = true;
    _pendingComponents.emplace_back(&component);
}

void Engine::DestroyImmediate(SceneObject& object) { Lifecycle::DestroyNow(object); }
void Engine::DestroyImmediate(Component& component) { Lifecycle::DestroyNow(component); }

void Engine::DestroyPending() {
    // OnDestroy hooks may destroy more; those go in this same frame.
    while (!_pendingObjects.empty() || !_pendingComponents.empty()) {
        // The batch is moved out because destroying runs hooks that may append to the member list,
        // which would invalidate a loop over it. If destroying A marks B, B lands in the emptied
        // member and the outer loop takes it on its next turn.
        auto objects = std::move(_pendingObjects);
        _pendingObjects.clear();
        for (auto& object : objects)
            if (SceneObject* alive = object.Get()) Lifecycle::DestroyNow(*alive);
        auto components = std::move(_pendingComponents);
        _pendingComponents.clear();
        for (auto& component : components)
            if (Component* alive = component.Get()) Lifecycle::DestroyNow(*alive);
    }
}

// Works in two phases: it first collects Refs to the live components, then calls them. The calls
// may create or destroy components and scenes, which would upset a direct walk; the second check
// skips those that died or stopped being live because of an earlier call.
template <class Call>
void Engine::ForEachLiveComponent(Call call) {
    std::vector<Ref<Component>> live;
    for (std::size_t i = 0; i < _scenes->SceneCount(); ++i) {
        const Scene& scene = _scenes->SceneAt(i);
        if (!scene.IsLoaded()) continue;
        scene.ForEachObject([&](SceneObject& object) {
            for (std::size_t c = 0; c < object.ComponentCount(); ++c)
                if (object.ComponentAt(c).IsLive()) live.emplace_back(&object.ComponentAt(c));
        });
    }
    for (auto& component : live)
        if (Component* alive = component.Get(); alive && alive->IsLive()) call(*alive);
}

void Engine::HoldTimeWhileAway() {
    const bool away = _unfocused || _inBackground;
    if (away == _time.Held()) return;
    _time.SetHeld(away);
    spdlog::info(away ? "[Engine] the application is away: game time holds" : "[Engine] the application is back: game time runs");
}

void Engine::SendApplicationFocus(bool hasFocus) {
    _unfocused = !hasFocus;
    HoldTimeWhileAway();
    ForEachLiveComponent([&](Component& c) { Lifecycle::SendApplicationFocus(c, hasFocus); });
}

void Engine::SendApplicationPause(bool paused) {
    _inBackground = paused;
    HoldTimeWhileAway();
    ForEachLiveComponent([&](Component& c) { Lifecycle::SendApplicationPause(c, paused); });
}

void Engine::SendApplicationQuit() {
    ForEachLiveComponent([&](Component& c) { Lifecycle::SendApplicationQuit(c); });
}

void DispatchPhysicsEvents(const std::vector<PhysicsEvent>& events) {
    for (const PhysicsEvent& event : events) {
        SceneObject* receiver = event.receiver.Get();
        SceneObject* other = event.other.Get();
        // Handlers of earlier events in the list may have destroyed either object or made the
        // receiver inactive, so this is checked for each event and not once up front.
        if (!receiver || !other || !Lifecycle::ObjectIsLive(*receiver)) continue;
        if (event.kind == PhysicsEvent::Kind::TriggerEnter) {
            const TriggerContact contact{other, event.otherCollider.Get(), event.thisCollider.Get()};
            for (std::size_t i = 0; i < receiver->ComponentCount() && event.receiver; ++i)
                if (Component& component = receiver->ComponentAt(i); component.IsLive())
                    Lifecycle::SendTriggerEnter(component, contact);
        } else {
            // Built once and shared by the receiver's components. Colliders are resolved from Refs
            // here, so one that is already gone arrives as null.
            Collision collision{other, event.otherCollider.Get(), event.relativeVelocity, {}};
            collision.contacts.reserve(event.contacts.size());
            for (const auto& contact : event.contacts)
                collision.contacts.push_back({contact.point, contact.normal, contact.separation, contact.thisCollider.Get(),
                                              contact.otherCollider.Get()});
            for (std::size_t i = 0; i < receiver->ComponentCount() && event.receiver; ++i)
                if (Component& component = receiver->ComponentAt(i); component.IsLive())
                    Lifecycle::SendCollisionEnter(component, collision);
        }
    }
}

} // namespace engine
