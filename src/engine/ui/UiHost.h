#pragma once

#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiFonts.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiScale.h"
#include "engine/ui/UiTheme.h"

#include <glm/vec2.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct ImDrawData;
struct ImGuiContext;
struct SDL_Window;
union SDL_Event;

namespace engine::ui {

class UiBackend;

struct UiHostDefinition {
    UiScaleDefinition scale;
    UiFontDefinition fonts;
    UiTheme theme;
};

// Owns the Dear ImGui context of the game's UI: fonts, the picture atlas, scaling, input and
// the frame. One frame:
//
//   UiFrame& ui = host.BeginFrame(realDt);   // after the scene is drawn
//   panel.Draw(ui); ...                       // widgets, in design units
//   host.EndFrame();                          // windowed: draws the UI over the scene
//
// Headless hosts (tests, benchmarks, headless runs) produce the same draw data and draw
// nothing; their pointer comes from SetPointer. Main thread only; one host at a time is
// current (BeginFrame makes it so).
class UiHost {
public:
    static std::unique_ptr<UiHost> CreateHeadless(const UiHostDefinition& definition,
                                                  glm::vec2 screenSize = {1280.0f, 720.0f}, float dpi = 96.0f);
    // Uses ImGui's SDL2 and OpenGL3 backends. `glContext` (an SDL_GLContext) must be current,
    // here, at every EndFrame and when the host is destroyed (before the context and window).
    // Returns nullptr with `error` set when a backend does not start.
    static std::unique_ptr<UiHost> CreateWindowed(const UiHostDefinition& definition, SDL_Window* window,
                                                  void* glContext, std::string& error);
    ~UiHost();
    UiHost(const UiHost&) = delete;
    UiHost& operator=(const UiHost&) = delete;

    // Windowed: an SDL event for ImGui (mouse buttons and wheel, keys, text). Returns true
    // when the UI took a pointer event (it was over a widget or a modal layer).
    bool ProcessEvent(const SDL_Event& event);
    // Headless: the screen's size in screen units.
    void SetScreenSize(glm::vec2 screenSize);

    // From now on the pointer is here (screen units) and pressed or not, whatever the mouse
    // does: headless runs, tests and replays. ImGui 1.86 has no input queue, so a press and
    // its release need separate frames; a click counts on the frame of the release.
    void SetPointer(glm::vec2 screenPosition, bool down);
    // The pointer is nowhere (off the screen, finger lifted and gone).
    void SetPointerAway();
    // Windowed: the mouse drives the pointer again.
    void ClearPointerOverride();

    // `realDeltaSeconds`: unscaled real time since the previous UI frame.
    UiFrame& BeginFrame(float realDeltaSeconds);
    void EndFrame();
    bool InFrame() const { return _inFrame; }

    // The last frame's draw data (valid until the next BeginFrame).
    const ImDrawData* DrawData() const;
    // Whether the pointer belonged to the UI in the last frame (over or holding a widget, or a
    // modal layer was open): then the play area must not get it.
    bool PointerCaptured() const { return _pointerCaptured; }

    // Runs on every click of a widget that gives feedback (a button, a switch, a slider), in the
    // frame of the click: where the program plays the UI's click sound.
    void SetClickHandler(std::function<void()> handler) { _frame._clickHandler = std::move(handler); }

    // The buttons the last frame named, in screen units (see UiFrame::NameTapTarget).
    const std::vector<TapTarget>& TapTargets() const { return _lastTapTargets; }

    const UiScale& Scale() const { return _scale; }
    const UiTheme& Theme() const { return _definition.theme; }
    SpriteAtlas& Sprites() { return _sprites; }
    const UiFonts& Fonts() const { return _fonts; }
    // How many times the glyph and picture atlas was built (fonts follow the raster scale).
    int AtlasBuilds() const { return _atlasBuilds; }

private:
    UiHost(const UiHostDefinition& definition, std::unique_ptr<UiBackend> backend, ImGuiContext* context,
           bool headless);
    void UpdateScale();
    float AtlasRasterScale() const;
    void RebuildAtlas();
    void ApplyPointerOverride();

    UiHostDefinition _definition;
    ImGuiContext* _context;
    std::unique_ptr<UiBackend> _backend;
    UiFonts _fonts;
    SpriteAtlas _sprites;
    bool _headless;
    UiScale _scale;
    float _atlasRasterScale = 0.0f;   // raster scale the atlas was last built for
    int _atlasBuilds = 0;
    UiFrame _frame;
    bool _inFrame = false;
    bool _pointerCaptured = false;
    std::vector<TapTarget> _lastTapTargets;
    struct PointerOverride {
        glm::vec2 position;
        bool down = false;
        bool away = false;
    };
    std::optional<PointerOverride> _pointer;
};

} // namespace engine::ui
