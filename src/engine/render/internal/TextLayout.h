#pragma once

#include "engine/render/internal/FontAtlas.h"

#include <glm/vec2.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine::internal {

// Code points of UTF-8 text; a malformed byte becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

struct GlyphQuad {
    glm::vec2 min;     // line heights, y up, relative to the text's centre
    glm::vec2 max;
    glm::vec2 uvMin;
    glm::vec2 uvMax;
};

struct TextLayout {
    std::vector<GlyphQuad> quads;
    glm::vec2 size{0.0f};   // line heights
};

// Lines ('\n') centred on each other; the whole block centred on the origin.
TextLayout LayoutText(const FontAtlas& font, std::string_view utf8);

} // namespace engine::internal
