// Bodies through the scene tree: objects follow their bodies, leave the world when inactive,
// and push their moves into the world before each step.

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "SceneFixture.h"

namespace {

using engine::BodyType;
using engine::Collider;
using engine::RigidBody;
using engine::SceneObject;
using physics_scene_test::BodyOf;
using physics_scene_test::LogOf;
using physics_scene_test::PhysicsFixture;

// Expected height after 0.5 s is 5 - 0.5 * 9.81 * 0.25, about 3.774 m, and expected speed about
// 4.905 m/s. The 0.05 tolerances leave room for fixed steps differing a little from the closed
// formula.
TEST(SceneBodies, ABallFallsUnderAutomaticStepsAndItsObjectAndChildrenFollow) {
    PhysicsFixture f;
    SceneObject& ball = f.AddBall({0, 5, 0});
    // AddBall gives its ball a drag of 0.05, which the free-fall formulas below do not include.
    BodyOf(ball).SetDrag(0.0f);
    SceneObject& trail = ball.CreateChild("Trail");
    // The child has no body of its own, so it can follow the ball only through the object tree.
    // Its offset is kept in world axes by the last check, which holds because nothing turns the
    // ball.
    trail.GetTransform().SetLocalPosition({0, 0, -0.3f});

    f.Frames(25);  // 0.5 s of 0.02 s steps
    EXPECT_EQ(f.Time().PhysicsStepCount(), 25);
    const glm::vec3 at = ball.GetTransform().Position();
    EXPECT_NEAR(at.y, 5.0f - 0.5f * 9.81f * 0.25f, 0.05f);
    EXPECT_EQ(at, BodyOf(ball).Position()) << "the object is written where the body is";
    EXPECT_NEAR(BodyOf(ball).Velocity().y, -9.81f * 0.5f, 0.05f);
    EXPECT_NEAR(glm::distance(trail.GetTransform().Position(), at + glm::vec3(0, 0, -0.3f)), 0.0f, 1e-5f);
}

// The block under a falling ball leaves the world in several ways; each time the ball falls
// through to the floor, and lands on the block again once it is back.
struct Leaving {
    const char* name;
    // Runs twice on the same block, first with false and then with true, so each way must be able
    // to undo itself and must cope with what its first call left behind.
    std::function<void(SceneObject& block, bool inWorld)> set;
};

void PrintTo(const Leaving& leaving, std::ostream* out) { *out << leaving.name; }

class InactiveObjectsLeaveTheWorld : public testing::TestWithParam<Leaving> {};

TEST_P(InactiveObjectsLeaveTheWorld, ABallFallsThroughWhereTheBlockWasAndLandsOnItWhenItIsBack) {
    PhysicsFixture f;
    f.AddFloor();
    SceneObject& holder = f.scene.CreateObject("Holder");
    // The box's centre at 1 m and half height of 0.5 m put its top at 1.5 m, well above the
    // floor's top at 0. The two resting heights, 0.12 m and 1.62 m, therefore tell clearly which
    // of them caught the ball.
    f.AddBox("Block", "block", {0, 1, 0}, {0.5f, 0.5f, 0.5f}, false, &holder);
    SceneObject& block = *holder.Find("Block");
    SceneObject& ball = f.AddBall({0, 3, 0});
    // Counted before the way of leaving is applied. Two of the ways add a RigidBody to the holder,
    // and the total must still come out the same.
    const std::size_t bodies = f.physics.World().BodyCount();

    GetParam().set(block, false);
    // Two seconds. Falling the 2.88 m to the floor takes about 0.77 s, and the rest lets the ball
    // settle within 0.02 m.
    f.Frames(100);
    EXPECT_NEAR(ball.GetTransform().Position().y, physics_test::kBallRadius, 0.02f) << "fell through to the floor";
    EXPECT_EQ(LogOf(ball).Count("collision", "Block"), 0);
    EXPECT_EQ(f.physics.World().BodyCount(), bodies) << "out of the world, not destroyed";

    GetParam().set(block, true);
    // Only the position is put back: the ball has been lying on the floor, so it starts its second
    // fall practically at rest.
    BodyOf(ball).SetPosition({0, 3, 0});
    f.Frames(100);
    EXPECT_NEAR(ball.GetTransform().Position().y, 1.5f + physics_test::kBallRadius, 0.02f) << "landed on the block";
    // The log is not cleared between the halves, so this 1 covers the whole test: no contact while
    // the block was out, one entry after its return.
    EXPECT_EQ(LogOf(ball).Count("collision", "Block"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, InactiveObjectsLeaveTheWorld,
    testing::Values(Leaving{"ObjectDeactivated", [](SceneObject& block, bool in) { block.SetActive(in); }},
                    Leaving{"ParentDeactivated", [](SceneObject& block, bool in) { block.Parent()->SetActive(in); }},
                    Leaving{"ColliderDisabled",
                            [](SceneObject& block, bool in) { block.GetComponent<Collider>()->SetEnabled(in); }},
                    Leaving{"PartOfAKinematicBodyDeactivated",
                            [](SceneObject& block, bool in) {
                                // The holder carries the block as a part of its own body.
                                if (!block.Parent()->GetComponent<RigidBody>())
                                    block.Parent()->AddComponent<RigidBody>().SetKinematic(true);
                                // The holder's body stays active; just the part goes. The body was
                                // added on the first call, and the check above keeps the second
                                // call from adding another.
                                block.SetActive(in);
                            }},
                    Leaving{"BodyItIsAPartOfDisabled",
                            [](SceneObject& block, bool in) {
                                // Null on the first call and found on the second, so the holder
                                // gets one body and later calls merely switch it. It is made
                                // kinematic because a dynamic holder would fall and take the block
                                // with it.
                                RigidBody* body = block.Parent()->GetComponent<RigidBody>();
                                if (!body) (body = &block.Parent()->AddComponent<RigidBody>())->SetKinematic(true);
                                body->SetEnabled(in);
                            }}),
    [](const testing::TestParamInfo<Leaving>& info) { return info.param.name; });

// Motion must survive the time out of the world. The ball gets both linear and angular velocity,
// so that losing either would show.
TEST(SceneBodies, ABallDeactivatedInFlightComesBackWithItsPoseAndMotion) {
    PhysicsFixture f;
    SceneObject& ball = f.AddBall({0, 10, 0});
    BodyOf(ball).SetVelocity({2, 3, 0});
    BodyOf(ball).SetAngularVelocity({0, 0, 4});
    f.Frames(10);
    // These three values are read after ten steps, so they include gravity and drag and differ
    // from the numbers set above. A body that returned with its starting values would fail.
    const glm::vec3 position = BodyOf(ball).Position();
    const glm::vec3 velocity = BodyOf(ball).Velocity();
    const glm::vec3 spin = BodyOf(ball).AngularVelocity();

    ball.SetActive(false);
    EXPECT_FALSE(BodyOf(ball).InWorld());
    f.Frames(30);
    EXPECT_EQ(ball.GetTransform().Position(), position) << "an inactive ball does not move";

    ball.SetActive(true);
    EXPECT_TRUE(BodyOf(ball).InWorld());
    // Compared exactly and before another frame runs: reactivation itself has to restore the
    // state, with no step in between that could change it.
    EXPECT_EQ(BodyOf(ball).Position(), position);
    EXPECT_EQ(BodyOf(ball).Velocity(), velocity);
    EXPECT_EQ(BodyOf(ball).AngularVelocity(), spin);
    f.Frames(1);
    // At roughly 2 m/s one 0.02 s step moves the ball about 0.04 m along x, enough for a strict
    // comparison.
    EXPECT_GT(ball.GetTransform().Position().x, position.x) << "it flies on";
}

// A board under which a ball falls is moved there by scene code in FixedUpdate, just before the
// step in which the ball would pass: the ball must meet it where it now is.
class Mover : public engine::Component {
public:
    // Has to be assigned before the first FixedUpdate, since that call sets `done` whether or not
    // there was something to run.
    std::function<void(SceneObject&)> move;
    bool done = false;

protected:
    void FixedUpdate() override {
        // Runs once, so afterwards the board stays put and a later contact cannot come from it
        // being placed again.
        if (!done && move) move(Object());
        done = true;
    }
};

struct Moving {
    const char* name;
    // True turns the board into a kinematic body; false leaves it a plain static collider, which
    // the scene must also carry into the world when its transform changes.
    bool withBody;
    std::function<void(SceneObject& board)> move;
};

void PrintTo(const Moving& moving, std::ostream* out) { *out << moving.name; }

class MovedByScene : public testing::TestWithParam<Moving> {};

TEST_P(MovedByScene, ABallHitsTheBoardWhereItNowIs) {
    PhysicsFixture f;
    f.AddFloor();
    // The board starts 3 m to the side, spanning x from -3.5 to -2.5, so a ball falling at x = 0
    // would miss it if the move did not reach the world.
    SceneObject& board = f.AddBox("Board", "board", {-3, 2, 0}, {0.5f, 0.05f, 0.5f});
    if (GetParam().withBody) board.AddComponent<RigidBody>().SetKinematic(true);
    SceneObject& ball = f.AddBall({0, 2.3f, 0});  // 0.13 m above where the board goes
    // Puts the board into the world at its old place first, so the later move is a change to an
    // existing body and not its first placement.
    f.Frames(1);
    board.AddComponent<Mover>().move = GetParam().move;

    f.Frames(60);
    EXPECT_EQ(LogOf(ball).Count("collision", "Board"), 1);
    EXPECT_EQ(LogOf(board).Count("collision", "Ball"), 1);
    // The board's top is at 2 + 0.05 m, so the ball rests with its centre at 2.17 m. Had it
    // missed, it would lie on the floor at 0.12 m.
    EXPECT_NEAR(ball.GetTransform().Position().y, 2.05f + physics_test::kBallRadius, 0.02f);
    EXPECT_NEAR(board.GetTransform().Position().x, 0.0f, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, MovedByScene,
    testing::Values(
        Moving{"KinematicByTransform", true, [](SceneObject& b) { b.GetTransform().SetPosition({0, 2, 0}); }},
        Moving{"StaticByTransform", false, [](SceneObject& b) { b.GetTransform().SetPosition({0, 2, 0}); }},
        Moving{"KinematicByMovePosition", true, [](SceneObject& b) { BodyOf(b).MovePosition({0, 2, 0}); }}),
    [](const testing::TestParamInfo<Moving>& info) { return info.param.name; });

// Follows one contact through a body made of several colliders. The ball lands on the rim, and the
// test compares what the body's object, the touched part, the untouched part and the ball each
// hear of it.
TEST(SceneBodies, CollidersBelowARigidBodyArePartsOfItAndNameThemselvesInContacts) {
    PhysicsFixture f;
    f.AddFloor();
    // A kinematic board with its panel and a rim as child colliders.
    SceneObject& board = f.scene.CreateObject("Board");
    board.SetTag("board");
    board.GetTransform().SetPosition({0, 2, 0});
    board.AddComponent<RigidBody>().SetKinematic(true);
    board.AddComponent<physics_scene_test::ContactLog>();
    // AddBox sets world positions, so the panel covers x from -1.5 to -0.5 and the rim x from 0.5
    // to 1.5. The ball at x = 1 can touch just the rim.
    SceneObject& panel = f.AddBox("Panel", "board", {-1, 2, 0}, {0.5f, 0.05f, 0.5f}, false, &board);
    SceneObject& rim = f.AddBox("Rim", "ring", {1, 2, 0}, {0.5f, 0.05f, 0.5f}, false, &board);
    SceneObject& ball = f.AddBall({1, 2.5f, 0});
    const std::size_t bodies = f.physics.World().BodyCount();

    f.Frames(40);
    EXPECT_EQ(f.physics.World().BodyCount(), bodies);
    // Stops the test here on failure, because heard.front() below needs at least one entry.
    ASSERT_EQ(LogOf(board).Count("collision", "Ball"), 1) << "the body's object hears of its parts' contacts";
    EXPECT_EQ(LogOf(rim).Count("collision", "Ball"), 1) << "and so does the part's own object";
    EXPECT_EQ(LogOf(panel).Count("collision"), 0);
    const auto& onBoard = LogOf(board).heard.front();
    // The board itself has no Collider. Its log still names the rim's, which is how a listener on
    // the body can tell the touched part and read that part's tag.
    EXPECT_EQ(onBoard.thisCollider, rim.GetComponent<Collider>());
    EXPECT_EQ(onBoard.otherCollider, ball.GetComponent<Collider>());
    EXPECT_EQ(onBoard.thisCollider->Object().Tag(), "ring");
    ASSERT_FALSE(onBoard.contacts.empty());
    EXPECT_NEAR(onBoard.contacts[0].normal.y, -1.0f, 1e-3f) << "from the ball toward the board";
    EXPECT_NEAR(onBoard.contacts[0].point.x, 1.0f, 0.01f);
    const auto& onBall = LogOf(ball).heard.front();
    EXPECT_EQ(onBall.other, "Rim");
    EXPECT_NEAR(onBall.contacts[0].normal.y, 1.0f, 1e-3f) << "from the rim toward the ball";
    // The ball drops 0.33 m before touching and so arrives at about 2.5 m/s. The rim stands still,
    // so the difference is that speed upward, well above the 1 asked for.
    EXPECT_GT(onBall.relativeVelocity.y, 1.0f) << "the rim's velocity minus the falling ball's: up";
}

TEST(SceneBodies, CollidersTakeTheirObjectsWorldScale) {
    PhysicsFixture f;
    f.AddFloor();
    // A 2 m box scaled to 1 m: a ball 0.75 m off its centre misses it.
    SceneObject& box = f.AddBox("Box", "box", {0, 1, 0}, {1, 0.05f, 1});
    // Halving the scale brings the box's edge to x = 0.5. The ball's nearest side is at 0.75 -
    // 0.12 = 0.63, so it passes with 0.13 m to spare; at full scale the edge is at 1 and the ball
    // is above the box.
    box.GetTransform().SetLocalScale(glm::vec3(0.5f));
    SceneObject& ball = f.AddBall({0.75f, 2, 0});
    f.Frames(80);
    EXPECT_EQ(LogOf(ball).Count("collision", "Box"), 0);

    box.GetTransform().SetLocalScale(glm::vec3(1.0f));  // rebuilt at its new size
    BodyOf(ball).SetPosition({0.75f, 2, 0});
    f.Frames(80);
    // The first fall added no entry, so this single one belongs to the second fall, against the
    // larger shape.
    EXPECT_EQ(LogOf(ball).Count("collision", "Box"), 1);
}

// Asks for a body's handle as it is disabled, as a target's reset does while its ring point goes.
class AsksForABodyWhenDisabled : public engine::Component {
public:
    engine::Ref<RigidBody> body;

protected:
    void OnDisable() override {
        // The handle is thrown away: the call matters for what asking for it sets off while other
        // objects are still being torn down. A reference that no longer leads to a body is
        // skipped.
        if (RigidBody* asked = body.Get()) asked->Handle();
    }
};

// The order of creation is the point of this setup: the trigger volume is disabled first and
// leaves work waiting, then the probe asks for a handle, and the hinged board goes last. Moving
// the probe after the board would no longer ask at the moment being tested.
TEST(SceneBodies, AHingedBoardGoingWithItsRingPointIsNoRefusedHinge) {
    PhysicsFixture f;
    SceneObject& point = f.scene.CreateObject("RingPoint");
    auto& volume = point.AddComponent<Collider>();   // disabled first: work for the next sync
    volume.SetShape(engine::ShapeDef::Box({1, 1, 1}));
    volume.SetTrigger(true);
    SceneObject& probe = point.CreateChild("Targets");   // disabled before the board
    SceneObject& board = point.CreateChild("Board");
    board.AddComponent<RigidBody>().SetMass(15.0f);
    board.AddComponent<Collider>().SetShape(engine::ShapeDef::Box({0.9f, 0.525f, 0.025f}));
    engine::HingeJoint::Settings hinge;
    hinge.anchor = {0, 0.525f, 0};
    board.AddComponent<engine::HingeJoint>().SetSettings(hinge);
    // The body asked for belongs to a ball outside the ring point, so it is still there while the
    // ring point is being destroyed.
    probe.AddComponent<AsksForABodyWhenDisabled>().body = f.AddBall({0, 5, 0}).GetComponent<RigidBody>();
    f.Frames(2);
    // Without a joint in place the destruction could not go wrong and the test would pass without
    // testing anything.
    ASSERT_TRUE(board.GetComponent<engine::HingeJoint>()->HasJoint());

    // Created after the setup, so the text searched below comes from the destruction and not from
    // building the scene.
    physics_test::LogCapture log;
    f.test.engine->DestroyImmediate(point);
    EXPECT_EQ(log.Text().find("refused"), std::string::npos) << log.Text();
}

TEST(SceneBodies, AHingedBoardSwingsWhenHitAndSettlesBackWithItsObject) {
    PhysicsFixture f;
    physics_scene_test::RingPointObjects point(f);
    f.Frames(1);
    auto& hinge = *point.board->GetComponent<engine::HingeJoint>();
    ASSERT_TRUE(hinge.HasJoint());
    const glm::quat rest = point.board->GetTransform().Rotation();

    point.Throw({0.3f, 6.8f, -4.5f});  // off the board
    // Keeps the largest deflection to either side. The hinge swings back between frames, so its
    // angle at the end of the loop alone would say little about how far it went.
    float swing = 0;
    for (int i = 0; i < 60; ++i) {
        f.Frames(1);
        swing = std::max(swing, std::abs(hinge.Angle()));
    }
    EXPECT_GT(LogOf(*point.board).Count("collision", "Ball"), 0);
    EXPECT_GT(swing, 0.5f) << "degrees";
    // The hinge's limits are 0.35 rad, about 20.05 degrees; the bound leaves a sliver for solver
    // error.
    EXPECT_LT(swing, 20.1f) << "within its limits";
    f.Frames(100);
    EXPECT_LT(std::abs(hinge.Angle()), 0.2f);
    // A quaternion and its negative are the same rotation, hence the absolute value. A dot product
    // of 0.99999 allows about half a degree between the two rotations.
    EXPECT_GT(std::abs(glm::dot(point.board->GetTransform().Rotation(), rest)), 0.99999f);
}

TEST(SceneBodies, KinematicAndDynamicSwitchAndMotionCallsReachTheBody) {
    PhysicsFixture f;
    SceneObject& ball = f.AddBall({0, 5, 0});
    RigidBody& body = BodyOf(ball);
    f.Frames(1);
    body.SetKinematic(true);
    EXPECT_EQ(f.physics.World().GetType(body.Handle()), BodyType::Kinematic);
    f.Frames(10);
    EXPECT_EQ(body.Velocity(), glm::vec3(0.0f));
    const float y = ball.GetTransform().Position().y;
    EXPECT_EQ(BodyOf(ball).Position().y, y) << "a kinematic ball waits where it is";

    body.SetKinematic(false);
    body.AddForce({0, 0, 1.2f}, engine::ForceMode::Impulse);  // 1.2 N*s on 0.6 kg
    // Read without a frame in between: an impulse changes the velocity at once, by 1.2 / 0.6 = 2
    // m/s. It also shows that the body is dynamic again with its mass of 0.6 kg.
    EXPECT_NEAR(body.Velocity().z, 2.0f, 1e-5f);
    body.AddTorque({0, 0.5f, 0}, engine::ForceMode::Impulse);
    EXPECT_GT(body.AngularVelocity().y, 0.0f);
    body.Sleep();
    EXPECT_TRUE(body.IsSleeping());
    // Replaces the whole velocity, so the 2 m/s along z from the impulse is gone and the drag
    // check below starts from exactly 1 m/s along x.
    body.SetVelocity({1, 0, 0});
    EXPECT_FALSE(body.IsSleeping()) << "a woken body takes the new velocity";
    body.SetUseGravity(false);
    body.SetAngularVelocity({0, 0, 0});
    f.Frames(10);
    EXPECT_NEAR(body.Velocity().y, 0.0f, 1e-6f);
    // The expected value is exp(-0.01), about 0.990. The tolerance of 0.001 is finer than the 0.01
    // lost, so a body without drag would fail.
    EXPECT_NEAR(body.Velocity().x, std::exp(-0.05f * 0.2f), 1e-3f) << "drag 0.05 over 0.2 s";
}

TEST(SceneBodies, SlowMotionStepsTheWorldInTheEnginesShorterFixedStep) {
    PhysicsFixture f;
    SceneObject& ball = f.AddBall({0, 50, 0});
    BodyOf(ball).SetDrag(0.0f);
    // A frame of 0.02 s real time becomes 0.01 s of game time. With the fixed step cut to 0.01 s
    // as well, each frame still makes one step; leaving it at 0.02 s would give 25 steps instead
    // of 50.
    f.Time().SetTimeScale(0.5);
    f.Time().SetFixedDeltaTime(0.01);
    f.Frames(50);  // 1 s of real time, 0.5 s of game time, 50 steps of 0.01 s
    EXPECT_EQ(f.Time().PhysicsStepCount(), 50);
    EXPECT_FLOAT_EQ(f.physics.World().FixedStep(), 0.01f);
    EXPECT_NEAR(BodyOf(ball).Velocity().y, -9.81f * 0.5f, 0.01f);
}

TEST(SceneBodies, AnExplosionThrowsNearBodiesAwayAndLeavesFarOnesAlone) {
    PhysicsFixture f;
    f.AddFloor();
    SceneObject& near = f.AddBall({1, 0.12f, 0}, "Near");
    SceneObject& far = f.AddBall({5, 0.12f, 0}, "Far");
    // Lets both balls settle on the floor, so that the velocities compared below come from the
    // explosion and not from landing.
    f.Frames(5);
    const glm::vec3 farBefore = BodyOf(far).Velocity();
    for (SceneObject* piece : {&near, &far})
        BodyOf(*piece).AddExplosionForce(3.0f, {0, 0, 0}, 2.0f, 0.5f, engine::ForceMode::Impulse);
    // Checked before another frame, while the impulse is the latest thing that acted. The near
    // ball is about 1 m from the centre, inside the 2 m radius; the far one, at 5 m, must keep its
    // velocity to the last bit.
    EXPECT_GT(BodyOf(near).Velocity().x, 0.5f);
    EXPECT_GT(BodyOf(near).Velocity().y, 0.0f) << "thrown up by the lowered centre";
    EXPECT_EQ(BodyOf(far).Velocity(), farBefore) << "beyond the radius";
}

TEST(SceneBodies, AnObjectMovedToAnotherSceneTakesItsBodyAndMotionToThatScenesPhysics) {
    PhysicsFixture f;
    SceneObject& ball = f.AddBall({0, 10, 0});
    BodyOf(ball).SetVelocity({3, 0, 0});
    f.Frames(2);
    engine::Scene& other = f.test.OpenScene("Other");
    SceneObject& holder = other.CreateObject("Holder");
    // Taken while the ball is still in the first scene, as the base for the count of one less
    // after the move.
    const std::size_t bodies = f.physics.World().BodyCount();

    ball.SetParent(&holder);
    f.Frames(1);
    engine::PhysicsScene* there = engine::PhysicsScene::Of(other);
    ASSERT_NE(there, nullptr);
    EXPECT_EQ(BodyOf(ball).Physics(), there);
    EXPECT_EQ(f.physics.World().BodyCount(), bodies - 1);
    // The holder has neither body nor collider, so the single body here is the ball's.
    EXPECT_EQ(there->World().BodyCount(), 1u);
    // Drag takes a little: after three steps about 3 * exp(-0.003) = 2.991 m/s is left, just
    // inside the tolerance.
    EXPECT_NEAR(BodyOf(ball).Velocity().x, 3.0f, 0.01f) << "it keeps its motion";
    const float x = ball.GetTransform().Position().x;
    f.Frames(10);
    // Ten steps at nearly 3 m/s cover about 0.6 m. Standing still would mean that no physics steps
    // the body after its move.
    EXPECT_GT(ball.GetTransform().Position().x, x + 0.5f) << "stepped by the other scene's physics";
}

}  // namespace
