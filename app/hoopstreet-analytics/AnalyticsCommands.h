#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>

// The commands of hoopstreet-analytics. `path` is a data directory (its "AnalyticsEvents.1.jsonl",
// then "AnalyticsEvents.jsonl") or one file of records. Each returns the exit code.

// Every record for a person: seq, time, name and parameters, then its game-analytics events.
int ShowEvents(const std::filesystem::path& path, std::ostream& out, std::ostream& err);
// One line per event name: the count, a blank, the name.
int CountEvents(const std::filesystem::path& path, std::ostream& out, std::ostream& err);
// 0 when every line is a whole record, no id comes twice and seq has no gap; else 1, saying where.
int CheckEvents(const std::filesystem::path& path, std::ostream& out, std::ostream& err);

// Answers 200 to every POST on 127.0.0.1:`port` and appends the lines received to `outFile`,
// until SIGINT or SIGTERM. Port 0 takes a free one; the port is printed first, on a line of its own.
int ReceiveEvents(int port, const std::filesystem::path& outFile, std::ostream& out, std::ostream& err);

// Crash trials of the event log and the uploader: records `count` events into `directory` as
// the game does, uploading to `url`, printing each seq once recorded, then waits at most
// `finishSeconds` for the last answers.
struct ChurnOptions {
    std::filesystem::path directory;
    std::string url;
    std::int64_t count = 0;
    int batchEvents = 100;
    double flushSeconds = 30.0;
    double intervalMs = 1.0;
    double finishSeconds = 2.0;
};
int ChurnEvents(const ChurnOptions& options, std::ostream& out, std::ostream& err);
