// The ring point's mutator on the street's ring point with real physics: board motions and their
// speeds, the moving board as a kinematic body that the hoop's triggers and net follow, the
// hiding cycle, walls rebuilt where the ring point moved to, poles, tutorial and bonus.

#include <cmath>
#include <optional>
#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/physics/Cloth.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/RigidBody.h"
#include "gameplay/Ring.h"
#include "gameplay/RingPointMutatorFixture.h"

namespace {

using namespace mutator_test;

// Drives the ring point's mutator through rolls of motion, hiding, walls and bonus, and checks the
// board, hoop, walls and poles that result. A test changes the station's settings, applies them,
// rolls a motion and steps frames, then compares the scene or the physics bodies with the
// mutator's own curve or with worked numbers. Changed settings take effect through Apply, which
// hands over a copy, so it has to come before the roll that relies on them. Most checks on
// positions go through this helper, which reports both points when they are too far apart.
void ExpectWithin(glm::vec3 actual, glm::vec3 expected, float tolerance, const std::string& what = {}) {
    EXPECT_LE(glm::distance(actual, expected), tolerance)
        << what << " at (" << actual.x << ", " << actual.y << ", " << actual.z << "), expected (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

// The name becomes part of the test's name, so it has to be unique and made of letters and digits.
struct MotionCase {
    const char* name;
    MoveType move;
    float multiplier;   // the remote speed of this motion; the others are 7
    float time;         // s of fixed time
    glm::vec3 offset;   // from the board's rest position
};

class BoardMotions : public testing::TestWithParam<MotionCase> {};

// Distance 0.6 m, speed 1, no displacement, swing 30 degrees at radius 1.6; the curve goes up and
// back down over a period, 0.5 at a quarter.
TEST_P(BoardMotions, FollowTheirCurveAtTheirRemoteSpeed) {
    MutatorStation f;
    ASSERT_TRUE(f.Ready());
    const MotionCase& c = GetParam();
    // The other motions get a speed of 7, so a mutator that asked for the wrong motion's speed
    // would land visibly elsewhere.
    f.settings->speedMultiplicator = [&c](MoveType move) { return move == c.move ? c.multiplier : 7.0f; };
    f.Apply();
    // Removes the random time offset, without which the expected positions could not be written
    // down as fixed numbers.
    f.mutator->SetFixedTimeDisplacement(0.0f);
    f.Roll(c.move);
    // Subtracting the rest position leaves the pure motion, so the table does not depend on where
    // the board sits in the template.
    ExpectWithin(f.mutator->BoardLocalPositionAt(c.time) - f.board->DefaultLocalPosition(), c.offset, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoardMotions,
    testing::Values(MotionCase{"VerticalAtAQuarterPeriod", MoveType::Vertical, 1, 2.5f, {0, 0.3f, 0}},
                    MotionCase{"VerticalTenSecondsLaterIsThereAgain", MoveType::Vertical, 1, 12.5f, {0, 0.3f, 0}},
                    MotionCase{"VerticalAtTheTop", MoveType::Vertical, 1, 5, {0, 0.6f, 0}},
                    MotionCase{"VerticalTwiceAsFast", MoveType::Vertical, 2, 2.5f, {0, 0.6f, 0}},
                    MotionCase{"HorizontalAtThreeQuarters", MoveType::Horizontal, 1, 7.5f, {0.3f, 0, 0}},
                    MotionCase{"HorizontalAtHalfSpeed", MoveType::Horizontal, 0.5f, 5, {0.3f, 0, 0}},
                    MotionCase{"SwingAtRest", MoveType::Swing, 1, 0, {0, 0, 0}},
                    MotionCase{"SwingAtItsWidest", MoveType::Swing, 1, 5, {-1.28f, 0.342975f, 0}},
                    MotionCase{"SwingAtAQuarterSpeed", MoveType::Swing, 0.25f, 10, {-0.662577f, 0.0872302f, 0}},
                    MotionCase{"NoMotionStaysAtRest", MoveType::None, 1, 3, {0, 0, 0}}),
    [](const testing::TestParamInfo<MotionCase>& info) { return std::string(info.param.name); });

TEST(RingPointMutator, PutsAMovingBoardWhereItsCurveSaysAfterEveryPhysicsStep) {
    for (const MoveType move : {MoveType::Vertical, MoveType::Horizontal, MoveType::Swing}) {
        SCOPED_TRACE(static_cast<int>(move));
        // A new station for each motion, so no pose or joint is carried over. The random time
        // offset is left in, since the rule must hold at whatever point of the curve the board
        // starts.
        MutatorStation f;
        ASSERT_TRUE(f.Ready());
        f.Roll(move);
        EXPECT_TRUE(f.ringPoint->IsMoving());
        const engine::Time& time = f.test.engine->GetTime();
        for (int frame = 0; frame < 60; ++frame) {
            f.test.Frames(1);
            const auto t = static_cast<float>(time.FixedTime());
            // The time is read after the frame and must match the step just made. The board can
            // move up to 3.6 mm in a step, so one that lags a step behind can miss the 0.1 mm
            // tolerance.
            ExpectWithin(f.board->GetTransform().LocalPosition(), f.mutator->BoardLocalPositionAt(t), 1e-4f, "board");
        }
    }
}

// Follows one board from hanging to carried and back. The two states exclude each other: a hanging
// board is dynamic with a joint, a carried one is kinematic without.
TEST(RingPointMutator, CarriesAMovingBoardAsAKinematicBodyAndHangsAStillOneBackOnItsHinge) {
    MutatorStation f;
    ASSERT_TRUE(f.Ready());
    auto* body = f.board->Object().GetComponent<engine::RigidBody>();
    auto* hinge = f.board->Object().GetComponent<engine::HingeJoint>();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(hinge, nullptr);
    f.test.Frames(1);
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_TRUE(hinge->HasJoint());

    f.Roll(MoveType::Swing);
    f.test.Frames(50);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_FALSE(hinge->HasJoint()) << "nothing holds a carried board back";
    EXPECT_GT(glm::distance(f.board->GetTransform().LocalPosition(), f.board->DefaultLocalPosition()), 0.05f);

    // The checks directly below run before any frame, so the roll itself has to make the body
    // dynamic and put it back at rest. The joint is checked later, after the physics has run.
    f.Roll(MoveType::None);
    EXPECT_FALSE(f.ringPoint->IsMoving());
    EXPECT_FALSE(body->IsKinematic());
    ExpectWithin(f.board->GetTransform().LocalPosition(), f.board->DefaultLocalPosition(), 1e-5f, "at rest");
    f.test.Frames(50);
    EXPECT_TRUE(hinge->HasJoint());
    // Looser than the check before it, because the board now hangs on its hinge under real physics
    // and may settle a little.
    ExpectWithin(f.board->GetTransform().LocalPosition(), f.board->DefaultLocalPosition(), 0.01f, "hanging");
    EXPECT_NEAR(hinge->Angle(), 0.0f, 1.0f);
}

TEST(RingPointMutator, AStillBoardHangsWhereItsRingPointWasPlacedAfterItMovedOrStoppedMoving) {
    MutatorStation f;
    ASSERT_TRUE(f.Ready());
    auto* hinge = f.board->Object().GetComponent<engine::HingeJoint>();
    // Placed further down the street, as a segment from the pool is.
    f.ringPoint->Object().GetTransform().SetPosition({6.0f, 0.5f, -20.0f});
    // The reset comes after the move, so that the hinge is set up for the new place.
    f.ringPoint->FullReset();
    f.test.Frames(50);
    ExpectWithin(f.board->GetTransform().LocalPosition(), f.board->DefaultLocalPosition(), 0.01f, "placed");
    EXPECT_NEAR(hinge->Angle(), 0.0f, 1.0f);
    // Carried off its rest, then still again on a new roll after the ring point moved once more.
    f.Roll(MoveType::Horizontal);
    f.test.Frames(50);
    // The ring point moves about 22 m while its board is being carried. A hinge that still held on
    // to the earlier place would pull the board far from its local rest position once it is
    // dynamic again.
    f.ringPoint->Object().GetTransform().SetPosition({-3.0f, 0.0f, -40.0f});
    f.Roll(MoveType::None);
    f.test.Frames(50);
    ExpectWithin(f.board->GetTransform().LocalPosition(), f.board->DefaultLocalPosition(), 0.01f, "still again");
    EXPECT_NEAR(hinge->Angle(), 0.0f, 1.0f);
}

// Where a collider's own body (a trigger's) stands in the world.
glm::vec3 BodyPosition(engine::Scene& scene, const engine::SceneObject& object) {
    const auto* collider = object.GetComponent<engine::Collider>();
    engine::PhysicsScene* physics = engine::PhysicsScene::Of(scene);
    // Asks the physics world, not the scene transform, because the two can differ by a step.
    // Without a collider or a physics scene the result is a point at 1e9 on each axis.
    return collider && physics ? physics->World().GetPosition(collider->Handle()) : glm::vec3(1e9f);
}

// The plain mean of the cloth's nodes, which evens out the swing of single cords. A net without
// nodes gives the origin, not a division by zero.
glm::vec3 NetCentre(const engine::Cloth& net) {
    std::vector<glm::vec3> nodes;
    net.GetNodes(nodes);
    glm::vec3 sum(0.0f);
    for (const glm::vec3& node : nodes) sum += node;
    return nodes.empty() ? sum : sum / static_cast<float>(nodes.size());
}

TEST(RingPointMutator, TheHoopsTriggersAndNetFollowTheMovingBoardInRealAndHandSteps) {
    MutatorStation f;
    ASSERT_TRUE(f.Ready());
    SceneObject* income = f.ringPoint->Object().Find("Board/Ring/Income");
    SceneObject* goal = f.ringPoint->Object().Find("Board/Ring/Goal");
    engine::Cloth* net = f.ringPoint->RingNet();
    ASSERT_NE(income, nullptr);
    ASSERT_NE(goal, nullptr);
    ASSERT_NE(net, nullptr);
    const SceneObject& hoop = f.ringPoint->GetRing()->Object();
    // The offsets from the hoop are taken while the board is still at rest. Later checks subtract
    // the hoop's new position and expect the same offsets again.
    const glm::vec3 incomeOffset = BodyPosition(f.scene, *income) - hoop.GetTransform().Position();
    const glm::vec3 goalOffset = BodyPosition(f.scene, *goal) - hoop.GetTransform().Position();
    const glm::vec3 netOffset = NetCentre(*net) - hoop.GetTransform().Position();
    const glm::vec3 start = hoop.GetTransform().Position();

    // Up at its fastest: 0.18 m/s, under 4 mm a step; triggers follow their board one step later.
    f.mutator->SetFixedTimeDisplacement(0.0f);
    f.Roll(MoveType::Vertical);
    // 150 steps of 0.02 s are 3 s. About 0.3 of the period has then passed and the board is some
    // 0.39 m up, still climbing fast, which makes any lag easy to see.
    f.test.Frames(150);
    const glm::vec3 moved = hoop.GetTransform().Position();
    EXPECT_GT(glm::distance(moved, start), 0.2f);
    // 5 mm leaves room for the one step of lag, 3.6 mm at the top speed, but not for two.
    ExpectWithin(BodyPosition(f.scene, *income) - moved, incomeOffset, 0.005f, "income trigger");
    ExpectWithin(BodyPosition(f.scene, *goal) - moved, goalOffset, 0.005f, "goal trigger");
    // The cloth swings behind the hoop, so its centre gets a wider margin than the rigid triggers.
    ExpectWithin(NetCentre(*net) - moved, netOffset, 0.03f, "net");

    // Hand steps as the aiming helper takes them: each at the time the real step will have.
    engine::PhysicsScene& physics = *engine::PhysicsScene::Of(f.scene);
    auto* body = f.board->Object().GetComponent<engine::RigidBody>();
    const double now = f.test.engine->GetTime().FixedTime();
    const glm::vec3 before = body->Position();
    int checked = 0;
    physics.RunAhead(
        40,
        [&](int i) {
            // Step i ends at now + 0.02 * (i + 1), so the first hand step already stands for the
            // next real one. Leaving out the + 1 would put the board one step behind.
            f.ringPoint->SetFixedTime(static_cast<float>(now + 0.02 * (i + 1)));
            return 0.02f;
        },
        nullptr,
        [&](int i) {
            const auto t = static_cast<float>(now + 0.02 * (i + 1));
            // The mutator gives a position local to the ring point, while the body reports a world
            // position, so it is converted first.
            const glm::vec3 expected =
                f.ringPoint->Object().GetTransform().TransformPoint(f.mutator->BoardLocalPositionAt(t));
            ExpectWithin(body->Position(), expected, 1e-4f, "board in a hand step");
            const glm::vec3 hoopNow = hoop.GetTransform().Position();
            ExpectWithin(BodyPosition(f.scene, *income) - hoopNow, incomeOffset, 0.005f, "income trigger in a hand step");
            ++checked;
            return true;
        });
    // The checks sit inside a callback, and a run that ended early would skip some of them
    // unnoticed without this count.
    EXPECT_EQ(checked, 40);
    // The run ahead is a trial, so the body must be back where it stood before the first hand
    // step.
    ExpectWithin(body->Position(), before, 1e-6f, "back after the run");
}

struct HidingCase {
    double after;     // s of game time after the hoop is aimed at
    float opacity;
};

// Linear curves: the long fade from 1 to 0, the show from 0 to 1.
const HidingCase kCycle[] = {{0.5, 0.5f},  {0.9, 0.1f},  {1.5, 0.0f}, {5.9, 0.0f}, {6.1, 0.5f},
                             {6.3, 1.0f},  {7.1, 1.0f},  {7.7, 0.5f}, {8.5, 0.0f}, {13.3, 0.5f}};

TEST(RingPointMutator, AHidingHoopFadesOutStaysHiddenFadesInAndStartsOverWhileAimedAt) {
    MutatorStation f;
    ASSERT_TRUE(f.Ready());
    f.Roll(MoveType::None, true);
    ASSERT_GE(f.FadingParts().size(), 2u);
    // Hiding is rolled but the hoop is not yet aimed at. The cycle must not start by itself,
    // however many frames pass.
    f.test.Frames(30);
    for (RingTransparent* part : f.FadingParts()) EXPECT_EQ(part->step, 1.0f) << "not aimed at yet";
    f.mutator->ActivateHiding();
    const double t0 = f.Now();
    // The times fit a cycle of 7.2 s: 1 s fading out, 5 s hidden, 0.2 s fading in and 1 s visible.
    // So 6.1 s is halfway through the show, 7.7 s is 0.5 s into the second cycle, and 13.3 s is
    // 6.1 + 7.2.
    for (const HidingCase& c : kCycle) {
        SCOPED_TRACE(c.after);
        // Frames are counted from the start of the cycle each time, so rounding does not add up
        // over the table. Going from 0.5 s to 0.9 s takes 20 frames, and lround keeps a quotient
        // just under 20 from being cut to 19.
        f.test.Frames(static_cast<int>(std::lround((t0 + c.after - f.Now()) / kStep)));
        // Makes sure the clock landed on the wanted moment, which requires the table's times to be
        // whole multiples of the step.
        ASSERT_NEAR(f.Now() - t0, c.after, 1e-6);
        for (RingTransparent* part : f.FadingParts()) EXPECT_NEAR(part->step, c.opacity, 2e-3f);
    }
    f.test.Frames(100);   // fading out again
    // The hoop is nearly invisible at this point, so a roll without hiding has to restore full
    // opacity itself and not leave the fade where it stopped.
    f.Roll(MoveType::Vertical, false);
    f.test.Frames(1);
    for (RingTransparent* part : f.FadingParts()) EXPECT_EQ(part->step, 1.0f) << "rolled again without hiding";
}

TEST(RingPointMutator, AfterTheShotTheHoopFollowsTheShowCurveForAFifthOfASecondThenStaysVisible) {
    MutatorStation f;
    ASSERT_TRUE(f.Ready());
    // With flat ends the curve is 3x^2 - 2x^3. After 0.06 s of the 0.2 s show, x is 0.3 and the
    // opacity 0.27 - 0.054 = 0.216. After 0.18 s, x is 0.9 and the opacity 0.972.
    f.settings->hide.showCurve = engine::Curve({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});   // ease in-out
    f.Apply();
    f.Roll(MoveType::None, true);
    f.mutator->ActivateHiding();
    // 3 s after aiming, inside the stretch from 1 s to 6 s in which the hoop is fully hidden.
    f.test.Frames(150);   // hidden
    for (RingTransparent* part : f.FadingParts()) EXPECT_EQ(part->step, 0.0f);
    f.mutator->DeactivateHiding();
    const double shot = f.Now();
    // The last two times lie far beyond the show, and 20 s is longer than two full cycles, so a
    // cycle that was still running would have hidden the hoop again by then.
    for (const auto& [after, opacity] : {std::pair{0.06, 0.216f}, {0.1, 0.5f}, {0.18, 0.972f}, {0.3, 1.0f}, {4.0, 1.0f},
                                         {20.0, 1.0f}}) {
        SCOPED_TRACE(after);
        f.test.Frames(static_cast<int>(std::lround((shot + after - f.Now()) / kStep)));
        for (RingTransparent* part : f.FadingParts()) EXPECT_NEAR(part->step, opacity, 2e-3f);
    }
}

TEST(RingPointMutator, RebuildsItsWallsWhereTheRingPointMovedAndKeepsThePristineCopyAside) {
    MutatorStation f;
    ASSERT_TRUE(f.Ready());
    SceneObject* cached = f.mutator->CachedWalls();
    ASSERT_NE(cached, nullptr) << "the walls are a template instance";
    EXPECT_EQ(cached->Name(), "Cached Walls");
    f.Roll(MoveType::None, false, true);
    EXPECT_TRUE(f.mutator->HaveWalls());
    // Held as a Ref because it turns empty when its object is destroyed. That is how the test can
    // tell below that the old walls are really gone.
    const engine::Ref<SceneObject> built = f.mutator->Walls();
    ASSERT_TRUE(built);
    EXPECT_TRUE(built->ActiveInHierarchy());

    f.ringPoint->Object().GetTransform().SetPosition({4.0f, 0.0f, -3.0f});
    f.test.Frames(2);
    SceneObject* rebuilt = f.mutator->Walls();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_FALSE(built) << "the old walls are gone";
    EXPECT_TRUE(rebuilt->ActiveInHierarchy());
    EXPECT_FALSE(cached->ActiveSelf());
    // The rebuilt walls must take over the local placement of the inactive copy, which keeps them
    // in the same spot relative to the ring point.
    ExpectWithin(rebuilt->GetTransform().LocalPosition(), cached->GetTransform().LocalPosition(), 1e-6f, "walls");
    // The sum of three positions: ring point (4, 0, -3), walls (0, 0, -2) and left wall (-1.5, 1,
    // 0) give (2.5, 1, -5).
    ExpectWithin(rebuilt->Find("Left")->GetTransform().Position(), glm::vec3(2.5f, 1.0f, -5.0f), 1e-4f, "a wall");

    // The walls are switched off before the next move, so the rebuild has to take over the rolled
    // state and not simply show what it has made.
    f.Roll(MoveType::Vertical, false, false);
    f.ringPoint->Object().GetTransform().SetPosition({8.0f, 0.0f, -3.0f});
    f.test.Frames(2);
    ASSERT_NE(f.mutator->Walls(), nullptr);
    EXPECT_NE(f.mutator->Walls(), rebuilt);
    EXPECT_FALSE(f.mutator->Walls()->ActiveSelf()) << "rebuilt hidden when the ring has none";
    EXPECT_FALSE(cached->ActiveSelf());
}

TEST(RingPointMutator, WallsBuiltInPlaceAreShownAndHiddenAndStayWithTheirRingPoint) {
    MutatorStation f(/*wallsInPlace=*/true);
    ASSERT_TRUE(f.Ready());
    EXPECT_EQ(f.mutator->CachedWalls(), nullptr) << "no copy of walls without a template";
    SceneObject* walls = f.mutator->Walls();
    ASSERT_NE(walls, nullptr);
    EXPECT_FALSE(walls->ActiveSelf());
    f.Roll(MoveType::None, false, true);
    f.ringPoint->Object().GetTransform().SetPosition({4.0f, 0.0f, -3.0f});
    f.test.Frames(2);
    // The same object as before the move. These walls are not rebuilt but travel along as a child
    // of the ring point, and still end up at (2.5, 1, -5).
    EXPECT_EQ(f.mutator->Walls(), walls);
    EXPECT_TRUE(walls->ActiveInHierarchy());
    ExpectWithin(walls->Find("Left")->GetTransform().Position(), glm::vec3(2.5f, 1.0f, -5.0f), 1e-4f, "a wall");
    f.Roll(MoveType::None, false, false);
    EXPECT_FALSE(walls->ActiveSelf());
}

// A null pole name stands for a motion that shows no pole at all.
struct RollCase {
    const char* name;
    MoveType move;
    const char* shownPole;   // none: every pole hidden
};

class RolledPoles : public testing::TestWithParam<RollCase> {};

TEST_P(RolledPoles, ShowOnlyThePoleOfTheRingsMotion) {
    MutatorStation f;
    ASSERT_TRUE(f.Ready());
    const RollCase& c = GetParam();
    f.Roll(c.move);
    for (const char* pole : {"PoleVertical", "PoleHorizontal", "SwingFrame"}) {
        SCOPED_TRACE(pole);
        // The null test comes first, because building a std::string from a null pointer is
        // undefined.
        const bool shown = c.shownPole && std::string(c.shownPole) == pole;
        EXPECT_EQ(f.ringPoint->Object().Find(pole)->ActiveSelf(), shown);
    }
    f.Roll(MoveType::None);
    // A reset after a still roll must not bring back the pole of the earlier motion.
    f.ringPoint->Reset(true, false);
    for (const char* pole : {"PoleVertical", "PoleHorizontal", "SwingFrame"})
        EXPECT_FALSE(f.ringPoint->Object().Find(pole)->ActiveSelf()) << pole;
}

INSTANTIATE_TEST_SUITE_P(Cases, RolledPoles,
                         testing::Values(RollCase{"Still", MoveType::None, nullptr},
                                         RollCase{"Vertical", MoveType::Vertical, "PoleVertical"},
                                         RollCase{"Horizontal", MoveType::Horizontal, "PoleHorizontal"},
                                         RollCase{"Swing", MoveType::Swing, "SwingFrame"}),
                         [](const testing::TestParamInfo<RollCase>& info) { return std::string(info.param.name); });

TEST(RingPointMutator, KeepsTheRingsBonusAndShowsItsTutorialWhereSomethingIsMetFirst) {
    MutatorStation f;
    ASSERT_TRUE(f.Ready());
    SceneObject* tutorial = f.ringPoint->Object().Find("MutatorTutorial");
    RingPointMutatorParams params;
    params.bonus = BonusType::Destructible;
    params.randomValue = 77;
    params.isTutorial = true;
    f.mutator->SetParams(params, *f.ringPoint);
    EXPECT_TRUE(f.ringPoint->HaveDestructible());
    // The value is kept as it was rolled, not yet reduced to the index of a kind.
    EXPECT_EQ(f.mutator->DestructibleRandomValue(), 77);
    EXPECT_TRUE(tutorial->ActiveSelf());
    f.mutator->Activate();
    EXPECT_TRUE(f.mutator->DestructiblesActivated());
    f.mutator->OnReturnToPool();
    EXPECT_TRUE(f.mutator->DestructiblesInPool());

    params.bonus = BonusType::None;
    params.isTutorial = false;
    f.mutator->SetParams(params, *f.ringPoint);
    EXPECT_FALSE(f.ringPoint->HaveDestructible());
    EXPECT_FALSE(tutorial->ActiveSelf());
    // Switched on behind the mutator's back, so that ResetTutorial has something to undo. It must
    // go back to the state of the last roll, which had no tutorial.
    tutorial->SetActive(true);
    f.mutator->ResetTutorial();
    EXPECT_FALSE(tutorial->ActiveSelf()) << "the ring's own tutorial state comes back";
}

// Builds eight ring points from one template and reads the offset each one starts with, without
// rolling a motion.
TEST(RingPointMutator, DrawsItsTimeDisplacementFromTheGlobalGeneratorWithinFiveSeconds) {
    MutatorStation f;
    ASSERT_TRUE(f.Ready());
    std::vector<float> drawn;
    for (int i = 0; i < 8; ++i) {
        SceneObject* other = f.scene.Instantiate(f.test.engine->Templates().Get("Rings/RingPoint"));
        ASSERT_NE(other, nullptr);
        drawn.push_back(other->GetComponent<RingPointMutator>()->FixedTimeDisplacement());
    }
    for (float d : drawn) {
        EXPECT_GE(d, 0.0f);
        EXPECT_LE(d, 5.0f);
    }
    // Two draws are compared as a sample. Equal offsets would make boards with the same motion and
    // speed rise and fall together.
    EXPECT_NE(drawn.front(), drawn.back()) << "boards of one kind do not move in step";
}

}  // namespace
