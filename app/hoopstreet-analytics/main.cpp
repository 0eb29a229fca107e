// hoopstreet-analytics: reads the game's analytics event log for a person, checks it, receives
// uploads on this machine, and stresses the event log and the uploader for crash trials.
#include "AnalyticsCommands.h"

#include <CLI/CLI.hpp>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    // Standard output carries the commands' results; the log goes to standard error.
    spdlog::set_default_logger(spdlog::stderr_color_mt("hoopstreet-analytics"));
    CLI::App app{"Reads and checks Hoop Street's analytics event log (AnalyticsEvents.jsonl) and receives its uploads.",
                 "hoopstreet-analytics"};
    app.require_subcommand(1);

    std::string path;
    const char* pathHelp = "A data directory (its event log and the rotated one) or a file of records";
    auto* show = app.add_subcommand("show", "Print every record: seq, time, name, parameters and game-analytics events");
    show->add_option("PATH", path, pathHelp)->required();
    auto* count = app.add_subcommand("count", "Print a line per event name: the count, a blank, the name");
    count->add_option("PATH", path, pathHelp)->required();
    auto* check = app.add_subcommand("check", "Exit 0 when every line is a whole record, ids are unique and seq has no "
                                              "gap; else print where and exit 1");
    check->add_option("PATH", path, pathHelp)->required();

    int port = 0;
    std::string outFile;
    auto* receive = app.add_subcommand("receive", "Answer 200 to uploads on 127.0.0.1 and append their lines to a file "
                                                  "until SIGINT or SIGTERM; prints the port first");
    receive->add_option("--port", port, "The port (0: any free one)")->required()->check(CLI::Range(0, 65535));
    receive->add_option("--out", outFile, "The file the received lines go to")->required();

    ChurnOptions churnOptions;
    auto* churn = app.add_subcommand("churn", "Record events into DIR as the game does, uploading to URL, printing "
                                              "each seq once recorded (crash trials)");
    churn->add_option("DIR", churnOptions.directory, "The data directory (created when missing)")->required();
    churn->add_option("--url", churnOptions.url, "Where to upload (http://...)")->required();
    churn->add_option("--count", churnOptions.count, "How many events")->required()->check(CLI::Range(std::int64_t{0}, std::int64_t{2'000'000'000}));
    churn->add_option("--batch", churnOptions.batchEvents, "Events a batch")->check(CLI::Range(1, 10'000));
    churn->add_option("--flush", churnOptions.flushSeconds, "Seconds before fewer are sent")->check(CLI::Range(0.001, 86'400.0));
    churn->add_option("--interval-ms", churnOptions.intervalMs, "Milliseconds between events")->check(CLI::Range(0.0, 60'000.0));
    churn->add_option("--finish", churnOptions.finishSeconds, "Seconds to wait for the last answers")->check(CLI::Range(0.0, 600.0));

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return app.exit(e);
        std::fprintf(stderr, "hoopstreet-analytics: %s (see --help)\n", e.what());
        return 2;
    }

    if (show->parsed()) return ShowEvents(path, std::cout, std::cerr);
    if (count->parsed()) return CountEvents(path, std::cout, std::cerr);
    if (check->parsed()) return CheckEvents(path, std::cout, std::cerr);
    if (receive->parsed()) return ReceiveEvents(port, outFile, std::cout, std::cerr);
    return ChurnEvents(churnOptions, std::cout, std::cerr);
}
