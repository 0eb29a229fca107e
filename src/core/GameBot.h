#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/ThrowBot.h"
#include "engine/input/PointerEvent.h"
#include "engine/ui/UiFrame.h"

class Game;

// What the bot sees of the screen in one frame: the panel shown and the buttons the last UI
// frame named (see UiFrame::NameTapTarget).
struct BotScreen {
    bool hasPanels = false;       // the scene has a panel stack; without one the bot only throws
    std::string topPanel;         // the shown panel's class; "" for none
    bool panelWaiting = false;    // a pushed panel is not shown yet (a transition runs)
    bool popupShown = false;
    const std::vector<engine::ui::TapTarget>* targets = nullptr;
};

// A player for `--autoplay` runs of the whole game, through the real input path: it presses the
// panels' buttons with a finger (over a button's centre on one frame, down on the next, up on the
// one after: the UI must see where the finger is before it can own the press; a button that
// still slides or pops in is let settle first) and
// throws with a ThrowBot while the in-game panel is up.
//
//   consent        switch the toggle on, then OK
//   hard tutorial  "got it" once it may be pressed
//   start page     Play; the first time, the settings before: music to 50 %, sound off and on;
//                  the first time the leaderboard button shows, that first
//   rating prompt  five stars, then rate
//   leaderboard    sign in with the name suggested; close the board
//   in game        throws (the only time it plans or drags)
//   continue       watch the video; skip panel: continue by video, or now and then skip the hoop
//   lose / win     restart / next
//   popups         cancel (a quit popup never quits), else OK; settings: close
//   an ad          watch it to the end of its count-down (its close button is enabled), close it
//
// Deterministic: its only random draws (the skip panel's choice) come from a generator seeded
// from the engine's seeded random at creation, after the ThrowBot's.
class GameBot {
public:
    struct Options {
        float skill = 0.8f;
        // Frames after a press before the next one, so the pressed panel can hide.
        int settleFrames = 12;
        // How often the skip panel's hoop is skipped rather than continued.
        double skipShare = 0.3;
    };

    // What the bot does on this screen.
    struct Move {
        enum class Kind { Wait, Tap, Throw };
        Kind kind = Kind::Wait;
        std::string target;   // Tap: the target's name
        bool operator==(const Move&) const = default;
    };

    explicit GameBot(Options options);

    // This frame's pointer samples (screen units). `game` may be null (no match in the scene).
    void Frame(Game* game, const BotScreen& screen, const engine::ScreenMetrics& metrics,
               std::vector<engine::PointerSample>& out);

    // The move for `screen`, without its timing: which button, or whether to throw. `skipHoop`
    // is this showing's choice on the skip panel; `visitLeaderBoard`: the start page's
    // leaderboard button goes before Play.
    static Move Choose(const BotScreen& screen, bool skipHoop, bool visitLeaderBoard = false);

    const ThrowBot& Thrower() const { return _thrower; }

private:
    enum class Phase { Ready, Hovering, Pressing, Settling };

    Options _options;
    ThrowBot _thrower;
    std::mt19937_64 _random;
    Phase _phase = Phase::Ready;
    glm::vec2 _pressAt{0.0f};
    int _settle = 0;
    std::string _shownPanel;        // the panel of the last frame, to notice a new showing
    bool _skipHoop = false;         // this showing of the skip panel skips the hoop
    bool _leaderBoardVisited = false;   // the leaderboard button was pressed once
    std::string _lastWait;          // the panel the bot last found nothing to press on (logged once)
    std::size_t _settingsVisit = 0;   // presses of the settings visit made
    std::vector<engine::ui::TapTarget> _previousTargets;   // a frame older than the screen's
};
