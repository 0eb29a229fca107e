#include "devscenes/WidgetShowcase.h"
#include "engine/localisation/Localisation.h"
#include "ui/unit/UiTestSupport.h"

#include <imgui.h>

namespace {

// The showcase is a panel like the game's: retained view state, drawn every frame, driven
// here by the same injected pointer as a player's.
class WidgetShowcaseTest : public ui_testing::UiTest {
protected:
    WidgetShowcaseTest() {
        localisation.LoadTables(HS_ASSETS_DIR "/localisation");
        showcase = std::make_unique<WidgetShowcase>(host->Sprites(), localisation);
        Frames(2, draw);
    }
    engine::Localisation localisation;
    std::unique_ptr<WidgetShowcase> showcase;
    Draw draw = [this](engine::ui::UiFrame& ui) { showcase->Draw(ui); };
};

TEST_F(WidgetShowcaseTest, DrawsEveryPartWithoutMissingPicturesOrOpenScopes) {
    ui_testing::LogCapture log;
    Frames(3, draw);
    EXPECT_EQ(log.Count("missing"), 0) << log.All();
    EXPECT_EQ(log.Count("left open"), 0) << log.All();
    EXPECT_GT(host->DrawData()->TotalVtxCount, 1000);
}

TEST_F(WidgetShowcaseTest, TappingPlayCountsOneClick) {
    Tap(WidgetShowcase::PlayButtonRect().Center(), draw);
    EXPECT_EQ(showcase->PlayClicks(), 1);
}

TEST_F(WidgetShowcaseTest, DraggingABenchCardOntoAnEmptySlotPutsItThere) {
    ASSERT_FALSE(showcase->DeckSlots()[1].has_value());
    const glm::vec2 from = WidgetShowcase::BenchCardRect(0).Center();
    const glm::vec2 to = WidgetShowcase::SlotRect(1).Center();
    DragPath({from, from + (to - from) * 0.3f, from + (to - from) * 0.7f, to, to}, draw);
    EXPECT_EQ(showcase->DeckSlots()[1], 1) << "ball 1 sat on the first bench place";
}

TEST_F(WidgetShowcaseTest, ThePopupOpensOverEverythingAndNoClosesIt) {
    showcase->OpenPopup();
    Frames(30, draw);
    EXPECT_TRUE(showcase->PopupVisible());
    Tap(WidgetShowcase::PlayButtonRect().Center(), draw);
    EXPECT_EQ(showcase->PlayClicks(), 0) << "the popup keeps the pointer from the play button";
    const engine::ui::Rect popup = WidgetShowcase::PopupRect();
    Tap({popup.max.x - 120.0f, popup.max.y - 60.0f}, draw);   // the right-hand button
    Frames(30, draw);
    EXPECT_FALSE(showcase->PopupVisible());
}

TEST_F(WidgetShowcaseTest, SwitchingTheLanguageToggleTranslatesTheScreen) {
    // The third settings row is the language switch.
    Tap({1250.0f - 24.0f - 52.0f, 112.0f + 58.0f + 2.0f * 50.0f + 22.0f}, draw);
    EXPECT_EQ(localisation.Language(), "de");
}

} // namespace
