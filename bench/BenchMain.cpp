// The main of every benchmark program: Google Benchmark's, with the game's log lines sent to
// stderr (warnings and worse), so that stdout holds only the benchmark's own output and
// `--benchmark_format=json` stays JSON.

#include <benchmark/benchmark.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <memory>

int main(int argc, char** argv) {
    auto log = std::make_shared<spdlog::logger>("bench", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    log->set_level(spdlog::level::warn);
    spdlog::set_default_logger(std::move(log));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
