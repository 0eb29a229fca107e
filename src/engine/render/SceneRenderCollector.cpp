/*
 * Rebuilds the frame's render data from scratch on each call, then settles the camera, effects and
 * environment that the accessors return.
 */
#include "engine/render/SceneRenderCollector.h"

#include "engine/loop/Engine.h"

namespace engine {
namespace {

// An object inactive in its hierarchy is passed over with all its components; on the others each
// component must itself be live.
void CollectFrom(const Scene& scene, RenderCollection& collection) {
    if (!scene.IsLoaded()) return;
    scene.ForEachObject([&](SceneObject& object) {
        if (!object.ActiveInHierarchy()) return;
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            const Component& component = object.ComponentAt(i);
            if (!component.IsLive()) continue;
            if (const auto* render = dynamic_cast<const RenderComponent*>(&component)) render->CollectRender(collection);
        }
    });
}

} // namespace

bool SceneRenderCollector::Collect(Engine& engine) {
    _scene.Clear();
    std::optional<RenderCollection::CameraCandidate> camera;
    std::optional<Environment> environment;
    _textureCameras.clear();
    // The collection writes through to these locals and members, so their results are read only
    // after the last scene has been walked.
    RenderCollection collection{_scene, camera, environment, _textureCameras};
    SceneManager& scenes = engine.Scenes();
    const engine::Scene* active = scenes.ActiveScene();
    if (active) CollectFrom(*active, collection);
    // The active scene was walked above; skipping it here keeps its items from being collected
    // twice.
    for (std::size_t i = 0; i < scenes.SceneCount(); ++i)
        if (&scenes.SceneAt(i) != active) CollectFrom(scenes.SceneAt(i), collection);
    _scene.environment = environment.value_or(Environment{});
    _hasCamera = camera.has_value();
    _camera = camera ? camera->camera : Camera{};
    _effects = camera ? camera->effects : FrameEffects{};
    return _hasCamera;
}

} // namespace engine
