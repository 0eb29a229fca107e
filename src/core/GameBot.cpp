#include "core/GameBot.h"

#include <algorithm>
#include <array>
#include <utility>

#include <glm/common.hpp>
#include <spdlog/spdlog.h>

#include "core/Game.h"
#include "engine/core/GlobalRandom.h"

namespace {

constexpr std::string_view kAdClose = "AdClose";
constexpr std::string_view kHud = "HUDPanel";

// The buttons the bot presses on each panel, the first one shown and enabled. Panels it throws
// on, or that it has no move for, are not listed.
struct PanelMoves {
    std::string_view panel;
    std::array<std::string_view, 3> buttons;
};
constexpr std::array kPanelMoves{
    PanelMoves{"GDPRPanel", {"_okButton", "_acceptToggle"}},
    PanelMoves{"PanelHardTutorial", {"_gotItButton"}},
    PanelMoves{"PlayPanel", {"Play"}},
    PanelMoves{"PanelStart", {"Play"}},
    PanelMoves{"WinPanel", {"_nextButton", "NextLevel"}},
    PanelMoves{"LosePanel", {"_buttonRestart", "Restart"}},
    PanelMoves{"ContinuePanel", {"_wathcADSButton", "_countdownZoneButton"}},
    PanelMoves{"SettingsPanel", {"_closeButton", "StackPop"}},
    // Five stars, then rate (pressable once a star is lit).
    PanelMoves{"RatePromptPanel", {"_rateButton", "_star5"}},
    PanelMoves{"LeaderBoardSignInPanel", {"_signInButton"}},
    PanelMoves{"LeaderBoardPanel", {"_closeButton"}},
};
constexpr std::string_view kLeaderBoardButton = "_leaderBoardButton";
// The skip panel's continue group: its watch button, or the group itself where that is the button.
constexpr std::array<std::string_view, 3> kSkipPanelContinue{"_wathcADSButton", "_continueButton", "_skipForAdButton"};
constexpr std::array<std::string_view, 3> kSkipPanelSkip{"_skipForAdButton", "_wathcADSButton", "_continueButton"};
constexpr std::array<std::string_view, 3> kPopup{"_cancelButton", "_okButton"};
// Its one look at the settings, from its first start page, as a new player might: the music to
// half (the middle of its slider), the sound off and on again; the settings' own move then
// closes them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kSettingsVisit{{
    {"PlayPanel", "SettingsPanel"},
    {"SettingsPanel", "_sliderMusic"},
    {"SettingsPanel", "_toggleSound"},
    {"SettingsPanel", "_toggleSound"},
}};

const engine::ui::TapTarget* Find(const std::vector<engine::ui::TapTarget>& targets, std::string_view name) {
    for (const engine::ui::TapTarget& target : targets)
        if (target.name == name) return &target;
    return nullptr;
}

// The first of `names` that the top modal layer shows enabled.
std::optional<std::string_view> FirstPressable(const std::vector<engine::ui::TapTarget>& targets,
                                               const std::array<std::string_view, 3>& names) {
    int top = 0;
    for (const engine::ui::TapTarget& target : targets) top = std::max(top, target.layer);
    for (std::string_view name : names) {
        if (name.empty()) continue;
        for (const engine::ui::TapTarget& target : targets)
            if (target.name == name && target.enabled && target.layer == top) return name;
    }
    return std::nullopt;
}

GameBot::Move Tap(std::optional<std::string_view> name) {
    if (!name) return {};
    return {GameBot::Move::Kind::Tap, std::string(*name)};
}

// The settings visit's press number `step`, when its panel is up and its button can be pressed.
std::optional<GameBot::Move> SettingsVisitMove(const BotScreen& screen, std::size_t step) {
    if (step >= kSettingsVisit.size() || !screen.targets || screen.popupShown || screen.panelWaiting) return std::nullopt;
    const auto& [panel, button] = kSettingsVisit[step];
    if (screen.topPanel != panel) return std::nullopt;
    const auto pressable = FirstPressable(*screen.targets, {button});
    if (!pressable) return std::nullopt;
    return Tap(pressable);
}

} // namespace

GameBot::GameBot(Options options)
    : _options(options), _thrower(options.skill), _random(engine::GlobalRandom::SeedForNewGenerator()) {}

GameBot::Move GameBot::Choose(const BotScreen& screen, bool skipHoop, bool visitLeaderBoard) {
    static const std::vector<engine::ui::TapTarget> kNone;
    const std::vector<engine::ui::TapTarget>& targets = screen.targets ? *screen.targets : kNone;
    // An ad takes the whole screen: nothing but its close button, once the count-down is over
    // (closing it earlier would forfeit the reward).
    if (const engine::ui::TapTarget* close = Find(targets, kAdClose)) {
        if (close->enabled) return {Move::Kind::Tap, std::string(kAdClose)};
        return {};
    }
    if (screen.popupShown) return Tap(FirstPressable(targets, kPopup));
    if (!screen.hasPanels) return {Move::Kind::Throw, {}};
    if (screen.panelWaiting) return {};
    if (screen.topPanel == kHud) return {Move::Kind::Throw, {}};
    if (screen.topPanel == "SkipPanel")
        return Tap(FirstPressable(targets, skipHoop ? kSkipPanelSkip : kSkipPanelContinue));
    if (screen.topPanel == "PlayPanel" && visitLeaderBoard)
        if (const auto board = FirstPressable(targets, {kLeaderBoardButton})) return Tap(board);
    for (const PanelMoves& moves : kPanelMoves)
        if (moves.panel == screen.topPanel) return Tap(FirstPressable(targets, moves.buttons));
    return {};
}

void GameBot::Frame(Game* game, const BotScreen& screen, const engine::ScreenMetrics& metrics,
                    std::vector<engine::PointerSample>& out) {
    std::vector<engine::ui::TapTarget> previous = std::move(_previousTargets);
    _previousTargets = screen.targets ? *screen.targets : std::vector<engine::ui::TapTarget>{};
    if (screen.topPanel != _shownPanel) {
        _shownPanel = screen.topPanel;
        // One choice per showing of the skip panel, so a failed video does not flip it.
        if (_shownPanel == "SkipPanel")
            _skipHoop = std::uniform_real_distribution<double>(0.0, 1.0)(_random) < _options.skipShare;
    }
    const bool adUp = screen.targets && Find(*screen.targets, kAdClose);

    switch (_phase) {
        case Phase::Hovering:
            out.push_back({engine::PointerAction::Down, _pressAt});
            _phase = Phase::Pressing;
            return;
        case Phase::Pressing:
            // The release on the next frame is what makes the press a click.
            out.push_back({engine::PointerAction::Up, _pressAt});
            _phase = Phase::Settling;
            _settle = _options.settleFrames;
            return;
        case Phase::Settling:
            if (--_settle > 0) return;
            _phase = Phase::Ready;
            break;
        case Phase::Ready: break;
    }

    const std::optional<Move> visit = SettingsVisitMove(screen, _settingsVisit);
    const Move move = visit ? *visit : Choose(screen, _skipHoop, !_leaderBoardVisited);
    // A throw under way when a panel or an ad comes up is let go where it started: no throw.
    if (move.kind != Move::Kind::Throw && _thrower.Abandon(out)) return;
    switch (move.kind) {
        case Move::Kind::Throw:
            if (game) _thrower.Frame(*game, metrics, out);
            _lastWait.clear();
            return;
        case Move::Kind::Tap: {
            const engine::ui::TapTarget* target = Find(*screen.targets, move.target);
            // A button on its way in (it moved since the frame before, or is off the screen) is
            // not where a finger could press it yet.
            const engine::ui::TapTarget* before = Find(previous, move.target);
            const glm::vec2 centre = target->screenRect.Center();
            const bool onScreen = centre.x >= 0.0f && centre.y >= 0.0f && centre.x < metrics.size.x && centre.y < metrics.size.y;
            if (!before || before->screenRect.min != target->screenRect.min ||
                before->screenRect.max != target->screenRect.max || !onScreen)
                return;
            _pressAt = glm::floor(centre);   // a mouse's pixel inside the button
            out.push_back({engine::PointerAction::Move, _pressAt});
            _phase = Phase::Hovering;
            _lastWait.clear();
            if (move.target == kLeaderBoardButton) _leaderBoardVisited = true;
            if (visit) ++_settingsVisit;
            spdlog::info("[GameBot] presses {} on {}", move.target, screen.topPanel);
            return;
        }
        case Move::Kind::Wait:
            if (!adUp && !screen.panelWaiting && _lastWait != screen.topPanel) {
                _lastWait = screen.topPanel;
                spdlog::debug("[GameBot] nothing to press on {} yet", screen.topPanel.empty() ? "no panel" : screen.topPanel);
            }
            return;
    }
}
