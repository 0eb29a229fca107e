// Same inputs, same outcome: two fresh worlds agree bit for bit, and a throw run ahead by hand
// ends where the real throw ends, however many throws came before it.

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RingPointScene.h"

namespace {

using engine::BodyHandle;
using engine::ContactEvent;
using engine::PhysicsWorld;
using physics_test::RingPointScene;

// Pose and velocities of one body, as raw floats.
using BodyState = std::array<float, 13>;

// Flattens position (3 floats), rotation (4, w first), velocity (3) and angular velocity (3) into
// 13 floats. An array of floats has no padding, so SameBits and Fnv can read it as plain bytes.
BodyState StateOf(const PhysicsWorld& world, BodyHandle body) {
    const engine::Pose pose = world.GetPose(body);
    const glm::vec3 v = world.GetVelocity(body);
    const glm::vec3 w = world.GetAngularVelocity(body);
    return {pose.position.x, pose.position.y, pose.position.z, pose.rotation.w, pose.rotation.x, pose.rotation.y,
            pose.rotation.z, v.x, v.y, v.z, w.x, w.y, w.z};
}

// Stricter than comparing floats with ==: 0.0f and -0.0f count as different, because their sign
// bits differ.
bool SameBits(const BodyState& a, const BodyState& b) { return std::memcmp(a.data(), b.data(), sizeof(a)) == 0; }

// FNV-1a: xor in a byte, then multiply, wrapping modulo 2^64. The running hash comes in and goes
// out, so calls chain into one hash over many buffers. A size of 0 returns the hash unchanged.
std::uint64_t Fnv(std::uint64_t hash, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

// Builds a scene of its own on each call, so the hash depends on the velocity alone and not on
// anything an earlier throw left behind.
std::uint64_t HashOfThrow(glm::vec3 velocity) {
    RingPointScene scene;
    scene.Throw(velocity);
    // The standard starting value for 64-bit FNV; the multiplier in Fnv is the prime that goes
    // with it.
    std::uint64_t hash = 14695981039346656037ull;
    std::vector<glm::vec3> nodes;
    for (int i = 0; i < 300; ++i) {
        scene.world.AutoStep();
        // Hashing after every step, and not just at the end, also catches runs that part ways and
        // then come to rest in the same place.
        for (BodyHandle body : {scene.ball, scene.board}) {
            const BodyState state = StateOf(scene.world, body);
            hash = Fnv(hash, state.data(), sizeof(state));
        }
        scene.world.GetNetNodes(scene.net, nodes);
        hash = Fnv(hash, nodes.data(), nodes.size() * sizeof(glm::vec3));
    }
    return hash;
}

TEST(Determinism, AScriptedThrowHashesTheSameInTwoFreshWorlds) {
    // This throw touches the rim, drops through the net and rolls on the floor.
    const std::uint64_t first = HashOfThrow(physics_test::kSwish);
    EXPECT_EQ(first, HashOfThrow(physics_test::kSwish));
    // A nudge of 0.001 in x has to change the hash. Without this check, the one above would also
    // pass if the hash ignored the motion.
    EXPECT_NE(first, HashOfThrow(physics_test::kSwish + glm::vec3(0.001f, 0, 0)));
}

// What one step left behind: the ball, the board and the entries it reported.
struct Trace {
    // Sample adds to `ball` and `board` together, so index i means the same step in both.
    // ExpectSameTrace relies on this when it compares only the sizes of `ball`.
    std::vector<BodyState> ball;
    std::vector<BodyState> board;
    std::vector<std::string> events;

    void Sample(const RingPointScene& scene, BodyHandle ball) {
        this->ball.push_back(StateOf(scene.world, ball));
        board.push_back(StateOf(scene.world, scene.board));
    }
    void Record(const ContactEvent& event) {
        // The leading number is how many samples exist so far, which ties each event to its step:
        // one reported before the first Sample starts with 0. Two traces agree only if the same
        // pairs meet in the same step and the same order.
        events.push_back(std::to_string(ball.size()) + " " + event.self.tag + "/" + std::to_string(event.self.part) +
                         " " + event.other.tag + "/" + std::to_string(event.other.part));
    }
};

void ExpectSameTrace(const Trace& predicted, const Trace& real) {
    // Comes first so that the loop can index both traces. A failed ASSERT returns from this helper
    // only, so the calling test goes on with its next throw.
    ASSERT_EQ(predicted.ball.size(), real.ball.size());
    for (std::size_t i = 0; i < real.ball.size(); ++i) {
        // Stops at the first step that differs, since every later step builds on it and would only
        // repeat the failure.
        ASSERT_TRUE(SameBits(predicted.ball[i], real.ball[i])) << "the ball parted ways at step " << i;
        ASSERT_TRUE(SameBits(predicted.board[i], real.board[i])) << "the board parted ways at step " << i;
    }
    EXPECT_EQ(predicted.events, real.events);
}

// Throws that hit the board, the rim or nothing, and miss the net.
const glm::vec3 kThrows[] = {{0.3f, 6.8f, -4.5f},  {-0.5f, 6.8f, -4.5f}, {0.8f, 6.0f, -4.5f},
                             {-0.7f, 7.2f, -4.5f}, {0.3f, 7.2f, -4.5f},  {0.6f, 6.8f, -4.5f},
                             {-0.2f, 6.0f, -4.5f}, {0.15f, 6.5f, -4.5f}};

// Throws the ball for real (automatic steps, nets and all) and checks it stayed clear of the net.
Trace RealThrow(RingPointScene& scene, glm::vec3 velocity) {
    Trace real;
    // Set before the throw, so real events land here and not in the caller's predicted trace. The
    // lambda refers to this function's local trace, so the loops in this file set a new listener
    // before they step the world again.
    scene.world.SetContactListener([&](const ContactEvent& event) { real.Record(event); });
    scene.Throw(velocity);
    int netContacts = 0;
    for (int i = 0; i < 150; ++i) {
        scene.world.AutoStep();
        // Summed over all steps, because a brush with the net may last a single step. The net acts
        // only in automatic steps, so a throw that touched it could not match its prediction; the
        // check below names that cause directly.
        netContacts += scene.world.GetNetContactCount(scene.net);
        real.Sample(scene, scene.ball);
    }
    EXPECT_EQ(netContacts, 0) << "this throw was meant to stay clear of the net";
    return real;
}

TEST(Determinism, APredictedThrowEndsWhereTheRealThrowEndsBitForBitAfterEarlierThrows) {
    // One scene serves all the throws, so each prediction starts from whatever the real throws
    // before it left in the world.
    RingPointScene scene;
    for (const glm::vec3& velocity : kThrows) {
        SCOPED_TRACE(testing::Message() << "throw " << velocity.x << " " << velocity.y);
        // Taken before RunAhead, whose setup callback makes the throw. The checks below therefore
        // require the throw itself to be undone, not just the steps that follow it.
        const BodyState ballBefore = StateOf(scene.world, scene.ball);
        const BodyState boardBefore = StateOf(scene.world, scene.board);

        Trace predicted;
        scene.world.SetContactListener([&](const ContactEvent& event) { predicted.Record(event); });
        const int steps = scene.world.RunAhead(
            150, 0.02f, [&] { scene.Throw(velocity); },
            [&](int) {
                predicted.Sample(scene, scene.ball);
                return true;
            });
        EXPECT_EQ(steps, 150);
        // Automatic stepping has to be on again after the run, as RealThrow moves the world with
        // AutoStep.
        EXPECT_TRUE(scene.world.AutoSimulation());
        EXPECT_TRUE(SameBits(StateOf(scene.world, scene.ball), ballBefore)) << "the run ahead moved the ball";
        EXPECT_TRUE(SameBits(StateOf(scene.world, scene.board), boardBefore)) << "the run ahead moved the board";

        // The real throw comes last, because it moves the world for good and would spoil the
        // comparison with the states taken before.
        ExpectSameTrace(predicted, RealThrow(scene, velocity));
    }
}

// Balls rolling on a strip of street they alone meet (the game's miss copies) beside a throw.
struct RollingCopies {
    // Single bits, used both as a layer and in masks. The street's mask names the copies' layer
    // and the copies' mask names the street's, so the two sides agree to meet.
    static constexpr int kStreet = 8, kCopies = 16;
    std::vector<BodyHandle> copies;

    // `meetTheBall`: the copies also meet what the ball meets, so they are no longer alone.
    RollingCopies(PhysicsWorld& world, bool meetTheBall) {
        // The box reaches from y = 0 to 0.04, just above the floor's top at 0. A copy of radius
        // 0.12 rests on it with its centre at 0.16, so one placed at 0.2 starts 0.04 above the
        // street.
        engine::BodyDef street = physics_test::StaticBox("street", {0, 0.02f, 8}, {6, 0.02f, 4});
        street.layer = kStreet;
        street.mask = kCopies;
        world.CreateBody(street);
        for (float x : {-2.0f, 2.0f}) {
            engine::BodyDef copy = physics_test::BallDef();
            // The tag lets the test pick out the copies' events by text; BallDef's own tag would
            // mix them with the thrown ball's.
            copy.name = copy.tag = "copy";
            copy.layer = kCopies;
            copy.mask = meetTheBall ? engine::layers::All : kStreet;
            copy.pose.position = {x, 0.2f, 8};
            copies.push_back(world.CreateBody(copy));
        }
    }
    // Sets them rolling again between throws, so they roll through every run.
    void Kick(PhysicsWorld& world) {
        for (BodyHandle copy : copies) {
            // Picks the direction towards the middle from where the copy is now. At x = 1.3, side
            // is -1: the copy goes to x = 2 and rolls at -2.5. One that has crossed the middle
            // restarts from the far end.
            const float side = world.GetPose(copy).position.x > 0 ? -1.0f : 1.0f;
            world.SetPose(copy, engine::Pose{{-2.0f * side, 0.2f, 8}});
            world.SetVelocity(copy, {2.5f * side, 1, 0.3f});
        }
    }
};

// A body that can meet only fixed solids changes nothing a run ahead looks at; it stands still
// during the run (a saving), and the prediction still matches the real throw, in which it rolls.
TEST(Determinism, BallsRollingOnAStreetOnlyTheyMeetStandStillInARunAheadThatStillMatches) {
    for (const bool meetTheBall : {false, true}) {
        SCOPED_TRACE(meetTheBall ? "copies that meet the ball's layers" : "copies that meet only the street");
        RingPointScene scene;
        RollingCopies rolling(scene.world, meetTheBall);
        for (const glm::vec3& velocity : kThrows) {
            SCOPED_TRACE(testing::Message() << "throw " << velocity.x << " " << velocity.y);
            rolling.Kick(scene.world);
            // Read after Kick, which moves the copies; this is the pose that the run ahead must
            // leave in place.
            const engine::Pose copyBefore = scene.world.GetPose(rolling.copies[0]);
            // Compares position and rotation one by one, so any other bytes in a Pose have no say.
            const auto standsWhereItWas = [&] {
                const engine::Pose now = scene.world.GetPose(rolling.copies[0]);
                return std::memcmp(&now.position, &copyBefore.position, sizeof now.position) == 0 &&
                       std::memcmp(&now.rotation, &copyBefore.rotation, sizeof now.rotation) == 0;
            };
            bool copyStoodStill = true;
            Trace predicted;
            scene.world.SetContactListener([&](const ContactEvent& event) { predicted.Record(event); });
            scene.world.RunAhead(
                150, 0.02f, [&] { scene.Throw(velocity); },
                [&](int) {
                    predicted.Sample(scene, scene.ball);
                    // Once false it stays false, so a copy that moves and comes back still counts
                    // as having moved.
                    copyStoodStill = copyStoodStill && standsWhereItWas();
                    return true;
                });
            // Copies that meet only the street must hold still during the run. Those that meet
            // more layers must be simulated, because they could affect the ball.
            EXPECT_EQ(copyStoodStill, !meetTheBall);
            EXPECT_TRUE(standsWhereItWas()) << "the run ahead moved a copy";

            const Trace real = RealThrow(scene, velocity);
            EXPECT_FALSE(standsWhereItWas()) << "the copy did not roll";
            // A copy that stands still in the run ahead but rolls in the real throw reports
            // different contacts. Entries naming a copy are dropped from both traces, leaving the
            // ball and board to match in full.
            std::erase_if(predicted.events, [](const std::string& e) { return e.find("copy") != std::string::npos; });
            Trace ballOnly = real;
            std::erase_if(ballOnly.events, [](const std::string& e) { return e.find("copy") != std::string::npos; });
            ExpectSameTrace(predicted, ballOnly);
        }
    }
}

TEST(Determinism, ABareCopyOfTheBallPredictsTheRealBall) {
    RingPointScene scene;
    // Starting from BallDef gives the copy the ball's shape, mass and tag, so both its motion and
    // its event texts can match. It stays disabled outside its own run, out of the real ball's
    // way.
    engine::BodyDef copyDef = physics_test::BallDef();
    copyDef.name = "TrajectoryBall";
    copyDef.enabled = false;
    const BodyHandle copy = scene.world.CreateBody(copyDef);
    for (const glm::vec3& velocity : kThrows) {
        SCOPED_TRACE(testing::Message() << "throw " << velocity.x << " " << velocity.y);
        Trace predicted;
        scene.world.SetContactListener([&](const ContactEvent& event) { predicted.Record(event); });
        // Captured before anything is switched or moved, so Restore also takes back what the hand
        // steps do to the board.
        const engine::PhysicsSnapshot snapshot = scene.world.Capture();
        scene.world.SetEnabled(scene.ball, false);
        scene.world.SetEnabled(copy, true);
        // Repeats RingPointScene::Throw for the copy. Start, velocity and spin must equal the
        // values used there, including its default spin of -1 about x.
        scene.world.SetPose(copy, engine::Pose{physics_test::kBallStart});
        scene.world.SetVelocity(copy, velocity);
        scene.world.SetAngularVelocity(copy, {-1, 0, 0});
        for (int i = 0; i < 150; ++i) {
            scene.world.StepByHand(0.02f);
            predicted.Sample(scene, copy);
        }
        // The two bodies swap back before Restore, so the world has the same bodies enabled as
        // when the snapshot was taken.
        scene.world.SetEnabled(copy, false);
        scene.world.SetEnabled(scene.ball, true);
        scene.world.Restore(snapshot);

        ExpectSameTrace(predicted, RealThrow(scene, velocity));
    }
}

}  // namespace
