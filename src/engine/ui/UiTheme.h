#pragma once

#include "engine/ui/UiTypes.h"

namespace engine::ui {

// The palette and the common measures of the widget kit. Sizes are design units.
struct UiTheme {
    // Button faces, bright and saturated.
    Color orange = Color::Hex(0xFF9A1F);
    Color green = Color::Hex(0x45CC4F);
    Color blue = Color::Hex(0x2F9BFF);
    Color pink = Color::Hex(0xFF4F9A);
    Color purple = Color::Hex(0x9B5CFF);
    Color yellow = Color::Hex(0xFFD23F);
    Color disabled = Color::Hex(0xA7B1C2);

    Color ink = Color::Hex(0x1C2748);          // outlines and dark text
    Color paper = Color::Hex(0xFFFFFF);        // card and panel bodies
    Color paperShade = Color::Hex(0xE6EEF8);   // the lower end of body gradients
    Color track = Color::Hex(0x24305A, 200);   // slider and progress tracks
    Color shadow = Color::Hex(0x0A1030, 70);   // soft drop shadows
    Color missingTexture = Color::Hex(0xFF00FF);

    float outline = 2.5f;       // outline thickness around faces and labels
    float buttonLip = 7.0f;     // depth of the darker lip under a button face
    float shadowSpread = 10.0f;
};

} // namespace engine::ui
