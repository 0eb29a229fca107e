#include "engine/ui/Image.h"

#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiPaint.h"

#include <imgui.h>

namespace engine::ui {

void Image(UiFrame& ui, const Rect& rect, std::string_view sprite, Color tint, ImageFit fit, float rounding) {
    const SpriteView* view = ui.Sprites().Find(sprite);
    if (!view) {
        // Added this frame and packed at the next: nothing to draw yet, and nothing is wrong.
        if (ui.Sprites().Has(sprite)) return;
        FillRect(ui, rect, ui.Theme().missingTexture, rounding);
        return;
    }
    Rect target = rect;
    // A 50 by 50 picture in 200 by 100 takes the smaller scale, 2, and is drawn 100 by 100 in the
    // middle. One without a size is stretched, which avoids a division by zero.
    if (fit == ImageFit::Contain && view->size.x > 0.0f && view->size.y > 0.0f) {
        const float scale = std::min(rect.Width() / view->size.x, rect.Height() / view->size.y);
        target = Rect::FromCenter(rect.Center(), view->size * scale);
    }
    const Rect screen = ui.ToScreen(target);
    // A sprite without a texture of its own is drawn from ImGui's font atlas.
    const ImTextureID texture =
        view->texture ? reinterpret_cast<ImTextureID>(view->texture) : ImGui::GetIO().Fonts->TexID;
    ui.DrawList()->AddImageRounded(texture, {screen.min.x, screen.min.y}, {screen.max.x, screen.max.y},
                                   {view->uv0.x, view->uv0.y}, {view->uv1.x, view->uv1.y}, ui.Pack(tint),
                                   ui.ToScreenLength(rounding));
}

void RenderedImage(UiFrame& ui, std::uintptr_t nativeTexture, const Rect& screenRect, bool bottomRowFirst) {
    const float top = bottomRowFirst ? 1.0f : 0.0f;
    ui.DrawList()->AddImage(reinterpret_cast<ImTextureID>(nativeTexture), ImVec2(screenRect.min.x, screenRect.min.y),
                            ImVec2(screenRect.max.x, screenRect.max.y), ImVec2(0.0f, top), ImVec2(1.0f, 1.0f - top),
                            ui.Pack(Color{}));
}

} // namespace engine::ui
