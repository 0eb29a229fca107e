#pragma once

#include "gameplay/MatchState.h"
#include "levels/VisualConfig.h"
#include "profile/Enums.h"

#include <glm/vec2.hpp>

#include <optional>
#include <string>

// What a city card shows of one level: its board colours and skyline, its number, where its
// group of levels ends and the points it needs.
struct LevelCard {
    LevelBoardColors boardColors;
    Silhouette silhouette;
    int levelIndex = 0;   // also the card's city index
    int groupEnd = 1;     // GetLevelsCountInGroup(levelIndex)
    int goal = 0;         // ScoreToComplete
    std::string cityName; // the term key of the city's name
};

// The pull the finger hint shows: the ball waiting on its stand and the finger's move from the
// press to the release, both in screen units (y down).
struct PullHint {
    glm::vec2 ball{0.0f};
    glm::vec2 drag{0.0f};
};

// What the start, in-game and result panels read of the match controller (`Game`) and ask of
// it beyond IGameActions. Every read has an answer without a match (no level: no card), so the
// panels also work in dev scenes and tests.
class IMatchView {
public:
    virtual ~IMatchView() = default;

    // --- The level being played ----------------------------------------------------------------
    virtual bool HasMatch() const = 0;
    virtual MatchState GameState() const = 0;
    virtual int PointsCount() const = 0;
    // PointsCount / ScoreToComplete, clamped to 0..1.
    virtual float ProgressValue() const = 0;
    // `Game.currentLevel`: the number of the level being played, from 1.
    virtual int CurrentLevel() const = 0;
    virtual int CurrentRingPointIndx() const = 0;
    // The card of the level being played; none without a level.
    virtual std::optional<LevelCard> CurrentLevelCard() const = 0;
    // The card the factory would build for `levelIndex` (the win panel's next level); none
    // without a factory.
    virtual std::optional<LevelCard> LevelCardFor(int levelIndex) const = 0;
    // `LevelFactory.GetLevelsCountInGroup`: the index at which the group of `levelIndex` ends.
    virtual int GetLevelsCountInGroup(int levelIndex) const = 0;

    // --- The aim (the in-game panel's tap hint) -------------------------------------------------
    virtual bool ShowAim() const = 0;
    virtual glm::vec2 DragStartPosition() const = 0;   // screen units
    // The pull a new player should make, on a screen of `screenSize` screen units at `dpi`; none
    // while it is not known (no ball waits, the tutorial is over, no match).
    virtual std::optional<PullHint> TutorialPull(glm::vec2 screenSize, float dpi) const = 0;

    // --- Balls -----------------------------------------------------------------------------------
    // The sprite path of the ball for ring point `ringIndex` (`BallCollection.GetBallForRing`).
    virtual std::string BallSpriteForRing(int ringIndex) const = 0;
    // `BallCollection.GetRandomBall()`: a random ball of the deck; the starter without a match.
    virtual profile::BallType GetRandomBall() = 0;
    virtual std::string GetBallSprite(profile::BallType type) const = 0;

    // --- Operations ------------------------------------------------------------------------------
    virtual void Continue() = 0;
    virtual void SkipRing() = 0;
    virtual void UpdateBalls() = 0;
    // `needShowRateUS`: read and clear.
    virtual bool TakeNeedShowRateUS() = 0;
    // `GameSettingsProvider.IsInGameSkipButtonActive()`: the level index is 3 or more and the
    // remote switch "InGameSkipButtonActive" is on.
    virtual bool IsInGameSkipButtonActive() const = 0;
};
