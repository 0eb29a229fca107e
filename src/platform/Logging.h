#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Log lines go to stderr and to "hoopstreet.log" in the data directory (rotated: at most
// three files of 1 MiB), one line a message: the control characters of a message (text from
// outside: remote values, save strings, file names) are written as escapes (EscapeForLog), so no
// message can clear the terminal or start a line of its own. Until this is called, spdlog's
// default logger writes to stdout, unescaped.
void InitLogging(const std::filesystem::path& dataDirectory);

// `text` with its control characters written as escapes: "\n", "\r", "\t", "\x1b" for the
// other C0 ones and DEL, "\u0085" for the C1 ones (U+0080..U+009F); the rest unchanged.
std::string EscapeForLog(std::string_view text);

// Flushes and drops the file sink, so the log file is complete when the process ends.
void ShutdownLogging();

} // namespace platform
