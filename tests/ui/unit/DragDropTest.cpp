#include "engine/ui/DragDrop.h"

#include "UiTestSupport.h"

#include <optional>

namespace {

using engine::ui::DragDropArea;
using engine::ui::DragSourceState;
using engine::ui::Drop;
using engine::ui::Rect;
using engine::ui::UiFrame;

// One card with a home rectangle, two slots that take it, and a shelf that does not.
class DragDropTest : public ui_testing::UiTest {
protected:
    static constexpr engine::ui::DragItem kCard = 7;
    static constexpr engine::ui::DragItem kSlotA = 1, kSlotB = 2, kShelf = 3;
    DragDropArea area;
    Rect home = Rect::FromSize({100, 100}, {100, 140});
    const Rect slotA = Rect::FromSize({400, 100}, {100, 140});
    const Rect slotB = Rect::FromSize({520, 100}, {100, 140});
    const Rect shelf = Rect::FromSize({100, 400}, {300, 140});
    DragSourceState card;
    std::optional<Drop> drop;
    std::vector<Drop> drops;
    int clicks = 0;
    bool waitingA = false, waitingB = false;

    Draw draw = [this](UiFrame& ui) {
        card = area.Source(ui, kCard, home);
        if (card.clicked) ++clicks;
        waitingA = area.Target(ui, kSlotA, slotA, true);
        waitingB = area.Target(ui, kSlotB, slotB, true);
        area.Target(ui, kShelf, shelf, false);
        drop = area.End(ui);
        if (drop) drops.push_back(*drop);
    };
};

TEST_F(DragDropTest, DraggedCardFollowsThePointerAndDropsOnTheSlotUnderIt) {
    PointerFrame({150, 170}, false, draw);
    PointerFrame({150, 170}, true, draw);
    EXPECT_FALSE(card.dragging) << "a press alone does not pick the card up";
    PointerFrame({250, 170}, true, draw);
    ASSERT_TRUE(card.dragging);
    EXPECT_EQ(area.Dragged(), kCard);
    // Grabbed where it was pressed: the card keeps its offset from the pointer.
    EXPECT_NEAR(card.rect.Center().x, 250.0f, 0.01f);
    PointerFrame({440, 175}, true, draw);
    PointerFrame({440, 175}, true, draw);
    EXPECT_TRUE(waitingA) << "the slot under the card says it would take it";
    EXPECT_FALSE(waitingB);
    PointerFrame({440, 175}, false, draw);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].item, kCard);
    EXPECT_EQ(drops[0].target, kSlotA);
    EXPECT_EQ(clicks, 0) << "a drag is not a tap";

    // The caller moves the card; it settles into its new home.
    home = slotA;
    Frames(20, draw);
    EXPECT_FALSE(card.Lifted());
    EXPECT_EQ(card.rect.min, slotA.min);
}

TEST_F(DragDropTest, DroppedWhereNothingTakesItTheCardFliesBackHome) {
    DragPath({{150, 170}, {200, 300}, {250, 470}}, draw);   // over the shelf, which refuses it
    EXPECT_TRUE(drops.empty());
    Frame(draw);
    EXPECT_TRUE(card.settling) << "released, it flies home";
    EXPECT_GT(card.rect.min.y, home.min.y + 50.0f);
    Frames(20, draw);
    EXPECT_FALSE(card.Lifted());
    EXPECT_EQ(card.rect.min, home.min);
    EXPECT_EQ(area.Dragged(), std::nullopt);
}

TEST_F(DragDropTest, HoldingStillPicksTheCardUpAndReleasingInPlaceDropsNothing) {
    PointerFrame({150, 170}, false, draw);
    for (int frame = 0; frame < 17; ++frame) PointerFrame({150, 170}, true, draw);   // 0.28 s
    EXPECT_FALSE(card.dragging);
    for (int frame = 0; frame < 3; ++frame) PointerFrame({150, 170}, true, draw);
    EXPECT_TRUE(card.dragging) << "picked up after 0.3 s without moving";
    PointerFrame({150, 170}, false, draw);
    EXPECT_TRUE(drops.empty());
    EXPECT_EQ(clicks, 0);
}

TEST_F(DragDropTest, ATapIsAClickAndLiftsNothing) {
    Tap({150, 170}, draw);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(card.Lifted());
    EXPECT_TRUE(drops.empty());
}

TEST_F(DragDropTest, TheCurrentTargetKeepsItsPlaceUntilAnotherIsClearlyNearer) {
    // Over both slots (they are 120 apart): A first, then drift right past the middle.
    PointerFrame({150, 170}, false, draw);
    PointerFrame({150, 170}, true, draw);
    PointerFrame({480, 170}, true, draw);   // card centre at 480: A is 30 away, B 90
    PointerFrame({480, 170}, true, draw);
    EXPECT_TRUE(waitingA);
    PointerFrame({515, 170}, true, draw);   // A 65, B 55: B is nearer, but not by 25
    PointerFrame({515, 170}, true, draw);
    EXPECT_TRUE(waitingA);
    PointerFrame({545, 170}, true, draw);   // A 95, B 25: now it is
    PointerFrame({545, 170}, true, draw);
    EXPECT_TRUE(waitingB);
    EXPECT_FALSE(waitingA);
    PointerFrame({545, 170}, false, draw);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].target, kSlotB);
}

TEST_F(DragDropTest, ACardNoLongerDrawnEndsItsDrag) {
    PointerFrame({150, 170}, false, draw);
    PointerFrame({150, 170}, true, draw);
    PointerFrame({300, 170}, true, draw);
    ASSERT_TRUE(card.dragging);
    Frame([this](UiFrame& ui) { area.End(ui); });   // its panel closed
    EXPECT_EQ(area.Dragged(), std::nullopt);
    PointerFrame({440, 175}, false, draw);
    EXPECT_TRUE(drops.empty());
}

} // namespace
