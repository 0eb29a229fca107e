/*
 * Tracks the screen size, the chosen scene resolution and the scale between them. Constructors and
 * destructors maintain a shared list of live instances, whose last entry is the current one.
 */
#include "engine/render/DisplaySettings.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// Those alive, oldest first; main thread only.
std::vector<DisplaySettings*>& Live() {
    static std::vector<DisplaySettings*> live;
    return live;
}

} // namespace

DisplaySettings::DisplaySettings(glm::ivec2 screenSize) : _screenSize(screenSize) { Live().push_back(this); }

// Erasing by value lets instances die in any order; if the newest goes, the one made before it is
// current again.
DisplaySettings::~DisplaySettings() { std::erase(Live(), this); }

DisplaySettings* DisplaySettings::Current() { return Live().empty() ? nullptr : Live().back(); }

void DisplaySettings::SetScreenSize(glm::ivec2 size) {
    if (size.x > 0 && size.y > 0) _screenSize = size;
}

void DisplaySettings::SetResolution(int width, int height, bool, int) {
    if (width <= 0 || height <= 0) {
        spdlog::warn("[DisplaySettings] resolution {}x{} refused", width, height);
        return;
    }
    _resolution = {width, height};
    // Width and height were scaled together; the smaller ratio keeps the whole picture in view.
    const float scale = std::min(static_cast<float>(width) / static_cast<float>(std::max(_screenSize.x, 1)),
                                 static_cast<float>(height) / static_cast<float>(std::max(_screenSize.y, 1)));
    // On a 1280x720 screen, 640x480 gives ratios 0.5 and 0.667, so 0.5 is kept. A later
    // SetScreenSize does not recompute it.
    _renderScale = std::clamp(scale, 0.05f, 1.0f);
}

glm::ivec2 DisplaySettings::Resolution() const { return _resolution.x > 0 ? _resolution : _screenSize; }

} // namespace engine
