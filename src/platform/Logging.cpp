/*
 * Builds one logger over a stderr sink and, when the file can be opened, a rotating file sink,
 * then makes it spdlog's default, so plain spdlog calls reach both.
 */
#include "platform/Logging.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <vector>

namespace platform {

void InitLogging(const std::filesystem::path& dataDirectory) {
    constexpr std::size_t kMaxFileBytes = 1024 * 1024;
    constexpr std::size_t kMaxFiles = 3;

    std::vector<spdlog::sink_ptr> sinks;
    sinks.push_back(std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    try {
        sinks.push_back(std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
            (dataDirectory / "hoopstreet.log").string(), kMaxFileBytes, kMaxFiles));
    } catch (const spdlog::spdlog_ex& e) {
        // A read-only data directory must not stop the game; stderr still has every line.
        spdlog::warn("[Logging] no log file: {}", e.what());
    }
    auto logger = std::make_shared<spdlog::logger>("hoopstreet", sinks.begin(), sinks.end());
    logger->set_pattern("%Y-%m-%d %H:%M:%S.%e %L %v");
    // Lines below warn may stay buffered for the file until a warning or ShutdownLogging flushes
    // them.
    logger->flush_on(spdlog::level::warn);
    spdlog::set_default_logger(logger);
}

void ShutdownLogging() {
    spdlog::default_logger()->flush();
    // Replacing the default drops spdlog's reference to the old logger; its file closes with the
    // last owner.
    spdlog::set_default_logger(std::make_shared<spdlog::logger>(
        "hoopstreet", std::make_shared<spdlog::sinks::stderr_color_sink_mt>()));
}

} // namespace platform
