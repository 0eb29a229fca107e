// The main thread's cost of one analytics event as the game sends it: a `WinGame` stamped into
// a record and written to the upload queue, the event log and the log, with an upload endpoint
// set and no server behind it (the worker's retries run beside). Budget: under 20 µs.
#include "platform/DesktopAnalytics.h"
#include "platform/WallClock.h"
#include "services/ZavoAnalytics.h"
#include "support/ScratchDirectory.h"

#include <benchmark/benchmark.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <string>

namespace {

using bench_support::ScratchDirectory;

void BM_AnalyticsEvent(benchmark::State& state) {
    ScratchDirectory dir;
    if (dir.Path().empty()) {
        state.SkipWithError("no temporary directory");
        return;
    }
    // The game's log file, as the game writes it (the benchmark's own output stays readable).
    const auto previous = spdlog::default_logger();
    spdlog::set_default_logger(spdlog::basic_logger_mt("bench-game-log", (dir.Path() / "hoopstreet.log").string(), true));
    {
        platform::DesktopAnalyticsOptions options;
        options.dataDirectory = dir.Path();
        options.upload = platform::AnalyticsUploadOptions{};
        options.upload->url = "http://127.0.0.1:9/batch";   // nothing listens there
        options.utcTicks = [] { return platform::SystemWallClock().UtcTicks(); };
        platform::DesktopAnalytics opened = platform::OpenDesktopAnalytics(options);
        platform::AnalyticsUploader* uploader = opened.uploader;
        ZavoAnalytics analytics(std::move(opened.recorder), uploader);
        analytics.AllowUpload(true);
        analytics.StartGame();   // the first call's initialisation is not what is measured
        int level = 0;
        for (auto _ : state) analytics.WinGame(++level % 500, 3, 120, 7);
        state.SetItemsProcessed(state.iterations());
    }
    spdlog::drop("bench-game-log");
    spdlog::set_default_logger(previous);
}
BENCHMARK(BM_AnalyticsEvent);

} // namespace
