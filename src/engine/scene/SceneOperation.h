#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Event.h"

#include <cstdint>
#include <string>

namespace engine {

class Scene;

// An asynchronous scene load or unload, polled by its requester (or heard through Completed).
//
// A load is built in the frame after its request and then waits, at Progress() 0.9, until
// scene activation is allowed; it is activated (its objects wake) in the delivery phase of the
// first frame, after the build, in which activation is allowed. An unload happens at the end of
// the frame it was requested in (of the next frame when requested between frames).
class SceneOperation {
public:
    enum class Kind { Load, Unload };

    Kind GetKind() const { return _kind; }
    // 0 requested, 0.9 built and held back, 1 done (also after a failure).
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    // No such scene, or the scene went away before it was activated (logged).
    bool Failed() const { return _failed; }
    // The scene once built; null before that and once unloaded.
    Scene* GetScene() const { return _scene.Get(); }

    bool AllowSceneActivation() const { return _allowActivation; }
    void SetAllowSceneActivation(bool allow) { _allowActivation = allow; }

    // Raised once, when the operation is done (not after a failure).
    Event<> Completed;

private:
    friend class SceneManager;
    explicit SceneOperation(Kind kind) : _kind(kind) {}

    Kind _kind;
    float _progress = 0.0f;
    bool _done = false;
    bool _failed = false;
    bool _allowActivation = true;
    bool _single = false;
    int _entryIndex = -1;
    std::string _entryName;
    std::int64_t _requestFrame = 0;
    Ref<Scene> _scene;
};

} // namespace engine
