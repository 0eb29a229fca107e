#pragma once

#include "engine/ui/Interaction.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiTypes.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine::ui {

enum class Tone { Orange, Green, Blue, Pink, Purple, Yellow };

Color ToneColor(const UiTheme& theme, Tone tone);

struct BigButtonStyle {
    Tone tone = Tone::Orange;
    std::optional<Color> face;   // overrides the tone
    float fontSize = 34.0f;
    float rounding = 22.0f;
    std::string icon;            // sprite drawn left of the label; empty: none
};

// The game's big rounded button: a glossy face on a darker lip with an outline and a soft
// shadow. Pressed, it sinks onto its lip and shrinks; released, it springs back with a little
// overshoot. Keeps only that animation state, so a panel holds one per button.
class BigButton {
public:
    explicit BigButton(BigButtonStyle style = {}) : _style(std::move(style)) {}

    // Draws the button in `rect` and returns true on the frame it is clicked.
    bool Draw(UiFrame& ui, const Rect& rect, std::string_view label, bool enabled = true);

    // Current size factor of the press animation: 1 at rest, about 0.9 while held.
    float PressScale() const { return _press.value; }
    BigButtonStyle& Style() { return _style; }

private:
    BigButtonStyle _style;
    Spring _press{1.0f, 0.0f};
    float _hover = 0.0f;   // 0..1, eases in and out
};

} // namespace engine::ui
