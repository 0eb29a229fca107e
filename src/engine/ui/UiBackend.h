#pragma once

#include <glm/vec2.hpp>

#include <memory>
#include <string>

struct ImDrawData;
struct ImFontAtlas;
struct SDL_Window;
union SDL_Event;

namespace engine::ui {

// What the UI host needs from the platform and the GPU; internal to the host. The headless
// backend draws nothing, the windowed one is ImGui's SDL2 and OpenGL3 backends.
class UiBackend {
public:
    virtual ~UiBackend() = default;
    // Before ImGui::NewFrame: sets the display size and framebuffer scale (and, windowed, the mouse).
    virtual void NewFrame() = 0;
    // The screen in screen units, pixels per screen unit, and dots per inch (0 when unknown).
    virtual glm::vec2 ScreenSize() const = 0;
    virtual float FramebufferScale() const = 0;
    virtual float Dpi() const = 0;
    // The atlas was rebuilt: give it a texture (again).
    virtual void AtlasChanged(ImFontAtlas& atlas) = 0;
    virtual void Render(ImDrawData* drawData) = 0;
    virtual bool ProcessEvent(const SDL_Event& event) = 0;
    virtual void SetScreenSize(glm::vec2 screenSize) = 0;
};

std::unique_ptr<UiBackend> CreateHeadlessUiBackend(glm::vec2 screenSize, float dpi);
// Needs the ImGui context current and `glContext` current on this thread; nullptr with `error` set on failure.
std::unique_ptr<UiBackend> CreateSdlGlUiBackend(SDL_Window* window, void* glContext, std::string& error);

} // namespace engine::ui
