#pragma once

#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// Collects every log line written while it lives (messages only, no time stamps), then puts the
// previous default logger back.
class LogCapture {
public:
    LogCapture() : _previous(spdlog::default_logger()), _sink(std::make_shared<Sink>()) {
        auto logger = std::make_shared<spdlog::logger>("capture", _sink);
        // A new spdlog logger starts at info; without this, debug and trace lines would be dropped
        // before they reach the sink.
        logger->set_level(spdlog::level::trace);
        spdlog::set_default_logger(logger);
    }
    ~LogCapture() { spdlog::set_default_logger(_previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines() const {
        std::lock_guard lock(_sink->linesMutex);
        return _sink->lines;
    }
    // The lines logged as warnings or errors, for a check that content loads without a problem.
    std::vector<std::string> Problems() const {
        std::lock_guard lock(_sink->linesMutex);
        return _sink->problems;
    }
    // Lines that contain `text`.
    std::size_t Count(std::string_view text) const {
        const auto lines = Lines();
        return static_cast<std::size_t>(
            std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    std::size_t Size() const { return Lines().size(); }
    void Clear() {
        std::lock_guard lock(_sink->linesMutex);
        _sink->lines.clear();
        _sink->problems.clear();
    }
    // Every line, one per row, for failure messages.
    std::string Text() const {
        std::string text;
        for (const auto& line : Lines()) text += line + "\n";
        return text;
    }

private:
    struct Sink final : spdlog::sinks::base_sink<std::mutex> {
        mutable std::mutex linesMutex;
        std::vector<std::string> lines;
        std::vector<std::string> problems;   // warnings and worse
        void sink_it_(const spdlog::details::log_msg& message) override {
            std::lock_guard lock(linesMutex);
            lines.emplace_back(message.payload.begin(), message.payload.end());
            if (message.level >= spdlog::level::warn) problems.push_back(lines.back());
        }
        void flush_() override {}
    };
    std::shared_ptr<spdlog::logger> _previous;
    std::shared_ptr<Sink> _sink;
};

} // namespace testing_support
