#include "engine/ui/UiDrawer.h"
#include "engine/ui/UiHost.h"
#include "support/HeadlessGame.h"
#include "ui/Popup.h"
#include "ui/UIController.h"

#include <benchmark/benchmark.h>
#include <imgui.h>

#include <memory>

namespace {

// One UI frame of the game scene's panels on the CPU: the scene walk for UI drawers, the panel
// stack, the start panel and its buttons, and the quit popup over them. Headless.
void BM_UiFrameStartPanel(benchmark::State& state) {
    testing_support::HeadlessGame game;
    game.Open("Game");
    engine::ui::UiHost& host = *game.Ui();
    auto frame = [&] {
        engine::ui::UiFrame& ui = host.BeginFrame(1.0f / 60.0f);
        engine::ui::DrawSceneUi(game.Engine(), ui);
        host.EndFrame();
    };
    UIController* controller = game.Panels();
    if (!controller) {
        state.SkipWithError("the game scene has no UIController");
        return;
    }
    const Popup::PopupParams quit = Popup::QuitGame(*controller);
    controller->PushPopup(&quit, true);
    game.Pointer(engine::PointerAction::Move, {640.0f, 485.0f});   // hovering over PLAY
    game.Frames(30);
    for (auto _ : state) frame();
    const ImDrawData* data = host.DrawData();
    state.counters["vertices"] = data->TotalVtxCount;
    state.counters["drawLists"] = data->CmdListsCount;
}
BENCHMARK(BM_UiFrameStartPanel)->Name("BM_UiFrame/StartPanel")->Unit(benchmark::kMicrosecond);

} // namespace
