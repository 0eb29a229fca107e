#pragma once

#include "engine/ui/UiFrame.h"
#include "engine/ui/UiTypes.h"

#include <cstdint>
#include <string_view>

namespace engine::ui {

enum class ImageFit {
    Stretch,   // fill the rectangle, whatever the picture's aspect ratio
    Contain,   // as large as fits, centred, aspect ratio kept
};

// The named picture of the frame's SpriteAtlas inside `rect`, tinted. A name the atlas does
// not know is drawn as a magenta rectangle (and logged once), so a missing picture is seen.
void Image(UiFrame& ui, const Rect& rect, std::string_view sprite, Color tint = Color{},
           ImageFit fit = ImageFit::Contain, float rounding = 0.0f);

// A texture the renderer made (a GL texture name) inside `rect`, which is in screen units. GL
// textures start at their bottom row: `bottomRowFirst` turns the picture right way up.
void RenderedImage(UiFrame& ui, std::uintptr_t nativeTexture, const Rect& screenRect, bool bottomRowFirst = true);

} // namespace engine::ui
