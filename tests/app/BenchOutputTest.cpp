// Every benchmark program (those that draw aside) keeps stdout for its results: with
// --benchmark_format=json its output is JSON alone, and its scenes log no problem on stderr.

#include "support/Process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace {

std::vector<std::filesystem::path> BenchmarkPrograms() {
    std::vector<std::filesystem::path> programs;
    for (const auto& entry : std::filesystem::directory_iterator(HS_BIN_DIR)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("bench-") && !name.starts_with("bench-gl-")) programs.push_back(entry.path());
    }
    return programs;
}

TEST(BenchmarkPrograms, PrintJsonAloneOnStdoutAndLogNoProblem) {
    const auto programs = BenchmarkPrograms();
    ASSERT_GE(programs.size(), 5u) << "the benchmark programs are built beside the game";
    for (const auto& program : programs) {
        SCOPED_TRACE(program.filename().string());
        // One iteration of each benchmark: the output's form, not its figures.
        const auto run = testing_support::RunProcess({program.string(), "--benchmark_format=json", "--benchmark_min_time=0.0001"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const nlohmann::json results = nlohmann::json::parse(run.out, nullptr, false);
        ASSERT_FALSE(results.is_discarded()) << run.out;
        EXPECT_FALSE(results["benchmarks"].empty());
        EXPECT_EQ(run.err, "");
    }
}

}  // namespace
