#pragma once

#include "core/GameActions.h"

#include <functional>
#include <memory>

class IStore;
struct GDPRConfig;

namespace profile {
class ProfileFile;
}

// What the stand-in reaches of the run; everything optional.
struct LogOnlyGameWiring {
    std::function<void()> quit;                      // ends the program's run
    profile::ProfileFile* profile = nullptr;         // the profile the program loaded; outlives this
    IStore* store = nullptr;                         // for the consent rule; outlives this
    std::shared_ptr<const GDPRConfig> gdprConfig;    // "Settings/GDPRConfig"
};

// Stand-in until the match controller lands. The match itself is one log line per call (no
// ring points, no slow motion); the profile is real: the program's ProfileFile, changed in
// memory and saved when asked, so the settings switches and the consent work in the windowed
// game now. Quitting calls `quit`; without one it only logs. Without a profile the tutorial
// counts as not finished and the daily bonus button as hidden. Haptics and anti-aliasing only
// log until their systems land.
class LogOnlyGameActions final : public IGameActions {
public:
    explicit LogOnlyGameActions(LogOnlyGameWiring wiring = {});

    void Play() override;
    void NextLevel() override;
    void Restart(bool pushPanel) override;
    void ApplicationQuit() override;
    bool CanShowDailyBonusButtonOnPlayPanel() override;
    void SetLeaderBoardSignInOfferShowed() override;

    profile::Profile* PlayerProfile() override;
    void SaveProfile() override;
    // The consent and hard-tutorial steps; every other case shows the plain start page.
    void PushStartPanel() override;

    void SetHapticsOn(bool on) override;
    void Vibrate() override;
    void SetupAntialiasing(bool on) override;

    TutorialParameter tutorialParameter() const override { return _tutorialParameter; }
    int RingPointIndex() const override { return 0; }
    bool SlowmotionIsPlaying() const override { return false; }
    bool IsWaitingForEndRound() const override { return false; }
    engine::Event<bool>& OnRingPointChanged() override { return _ringPointChanged; }

    void SetTutorialParameter(TutorialParameter value) { _tutorialParameter = value; }

private:
    LogOnlyGameWiring _wiring;
    TutorialParameter _tutorialParameter = TutorialParameter::On;
    engine::Event<bool> _ringPointChanged;   // never raised: there are no ring points yet
};
