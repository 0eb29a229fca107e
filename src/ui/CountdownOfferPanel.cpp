#include "ui/CountdownOfferPanel.h"

#include "core/GameServices.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelCard.h"
#include "engine/ui/UiPaint.h"
#include "ui/UIController.h"

#include <spdlog/spdlog.h>

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace {

using namespace engine::ui;

// In design units the card spans x 320 to 960 and y 72 to 672. The ring takes y 180 to 404, and
// the bar lies below it at y 432 to 472.
constexpr Rect kOfferCard = Rect::FromCenter({640.0f, 372.0f}, {640.0f, 600.0f});
constexpr glm::vec2 kOfferRingCentre{640.0f, 292.0f};
constexpr float kOfferRingRadius = 112.0f;
constexpr Rect kOfferBar = Rect::FromCenter({660.0f, 452.0f}, {420.0f, 40.0f});

// The level's goal, or 0 when there is no match or no current card.
int OfferTargetOf(const IMatchView* match) {
    const auto card = match ? match->CurrentLevelCard() : std::nullopt;
    return card ? card->goal : 0;
}

} // namespace

Rect CountdownOfferPanel::CardRect() { return kOfferCard; }
Rect CountdownOfferPanel::RingRect() { return Rect::FromCenter(kOfferRingCentre, glm::vec2(kOfferRingRadius * 2.0f)); }

IMatchView* CountdownOfferPanel::Match() const {
    GameServices* services = Services();
    return services ? services->match.get() : nullptr;
}

void CountdownOfferPanel::OnPush(bool permanently) {
    Panel::OnPush(permanently);
    IMatchView* match = Match();
    _ballSprite = match ? match->BallSpriteForRing(match->CurrentRingPointIndx()) : std::string();
    _progressBar.SetValue(0.0f, true);
    _countDownMask = 1.0f;
    _levelProgressionText = FormatPoints(_levelProgressFormat, 0, OfferTargetOf(match));
    _skipShown = false;
    _animatorSkipBtn.SetBool(kPermanently, true);
    _animatorSkipBtn.SetBool(kIsShow, false);
    _animatorSkipBtn.SetBool(kPermanently, false);
    _videoShowing = false;
    _countDownStopped = false;
    _time = 0.0f;
    _countDown.Stop();
    _showSteps.Stop();
    if (IsLive()) _showSteps = StartRoutine(ShowSteps());
}

void CountdownOfferPanel::OnHide(bool permanently) {
    Panel::OnHide(permanently);
    _showSteps.Stop();
    _countDown.Stop();
}

void CountdownOfferPanel::OnDisable() {
    Panel::OnDisable();
    // A video that has not answered yet must not leave the flag set on a disabled panel.
    _videoShowing = false;
}

engine::Routine CountdownOfferPanel::ShowSteps() {
    co_await engine::WaitRealSeconds(kProgressBarShownAt);
    OnProgressBarAnimated();
    // Waits only for the difference, 0.5 - 0.3 = 0.2 seconds, because the first wait has already
    // passed.
    co_await engine::WaitRealSeconds(kCountDownStartsAt - kProgressBarShownAt);
    OnCountDownAnimated();
}

void CountdownOfferPanel::OnProgressBarAnimated() {
    IMatchView* match = Match();
    _progressBar.SetValue(match ? match->ProgressValue() : 0.0f, true);
    _levelProgressionText = FormatPoints(_levelProgressFormat, match ? match->PointsCount() : 0, OfferTargetOf(match));
}

void CountdownOfferPanel::StartCountDown(float total, float noThanksAfter, bool moveOnAtEnd, std::function<void()> atEnd) {
    _countDown.Stop();
    if (IsLive() && !_countDownStopped) _countDown = StartRoutine(CountDown(total, noThanksAfter, moveOnAtEnd, std::move(atEnd)));
}

void CountdownOfferPanel::StopCountDown() {
    _countDown.Stop();
    _countDownStopped = true;
}

engine::Routine CountdownOfferPanel::CountDown(float total, float noThanksAfter, bool moveOnAtEnd, std::function<void()> atEnd) {
    // A total of 0 would divide by zero: the ring is then simply empty.
    auto fillAt = [total](double elapsed) { return total > 0.0f ? 1.0f - static_cast<float>(elapsed) / total : 0.0f; };
    // Elapsed time is taken from this one start each frame, not summed, and both loops share it,
    // so the delay counts towards `total`. With a total of 5 and a delay of 2, no-thanks appears
    // at a fill of 1 - 2/5 = 0.6, and `atEnd` runs 3 seconds later.
    const double start = GetTime().GameTime();
    for (double elapsed = 0.0; elapsed < noThanksAfter; elapsed = GetTime().GameTime() - start) {
        _countDownMask = fillAt(elapsed);
        co_await engine::NextFrame();
    }
    // Shown where the delay ends, not a frame before it.
    _countDownMask = fillAt(std::min(noThanksAfter, total));
    _skipShown = true;
    _animatorSkipBtn.SetBool(kIsShow, true);
    // Without `moveOnAtEnd` the ring stays at the fill it had when the delay ended, and `atEnd` is
    // dropped.
    if (!moveOnAtEnd) co_return;
    for (double elapsed = GetTime().GameTime() - start; elapsed < total; elapsed = GetTime().GameTime() - start) {
        _countDownMask = fillAt(elapsed);
        co_await engine::NextFrame();
    }
    _countDownMask = 0.0f;
    if (atEnd) atEnd();
}

// The video flag blocks a second press while one is showing, and the top-panel test blocks presses
// when another panel covers this one.
bool CountdownOfferPanel::Pressable() const {
    const UIController* controller = Controller();
    return !_videoShowing && controller && controller->TopPanel() == this && Animator().GetBool(kIsShow);
}

void CountdownOfferPanel::ShowVideo(ADSType type, std::function<void(ADSShowResult)> then) {
    GameServices* services = Services();
    if (!services || !services->ads) {
        spdlog::warn("[{}] no ads to show {}: counted as failed", ClassName(), ToString(type));
        // Here `then` runs before ShowVideo returns, so callers must be ready for an immediate
        // answer.
        then(ADSShowResult::Failed);
        return;
    }
    _videoShowing = true;
    engine::Ref<CountdownOfferPanel> self(this);
    services->ads->Show(type, [self, then = std::move(then)](ADSShowResult result) {
        CountdownOfferPanel* panel = self.Get();
        // This check has to precede `then`, which may hold a plain pointer to the panel, as
        // ContinuePanel's callback does. The flag is cleared first so that `then` finds no video
        // running.
        if (!panel) return;
        panel->_videoShowing = false;
        then(result);
    });
}

void CountdownOfferPanel::PushLosePanel() {
    UIController* controller = Controller();
    if (controller && controller->PushPanel("LosePanel")) return;
    spdlog::warn("[{}] no LosePanel to go to: the level starts over", ClassName());
    if (GameServices* services = Services(); services && services->game) services->game->Restart(true);
}

bool CountdownOfferPanel::DrawOfferCard(UiFrame& ui, std::string_view title, Tone tone, bool ringEnabled) {
    // Drawing also advances the clock and the bar, so call this once per frame.
    _time += ui.Dt();
    _progressBar.Step();
    const UiTheme& theme = ui.Theme();
    PanelCardStyle style;
    style.header = tone;
    PanelCard(ui, kOfferCard, title, style);

    // The ring glows and breathes a little while it may be pressed: a finger wants to touch it.
    const Interaction ring = Interact(ui, ui.Id("_countdownZoneButton"), RingRect(), ringEnabled);
    ui.NameTapTarget("_countdownZoneButton", RingRect(), ringEnabled);
    _ringPress.Advance(ring.held && ring.hovered ? 0.92f : 1.0f, ui.Dt(), 900.0f, 22.0f);
    // The idle swing is 2.5% either way, 0.975 to 1.025, multiplied by the press spring, which
    // heads for 0.92 while held.
    const float breathe = ringEnabled ? 1.0f + 0.025f * std::sin(_time * 4.0f) : 1.0f;
    ui.PushTransform(kOfferRingCentre, _ringPress.value * breathe);
    FillCircle(ui, kOfferRingCentre, kOfferRingRadius * 0.98f, ToneColor(theme, tone).Shade(0.75f));
    // The blink image: a soft halo of the same ball pulsing behind it.
    const float blink = 0.5f + 0.5f * std::sin(_time * 5.0f);
    FillCircle(ui, kOfferRingCentre, kOfferRingRadius * (0.7f + 0.08f * blink), Color::Hex(0xFFFFFF, static_cast<std::uint8_t>(90 + 80 * blink)));
    DrawBall(ui, kOfferRingCentre, kOfferRingRadius * 0.66f, _ballSprite, _time * 0.6f);
    DrawCountdownRing(ui, kOfferRingCentre, kOfferRingRadius, _countDownMask);
    ui.PopTransform();

    DrawScoreBar(ui, kOfferBar, _progressBar.SliderValue(), _levelProgressionText);
    return ring.clicked && ringEnabled;
}

bool CountdownOfferPanel::DrawNoThanks(UiFrame& ui) {
    // Advanced before the early return, so the animator keeps moving even on frames where nothing
    // is drawn.
    _animatorSkipBtn.Advance(ui.Dt());
    if (!_skipShown || !_animatorSkipBtn.Visible()) return false;
    const float shown = _animatorSkipBtn.ShowProgress();
    const Rect rect = Rect::FromCenter({640.0f, kOfferCard.max.y - 46.0f}, {300.0f, 54.0f});
    const bool enabled = Pressable();
    // The button rises as it fades in: at progress 0.25 it is 15 units low with opacity 0.25.
    ui.PushTransform(rect.Center(), 1.0f, {0.0f, (1.0f - shown) * 20.0f}, shown);
    const Interaction input = Interact(ui, ui.Id("_skipADSButton"), rect, enabled);
    ui.NameTapTarget("_skipADSButton", rect, enabled);
    LabelStyle text;
    text.size = 30.0f;
    text.color = input.hovered ? ui.Theme().ink : Color::Hex(0x7A86A8);
    text.outlineWidth = 0.0f;
    text.shadow.a = 0;
    Label(ui, rect, Translate("BUTTON_NO_THANKS"), text);
    // The underline is measured from the translated text, so it fits in any language.
    FillRect(ui, Rect::FromCenter({640.0f, rect.max.y - 8.0f}, {MeasureLabel(ui, Translate("BUTTON_NO_THANKS"), text).x, 2.5f}),
             text.color, 1.0f);
    ui.PopTransform();
    return input.clicked && enabled;
}
