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
    // The passes the chosen camera asks for (none without a camera).
    const FrameEffects& ViewEffects() const { return _effects; }
    // Cameras drawing into textures this frame, to draw before the screen's camera.
    const std::vector<TextureCamera>& TextureCameras() const { return _textureCameras; }

private:
    RenderScene _scene;
    Camera _camera;
    FrameEffects _effects;
    std::vector<TextureCamera> _textureCameras;
    bool _hasCamera = false;
};

} // namespace engine
