#include "ui/HUDPanel.h"

#include "core/GameServices.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Ref.h"
#include "engine/loop/Engine.h"
#include "engine/time/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiPaint.h"
#include "gameplay/sfx/SoundNames.h"
#include "profile/file/ProfileExtensions.h"
#include "ui/FingerHand.h"
#include "ui/Popup.h"
#include "ui/UIController.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <string>

namespace {

using engine::ui::Color;
using engine::ui::Rect;

constexpr float kTapPointDelay = 0.25f;   // seconds of game time after the panel opens

} // namespace

// The score and the bar keep to the top left corner: the middle of the screen above the hoop is
// where high throws fly and the goal labels and fireworks rise.
Rect HUDPanel::ScoreRect() { return Rect::FromSize({28.0f, 20.0f}, {232.0f, 64.0f}); }
Rect HUDPanel::LevelProgressRect() { return Rect::FromSize({28.0f, 96.0f}, {300.0f, 28.0f}); }
Rect HUDPanel::SkipButtonRect() { return Rect::FromSize({1080.0f, 24.0f}, {176.0f, 76.0f}); }

void HUDPanel::OnAwake() {
    engine::ui::BigButtonStyle skip;
    skip.tone = engine::ui::Tone::Pink;
    skip.fontSize = 30.0f;
    _skipButton = engine::ui::BigButton(skip);
}

void HUDPanel::OnPush(bool permanently) {
    Panel::OnPush(permanently);
    _showTapPointTime = static_cast<float>(GetTime().GameTime()) + kTapPointDelay;
    _tapPointShown = false;
    GameServices* services = Services();
    if (services && services->notifications) {
        const profile::Profile* player = services->match ? services->match->PlayerProfile() : nullptr;
        // The free pack's next boundary; with no profile there is no market to time it by.
        if (player) {
            services->notifications->ScheduleGiftNotification(profile::ProfileExtensions::GetTimeOfNextUpdateInSec(player->system.market));
        } else {
            spdlog::info("[HUDPanel] gift notification: no profile, nothing to schedule");
        }
    }
    CheckSkipButton();
}

void HUDPanel::CheckSkipButton() {
    GameServices* services = Services();
    const IMatch* match = services ? services->match.get() : nullptr;
    _skipButtonShown = match && services->ads && match->IsInGameSkipButtonActive() &&
                       services->ads->IsVideoADSAvailable(ADSType::InGameSkip);
}

void HUDPanel::Update() {
    GameServices* services = Services();
    const IMatch* match = services ? services->match.get() : nullptr;
    _levelProgress.Step();
    if (!match) {
        _tapPointShown = false;
        _skipButtonInteractable = false;
        return;
    }
    const int points = match->PointsCount();
    if (points != _cachedScore) {
        // Points coming in are heard; a score going back to 0 for a new attempt is not.
        if (points > _cachedScore && _cachedScore >= 0)
            if (engine::audio::AudioSystem* audio = GetEngine().Audio()) audio->Play(sound_names::kCoins);
        _cachedScore = points;
        _scoreText = std::to_string(points) + "$";
        _levelProgress.SetValue(match->ProgressValue(), true);
    }
    const profile::Profile* player = services->match ? services->match->PlayerProfile() : nullptr;
    const bool tutorialFinished = player && player->system.tutorialIsFinished;
    _tapPointShown = GetTime().GameTime() > _showTapPointTime && match->GameState() == MatchState::Aim &&
                     match->ShowAim() && !tutorialFinished;
    if (_tapPointShown) _tapPointPosition = match->DragStartPosition();
    _skipButtonInteractable = match->GameState() == MatchState::Aim;
}

void HUDPanel::PressSkip() {
    CheckSkipButton();
    GameServices* services = Services();
    if (!services || !services->ads) return;
    engine::Ref<HUDPanel> self(this);
    services->ads->Show(ADSType::InGameSkip, [self, services](ADSShowResult result) {
        HUDPanel* panel = self.Get();
        if (result == ADSShowResult::Finished && services->match) services->match->SkipRing();
        if (panel) panel->CheckSkipButton();
    });
    if (services->analytics) services->analytics->InGameSkipClick();
}

void HUDPanel::OnBackKeyPressed() {
    UIController* controller = Controller();
    if (!controller) return;
    const Popup::PopupParams quit = Popup::QuitGame(*controller);
    controller->PushPopup(&quit);
}

void HUDPanel::DrawTapPoint(engine::ui::UiFrame& ui) {
    // Grows only while the hint is drawn, so the pulse resumes where it stopped.
    _tapPulse += ui.Dt();
    const glm::vec2 at = ui.FromScreen(_tapPointPosition);
    // Runs from 0 to 1 every 1.2 s. At 0.6 s it is 0.5: the ring has radius 46 and opacity 0.45,
    // and it fades out as it reaches 66.
    const float wave = std::fmod(_tapPulse, 1.2f) / 1.2f;
    engine::ui::StrokeCircle(ui, at, 26.0f + 40.0f * wave, Color::Hex(0xFFFFFF).WithAlpha(0.9f * (1.0f - wave)), 5.0f);
    engine::ui::FillCircle(ui, at, 20.0f, Color::Hex(0xFFFFFF, 150));
    engine::ui::StrokeCircle(ui, at, 20.0f, ui.Theme().ink.WithAlpha(0.6f), 3.0f);
    DrawFingerHand(ui, at + glm::vec2(8.0f, 10.0f), 0.8f, 1.0f);
}

void HUDPanel::DrawContent(engine::ui::UiFrame& ui) {
    const engine::ui::UiTheme& theme = ui.Theme();
    // The score on a dark pill, the level's bar under it; pictures only, no hit areas.
    const Rect pill = ScoreRect();
    engine::ui::SoftShadow(ui, pill, pill.Height() * 0.5f, theme.shadow, theme.shadowSpread, {0.0f, 5.0f});
    // The corner radius grows by the same amount as the rectangle, which keeps the outline equally
    // wide around the pill's round ends.
    engine::ui::FillRect(ui, pill.Expanded(theme.outline), theme.ink, pill.Height() * 0.5f + theme.outline);
    engine::ui::FillGradient(ui, pill, theme.ink.Shade(0.25f), theme.ink.Shade(0.05f), pill.Height() * 0.5f);
    engine::ui::LabelStyle score;
    score.size = 50.0f;
    score.color = theme.yellow.Shade(0.1f);
    score.outline = theme.ink;
    score.outlineWidth = 4.0f;
    engine::ui::Label(ui, pill.Expanded(-6.0f), _scoreText, score);
    _levelProgress.Draw(ui, LevelProgressRect(), {}, theme.green);

    if (_tapPointShown) DrawTapPoint(ui);

    if (_skipButtonShown) {
        // One value serves the tap target and the button, so scripted input and the drawn state
        // agree.
        const bool pressable = SkipButtonPressable();
        ui.NameTapTarget("_skipButton", SkipButtonRect(), pressable);
        if (_skipButton.Draw(ui, SkipButtonRect(), Translate("BUTTON_SKIP_RING"), pressable)) PressSkip();
    }
}
