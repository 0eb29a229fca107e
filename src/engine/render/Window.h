#pragma once

#include <glm/vec2.hpp>

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct WindowDefinition {
    std::string title = "Hoop Street";
    int width = 1280;   // pixels
    int height = 720;   // pixels
    bool vsync = true;
    bool hidden = false;   // a GL context without a visible window (tests draw into render targets)
    int msaaSamples = 0;   // multisampled back buffer; 0 for none (falls back to none if refused)
};

// A desktop window with an OpenGL 3.3 core context, loaded through libepoxy.
class Window {
public:
    // Returns nullptr and sets `error` when no window can be opened (no display, no GL 3.3).
    static std::unique_ptr<Window> Open(const WindowDefinition& definition, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles pending window events; false once the player closed the window.
    bool PollEvents();
    void Present();
    // Size of the GL drawable in pixels (differs from the window size on high-DPI screens).
    glm::ivec2 DrawableSize() const;

private:
    Window(SDL_Window* window, void* context) : _window(window), _context(context) {}
    SDL_Window* _window;
    void* _context;   // SDL_GLContext
    bool _open = true;
};

} // namespace engine
