// Draws the widget showcase in a real window through ImGui's SDL2 and OpenGL3 backends and
// writes the last frame as a PNG:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/tests/ui-showcase-shot --out widgets.png
// --drag holds a bench card half-way to a slot in the last frame; --popup opens the popup.
#include "engine/localisation/Localisation.h"
#include "engine/ui/UiHost.h"
#include "devscenes/WidgetShowcase.h"

#include <CLI/CLI.hpp>
#include <SDL.h>
#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct ShotOptions {
    std::string out = "widgets.png";
    int frames = 60;
    int width = 1280;
    int height = 720;
    bool drag = false;
    bool popup = false;
    bool press = false;
    std::string language = "en";
};

// The scripted pointer of frame `frame` (screen units), or none.
struct Pointer {
    glm::vec2 at;
    bool down;
};

std::optional<Pointer> ScriptedPointer(const ShotOptions& options, int frame, float scale) {
    const int last = options.frames - 1;
    if (options.drag) {
        // Press on the first bench card, lift it past the slop and carry it towards the middle slot.
        const glm::vec2 from = WidgetShowcase::BenchCardRect(0).Center();
        const glm::vec2 to = WidgetShowcase::SlotRect(1).Center() + glm::vec2(-30.0f, 40.0f);
        const int start = last - 24;
        if (frame < start) return Pointer{from * scale, false};
        const float t = std::min(1.0f, static_cast<float>(frame - start) / 20.0f);
        return Pointer{(from + (to - from) * t) * scale, true};
    }
    if (options.press) {
        const glm::vec2 at = WidgetShowcase::PlayButtonRect().Center();
        return Pointer{at * scale, frame >= last - 10};
    }
    return std::nullopt;
}

bool SavePng(const std::string& path, int width, int height) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    stbi_flip_vertically_on_write(1);   // GL rows run bottom-up
    return stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) != 0;
}

int Run(const ShotOptions& options) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "ui-showcase-shot: no display (%s)\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("Hoop Street widgets", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.width, options.height, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "ui-showcase-shot: no GL 3.3 window (%s)\n", SDL_GetError());
        return 1;
    }
    int exitCode = 0;
    {
        std::string error;
        auto host = engine::ui::UiHost::CreateWindowed({}, window, context, error);
        if (!host) {
            std::fprintf(stderr, "ui-showcase-shot: %s\n", error.c_str());
            return 1;
        }
        engine::Localisation localisation;
        localisation.LoadTables(HS_ASSETS_DIR "/localisation");
        localisation.SetLanguage(options.language);
        WidgetShowcaseOptions showcaseOptions;
        showcaseOptions.popupOpen = options.popup;
        WidgetShowcase showcase(host->Sprites(), localisation, showcaseOptions);

        for (int frame = 0; frame < options.frames; ++frame) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) host->ProcessEvent(event);
            if (const auto pointer = ScriptedPointer(options, frame, host->Scale().scale)) {
                host->SetPointer(pointer->at, pointer->down);
            } else {
                host->SetPointerAway();
            }
            int width = 0, height = 0;
            SDL_GL_GetDrawableSize(window, &width, &height);
            glViewport(0, 0, width, height);
            glClearColor(0.3f, 0.6f, 0.95f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            engine::ui::UiFrame& ui = host->BeginFrame(1.0f / 60.0f);
            showcase.Draw(ui);
            host->EndFrame();
            if (frame == options.frames - 1 && !SavePng(options.out, width, height)) {
                std::fprintf(stderr, "ui-showcase-shot: cannot write %s\n", options.out.c_str());
                exitCode = 1;
            }
            SDL_GL_SwapWindow(window);
        }
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return exitCode;
}

} // namespace

int main(int argc, char** argv) {
    ShotOptions options;
    CLI::App app{"Draws the widget showcase and writes a PNG"};
    app.add_option("--out", options.out, "PNG to write");
    app.add_option("--frames", options.frames, "frames to draw (the last is saved)")->check(CLI::Range(1, 100000));
    app.add_option("--width", options.width)->check(CLI::Range(64, 8192));
    app.add_option("--height", options.height)->check(CLI::Range(64, 8192));
    app.add_flag("--drag", options.drag, "carry a card towards a slot in the last frames");
    app.add_flag("--press", options.press, "hold the play button down in the last frames");
    app.add_flag("--popup", options.popup, "show the popup");
    app.add_option("--language", options.language, "language code of a table under assets/localisation");
    CLI11_PARSE(app, argc, argv);
    return Run(options);
}
