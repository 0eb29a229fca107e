#pragma once

#include <filesystem>

namespace platform {

// Log lines go to stderr and to "hoopstreet.log" in the data directory (rotated: at most
// three files of 1 MiB). Until this is called, spdlog's default logger writes to stderr only.
void InitLogging(const std::filesystem::path& dataDirectory);

// Flushes and drops the file sink, so the log file is complete when the process ends.
void ShutdownLogging();

} // namespace platform
