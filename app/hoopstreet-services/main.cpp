// hoopstreet-services: the time server and the leaderboard server of Hoop Street on
// 127.0.0.1, for trying the game's HTTP parts on one machine (see ServicesServer.h).
#include "ServicesServer.h"

#include <CLI/CLI.hpp>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

namespace {

std::atomic<bool> gStop{false};

void RequestStop(int) { gStop = true; }

} // namespace

int main(int argc, char** argv) {
    // Standard output carries the address; the log goes to standard error.
    spdlog::set_default_logger(spdlog::stderr_color_mt("hoopstreet-services"));
    CLI::App app{"Serves Hoop Street's time server (POST /serverTime) and leaderboard (/leaderboard/top_level) "
                 "on 127.0.0.1.",
                 "hoopstreet-services"};
    int port = 8787;
    std::string dataDir;
    std::int64_t timeOffsetMs = 0;
    double exitAfter = 0.0;
    app.add_option("--port", port, "The port on 127.0.0.1; 0: any free one (the first line says which)")
        ->check(CLI::Range(0, 65535));
    app.add_option("--data-dir", dataDir, "Where the boards are kept (ServerBoards.json); none: in memory only")
        ->check(CLI::ExistingDirectory);
    app.add_option("--time-offset-ms", timeOffsetMs, "Added to this machine's clock in the time answers");
    app.add_option("--exit-after", exitAfter, "Stop after this many seconds; 0: at SIGINT or SIGTERM")
        ->check(CLI::Range(0.0, 1e7));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return app.exit(e);
        std::fprintf(stderr, "hoopstreet-services: %s (see --help)\n", e.what());
        return 2;
    }

    ServicesServer server({timeOffsetMs, dataDir});
    const int bound = server.Bind(port);
    if (bound <= 0) {
        std::fprintf(stderr, "hoopstreet-services: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::printf("listening on http://127.0.0.1:%d/\n", bound);
    std::fflush(stdout);
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    std::thread serving([&server] { server.Listen(); });
    for (int i = 0; i < 5000 && !server.IsListening(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(exitAfter);
    while (!gStop && (exitAfter <= 0.0 || std::chrono::steady_clock::now() < deadline))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    server.Stop();
    serving.join();
    spdlog::info("[Services] stopped");
    return 0;
}
