#include "engine/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

namespace engine {
namespace {

void SetIcon(SDL_Window* window, const Image& icon) {
    if (icon.width <= 0 || icon.height <= 0 || icon.rgba.size() != static_cast<std::size_t>(icon.width) * icon.height * 4)
        return;
    // SDL copies the pixels; the surface only borrows them for the call.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.rgba.data()), icon.width,
                                                              icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        spdlog::warn("[Window] the icon cannot be set: {}", SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

} // namespace

std::unique_ptr<Window> Window::Open(const WindowDefinition& definition, std::string& error) {
    // SDL's X11 video does not come back after being shut down twice in one process, so the
    // first window takes a second reference that is never given back: later windows (benchmark
    // runs, tests) find video still up.
    const bool firstWindow = SDL_WasInit(SDL_INIT_VIDEO) == 0;
    if (firstWindow && !definition.appId.empty()) {
        // SDL 2.26 takes the class from these variables (no hints yet); one set by the person
        // starting the program wins.
        SDL_setenv("SDL_VIDEO_X11_WMCLASS", definition.appId.c_str(), 0);
        SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", definition.appId.c_str(), 0);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display (") + SDL_GetError() + ")";
        return nullptr;
    }
    // Without a display SDL falls back to drivers that show nothing; only take them on request.
    const std::string driver = SDL_GetCurrentVideoDriver();
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(requested && driver == requested)) {
        error = "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    if (firstWindow) SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    const bool multisampled = definition.msaaSamples > 1;
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisampled ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisampled ? definition.msaaSamples : 0);

    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (definition.hidden ? SDL_WINDOW_HIDDEN : 0);
    auto create = [&] {
        return SDL_CreateWindow(definition.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                definition.width, definition.height, flags);
    };
    SDL_Window* window = create();
    if (!window && multisampled) {
        // No multisampled visual here: a plain window still plays.
        spdlog::warn("[Window] {}x multisampling refused ({}); continuing without", definition.msaaSamples,
                     SDL_GetError());
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
        window = create();
    }
    if (!window) {
        error = std::string("cannot create a window (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SetIcon(window, definition.icon);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("cannot create an OpenGL 3.3 core context (") + SDL_GetError() + ")";
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Adaptive v-sync tears a late frame instead of halving the rate; not every driver has it.
    const char* vsync = "off";
    if (definition.vsync) {
        vsync = SDL_GL_SetSwapInterval(-1) == 0 ? "adaptive" : SDL_GL_SetSwapInterval(1) == 0 ? "on" : "refused";
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    spdlog::info("[Window] {}x{}, {} / {}, v-sync {}", definition.width, definition.height,
                 reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                 reinterpret_cast<const char*>(glGetString(GL_VERSION)), vsync);
    return std::unique_ptr<Window>(new Window(window, context));
}

Window::~Window() {
    // The reverse of the order in Open: the context goes before its window, and the video
    // reference goes last.
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Drains the whole queue even after a close event, and still hands that event to the callback.
// Nothing here sets the flag back to true, so later calls keep returning false.
bool Window::PollEvents(const std::function<void(const SDL_Event&)>& onEvent) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) _open = false;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) _open = false;
        // Holding F11 sends repeated key-downs; only the first toggles, or the window would
        // flicker between modes. That first press is kept from the callback.
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
            SetFullscreen(!_fullscreen);
            continue;
        }
        if (onEvent) onEvent(event);
    }
    return _open;
}

void Window::SetFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        spdlog::warn("[Window] cannot {} full screen: {}", fullscreen ? "enter" : "leave", SDL_GetError());
        return;
    }
    // Reached only when SDL accepted the switch, so after a refusal the next F11 tries the same
    // change again.
    _fullscreen = fullscreen;
}

glm::vec2 Window::ScreenSize() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(_window, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

float Window::Dpi() const {
    float dpi = 0.0f;
    // The index is negative on failure, and must be checked before it is used to ask for the
    // diagonal DPI.
    const int display = SDL_GetWindowDisplayIndex(_window);
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0) return 0.0f;
    return dpi;
}

void Window::Present() { SDL_GL_SwapWindow(_window); }

glm::ivec2 Window::DrawableSize() const {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(_window, &size.x, &size.y);
    return size;
}

} // namespace engine
