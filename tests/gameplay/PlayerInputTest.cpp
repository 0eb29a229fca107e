// The shot input: what a pull back on the screen writes into the match and when it throws.

#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include <nlohmann/json.hpp>

#include "engine/assets/JsonReader.h"
#include "engine/input/PointerEvent.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/PlayerInput.h"
#include "support/TestEngine.h"

namespace {

using engine::PointerEvent;
using engine::PointerEventKind;

// The match as the input sees it: records the calls.
class RecordingMatch final : public ShotInputTarget {
public:
    MatchState state = MatchState::Aim;
    int plays = 0;
    int shots = 0;
    // Negative until a shot is made, so it can't be mistaken for a throw of zero strength.
    float distanceAtShot = -1.0f;

    MatchState GameState() const override { return state; }
    // Moves on to Aim straight away, as the input needs in order to begin an aim within the touch
    // that started play.
    void Play() override {
        ++plays;
        state = MatchState::Aim;
    }
    void Shoot() override {
        ++shots;
        // Copied during the call, because the input sets `distance` back to zero once the throw is
        // made.
        distanceAtShot = distance;
    }
    // There is no helper in these tests, so the input has to manage with null.
    AimingHelper* AimHelper() const override { return nullptr; }
};

struct InputFixture {
    testing_support::TestEngine test;
    engine::Scene& scene = test.OpenScene("Street");
    PlayerInput& input = scene.CreateObject("Input").AddComponent<PlayerInput>();
    RecordingMatch match;
    glm::vec2 press{640.0f, 400.0f};

    InputFixture() { input.SetTarget(&match); }

    // The press position goes into every event, so a pull is measured from where the finger went
    // down and not from the previous event.
    PointerEvent At(PointerEventKind kind, glm::vec2 position) const {
        PointerEvent event;
        event.kind = kind;
        event.position = position;
        event.pressPosition = press;
        event.dpi = 96.0f;
        return event;
    }
    // Down, begin drag and a drag to `press + offset` (screen units, y down).
    void PullTo(glm::vec2 offset) {
        input.OnPointerDown(At(PointerEventKind::Down, press));
        input.OnBeginDrag(At(PointerEventKind::BeginDrag, press + offset));
        input.OnDrag(At(PointerEventKind::Drag, press + offset));
    }
};

// About 56.7 units; a pull of this length reaches full strength.
constexpr float kFullPull = 1.5f * PlayerInput::CmToInch * 96.0f;   // 1.5 cm in screen units at 96 dpi

TEST(PlayerInput, APullBackDownTheScreenAimsUpWithTheStrengthOfItsLength) {
    InputFixture f;
    f.PullTo({0.0f, kFullPull * 0.5f});
    EXPECT_TRUE(f.match.showAim);
    EXPECT_EQ(f.match.dragStartPosition, f.press);
    EXPECT_NEAR(f.match.direction.x, 0.0f, 1e-6f);
    // Screen y points down and aim y points up. Aiming against the pull therefore flips the sign
    // of x but leaves that of y: a pull of (0, +28) aims at (0, +1).
    EXPECT_NEAR(f.match.direction.y, 1.0f, 1e-6f);
    EXPECT_GT(f.match.distance, 0.0f);
    // The strength at the full radius, about 1.2; half a pull has to stay below it.
    EXPECT_LT(f.match.distance, 0.59f * 2.54f * 0.8f);
}

TEST(PlayerInput, ADragOfAFractionOfAPixelChangesNothing) {
    InputFixture f;
    f.PullTo({0.0f, kFullPull * 0.5f});
    const glm::vec2 direction = f.match.direction;
    const float distance = f.match.distance;
    // The event lies almost on the press point, far from the last drag position. It is the pull's
    // whole length that is tiny, and the aim from before must survive it.
    f.input.OnDrag(f.At(PointerEventKind::Drag, f.press + glm::vec2(0.0005f, 0.0f)));
    EXPECT_EQ(f.match.direction, direction);
    EXPECT_EQ(f.match.distance, distance);
}

TEST(PlayerInput, APullLongerThanTheRadiusGivesTheSameStrengthAsTheRadius) {
    InputFixture at;
    at.PullTo({0.0f, kFullPull});
    InputFixture beyond;
    // About 170 units, three times the radius.
    beyond.PullTo({0.0f, kFullPull * 3.0f});
    EXPECT_FLOAT_EQ(beyond.match.distance, at.match.distance);
    EXPECT_NEAR(at.match.distance, 0.59f * 2.54f * 0.8f, 1e-5f);
}

TEST(PlayerInput, APressInPauseStartsPlayAndBeginsAnAimInTheSameTouch) {
    InputFixture f;
    f.match.state = MatchState::Pause;
    // About 22 units long, well inside the radius.
    f.PullTo({-10.0f, 20.0f});
    EXPECT_EQ(f.match.plays, 1);
    EXPECT_TRUE(f.match.showAim);
    EXPECT_GT(f.match.distance, 0.0f);
    EXPECT_GT(f.match.direction.x, 0.0f) << "pulled left, aims right";
}

TEST(PlayerInput, LettingGoThrowsWithTheAimAndThenClearsIt) {
    InputFixture f;
    f.PullTo({0.0f, 30.0f});
    // Read before the release, which clears it.
    const float aimed = f.match.distance;
    f.input.OnPointerUp(f.At(PointerEventKind::Up, f.press + glm::vec2(0.0f, 30.0f)));
    EXPECT_EQ(f.match.shots, 1);
    EXPECT_EQ(f.match.distanceAtShot, aimed);
    // Cleared after the throw, so no strength is left over for the next aim.
    EXPECT_EQ(f.match.distance, 0.0f);
    EXPECT_FALSE(f.match.showAim);
}

TEST(PlayerInput, ASidewaysGainTurnsTheThrowLessForAPixelAcrossAndKeepsTheStrengthOfTheWholePull) {
    InputFixture plain;
    plain.PullTo({10.0f, 40.0f});
    InputFixture fine;
    const nlohmann::json fields{{"sidewaysGain", 0.25}};   // the reader holds on to it
    fine.input.Configure(engine::JsonReader(fields, "test"));
    fine.PullTo({10.0f, 40.0f});
    // Pulled right of straight back: the aim heads left, a quarter as far aside.
    EXPECT_NEAR(std::atan2(-plain.match.direction.x, plain.match.direction.y), std::atan2(10.0f, 40.0f), 1e-5f);
    EXPECT_NEAR(std::atan2(-fine.match.direction.x, fine.match.direction.y), std::atan2(2.5f, 40.0f), 1e-5f);
    EXPECT_NEAR(glm::length(fine.match.direction), 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(fine.match.distance, plain.match.distance);
}

TEST(PlayerInput, ASidewaysGainOutsideZeroToOneIsRefused) {
    for (const double gain : {0.0, -0.5, 1.5}) {
        InputFixture f;
        const nlohmann::json json{{"sidewaysGain", gain}};
        const engine::JsonReader fields(json, "test");
        f.input.Configure(fields);
        EXPECT_TRUE(fields.Failed()) << gain;
    }
}

}  // namespace
