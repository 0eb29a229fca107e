#pragma once

#include "engine/ui/UiTypes.h"

#include <optional>
#include <string_view>
#include <vector>

namespace engine::ui {

// A stretch of text with one look. Texts from the term tables carry a few markup tags:
//   <b>bold</b>   <color=#c9d8ff>tinted</color>   <size=+2>bigger</size>  (<size=40>, <size=150%>)
// A tag may stay open to the end of the text. Anything else in angle brackets is plain text.
struct TextRun {
    std::string_view text;
    std::optional<Color> color;   // none: the label's own colour
    float sizeFactor = 1.0f;      // times the label's size ...
    float sizeDelta = 0.0f;       // ... plus this, in design units
    bool bold = false;

    float SizeFor(float baseSize) const { return baseSize * sizeFactor + sizeDelta; }
};

// The runs of `text`, which must outlive them. Empty runs are left out.
std::vector<TextRun> ParseRichText(std::string_view text);

} // namespace engine::ui
