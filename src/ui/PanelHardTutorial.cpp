#include "ui/PanelHardTutorial.h"

#include "core/GameServices.h"
#include "engine/core/Easing.h"
#include "engine/assets/JsonReader.h"
#include "engine/ui/Interaction.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiPaint.h"
#include "ui/FingerHand.h"
#include "ui/Popup.h"
#include "ui/UIController.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace {

using namespace engine::ui;

constexpr float kLoopSeconds = 3.2f;
// The throw is shown in a picture card: a court under a blue sky.
constexpr Rect kPicture = Rect::FromCenter({640.0f, 352.0f}, {600.0f, 420.0f});
constexpr float kGroundTop = 478.0f;
// Centre 452 plus radius 38 puts the ball's foot at 490, just below the court's edge at 478, so it
// stands on the court. Fully pulled back, the foot is at 552, still above the card's lower edge at
// 562.
constexpr glm::vec2 kBallRest{540.0f, 452.0f};
constexpr glm::vec2 kPullBack{0.0f, 62.0f};
constexpr glm::vec2 kHoop{640.0f, 268.0f};
constexpr float kBallRadius = 38.0f;

void Ball(UiFrame& ui, glm::vec2 centre, float radius, float spin) {
    const UiTheme& theme = ui.Theme();
    const Color seam = Color::Hex(0x3A1A08);
    FillCircle(ui, centre, radius + theme.outline * 1.4f, theme.ink);
    FillCircleGradient(ui, centre, radius, Color::Hex(0xFFA451), Color::Hex(0xE2561B));
    const glm::vec2 across{std::cos(spin), std::sin(spin)};
    // `across` turned by a quarter, which keeps the two seams at right angles whatever the spin.
    const glm::vec2 along{-across.y, across.x};
    Line(ui, centre - across * radius, centre + across * radius, seam, radius * 0.07f);
    Line(ui, centre - along * radius, centre + along * radius, seam, radius * 0.07f);
    FillCircle(ui, centre + glm::vec2(-radius * 0.38f, -radius * 0.4f), radius * 0.2f, Color::Hex(0xFFFFFF, 70));
}

// A hoop seen from the front: the board, then (HoopFront) the net and the rim.
void HoopBoard(UiFrame& ui, glm::vec2 rim) {
    const UiTheme& theme = ui.Theme();
    const Rect board = Rect::FromCenter(rim + glm::vec2(0.0f, -56.0f), {190.0f, 120.0f});
    SoftShadow(ui, board, 14.0f, theme.shadow, 10.0f, {0.0f, 5.0f});
    FillRect(ui, board.Expanded(theme.outline), theme.ink, 14.0f + theme.outline);
    FillGradient(ui, board, Color::Hex(0xFFFFFF), Color::Hex(0xDCE6F5), 14.0f);
    StrokeRect(ui, Rect::FromCenter(rim + glm::vec2(0.0f, -40.0f), {70.0f, 52.0f}), theme.pink, 4.0f, 5.0f);
}

// Separate from the board so that the ball can be drawn between the two: in front of the board,
// behind the net.
void HoopFront(UiFrame& ui, glm::vec2 rim) {
    const UiTheme& theme = ui.Theme();
    const float half = 52.0f;
    for (int i = 0; i <= 4; ++i) {
        // Gives -52, -26, 0, 26 and 52. The lower ends use 0.6 of that, so the net narrows to 31.2
        // on each side.
        const float x = -half + i * half * 0.5f;
        Line(ui, rim + glm::vec2(x, 2.0f), rim + glm::vec2(x * 0.6f, 52.0f), Color::Hex(0xFFFFFF, 220), 3.0f);
    }
    // Halfway down, the outer strings stand at 0.8 of the rim's half width, which is where this
    // cross string ends.
    Line(ui, rim + glm::vec2(-half * 0.8f, 26.0f), rim + glm::vec2(half * 0.8f, 26.0f), Color::Hex(0xFFFFFF, 200), 3.0f);
    Line(ui, rim + glm::vec2(-half - 3.0f, 0.0f), rim + glm::vec2(half + 3.0f, 0.0f), theme.ink, 13.0f);
    Line(ui, rim + glm::vec2(-half, 0.0f), rim + glm::vec2(half, 0.0f), theme.orange.Shade(-0.1f), 8.0f);
}

} // namespace

Rect PanelHardTutorial::GotItButtonRect() { return Rect::FromCenter({640.0f, 646.0f}, {340.0f, 100.0f}); }

void PanelHardTutorial::Configure(const engine::JsonReader& fields) {
    Panel::Configure(fields);
    if (fields.Failed() || !fields.Optional("gotItDelay", _gotItDelay)) return;
    // Zero passes and means no extra wait; NaN and infinity fail the isfinite test.
    if (!(std::isfinite(_gotItDelay) && _gotItDelay >= 0.0f && _gotItDelay <= 60.0f))
        fields.FailAt("gotItDelay", "must be from 0 to 60 seconds");
}

void PanelHardTutorial::OnAwake() {
    BigButtonStyle style;
    style.tone = Tone::Green;
    style.fontSize = 46.0f;
    _gotItButton = BigButton(style);
}

void PanelHardTutorial::OnPush(bool permanently) {
    Panel::OnPush(permanently);
    _gotItPressable = false;
    _loopTime = 0.0f;
    // With `kPermanently` on, clearing `kIsShow` hides the container at once instead of sliding it
    // out. It goes off again so that the later show does slide.
    _bottomContainerAnimator.SetBool(kPermanently, true);
    _bottomContainerAnimator.SetBool(kIsShow, false);
    _bottomContainerAnimator.SetBool(kPermanently, false);
    // A wait left from an earlier showing would unlock the button early: pushed again after 3 s of
    // a 4.5 s delay, it would fire 1.5 s into the new showing.
    _openGotIt.Stop();
    _openGotIt = StartRoutine(OpenGotIt());
}

engine::Routine PanelHardTutorial::OpenGotIt() {
    co_await engine::WaitGameSeconds(_gotItDelay);
    // Set together with the start of the slide, so taps count while the button is still moving in.
    _gotItPressable = true;
    _bottomContainerAnimator.SetBool(kIsShow, true);
}

void PanelHardTutorial::OnBackKeyPressed() {
    UIController* controller = Controller();
    if (!controller) return;
    const Popup::PopupParams quit = Popup::QuitGame(*controller);
    controller->PushPopup(&quit);
}

void PanelHardTutorial::StartGame(bool gotIt) {
    // One start per showing: the panel is still drawn, and pressable, while it hides.
    _gotItPressable = false;
    GameServices* services = Services();
    if (!services) return;
    if (services->analytics) {
        if (gotIt) services->analytics->LogHardTutorialGotItClick();
        else services->analytics->LogHardTutorialMissClick();
    }
    services->game->Play();
}

void PanelHardTutorial::PressGotIt() {
    if (_gotItPressable) StartGame(true);
}

void PanelHardTutorial::PressMissClick() {
    if (_gotItPressable) StartGame(false);
}

ShowHideLook PanelHardTutorial::Look() const {
    // A whole-screen page fades rather than pops.
    ShowHideLook look;
    look.opacity = Animator().ShowProgress();
    return look;
}

void PanelHardTutorial::DrawThrowLoop(UiFrame& ui) {
    const UiTheme& theme = ui.Theme();
    // Wrapping keeps the remainder, so the loop does not drift: 3.19 s plus a 0.02 s frame becomes
    // 0.01 s, not 0.
    _loopTime = std::fmod(_loopTime + ui.Dt(), kLoopSeconds);
    const float t = _loopTime / kLoopSeconds;
    // 0 - 0.12 the finger comes down; 0.12 - 0.42 it pulls back; 0.42 - 0.75 the ball flies in;
    // then it drops through the net and the loop starts over.
    const float pull = engine::Ease(engine::Easing::SmoothStep, (t - 0.12f) / 0.3f) * (t < 0.42f ? 1.0f : 0.0f);
    // Runs from 0 to 1 while t goes from 0.42 to 0.75, and the clamp holds it at 1 for the drop: t
    // = 0.585 gives 0.5.
    const float flight = std::clamp((t - 0.42f) / 0.33f, 0.0f, 1.0f);
    const float rounding = 34.0f;
    SoftShadow(ui, kPicture, rounding, theme.shadow.WithAlpha(1.6f), theme.shadowSpread * 2.0f, {0.0f, 10.0f});
    FillRect(ui, kPicture.Expanded(theme.outline + 1.0f), theme.ink, rounding + theme.outline);
    FillGradient(ui, kPicture, Color::Hex(0x7CC8FF), Color::Hex(0xD6F0FF), rounding);
    FillGradient(ui, {{kPicture.min.x, kGroundTop}, kPicture.max}, Color::Hex(0xF6B36B), Color::Hex(0xE08A3C), rounding,
                 Corners::Bottom);
    Line(ui, {kPicture.min.x, kGroundTop}, {kPicture.max.x, kGroundTop}, Color::Hex(0xFFFFFF, 160), 4.0f);
    ui.PushClip(kPicture);
    HoopBoard(ui, kHoop);
    // On its way down the ball drops behind the rim and the net.
    const bool throughTheNet = t >= 0.42f && flight > 0.6f;
    // The hoop front is drawn once a frame, here or after the ball. The switch at flight 0.6 does
    // not show: the ball's centre is then at y 217.6 with radius 30.8, so its foot, near 248, is
    // clear of the rim at 268.
    if (!throughTheNet) HoopFront(ui, kHoop);

    glm::vec2 ball = kBallRest + kPullBack * pull;
    float ballRadius = kBallRadius;
    if (t >= 0.42f) {
        // Up over the rim and down into it: a parabola that shrinks with distance.
        const glm::vec2 start = kBallRest + kPullBack;
        const glm::vec2 end = kHoop + glm::vec2(0.0f, -8.0f);
        // 4f(1 - f) is 0 at both ends and 1 in the middle, so the lift peaks at 150 and start and
        // end stay exact. At flight 0.5 the straight line gives y 387 and the ball is at 237.
        ball = glm::mix(start, end, flight) + glm::vec2(0.0f, -150.0f * 4.0f * flight * (1.0f - flight));
        ballRadius = glm::mix(kBallRadius, 26.0f, flight);
        // Flight stays at 1 from here on, so this term alone moves the ball: at t = 0.9 it has
        // fallen 39 units.
        if (t > 0.75f) ball.y += (t - 0.75f) * 260.0f;
    }
    // The aim: a dotted arc from the ball up to the hoop while pulling.
    if (pull > 0.05f && t < 0.42f) {
        const glm::vec2 start = ball;
        // Steps of 0.1 from 0.1 to 0.9 leave out both ends, so no dot lands on the ball's centre
        // or the hoop's. The arc rises and brightens with the pull.
        for (int i = 1; i <= 9; ++i) {
            const float s = i / 10.0f;
            const glm::vec2 dot = glm::mix(start, kHoop, s) + glm::vec2(0.0f, -150.0f * 4.0f * s * (1.0f - s) * pull);
            FillCircle(ui, dot, 7.0f * (1.0f - s * 0.5f), Color::Hex(0xFFFFFF).WithAlpha(0.85f * pull));
        }
    }
    // The ball's shadow on the court.
    FillRect(ui, Rect::FromCenter(kBallRest + glm::vec2(0.0f, kBallRadius + 14.0f), {110.0f, 16.0f}),
             theme.shadow.WithAlpha(1.8f), 8.0f);
    if (t < 0.75f || ball.y < kHoop.y + 60.0f) {
        // Behind the net once it drops through.
        ui.PushClip(t > 0.75f ? Rect{kPicture.min, {kPicture.max.x, kHoop.y + 44.0f}} : kPicture);
        Ball(ui, ball, ballRadius, t * 9.0f);
        ui.PopClip();
    }
    if (throughTheNet) HoopFront(ui, kHoop);
    ui.PopClip();
    if (t < 0.46f) {
        const float touch = engine::Ease(engine::Easing::SmoothStep, t / 0.12f);
        const glm::vec2 finger = kBallRest + kPullBack * pull + glm::vec2(10.0f, 12.0f);
        // Drawn after the card's clip is popped, so the hand may reach over the edge. It starts 40
        // right and 60 below its grip and closes in as `touch` grows.
        DrawFingerHand(ui, finger + glm::vec2(40.0f, 60.0f) * (1.0f - touch), 0.85f, touch);
    }
}

void PanelHardTutorial::DrawContent(UiFrame& ui) {
    const UiTheme& theme = ui.Theme();
    // This animator belongs to the button's container, not to the panel, and it moves on just
    // here, while the page is drawn.
    _bottomContainerAnimator.Advance(ui.Dt());

    LabelStyle title;
    title.size = 50.0f;
    title.color = theme.yellow.Shade(0.15f);
    title.outline = theme.ink;
    title.outlineWidth = 4.5f;
    title.shadow = theme.ink.WithAlpha(0.55f);
    title.shadowOffset = {0.0f, 5.0f};
    Label(ui, Rect::FromCenter({640.0f, 44.0f}, {1100.0f, 62.0f}), Translate("LABEL_HARD_TUTORIAL_TITLE"), title);
    LabelStyle hint;
    hint.size = 32.0f;
    hint.outlineWidth = 3.0f;
    Label(ui, Rect::FromCenter({640.0f, 100.0f}, {1000.0f, 44.0f}), Translate("LABEL_HARD_TUTORIAL_HINT"), hint);
    DrawThrowLoop(ui);

    // The bottom container slides up under the hint once the button may be pressed.
    const ShowHideLook slide = SlideLook(_bottomContainerAnimator, 180.0f);
    {
        ShowHideScope scope(ui, slide, GotItButtonRect().Center());
        if (scope.Visible()) ui.NameTapTarget("_gotItButton", GotItButtonRect(), _gotItPressable);
        if (scope.Visible() && _gotItButton.Draw(ui, GotItButtonRect(), Translate("BUTTON_GOT_IT"), _gotItPressable))
            PressGotIt();
    }
    // Everything else on the screen is the miss-click button (widgets drawn earlier win).
    ui.NameTapTarget("_missClickButton", ui.VisibleArea(), _gotItPressable);
    // Must follow the button: a press there has already cleared the flag through StartGame, so the
    // same tap cannot count twice. The blocker is placed before the delay ends too; PressMissClick
    // then ignores the tap.
    if (InputBlocker(ui, ui.Id("miss-click"), ui.VisibleArea())) PressMissClick();
}
