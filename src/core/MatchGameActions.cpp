/*
 * Sends each request to the live Game when Game::Instance() gives one, and otherwise to the owned
 * fallback. The instance is looked up anew in each call that needs it and never kept, so the
 * answers switch as soon as a match appears or goes. Anti-aliasing takes one step more and looks
 * for a QualitySetter in the match's scene. The constructor must be given a non-null fallback,
 * since the calls use it without a test.
 */
#include "core/MatchGameActions.h"

#include "core/Game.h"
#include "core/StartPanel.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "settings/QualitySetter.h"

#include <spdlog/spdlog.h>

MatchGameActions::MatchGameActions(std::unique_ptr<IGameActions> fallback, IStore* store,
                                   std::shared_ptr<const GDPRConfig> gdprConfig)
    : _fallback(std::move(fallback)), _store(store), _gdprConfig(std::move(gdprConfig)) {}

void MatchGameActions::Play() {
    // Returning a void call is legal in a void function; it ends the method here, so the fallback
    // does not run as well.
    if (Game* game = Game::Instance()) return game->Play();
    _fallback->Play();
}

void MatchGameActions::NextLevel() {
    if (Game* game = Game::Instance()) return game->NextLevel();
    _fallback->NextLevel();
}

void MatchGameActions::Restart(bool pushPanel) {
    if (Game* game = Game::Instance()) return game->Restart(pushPanel);
    _fallback->Restart(pushPanel);
}

void MatchGameActions::ApplicationQuit() { _fallback->ApplicationQuit(); }

bool MatchGameActions::CanShowDailyBonusButtonOnPlayPanel() {
    if (!Game::Instance()) return _fallback->CanShowDailyBonusButtonOnPlayPanel();
    const profile::Profile& player = Game::Instance()->PlayerProfile;
    // The same rule as in LogOnlyGameActions, read from the match's profile: with the tutorial
    // finished, level 2 needs the flag and level 3 does not. A change to one should be made in
    // both.
    return player.system.tutorialIsFinished && (player.system.isSecondLevelFirstTimeStarted || player.currentLevel > 2);
}

void MatchGameActions::SetLeaderBoardSignInOfferShowed() {
    if (!Game::Instance()) return _fallback->SetLeaderBoardSignInOfferShowed();
    profile::Profile& player = Game::Instance()->PlayerProfile;
    // Marks the enclosing system record as present; the setter below works only inside that
    // record.
    player.__isset.system = true;
    player.system.__set_isLeaderBoardSignInOfferShowed(true);
}

profile::Profile* MatchGameActions::PlayerProfile() {
    // The source of the profile can change when a match appears or goes, so callers should ask
    // again rather than keep the pointer.
    if (Game* game = Game::Instance()) return &game->PlayerProfile;
    return _fallback->PlayerProfile();
}

void MatchGameActions::SaveProfile() {
    if (Game* game = Game::Instance()) return game->SaveProfile();
    _fallback->SaveProfile();
}

void MatchGameActions::PushStartPanel() {
    Game* game = Game::Instance();
    if (!game) return _fallback->PushStartPanel();
    // The profile and the tutorial parameter come from the match, but the store and the consent
    // settings are the ones handed to the constructor. The settings are lent as a raw pointer;
    // this object keeps its share of them.
    PushFirstPanel(&game->PlayerProfile, _store, _gdprConfig.get(), game->tutorialParameter);
}

void MatchGameActions::SetHapticsOn(bool on) {
    if (Game* game = Game::Instance()) return game->Haptics().SetEnabled(on);
    _fallback->SetHapticsOn(on);
}

void MatchGameActions::Vibrate() {
    if (Game* game = Game::Instance()) return game->Haptics().Vibrate();
    _fallback->Vibrate();
}

void MatchGameActions::SetupAntialiasing(bool on) {
    Game* game = Game::Instance();
    engine::Scene* scene = game ? game->Object().GetScene() : nullptr;
    // A match, its scene and a quality setter in that scene are all needed. If one is missing the
    // pointer ends up null and the fallback gets the call.
    if (QualitySetter* quality = scene ? scene->FindObjectOfType<QualitySetter>() : nullptr) {
        return quality->SetupAntialiasing(on);
    }
    _fallback->SetupAntialiasing(on);
}

TutorialParameter MatchGameActions::tutorialParameter() const {
    if (const Game* game = Game::Instance()) return game->tutorialParameter;
    return _fallback->tutorialParameter();
}

int MatchGameActions::RingPointIndex() const {
    if (const Game* game = Game::Instance()) return game->CurrentRingPointIndx();
    return _fallback->RingPointIndex();
}

bool MatchGameActions::SlowmotionIsPlaying() const {
    if (const Game* game = Game::Instance()) return game->SlowmotionIsPlaying();
    return _fallback->SlowmotionIsPlaying();
}

bool MatchGameActions::IsWaitingForEndRound() const {
    if (const Game* game = Game::Instance()) return game->IsWaitingForEndRound();
    return _fallback->IsWaitingForEndRound();
}

engine::Event<bool>& MatchGameActions::OnRingPointChanged() {
    // The reference belongs to whichever source answered. A listener added to the fallback's event
    // is not carried over, so subscribe once the match exists to hear from it.
    if (Game* game = Game::Instance()) return game->OnRingPointChanged;
    return _fallback->OnRingPointChanged();
}
