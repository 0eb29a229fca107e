#pragma once

#include "engine/ui/UiFrame.h"
#include "engine/ui/UiTypes.h"

#include <cstddef>
#include <string>

namespace engine::ui {

struct TextFieldStyle {
    float fontSize = 32.0f;        // design units
    std::size_t maxBytes = 96;     // of UTF-8; longer input is not taken
};

// A one-line text box: a tap puts the caret in it, the keyboard types, Enter leaves it. The
// caller owns the text; the widget keeps only ImGui's editing state under its own id. A
// headless frame has no keyboard: the text changes only when the caller changes it.
class TextField {
public:
    explicit TextField(TextFieldStyle style = {}) : _style(style) {}

    // Draws the box with `text` and returns true on the frame the typing changed it.
    bool Draw(UiFrame& ui, const Rect& rect, std::string& text);
    // The caret was in the box in the last frame drawn.
    bool Editing() const { return _editing; }

private:
    TextFieldStyle _style;
    bool _editing = false;
};

} // namespace engine::ui
