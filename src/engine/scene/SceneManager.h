#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneOperation.h"
#include "engine/scene/SceneRegistry.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

enum class LoadSceneMode {
    Single,     // the new scene replaces every open scene (but the one of objects that survive loads)
    Additive,   // the new scene joins the open ones
};

// The open scenes: loading (at once or asynchronously, with activation held back), the active
// scene, unloading, and objects that survive scene loads. Owned by the Engine.
//
// Several scenes may be open; one is active (new objects made by game code usually go there,
// and scene singletons are searched there first). Objects given to DontDestroyOnLoad move to a
// scene of their own, "DontDestroyOnLoad", which no load or unload closes.
class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    SceneRegistry& Registry() { return _registry; }

    // Opens a scene now: it is built, then activated (its objects wake). With Single, it becomes
    // the active scene and every other open scene is unloaded at the end of the frame (of the
    // next frame when called between frames), so the caller's own scene lives out its hook.
    // Null (logged) when no such scene is registered.
    Scene* LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    Scene* LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // See SceneOperation for the frames involved. An unknown scene gives a failed operation.
    std::shared_ptr<SceneOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Additive);
    std::shared_ptr<SceneOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Additive);
    // Refused (a failed operation, logged) for the scene of objects that survive loads.
    std::shared_ptr<SceneOperation> UnloadSceneAsync(Scene& scene);

    Scene* ActiveScene() const { return _active.Get(); }
    // Refused (false, logged) for a scene that is not loaded or is the survivors' scene.
    bool SetActiveScene(Scene& scene);

    // Every open scene in the order it was opened, held-back ones and the survivors' included.
    std::size_t SceneCount() const { return _scenes.size(); }
    Scene& SceneAt(std::size_t index) const { return *_scenes[index]; }
    // A loaded scene by name or build index; null when none is loaded.
    Scene* FindScene(std::string_view name) const;
    Scene* FindScene(int buildIndex) const;

    // Moves a root object (and its subtree) to the survivors' scene. A child is refused (logged).
    void DontDestroyOnLoad(SceneObject& object);
    Scene* SurvivorScene() const { return _survivors.Get(); }

    // The first component of type T in the active scene, else in the other loaded scenes in
    // opening order; null when there is none.
    template <class T>
    T* FindObjectOfType() const {
        if (Scene* active = ActiveScene(); active && active->IsLoaded())
            if (T* found = active->FindObjectOfType<T>()) return found;
        for (const auto& scene : _scenes)
            if (scene.get() != ActiveScene() && scene->IsLoaded())
                if (T* found = scene->FindObjectOfType<T>()) return found;
        return nullptr;
    }

    // Frame loop: builds and activates asynchronous loads that are due (delivery phase) ...
    void ProcessLoads();
    // ... and closes the scenes whose unload was requested (end of the frame).
    void ProcessUnloads();
    // Engine teardown: every scene closes now, the survivors' scene last.
    void CloseAll();

private:
    Scene& CreateScene(const SceneRegistry::Entry& entry);
    Scene* Open(const SceneRegistry::Entry& entry, LoadSceneMode mode);
    void Activate(Scene& scene, LoadSceneMode mode);
    std::shared_ptr<SceneOperation> RequestLoad(const SceneRegistry::Entry* entry, std::string_view what, LoadSceneMode mode);
    void Close(Scene& scene);

    Engine& _engine;
    SceneRegistry _registry;
    std::vector<std::unique_ptr<Scene>> _scenes;
    Ref<Scene> _active;
    Ref<Scene> _survivors;
    std::vector<std::shared_ptr<SceneOperation>> _loads;     // not yet done
    std::vector<std::shared_ptr<SceneOperation>> _unloads;   // not yet done
};

} // namespace engine
