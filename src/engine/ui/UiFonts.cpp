/*
 * Chooses one font file, adds it to the atlas once per configured size, and hands out the size
 * that suits a piece of text. AddTo must run again whenever the atlas is cleared, because the font
 * pointers belong to the atlas; the choice of file is kept between those runs.
 */
#include "engine/ui/UiFonts.h"

#include <imgui.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace engine::ui {
namespace {

// Latin-1 (German, French, Spanish, ...), typographic punctuation and the euro sign.
constexpr ImWchar kGlyphRanges[] = {0x0020, 0x00FF, 0x2010, 0x2027, 0x2030, 0x203A, 0x20AC, 0x20AC, 0};

// The error_code overload reports failure as false instead of throwing, and opening the file also
// catches one that exists but may not be read.
bool Readable(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    std::ifstream in(file, std::ios::binary);
    return static_cast<bool>(in);
}

} // namespace

UiFonts::UiFonts(UiFontDefinition definition) : _definition(std::move(definition)) {
    if (_definition.sizes.empty()) _definition.sizes.push_back(26.0f);
    // Ascending order is what lets Pick stop at the first size that is large enough.
    std::sort(_definition.sizes.begin(), _definition.sizes.end());
}

void UiFonts::AddTo(ImFontAtlas& atlas, float rasterScale) {
    // Searching once also keeps a later AddTo from choosing again the file that FallBackToBuiltIn
    // dropped.
    if (!_searched) {
        _searched = true;
        std::string missing;
        for (const auto& candidate : _definition.candidates) {
            if (Readable(candidate)) {
                _file = candidate;
                break;
            }
            missing += (missing.empty() ? "" : ", ") + candidate.string();
        }
        if (_file.empty()) spdlog::error("[UiFonts] no game font file found ({}); using ImGui's built-in font", missing);
        else if (!missing.empty()) spdlog::warn("[UiFonts] font {} is missing; using {}", missing, _file.string());
        else spdlog::info("[UiFonts] game font {}", _file.string());
    }
    _rasterScale = std::max(rasterScale, 0.05f);
    _fonts.clear();
    for (float size : _definition.sizes) {
        ImFontConfig config;
        // A design size of 26 at a raster scale of 1.5 is rasterised at 39 pixels.
        config.SizePixels = size * _rasterScale;
        config.OversampleH = 1;   // FreeType renders at the exact size; no oversampling needed
        config.PixelSnapH = false;
        ImFont* font = nullptr;
        if (!_file.empty()) {
            const std::string path = _file.string();
            // ImGui keeps the pointer to the glyph ranges until the atlas is built, so that table
            // must outlive this call.
            font = atlas.AddFontFromFileTTF(path.c_str(), config.SizePixels, &config, kGlyphRanges);
        } else {
            font = atlas.AddFontDefault(&config);
        }
        _fonts.push_back(font);
    }
}

void UiFonts::FallBackToBuiltIn() {
    if (_file.empty()) return;
    spdlog::error("[UiFonts] cannot rasterise {}; using ImGui's built-in font", _file.string());
    _file.clear();
}

ImFont* UiFonts::Pick(float designSize) const {
    if (_fonts.empty()) return nullptr;
    for (std::size_t i = 0; i < _fonts.size(); ++i) {
        // Drawing a glyph a little larger than rasterised stays sharp; much larger does not.
        if (_definition.sizes[i] >= designSize * 0.92f) return _fonts[i];
    }
    return _fonts.back();
}

} // namespace engine::ui
