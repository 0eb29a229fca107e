/*
 * Keeps named pictures in two maps: _packed holds pixels that go into the shared font atlas,
 * _views holds what can be drawn now. Add stores pixels and marks the atlas dirty; a rebuild then
 * calls ReserveIn, lets the atlas pack, and calls CopyInto, which writes the pixels and creates
 * the views. AddTexture skips all this and creates a view directly.
 */
#include "engine/ui/SpriteAtlas.h"

#include <imgui.h>
#include <spdlog/spdlog.h>

#include <cstring>

namespace engine::ui {

bool SpriteAtlas::Add(const std::string& name, SpriteImage image) {
    constexpr int kMaxSide = 1024;
    if (image.width <= 0 || image.height <= 0 || image.width > kMaxSide || image.height > kMaxSide ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        spdlog::error("[SpriteAtlas] picture \"{}\" ({}x{}, {} bytes) is not a valid RGBA image; ignored", name,
                      image.width, image.height, image.rgba.size());
        return false;
    }
    // Without its old view, a replaced picture is not found until the rebuild, rather than being
    // drawn with the old pixels.
    _views.erase(name);
    _packed[name] = Packed{std::move(image), -1};
    _dirty = true;
    return true;
}

void SpriteAtlas::AddTexture(const std::string& name, std::uintptr_t texture, glm::vec2 size, glm::vec2 uv0,
                             glm::vec2 uv1) {
    // If the name stayed in _packed, the next CopyInto would replace this texture's view.
    _packed.erase(name);
    _views[name] = SpriteView{texture, uv0, uv1, size};
}

bool SpriteAtlas::Has(std::string_view name) const { return _views.contains(name) || _packed.contains(name); }

const SpriteView* SpriteAtlas::Find(std::string_view name) const {
    if (const auto it = _views.find(name); it != _views.end()) return &it->second;
    if (_packed.contains(name)) return nullptr;   // added this frame, packed at the next one
    if (_reportedMissing.emplace(name).second) {
        spdlog::warn("[SpriteAtlas] missing texture \"{}\"; drawn magenta", name);
    }
    return nullptr;
}

void SpriteAtlas::ReserveIn(ImFontAtlas& atlas) {
    for (auto& [name, packed] : _packed) {
        // Rect indices belong to one atlas build, so every packed picture is reserved again, not
        // just the new ones.
        packed.atlasRect = atlas.AddCustomRectRegular(packed.image.width, packed.image.height);
    }
}

void SpriteAtlas::CopyInto(ImFontAtlas& atlas, std::uint8_t* atlasRgba, int atlasWidth, int atlasHeight) {
    for (auto& [name, packed] : _packed) {
        // The old UVs do not fit the new layout. Removing the view first means a picture skipped
        // below has none, and Find returns nullptr for it.
        _views.erase(name);
        if (packed.atlasRect < 0) continue;
        const ImFontAtlasCustomRect* rect = atlas.GetCustomRectByIndex(packed.atlasRect);
        if (!rect->IsPacked() || rect->X + rect->Width > atlasWidth || rect->Y + rect->Height > atlasHeight) {
            spdlog::error("[SpriteAtlas] picture \"{}\" did not fit into the UI atlas", name);
            continue;
        }
        const SpriteImage& image = packed.image;
        for (int row = 0; row < image.height; ++row) {
            // The offset is in bytes: a rect at X 10, Y 2 in an atlas 512 wide starts at (2 * 512
            // + 10) * 4 = 4136.
            std::memcpy(atlasRgba + (static_cast<std::size_t>(rect->Y + row) * atlasWidth + rect->X) * 4,
                        image.rgba.data() + static_cast<std::size_t>(row) * image.width * 4,
                        static_cast<std::size_t>(image.width) * 4);
        }
        ImVec2 uv0, uv1;
        atlas.CalcCustomRectUV(rect, &uv0, &uv1);
        _views[name] = SpriteView{0, {uv0.x, uv0.y}, {uv1.x, uv1.y},
                                  {static_cast<float>(image.width), static_cast<float>(image.height)}};
    }
    _dirty = false;
}

} // namespace engine::ui
