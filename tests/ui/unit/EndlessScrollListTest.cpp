/*
 * Plays pointer input and timed frames against an endless strip of cells and checks where it
 * stops, what it draws and what it reports. Positions are counted in cells, so with a pitch of 100
 * a drag of 100 units changes the position by 1, and cell numbers run below zero and past the item
 * count. The fixture's draw callback takes the list through one frame and records the cells drawn
 * and the latest tap. The tests play frames with it, then compare the list's state with those
 * records.
 */
#include "engine/ui/EndlessScrollList.h"

#include "UiTestSupport.h"

#include <cmath>
#include <map>
#include <set>

namespace {

using engine::ui::EndlessScrollDefinition;
using engine::ui::EndlessScrollList;
using engine::ui::Rect;
using engine::ui::ScrollCell;
using engine::ui::UiFrame;

EndlessScrollDefinition FiveItems() {
    EndlessScrollDefinition definition;
    definition.cellWidth = 100.0f;
    definition.spacing = 0.0f;   // a pitch of exactly 100 design units
    definition.itemCount = 5;
    return definition;
}

// A list across the screen (centre x = 640) with five items on cells 100 wide.
class EndlessScrollListTest : public ui_testing::UiTest {
protected:
    EndlessScrollList list{FiveItems()};
    const Rect rect = Rect::FromSize({40, 300}, {1200, 200});
    std::map<std::int64_t, int> drawnItems;   // cell -> item, last frame
    std::optional<std::int64_t> tapped;
    Draw draw = [this](UiFrame& ui) {
        drawnItems.clear();
        const auto tap = list.Draw(ui, rect, [this](UiFrame&, const ScrollCell& cell) { drawnItems[cell.index] = cell.item; });
        // Assigned only when a tap comes back, so later frames without one do not wipe the result
        // before the test reads it.
        if (tap) tapped = tap;
    };
    // The pointer stays released at y = 650, below the strip's lower edge at 500. The cap of 600
    // frames (10 s) keeps a strip that never stops from hanging the test.
    void Settle(int maxFrames = 600) {
        for (int i = 0; i < maxFrames && list.Moving(); ++i) PointerFrame({640, 650}, false, draw);
    }
};

TEST_F(EndlessScrollListTest, ADragReleasedBetweenCellsSnapsToTheNearestAndWrapsOverTheItems) {
    // Drag right by 2.4 cells, hold still so the release carries no speed, let go.
    PointerFrame({640, 400}, false, draw);
    PointerFrame({640, 400}, true, draw);
    // 240 units over a pitch of 100 is 2.4 cells. Dragging right brings lower cells to the centre,
    // so the position goes negative.
    for (int x = 640; x <= 880; x += 20) PointerFrame({static_cast<float>(x), 400}, true, draw);
    EXPECT_NEAR(list.Position(), -2.4, 1e-6) << "the strip follows the finger exactly";
    for (int i = 0; i < 20; ++i) PointerFrame({880, 400}, true, draw);
    PointerFrame({880, 400}, false, draw);
    Settle();
    EXPECT_FALSE(list.Moving());
    EXPECT_DOUBLE_EQ(list.Position(), -2.0);
    EXPECT_EQ(list.CenterCell(), -2);
    EXPECT_EQ(list.CenterItem(), 3) << "cell -2 of five items is item 3";
    // The strip wraps: the cells in view run through the items in order, past the ends.
    for (const auto& [cell, item] : drawnItems) EXPECT_EQ(item, ((cell % 5) + 5) % 5) << cell;
    // The rect is 1200 wide and a cell 100, so twelve cells are needed to fill it.
    EXPECT_GE(drawnItems.size(), 12u);
}

TEST_F(EndlessScrollListTest, AFlingCoastsOnAndStillEndsOnAWholeCell) {
    PointerFrame({900, 400}, false, draw);
    PointerFrame({900, 400}, true, draw);
    for (int x = 860; x >= 500; x -= 40) PointerFrame({static_cast<float>(x), 400}, true, draw);   // 2400 units/s
    // Read while the pointer is still down. The release follows the last moving frame at once,
    // without the pause of the drag test, so the strip keeps its speed.
    const double released = list.Position();
    PointerFrame({500, 400}, false, draw);
    Settle();
    EXPECT_GT(list.Position(), released + 2.0) << "it coasted well past the release point";
    EXPECT_DOUBLE_EQ(list.Position(), std::round(list.Position()));
}

TEST_F(EndlessScrollListTest, RunsTowardsACellAtTheGivenSpeedAndStopsOnIt) {
    list.ScrollTowards(12, 600.0f);   // 1200 units away: 2 seconds
    Frames(60, draw);
    EXPECT_NEAR(list.Position(), 6.0, 0.05) << "half-way after one second";
    EXPECT_TRUE(list.Moving());
    // 130 frames in all, about 2.17 s, which leaves ten to spare after the 2 s run.
    Frames(70, draw);
    EXPECT_FALSE(list.Moving());
    EXPECT_DOUBLE_EQ(list.Position(), 12.0);
    EXPECT_EQ(list.CenterItem(), 2);
}

TEST_F(EndlessScrollListTest, TappingACellReturnsItAndDoesNotMoveTheStrip) {
    Tap({840, 400}, draw);   // two cells right of the centre
    ASSERT_TRUE(tapped.has_value());
    EXPECT_EQ(*tapped, 2);
    EXPECT_DOUBLE_EQ(list.Position(), 0.0);
}

TEST_F(EndlessScrollListTest, TellsWhenCellsComeIntoViewAndLeaveIt) {
    std::set<std::int64_t> inView;
    int shownTwice = 0;
    // insert().second is false when the cell is already in the set, so this counts cells shown
    // again without being hidden in between.
    list.OnCellShown([&](std::int64_t cell) { shownTwice += !inView.insert(cell).second; });
    list.OnCellHidden([&](std::int64_t cell) { inView.erase(cell); });
    Frame(draw);
    EXPECT_EQ(inView.size(), drawnItems.size());
    // 30 cells are 3000 units, one second or 60 frames at this speed; the other 20 let the strip
    // come to rest.
    list.ScrollTowards(30, 3000.0f);
    Frames(80, draw);
    EXPECT_EQ(shownTwice, 0);
    std::set<std::int64_t> drawn;
    for (const auto& [cell, item] : drawnItems) drawn.insert(cell);
    EXPECT_EQ(inView, drawn) << "what it says is in view is exactly what it draws";
    EXPECT_TRUE(inView.contains(30));
    EXPECT_FALSE(inView.contains(0));
}

} // namespace
