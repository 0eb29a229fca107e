/*
 * Opens one hidden GL window on first use, renders scenes into an offscreen target and reads the
 * pixels back as integer colours that tests can compare. A test asks for the window before it sets
 * up a renderer, because GL calls need that window's context. The log capture stands apart from
 * the drawing and swaps spdlog's default logger for as long as it lives.
 */
#include "GlHarness.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <cmath>

namespace render_testing {

engine::Window* SharedWindow() {
    // The initialiser runs once. After a failed open, later calls return null without trying again
    // or recording another failure, so callers must assert on the result.
    static std::unique_ptr<engine::Window> window = [] {
        std::string error;
        engine::WindowDefinition definition;
        definition.width = 320;
        definition.height = 180;
        definition.hidden = true;
        definition.vsync = false;
        auto opened = engine::Window::Open(definition, error);
        if (!opened) ADD_FAILURE() << "no GL window: " << error << " (run under xvfb-run)";
        return opened;
    }();
    return window.get();
}

Rgb Pixel(const engine::Image& image, int x, int y) {
    const glm::u8vec4 p = image.At(x, y);
    return {p.r, p.g, p.b};
}

double Distance(Rgb a, Rgb b) {
    const double dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return std::sqrt(dr * dr + dg * dg + db * db);
}

Rgb ToRgb(glm::vec3 c) {
    // Rounds to nearest, so 0.5 gives 127.5 and then 128. Nothing is clamped: input outside 0..1
    // leaves the 0..255 range.
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
            static_cast<int>(std::lround(c.b * 255))};
}

engine::Image RenderToImage(engine::Renderer& renderer, const engine::RenderScene& scene, const engine::Camera& camera,
                            glm::ivec2 size, int samples) {
    std::string error;
    auto target = engine::RenderTarget::Create(size, samples, error);
    if (!target) {
        ADD_FAILURE() << error;
        return {};
    }
    target->Bind();
    renderer.Render(scene, camera, size);
    engine::Image image = target->Read();
    // Go back to the window before the target is destroyed on return, so that later GL work does
    // not land in it.
    engine::RenderTarget::BindWindow();
    const GLenum glError = glGetError();
    EXPECT_EQ(glError, static_cast<GLenum>(GL_NO_ERROR)) << "GL error 0x" << std::hex << glError;
    return image;
}

engine::Camera LookingAt(glm::vec3 position, glm::vec3 target, glm::vec3 background) {
    engine::Camera camera;
    camera.position = position;
    camera.LookAt(target);
    camera.background = engine::CameraBackground::SolidColor;
    camera.clearColor = background;
    return camera;
}

struct LogCapture::State {
    std::shared_ptr<spdlog::logger> previous;
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink;
};

LogCapture::LogCapture() : _state(std::make_unique<State>()) {
    _state->previous = spdlog::default_logger();
    // Keeps the last 256 messages; older ones drop out and are no longer counted.
    _state->sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256);
    spdlog::set_default_logger(std::make_shared<spdlog::logger>("capture", _state->sink));
}

// Captures that overlap must end in reverse order, or an outer capture's logger is put back as the
// default.
LogCapture::~LogCapture() { spdlog::set_default_logger(_state->previous); }

int LogCapture::Count(const std::string& fragment) const {
    int count = 0;
    for (const std::string& line : _state->sink->last_formatted()) {
        // Counts lines, not occurrences: a line holding the fragment twice adds one.
        if (line.find(fragment) != std::string::npos) ++count;
    }
    return count;
}

} // namespace render_testing
