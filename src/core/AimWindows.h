#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/PointerEvent.h"

class Game;
class PlayerInput;

// How forgiving a hoop is to a mouse: the whole-pixel drags that score from where the ball
// waits, run ahead through the real throw's prediction. A drag is the finger's move from the
// press to the release (screen units, y down: a pull back is a positive dy).
//
// The scoring drags form patches. The best drag is the one of a patch with the most room on
// both axes; `width` is the run of scoring drags across (dx) through it, `length` the run along
// (dy), both in pixels.
struct AimWindow {
    int level = 0;
    int ring = 0;
    glm::ivec2 best{0};
    int width = 0;
    int length = 0;
    int scoring = 0;   // scoring drags in the patches searched
};

// Measures the match's current ring point, which must be set up and aiming. Leaves the world as
// it was (every try is a prediction).
AimWindow MeasureAimWindow(Game& game, const PlayerInput& input, const engine::ScreenMetrics& screen);

struct AimWindowReportOptions {
    std::filesystem::path assetsRoot;
    std::filesystem::path scratchDir;   // the report's own profiles; the player's are not touched
    int firstLevel = 1;
    int lastLevel = 1;
    // The ring points measured of a streamed level (an authored one: all of them).
    int streamedRings = 6;
};

// Opens the game scene at each level in turn and measures its ring points, one line each
// ("level ring best_dx best_dy width length scoring") on `out`. Returns every window; empty
// when a level could not be opened (logged).
std::optional<std::vector<AimWindow>> ReportAimWindows(const AimWindowReportOptions& options, std::ostream& out);
