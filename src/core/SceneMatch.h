#pragma once

#include "core/Match.h"

#include <functional>
#include <memory>

class Game;
class IStore;
class LevelFactory;
struct GDPRConfig;

namespace profile {
class ProfileFile;
}

// What the panels' match reaches of the run; everything optional.
struct SceneMatchWiring {
    std::function<void()> quit;                     // ends the program's run; none: quitting only logs
    profile::ProfileFile* profile = nullptr;        // the profile without a match; outlives this
    IStore* store = nullptr;                        // for the consent rule; outlives this
    std::shared_ptr<const GDPRConfig> gdprConfig;   // "Settings/GDPRConfig"
};

// The panels' view of the scene's match controller (`Game::Instance()`), and their way to it.
// Without a match (dev scenes, tests) every read has a quiet answer (no card, zeros, the
// starter ball), every operation of the match is a log line, and the profile is the wiring's
// (changed in memory, saved when asked; none: the tutorial counts as not finished and the daily
// bonus button as hidden). Quitting is always the wiring's: the program owns how a run ends.
// Level cards of other indices come from the scene's level factory, reached the way the match
// reaches it.
class SceneMatch : public IMatch {
public:
    explicit SceneMatch(SceneMatchWiring wiring = {});

    bool HasMatch() const override;
    MatchState GameState() const override;
    int PointsCount() const override;
    float ProgressValue() const override;
    int CurrentLevel() const override;
    int CurrentRingPointIndx() const override;
    std::optional<LevelCard> CurrentLevelCard() const override;
    std::optional<LevelCard> LevelCardFor(int levelIndex) const override;
    int GetLevelsCountInGroup(int levelIndex) const override;

    bool ShowAim() const override;
    glm::vec2 DragStartPosition() const override;
    std::optional<PullHint> TutorialPull(glm::vec2 screenSize, float dpi) const override;
    TutorialParameter tutorialParameter() const override;
    bool SlowmotionIsPlaying() const override;
    bool IsWaitingForEndRound() const override;
    engine::Event<bool>& OnRingPointChanged() override;

    std::string BallSpriteForRing(int ringIndex) const override;
    profile::BallType GetRandomBall() override;
    std::string GetBallSprite(profile::BallType type) const override;
    void UpdateBalls() override;

    void Play() override;
    void NextLevel() override;
    void Restart(bool pushPanel) override;
    void Continue() override;
    void SkipRing() override;
    void PushStartPanel() override;
    bool TakeNeedShowRateUS() override;
    bool IsInGameSkipButtonActive() const override;
    bool CanShowDailyBonusButtonOnPlayPanel() override;

    profile::Profile* PlayerProfile() override;
    void SaveProfile() override;
    void SetLeaderBoardSignInOfferShowed() override;

    void SetHapticsOn(bool on) override;
    void Vibrate() override;
    void SetupAntialiasing(bool on) override;
    void ApplicationQuit() override;

private:
    // The scene's configured level factory; null without a match or without a factory.
    static LevelFactory* Factory(const Game& game);

    SceneMatchWiring _wiring;
    engine::Event<bool> _ringPointChanged;   // without a match: never raised
    // The last card the factory was asked for, and of which factory (a new scene, a new one).
    mutable std::optional<LevelCard> _cached;
    mutable const LevelFactory* _cachedFactory = nullptr;
};
