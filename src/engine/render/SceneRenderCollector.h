#pragma once

#include "engine/render/Camera.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/RenderScene.h"

#include <optional>

namespace engine {

class Engine;

// Gathers one frame's render data from every live render component of the loaded scenes, the
// active scene first, into a RenderScene the Renderer draws. Keeps its buffers between frames.
// The scene points at the components' lines, particles and trails: draw it before the next
// engine frame.
class SceneRenderCollector {
public:
    // False when no live camera was found (then draw the plain sky).
    bool Collect(Engine& engine);

    const RenderScene& Scene() const { return _scene; }
    // The chosen camera (the default camera when there was none).
    const Camera& ViewCamera() const { return _camera; }
    bool HasCamera() const { return _hasCamera; }

private:
    RenderScene _scene;
    Camera _camera;
    bool _hasCamera = false;
};

} // namespace engine
