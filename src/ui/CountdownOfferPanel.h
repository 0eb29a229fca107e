#pragma once

#include "engine/routine/RoutineHandle.h"
#include "engine/ui/BigButton.h"
#include "engine/ui/Interaction.h"
#include "engine/ui/UiAnimator.h"
#include "services/Ads.h"
#include "ui/Panel.h"
#include "ui/ProgressBar.h"
#include "ui/ResultCards.h"

#include <functional>
#include <string>

class IMatchView;

// What the continue and skip panels share after a missed shot: the ball of the current ring
// point inside a count-down ring that can be pressed, the level's score bar, the no-thanks
// button that appears after a delay, and the rewarded video they offer.
//
// The panel's show is a timeline of real seconds from the push (the animation events):
//   0                       OnPush: bar back to 0 (animated), ring full, no-thanks hidden
//   kProgressBarShownAt     OnProgressBarAnimated: the bar to the level's progress
//   kCountDownStartsAt      OnCountDownAnimated: the count-down routine on game time
// Everything stops with the panel: its routines end when its object is deactivated.
class CountdownOfferPanel : public Panel {
public:
    static constexpr float kProgressBarShownAt = 0.3f;   // seconds of real time after the push
    static constexpr float kCountDownStartsAt = 0.5f;

    void OnPush(bool permanently) override;
    void OnHide(bool permanently) override;

    // The animation events.
    void OnProgressBarAnimated();
    virtual void OnCountDownAnimated() = 0;

    // What the panel shows now, for tests and the bot.
    float CountDownFill() const { return _countDownMask; }
    const ::ProgressBar& Bar() const { return _progressBar; }
    bool NoThanksShown() const { return _skipShown; }
    bool CountDownRunning() const { return _countDown.IsRunning(); }
    const std::string& LevelProgressionText() const { return _levelProgressionText; }
    const std::string& BallSprite() const { return _ballSprite; }
    // A video is showing: nothing can be pressed until it reports back.
    bool VideoShowing() const { return _videoShowing; }

protected:
    void OnDisable() override;

    // Fill = 1 - elapsed / `total` every frame (game time) until `noThanksAfter` seconds have
    // passed, then the no-thanks button shows; with `moveOnAtEnd`, the fill runs on until
    // `total` and then `atEnd` runs.
    engine::Routine CountDown(float total, float noThanksAfter, bool moveOnAtEnd, std::function<void()> atEnd);
    // Does nothing once the count-down was stopped in this show.
    void StartCountDown(float total, float noThanksAfter, bool moveOnAtEnd, std::function<void()> atEnd);
    // Stops the count-down for the rest of this show, also one that has not begun yet: a press
    // in the show's first half second must not leave it to start under the video.
    void StopCountDown();
    // The panel is the shown one and no video is running: its buttons act.
    bool Pressable() const;
    // Shows a rewarded video once at a time; `then` runs with the outcome only while this panel
    // still exists (the ads service may answer later).
    void ShowVideo(ADSType type, std::function<void(ADSShowResult)> then);
    // The lose panel; without one the level starts over, so that the player is never stuck.
    void PushLosePanel();
    IMatchView* Match() const;

    // The common card: header, ball, ring (returns whether the ring was clicked), bar.
    bool DrawOfferCard(engine::ui::UiFrame& ui, std::string_view title, engine::ui::Tone tone, bool ringEnabled);
    // The no-thanks button (returns whether it was clicked) while it is shown.
    bool DrawNoThanks(engine::ui::UiFrame& ui);

    static engine::ui::Rect CardRect();
    static engine::ui::Rect RingRect();

    std::string _levelProgressFormat = "{0}/{1}";
    std::string _levelProgressionText;
    ::ProgressBar _progressBar;   // the game's bar, not engine::ui::ProgressBar
    float _countDownMask = 1.0f;   // the ring's fill: the time left
    std::string _ballSprite;       // both ball images (the ball and its blink)
    bool _skipShown = false;       // the no-thanks button
    engine::ui::UiAnimator _animatorSkipBtn{{0.3f, 0.1f}};
    engine::ui::BigButton _wathcADSButton{{engine::ui::Tone::Green, {}, 34.0f, 22.0f, {}}};
    engine::ui::Spring _ringPress{1.0f, 0.0f};

private:
    engine::Routine ShowSteps();

    engine::RoutineHandle _countDown;
    engine::RoutineHandle _showSteps;
    bool _videoShowing = false;
    bool _countDownStopped = false;   // by a press, until the next push
    float _time = 0.0f;   // real seconds since the push, for the ball's blink
};
