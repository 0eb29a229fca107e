/*
 * Checks that a run summary prints its values as one line of JSON and that counters start from
 * zero.
 */
#include "engine/core/RunSummary.h"

#include <gtest/gtest.h>

namespace {

TEST(RunSummary, IsOneLineOfJsonInInsertionOrder) {
    engine::RunSummary summary;
    summary.Set("frames", 300);
    summary.Add("goals");
    // Without an amount Add counts one, so 1 + 2 gives 3.
    summary.Add("goals", 2);
    summary.Set("peakRssMb", 12.5);
    EXPECT_EQ(summary.Line(), R"(summary {"frames":300,"goals":3,"peakRssMb":12.5})");
}

TEST(RunSummary, AddStartsCountersAtZeroEvenOverANonNumber) {
    engine::RunSummary summary;
    summary.Set("throws", "none");
    summary.Add("throws", 4);
    EXPECT_EQ(summary.Values()["throws"], 4);
}

} // namespace
