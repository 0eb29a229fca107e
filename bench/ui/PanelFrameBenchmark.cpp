#include "core/GameServices.h"
#include "core/GameSetup.h"
#include "engine/loop/Engine.h"
#include "engine/ui/UiDrawer.h"
#include "engine/ui/UiHost.h"
#include "ui/Popup.h"
#include "ui/UIController.h"

#include <benchmark/benchmark.h>
#include <imgui.h>
#include <spdlog/spdlog.h>

#include <memory>

namespace {

// One UI frame of the game scene's panels on the CPU: the scene walk for UI drawers, the panel
// stack, the start panel and its buttons, and the quit popup over them. Headless.
void BM_UiFrameStartPanel(benchmark::State& state) {
    spdlog::set_level(spdlog::level::warn);
    GameServices services = GameServices::LogOnly();
    services.localisation->LoadTables(HS_ASSETS_DIR "/localisation");
    engine::EngineDefinition definition;
    definition.assetsRoot = HS_ASSETS_DIR;
    engine::Engine engine(std::move(definition));
    RegisterGame(engine, services);
    engine.Scenes().LoadScene("Game");
    auto host = engine::ui::UiHost::CreateHeadless({});
    host->SetPointer({640.0f, 485.0f}, false);   // hovering over PLAY
    auto frame = [&] {
        engine::ui::UiFrame& ui = host->BeginFrame(1.0f / 60.0f);
        engine::ui::DrawSceneUi(engine, ui);
        host->EndFrame();
    };
    UIController* controller = UIController::Instance();
    if (!controller) {
        state.SkipWithError("the game scene has no UIController");
        return;
    }
    const Popup::PopupParams quit = Popup::QuitGame(*controller);
    controller->PushPopup(&quit, true);
    for (int i = 0; i < 30; ++i) {
        engine.RunFrame();
        frame();
    }
    for (auto _ : state) frame();
    const ImDrawData* data = host->DrawData();
    state.counters["vertices"] = data->TotalVtxCount;
    state.counters["drawLists"] = data->CmdListsCount;
}
BENCHMARK(BM_UiFrameStartPanel)->Name("BM_UiFrame/StartPanel")->Unit(benchmark::kMicrosecond);

} // namespace
