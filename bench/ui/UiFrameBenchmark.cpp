#include "engine/localisation/Localisation.h"
#include "engine/ui/UiHost.h"
#include "engine/ui/WidgetShowcase.h"

#include <benchmark/benchmark.h>
#include <imgui.h>

#include <memory>

namespace {

// One UI frame of the widget showcase on the CPU: ImGui's frame, every widget's layout,
// input handling and drawing into the draw lists. Headless, so nothing reaches a GPU.
class BM_UiFrame : public benchmark::Fixture {
public:
    void SetUp(const benchmark::State&) override {
        host = engine::ui::UiHost::CreateHeadless({});
        localisation = std::make_unique<engine::Localisation>();
        localisation->LoadTables(HS_ASSETS_DIR "/localisation");
        showcase = std::make_unique<engine::ui::WidgetShowcase>(host->Sprites(), *localisation);
        // The pointer rests on the collection, so hover tests run too.
        host->SetPointer({640.0f, 600.0f}, false);
        for (int i = 0; i < 10; ++i) Frame();   // packs the pictures, settles the idle animations
    }
    void TearDown(const benchmark::State&) override {
        showcase.reset();
        localisation.reset();
        host.reset();
    }
    void Frame() {
        engine::ui::UiFrame& ui = host->BeginFrame(1.0f / 60.0f);
        showcase->Draw(ui);
        host->EndFrame();
    }

    std::unique_ptr<engine::ui::UiHost> host;
    std::unique_ptr<engine::Localisation> localisation;
    std::unique_ptr<engine::ui::WidgetShowcase> showcase;
};

BENCHMARK_DEFINE_F(BM_UiFrame, Widgets)(benchmark::State& state) {
    for (auto _ : state) Frame();
    const ImDrawData* data = host->DrawData();
    state.counters["vertices"] = data->TotalVtxCount;
    state.counters["indices"] = data->TotalIdxCount;
    state.counters["drawLists"] = data->CmdListsCount;
}
BENCHMARK_REGISTER_F(BM_UiFrame, Widgets)->Unit(benchmark::kMicrosecond);

} // namespace
