#include "engine/ui/UiBackend.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>
#include <spdlog/spdlog.h>

namespace engine::ui {
namespace {

// ImGui's own SDL2 and OpenGL3 backends (compiled here against libepoxy). The GL calls stay
// inside ImGui's backend; the host hands it the draw data after the scene is drawn.
class SdlGlUiBackend final : public UiBackend {
public:
    explicit SdlGlUiBackend(SDL_Window* window) : _window(window) {}
    ~SdlGlUiBackend() override {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
    }

    void NewFrame() override {
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
    }
    glm::vec2 ScreenSize() const override {
        int width = 0, height = 0;
        SDL_GetWindowSize(_window, &width, &height);
        return {static_cast<float>(width), static_cast<float>(height)};
    }
    float FramebufferScale() const override {
        int width = 0, height = 0, pixelWidth = 0, pixelHeight = 0;
        SDL_GetWindowSize(_window, &width, &height);
        SDL_GL_GetDrawableSize(_window, &pixelWidth, &pixelHeight);
        return width > 0 && pixelWidth > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(width) : 1.0f;
    }
    float Dpi() const override {
        float dpi = 0.0f;
        const int display = SDL_GetWindowDisplayIndex(_window);
        if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0) return 0.0f;
        return dpi;
    }
    void AtlasChanged(ImFontAtlas&) override {
        // The first upload comes with the backend's shaders; creating them later would upload
        // the atlas a second time and lose the first texture.
        if (!_deviceObjects) {
            _deviceObjects = ImGui_ImplOpenGL3_CreateDeviceObjects();
            if (!_deviceObjects) spdlog::error("[UiHost] the OpenGL3 backend cannot create its shaders");
            return;
        }
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        if (!ImGui_ImplOpenGL3_CreateFontsTexture()) spdlog::error("[UiHost] cannot upload the UI atlas texture");
    }
    void Render(ImDrawData* drawData) override { ImGui_ImplOpenGL3_RenderDrawData(drawData); }
    bool ProcessEvent(const SDL_Event& event) override { return ImGui_ImplSDL2_ProcessEvent(&event); }
    void SetScreenSize(glm::vec2) override {}   // the window decides

private:
    SDL_Window* _window;
    bool _deviceObjects = false;
};

} // namespace

std::unique_ptr<UiBackend> CreateSdlGlUiBackend(SDL_Window* window, void* glContext, std::string& error) {
    if (!window || !glContext) {
        error = "no window or GL context";
        return nullptr;
    }
    if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext)) {
        error = "ImGui's SDL2 backend did not start";
        return nullptr;
    }
    // GLSL 3.30 matches the renderer's core profile context.
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        ImGui_ImplSDL2_Shutdown();
        error = "ImGui's OpenGL3 backend did not start";
        return nullptr;
    }
    return std::make_unique<SdlGlUiBackend>(window);
}

} // namespace engine::ui
