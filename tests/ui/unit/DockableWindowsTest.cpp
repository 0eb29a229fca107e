/*
 * Tests dragging windows between a snapping grid and a compact strip. Most cases call BeginDrag,
 * DragTo and Drop directly on the layout from Dock(), and the last one sends pointer frames
 * through Draw(). The grab offset is kept for the whole drag, so expected positions are the
 * pointer minus that offset, then snapped or clamped.
 */
#include "UiTestSupport.h"
#include "engine/ui/DockableWindows.h"

#include <gtest/gtest.h>

namespace {

using engine::ui::DockableWindows;
using engine::ui::Rect;

// A grid of 40-unit cells from (400, 100) to (880, 420) and a compact strip along the bottom.
DockableWindows Dock() {
    DockableWindows dock;
    dock.grid.rect = {{400, 100}, {880, 420}};
    dock.grid.gridSize = {40, 40};
    dock.compact.rect = {{100, 500}, {1180, 580}};
    dock.windows = {{"Stats", {120, 518}, {150, 44}, {160, 120}, false},
                    {"Map", {440, 140}, {150, 44}, {160, 120}, true}};
    return dock;
}

const Rect kCanvas{{0, 0}, {1280, 720}};

TEST(DockableWindows, OverTheGridAWindowExpandsAndSnapsToItsCells) {
    DockableWindows dock = Dock();
    dock.BeginDrag(0, {130, 530});                // grabbed 10, 12 from its corner
    // The corner would be at (721, 243). Counted from the grid's origin (400, 100), that is 8.03
    // and 3.58 cells, which round to 8 and 4 and give (720, 260).
    dock.DragTo({731, 255}, kCanvas);
    const auto& window = dock.windows[0];
    EXPECT_TRUE(window.expanded);
    EXPECT_EQ(window.position, glm::vec2(720, 260)) << "721, 243 rounded to the grid's 40-unit cells";
    // An expanded window is 160 by 120, so to end at (880, 420) its corner is held at (720, 300).
    dock.DragTo({875, 415}, kCanvas);             // near the grid's far corner
    EXPECT_EQ(window.Bounds().max, glm::vec2(880, 420)) << "kept inside the grid";
}

TEST(DockableWindows, OverTheCompactPanelAWindowShrinksAndStaysInsideIt) {
    DockableWindows dock = Dock();
    dock.BeginDrag(1, {450, 150});
    // The corner would be at x 1169 and the right edge of the 150-wide compact window at 1319, so
    // it is pushed back to end at 1180.
    dock.DragTo({1179, 560}, kCanvas);
    const auto& window = dock.windows[1];
    EXPECT_FALSE(window.expanded);
    EXPECT_EQ(window.Bounds().max.x, 1180.0f);
    EXPECT_GE(window.Bounds().min.y, 500.0f);
    dock.Drop();
    EXPECT_FALSE(window.expanded) << "a compact window may be dropped anywhere in the strip";
}

TEST(DockableWindows, OverlappingAnotherItIsHalfSeenAndADropThereSendsItBack) {
    DockableWindows dock = Dock();
    dock.BeginDrag(0, {130, 530});
    dock.DragTo({700, 300}, kCanvas);
    EXPECT_EQ(dock.OpacityOf(0), 1.0f);
    dock.DragTo({470, 165}, kCanvas);             // onto the Map window
    EXPECT_EQ(dock.OpacityOf(0), 0.5f);
    EXPECT_EQ(dock.OpacityOf(1), 1.0f);
    dock.Drop();
    EXPECT_EQ(dock.windows[0].position, glm::vec2(120, 518));
    EXPECT_FALSE(dock.windows[0].expanded) << "back as it was when the drag began";
    EXPECT_FALSE(dock.Dragged());
}

TEST(DockableWindows, ThePointerIsKeptOnTheCanvas) {
    DockableWindows dock = Dock();
    // Outside both the grid and the strip, so neither snapping nor clamping to a panel hides the
    // effect of the pointer limit. The window itself may stick out of the canvas, here to y -10.
    dock.windows[0].position = {1000, 200};
    dock.BeginDrag(0, {1010, 210});
    dock.DragTo({5000, -300}, kCanvas);
    EXPECT_EQ(dock.windows[0].position, glm::vec2(1270, -10)) << "the pointer stopped at the corner (1280, 0)";
}

class DockableWindowsUi : public ui_testing::UiTest {};

TEST_F(DockableWindowsUi, APointerDragCarriesAWindowFromTheStripOntoTheGrid) {
    DockableWindows dock = Dock();
    auto draw = [&](engine::ui::UiFrame& ui) { dock.Draw(ui); };
    // The corner (620, 278) lies 5.5 and 4.45 cells from the grid's origin. These round to 6 and
    // 4, which gives (640, 260).
    DragPath({{150, 540}, {300, 480}, {500, 400}, {650, 300}, {650, 300}}, draw);
    Frame(draw);
    EXPECT_FALSE(dock.Dragged());
    EXPECT_TRUE(dock.windows[0].expanded);
    EXPECT_EQ(dock.windows[0].position, glm::vec2(640, 260)) << "grabbed 30, 22 from its corner: 620, 278 snapped";
}

} // namespace
