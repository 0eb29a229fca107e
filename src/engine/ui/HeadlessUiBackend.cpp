#include "engine/ui/UiBackend.h"

#include <imgui.h>

namespace engine::ui {
namespace {

// Tests, benchmarks and headless runs: ImGui builds its draw data and nothing draws it.
class HeadlessUiBackend final : public UiBackend {
public:
    HeadlessUiBackend(glm::vec2 screenSize, float dpi) : _screenSize(screenSize), _dpi(dpi) {}

    void NewFrame() override {
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = {_screenSize.x, _screenSize.y};
        io.DisplayFramebufferScale = {1.0f, 1.0f};
    }
    glm::vec2 ScreenSize() const override { return _screenSize; }
    float FramebufferScale() const override { return 1.0f; }
    float Dpi() const override { return _dpi; }
    // Any non-zero id will do: nothing binds it.
    void AtlasChanged(ImFontAtlas& atlas) override { atlas.SetTexID(reinterpret_cast<ImTextureID>(1)); }
    void Render(ImDrawData*) override {}
    bool ProcessEvent(const SDL_Event&) override { return false; }
    void SetScreenSize(glm::vec2 screenSize) override { _screenSize = screenSize; }

private:
    glm::vec2 _screenSize;
    float _dpi;
};

} // namespace

std::unique_ptr<UiBackend> CreateHeadlessUiBackend(glm::vec2 screenSize, float dpi) {
    return std::make_unique<HeadlessUiBackend>(screenSize, dpi);
}

} // namespace engine::ui
