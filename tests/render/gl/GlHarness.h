#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

namespace render_testing {

// One hidden window and GL context for the whole test program (opening one costs ~40 ms).
// Fails the test that first needs it when no display is there.
engine::Window* SharedWindow();

struct Rgb {
    int r, g, b;
};
Rgb Pixel(const engine::Image& image, int x, int y);
// Euclidean distance between two colours in 0..255 units.
double Distance(Rgb a, Rgb b);
Rgb ToRgb(glm::vec3 srgb01);

// Renders `scene` through `renderer` into a fresh offscreen target and reads it back; asserts
// no GL error happened.
engine::Image RenderToImage(engine::Renderer& renderer, const engine::RenderScene& scene, const engine::Camera& camera,
                            glm::ivec2 size = {160, 120}, int samples = 0);

// A camera at `position` looking at `target`, over a solid background.
engine::Camera LookingAt(glm::vec3 position, glm::vec3 target, glm::vec3 background = {0, 0, 0});

// Captures log lines for the test's duration.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    int Count(const std::string& fragment) const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

} // namespace render_testing
