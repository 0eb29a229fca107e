/*
 * Feeds pointer samples to PointerGestures and checks the events made from them: a press, a drag
 * once the pointer has moved beyond a slop, and a release. The object keeps the gesture's state
 * between calls to Feed, so each table case gets a fresh one. The remaining checks cover what the
 * events carry and which DPI values are replaced by 96.
 */
#include "engine/input/PointerGestures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::PointerAction;
using engine::PointerEventKind;
using engine::PointerSample;

struct Case {
    std::string what;
    float dpi;
    std::vector<PointerSample> samples;
    std::vector<PointerEventKind> expected;
};

std::vector<PointerEventKind> KindsOf(const Case& c) {
    engine::PointerGestures gestures;
    std::vector<engine::PointerEvent> events;
    for (const PointerSample& sample : c.samples) gestures.Feed(sample, c.dpi, events);
    std::vector<PointerEventKind> kinds;
    for (const auto& event : events) kinds.push_back(event.kind);
    return kinds;
}

using K = PointerEventKind;
constexpr PointerAction Down = PointerAction::Down, Move = PointerAction::Move, Up = PointerAction::Up;

TEST(PointerGestures, SamplesBecomeDownBeginDragDragAndUp) {
    // The tremble moves by (4, 3), a distance of 5, and stays a press, while 8 units at the same
    // DPI start a drag. The sample that crosses the slop gives BeginDrag and Drag together.
    const std::vector<Case> cases{
        {"a tap", 96, {{Down, {10, 10}}, {Up, {10, 10}}}, {K::Down, K::Up}},
        {"a tremble within the slop", 96, {{Down, {10, 10}}, {Move, {14, 13}}, {Up, {14, 13}}}, {K::Down, K::Up}},
        {"a drag", 96, {{Down, {10, 10}}, {Move, {30, 10}}, {Move, {50, 10}}, {Up, {50, 10}}},
         {K::Down, K::BeginDrag, K::Drag, K::Drag, K::Up}},
        {"hovering", 96, {{Move, {1, 1}}, {Move, {300, 300}}}, {}},
        {"a second press while held", 96, {{Down, {10, 10}}, {Down, {90, 90}}, {Up, {10, 10}}}, {K::Down, K::Up}},
        {"a release without a press", 96, {{Up, {10, 10}}}, {}},
        {"the slop is physical: 8 units drag at 96 DPI", 96, {{Down, {0, 0}}, {Move, {8, 0}}}, {K::Down, K::BeginDrag, K::Drag}},
        {"the slop is physical: 8 units stay a press at 192 DPI", 192, {{Down, {0, 0}}, {Move, {8, 0}}}, {K::Down}},
        {"an unknown DPI counts as 96", 0, {{Down, {0, 0}}, {Move, {8, 0}}}, {K::Down, K::BeginDrag, K::Drag}},
    };
    for (const Case& c : cases) EXPECT_EQ(KindsOf(c), c.expected) << c.what;
}

TEST(PointerGestures, EventsCarryThePressPositionTheMoveAndTheDpi) {
    engine::PointerGestures gestures;
    std::vector<engine::PointerEvent> events;
    gestures.Feed({Down, {100, 100}}, 144, events);
    // This move of 30 crosses the slop and gives events 1 and 2; the full list is down, begin,
    // drag, drag, up, down.
    gestures.Feed({Move, {100, 130}}, 144, events);
    gestures.Feed({Move, {100, 150}}, 144, events);
    gestures.Feed({Up, {100, 150}}, 144, events);
    gestures.Feed({Down, {5, 5}}, 144, events);
    ASSERT_EQ(events.size(), 6u);
    // The first five events keep the first press's position however far the pointer moves; the
    // sixth opens the next gesture.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(events[i].pressPosition, glm::vec2(100, 100)) << i;
        EXPECT_EQ(events[i].gesture, 1u) << i;
        EXPECT_EQ(events[i].dpi, 144.0f) << i;
    }
    EXPECT_EQ(events[1].kind, K::BeginDrag);
    EXPECT_EQ(events[2].delta, glm::vec2(0, 30));   // the drag carries the move since the press
    EXPECT_EQ(events[3].delta, glm::vec2(0, 20));
    EXPECT_EQ(events[5].gesture, 2u);
    EXPECT_EQ(events[5].pressPosition, glm::vec2(5, 5));
}

TEST(ScreenMetrics, ADpiTheScreenCannotReportCountsAs96) {
    // NaN fails every ordered comparison, so a check written only as "below the minimum or above
    // the maximum" would let it through.
    for (float unusable : {0.0f, -30.0f, std::nanf(""), 1.0e9f}) EXPECT_EQ(engine::ScreenMetrics::UsableDpi(unusable), 96.0f);
    EXPECT_EQ(engine::ScreenMetrics::UsableDpi(163.0f), 163.0f);
}

} // namespace
