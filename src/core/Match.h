#pragma once

#include "core/TutorialParameter.h"
#include "engine/events/Event.h"
#include "gameplay/MatchState.h"
#include "levels/VisualConfig.h"
#include "profile/Enums.h"
#include "profile/Records.h"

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

// The panels' one way to the match: what the start, in-game, result, settings, consent and
// tutorial panels, the popups, the navigation buttons and the back key read of the match
// controller (`Game`) and ask of it, and the profile it owns for the run. Every read has an
// answer without a match (no level: no card; no profile), so the panels also work in dev
// scenes and tests.
class IMatch {
public:
    virtual ~IMatch() = default;

    // --- The level being played ----------------------------------------------------------------
    virtual bool HasMatch() const = 0;
    virtual MatchState GameState() const = 0;
    virtual int PointsCount() const = 0;
    // PointsCount / ScoreToComplete, clamped to 0..1.
    virtual float ProgressValue() const = 0;
    // `Game.currentLevel`: the number of the level being played, from 1.
    virtual int CurrentLevel() const = 0;
    // `_ringPointIndx`: the ring point the player aims at.
    virtual int CurrentRingPointIndx() const = 0;
    // The card of the level being played; none without a level.
    virtual std::optional<LevelCard> CurrentLevelCard() const = 0;
    // The card the factory would build for `levelIndex` (the win panel's next level); none
    // without a factory.
    virtual std::optional<LevelCard> LevelCardFor(int levelIndex) const = 0;
    // `LevelFactory.GetLevelsCountInGroup`: the index at which the group of `levelIndex` ends.
    virtual int GetLevelsCountInGroup(int levelIndex) const = 0;

    // --- The aim and the finger hint ------------------------------------------------------------
    virtual bool ShowAim() const = 0;
    virtual glm::vec2 DragStartPosition() const = 0;   // screen units
    // The pull a new player should make, on a screen of `screenSize` screen units at `dpi`; none
    // while it is not known (no ball waits, the tutorial is over, no match).
    virtual std::optional<PullHint> TutorialPull(glm::vec2 screenSize, float dpi) const = 0;
    virtual TutorialParameter tutorialParameter() const = 0;
    virtual bool SlowmotionIsPlaying() const = 0;
    virtual bool IsWaitingForEndRound() const = 0;
    // Raised when a ring point set-up has finished (the argument: the camera is on the left).
    virtual engine::Event<bool>& OnRingPointChanged() = 0;

    // --- Balls -----------------------------------------------------------------------------------
    // The sprite path of the ball for ring point `ringIndex` (`BallCollection.GetBallForRing`).
    virtual std::string BallSpriteForRing(int ringIndex) const = 0;
    // `BallCollection.GetRandomBall()`: a random ball of the deck; the starter without a match.
    virtual profile::BallType GetRandomBall() = 0;
    virtual std::string GetBallSprite(profile::BallType type) const = 0;
    virtual void UpdateBalls() = 0;

    // --- The match's operations and rules --------------------------------------------------------
    virtual void Play() = 0;
    virtual void NextLevel() = 0;
    virtual void Restart(bool pushPanel) = 0;
    virtual void Continue() = 0;
    virtual void SkipRing() = 0;
    // Chooses and pushes the first panel: consent, hard tutorial, then the start page's steps.
    virtual void PushStartPanel() = 0;
    // `needShowRateUS`: read and clear.
    virtual bool TakeNeedShowRateUS() = 0;
    // `GameSettingsProvider.IsInGameSkipButtonActive()`: the level index is 3 or more and the
    // remote switch "InGameSkipButtonActive" is on.
    virtual bool IsInGameSkipButtonActive() const = 0;
    // `GameSettingsProvider.CanShowDailyBonusButtonOnPlayPanel()`: the tutorial is finished and
    // the second level was started once or the current level is above 2.
    virtual bool CanShowDailyBonusButtonOnPlayPanel() = 0;

    // --- The profile -----------------------------------------------------------------------------
    // The profile the match controller owns for the run; null while none is loaded. Panels change
    // it in memory and ask for SaveProfile.
    virtual profile::Profile* PlayerProfile() = 0;
    // Saves the whole profile now, when one is loaded.
    virtual void SaveProfile() = 0;
    // Sets `SystemData.IsLeaderBoardSignInOfferShowed` in the profile.
    virtual void SetLeaderBoardSignInOfferShowed() = 0;

    // --- The device and the run ------------------------------------------------------------------
    // The haptics plugin: its on/off switch, and one plain vibration (nothing while off).
    virtual void SetHapticsOn(bool on) = 0;
    virtual void Vibrate() = 0;
    // `QualitySetter.SetupAntialiasing`: the renderer's anti-aliasing pass on or off.
    virtual void SetupAntialiasing(bool on) = 0;
    // Leaves the game: the task goes to the back, then the application ends.
    virtual void ApplicationQuit() = 0;
};
