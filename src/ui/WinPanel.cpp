#include "ui/WinPanel.h"

#include "core/GameServices.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelCard.h"
#include "engine/ui/UiPaint.h"
#include "ui/Popup.h"
#include "ui/UIController.h"

#include <spdlog/spdlog.h>

#include <array>
#include <cmath>

namespace {

using namespace engine::ui;

constexpr Rect kWinCard = Rect::FromCenter({640.0f, 412.0f}, {820.0f, 556.0f});
constexpr float kWinCardsY = 322.0f;
constexpr float kWinCardScale = 0.72f;   // of the city card's natural 460 x 290
// Each small card is 331.2 x 208.8. This one spans x 274.4 to 605.6 and the next one 674.4 to
// 1005.6, which leaves a gap of 68.8 for the arrow.
constexpr Rect kWinLevelCard = Rect::FromCenter({640.0f - 200.0f, kWinCardsY}, {460.0f * kWinCardScale, 290.0f * kWinCardScale});
constexpr Rect kWinNextLevelCard = Rect::FromCenter({640.0f + 200.0f, kWinCardsY}, {460.0f * kWinCardScale, 290.0f * kWinCardScale});
constexpr Rect kWinBar = Rect::FromCenter({660.0f, 478.0f}, {470.0f, 44.0f});
constexpr Rect kWinNextButton = Rect::FromCenter({640.0f, 594.0f}, {360.0f, 96.0f});

// A fat arrow from this city to the next.
void WinArrow(UiFrame& ui, glm::vec2 centre, float size, Color colour) {
    const UiTheme& theme = ui.Theme();
    const std::array<glm::vec2, 3> head{centre + glm::vec2(size * 0.1f, -size * 0.55f), centre + glm::vec2(size * 0.75f, 0.0f),
                                        centre + glm::vec2(size * 0.1f, size * 0.55f)};
    // The shaft ends at 0.125 of the size right of the centre and the head starts at 0.1, so the
    // two overlap and no seam shows between them.
    const Rect shaft = Rect::FromCenter(centre + glm::vec2(-size * 0.3f, 0.0f), {size * 0.85f, size * 0.42f});
    // Both ink shapes go down before both coloured ones; otherwise the head's outline would cut a
    // dark line across the shaft.
    FillRect(ui, shaft.Expanded(theme.outline), theme.ink, 4.0f);
    const std::array<glm::vec2, 3> outline{head[0] + glm::vec2(-2.5f, -4.0f), head[1] + glm::vec2(4.5f, 0.0f), head[2] + glm::vec2(-2.5f, 4.0f)};
    FillConvex(ui, outline.data(), 3, theme.ink);
    FillRect(ui, shaft, colour, 3.0f);
    FillConvex(ui, head.data(), 3, colour);
}

} // namespace

void WinPanel::OnPush(bool permanently) {
    LevelResultPanel::OnPush(permanently);
    IMatchView* match = Match();
    const int index = _levelCard ? _levelCard->levelIndex : 0;
    _nextLevelCard = match && _levelCard ? match->LevelCardFor(index + 1) : std::nullopt;
    // A city is a group of levels: only its last one clears the city.
    const bool sameCity = _levelCard && _nextLevelCard && _levelCard->groupEnd == _nextLevelCard->groupEnd;
    _titleTerm = sameCity ? "LABEL_LEVEL_CLEARED" : "LABEL_LEVEL_COMPLETE";
    if (_nextLevelCard || match) {
        SetupCard(_nextLevelInfo, _nextLevelCard);
    } else {
        // A dev scene: the sample city's next level, so the two cards read as a step forward.
        LevelCard next = SampleLevelCard();
        next.levelIndex += 1;
        next.groupEnd += 1;
        SetupCard(_nextLevelInfo, next);
    }
    GameServices* services = Services();
    if (services && services->quests && services->quests->QuestsAvailable()) {
        spdlog::info("[WinPanel] quests are available; the quest timer comes with the quest panel");
    }
    LogQuestGroupMissing("ShowRoulettePanel, wait 3.2 s");
    if (IsLive() && _nextLevelCard) _nextLevelInfo.StartLevelUpAnim(*this, index, index + 1, kLevelUpDelay);
}

engine::Routine WinPanel::ShowSteps() {
    co_await engine::WaitRealSeconds(kParticlesAt);
    PlayParticles();
    // Waits follow one another, so the time already spent is subtracted; the city info then comes
    // kCityInfoShownAt after the start.
    co_await engine::WaitRealSeconds(kCityInfoShownAt - kParticlesAt);
    OnCityInfoShowed();
}

void WinPanel::PlayParticles() {
    // The number depends on the level alone: 12 for level 5, and 7 when there is no card.
    _particleSystems.Restart(static_cast<std::uint32_t>(7 + (_levelCard ? _levelCard->levelIndex : 0)));
    GameServices* services = Services();
    UIController* controller = Controller();
    if (services && services->leaderBoard && controller && services->leaderBoard->CanShowSignOffer()) {
        const Popup::PopupParams offer = Popup::SignInToGameCenter(*controller);
        controller->PushPopup(&offer);
    }
}

void WinPanel::Next() {
    // The button is already drawn with this state, but Next is public and can be called without
    // it.
    if (!Pressable()) return;
    _buttonPressed = true;
    GameServices* services = Services();
    // Where the roulette (and the deck after it) would lead once they exist.
    spdlog::info("[WinPanel] no roulette panel yet: next level, then the start panel");
    // The level changes before the start panel is pushed. A missing game skips only this step, and
    // the panel still opens.
    if (services && services->game) services->game->NextLevel();
    UIController* controller = Controller();
    if (!controller) return;
    if (!controller->PushPanel("PlayPanel")) spdlog::warn("[WinPanel] no PlayPanel to go to");
}

void WinPanel::Replay() {
    if (GameServices* services = Services(); services && services->game) services->game->NextLevel();
}

void WinPanel::DrawContent(UiFrame& ui) {
    _time += ui.Dt();
    _progressBar.Step();
    _levelInfo.Step();
    _nextLevelInfo.Step();
    const UiTheme& theme = ui.Theme();

    DrawRays(ui, {640.0f, kWinCardsY}, 620.0f, _time * 0.25f, theme.yellow.WithAlpha(0.22f));
    PanelCardStyle style;
    style.header = Tone::Orange;
    PanelCard(ui, kWinCard, Translate(_titleTerm), style);
    // Three stars above the ribbon, popping in one after the other.
    for (int i = 0; i < 3; ++i) {
        const float pop = std::clamp((_time - 0.15f * i) * 5.0f, 0.0f, 1.0f);
        const float bounce = pop < 1.0f ? pop * 1.25f : 1.0f;
        const glm::vec2 at{640.0f + (i - 1) * 96.0f, kWinCard.min.y - 48.0f - (i == 1 ? 14.0f : 0.0f)};
        const float r = (i == 1 ? 46.0f : 36.0f) * bounce;
        if (r <= 0.0f) continue;
        FillStar(ui, at + glm::vec2(0.0f, 4.0f), r + 5.0f, (r + 5.0f) * 0.5f, theme.ink);
        FillStar(ui, at, r + 4.0f, (r + 4.0f) * 0.5f, theme.ink);
        FillStar(ui, at, r, r * 0.5f, theme.yellow);
        FillStar(ui, at + glm::vec2(-r * 0.15f, -r * 0.15f), r * 0.4f, r * 0.2f, Color::Hex(0xFFFFFF, 150));
    }

    DrawCard(ui, _levelInfo, kWinLevelCard.Center(), kWinCardScale);
    if (_levelCard) DrawCompletedTick(ui, {kWinLevelCard.max.x - 10.0f, kWinLevelCard.min.y + 10.0f}, 26.0f);
    const float nudge = 6.0f * std::sin(_time * 5.0f);
    WinArrow(ui, {640.0f + nudge, kWinCardsY}, 56.0f, theme.green);
    DrawCard(ui, _nextLevelInfo, kWinNextLevelCard.Center(), kWinCardScale);

    DrawScoreBar(ui, kWinBar, _progressBar.SliderValue(), _scoreText);

    const bool pressable = Pressable();
    ui.NameTapTarget("_nextButton", kWinNextButton, pressable);
    if (_nextButton.Draw(ui, kWinNextButton, Translate("BUTTON_NEXT"), pressable)) Next();

    _particleSystems.Draw(ui);
}
