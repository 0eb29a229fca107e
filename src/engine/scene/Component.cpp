/*
 * Connects a component to its engine: enabling, the routines it owns, and leaving the hook lists
 * it has no use for. SetEnabled only stores the flag and lets Lifecycle decide which hooks follow.
 */
#include "engine/scene/Component.h"

#include "engine/loop/Engine.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneObject.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace engine {

Component::~Component() { Expire(); }

Transform& Component::GetTransform() const { return _object->GetTransform(); }
Engine& Component::GetEngine() const { return _object->GetEngine(); }
Time& Component::GetTime() const { return _object->GetEngine().GetTime(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    Lifecycle::Refresh(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!_live) {
        spdlog::warn("[Routine] not started: its component on \"{}\" is not active", _object->Name());
        return {};
    }
    // Handles of ended routines are dropped here, so repeated starts do not grow the list without
    // bound.
    std::erase_if(_routines, [](const RoutineHandle& handle) { return !handle.IsRunning(); });
    return GetEngine().Routines().Start(std::move(routine), [this](const RoutineHandle& handle) { _routines.push_back(handle); });
}

void Component::StopAllRoutines() {
    // Stopping a routine runs destructors that may start or stop routines on this component, so
    // the loop works on a list they cannot change.
    auto routines = std::move(_routines);
    _routines.clear();
    for (auto& handle : routines) handle.Stop();
}

void Component::Configure(const JsonReader&) {}

void Component::FixedUpdate() { MarkHookUnused(FrameHook::Fixed); }
void Component::Update() { MarkHookUnused(FrameHook::Frame); }
void Component::LateUpdate() { MarkHookUnused(FrameHook::Late); }

void Component::MarkHookUnused(FrameHook hook) {
    // One bit per hook: Late is 2, giving 1 << 2 = 4; with Fixed (1) also unused the value is 5.
    _unusedHooks |= static_cast<std::uint8_t>(1u << static_cast<unsigned>(hook));
    GetEngine().Schedule().Drop(*this, hook);
}

} // namespace engine
