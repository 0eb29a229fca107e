// The balls in play follow the active deck: one object per slot, cycled over the rings, kept
// across reloads, with the starter ball standing in for a deck that names nothing playable; and
// the ring points' stands show look-only copies recycled through the pool.

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "collection/BallCollectionFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "gameplay/BallTemplate.h"
#include "support/LogCapture.h"

namespace {

using namespace ball_collection_test;

// Neither A nor B is the starter, so when a deck is built from these two, a Starter among the
// balls in play can come from the fallback alone.
constexpr BallType A = BallType::Ball05_Blue;
constexpr BallType B = BallType::Ball12_Brick;
constexpr BallType Starter = BallType::Ball01_Starter;

// LoadBalls takes the repeated type out of the deck itself, not just out of the balls in play: {A,
// B, A} becomes {A, B}. Rings then wrap over the two balls left, so ring 2 gets ball 0 and ring 3
// gets ball 1.
TEST(BallCollection, DuplicatesLeaveTheDeckAndRingsCycleOverTheSlotsLeft) {
    CollectionFixture f;
    f.Deck({Wire(A), Wire(B), Wire(A)});
    f.balls->LoadBalls();

    EXPECT_EQ(f.TypesInPlay(), (std::vector<BallType>{A, B}));
    EXPECT_EQ(f.deck.GetActiveCards().size(), 2u);
    EXPECT_EQ(f.balls->GetBallForRing(2), f.balls->GetBallForRing(0));
    EXPECT_EQ(f.balls->GetBallTypeForRing(2), A);
    EXPECT_EQ(f.balls->GetBallTypeForRing(3), B);
    for (Ball* ball : f.balls->Balls()) {
        // A kinematic body is not moved by gravity, so a parked ball stays where it was put.
        EXPECT_TRUE(ball->Rigidbody()->IsKinematic());
        EXPECT_LT(ball->Object().GetTransform().Position().y, -1000.0f) << "parked out of sight";
    }
}

// A reload matches existing balls by type, not by slot. After the swap the same two objects must
// come back in the other order, so pointers are compared here rather than types.
TEST(BallCollection, ReloadingAReorderedDeckKeepsTheBallObjects) {
    CollectionFixture f;
    f.Deck({Wire(A), Wire(B)});
    f.balls->LoadBalls();
    Ball* a = f.balls->GetBallForRing(0);
    Ball* b = f.balls->GetBallForRing(1);

    f.Deck({Wire(B), Wire(A)});
    f.balls->LoadBalls();

    EXPECT_EQ(f.balls->GetBallForRing(0), b);
    EXPECT_EQ(f.balls->GetBallForRing(1), a);
}

// When a type leaves the deck, two things have to go: the ball in play and the look-only copies of
// it waiting in the pool. The stand is used here to get such a copy into the pool first.
TEST(BallCollection, ABallLeavingTheDeckIsUnloadedWithItsPooledCopies) {
    CollectionFixture f;
    f.Deck({Wire(A), Wire(B)});
    f.balls->LoadBalls();
    Ball* a = f.balls->GetBallForRing(0);
    // The template is fetched now because the ball it is read from does not survive the second
    // LoadBalls, and the pool is asked about it afterwards.
    const engine::TemplatePtr prefab = a->Object().GetTemplate();
    // A Ref turns false once its object is destroyed. The plain pointer above cannot tell and must
    // not be used after the reload.
    engine::Ref<engine::SceneObject> aObject(&a->Object());
    BallTemplate& stand = f.scene.CreateObject("BallStand").AddComponent<BallTemplate>();
    stand.SetBall(*a);
    stand.SetBall(*f.balls->GetBallForRing(1));   // A's copy goes back to the pool
    ASSERT_EQ(f.pool->AmountObjectsInPool(prefab), 1);

    f.Deck({Wire(B)});
    f.balls->LoadBalls();
    // Running a frame lets the destruction finish before the Ref and the pool are asked.
    f.test.Frames(1);

    EXPECT_EQ(f.TypesInPlay(), (std::vector<BallType>{B}));
    EXPECT_FALSE(f.pool->InPool(prefab));
    EXPECT_FALSE(aObject) << "the ball itself is destroyed";
}

// One deck and the balls that LoadBalls must put in play for it, in slot order.
struct FallbackCase {
    const char* name;
    std::vector<int> deck;   // wire values; 0 is an empty slot, 10 is no ball type at all
    std::vector<BallType> expected;
};

// GoogleTest finds this overload by the argument's namespace and prints the case name in failures.
// Without it the parameter would be shown as raw bytes.
void PrintTo(const FallbackCase& c, std::ostream* out) { *out << c.name; }

class StarterFallback : public testing::TestWithParam<FallbackCase> {};

// Fixture Deck adds and equips a type without asking the catalogue, so an unknown type really is
// in the deck when LoadBalls meets it. Four rings are then asked for a ball although some cases
// leave one in play, which also covers the wrap-around.
TEST_P(StarterFallback, PlaysTheStarterBallInsteadOfWhatCannotBePlayed) {
    const FallbackCase& c = GetParam();
    CollectionFixture f;
    f.Deck(c.deck);
    // The capture has to exist before LoadBalls, since the message is written during that call.
    testing_support::LogCapture log;
    f.balls->LoadBalls();

    EXPECT_EQ(f.TypesInPlay(), c.expected);
    EXPECT_TRUE(log.Contains("starter ball"));
    for (int ring = 0; ring < 4; ++ring) ASSERT_NE(f.balls->GetBallForRing(ring), nullptr);
}

// An unknown type gives its place to the starter, so {10, B} plays {Starter, B}. If the starter is
// already there it is not added twice: {Starter, 10} plays just {Starter}. The lambda turns the
// case name into part of the test name, so names must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    BallCollection, StarterFallback,
    testing::Values(FallbackCase{"NoCards", {}, {Starter}}, FallbackCase{"OnlyEmptySlots", {0, 0}, {Starter}},
                    FallbackCase{"UnknownType", {10}, {Starter}},
                    FallbackCase{"UnknownTypeBesideAKnownOne", {10, Wire(B)}, {Starter, B}},
                    FallbackCase{"UnknownTypeBesideTheStarter", {Wire(Starter), 10}, {Starter}}),
    [](const auto& info) { return std::string(info.param.name); });

// Changing the prefab path in the text gives a catalogue that still knows B but points it at a
// template nobody registered, because the fixture registers the shipped templates whatever text it
// is given. The starter takes B's slot and A keeps its own.
TEST(BallCollection, ACatalogueBallWithoutATemplateFallsBackToTheStarter) {
    std::string text = ReadAsset("Balls/BallsCollectionConfig.json");
    const std::string prefab = "Balls/Ball12_Brick.prefab";
    text.replace(text.find(prefab), prefab.size(), "Balls/NoSuchBall.prefab");
    CollectionFixture f(text);
    f.Deck({Wire(B), Wire(A)});
    f.balls->LoadBalls();
    EXPECT_EQ(f.TypesInPlay(), (std::vector<BallType>{Starter, A}));
}

TEST(BallCollection, NoDeckAtAllStillGivesTheStarter) {
    CollectionFixture f;
    // This takes away the deck the fixture's constructor connected, so LoadBalls has no cards to
    // read at all, which differs from reading an empty deck.
    f.balls->SetDeckSystem(nullptr);
    f.balls->LoadBalls();
    EXPECT_EQ(f.TypesInPlay(), (std::vector<BallType>{Starter}));
}

TEST(BallCollection, AnswersTheCatalogueQuestions) {
    CollectionFixture f;
    EXPECT_EQ(f.balls->StarterBall(), Starter);
    EXPECT_EQ(f.balls->SetOfBall(Starter), BallSet::Starter);
    EXPECT_EQ(f.balls->SetOfBall(profile::FromWire<BallType>(10)), BallSet{0});
    EXPECT_EQ(f.balls->GetBallRarity(BallType::Ball08_Rainbow), profile::Rarity::Epic);
    EXPECT_EQ(f.balls->GetBallSprite(profile::FromWire<BallType>(10)), nullptr);
    // The draw is random, so the test can ask no more than that the result is a ball the catalogue
    // knows.
    const BallType random = f.balls->GetRandomBall();
    EXPECT_NE(f.balls->GetBallConfig(random), nullptr);
}

// --- the ball stand -------------------------------------------------------------------------

TEST(BallStand, ShowsOneUntaggedColliderlessCopyAndRecyclesThePreviousOne) {
    CollectionFixture f;
    f.Deck({Wire(A), Wire(B)});
    f.balls->LoadBalls();
    Ball& a = *f.balls->GetBallForRing(0);
    Ball& b = *f.balls->GetBallForRing(1);
    engine::SceneObject& standObject = f.scene.CreateObject("BallStand");
    // The stand is moved away from the origin so that the position check below proves the copy
    // sits at the stand and not at a default place.
    standObject.GetTransform().SetPosition({0, 1.6f, 4.5f});
    BallTemplate& stand = standObject.AddComponent<BallTemplate>();
    testing_support::LogCapture log;

    stand.SetBall(a);
    Ball* first = stand.ShownBall();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, &a);
    EXPECT_EQ(stand.BallType(), A);
    EXPECT_EQ(first->Object().Parent(), &standObject);
    EXPECT_EQ(first->Object().GetTransform().Position(), glm::vec3(0, 1.6f, 4.5f));
    // The copy is there for its look: without a tag, a live collider or a body in the world,
    // neither tag checks nor physics can take it for the ball in play.
    EXPECT_TRUE(first->Object().Tag().empty());
    EXPECT_FALSE(first->NetCollider()->IsLive());
    EXPECT_FALSE(first->Rigidbody()->InWorld());
    EXPECT_TRUE(a.Object().CompareTag(Ball::kTag)) << "the ball in play keeps its tag";

    // Showing another ball first returns the old copy to the pool of A's template, which is why
    // the stand still has one child and that pool now holds one object.
    stand.SetBall(b);
    EXPECT_EQ(stand.BallType(), B);
    EXPECT_EQ(standObject.ChildCount(), 1u);
    EXPECT_EQ(f.pool->AmountObjectsInPool(a.Object().GetTemplate()), 1);
    EXPECT_FALSE(first->Object().ActiveSelf()) << "back in the pool, hidden";

    // The pool hands back the very object it was given, so the pointer equals the first copy and
    // the pooled count drops from 1 to 0.
    stand.SetBall(a);
    EXPECT_EQ(stand.ShownBall(), first) << "the pooled copy is reused";
    EXPECT_EQ(f.pool->AmountObjectsInPool(a.Object().GetTemplate()), 0);
    EXPECT_FALSE(log.Contains("additional item")) << "copies made on demand are expected";
}

TEST(BallStand, WithoutAPoolShowsNothingAndSaysWhy) {
    // The scene is built by hand because CollectionFixture puts a pool into its scene. With no
    // pool to take a copy from, the stand stays empty and logs a line instead of failing.
    testing_support::TestEngine test{0.02};
    engine::Scene& scene = test.OpenScene("Street");
    engine::SceneObject& ballObject = scene.CreateObject("Ball");
    Ball& ball = ballObject.AddComponent<Ball>();
    BallTemplate& stand = scene.CreateObject("BallStand").AddComponent<BallTemplate>();
    testing_support::LogCapture log;
    stand.SetBall(ball);
    EXPECT_EQ(stand.ShownBall(), nullptr);
    EXPECT_TRUE(log.Contains("[BallTemplate]"));
}

} // namespace
