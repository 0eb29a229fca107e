#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct ImFontAtlas;

namespace engine::ui {

// A picture in memory: rows top-down, 4 bytes a pixel (RGBA, straight alpha).
struct SpriteImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Where a named picture is when drawing: a texture id for the backend and the UV corners.
struct SpriteView {
    std::uintptr_t texture = 0;   // 0: the UI's own atlas, whatever its current texture is
    glm::vec2 uv0{0.0f};
    glm::vec2 uv1{1.0f};
    glm::vec2 size{0.0f};   // pixels of the source picture (its aspect ratio)
};

// The UI's named pictures. Pictures given as pixels are packed into the UI's own texture
// atlas (the one that holds the font glyphs), so the UI needs no texture calls of its own and
// works the same headless; textures owned by the renderer are registered by their id.
class SpriteAtlas {
public:
    // Adds or replaces a picture; it is packed at the next atlas rebuild (the next UI frame).
    // An empty or inconsistent image is refused with a log line.
    bool Add(const std::string& name, SpriteImage image);
    // A texture the renderer owns; `texture` is what the UI backend binds (a GL texture name).
    void AddTexture(const std::string& name, std::uintptr_t texture, glm::vec2 size, glm::vec2 uv0 = {0, 0},
                    glm::vec2 uv1 = {1, 1});
    bool Has(std::string_view name) const;

    // The picture to draw, or nullptr when there is none under `name` (logged once per name;
    // the caller draws the missing-texture colour). A picture added this frame is not packed
    // yet: nullptr without a log line.
    const SpriteView* Find(std::string_view name) const;

    // For the UI host's atlas rebuild: reserve space, then copy the pixels in once packed.
    bool NeedsRebuild() const { return _dirty; }
    void ReserveIn(ImFontAtlas& atlas);
    void CopyInto(ImFontAtlas& atlas, std::uint8_t* atlasRgba, int atlasWidth, int atlasHeight);

private:
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    struct Packed {
        SpriteImage image;
        int atlasRect = -1;   // ImFontAtlas custom rect index of the current build
    };
    std::unordered_map<std::string, Packed, StringHash, std::equal_to<>> _packed;
    std::unordered_map<std::string, SpriteView, StringHash, std::equal_to<>> _views;
    mutable std::unordered_set<std::string, StringHash, std::equal_to<>> _reportedMissing;
    bool _dirty = false;
};

} // namespace engine::ui
