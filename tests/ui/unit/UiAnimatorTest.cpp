/*
 * Checks the flag-driven animator that shows and hides widgets, and the looks derived from it.
 * Setting a flag starts a tween, and advancing by a time step moves its progress between 0 and 1.
 * The permanent flag skips the tween and puts the progress at its end at once. No UI host is
 * needed: the tests call the animator directly and step time by hand.
 */
#include "engine/ui/UiAnimator.h"

#include <gtest/gtest.h>

namespace {

using engine::ui::kIsShow;
using engine::ui::kPermanently;
using engine::ui::UiAnimator;

// Six of these steps make 0.1 s, the unit behind the frame counts below.
constexpr float kDt = 1.0f / 60.0f;

void Advance(UiAnimator& animator, int frames) {
    for (int i = 0; i < frames; ++i) animator.Advance(kDt);
}

TEST(UiAnimator, ShowAndHideTweensRunOverTheirDurationsInRealTime) {
    // The first duration is for showing, the second for hiding.
    UiAnimator animator({0.25f, 0.15f});
    EXPECT_FALSE(animator.Visible());
    animator.SetBool(kPermanently, false);
    animator.SetBool(kIsShow, true);
    EXPECT_FLOAT_EQ(animator.ShowProgress(), 0.0f);
    Advance(animator, 6);   // 0.1 s of 0.25
    EXPECT_NEAR(animator.ShowProgress(), 0.4f, 1e-5f);
    EXPECT_TRUE(animator.Animating());
    // Fifteen steps of 1/60 may add up to slightly less than 0.25 in floating point, so this check
    // has a tolerance and one more frame comes before the exact one.
    Advance(animator, 9);   // 0.25 s
    EXPECT_NEAR(animator.ShowProgress(), 1.0f, 1e-5f);
    Advance(animator, 1);
    EXPECT_FLOAT_EQ(animator.ShowProgress(), 1.0f);
    EXPECT_FALSE(animator.Animating());

    animator.SetBool(kIsShow, false);
    Advance(animator, 3);   // 0.05 s of 0.15
    // Hiding runs from 1 down: a third of 0.15 s has passed, so two thirds are left.
    EXPECT_NEAR(animator.ShowProgress(), 2.0f / 3.0f, 1e-5f);
    Advance(animator, 6);
    EXPECT_FLOAT_EQ(animator.ShowProgress(), 0.0f);
    EXPECT_FALSE(animator.Visible());
}

TEST(UiAnimator, PermanentlyJumpsStraightToTheEndState) {
    UiAnimator animator;
    animator.SetBool(kPermanently, true);
    animator.SetBool(kIsShow, true);
    EXPECT_FLOAT_EQ(animator.ShowProgress(), 1.0f) << "no frame needed";
    animator.SetBool(kIsShow, false);
    EXPECT_FLOAT_EQ(animator.ShowProgress(), 0.0f);
    // A show that is animating jumps to its end when it becomes permanent.
    animator.SetBool(kPermanently, false);
    animator.SetBool(kIsShow, true);
    Advance(animator, 3);
    EXPECT_GT(animator.ShowProgress(), 0.0f);
    EXPECT_LT(animator.ShowProgress(), 1.0f);
    // Only the permanent flag changes here; the show flag was already set and its tween was under
    // way.
    animator.SetBool(kPermanently, true);
    EXPECT_FLOAT_EQ(animator.ShowProgress(), 1.0f);
}

TEST(UiAnimator, FlagsAreKnownByNameOrByIdAndEachHasItsOwnTween) {
    UiAnimator animator({0.2f, 0.2f});
    EXPECT_FALSE(animator.GetBool("Mimize")) << "a flag never set is clear";
    EXPECT_FLOAT_EQ(animator.Progress(engine::ui::AnimatorParameterId("Mimize")), 0.0f);
    animator.SetBool("Mimize", true);
    EXPECT_TRUE(animator.GetBool(engine::ui::AnimatorParameterId("Mimize")));
    // 0.1 s of a 0.2 s tween is half-way.
    Advance(animator, 6);
    EXPECT_NEAR(animator.Progress(engine::ui::AnimatorParameterId("Mimize")), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(animator.ShowProgress(), 0.0f) << "other flags are untouched";
    // A name turns into its id at compile time, so a constant and a string can address the same
    // flag.
    static_assert(engine::ui::AnimatorParameterId("IsShow") == kIsShow);
    static_assert(kIsShow != kPermanently);
}

TEST(UiAnimator, ABadTimeStepChangesNothing) {
    UiAnimator animator;
    animator.SetBool(kIsShow, true);
    // A NaN added to the progress would stay there for good, and a negative step would run the
    // tween backwards.
    animator.Advance(std::numeric_limits<float>::quiet_NaN());
    animator.Advance(-1.0f);
    EXPECT_FLOAT_EQ(animator.ShowProgress(), 0.0f);
}

TEST(UiAnimator, PopLookIsInvisibleHiddenAndFullSizeShown) {
    UiAnimator animator;
    EXPECT_FLOAT_EQ(engine::ui::PopLook(animator).opacity, 0.0f);
    animator.SetBool(kIsShow, true);
    Advance(animator, 5);
    const float growing = engine::ui::PopLook(animator).scale;
    EXPECT_GT(growing, 0.7f);
    // The limit lies above 1 to leave room for a pop that overshoots its full size.
    EXPECT_LT(growing, 1.05f);
    Advance(animator, 60);
    EXPECT_FLOAT_EQ(engine::ui::PopLook(animator).scale, 1.0f);
    EXPECT_FLOAT_EQ(engine::ui::PopLook(animator).opacity, 1.0f);
    // Once shown, the slide has used up its 80 units and the widget sits in its own place.
    EXPECT_FLOAT_EQ(engine::ui::SlideLook(animator, 80.0f).offset.y, 0.0f);
}

} // namespace
