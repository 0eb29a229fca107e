#include "engine/events/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

TEST(Event, CallsListenersInTheOrderTheySubscribed) {
    engine::Event<int> scored;
    Calls calls;
    auto a = scored.Subscribe([&](int points) { calls.push_back("a" + std::to_string(points)); });
    auto b = scored.Subscribe([&](int points) { calls.push_back("b" + std::to_string(points)); });
    scored.Invoke(3);
    EXPECT_EQ(calls, (Calls{"a3", "b3"}));
}

TEST(Event, AListenerUnsubscribedDuringACallIsNotCalledLaterInIt) {
    engine::Event<> event;
    Calls calls;
    engine::Subscription second;
    auto first = event.Subscribe([&] {
        calls.push_back("first");
        second.Unsubscribe();
    });
    second = event.Subscribe([&] { calls.push_back("second"); });
    auto third = event.Subscribe([&] { calls.push_back("third"); });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(calls, (Calls{"first", "third", "first", "third"}));
    EXPECT_FALSE(second.IsSubscribed());
    EXPECT_EQ(event.ListenerCount(), 2u);
}

TEST(Event, AListenerSubscribedDuringACallIsFirstCalledByTheNextOne) {
    engine::Event<> event;
    Calls calls;
    std::vector<engine::Subscription> added;
    auto adder = event.Subscribe([&] {
        calls.push_back("adder");
        added.push_back(event.Subscribe([&] { calls.push_back("added"); }));
    });
    event.Invoke();
    EXPECT_EQ(calls, (Calls{"adder"}));
    event.Invoke();
    EXPECT_EQ(calls, (Calls{"adder", "adder", "added"}));
}

TEST(Event, AListenerMayUnsubscribeItselfAndNestedCallsKeepTheRules) {
    engine::Event<int> event;
    Calls calls;
    engine::Subscription once;
    once = event.Subscribe([&](int depth) {
        calls.push_back("once" + std::to_string(depth));
        once.Unsubscribe();
        if (depth == 0) event.Invoke(1);   // nested: "once" is already gone
    });
    auto always = event.Subscribe([&](int depth) { calls.push_back("always" + std::to_string(depth)); });
    event.Invoke(0);
    EXPECT_EQ(calls, (Calls{"once0", "always1", "always0"}));
}

TEST(Event, DroppingTheSubscriptionUnsubscribes) {
    engine::Event<> event;
    int calls = 0;
    {
        auto scoped = event.Subscribe([&] { ++calls; });
        event.Invoke();
    }
    event.Invoke();
    EXPECT_EQ(calls, 1);
}

TEST(Event, AListenerMayDestroyTheEventItIsCalledBy) {
    auto event = std::make_unique<engine::Event<>>();
    Calls calls;
    auto killer = event->Subscribe([&] {
        calls.push_back("killer");
        event.reset();
    });
    auto after = event->Subscribe([&] { calls.push_back("after"); });
    event->Invoke();
    EXPECT_EQ(calls, (Calls{"killer", "after"}));
    EXPECT_FALSE(after.IsSubscribed());   // outliving the event is harmless
    after.Unsubscribe();
}

} // namespace
