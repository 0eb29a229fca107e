#pragma once

#include "ui/LevelResultPanel.h"

// The win card after the last goal of a level: the city just completed, the next city with its
// group strip filling up to it, the score, confetti, and the next button.
//
// The show's timeline (the animation events):
//   0                     OnPush: the cards, bar at 0, score 0$ of the target
//   kParticlesAt          PlayParticles: confetti (and the leaderboard sign-in offer)
//   kCityInfoShownAt      OnCityInfoShowed: the bar fills, the score shows the points
//   kLevelUpDelay         the next card's strip moves on one level (game time)
// Until the roulette panel exists, next goes straight on: `Game.NextLevel()`, then the start panel.
class WinPanel : public LevelResultPanel {
public:
    static constexpr float kParticlesAt = 0.25f;   // seconds of real time after the push
    static constexpr float kLevelUpDelay = 2.8f;   // seconds of game time after the push

    void OnPush(bool permanently) override;

    void PlayParticles();
    // The next button.
    void Next();
    void Replay();
    // The match reports the level's score; the card reads it from the match instead.
    void SetScore(int) {}

    const std::optional<LevelCard>& NextLevelCard() const { return _nextLevelCard; }
    const UILevelInfo& NextLevelInfo() const { return _nextLevelInfo; }
    // The card's title: "LABEL_LEVEL_COMPLETE" (the city is cleared) when the next level is in
    // the next city or is not known, else "LABEL_LEVEL_CLEARED".
    const char* TitleTerm() const { return _titleTerm; }

protected:
    engine::Routine ShowSteps() override;
    void DrawContent(engine::ui::UiFrame& ui) override;

private:
    std::optional<LevelCard> _nextLevelCard;
    const char* _titleTerm = "LABEL_LEVEL_COMPLETE";
    UILevelInfo _nextLevelInfo;
    Confetti _particleSystems;
    engine::ui::BigButton _nextButton{{engine::ui::Tone::Green, {}, 38.0f, 24.0f, {}}};
};
