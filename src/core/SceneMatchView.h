#pragma once

#include "core/MatchView.h"

class Game;
class LevelFactory;

// The panels' view of the scene's match controller (`Game::Instance()`). Without a match every
// read has a quiet answer (no card, zeros, the starter ball) and every operation is a log line,
// so the panels also run in dev scenes and tests. Level cards of other indices come from the
// scene's level factory, reached the way the match reaches it.
class SceneMatchView final : public IMatchView {
public:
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

    std::string BallSpriteForRing(int ringIndex) const override;
    profile::BallType GetRandomBall() override;
    std::string GetBallSprite(profile::BallType type) const override;

    void Continue() override;
    void SkipRing() override;
    void UpdateBalls() override;
    bool TakeNeedShowRateUS() override;
    bool IsInGameSkipButtonActive() const override;

private:
    // The scene's configured level factory; null without a match or without a factory.
    static LevelFactory* Factory(const Game& game);

    // The last card the factory was asked for, and of which factory (a new scene, a new one).
    mutable std::optional<LevelCard> _cached;
    mutable const LevelFactory* _cachedFactory = nullptr;
};
