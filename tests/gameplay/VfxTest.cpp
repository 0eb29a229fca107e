// The match effects from their real templates, taken from the real pool on a fixed clock: goal
// effects per grade with their texts, the flame of a perfect series, effects going back to the
// pool after their time, the falling miss copy that no hoop ever counts, and the station's
// destructible hooks and tutorial lines.

#include "support/TextFiles.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/assets/TemplateLibrary.h"
#include "engine/localisation/Localisation.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SceneCamera.h"
#include "engine/render/WorldLabel.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/FireworksTrigger.h"
#include "gameplay/GameObjectPool.h"
#include "gameplay/GameplayComponents.h"
#include "gameplay/RingPoint.h"
#include "gameplay/vfx/BallEnrageVFX.h"
#include "gameplay/vfx/BallVFX.h"
#include "gameplay/vfx/ClearPoolRingVFX.h"
#include "gameplay/vfx/RingDestroyVFX.h"
#include "gameplay/vfx/RingVFX.h"
#include "gameplay/vfx/VFXController.h"
#include "gameplay/vfx/VFXMatch.h"
#include "support/TestEngine.h"
#include "VfxTestLinks.h"

namespace {

using engine::RigidBody;
using engine::SceneObject;

// Both clocks use this step: the test engine's frames and the calls to StepByHand, so a drop
// stepped by hand moves in the same slices as one that runs by frames.
constexpr float kFixedStep = 0.02f;
constexpr glm::vec3 kHoopCentre{0.0f, 3.05f, 0.0f};
// A height of 3.25. At the 6 units a second of kDown a ball covers about 0.12 a step, so it
// crosses the hoop's plane in the second step.
constexpr glm::vec3 kAboveHoop = kHoopCentre + glm::vec3(0.0f, 0.2f, 0.0f);
constexpr glm::vec3 kDown{0.0f, -6.0f, 0.0f};
// Has to stay equal to the position written in kBall. The flame test moves the ball relative to
// this spot, and the drop test puts the ball back here.
constexpr glm::vec3 kParkedSpot{20.0f, 10.0f, 20.0f};
// The same four numbers as _Color in kBall. The miss copy's colour is compared with it for exact
// equality, so change both together.
constexpr glm::vec4 kBallColor{0.2f, 0.4f, 0.9f, 1.0f};

// The centre at -0.5 and the half height of 0.5 put the floor's top at y = 0. The miss copy is
// expected to get below that height, so it must not meet this collider.
constexpr const char* kFloor = R"({"name": "Floor", "position": [0, -0.5, 0],
  "components": [{"type": "Collider", "shape": "box", "halfExtents": [30, 0.5, 30]}]})";
// The ball in play, parked out of every volume of the station, its model a little larger than it.
constexpr const char* kBall = R"({"name": "Ball", "tag": "ball", "position": [20, 10, 20],
  "components": [{"type": "RigidBody", "mass": 0.6, "useGravity": false},
                 {"type": "Collider", "shape": "sphere", "radius": 0.12}],
  "children": [{"name": "Model", "scale": [1.1, 1.1, 1.1], "components": [
    {"type": "MeshRenderer", "shape": {"kind": "Sphere", "radius": 0.12, "detail": 1},
     "material": {"_Color": [0.2, 0.4, 0.9, 1]}}]}]})";

std::filesystem::path Assets() { return HS_ASSETS_DIR; }

// The match as the controller will be: always shooting, points by grade so each shows its own.
class ScriptedMatch final : public VFXMatch, public RingPointMatch {
public:
    // Perfects in a row before the goal being played, not counting it: with 1 here the next
    // perfect reads "PERFECT x2".
    int perfectX = 0;
    bool shooting = true;
    // Not owned. The fixture points it at the ball in its scene, and it stays null if that ball
    // could not be made.
    SceneObject* ball = nullptr;

    int PerfectX() const override { return perfectX; }
    // Adding the grade's own value to 10 gives each grade a different number, so a label filled in
    // for the wrong grade shows up as a wrong text.
    int GoalPoints(const Goal& goal) const override { return 10 + static_cast<int>(goal.goalType); }
    SceneObject* BallInPlay() const override { return ball; }
    bool IsShooting() const override { return shooting; }
    glm::vec4 LevelColor() const override { return {0.2f, 0.6f, 0.9f, 1.0f}; }
};

// One street with pool, effects controller, floor, station and ball, built from copies of the real
// assets. The raw pointers refer to objects of the scene and own nothing. Member order matters:
// the scene is opened through the engine declared above it, and the subscriptions come last so
// that they go first, before the list and counter their handlers write to.
struct EffectsFixture {
    testing_support::TestEngine test{kFixedStep};
    engine::Scene& scene = test.OpenScene("Street");
    engine::Localisation localisation;
    ScriptedMatch match;
    GameObjectPool* pool = nullptr;
    VFXController* effects = nullptr;
    SceneObject* station = nullptr;
    RingPoint* ringPoint = nullptr;
    SceneObject* ball = nullptr;
    std::vector<Goal> goals;
    int fails = 0;
    std::vector<engine::Subscription> subscriptions;

    // A constructor cannot use the ASSERT macros, so whatever fails to load leaves its pointer
    // null here, and ASSERT_FIXTURE reports it in the test body.
    EffectsFixture() {
        // Templates name their components by type, so the types are registered before the first
        // template is instantiated.
        engine::RegisterPhysicsComponents(test.engine->Components());
        engine::RegisterRenderComponents(test.engine->Components());
        RegisterGameplayComponents(test.engine->Components());
        // Copies just the files lying directly in each folder and keeps the folder in the name, so
        // that templates are found under paths such as "VFX/VFXController".
        for (const char* folder : {"VFX", "Rings", "Destructibles"})
            for (const auto& file : std::filesystem::directory_iterator(Assets() / folder))
                if (file.is_regular_file()) test.WriteAsset(std::string(folder) + "/" + file.path().filename().string(), testing_support::ReadText(file.path()));
        localisation.LoadTables(Assets() / "localisation");

        engine::TemplateLibrary& templates = test.engine->Templates();
        SceneObject* poolObject = scene.Instantiate(templates.Get("VFX/GameObjectPool"));
        SceneObject* controller = scene.Instantiate(templates.Get("VFX/VFXController"));
        pool = poolObject ? poolObject->GetComponent<GameObjectPool>() : nullptr;
        effects = controller ? controller->GetComponent<VFXController>() : nullptr;
        if (effects) {
            effects->SetMatch(&match);
            effects->SetLocalisation(&localisation);
        }

        test.WriteAsset("Test/Floor.json", kFloor);
        test.WriteAsset("Test/Ball.json", kBall);
        scene.Instantiate(templates.Get("Test/Floor"));
        station = scene.Instantiate(templates.Get("Rings/RingPoint"));
        ball = scene.Instantiate(templates.Get("Test/Ball"));
        // Returning here leaves ringPoint null as well, so the one check on ringPoint in
        // ASSERT_FIXTURE also covers a missing ball or station.
        if (!ball) return;
        match.ball = ball;
        ringPoint = station ? station->GetComponent<RingPoint>() : nullptr;
        if (!ringPoint) return;
        ringPoint->SetMatch(&match, RingPointRules{});
        if (effects) ringPoint->SetGoalEffects(effects);
        ringPoint->FullReset();
        // Subscribed after the reset above, because a full reset can drop listeners, as the
        // destructible test shows for the destroy event. The handlers capture this, so the fixture
        // must stay where it was built.
        subscriptions.push_back(ringPoint->OnGoal().Subscribe([this](const Goal& goal) { goals.push_back(goal); }));
        subscriptions.push_back(ringPoint->OnFail().Subscribe([this] { ++fails; }));
        LinkBallInPlay(*ringPoint, *ball);
    }

    // Starts a body afresh. Gravity is switched on because the ball's template has it off, and the
    // spin is cleared so that none carries over from an earlier throw. The object must have a
    // RigidBody. To park the ball again, the caller has to switch gravity off afterwards.
    static void Throw(SceneObject& object, glm::vec3 at, glm::vec3 velocity) {
        RigidBody& body = *object.GetComponent<RigidBody>();
        body.SetUseGravity(true);
        body.SetPosition(at);
        body.SetVelocity(velocity);
        body.SetAngularVelocity(glm::vec3(0.0f));
    }

    // Adding a half rounds to the nearest frame. 0.5 seconds is 25 frames, and a quotient that
    // comes out a hair under 25 would otherwise be cut to 24.
    void Seconds(float seconds) { test.Frames(static_cast<int>(seconds / kFixedStep + 0.5f)); }

    // The pool's handed-out instances of the template named `name`.
    std::vector<SceneObject*> Active(const std::string& name) const {
        std::vector<SceneObject*> found;
        SceneObject& root = pool->Object();
        for (std::size_t i = 0; i < root.ChildCount(); ++i) {
            SceneObject& child = root.Child(i);
            // The pool keeps its instances as children and switches off those that are back, so an
            // active child is one in use. The name is the template's own, without the folder:
            // "PerfectVFX0", not "VFX/PerfectVFX0". Children without a template are passed over
            // before their name is read.
            if (child.ActiveSelf() && child.GetTemplate() && child.GetTemplate()->Name() == name) found.push_back(&child);
        }
        return found;
    }
    // Counts active children of whatever template, so a test can tell that nothing at all was
    // taken from the pool.
    int ActiveCount() const {
        int count = 0;
        for (std::size_t i = 0; i < pool->Object().ChildCount(); ++i) count += pool->Object().Child(i).ActiveSelf() ? 1 : 0;
        return count;
    }
    // Follows the pointers unchecked, so call it after ASSERT_FIXTURE; the station's template must
    // hold a RingVFX.
    RingVFX& StationEffect() const { return *station->GetComponentInChildren<RingVFX>(); }
};

// A macro rather than a function because a failed ASSERT returns from the function it stands in.
// Written in the test body it ends the test before a null pointer is used.
#define ASSERT_FIXTURE(f)                 \
    ASSERT_NE((f).pool, nullptr);         \
    ASSERT_NE((f).effects, nullptr);      \
    ASSERT_NE((f).ringPoint, nullptr)

// What one grade of goal should show. The last field says whether the station's own RingVFX plays
// along with the pooled effect, which a perfect goal does without.
struct GradeCase {
    const char* name;
    GoalType type;
    const char* effect;  // template of the labelled effect
    const char* word;
    bool stationEffectPlays;
};

// GoogleTest finds this by the argument's type and prints the case's name in its messages instead
// of the raw bytes of the struct.
void PrintTo(const GradeCase& c, std::ostream* out) { *out << c.name; }

class GoalEffects : public testing::TestWithParam<GradeCase> {};

TEST_P(GoalEffects, PlayTheGradesEffectWithTheGoalsPointsAndItsWord) {
    const GradeCase& c = GetParam();
    EffectsFixture f;
    ASSERT_FIXTURE(f);
    // Texts and position are checked before a frame has run, so this call has to set them itself.
    // The station's own effect is looked at one frame later.
    f.effects->PlayGoalVFX(c.type, profile::BallType::Ball01_Starter, *f.station);
    const std::vector<SceneObject*> shown = f.Active(c.effect);
    ASSERT_EQ(shown.size(), 1u);
    const ClearPoolRingVFX& labels = *shown[0]->GetComponent<ClearPoolRingVFX>();
    EXPECT_EQ(labels.PointsText(), std::to_string(f.match.GoalPoints({c.type, {}})) + "$");
    EXPECT_EQ(labels.Text(), c.word);
    EXPECT_EQ(shown[0]->GetTransform().Position(), f.StationEffect().GetTransform().Position());
    // The match reports no perfects before this goal, so a perfect one takes the first burst; the
    // other grades must take none.
    EXPECT_EQ(f.Active("PerfectVFX0").size(), c.type == GoalType::Perfect ? 1u : 0u);
    f.test.Frames(1);
    EXPECT_EQ(f.StationEffect().IsPlaying(), c.stationEffectPlays);

    // The texts pop up and rise, then fade away.
    const SceneObject& points = *shown[0]->Find("Points");
    // The local height, so the rise is measured against the effect itself and not against where
    // the station stands.
    const float restHeight = points.GetTransform().LocalPosition().y;
    f.Seconds(0.5f);
    EXPECT_GT(points.GetTransform().LocalPosition().y, restHeight + 0.2f);
    EXPECT_GT(points.GetComponent<engine::WorldLabel>()->label.color.a, 0.9f);
    f.Seconds(1.2f);
    // One frame, 0.5 and 1.2 seconds make 1.72 seconds in all, past the end of the effect. The
    // label can still be read after that because the pool switches its instances off and keeps
    // them.
    EXPECT_FALSE(shown[0]->ActiveSelf());
    EXPECT_EQ(points.GetComponent<engine::WorldLabel>()->label.color.a, 0.0f);
}

// The names become part of the test names, so they have to be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Grades, GoalEffects,
    testing::Values(GradeCase{"Perfect", GoalType::Perfect, "ClearShotVFX", "PERFECT", false},
                    GradeCase{"Bouncing", GoalType::Bouncing, "BouncingShotVFX", "OFF THE BOARD!", true},
                    GradeCase{"Lucky", GoalType::Lucky, "LuckyShotVFX", "LUCKY!", true},
                    GradeCase{"Ok", GoalType::Ok, "OkShotVFX", "GOAL!", true}),
    [](const testing::TestParamInfo<GradeCase>& info) { return std::string(info.param.name); });

TEST(PerfectGoal, ShowsItsPlaceInTheSeriesAndABurstThatGrowsWithIt) {
    struct Case {
        int before;  // perfects in a row before this one
        const char* english;
        const char* german;
        const char* burst;
    };
    // The first perfect carries no number, and later ones show the count before plus one: 1 gives
    // x2 and 6 gives x7. The three rows also reach the three bursts, for 0, 1 and 6 perfects
    // before.
    for (const Case& c : {Case{0, "PERFECT", "PERFEKT", "PerfectVFX0"}, Case{1, "PERFECT x2", "PERFEKT x2", "PerfectVFX1"},
                          Case{6, "PERFECT x7", "PERFEKT x7", "PerfectVFX2"}}) {
        for (const char* language : {"en", "de"}) {
            // A new fixture for each language starts with a fresh pool, so the counts of one below
            // are not disturbed by effects from the round before.
            EffectsFixture f;
            ASSERT_FIXTURE(f);
            // The controller already holds the localisation by now, so its text has to follow a
            // language chosen later.
            f.localisation.SetLanguage(language);
            f.match.perfectX = c.before;
            f.effects->PlayGoalVFX(GoalType::Perfect, profile::BallType::Ball01_Starter, *f.station);
            const std::vector<SceneObject*> shown = f.Active("ClearShotVFX");
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0]->GetComponent<ClearPoolRingVFX>()->Text(),
                      std::string(language) == "en" ? c.english : c.german)
                << c.before << " " << language;
            EXPECT_EQ(f.Active(c.burst).size(), 1u) << c.before;
        }
    }
}

TEST(FlamingBall, APerfectSeriesOfSevenWithFourFlamesUsesTheFourthAndFollowsTheBall) {
    EffectsFixture f;
    ASSERT_FIXTURE(f);
    ASSERT_EQ(f.effects->_ballEnrageVFXs.size(), 4u);
    // Seven in a row is more than the four flames there are, so the last one has to stand in for
    // every longer series instead of an index past the end.
    f.effects->CheckEnrageVFX(7);
    BallEnrageVFX* flame = f.effects->CurrentEnrageVFX();
    ASSERT_NE(flame, nullptr);
    EXPECT_EQ(flame->Object().GetTemplate()->Name(), "BallEnrageVFX4");
    EXPECT_EQ(flame->Target(), f.ball);
    // A few frames let the emitter bring out its first particles before they are looked at.
    f.test.Frames(3);
    const engine::ParticleSystem& fire = *flame->Object().GetComponentInChildren<engine::ParticleEmitter>()->System();
    EXPECT_FALSE(fire.Particles().empty());

    // Flying along, the fire trails behind; put back on its stand, the flame starts afresh there.
    f.ball->GetTransform().SetPosition(kParkedSpot + glm::vec3(0.5f, 0, 0));
    // Half a unit in one frame is a speed of 25 units a second, which still has to count as
    // flight: the particles stay and the flame sits exactly on the ball.
    f.test.Frames(1);
    EXPECT_EQ(flame->GetTransform().Position(), kParkedSpot + glm::vec3(0.5f, 0, 0));
    EXPECT_GT(fire.Particles().size(), 3u);
    f.ball->GetTransform().SetPosition(kParkedSpot + glm::vec3(0, 0, -8.0f));
    f.test.Frames(1);
    // The ball has just jumped about 8 units in one frame. Particles kept from before would lie
    // that far behind, so this bound holds only if the jump cleared them.
    for (const engine::Particle& p : fire.Particles()) EXPECT_LT(glm::distance(p.position, kParkedSpot + glm::vec3(0, 0, -8.0f)), 1.0f);

    // A series of zero ends the flame: the controller lets go of it, it is switched off and it
    // forgets its ball. The pointer can still be read because the pool keeps the object.
    f.effects->CheckEnrageVFX(0);
    EXPECT_EQ(f.effects->CurrentEnrageVFX(), nullptr);
    EXPECT_FALSE(flame->Object().ActiveSelf());
    EXPECT_EQ(flame->Target(), nullptr);
}

// Each effect is checked shortly before and shortly after its time is up, and the pool must then
// hold as many spare instances as before it was played.
TEST(PooledEffects, GoBackToThePoolAfterTheirTime) {
    struct Case {
        const char* path;
        const char* name;
        // Written out here, not read from the template, so a new duration there has to be entered
        // here too.
        float seconds;  // from the template
        // A plain function pointer, so the lambdas below capture nothing and get the fixture as an
        // argument. The last of them takes its effect straight from the pool, without the
        // controller.
        void (*play)(EffectsFixture&);
    };
    const Case cases[] = {
        {"VFX/BallKickVFX", "BallKickVFX", 0.5f,
         [](EffectsFixture& f) { f.effects->PlayKickVFX({0, 1.6f, 4.5f}, glm::quat(1, 0, 0, 0)); }},
        {"VFX/PerfectVFX0", "PerfectVFX0", 2.4f,
         [](EffectsFixture& f) { f.effects->PlayGoalVFX(GoalType::Perfect, {}, *f.station); }},
        {"VFX/BouncingShotVFX", "BouncingShotVFX", 1.6f,
         [](EffectsFixture& f) { f.effects->PlayGoalVFX(GoalType::Bouncing, {}, *f.station); }},
        {"Rings/RingDestroyVFX", "RingDestroyVFX", 3.0f,
         [](EffectsFixture& f) { f.pool->Create(f.test.engine->Templates().Get("Rings/RingDestroyVFX")); }},
    };
    for (const Case& c : cases) {
        EffectsFixture f;
        ASSERT_FIXTURE(f);
        const engine::TemplatePtr prefab = f.test.engine->Templates().Get(c.path);
        // Counted before playing, as the number the pool has to get back to.
        const int pooled = f.pool->AmountObjectsInPool(prefab);
        c.play(f);
        ASSERT_EQ(f.Active(c.name).size(), 1u) << c.name;
        SceneObject& effect = *f.Active(c.name)[0];
        // For the kick of 0.5 seconds this runs 20 frames, to 0.4, where it must still show. The
        // 10 frames after that lead to 0.6, where it must be gone.
        f.Seconds(c.seconds - 0.1f);
        EXPECT_TRUE(effect.ActiveSelf()) << c.name;
        f.Seconds(0.2f);
        EXPECT_FALSE(effect.ActiveSelf()) << c.name;
        EXPECT_EQ(f.pool->AmountObjectsInPool(prefab), pooled) << c.name;
    }
}

TEST(BoardBreakUp, BlowsThePiecesApartFromWhereTheBoardWas) {
    EffectsFixture f;
    ASSERT_FIXTURE(f);
    const glm::vec3 board{4.0f, 3.35f, -2.0f};
    SceneObject* breakUp = f.pool->Create(f.test.engine->Templates().Get("Rings/RingDestroyVFX"));
    ASSERT_NE(breakUp, nullptr);
    // The break-up is moved after it was taken from the pool and before the starts are noted, so
    // its pieces have to come along to the new place.
    breakUp->GetTransform().SetPosition(board);
    const auto& pieces = breakUp->GetComponent<RingDestroyVFX>()->Pieces();
    ASSERT_EQ(pieces.size(), 4u);
    std::vector<glm::vec3> starts;
    for (const auto& piece : pieces) starts.push_back(piece->GetTransform().Position());
    f.Seconds(0.3f);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const glm::vec3 at = pieces[i]->GetTransform().Position();
        EXPECT_LT(glm::distance(starts[i], board), 0.6f) << "piece " << i << " started away from the board";
        EXPECT_LT(glm::distance(at, board), 3.0f);
        // Away from the centre of the break, not just falling.
        const glm::vec3 moved = at - starts[i];
        // Compares directions on the ground plane, x and z. The 0.3 puts the centre of the break
        // that far behind the board, at z = -2.3 here, so a piece starting right at the board's
        // centre has to fly towards +z. A piece that merely drops has no sideways movement, gives
        // 0 and fails.
        EXPECT_GT(glm::dot(glm::vec2(moved.x, moved.z), glm::vec2(starts[i].x - board.x, starts[i].z - board.z + 0.3f)), 0.0f)
            << "piece " << i;
        EXPECT_GT(glm::length(moved), 0.3f) << "piece " << i;
    }
}

struct DropCase {
    const char* name;
    bool missCopy;  // dropped: the miss copy of the ball; else the ball in play itself
    bool byHand;    // the world stepped by hand, as while aiming
    bool goal;
};

void PrintTo(const DropCase& c, std::ostream* out) { *out << c.name; }

class DropThroughTheHoop : public testing::TestWithParam<DropCase> {};

// Drops either the ball or its miss copy through the hoop, by frames or by hand. The ball must
// give a goal and the copy none, and neither may count as a fail.
TEST_P(DropThroughTheHoop, CountsOnlyTheBallInPlayNeverItsMissCopy) {
    const DropCase& c = GetParam();
    EffectsFixture f;
    ASSERT_FIXTURE(f);
    const FireworksTrigger& fireworks = *f.station->GetComponentInChildren<FireworksTrigger>();
    BallVFX* copy = nullptr;
    if (c.missCopy) {
        // The ball is thrown first because the copy takes over its place, speed and look. It is
        // parked again before a step has run, so the copy alone falls through the hoop.
        EffectsFixture::Throw(*f.ball, kAboveHoop, kDown);
        f.effects->PlayFailVFX(*f.ball);
        EffectsFixture::Throw(*f.ball, kParkedSpot, glm::vec3(0.0f));
        // Throw has switched gravity on, and without this the parked ball would fall from its spot
        // during the test.
        f.ball->GetComponent<RigidBody>()->SetUseGravity(false);
        copy = f.effects->CurrentVfxBall();
        ASSERT_NE(copy, nullptr);
        EXPECT_FALSE(copy->Object().CompareTag("ball"));
        EXPECT_EQ(copy->Renderer()->material.color, kBallColor);
        // The size of the ball's model, not of the ball itself, which has no scale of its own in
        // kBall.
        EXPECT_EQ(copy->Renderer()->GetTransform().LocalScale(), glm::vec3(1.1f));
        EXPECT_EQ(copy->Body()->Velocity(), kDown);
    } else {
        EffectsFixture::Throw(*f.ball, kAboveHoop, kDown);
    }
    if (c.byHand) {
        // Stands in for the prediction while aiming: the station is told that it is precomputing,
        // the automatic steps are off, and its simulation time is moved on by hand with each step.
        // The 60 steps make 1.2 seconds. A goal found this way goes to PreComputedGoal, which is
        // read once both switches are back.
        f.ringPoint->isPreComputing = true;
        SetAutoSimulation(f.scene, false);
        for (int i = 0; i < 60; ++i) {
            StepByHand(f.scene, kFixedStep);
            f.ringPoint->simulationTime += kFixedStep;
        }
        SetAutoSimulation(f.scene, true);
        f.ringPoint->isPreComputing = false;
        EXPECT_EQ(RingPoint::PreComputedGoal.has_value(), c.goal);
    } else {
        float lowest = 100.0f;
        // With the ball in play there is no copy to wait for, so all 150 frames, 3 seconds, are
        // run. With a copy the loop ends as soon as it is no longer in flight.
        for (int i = 0; i < 150 && (!copy || copy->InFlight()); ++i) {
            // Read before the frame, while the copy is still flying; once it is back in the pool
            // its position need not tell where it fell.
            if (copy) lowest = std::min(lowest, copy->GetTransform().Position().y);
            f.test.Frames(1);
        }
        EXPECT_EQ(f.goals.size(), c.goal ? 1u : 0u);
        EXPECT_EQ(fireworks.Launches(), c.goal ? 1 : 0);
        if (copy) {
            // Through the hoop, the net and the street, and back to the pool below its dead height.
            EXPECT_FALSE(copy->Object().ActiveSelf());
            EXPECT_LT(lowest, 0.0f);
            // The copy may sink a little below its dead height within a step, but it must not go
            // on falling far beyond it.
            EXPECT_GT(lowest, copy->_deadHeight - 0.5f);
        }
    }
    EXPECT_EQ(f.fails, 0);
    // The predicted goal is static and outlives the fixture, so it is cleared here to keep it out
    // of the next case.
    RingPoint::PreComputedGoal.reset();
}

INSTANTIATE_TEST_SUITE_P(Drops, DropThroughTheHoop,
                         testing::Values(DropCase{"BallInPlay", false, false, true},
                                         DropCase{"BallInPlaySteppedByHand", false, true, true},
                                         DropCase{"MissCopy", true, false, false},
                                         DropCase{"MissCopySteppedByHand", true, true, false}),
                         [](const testing::TestParamInfo<DropCase>& info) { return std::string(info.param.name); });

TEST(MissCopy, HoldsStillAcrossSaveAndLoadWhileTheWorldIsSteppedByHand) {
    EffectsFixture f;
    ASSERT_FIXTURE(f);
    EffectsFixture::Throw(*f.ball, {2.0f, 2.0f, 3.0f}, {1.0f, 2.0f, 0.0f});
    // Has to come after Throw, which clears the spin.
    f.ball->GetComponent<RigidBody>()->SetAngularVelocity({0.0f, 0.0f, 4.0f});
    f.effects->PlayFailVFX(*f.ball);
    // Five frames of flight make the saved state differ from the state of the throw, so a load
    // that merely started the copy again would be noticed.
    f.test.Frames(5);
    RigidBody& copy = *f.effects->CurrentVfxBall()->Body();
    const glm::vec3 position = copy.Position();
    const glm::vec3 velocity = copy.Velocity();
    const glm::vec3 spin = copy.AngularVelocity();

    // Saved before the hand steps and loaded before the automatic ones return, so no step can slip
    // in between the load and the checks.
    f.effects->SaveVfxBallPosition();
    SetAutoSimulation(f.scene, false);
    for (int i = 0; i < 40; ++i) StepByHand(f.scene, kFixedStep);
    EXPECT_LT(copy.Position().y, position.y - 0.5f);  // the hand steps moved it
    f.effects->LoadVfxBallPosition();
    SetAutoSimulation(f.scene, true);

    // Exact equality is meant: the saved values are put back as they were, not worked out again.
    EXPECT_EQ(copy.Position(), position);
    EXPECT_EQ(copy.Velocity(), velocity);
    EXPECT_EQ(copy.AngularVelocity(), spin);
    f.test.Frames(1);
    EXPECT_LT(glm::distance(copy.Position(), position), 0.1f);  // and it falls on from there
}

TEST(DestructibleBreakUp, WithoutATemplatePlaysNothingAndWithOneFacesTheCameraAcrossTheStreet) {
    EffectsFixture f;
    ASSERT_FIXTURE(f);
    SceneObject& camera = f.scene.CreateObject("Camera");
    camera.GetTransform().SetPosition({3.0f, 5.0f, 8.0f});
    camera.AddComponent<engine::SceneCamera>();
    SceneObject& point = f.scene.CreateObject("Crate");
    point.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});

    const int before = f.ActiveCount();
    // With no template given, the count over the whole pool must not change, whatever an effect
    // might have been called.
    f.effects->PlayDestructibleDestroyVFX(GoalType::Bouncing, {}, nullptr, &point);
    EXPECT_EQ(f.ActiveCount(), before);

    f.effects->PlayDestructibleDestroyVFX(GoalType::Bouncing, {},
                                          f.test.engine->Templates().Get("VFX/DestructibleDestroyVFX"), &point);
    const std::vector<SceneObject*> shown = f.Active("DestructibleDestroyVFX");
    ASSERT_EQ(shown.size(), 1u);
    const engine::Transform& pose = shown[0]->GetTransform();
    EXPECT_EQ(pose.Position(), point.GetTransform().Position());
    const glm::vec3 facing = pose.Forward();
    EXPECT_NEAR(facing.y, 0.0f, 1e-5f);
    // From crate to camera is (3, 4, 8). The effect stays upright, so the height is dropped and it
    // faces along (3, 0, 8); two unit vectors with a dot product of 1 point the same way.
    EXPECT_NEAR(glm::dot(facing, glm::normalize(glm::vec3(3.0f, 0.0f, 8.0f))), 1.0f, 1e-5f);
    EXPECT_EQ(shown[0]->GetComponent<ClearPoolRingVFX>()->PointsText(),
              std::to_string(f.match.GoalPoints({GoalType::Bouncing, {}})) + "$");
}

TEST(RingPointDestructibles, AHitInAShotDestroysForRealWhileAPredictionOnlyReportsIt) {
    EffectsFixture f;
    ASSERT_FIXTURE(f);
    // The destructibles come later; the station only hands the reference on.
    alignas(std::max_align_t) char storage[64] = {};
    RingDestructible& crate = *reinterpret_cast<RingDestructible*>(storage);
    std::vector<Goal> destroyed;
    std::vector<Goal> predicted;
    // Subscribed after the fixture's own full reset, which would have dropped this listener. The
    // handles stay in scope to the end of the test and go before the vectors that the handlers
    // fill.
    const engine::Subscription onDestroy =
        f.ringPoint->OnDestructibleDestroy().Subscribe([&](const Goal& g, RingDestructible& d) {
            EXPECT_EQ(&d, &crate);
            destroyed.push_back(g);
        });
    const engine::Subscription onPrecompute = f.ringPoint->OnDestructiblePrecompute().Subscribe(
        [&](const Goal& g, RingDestructible&) { predicted.push_back(g); });
    SceneObject& point = f.scene.CreateObject("Crate");
    const DestructibleBreakUp breakUp{f.test.engine->Templates().Get("VFX/DestructibleDestroyVFX"), &point};

    // Not shooting means a prediction: the hit is reported to the precompute listener, while
    // nothing is destroyed and no effect is taken from the pool.
    f.match.shooting = false;
    f.ringPoint->OnDestructibleBallCollision(crate, breakUp);
    EXPECT_TRUE(destroyed.empty());
    ASSERT_EQ(predicted.size(), 1u);
    EXPECT_EQ(predicted[0].goalType, GoalType::Bouncing);
    EXPECT_TRUE(f.Active("DestructibleDestroyVFX").empty());

    f.match.shooting = true;
    f.ringPoint->OnDestructibleBallCollision(crate, breakUp);
    ASSERT_EQ(destroyed.size(), 1u);
    EXPECT_EQ(destroyed[0].goalType, GoalType::Bouncing);
    EXPECT_EQ(destroyed[0].ballType, f.ringPoint->GetBallType());
    EXPECT_EQ(f.Active("DestructibleDestroyVFX").size(), 1u);

    // A level preparing the station drops the destroy listeners but keeps the prediction's.
    f.ringPoint->FullReset();
    // This hit is in a shot, but its listener is gone, so destroyed stays at 1. The prediction
    // after it still arrives and brings predicted from 1 to 2.
    f.ringPoint->OnDestructibleBallCollision(crate, breakUp);
    f.match.shooting = false;
    f.ringPoint->OnDestructibleBallCollision(crate, breakUp);
    EXPECT_EQ(destroyed.size(), 1u);
    EXPECT_EQ(predicted.size(), 2u);
}

// A station of its own with a default line and a line for the blue ball.
constexpr const char* kTutorialStation = R"({
  "name": "Station",
  "components": [{"type": "RingPoint", "customTutorialLines": [{"ballType": "Ball05_Blue", "line": "Lines/Blue"}]}],
  "children": [
    {"name": "TutorialLine", "components": [{"type": "LineRenderer", "points": [[0, 1, 4], [0, 3, 0]]}]},
    {"name": "Lines", "children": [
      {"name": "Blue", "components": [{"type": "LineRenderer", "points": [[0, 1, 4], [0, 4, 0]]}]}]}
  ]
})";

TEST(TutorialLines, ShowTheBallsOwnLineOrElseTheDefaultAndAFullResetHidesThem) {
    EffectsFixture f;
    f.test.WriteAsset("Test/TutorialStation.json", kTutorialStation);
    SceneObject* station = f.scene.Instantiate(f.test.engine->Templates().Get("Test/TutorialStation"));
    ASSERT_NE(station, nullptr);
    RingPoint& ringPoint = *station->GetComponent<RingPoint>();
    SceneObject& fallback = *station->Find("TutorialLine");
    SceneObject& blue = *station->Find("Lines/Blue");

    ringPoint.InitTutorial(profile::BallType::Ball05_Blue);
    EXPECT_TRUE(blue.ActiveSelf());
    EXPECT_FALSE(fallback.ActiveSelf());
    ringPoint.InitTutorial(profile::BallType::Ball01_Starter);
    EXPECT_FALSE(blue.ActiveSelf());
    EXPECT_TRUE(fallback.ActiveSelf());
    ringPoint.FullReset();
    EXPECT_FALSE(blue.ActiveSelf());
    EXPECT_FALSE(fallback.ActiveSelf());

    // The street's own station draws no arc: its camera stands behind the ball, in the arc's
    // plane, and would see it edge-on as a thin streak above the board.
    ASSERT_NE(f.ringPoint, nullptr);
    f.ringPoint->InitTutorial(profile::BallType::Ball05_Blue);
    EXPECT_EQ(f.ringPoint->Tutorial().Shown(), nullptr);
    EXPECT_EQ(f.ringPoint->Tutorial().DefaultLine(), nullptr);
}

TEST(TutorialLines, StayAsTheyAreOnAStationWithoutADefaultLine) {
    EffectsFixture f;
    std::string text = kTutorialStation;
    // The quotes belong to the search, so it finds the child's name and not "customTutorialLines"
    // further up. The 14 is the 12 letters and both quotes.
    text.replace(text.find("\"TutorialLine\""), 14, "\"SomethingElse\"");
    f.test.WriteAsset("Test/NoDefault.json", text);
    SceneObject* station = f.scene.Instantiate(f.test.engine->Templates().Get("Test/NoDefault"));
    ASSERT_NE(station, nullptr);
    SceneObject& blue = *station->Find("Lines/Blue");
    // Switched off first, so the check below can tell whether InitTutorial switched it on. Without
    // a default line even the ball's own line stays hidden.
    blue.SetActive(false);
    station->GetComponent<RingPoint>()->InitTutorial(profile::BallType::Ball05_Blue);
    EXPECT_FALSE(blue.ActiveSelf());
}

}  // namespace
