#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::internal {

// One character's quad. Units are line heights, y up, relative to the pen on the baseline.
struct Glyph {
    glm::vec2 quadMin{0.0f};
    glm::vec2 quadMax{0.0f};
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
    float advance = 0.0f;
};

// A signed-distance-field atlas of a font's characters (ASCII and Latin-1), one byte per texel:
// 128 on the glyph's edge, higher inside. Distance fields stay crisp at any label size and give
// outlines for free. Built on the CPU; the renderer uploads it.
class FontAtlas {
public:
    // Reads a TrueType file; nullopt with `error` set when it is missing or not a font.
    static std::optional<FontAtlas> LoadTrueType(const std::filesystem::path& path, std::string& error);
    // A small vector font compiled into the program, for when no font file can be read.
    static FontAtlas BuiltIn();

    // The glyph of `c`, or of '?' when the font lacks it.
    const Glyph& Find(char32_t c) const;
    bool Has(char32_t c) const { return _glyphs.count(c) > 0; }

    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::vector<std::uint8_t>& Pixels() const { return _pixels; }
    float Ascent() const { return _ascent; }     // line heights above the baseline
    float Descent() const { return _descent; }   // line heights below it (positive)
    // How far the stored distance (0..1) changes over one line height: turns an outline width
    // given in line heights into a distance threshold.
    float DistancePerLineHeight() const { return _distancePerLineHeight; }
    const std::string& Name() const { return _name; }

private:
    friend struct FontAtlasBuilder;
    FontAtlas() = default;

    std::string _name;
    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _pixels;
    std::unordered_map<char32_t, Glyph> _glyphs;
    Glyph _missing;
    float _ascent = 0.8f;
    float _descent = 0.2f;
    float _distancePerLineHeight = 1.0f;
};

} // namespace engine::internal
