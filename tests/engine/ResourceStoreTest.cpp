#include "support/TestEngine.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using testing_support::TestEngine;

struct Price {
    int amount = 0;
    std::string currency;
    bool ReadJson(const engine::JsonReader& r) { return r.Required("amount", amount) && r.Required("currency", currency); }
};

TEST(ResourceStore, LoadsTypedResourcesByPathOnce) {
    TestEngine test;
    test.WriteAsset("Market/Price.json", R"({"amount": 199, "currency": "EUR"})");
    const auto first = test.engine->Resources().Load<Price>("Market/Price");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->amount, 199);
    EXPECT_EQ(first->currency, "EUR");
    EXPECT_EQ(test.engine->Resources().Load<Price>("Market/Price"), first);
    EXPECT_EQ(test.engine->Resources().LoadJson("Market/Price")->json["amount"], 199);
}

// Each of the game's readers of a broken asset hears "none", but the fault is logged once.
TEST(ResourceStore, ABrokenDocumentIsRefusedAndLoggedOnceHoweverOftenItIsAskedFor) {
    for (const char* text : {R"({"amount": 199})", R"({"amount": )"}) {
        SCOPED_TRACE(text);
        TestEngine test;
        test.WriteAsset("Market/Price.json", text);
        testing_support::LogCapture log;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(test.engine->Resources().Load<Price>("Market/Price"), nullptr);
        EXPECT_EQ(log.Problems().size(), 1u) << log.Text();
        EXPECT_TRUE(log.Contains("Market/Price.json")) << log.Text();
    }
}

struct MissingCase {
    const char* name;
    const char* path;
    const char* mentions;
};

void PrintTo(const MissingCase& c, std::ostream* out) { *out << c.name; }

class MissingResources : public testing::TestWithParam<MissingCase> {};

TEST_P(MissingResources, AreOneLineAndAnEmptyResult) {
    TestEngine test;
    test.WriteAsset("../outside.json", "{}");
    testing_support::LogCapture log;
    EXPECT_EQ(test.engine->Resources().Load<Price>(GetParam().path), nullptr);
    EXPECT_EQ(log.Size(), 1u) << log.Text();
    EXPECT_TRUE(log.Contains(GetParam().mentions)) << log.Text();
}

INSTANTIATE_TEST_SUITE_P(Cases, MissingResources,
                         testing::Values(MissingCase{"NoFile", "Roulette/RouletteConfig", "Roulette/RouletteConfig.json"},
                                         MissingCase{"Empty", "", "an empty resource path"},
                                         MissingCase{"LeavesTheRoot", "../outside", "may not leave"},
                                         MissingCase{"Absolute", "/etc/passwd", "relative"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ResourceStore, AnAsynchronousLoadIsDeliveredOnTheFrameAfterItsRequest) {
    TestEngine test;
    test.WriteAsset("Market/Price.json", R"({"amount": 5, "currency": "USD"})");
    test.Frames(3);
    const auto request = test.engine->Resources().LoadAsync<Price>("Market/Price");
    const auto missing = test.engine->Resources().LoadAsync<Price>("Market/Nothing");
    EXPECT_FALSE(request->IsDone());
    test.Frames(1);
    ASSERT_TRUE(request->IsDone());
    ASSERT_NE(request->Result(), nullptr);
    EXPECT_EQ(request->Result()->amount, 5);
    EXPECT_TRUE(missing->IsDone());
    EXPECT_EQ(missing->Result(), nullptr);

    // Already cached: still not before the next frame.
    const auto again = test.engine->Resources().LoadAsync<Price>("Market/Price");
    EXPECT_FALSE(again->IsDone());
    test.Frames(1);
    EXPECT_EQ(again->Result(), request->Result());
}

TEST(BackgroundTasks, DeterministicRunsWaitForTheWorkerOnTheFrameAfterTheRequest) {
    TestEngine test;
    std::vector<std::string> order;
    test.engine->Tasks().Run<int>(
        [] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));   // slower than the frame
            return 7;
        },
        [&](int value) { order.push_back("slow " + std::to_string(value)); });
    test.engine->Tasks().Run<int>([] { return 8; }, [&](int value) { order.push_back("fast " + std::to_string(value)); });
    EXPECT_TRUE(order.empty());
    test.Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"slow 7", "fast 8"}));   // request order, whatever finished first
}

TEST(BackgroundTasks, RealTimeRunsDeliverOnTheFirstFrameAfterTheWorkFinished) {
    TestEngine test(1.0 / 60.0, false);
    std::atomic<bool> release{false};
    int delivered = 0;
    test.engine->Tasks().Run<int>(
        [&] {
            while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return 1;
        },
        [&](int) { ++delivered; });
    test.Frames(5);
    EXPECT_EQ(delivered, 0);   // frames go on without waiting for the worker
    release = true;
    for (int i = 0; i < 5000 && delivered == 0; ++i) {
        test.Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    test.Frames(3);
    EXPECT_EQ(delivered, 1);
}

TEST(BackgroundTasks, AFailingTaskIsLoggedAndNotDelivered) {
    testing_support::LogCapture log;
    TestEngine test;
    bool delivered = false;
    test.engine->Tasks().Run<int>([]() -> int { throw std::runtime_error("disk gone"); }, [&](int) { delivered = true; });
    test.Frames(1);
    EXPECT_FALSE(delivered);
    EXPECT_EQ(log.Count("a task failed: disk gone"), 1u);
}

} // namespace
