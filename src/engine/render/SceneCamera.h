#pragma once

#include "engine/render/Camera.h"
#include "engine/render/RenderComponent.h"

#include <memory>
#include <optional>

namespace engine {

class RenderTexture;

// The camera of a scene, at its object's pose, looking along the object's forward axis (+z).
// Template: {"type": "Camera", "fovYDegrees": 55, "nearPlane": 0.1, "farPlane": 400,
// "background": "Sky" | "SolidColor", "clearColor": c, "cullingMask": n, "depth": 0,
// "lookAt": [x, y, z]}: "lookAt" turns the object toward a world point once, at creation.
// With several live cameras the one with the highest depth draws the frame. Live AntiAliasing and
// PostProcessing components on the same object add their passes to the frames it draws. A camera
// with a target texture draws into that texture instead, before the screen's frame.
class SceneCamera : public RenderComponent {
public:
    float fovYDegrees = 55.0f;
    float nearPlane = 0.1f;                 // metres
    float farPlane = 400.0f;                // metres
    CameraBackground background = CameraBackground::Sky;
    glm::vec3 clearColor{0.55f, 0.75f, 0.95f};
    std::uint32_t cullingMask = 0xffffffffu;
    float depth = 0.0f;
    std::shared_ptr<RenderTexture> targetTexture;   // null: the screen

    // The render camera for the object's current pose.
    Camera ToCamera() const;
    // The passes its object's AntiAliasing and PostProcessing components ask for now.
    FrameEffects Effects() const;
    void Configure(const JsonReader& fields) override;
    void CollectRender(RenderCollection& collection) const override;

protected:
    void Awake() override;

private:
    std::optional<glm::vec3> _lookAt;
};

} // namespace engine
