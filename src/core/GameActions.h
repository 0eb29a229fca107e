#pragma once

// What the UI asks of the match controller (`Game`), of the settings provider and of the
// profile, until those systems land: the navigation buttons, the ready-made popups and the
// panels' back key go through it.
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
};
