// Destructible targets beside the street's hoop, from their real templates and the real pool,
// knocked by a ball of the catalogue under real physics: placing them on the marks, giving them
// back, a hit that breaks a target once, the pass-by slow motion, and a prediction that leaves
// them as they were.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "gameplay/AimingHelper.h"
#include "gameplay/GameObjectPool.h"
#include "gameplay/RingDestructible.h"
#include "gameplay/RingDestructibleController.h"
#include "gameplay/RingDestructibleEmojiController.h"
#include "gameplay/RingDestructibleFixture.h"
#include "gameplay/RingDestructiblesPresset.h"
#include "gameplay/RingPoint.h"

namespace {

using namespace ring_destructible_test;
using engine::SceneObject;
using EmojiType = RingDestructibleEmojiController::EmojiType;

constexpr float kPoseTolerance = 1e-4f;

// Reads the world position of the target's effect point, so the result follows a target that has
// been knocked over and can serve both as an aim point and as a measure of how far it moved.
glm::vec3 TargetCentre(const RingDestructible& target) {
    return target.VFXPoint()->GetTransform().Position();
}

// The mark's transform is read afresh on each call, and both position and rotation must agree with
// it, so a target that merely tipped over in place does not pass.
bool AtItsMark(const RingDestructible& target) {
    const engine::Transform& mark = target.DefaultTransform()->GetTransform();
    const engine::Transform& pose = target.GetTransform();
    // A quaternion and its negative describe the same rotation, hence the absolute value of the
    // dot product. A result above 0.9999 allows a turn of about 1.6 degrees.
    return glm::distance(pose.Position(), mark.Position()) < kPoseTolerance &&
           std::abs(glm::dot(pose.Rotation(), mark.Rotation())) > 1.0f - kPoseTolerance;
}

// Ready for a new shot means that neither one-time flag is set and that gravity is off. Position
// is not part of it, so the tests pair this with AtItsMark.
bool Armed(const RingDestructible& target) {
    return !target.IsDestroyed() && !target.IsSlowMotioned() && !target.Rigidbody()->UseGravity();
}

// Takes one instance of each kind straight from the pool, without the controller, and checks the
// template data that the flight tests below depend on.
TEST(RingDestructibleTargets, EveryKindIsADynamicBodyHangingStillWithAPassByVolumeAnEffectAndABubbleWithTexts) {
    TargetsFixture f;
    ASSERT_TRUE(f.Ready());
    const RingDestructiblesPresset* presset = f.controller->Presset();
    ASSERT_NE(presset, nullptr);
    ASSERT_EQ(presset->ringDestructibles.size(), 3u);
    for (const engine::TemplatePtr& kind : presset->ringDestructibles) {
        SCOPED_TRACE(kind->Path());
        SceneObject* instance = f.pool->Create(kind);
        ASSERT_NE(instance, nullptr);
        const RingDestructible* target = instance->GetComponent<RingDestructible>();
        ASSERT_NE(target, nullptr);
        ASSERT_NE(target->Rigidbody(), nullptr);
        EXPECT_FALSE(target->Rigidbody()->IsKinematic());
        EXPECT_FALSE(target->Rigidbody()->UseGravity());
        const std::vector<engine::Collider*> colliders = instance->GetComponents<engine::Collider>();
        // One trigger among the colliders is enough. It is the volume a ball can pass through,
        // while a solid collider is what it would bounce off.
        EXPECT_TRUE(std::any_of(colliders.begin(), colliders.end(), [](const engine::Collider* c) { return c->IsTrigger(); }));
        EXPECT_NE(target->DestroyVFX(), nullptr);
        EXPECT_NE(target->VFXPoint(), instance);
        EXPECT_FALSE(target->SlowMotionCurve().Empty());
        const RingDestructibleEmojiController* emoji = target->EmojiController();
        ASSERT_NE(emoji, nullptr);
        for (const EmojiType type : {EmojiType::Tease, EmojiType::Shock, EmojiType::Negative})
            EXPECT_FALSE(emoji->Texts(type).empty());
        f.pool->Release(*instance);
    }
}

// The expected index is the random value modulo the number of kinds: 7 mod 3 = 1, the second
// entry.
TEST(RingDestructibleController, RandomValueSevenWithThreeKindsPlacesTheSecondKindOnEveryMarkAndASecondSetupKeepsThem) {
    TargetsFixture f;
    ASSERT_TRUE(f.Ready());
    ASSERT_GE(f.controller->MarkCount(), 1u);
    f.Place(7);
    EXPECT_TRUE(f.controller->IsActive());
    const engine::TemplatePtr& second = f.controller->Presset()->ringDestructibles.at(1);
    // A copy of the slots, so that the comparison after the second setup is made against the
    // original pointers.
    const std::vector<RingDestructible*> first = f.controller->Destructibles();
    for (RingDestructible* target : first) {
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->Object().GetTemplate(), second);
        EXPECT_EQ(target->GetRingPoint(), f.ringPoint);
        EXPECT_TRUE(AtItsMark(*target));
        EXPECT_TRUE(Armed(*target));
    }

    // Knocked off its mark and falling: a second setup without Disable brings the same ones back.
    RingDestructible& moved = f.Target(0);
    // Gravity and a sideways speed of 1 m/s carry the target far beyond the 0.0001 tolerance
    // within 0.3 s.
    moved.Rigidbody()->SetUseGravity(true);
    moved.Rigidbody()->SetVelocity({1.0f, 0.0f, 0.0f});
    f.RunFor(0.3);
    EXPECT_FALSE(AtItsMark(moved));
    // 8 mod 3 = 2 would select the third kind if the slots were empty. Finding the same pointers
    // afterwards shows that occupied marks are kept whatever the new value is.
    f.controller->SedRandomValue(8);
    f.controller->PositionSetup(*f.ringPoint);
    EXPECT_EQ(f.controller->Destructibles(), first);
    EXPECT_TRUE(AtItsMark(moved));
    EXPECT_TRUE(Armed(moved));
    // Running on shows that the old speed was cleared as well. A target put back with its velocity
    // intact would drift off its mark again.
    f.RunFor(0.3);
    EXPECT_TRUE(AtItsMark(moved));   // still again
}

TEST(RingDestructibleController, DisableGivesTheTargetsBackToThePoolAndALaterSetupTakesArmedOnesOfTheNewKind) {
    TargetsFixture f;
    ASSERT_TRUE(f.Ready());
    f.Place(7);
    const engine::TemplatePtr& second = f.controller->Presset()->ringDestructibles.at(1);
    const std::vector<RingDestructible*> placed = f.controller->Destructibles();
    // Counted while the targets are still out, so the count after Disable must be higher by
    // exactly the number placed.
    const int pooledBefore = f.pool->AmountObjectsInPool(second);
    // One target goes back with gravity on, which lets the last loop prove that a reused target is
    // armed again.
    placed[0]->Rigidbody()->SetUseGravity(true);

    f.controller->Disable();
    EXPECT_FALSE(f.controller->IsActive());
    for (RingDestructible* slot : f.controller->Destructibles()) EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(f.pool->AmountObjectsInPool(second), pooledBefore + static_cast<int>(placed.size()));
    // The old pointers are still read here, so the pool has to keep returned targets alive and
    // inactive, not destroy them.
    for (RingDestructible* target : placed) EXPECT_FALSE(target->Object().ActiveSelf());

    f.Place(2);
    const engine::TemplatePtr& third = f.controller->Presset()->ringDestructibles.at(2);
    for (RingDestructible* target : f.controller->Destructibles()) {
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->Object().GetTemplate(), third);
        EXPECT_TRUE(AtItsMark(*target));
    }
    f.controller->Disable();
    f.Place(7);   // the pooled ones of the first kind, armed again
    for (RingDestructible* target : f.controller->Destructibles()) {
        ASSERT_NE(target, nullptr);
        // The pool may hand the targets out in another order, so each one is looked for anywhere
        // in the earlier list.
        EXPECT_NE(std::find(placed.begin(), placed.end(), target), placed.end());
        EXPECT_TRUE(Armed(*target));
        EXPECT_TRUE(AtItsMark(*target));
    }
}

TEST(RingDestructible, AThrownBallBreaksItOnceAsABouncingGoalAndAnotherHitOnlyKnocksItFurther) {
    TargetsFixture f;
    ASSERT_TRUE(f.Ready());
    f.Place(1);
    RingDestructible& target = f.Target(0);
    f.targetsMatch.shooting = true;
    const glm::vec3 aim = TargetCentre(target);
    // From 1.2 m away at 7 m/s the ball arrives after about 0.17 s. The flight ends on the first
    // frame with a recorded hit, and the one second is just an upper limit.
    f.Fly(aim + glm::vec3(0.0f, 0.0f, 1.2f), {0.0f, 0.0f, -7.0f}, 1.0, [&] { return !f.destroyed.empty(); });
    ASSERT_EQ(f.destroyed.size(), 1u);
    EXPECT_EQ(f.destroyed[0].goal.goalType, GoalType::Bouncing);
    EXPECT_EQ(f.destroyed[0].goal.ballType, f.ball->BallType());
    EXPECT_EQ(f.destroyed[0].destructible, &target);
    EXPECT_TRUE(target.IsDestroyed());
    EXPECT_TRUE(target.Rigidbody()->UseGravity());
    EXPECT_TRUE(f.predicted.empty());
    f.RunFor(2.0);
    EXPECT_LT(TargetCentre(target).y, aim.y - 1.0f);   // it fell off its stand

    // On the ground now: hit again, it moves but gives nothing more.
    f.Park();
    const glm::vec3 lying = TargetCentre(target);
    // This flight has no stop condition, so the ball has the whole second to hit again and any
    // second report would show up in the count.
    f.Fly(lying + glm::vec3(0.0f, 0.05f, 1.0f), {0.0f, 0.0f, -6.0f}, 1.0);
    EXPECT_GT(glm::distance(TargetCentre(target), lying), 0.05f);
    EXPECT_EQ(f.destroyed.size(), 1u);

    // A reset arms it again for the next shot.
    f.controller->ResetState(false);
    EXPECT_TRUE(Armed(target));
    EXPECT_TRUE(AtItsMark(target));
}

TEST(RingDestructible, ABallPassingCloseBySlowsTheGameOnlyDuringAShotAndOncePerReset) {
    TargetsFixture f;
    ASSERT_TRUE(f.Ready());
    f.Place(0);
    RingDestructible& target = f.Target(0);
    RingDestructibleEmojiController& emoji = *target.EmojiController();
    // Beside it inside its volume, without touching it.
    const glm::vec3 beside = TargetCentre(target) + glm::vec3(0.42f, 0.0f, 1.5f);
    // Parking the ball after each flight takes it out of the volume, so the next pass enters it
    // anew.
    const auto passBy = [&] {
        // At 8 m/s the ball is level with the target after about 0.19 s, and in 0.5 s it covers
        // some 4 m, which takes it well out on the far side.
        f.Fly(beside, {0.0f, 0.0f, -8.0f}, 0.5);
        f.Park();
    };

    passBy();   // while aiming
    EXPECT_TRUE(f.targetsMatch.slowMotions.empty());
    EXPECT_FALSE(target.IsSlowMotioned());

    f.targetsMatch.shooting = true;
    passBy();
    ASSERT_EQ(f.targetsMatch.slowMotions.size(), 1u);
    EXPECT_FLOAT_EQ(f.targetsMatch.slowMotions[0].duration, 1.7f);
    EXPECT_FLOAT_EQ(f.targetsMatch.slowMotions[0].curve.Evaluate(0.0f), target.SlowMotionCurve().Evaluate(0.0f));
    EXPECT_TRUE(target.IsSlowMotioned());
    EXPECT_FALSE(target.IsDestroyed());   // it was not touched
    EXPECT_TRUE(f.destroyed.empty());
    const auto said = [&](EmojiType type) {
        const std::vector<std::string>& texts = emoji.Texts(type);
        return std::find(texts.begin(), texts.end(), emoji.Text()) != texts.end();
    };
    EXPECT_TRUE(emoji.IsShown());
    // Either list is accepted, since the test does not fix which of the two moods is chosen.
    EXPECT_TRUE(said(EmojiType::Shock) || said(EmojiType::Negative));

    // Still the same shot without a reset, so the flag set by the previous pass has to hold the
    // count at one.
    passBy();
    EXPECT_EQ(f.targetsMatch.slowMotions.size(), 1u);

    f.controller->ResetState(false);
    passBy();
    EXPECT_EQ(f.targetsMatch.slowMotions.size(), 2u);
}

TEST(RingDestructible, APredictionThatHitsATargetReportsItAndLeavesItWhereItWasArmedWithGravityOff) {
    TargetsFixture f;
    ASSERT_TRUE(f.Ready());
    f.Place(2);
    AimingHelper& aim = f.scene.CreateObject("AimingHelper").AddComponent<AimingHelper>();
    aim.SetBall(f.ball->Rigidbody());
    f.ball->Rigidbody()->SetPosition(f.ringPoint->BallStand()->GetTransform().Position());
    f.test.Frames(1);
    aim.SetAimState();
    aim.SaveAimStartPosition();
    aim.Initialize();
    std::vector<glm::vec3> poses;
    // Positions are saved before any prediction and compared exactly later, without a tolerance: a
    // prediction has to restore them, not merely come close.
    for (RingDestructible* target : f.controller->Destructibles()) poses.push_back(target->GetTransform().Position());

    int slowMotionsAhead = 0;
    const engine::Subscription ahead = f.controller->OnPreComputeSlowMotion.Subscribe(
        [&](const engine::Curve&, float duration) { slowMotionsAhead += duration == RingDestructible::SlowMotionDuration; });

    // Drags to either side until a throw runs into a target.
    bool hit = false;
    for (float side = 0.1f; side < 1.0f && !hit; side += 0.05f)
        for (float distance = 0.3f; distance <= 1.0f && !hit; distance += 0.05f)
            for (const float sign : {-1.0f, 1.0f}) {
                // The drag points mostly upwards and leans to one side. With side 0.1 it becomes
                // about (0.0995, 0.995, 0) after normalizing.
                const glm::vec3 drag = glm::normalize(glm::vec3(sign * side, 1.0f, 0.0f));
                aim.Predict(*f.ringPoint, drag, distance, 5.5f, MatchState::Aim);
                // The break leaves just the loop over signs. The !hit conditions then end the two
                // outer loops, so the search stops at the first throw that hits.
                if ((hit = !f.predicted.empty())) break;
            }
    ASSERT_TRUE(hit) << "no drag threw the ball into a target";
    EXPECT_EQ(f.predicted[0].goal.goalType, GoalType::Bouncing);
    EXPECT_TRUE(f.destroyed.empty());
    // At least one, not exactly one, because earlier drags that missed may also have crossed a
    // volume.
    EXPECT_GE(slowMotionsAhead, 1);   // the ball went through its volume on the way in
    EXPECT_TRUE(f.targetsMatch.slowMotions.empty());
    const std::vector<RingDestructible*> targets = f.controller->Destructibles();
    for (std::size_t i = 0; i < targets.size(); ++i) {
        EXPECT_EQ(targets[i]->GetTransform().Position(), poses[i]);
        EXPECT_TRUE(Armed(*targets[i]));
    }
    // Real physics for half a second would reveal any speed or gravity that a prediction had left
    // behind.
    f.RunFor(0.5);
    for (std::size_t i = 0; i < targets.size(); ++i) EXPECT_EQ(targets[i]->GetTransform().Position(), poses[i]);
}

}  // namespace
