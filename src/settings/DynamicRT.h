#pragma once

#include "engine/core/Ref.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiDrawer.h"
#include "engine/ui/UiTypes.h"

#include <memory>
#include <string>

namespace engine {
class SceneCamera;
}

// Lets a camera draw into a texture shown by a UI image of the same pixel size. The image is
// drawn by this component at `image` (design units), so the texture follows its rectangle and
// the canvas scale factor (pixels per design unit): either changing rebuilds the texture.
//
// Template: {"type": "DynamicRT", "camera": "Map Camera", "image": [x, y, width, height]}; the
// camera path is looked up under this object, then in its template's tree, then from the
// scene's roots.
class DynamicRT : public engine::Component, public engine::ui::UiDrawer {
public:
    // Makes `camera` draw into a fresh texture (and the previous camera to the screen again).
    void SetupCamera(engine::SceneCamera* camera);
    const std::shared_ptr<engine::RenderTexture>& RT() const { return _renderTexture; }

    const engine::ui::Rect& ImageRect() const { return _image; }
    void SetImageRect(const engine::ui::Rect& rect);
    // Pixels per design unit; the UI frame's raster scale once drawn, 1 before.
    float CanvasScaleFactor() const { return _scaleFactor; }

    void Configure(const engine::JsonReader& fields) override;
    void OnUi(engine::ui::UiFrame& ui) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Rebuild();
    void Release();

    std::shared_ptr<engine::RenderTexture> _renderTexture;
    engine::Ref<engine::SceneCamera> _camera;
    engine::ui::Rect _image{{0.0f, 0.0f}, {256.0f, 256.0f}};   // the raw image, design units
    std::string _cameraPath;
    float _scaleFactor = 1.0f;
};
