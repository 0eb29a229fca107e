/*
 * Decides what ads, buttons, sign-in offers and speeds the game may use by combining three
 * sources: the player's profile, the index of the level being played and the remote tuning values.
 * Most questions are read-only; ActivateAutoSignIn is the one method here that changes the
 * profile. The level index can be absent, and the methods that ask for it then answer false.
 */
#include "settings/GameSettingsProvider.h"

#include "settings/RemoteSettingProvider.h"

// With `remote` null this calls Instance(), which may create the process-wide provider, so the
// remote service has to be installed before that.
GameSettingsProvider::GameSettingsProvider(IMatchSettingsSource& match, const RemoteSettingProvider* remote)
    : _match(match), _remote(remote ? *remote : RemoteSettingProvider::Instance()) {}

bool GameSettingsProvider::HasNoAds() const {
    return profile::GetSpecialItems(_match.PlayerProfile().inventory).contains(profile::SpecialItem::NoAds);
}

bool GameSettingsProvider::IsNoADSPurchased() {
    // With interstitials switched off remotely the game behaves as if no-ads were owned.
    return _remote.IsInterstitialOn() ? HasNoAds() : true;
}

// The comparison is strict: with a remote minimum of 5, index 5 shows no banner and index 6 does.
// It asks HasNoAds rather than IsNoADSPurchased, so switching interstitials off remotely does not
// hide banners.
bool GameSettingsProvider::CanShowBanner() {
    const auto level = _match.CurrentLevelIndex();
    if (!level || HasNoAds()) return false;
    return _remote.MinimalLevelForBannerShow() < *level;
}

// Judged by the level being played, not by the profile's tutorialIsFinished flag: index 2 gives
// false, index 3 gives true.
bool GameSettingsProvider::IsTutorialFinished() {
    const auto level = _match.CurrentLevelIndex();
    return level && *level > 2;
}

bool GameSettingsProvider::CanShowDailyBonusButtonOnPlayPanel() {
    const profile::Profile& player = _match.PlayerProfile();
    return player.system.tutorialIsFinished && (player.system.isSecondLevelFirstTimeStarted || player.currentLevel > 2);
}

bool GameSettingsProvider::CanShowSignOffer() {
    const profile::Profile& player = _match.PlayerProfile();
    return player.system.tutorialIsFinished && !player.system.isLeaderBoardSignInOfferShowed && player.currentLevel > 3;
}

int GameSettingsProvider::GetScore(LeaderBoard) { return _match.PlayerProfile().currentLevel; }

bool GameSettingsProvider::IsAutoSignIn() { return _match.PlayerProfile().system.autoSignInLeaderBoard; }

// Thrift writes an optional struct only when its __isset flag is up, so the flag of `system` is
// raised along with the field inside it.
void GameSettingsProvider::ActivateAutoSignIn() {
    profile::Profile& player = _match.PlayerProfile();
    player.system.__set_autoSignInLeaderBoard(true);
    player.__isset.system = true;
}

bool GameSettingsProvider::IsInGameSkipButtonActive() const {
    const auto level = _match.CurrentLevelIndex();
    if (!level || *level < 3) return false;
    return _remote.InGameSkipButtonActive();
}

// Move types without a remote key get 1, which leaves a speed unchanged when multiplied.
float GameSettingsProvider::GameRingsSpeedMultiplicator(MoveType moveType) const {
    switch (moveType) {
        case MoveType::Vertical: return _remote.RingVerticalSpeedMultiplicator();
        case MoveType::Horizontal: return _remote.RingHorizontalSpeedMultiplicator();
        case MoveType::Swing: return _remote.RingSwingSpeedMultiplicator();
        default: return 1.0f;
    }
}
