#pragma once

#include "engine/render/Image.h"

#include <glm/vec2.hpp>

#include <functional>
#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace engine {

struct WindowDefinition {
    std::string title = "Hoop Street";
    int width = 1280;   // pixels
    int height = 720;   // pixels
    bool vsync = true;     // adaptive where the driver has it, else plain
    bool hidden = false;   // a GL context without a visible window (tests draw into render targets)
    int msaaSamples = 0;   // multisampled back buffer; 0 for none (falls back to none if refused)
    // The desktop's name for the program (the X11 and Wayland window class), which ties the
    // window to its menu entry; empty leaves SDL's default, the program's file name. Only the
    // first window of a process sets it: SDL reads it once, when its video starts.
    std::string appId;
    Image icon;            // shown by the desktop for the window; empty for none
};

// A desktop window with an OpenGL 3.3 core context, loaded through libepoxy. Resizable; F11
// switches between the window and the desktop's full screen.
class Window {
public:
    // Returns nullptr and sets `error` when no window can be opened (no display, no GL 3.3).
    static std::unique_ptr<Window> Open(const WindowDefinition& definition, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles pending window events (closing, F11) and hands every other event to `onEvent`
    // (input, focus, minimising, the UI). False once the player closed the window.
    bool PollEvents(const std::function<void(const SDL_Event&)>& onEvent = {});
    void Present();
    // Size of the GL drawable in pixels (differs from the window size on high-DPI screens).
    glm::ivec2 DrawableSize() const;
    // Size in screen units (SDL window coordinates, what mouse and touch positions use).
    glm::vec2 ScreenSize() const;
    // Dots per inch of the window's display; 0 when SDL cannot tell.
    float Dpi() const;

    void SetFullscreen(bool fullscreen);
    bool IsFullscreen() const { return _fullscreen; }

    // For the UI host's backends.
    SDL_Window* NativeWindow() const { return _window; }
    void* GLContext() const { return _context; }

private:
    Window(SDL_Window* window, void* context) : _window(window), _context(context) {}
    SDL_Window* _window;
    void* _context;   // SDL_GLContext
    bool _open = true;
    bool _fullscreen = false;
};

} // namespace engine
