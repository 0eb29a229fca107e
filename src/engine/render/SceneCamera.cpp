/*
 * Turns a camera component's fields and its object's pose into the render data for one frame.
 * Template loading fills the fields through Configure, and Awake then applies a stored look-at
 * target. During collection CollectRender builds a fresh Camera and FrameEffects and offers them
 * either for a texture or for the screen.
 */
#include "engine/render/SceneCamera.h"

#include "engine/render/AntiAliasing.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/RenderJson.h"
#include "engine/scene/SceneObject.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace engine {

Camera SceneCamera::ToCamera() const {
    const Transform& pose = Object().GetTransform();
    Camera camera;
    camera.position = pose.Position();
    // The render camera looks along its local -z; objects face their +z.
    camera.rotation = pose.Rotation() * glm::angleAxis(glm::pi<float>(), glm::vec3(0.0f, 1.0f, 0.0f));
    camera.fovYDegrees = fovYDegrees;
    camera.nearPlane = nearPlane;
    camera.farPlane = farPlane;
    camera.background = background;
    camera.clearColor = clearColor;
    camera.cullingMask = cullingMask;
    return camera;
}

void SceneCamera::Configure(const JsonReader& fields) {
    std::string backgroundName = background == CameraBackground::Sky ? "Sky" : "SolidColor";
    // Read as 64 bits so an oversized mask reaches the range check before it is narrowed:
    // 4294967296 is refused there, where a direct cast would wrap it to 0.
    std::int64_t mask = cullingMask;
    glm::vec3 lookAt{0.0f};
    if (!fields.Optional("fovYDegrees", fovYDegrees) || !fields.Optional("nearPlane", nearPlane) ||
        !fields.Optional("farPlane", farPlane) || !fields.Optional("background", backgroundName) ||
        !OptionalColor(fields, "clearColor", clearColor) || !fields.Optional("cullingMask", mask) ||
        !fields.Optional("depth", depth) || !fields.Optional("lookAt", lookAt))
        return;
    // Written as a negated range so that NaN, which fails both comparisons, is refused too. The
    // limits themselves are excluded.
    if (!(fovYDegrees > 1.0f && fovYDegrees < 179.0f)) {
        fields.FailAt("fovYDegrees", "must be between 1 and 179");
        return;
    }
    if (!(nearPlane > 0.0f && farPlane > nearPlane)) {
        fields.FailAt("farPlane", "must be beyond \"nearPlane\", which must be above 0");
        return;
    }
    if (backgroundName == "Sky") {
        background = CameraBackground::Sky;
    } else if (backgroundName == "SolidColor") {
        background = CameraBackground::SolidColor;
    } else {
        fields.FailAt("background", "must be Sky or SolidColor");
        return;
    }
    if (mask < 0 || mask > 0xffffffffll) {
        fields.FailAt("cullingMask", "must be a 32-bit mask");
        return;
    }
    cullingMask = static_cast<std::uint32_t>(mask);
    // The zero vector is a legal target, so presence in the fields decides, not the value.
    if (fields.Has("lookAt")) _lookAt = lookAt;
}

void SceneCamera::Awake() {
    if (_lookAt) Object().GetTransform().LookAt(*_lookAt);
}

FrameEffects SceneCamera::Effects() const {
    FrameEffects effects;
    const AntiAliasing* antiAliasing = Object().GetComponent<AntiAliasing>();
    // A disabled component counts the same as a missing one.
    effects.antiAliasing = antiAliasing && antiAliasing->IsLive();
    const PostProcessing* post = Object().GetComponent<PostProcessing>();
    if (post && post->IsLive()) effects.postProcessing = post->settings;
    return effects;
}

// The target texture decides the route. A texture camera is offered without its depth, so it never
// competes for the screen.
void SceneCamera::CollectRender(RenderCollection& collection) const {
    if (targetTexture) {
        collection.OfferTextureCamera({ToCamera(), Effects(), targetTexture});
    } else {
        collection.OfferCamera(ToCamera(), depth, Effects());
    }
}

} // namespace engine
