/*
 * Collects input between frames and hands it to live listener components. Push turns pointer
 * samples into gesture events and parks them in _pending; EndUiFrame settles who owns each gesture
 * and moves the play area's share to _ready; the next Dispatch empties _ready. Back keys and
 * application events skip the ownership step and go out with the next Dispatch.
 */
#include "engine/input/InputSystem.h"

#include "engine/input/InputListener.h"
#include "engine/loop/Engine.h"

#include <spdlog/spdlog.h>

namespace engine {
namespace {

struct Listener {
    // Checked before each call, because the raw listener pointer beside it cannot tell that its
    // component was destroyed.
    Ref<Component> component;
    InputListener* listener;
};

// Every live listener of the loaded scenes, in scene order.
std::vector<Listener> LiveListeners(Engine& engine) {
    std::vector<Listener> found;
    SceneManager& scenes = engine.Scenes();
    for (std::size_t i = 0; i < scenes.SceneCount(); ++i) {
        const Scene& scene = scenes.SceneAt(i);
        if (!scene.IsLoaded()) continue;
        scene.ForEachObject([&](SceneObject& object) {
            for (std::size_t c = 0; c < object.ComponentCount(); ++c) {
                Component& component = object.ComponentAt(c);
                if (!component.IsLive()) continue;
                if (auto* listener = dynamic_cast<InputListener*>(&component)) found.push_back({&component, listener});
            }
        });
    }
    return found;
}

// Calls one hook on every listener still live at its turn. Only exceptions derived from
// std::exception are caught; others leave Dispatch.
template <class Call>
void Deliver(std::vector<Listener>& listeners, const char* hook, Call call) {
    for (Listener& entry : listeners) {
        Component* component = entry.component.Get();
        if (!component || !component->IsLive()) continue;   // an earlier hook disabled or destroyed it
        try {
            call(*entry.listener);
        } catch (const std::exception& e) {
            spdlog::error("[Input] {} of a component on \"{}\" threw: {}", hook, component->Object().Name(), e.what());
        }
    }
}

} // namespace

InputSystem::InputSystem(ScreenMetrics screen) { SetScreen(screen); }

void InputSystem::SetScreen(ScreenMetrics screen) {
    screen.dpi = ScreenMetrics::UsableDpi(screen.dpi);
    _screen = screen;
}

void InputSystem::Push(const InputEvent& event) {
    switch (event.type) {
    case InputEvent::Type::Pointer: {
        _hasPointer = true;
        _frameSamples.push_back(event.pointer);
        std::vector<PointerEvent> events;
        _gestures.Feed(event.pointer, _screen.dpi, events);
        for (const PointerEvent& made : events) {
            // Later events of a gesture already settled keep its owner, so a drag begun in the
            // play area stays there even when it passes over the UI.
            const bool decided = made.gesture == _decidedGesture;
            _pending.push_back({made, decided, decided && _decidedToPlayArea});
        }
        return;
    }
    case InputEvent::Type::BackKey: ++_backKeys; return;
    case InputEvent::Type::Focus:
    case InputEvent::Type::Pause: _applicationEvents.push_back(event); return;
    case InputEvent::Type::Quit: _quit = true; return;
    }
}

void InputSystem::EndUiFrame(bool uiTookPointer) {
    for (Pending& pending : _pending) {
        if (!pending.decided) {
            // The press of this gesture was in the UI frame that just ended.
            _decidedGesture = pending.event.gesture;
            _decidedToPlayArea = !uiTookPointer;
            // Settles every waiting event of this gesture at once. If a down and an up of gesture
            // 5 both wait and the UI took the pointer, the down marks both as decided and neither
            // reaches _ready.
            for (Pending& same : _pending)
                if (same.event.gesture == _decidedGesture) same = {same.event, true, _decidedToPlayArea};
        }
        if (pending.toPlayArea) _ready.push_back(pending.event);
    }
    _pending.clear();
    _frameSamples.clear();
}

void InputSystem::Dispatch(Engine& engine) {
    // Working on a moved-out list lets a hook push events without disturbing this loop; they wait
    // for the next Dispatch.
    const auto applicationEvents = std::move(_applicationEvents);
    _applicationEvents.clear();
    for (const InputEvent& event : applicationEvents) {
        if (event.type == InputEvent::Type::Focus) engine.SendApplicationFocus(event.on);
        if (event.type == InputEvent::Type::Pause) engine.SendApplicationPause(event.on);
    }
    // Spares the walk over all scenes when there is nothing to deliver.
    if (_backKeys == 0 && _ready.empty()) return;
    // Taken once, after the application hooks, and used for all events below, so a component
    // created by a listener hook hears nothing until the next Dispatch.
    std::vector<Listener> listeners = LiveListeners(engine);
    for (; _backKeys > 0; --_backKeys) Deliver(listeners, "OnBackKey", [](InputListener& l) { l.OnBackKey(); });
    const auto ready = std::move(_ready);
    _ready.clear();
    for (const PointerEvent& event : ready) {
        switch (event.kind) {
        case PointerEventKind::Down: Deliver(listeners, "OnPointerDown", [&](InputListener& l) { l.OnPointerDown(event); }); break;
        case PointerEventKind::BeginDrag: Deliver(listeners, "OnBeginDrag", [&](InputListener& l) { l.OnBeginDrag(event); }); break;
        case PointerEventKind::Drag: Deliver(listeners, "OnDrag", [&](InputListener& l) { l.OnDrag(event); }); break;
        case PointerEventKind::Up: Deliver(listeners, "OnPointerUp", [&](InputListener& l) { l.OnPointerUp(event); }); break;
        }
    }
}

std::optional<PointerState> InputSystem::Pointer() const {
    if (!_hasPointer) return std::nullopt;
    return PointerState{_gestures.Position(), _gestures.Pressed()};
}

} // namespace engine
