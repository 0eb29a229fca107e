#include "ui/PanelTutorial.h"

#include "core/GameServices.h"
#include "engine/core/Easing.h"
#include "engine/assets/JsonReader.h"
#include "engine/time/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiPaint.h"
#include "ui/FingerHand.h"
#include "ui/UIController.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace {

using namespace engine::ui;

constexpr float kHintLoopSeconds = 1.8f;
constexpr float kPullDistance = 110.0f;   // design units the hand pulls back (down) from the marker

} // namespace

void PanelTutorial::Configure(const engine::JsonReader& fields) {
    // A read that returns false ends the chain, and the fields after it keep their values.
    fields.Optional("leftTapHelpPosition", leftTapHelpPosition) &&
        fields.Optional("rightTapHelpPosition", rightTapHelpPosition) &&
        fields.Optional("delayBeforeTutorial", delayBeforeTutorial);
}

void PanelTutorial::Awake() {
    _controller = UIController::Instance();
    if (!_controller) {
        spdlog::error("[PanelTutorial] no UIController in the scene: the finger hint stays away");
        return;
    }
    _controller->topPanels.tutorial = this;
    if (IMatch* match = Match())
        _ringPointChanged = match->OnRingPointChanged().Subscribe([this](bool) { StartTimerForTutorial(); });
    GetTransform().SetLocalScale(glm::vec3(1.0f));
    // The controller may have shown its first panel before this took over.
    const Panel* top = _controller->TopPanel();
    if (top && top->haveFingerTutorial) ShowTutorial();
}

IMatch* PanelTutorial::Match() const {
    GameServices* services = _controller ? _controller->Services() : nullptr;
    return services ? services->match.get() : nullptr;
}

bool PanelTutorial::TutorialOver() const {
    IMatch* match = Match();
    if (!match) return false;
    const profile::Profile* player = match->PlayerProfile();
    return player && player->system.tutorialIsFinished;
}

bool PanelTutorial::WantedByTopPanel() const {
    return _controller && !_controller->Stack().empty() && _controller->Stack().back()->haveFingerTutorial;
}

void PanelTutorial::ShowTutorial() {
    IMatch* match = Match();
    if (match && match->tutorialParameter() == TutorialParameter::Off) return;
    if (TutorialOver()) return;
    _leftPanel = IsBallPositionLeft(match ? match->CurrentRingPointIndx() : 0);
    _anim.SetBool(kShow, true);
    _tapMarkersShown = true;
}

void PanelTutorial::HideTutorial() {
    _anim.SetBool(kShow, false);
    _waiting.Stop();
    // The marker goes at once, while the hand and the caption fade out with the overlay.
    _tapMarkersShown = false;
}

void PanelTutorial::StartTimerForTutorial() {
    IMatch* match = Match();
    _leftPanel = IsBallPositionLeft(match ? match->CurrentRingPointIndx() : 0);
    _waiting.Stop();
    _waiting = StartRoutine(WaitAndShow(kShowDelay));
}

engine::Routine PanelTutorial::WaitAndShow(double seconds) {
    const double until = GetTime().GameTime() + seconds;
    co_await engine::WaitUntil([this, until] {
        IMatch* match = Match();
        if (GetTime().GameTime() + engine::Time::kEpsilon < until) return false;
        return !match || (!match->SlowmotionIsPlaying() && !match->IsWaitingForEndRound());
    });
    const bool dimmed = _controller && _controller->IsBlackBackgroundActive();
    if (!_pointerHeld && !dimmed && WantedByTopPanel()) ShowTutorial();
}

void PanelTutorial::OnUi(UiFrame& ui) {
    const bool down = ui.PointerDown();
    const bool pressed = down && !_pointerHeld;
    _pointerHeld = down;
    if (pressed && WantedByTopPanel()) {
        HideTutorial();
        StartTimerForTutorial();
    }
    _anim.Advance(ui.Dt());
    _time += ui.Dt();
    // A match's hint waits for the pull it is to show (found a few frames after a ring point is
    // set up); without a match it stands at the side's marker.
    const float shown = _anim.Progress(kShow);
    const IMatch* match = shown > 0.0f ? Match() : nullptr;
    const UiScale& scale = ui.Scale();
    const std::optional<PullHint> pull = match ? match->TutorialPull(scale.canvasSize * scale.scale, scale.dpi) : std::nullopt;
    _drawnOpacity = pull || !match || !match->HasMatch() ? shown : 0.0f;
    if (_drawnOpacity > 0.0f) Draw(ui, pull);
}

void PanelTutorial::Draw(UiFrame& ui, const std::optional<PullHint>& pull) {
    const UiTheme& theme = ui.Theme();
    const Rect canvas = ui.Canvas();
    ui.PushTransform({0.0f, 0.0f}, 1.0f, (canvas.Size() - glm::vec2(1280.0f, 720.0f)) * 0.5f, _drawnOpacity);
    // At the ball, pulling the way that scores; without a known pull, at the side's marker.
    glm::vec2 marker = _leftPanel ? leftTapHelpPosition : rightTapHelpPosition;
    glm::vec2 drag{0.0f, kPullDistance};
    if (pull) {
        marker = ui.FromScreen(pull->ball);
        drag = ui.FromScreen(pull->ball + pull->drag) - marker;
    }
    const float t = std::fmod(_time, kHintLoopSeconds) / kHintLoopSeconds;
    // 0 - 0.15 the finger touches down; 0.15 - 0.65 it pulls back; then it lets go and lifts.
    const float touch = engine::Ease(engine::Easing::SmoothStep, t / 0.15f) * (1.0f - engine::Ease(engine::Easing::SmoothStep, (t - 0.72f) / 0.2f));
    const float pulled = engine::Ease(engine::Easing::SmoothStep, (t - 0.15f) / 0.5f) * (t < 0.72f ? 1.0f : 0.0f);

    if (_tapMarkersShown) {
        // The marker pulses where the finger goes down.
        const float pulse = std::fmod(_time * 1.4f, 1.0f);
        StrokeCircle(ui, marker, 30.0f + 34.0f * pulse, Color::Hex(0xFFFFFF).WithAlpha(0.9f * (1.0f - pulse)), 5.0f);
        FillCircle(ui, marker, 24.0f, theme.yellow.WithAlpha(0.35f));
        StrokeCircle(ui, marker, 24.0f, Color::Hex(0xFFFFFF), 4.0f);
    }
    DrawFingerHand(ui, marker + drag * pulled + glm::vec2(36.0f, 40.0f) * (1.0f - touch), 0.9f, 0.35f + 0.65f * touch);
    // Over the hand: the way it pulls, as a dashed line behind the finger, and a ring where it
    // lets go.
    const float length = glm::length(drag);
    if (length > 1.0f) {
        const glm::vec2 along = drag / length;
        for (float d = 6.0f; d < length * pulled - 4.0f; d += 14.0f)
            Line(ui, marker + along * d, marker + along * std::min(d + 7.0f, length * pulled - 4.0f), theme.ink.WithAlpha(0.8f), 5.0f);
        if (_tapMarkersShown) {
            StrokeCircle(ui, marker + drag, 11.0f, theme.ink.WithAlpha(0.85f), 6.0f);
            StrokeCircle(ui, marker + drag, 11.0f, theme.yellow, 3.0f);
        }
    }

    LabelStyle caption;
    caption.size = 30.0f;
    caption.outlineWidth = 3.0f;
    // The caption floats above the marker, its tail pointing down at it.
    const Rect bubble = Rect::FromCenter(marker + glm::vec2(0.0f, -96.0f), {300.0f, 64.0f});
    const glm::vec2 tail[] = {{marker.x - 16.0f, bubble.max.y - 2.0f}, {marker.x + 16.0f, bubble.max.y - 2.0f},
                              {marker.x, bubble.max.y + 18.0f}};
    const glm::vec2 tailOutline[] = {{marker.x - 20.0f, bubble.max.y}, {marker.x + 20.0f, bubble.max.y},
                                     {marker.x, bubble.max.y + 23.0f}};
    SoftShadow(ui, bubble, 32.0f, theme.shadow, 10.0f, {0.0f, 4.0f});
    FillConvex(ui, tailOutline, 3, theme.ink);
    FillRect(ui, bubble.Expanded(theme.outline), theme.ink, 32.0f + theme.outline);
    FillGradient(ui, bubble, theme.blue.Shade(0.2f), theme.blue.Shade(-0.1f), 32.0f);
    FillConvex(ui, tail, 3, theme.blue.Shade(-0.1f));
    caption.outline = theme.blue.Shade(-0.6f);
    Label(ui, bubble.Expanded({-18.0f, -6.0f}), _controller->Translate("LABEL_TUTORIAL_HINT"), caption);
    ui.PopTransform();
}
