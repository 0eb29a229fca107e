// The ball's look on a fixed clock: trails around a move, the bare trajectory model, and the
// look copied from one ball to another.

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/TrailRenderer.h"
#include "gameplay/BallFixture.h"
#include "gameplay/BallRenderer.h"

namespace {

using namespace ball_test;

// --- trails ---------------------------------------------------------------------------------

bool TrailsShow(const Ball& ball) {
    // The starting values make an empty look fail: if no ribbon or emitter is noted, `any` stays
    // false and `all` true, and the comparison below reports it. A mix, say ribbon on and sparkles
    // off, gives true and false and fails too.
    bool any = false, all = true;
    auto note = [&](bool on) {
        any = any || on;
        all = all && on;
    };
    for (auto* ribbon : ball.Object().FindInDescendants("Ribbon")->GetComponents<engine::TrailRenderer>())
        note(ribbon->Enabled() && ribbon->emitting);
    for (auto* emitter : ball.Object().FindInDescendants("Sparkles")->GetComponents<engine::ParticleEmitter>())
        note(emitter->System() && emitter->System()->IsPlaying());
    EXPECT_EQ(any, all) << "the ribbon and the sparkles go together";
    return all;
}

TEST(BallTrails, StopOnAMoveAndStartHalfASecondLater) {
    BallFixture f;
    Ball& ball = f.Make(BallType::Ball01_Starter);
    // The forced move and one frame get the trails running first, so that finding them off after
    // the next move shows a stop and not a ball that never had any.
    ball.MoveTo({1, 1, 1}, glm::quat(1, 0, 0, 0), true);
    f.test.Frames(1);
    ASSERT_TRUE(TrailsShow(ball));

    ball.MoveTo({0, 2, 3}, glm::quat(1, 0, 0, 0), false);
    EXPECT_FALSE(TrailsShow(ball));
    EXPECT_EQ(ball.Object().GetTransform().Position(), glm::vec3(0, 2, 3));
    // The two waits bracket the half second: 0.4 s is 20 frames of 0.02 s, still too early, and
    // 0.2 s more makes 30 frames, or 0.6 s.
    f.RunFor(0.4);
    EXPECT_FALSE(TrailsShow(ball));
    f.RunFor(0.2);
    EXPECT_TRUE(TrailsShow(ball));
}

TEST(BallTrails, ForcedMoveStartsThemOnTheNextFrame) {
    BallFixture f;
    Ball& ball = f.Make(BallType::Ball01_Starter);
    ball.MoveTo({0, 2, 3}, glm::quat(1, 0, 0, 0), true);
    EXPECT_FALSE(TrailsShow(ball));
    f.test.Frames(1);
    EXPECT_TRUE(TrailsShow(ball));
}

// --- models ---------------------------------------------------------------------------------

TEST(BallModel, RawModelKeepsNoRendererNorTrails) {
    BallFixture f;
    Ball& ball = f.Make(BallType::Ball06_USAFlag);
    // Without renderers to begin with, the zero count after the change would prove nothing.
    ASSERT_GT(CountInTree<engine::RenderComponent>(ball.Object()), 0);
    ball.TransformToRawModel();
    f.test.Frames(1);
    EXPECT_EQ(CountInTree<engine::RenderComponent>(ball.Object()), 0);
    EXPECT_EQ(ball.BallRenderer(), nullptr);
    ball.PlayTrails();   // nothing left to play
    EXPECT_EQ(CountInTree<engine::TrailRenderer>(ball.Object()) + CountInTree<engine::ParticleEmitter>(ball.Object()), 0);
}

TEST(BallModel, SetSkinCopiesTheSourceLook) {
    BallFixture f;
    Ball& copy = f.Make(BallType::Ball01_Starter);
    Ball& source = f.Make(BallType::Ball14_RingClock, {2, 1, 0});
    // The scale and the opposite enabled flags are set so that the copy can match the source only
    // by taking its values over.
    source.BallRenderer()->scaleCoeff = 1.5f;
    source.BallRenderer()->MeshRenderer()->SetEnabled(true);
    copy.BallRenderer()->MeshRenderer()->SetEnabled(false);

    copy.SetSkin(source, true);

    const BallRenderer& mine = *copy.BallRenderer();
    const BallRenderer& theirs = *source.BallRenderer();
    EXPECT_TRUE(mine.MeshRenderer()->Enabled());
    EXPECT_EQ(mine.MeshRenderer()->shape, theirs.MeshRenderer()->shape);
    EXPECT_EQ(mine.MeshRenderer()->material.color, theirs.MeshRenderer()->material.color);
    ASSERT_EQ(mine.pattern.size(), theirs.pattern.size());
    EXPECT_EQ(mine.pattern.front().material.color, theirs.pattern.front().material.color);
    // The source's `scaleCoeff` of 1.5 has to arrive as the local scale of the copy's own renderer
    // object.
    EXPECT_EQ(mine.GetTransform().LocalScale(), glm::vec3(1.5f));
}

TEST(BallModel, DisplayCopyStillLooksLikeTheBallWithItsTrailsOff) {
    BallFixture f;
    Ball& copy = f.Make(BallType::Ball05_Blue, {0, 3, 0});
    copy.MoveTo({0, 3, 0}, glm::quat(1, 0, 0, 0), true);
    f.test.Frames(1);
    copy.MakeDisplayCopy();
    // One second is 50 frames, well past the half second after which an ordinary move would have
    // the trails back on.
    f.RunFor(1.0);
    EXPECT_FALSE(TrailsShow(copy));
    ASSERT_NE(copy.BallRenderer()->MeshRenderer(), nullptr);
    EXPECT_TRUE(copy.BallRenderer()->MeshRenderer()->IsLive());
}

} // namespace
