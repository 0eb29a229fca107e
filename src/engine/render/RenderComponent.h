#pragma once

#include "engine/render/Camera.h"
#include "engine/render/FrameEffects.h"
#include "engine/render/RenderScene.h"
#include "engine/scene/Component.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {

class RenderTexture;

// A camera that draws into a texture rather than the screen.
struct TextureCamera {
    Camera camera;
    FrameEffects effects;
    std::shared_ptr<RenderTexture> texture;
};

// What the scene's render components hand over in one frame.
struct RenderCollection {
    RenderScene& scene;
    // The camera of the frame: the live camera with the highest depth (the active scene's first).
    struct CameraCandidate {
        Camera camera;
        float depth = 0.0f;
        FrameEffects effects;   // what the camera asks for beyond drawing the scene
    };
    std::optional<CameraCandidate>& camera;
    // The first environment found (the active scene's first); none: the scene's default look.
    std::optional<Environment>& environment;
    std::vector<TextureCamera>& textureCameras;

    void OfferCamera(const Camera& offered, float depth, const FrameEffects& effects = {}) {
        if (!camera || depth > camera->depth) camera = CameraCandidate{offered, depth, effects};
    }
    void OfferTextureCamera(TextureCamera offered) { textureCameras.push_back(std::move(offered)); }
    void OfferEnvironment(const Environment& offered) {
        if (!environment) environment = offered;
    }
};

// Base of the components that put something on screen (meshes, lines, effects, labels, shadows,
// the camera, the sky and fog). Scene code holds plain render data in them; the renderer reads
// it through SceneRenderCollector, after the frame's LateUpdate. Only live components draw.
class RenderComponent : public Component {
public:
    virtual void CollectRender(RenderCollection& collection) const = 0;
};

} // namespace engine
