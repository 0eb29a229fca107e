#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <array>
#include <vector>

namespace engine {

// Engine-internal: which live components get Start, FixedUpdate, Update and LateUpdate.
// Lists keep the order components became live. A component that stops being live leaves a hole
// that the next pass closes, so removal during a pass is safe.
class ComponentSchedule {
public:
    void Add(Component& component);
    void Remove(Component& component);
    void QueueStart(Component& component);

    void RunStarts();
    void RunFixedUpdate() { RunPass(Component::FrameHook::Fixed); }
    void RunUpdate() { RunPass(Component::FrameHook::Frame); }
    void RunLateUpdate() { RunPass(Component::FrameHook::Late); }

    // Removes `component` from one list (the base hook found it unused).
    void Drop(Component& component, Component::FrameHook hook);
    std::size_t ListSize(Component::FrameHook hook) const { return _lists[Index(hook)].items.size(); }

private:
    struct List {
        std::vector<Component*> items;
        bool holes = false;
    };
    static std::size_t Index(Component::FrameHook hook) { return static_cast<std::size_t>(hook); }
    void RunPass(Component::FrameHook hook);
    void Compact(Component::FrameHook hook);

    std::array<List, Component::kFrameHookCount> _lists;
    std::vector<Ref<Component>> _starts;
};

} // namespace engine
