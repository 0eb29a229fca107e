#pragma once

#include <filesystem>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace engine::ui {

struct UiFontDefinition {
    // The first file that exists is the game font: rounded Comfortaa from fonts-comfortaa,
    // DejaVu Sans Bold from fonts-dejavu-core when that is missing.
    std::vector<std::filesystem::path> candidates{
        "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    };
    // Sizes rasterised, in design units; text of other sizes is drawn from the nearest larger.
    std::vector<float> sizes{18.0f, 26.0f, 38.0f, 56.0f};
};

// The game font at a few sizes, rasterised by FreeType into the UI's texture atlas for the
// current raster scale (pixels per design unit), so text is sharp at any window size.
class UiFonts {
public:
    explicit UiFonts(UiFontDefinition definition);

    // Adds the fonts to a cleared `atlas`. ImGui aborts on a font file it cannot open, so the
    // files are checked here first; with none usable, ImGui's built-in font stands in (logged once).
    void AddTo(ImFontAtlas& atlas, float rasterScale);
    // The font to draw text of `designSize` with (after AddTo and the atlas build).
    ImFont* Pick(float designSize) const;
    // After an atlas build failed on the game font (a damaged file): use the built-in font from now on.
    void FallBackToBuiltIn();
    // The game font file in use; empty while the built-in font stands in.
    const std::filesystem::path& FontFile() const { return _file; }

private:
    UiFontDefinition _definition;
    std::filesystem::path _file;
    bool _searched = false;
    float _rasterScale = 1.0f;
    std::vector<ImFont*> _fonts;   // one per definition size, in the same order; owned by the atlas
};

} // namespace engine::ui
