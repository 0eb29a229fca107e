#pragma once

#include "engine/events/Event.h"
#include "profile/Records.h"

#include <cstdint>

// `Game.TutorialParameter`: `Off` skips the hard tutorial at start and keeps the finger hint away.
enum class TutorialParameter : std::int32_t { On = 1, Off = 2 };

// What the UI asks of the match controller (`Game`), of the settings provider and of the
// profile, until those systems land: the navigation buttons, the ready-made popups, the
// settings, consent and tutorial panels and the panels' back key go through it.
class IGameActions {
public:
    virtual ~IGameActions() = default;

    virtual void Play() = 0;
    virtual void NextLevel() = 0;
    virtual void Restart(bool pushPanel) = 0;
    // Leaves the game: the task goes to the back, then the application ends.
    virtual void ApplicationQuit() = 0;
    // `GameSettingsProvider.CanShowDailyBonusButtonOnPlayPanel()`: the tutorial is finished and
    // the second level was started once or the current level is above 2.
    virtual bool CanShowDailyBonusButtonOnPlayPanel() = 0;
    // Sets `SystemData.IsLeaderBoardSignInOfferShowed` in the profile.
    virtual void SetLeaderBoardSignInOfferShowed() = 0;

    // The profile the match controller owns for the run; null while none is loaded. Panels change
    // it in memory and ask for SaveProfile.
    virtual profile::Profile* PlayerProfile() = 0;
    // Saves the whole profile now, when one is loaded.
    virtual void SaveProfile() = 0;
    // Chooses and pushes the first panel: consent, hard tutorial, then the start page's steps.
    virtual void PushStartPanel() = 0;

    // The haptics plugin: its on/off switch, and one plain vibration (nothing while off).
    virtual void SetHapticsOn(bool on) = 0;
    virtual void Vibrate() = 0;
    // `QualitySetter.SetupAntialiasing`: the renderer's anti-aliasing pass on or off.
    virtual void SetupAntialiasing(bool on) = 0;

    // What the finger hint reads of the match.
    virtual TutorialParameter tutorialParameter() const = 0;
    // `_ringPointIndx`: the ring point the player aims at.
    virtual int RingPointIndex() const = 0;
    virtual bool SlowmotionIsPlaying() const = 0;
    virtual bool IsWaitingForEndRound() const = 0;
    // Raised when a ring point set-up has finished (the argument: the camera is on the left).
    virtual engine::Event<bool>& OnRingPointChanged() = 0;
};
