#pragma once

// The game headless, as tests and benchmarks drive it: the game's engine over its assets folder,
// a fixed clock, the game's components, templates and scenes registered (the program's and the
// dev scenes), the game's text tables, a headless UI drawn after every frame, and pointer input
// that goes the program's way (the UI takes what it covers, the play area the rest).
//
//   testing_support::HeadlessGame game({.dataDir = data.Path()});
//   game.Open("Game");                                   // or "hoop", "panel:WinPanel", ...
//   game.Frames(3);
//   ASSERT_TRUE(game.Press("Play")) << game.TargetNames();
//   game.RunUntil([&] { return game.TopPanel() == "HUDPanel"; });
//
// Services are the log-only ones; replace any member of `services` before opening a scene that
// uses it. A scene of the test's own is built in code: Open("Street", [](engine::Scene& s) {...}).

#include "core/GameServices.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiFrame.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Game;
class UIController;

namespace engine {
class Engine;
class Scene;
namespace ui {
class UiFrame;
class UiHost;
}
}

namespace testing_support {

// The game's own assets folder.
std::filesystem::path GameAssets();

struct HeadlessDefinition {
    // The resource store's root (templates, tables, catalogue); a copy lets a test break content.
    std::filesystem::path assets = GameAssets();
    // Where the match keeps its profile; none: it plays a new one and never saves it.
    std::optional<std::filesystem::path> dataDir{};
    // Seeds the engine's global random before anything draws from it (as --seed does).
    std::optional<std::uint64_t> seed{};
    double frameSeconds = 1.0 / 60.0;
    // Draw the scenes' UI after every frame. Benchmarks that time the engine's frame alone turn
    // it off; then there are no tap targets to press.
    bool ui = true;
};

class HeadlessGame {
public:
    explicit HeadlessGame(HeadlessDefinition definition = {});
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Opens the scene registered under `name`: "Boot", "Game", a dev scene ("hoop",
    // "panel:WinPanel"), or one added before. Null (logged by the engine) when there is none.
    engine::Scene* Open(std::string_view name);
    // Registers a scene of the test's own under `name`, built by `build`, and opens it.
    engine::Scene& Open(const std::string& name, std::function<void(engine::Scene&)> build);

    // One frame as the program runs it: the pointer events pushed since the last frame, the
    // engine's frame, then the UI.
    void Frame();
    void Frames(int count);
    // Runs frames until `done` holds or `limit` frames have passed; true when it held.
    template <class Done>
    bool RunUntil(Done&& done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    // A pointer event for the next frame (screen units), as a finger makes it: after the frame
    // of an Up the finger is off the screen, and the UI sees no pointer until the next event.
    void Pointer(engine::PointerAction action, glm::vec2 at);
    // The back key, focus, pause or quit for the next frame.
    void Push(const engine::InputEvent& event) { _input.Push(event); }
    // Over `at`, down, up (a frame each; a click counts on the release), and a frame with the
    // finger gone.
    void TapAt(glm::vec2 at);
    // Taps the centre of the button the last UI frame named `name` (where several are named so,
    // the one on the highest modal layer, drawn last). False, with no frame run, when the last
    // frame drew no such button; a disabled one is tapped all the same, as a finger would.
    bool Press(std::string_view name);
    // Runs frames until the button named `name` is drawn, enabled and stands still (a button
    // sliding in is let settle, as a player would), then presses it; false when that took over
    // `limit` frames.
    bool PressWhenReady(std::string_view name, int limit = 600);

    // The last UI frame's tap target of that name (as Press chooses it); null when not drawn.
    const engine::ui::TapTarget* Target(std::string_view name) const;
    bool Shown(std::string_view name) const { return Target(name) != nullptr; }
    // Every target of the last UI frame, "name (disabled)" where it was, for failure messages.
    std::string TargetNames() const;

    // The scene's match controller and panel stack; null where the scene has none.
    Game* Match() const;
    UIController* Panels() const;
    // The class of the panel shown on top; "" without one.
    std::string TopPanel() const;

    // Drawn above every panel each UI frame (the program draws its house ads there).
    std::function<void(engine::ui::UiFrame&)> overlay;

    engine::Engine& Engine() { return *_engine; }
    engine::InputSystem& Input() { return _input; }
    // Null when the definition turned the UI off.
    engine::ui::UiHost* Ui() { return _ui.get(); }
    // Sends the application's quit to every component (the match saves), as closing the program does.
    void Quit();

    // The program's services; they outlive the engine's scenes.
    GameServices services = GameServices::LogOnly();

private:
    void DrawUi();

    HeadlessDefinition _definition;
    std::unique_ptr<engine::ui::UiHost> _ui;
    engine::InputSystem _input;
    bool _releasing = false;      // the last event was an Up: this frame shows the release
    bool _fingerLifted = false;   // the release was shown: the pointer is nowhere
    std::vector<engine::ui::TapTarget> _previousTargets;   // the frame before the last one's
    std::unique_ptr<engine::Engine> _engine;
};

} // namespace testing_support
