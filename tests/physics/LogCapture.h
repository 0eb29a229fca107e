/*
 * Swaps spdlog's default logger for one that writes level and message into a string stream, which
 * tests read through Text; destruction puts the earlier logger back.
 */
#pragma once

// Routes spdlog's default logger into a string for the life of the object.

#include <memory>
#include <sstream>
#include <string>

#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

namespace physics_test {

class LogCapture {
public:
    LogCapture() : _previous(spdlog::default_logger()) {
        auto sink = std::make_shared<spdlog::sinks::ostream_sink_st>(_stream);
        auto logger = std::make_shared<spdlog::logger>("capture", sink);
        logger->set_pattern("%l %v");
        spdlog::set_default_logger(logger);
    }
    ~LogCapture() { spdlog::set_default_logger(_previous); }
    // Not copyable, since the sink refers to this object's own stream.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::string Text() const { return _stream.str(); }
    void Clear() { _stream.str({}); }

private:
    std::ostringstream _stream;
    std::shared_ptr<spdlog::logger> _previous;
};

}  // namespace physics_test
