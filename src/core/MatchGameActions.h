#pragma once

#include "core/GameActions.h"

#include <memory>

class IStore;
struct GDPRConfig;

// What the UI asks of the match, answered by the scene's match controller (`Game`) when there is
// one, and by `fallback` (the dev scenes without a match) when there is none. Quitting is always
// the fallback's: the program owns how a run ends.
class MatchGameActions final : public IGameActions {
public:
    MatchGameActions(std::unique_ptr<IGameActions> fallback, IStore* store, std::shared_ptr<const GDPRConfig> gdprConfig);

    void Play() override;
    void NextLevel() override;
    void Restart(bool pushPanel) override;
    void ApplicationQuit() override;
    bool CanShowDailyBonusButtonOnPlayPanel() override;
    void SetLeaderBoardSignInOfferShowed() override;
    profile::Profile* PlayerProfile() override;
    void SaveProfile() override;
    void PushStartPanel() override;
    void SetHapticsOn(bool on) override;
    void Vibrate() override;
    void SetupAntialiasing(bool on) override;
    TutorialParameter tutorialParameter() const override;
    int RingPointIndex() const override;
    bool SlowmotionIsPlaying() const override;
    bool IsWaitingForEndRound() const override;
    engine::Event<bool>& OnRingPointChanged() override;

private:
    std::unique_ptr<IGameActions> _fallback;
    IStore* _store;
    std::shared_ptr<const GDPRConfig> _gdprConfig;
};
