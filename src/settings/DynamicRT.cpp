#include "settings/DynamicRT.h"

#include "engine/assets/JsonReader.h"
#include "engine/render/SceneCamera.h"
#include "settings/ScenePath.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFrame.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <cstdint>

void DynamicRT::Configure(const engine::JsonReader& fields) {
    // Starts from the current rectangle, packed as x, y, width, height, so that the read has the
    // present values as its default.
    glm::vec4 rect{_image.min, _image.Width(), _image.Height()};
    if (!fields.Optional("camera", _cameraPath) || !fields.Optional("image", rect)) return;
    // Written as a negated test so that a NaN size is refused along with a negative one.
    if (!(rect.z >= 0.0f && rect.w >= 0.0f)) {
        fields.FailAt("image", "must be [x, y, width, height] with a size of at least 0");
        return;
    }
    _image = engine::ui::Rect::FromSize({rect.x, rect.y}, {rect.z, rect.w});
}

void DynamicRT::Awake() {
    engine::SceneCamera* camera = nullptr;
    if (!_cameraPath.empty()) {
        engine::SceneObject* object = FindNamedObject(Object(), _cameraPath);
        camera = object ? object->GetComponent<engine::SceneCamera>() : nullptr;
        // A failed lookup is logged but does not stop the setup: the texture is still built, with
        // no camera drawing into it until SetupCamera supplies one.
        if (!camera) spdlog::error("[DynamicRT] no camera at \"{}\"", _cameraPath);
    }
    _camera = camera;
    Rebuild();
}

void DynamicRT::OnDestroy() { Release(); }

void DynamicRT::SetupCamera(engine::SceneCamera* camera) {
    // Must run before _camera changes, because Release reaches the old camera through it;
    // otherwise that camera would keep the old texture as its target.
    Release();
    _camera = camera;
    Rebuild();
}

void DynamicRT::SetImageRect(const engine::ui::Rect& rect) {
    // Moving the image keeps the texture; just a change of width or height needs a new one.
    const bool resized = rect.Width() != _image.Width() || rect.Height() != _image.Height();
    _image = rect;
    if (resized) Rebuild();
}

void DynamicRT::Release() {
    // Clears the target just when it is still this component's texture, so a target that other
    // code has set since then is left alone.
    if (engine::SceneCamera* camera = _camera.Get(); camera && camera->targetTexture == _renderTexture)
        camera->targetTexture.reset();
    _renderTexture.reset();
}

void DynamicRT::Rebuild() {
    Release();
    const float width = _image.Width() * _scaleFactor, height = _image.Height() * _scaleFactor;
    // An empty image, or a NaN size, leaves the component without a texture, and OnUi then draws
    // nothing. At scale 1.5 a 256 unit side gives 384 pixels.
    if (!(std::ceil(width) >= 1.0f && std::ceil(height) >= 1.0f)) return;
    // A side between 0 and 1 pixel rounds up to pass the test above, then truncates to 0; a
    // texture needs at least one pixel.
    const glm::ivec2 size{std::max(static_cast<int>(width), 1), std::max(static_cast<int>(height), 1)};
    _renderTexture = std::make_shared<engine::RenderTexture>(size);
    if (engine::SceneCamera* camera = _camera.Get()) camera->targetTexture = _renderTexture;
}

void DynamicRT::OnUi(engine::ui::UiFrame& ui) {
    const float scale = ui.Scale().RasterScale();
    if (scale != _scaleFactor) {
        _scaleFactor = scale;
        Rebuild();
    }
    if (!_renderTexture || _renderTexture->NativeTexture() == 0) return;   // not drawn yet (or headless)
    engine::ui::RenderedImage(ui, static_cast<std::uintptr_t>(_renderTexture->NativeTexture()), ui.ToScreen(_image));
}
