/*
 * Opens, activates and closes scenes. A direct load builds and activates in one call, while an
 * asynchronous one queues an operation that ProcessLoads later takes through the same two steps.
 * Unloading only marks the scene and queues an operation; the scene is freed when ProcessUnloads
 * reaches it. The list of scenes owns them, while the active and survivors' scenes are tracked
 * references into it.
 */
#include "engine/scene/SceneManager.h"

#include "engine/loop/Engine.h"
#include "engine/scene/Lifecycle.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace engine {

namespace {

constexpr const char* kSurvivorSceneName = "DontDestroyOnLoad";
// Doubles as the "already built" mark: ProcessLoads builds an operation only while its progress is
// below this value.
constexpr float kHeldBackProgress = 0.9f;

std::string Describe(const SceneRegistry::Entry& entry) {
    return entry.buildIndex >= 0 ? "\"" + entry.name + "\" (" + std::to_string(entry.buildIndex) + ")"
                                 : "\"" + entry.name + "\"";
}

} // namespace

SceneManager::SceneManager(Engine& engine) : _engine(engine) {}

SceneManager::~SceneManager() { CloseAll(); }

// The scene joins the list before its build function runs, but does not count as loaded until
// Activate. If the build throws a std::exception, the objects made so far stay and the scene is
// still returned for activation.
Scene& SceneManager::CreateScene(const SceneRegistry::Entry& entry) {
    _scenes.push_back(std::make_unique<Scene>(_engine, entry.name, entry.buildIndex));
    Scene& scene = *_scenes.back();
    try {
        entry.build(scene);
    } catch (const std::exception& e) {
        spdlog::error("[Scenes] building scene {} failed part way: {}", Describe(entry), e.what());
    }
    return scene;
}

// With Single, the other scenes are only queued for unloading, so the caller's scene is not freed
// under it. That includes built scenes still held back, whose load operations then end as failed.
void SceneManager::Activate(Scene& scene, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) {
        for (auto& other : _scenes)
            if (other.get() != &scene && other.get() != SurvivorScene()) UnloadSceneAsync(*other);
    }
    // Set before the objects are refreshed, so code that runs as they wake sees this scene as
    // loaded.
    scene._activated = true;
    // An additive scene becomes active only when there is no active scene.
    if (mode == LoadSceneMode::Single || !ActiveScene()) _active = &scene;
    spdlog::info("[Scenes] scene \"{}\" loaded", scene.Name());
    // Indexed, with the size read again on each pass, because waking objects may add roots and
    // make the vector reallocate.
    for (std::size_t i = 0; i < scene._roots.size(); ++i) Lifecycle::Refresh(*scene._roots[i]);
}

Scene* SceneManager::Open(const SceneRegistry::Entry& entry, LoadSceneMode mode) {
    Scene& scene = CreateScene(entry);
    Activate(scene, mode);
    return &scene;
}

Scene* SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    if (const auto* entry = _registry.Find(buildIndex)) return Open(*entry, mode);
    spdlog::error("[Scenes] no scene has build index {}", buildIndex);
    return nullptr;
}

Scene* SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    if (const auto* entry = _registry.Find(name)) return Open(*entry, mode);
    spdlog::error("[Scenes] no scene is named \"{}\"", name);
    return nullptr;
}

// An unknown scene gives an operation that is finished on return. It never enters the queue, so
// its Completed is never raised; callers must check Failed().
std::shared_ptr<SceneOperation> SceneManager::RequestLoad(const SceneRegistry::Entry* entry, std::string_view what,
                                                          LoadSceneMode mode) {
    // The constructor is private to SceneOperation's friends, so std::make_shared could not call
    // it.
    std::shared_ptr<SceneOperation> operation(new SceneOperation(SceneOperation::Kind::Load));
    if (!entry) {
        spdlog::error("[Scenes] no scene {}", what);
        operation->_failed = true;
        operation->_done = true;
        operation->_progress = 1.0f;
        return operation;
    }
    operation->_entryIndex = entry->buildIndex;
    operation->_entryName = entry->name;
    operation->_single = mode == LoadSceneMode::Single;
    // ProcessLoads skips an operation during its request frame: one requested in frame 10 is built
    // in frame 11 at the earliest.
    operation->_requestFrame = _engine.GetTime().FrameCount();
    _loads.push_back(operation);
    return operation;
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    return RequestLoad(_registry.Find(buildIndex), "has build index " + std::to_string(buildIndex), mode);
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    return RequestLoad(_registry.Find(name), "is named \"" + std::string(name) + "\"", mode);
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(Scene& scene) {
    std::shared_ptr<SceneOperation> operation(new SceneOperation(SceneOperation::Kind::Unload));
    operation->_scene = &scene;
    if (&scene == SurvivorScene()) {
        spdlog::error("[Scenes] the scene of objects that survive loads is never unloaded");
        operation->_failed = true;
        operation->_done = true;
        operation->_progress = 1.0f;
        return operation;
    }
    // From here on IsLoaded() is false and FindScene passes the scene over, though its objects
    // live until ProcessUnloads. A second request for the same scene gets its own operation, which
    // completes once the scene is gone.
    scene._unloadRequested = true;
    _unloads.push_back(operation);
    return operation;
}

bool SceneManager::SetActiveScene(Scene& scene) {
    if (!scene.IsLoaded() || &scene == SurvivorScene()) {
        spdlog::error("[Scenes] \"{}\" cannot become the active scene: it is not a loaded game scene", scene.Name());
        return false;
    }
    _active = &scene;
    return true;
}

Scene* SceneManager::FindScene(std::string_view name) const {
    for (const auto& scene : _scenes)
        if (scene->IsLoaded() && scene->Name() == name) return scene.get();
    return nullptr;
}

Scene* SceneManager::FindScene(int buildIndex) const {
    for (const auto& scene : _scenes)
        if (scene->IsLoaded() && scene->BuildIndex() == buildIndex) return scene.get();
    return nullptr;
}

void SceneManager::DontDestroyOnLoad(SceneObject& object) {
    if (object.Parent()) {
        spdlog::warn("[Scenes] \"{}\" is not a root object; only whole trees survive scene loads", object.Name());
        return;
    }
    // The survivors' scene is made on first use. It has no build step, so it is marked activated
    // directly.
    if (!SurvivorScene()) {
        _scenes.push_back(std::make_unique<Scene>(_engine, kSurvivorSceneName, -1));
        _scenes.back()->_activated = true;
        _survivors = _scenes.back().get();
    }
    Scene& survivors = *SurvivorScene();
    if (object.GetScene() == &survivors) return;
    // Null when the object is in no scene, since then there is no owner here to take it from.
    auto tree = object.DetachFromOwner();
    if (!tree) return;
    tree->SetSceneRecursive(&survivors);
    survivors._roots.push_back(std::move(tree));
    Lifecycle::Refresh(object);   // from a held-back scene it wakes now
}

void SceneManager::ProcessLoads() {
    const std::int64_t frame = _engine.GetTime().FrameCount();
    // Completion listeners may request more loads; those wait for a later frame.
    auto loads = _loads;
    for (auto& operation : loads) {
        // Also keeps a load requested earlier in this same frame waiting.
        if (operation->_requestFrame >= frame) continue;
        if (operation->_progress < kHeldBackProgress) {
            // Scenes registered without a build index carry -1 and are looked up by name.
            const auto* entry = operation->_entryIndex >= 0 ? _registry.Find(operation->_entryIndex)
                                                            : _registry.Find(operation->_entryName);
            operation->_scene = &CreateScene(*entry);
            operation->_progress = kHeldBackProgress;
        }
        Scene* scene = operation->GetScene();
        // Happens when a held-back scene is unloaded directly or by a Single load. The scene is
        // either still marked for closing or already freed, which leaves the reference null.
        if (!scene || scene->_unloadRequested) {
            spdlog::warn("[Scenes] the load of \"{}\" ended: the scene was unloaded before it was activated",
                         operation->_entryName);
            operation->_failed = true;
            operation->_done = true;
            operation->_progress = 1.0f;
        } else if (operation->_allowActivation) {
            Activate(*scene, operation->_single ? LoadSceneMode::Single : LoadSceneMode::Additive);
            operation->_done = true;
            operation->_progress = 1.0f;
        } else {
            // Still held back: the operation stays queued and is asked again on the next call,
            // without a second build.
            continue;
        }
        // Removed before listeners run, so they find this load no longer pending. The local copy
        // of the list keeps the operation alive meanwhile.
        std::erase(_loads, operation);
        if (!operation->_failed) operation->Completed.Invoke();
    }
}

void SceneManager::Close(Scene& scene) {
    while (!scene._roots.empty()) Lifecycle::DestroyNow(*scene._roots.front());
    // Must be read before the erase below, which frees the scene and leaves `scene` dangling.
    const bool wasActive = ActiveScene() == &scene;
    spdlog::info("[Scenes] scene \"{}\" unloaded", scene.Name());
    std::erase_if(_scenes, [&](const auto& open) { return open.get() == &scene; });
    if (wasActive) {
        // The earliest opened scene that is loaded takes over; with none, there is no active
        // scene.
        _active = nullptr;
        for (const auto& open : _scenes)
            if (open->IsLoaded() && open.get() != SurvivorScene()) {
                _active = open.get();
                break;
            }
    }
}

void SceneManager::ProcessUnloads() {
    while (!_unloads.empty()) {
        // The batch is moved out because closing scenes and Completed listeners may request more
        // unloads. Those land in the emptied queue, and the outer loop handles them in this same
        // call.
        auto unloads = std::move(_unloads);
        _unloads.clear();
        for (auto& operation : unloads) {
            // Null when an earlier request already closed the scene; the operation still
            // completes.
            if (Scene* scene = operation->GetScene()) Close(*scene);
            operation->_done = true;
            operation->_progress = 1.0f;
            operation->Completed.Invoke();
        }
    }
}

// Pending operations are dropped, not completed. Scenes close newest first, so erasing one leaves
// lower indices unchanged: with four scenes and the survivors at index 1, the order is 3, 2, 0,
// then 1.
void SceneManager::CloseAll() {
    _loads.clear();
    _unloads.clear();
    // Survivors last: game scenes may still reach them while they close.
    for (std::size_t i = _scenes.size(); i-- > 0;)
        if (_scenes[i].get() != SurvivorScene()) Close(*_scenes[i]);
    while (!_scenes.empty()) Close(*_scenes.back());
}

} // namespace engine
