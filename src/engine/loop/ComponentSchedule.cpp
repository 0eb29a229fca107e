/*
 * Keeps one list of components per frame hook plus a queue of pending starts, and runs the hooks
 * over them. A component stores its index in each list, so dropping it needs no search; it leaves
 * a null entry that the next pass over that list closes up. Passes skip components that have not
 * started, so RunStarts has to come before a pass for new ones to take part. The lists hold plain
 * pointers, so a component must be removed before it dies.
 */
#include "engine/loop/ComponentSchedule.h"

#include "engine/scene/Lifecycle.h"

#include <algorithm>

namespace engine {

void ComponentSchedule::Add(Component& component) {
    for (std::size_t h = 0; h < Component::kFrameHookCount; ++h) {
        // Bit h marks hook h as unused: for h = 2 the mask is 4. A slot of 0 or more means the
        // component is already listed, so a second Add does not duplicate it.
        if (component._unusedHooks & (1u << h) || component._slots[h] >= 0) continue;
        List& list = _lists[h];
        component._slots[h] = static_cast<std::int32_t>(list.items.size());
        list.items.push_back(&component);
    }
}

void ComponentSchedule::Remove(Component& component) {
    for (std::size_t h = 0; h < Component::kFrameHookCount; ++h) Drop(component, static_cast<Component::FrameHook>(h));
}

void ComponentSchedule::Drop(Component& component, Component::FrameHook hook) {
    const std::size_t h = Index(hook);
    const std::int32_t slot = component._slots[h];
    if (slot < 0) return;
    // Erasing here would shift later entries, making their stored slots wrong and a running pass
    // skip one.
    _lists[h].items[static_cast<std::size_t>(slot)] = nullptr;
    _lists[h].holes = true;
    component._slots[h] = -1;
}

void ComponentSchedule::QueueStart(Component& component) { _starts.emplace_back(&component); }

void ComponentSchedule::RunStarts() {
    // Components that go live during a Start start in this same phase.
    for (std::size_t i = 0; i < _starts.size(); ++i) {
        Component* component = _starts[i].Get();
        // The queue holds Refs, so a component destroyed while waiting comes back null. One queued
        // twice starts once, and one no longer live leaves the queue without starting.
        if (!component || component->_started || !component->_live) continue;
        component->_started = true;
        Lifecycle::Guard(*component, "Start", [component] { component->Start(); });
    }
    _starts.clear();
}

void ComponentSchedule::Compact(Component::FrameHook hook) {
    List& list = _lists[Index(hook)];
    if (!list.holes) return;
    std::erase(list.items, nullptr);
    // Closing a hole shifts what follows: from {A, null, B}, B moves from slot 2 to 1 and must be
    // told, or a later Drop would clear the wrong entry.
    for (std::size_t i = 0; i < list.items.size(); ++i) list.items[i]->_slots[Index(hook)] = static_cast<std::int32_t>(i);
    list.holes = false;
}

void ComponentSchedule::RunPass(Component::FrameHook hook) {
    Compact(hook);
    List& list = _lists[Index(hook)];
    // Components that go live during the pass wait for the next one (they have not started).
    const std::size_t count = list.items.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Fetched by index on each turn, since a hook that makes components live can grow the
        // vector and move its storage.
        Component* component = list.items[i];
        if (!component || !component->_started) continue;
        switch (hook) {
        case Component::FrameHook::Fixed:
            Lifecycle::Guard(*component, "FixedUpdate", [component] { component->FixedUpdate(); });
            break;
        case Component::FrameHook::Frame:
            Lifecycle::Guard(*component, "Update", [component] { component->Update(); });
            break;
        case Component::FrameHook::Late:
            Lifecycle::Guard(*component, "LateUpdate", [component] { component->LateUpdate(); });
            break;
        }
    }
}

} // namespace engine
