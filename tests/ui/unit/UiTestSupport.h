#pragma once

#include "engine/ui/UiHost.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui_testing {

// Collects the log lines written while it lives.
class LogCapture {
public:
    LogCapture() : _previous(spdlog::default_logger()), _sink(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(512)) {
        auto logger = std::make_shared<spdlog::logger>("capture", _sink);
        logger->set_pattern("%v");
        logger->set_level(spdlog::level::trace);
        spdlog::set_default_logger(logger);
    }
    ~LogCapture() { spdlog::set_default_logger(_previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // How many lines contain `text`.
    int Count(const std::string& text) const {
        const auto lines = _sink->last_formatted();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }
    std::string All() const {
        std::string all;
        for (const auto& line : _sink->last_formatted()) all += line;
        return all;
    }

private:
    std::shared_ptr<spdlog::logger> _previous;
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> _sink;
};

// A headless UI host on a 1280 x 720 screen at 96 DPI, where design units are screen units,
// with helpers that play pointer input one frame at a time.
class UiTest : public ::testing::Test {
protected:
    using Draw = std::function<void(engine::ui::UiFrame&)>;
    static constexpr float kDt = 1.0f / 60.0f;

    explicit UiTest(engine::ui::UiHostDefinition definition = {})
        : host(engine::ui::UiHost::CreateHeadless(definition)) {}

    void Frame(const Draw& draw, float dt = kDt) {
        engine::ui::UiFrame& ui = host->BeginFrame(dt);
        draw(ui);
        host->EndFrame();
    }
    void Frames(int count, const Draw& draw, float dt = kDt) {
        for (int i = 0; i < count; ++i) Frame(draw, dt);
    }
    // Pointer at `position` (design units), pressed or not, for one frame.
    void PointerFrame(glm::vec2 position, bool down, const Draw& draw, float dt = kDt) {
        host->SetPointer(position * host->Scale().scale, down);
        Frame(draw, dt);
    }
    // A pointer path: hover at the first point, press there, pass through the others while
    // pressed and release at the last one (the release frame is the last frame played).
    void DragPath(const std::vector<glm::vec2>& points, const Draw& draw) {
        PointerFrame(points.front(), false, draw);
        for (const glm::vec2& p : points) PointerFrame(p, true, draw);
        PointerFrame(points.back(), false, draw);
    }
    void Tap(glm::vec2 at, const Draw& draw) { DragPath({at}, draw); }

    std::unique_ptr<engine::ui::UiHost> host;
};

} // namespace ui_testing
