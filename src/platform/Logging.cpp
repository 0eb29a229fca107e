#include "platform/Logging.h"

#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace platform {
namespace {

constexpr const char* kPattern = "%Y-%m-%d %H:%M:%S.%e %L %v";

// The byte after a UTF-8 lead byte 0xC2 that makes a C1 control character (U+0080..U+009F).
bool IsC1Second(unsigned char byte) { return byte >= 0x80 && byte <= 0x9F; }

bool NeedsEscape(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7F) return true;
        if (byte == 0xC2 && i + 1 < text.size() && IsC1Second(static_cast<unsigned char>(text[i + 1]))) return true;
    }
    return false;
}

// The game's line pattern over a message whose control characters are written as escapes.
class EscapingFormatter final : public spdlog::formatter {
public:
    EscapingFormatter() : _pattern(std::make_unique<spdlog::pattern_formatter>(kPattern)) {}
    void format(const spdlog::details::log_msg& message, spdlog::memory_buf_t& dest) override {
        const std::string_view payload(message.payload.data(), message.payload.size());
        if (!NeedsEscape(payload)) return _pattern->format(message, dest);
        const std::string escaped = EscapeForLog(payload);
        spdlog::details::log_msg copy = message;
        copy.payload = spdlog::string_view_t(escaped.data(), escaped.size());
        _pattern->format(copy, dest);
    }
    std::unique_ptr<spdlog::formatter> clone() const override { return std::make_unique<EscapingFormatter>(); }

private:
    std::unique_ptr<spdlog::pattern_formatter> _pattern;
};

} // namespace

std::string EscapeForLog(std::string_view text) {
    if (!NeedsEscape(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 16);
    char code[8];
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n') {
            out += "\\n";
        } else if (byte == '\r') {
            out += "\\r";
        } else if (byte == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            std::snprintf(code, sizeof code, "\\x%02x", byte);
            out += code;
        } else if (byte == 0xC2 && i + 1 < text.size() && IsC1Second(static_cast<unsigned char>(text[i + 1]))) {
            std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned char>(text[++i]));
            out += code;
        } else {
            out += static_cast<char>(byte);
        }
    }
    return out;
}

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
    logger->set_formatter(std::make_unique<EscapingFormatter>());
    logger->flush_on(spdlog::level::warn);
    spdlog::set_default_logger(logger);
}

void ShutdownLogging() {
    spdlog::default_logger()->flush();
    auto logger = std::make_shared<spdlog::logger>("hoopstreet", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    logger->set_formatter(std::make_unique<EscapingFormatter>());
    spdlog::set_default_logger(std::move(logger));
}

} // namespace platform
