#pragma once

#include "engine/ui/UiFrame.h"

#include <glm/vec2.hpp>

// The cartoon hand of the tutorials: a white glove pointing up with its index finger, the
// fingertip at `fingertip` (design units), `scale` 1 about 80 x 150 units, faded by `opacity`.
void DrawFingerHand(engine::ui::UiFrame& ui, glm::vec2 fingertip, float scale, float opacity);
