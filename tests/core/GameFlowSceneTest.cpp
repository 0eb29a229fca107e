// The level flow in the real game scene, headless: real physics, the real level factory and
// panels, a fixed clock and a temporary data directory. The throwing bot plays through the
// pointer input as a finger does, and the panels' buttons are pressed the same way.

#include <gtest/gtest.h>

#include <cmath>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

#include "core/Game.h"
#include "core/SceneMatch.h"
#include "core/ThrowBot.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneCamera.h"
#include "gameplay/CinematicEffect.h"
#include "engine/loop/Engine.h"
#include "gameplay/RingPoint.h"
#include "levels/InfiniteLevel.h"
#include "levels/Level.h"
#include "levels/LevelSegment.h"
#include "engine/scene/SceneObject.h"
#include "profile/Records.h"
#include "profile/Serialization.h"
#include "profile/file/PosixFileSystem.h"
#include "profile/file/ProfileSaveLoad.h"
#include "support/HeadlessGame.h"
#include "support/ReturningPlayer.h"
#include "support/TempDir.h"
#include "GameRun.h"

namespace {


// Loads from disk through a loader of its own, so the result shows what was really saved and not
// what the running game holds in memory. It is empty when no profile loads.
std::optional<profile::Profile> SavedPlayer(const std::filesystem::path& dataDir) {
    profile::PosixFileSystem files;
    return profile::ProfileSaveLoad(dataDir, files, profile::BallType::Ball01_Starter).LoadProfile();
}

TEST(GameFlowScene, AWonLevelIsSavedWithTheNextOneWhichANewRunResumesAfterAQuitMidLevel) {
    testing_support::TempDir data;
    testing_support::WriteReturningPlayer(data.Path(), 1);
    {
        GameRun run(data.Path());
        Game& game = run.Match();
        ASSERT_NE(game.GetLevel(), nullptr);
        ASSERT_EQ(game.GetLevel()->levelIndex, 1);
        EXPECT_EQ(run.game.TopPanel(), "PlayPanel");
        ASSERT_TRUE(run.game.PressWhenReady("Play")) << run.game.TargetNames();
        run.Frames(30);   // the start page's hide animation
        EXPECT_EQ(run.game.TopPanel(), "HUDPanel");
        // Should the bot lose a try, it tries again, as a player would from the lose panel.
        const auto wonAfterTries = [&] {
            if (game.GameState() == Game::State::Lose) game.Restart(true);
            return game.Stats().levelsWon == 1;
        };
        ASSERT_TRUE(run.PlayUntil(wonAfterTries, 3000)) << game.Stats().goals << " goals";
        EXPECT_GE(game.PointsCount(), game.GetLevel()->ScoreToComplete());
        const auto saved = SavedPlayer(data.Path());
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->currentLevel, 2) << "the win is saved at once";
        EXPECT_EQ(saved->system.unrolledRolls, 1) << "one roulette spin is owed";

        ASSERT_TRUE(run.PlayUntil([&] { return run.game.TopPanel() == "WinPanel"; }, 600));
        EXPECT_FALSE(game.IsWaitingForEndRound());
        ASSERT_TRUE(run.game.PressWhenReady("_nextButton")) << run.game.TargetNames();
        ASSERT_NE(game.GetLevel(), nullptr);
        EXPECT_EQ(game.GetLevel()->levelIndex, 2);
        EXPECT_EQ(game.GameState(), Game::State::Aim);
        run.PlayUntil([&] { return game.Stats().throws >= 2; }, 600);   // the run ends mid-level
    }
    GameRun again(data.Path());
    EXPECT_EQ(Game::currentLevel, 2);
    ASSERT_NE(again.Match().GetLevel(), nullptr);
    EXPECT_EQ(again.Match().GetLevel()->levelIndex, 2);
    EXPECT_EQ(again.Match().GameState(), Game::State::Pause) << "the new run waits on its start panel";
}

TEST(GameFlowScene, AStreamedStreetGrowsAsItIsPlayedAndARestartBuildsItsFirstSegmentsAgain) {
    testing_support::TempDir data;
    testing_support::WriteReturningPlayer(data.Path(), 8);
    GameRun run(data.Path());
    Game& game = run.Match();
    auto* street = dynamic_cast<InfiniteLevel*>(game.GetLevel());
    ASSERT_NE(street, nullptr) << "level 8 is a streamed street";
    // Length and first segment are noted before play begins, since the street grows as it is
    // played and the restart is measured against this starting state.
    const int startLength = street->Length();
    const LevelSegment* firstSegment = street->Segments().front().Get();
    game.Play();
    constexpr int kPassed = 9;
    // Each skip must finish moving to the next ring point before the following one is asked for.
    // The loop ends on index 9, so the street must then be longer than 10.
    for (int ring = 0; ring < kPassed; ++ring) {
        game.SkipRing();
        ASSERT_TRUE(run.PlayUntil([&] { return game.CurrentRingPointIndx() == ring + 1; }, 200)) << "stuck at ring " << ring;
    }
    EXPECT_EQ(game.Stats().skips, kPassed);
    EXPECT_GT(street->Length(), kPassed + 1) << "ring points stand ready beyond the one played";
    EXPECT_LE(street->LiveSegmentCount(), 4) << "passed segments go back to the pool";
    ASSERT_NE(game.CurrentRingPoint(), nullptr);
    EXPECT_TRUE(game.CurrentRingPoint()->Object().ActiveInHierarchy());

    game.Restart(true);   // the lose panel's restart
    EXPECT_EQ(game.CurrentRingPointIndx(), 0);
    EXPECT_EQ(street->Length(), startLength);
    EXPECT_EQ(street->LiveSegmentCount(), 3);
    // Templates are compared, not segment addresses: the restart may put another instance in
    // front, but it must be built from the same template.
    EXPECT_EQ(street->Segments().front()->Object().GetTemplate(), firstSegment->Object().GetTemplate())
        << "the first segment is built from the template it had";
    EXPECT_EQ(game.Stats().restarts, 1);
}

TEST(GameFlowScene, PausingTheApplicationSavesTheProfileAsItIsInMemory) {
    testing_support::TempDir data;
    testing_support::WriteReturningPlayer(data.Path(), 3);
    GameRun run(data.Path());
    run.Match().PlayerProfile.__set_totalScore(4321);   // a change made in memory only
    ASSERT_NE(SavedPlayer(data.Path())->totalScore, 4321);
    run.game.Engine().SendApplicationPause(true);
    const auto saved = SavedPlayer(data.Path());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->totalScore, 4321);
    EXPECT_EQ(saved->currentLevel, 3);
}

TEST(GameFlowScene, ThePanelsMatchShowsTheLevelPlayedAndTheFactorysNextCard) {
    SceneMatch match;
    EXPECT_FALSE(match.HasMatch());
    EXPECT_FALSE(match.CurrentLevelCard());
    EXPECT_FALSE(match.LevelCardFor(2));
    EXPECT_EQ(match.PointsCount(), 0);
    EXPECT_EQ(match.GetRandomBall(), profile::BallType::Ball01_Starter);
    EXPECT_FALSE(match.IsInGameSkipButtonActive());

    testing_support::TempDir data;
    testing_support::WriteReturningPlayer(data.Path(), 4);
    GameRun run(data.Path());
    ASSERT_TRUE(match.HasMatch());
    const Level& level = *run.Match().GetLevel();
    const auto card = match.CurrentLevelCard();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->levelIndex, 4);
    EXPECT_EQ(card->goal, level.ScoreToComplete());
    EXPECT_EQ(card->groupEnd, match.GetLevelsCountInGroup(4));
    EXPECT_EQ(card->cityName, level.CityNameKey());
    const auto next = match.LevelCardFor(5);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->levelIndex, 5);
    EXPECT_GT(next->goal, 0);
    EXPECT_FALSE(next->silhouette.blocks.empty());
    EXPECT_FALSE(match.BallSpriteForRing(0).empty());
    EXPECT_FALSE(match.IsInGameSkipButtonActive()) << "the remote switch starts off";
}

}  // namespace

// Where `world` falls on a 1280 x 720 screen of `camera`: normalised device coordinates, z the
// depth (metres in front).
glm::vec3 OnScreen(const engine::SceneCamera& camera, const glm::vec3& world) {
    const engine::Camera view = camera.ToCamera();
    const glm::vec4 clip = view.Projection(1280.0f / 720.0f) * view.View() * glm::vec4(world, 1.0f);
    return {clip.x / clip.w, clip.y / clip.w, clip.w};
}

TEST(GameFlowScene, FromALevelsWinningGoalToTheWinPanelTheCinematicKeepsTheHoopAndItsLabelInView) {
    for (const int level : {1, 2}) {
        testing_support::TempDir data;
        testing_support::WriteReturningPlayer(data.Path(), level);
        GameRun run(data.Path());
        Game& game = run.Match();
        ASSERT_TRUE(run.game.PressWhenReady("Play")) << run.game.TargetNames();
        run.Frames(30);
        const auto wonGoal = [&] {
            if (game.GameState() == Game::State::Lose) game.Restart(true);
            return game.IsWaitingForEndRound();
        };
        ASSERT_TRUE(run.PlayUntil(wonGoal, 4000)) << "level " << level;
        const RingPoint* ring = game.CurrentRingPoint();
        ASSERT_NE(ring, nullptr);
        ASSERT_TRUE(ring->GetCinematicEffect() && ring->GetCinematicEffect()->IsPlay())
            << "a level's last goal is followed by the cinematic";
        const glm::vec3 hoop = ring->HoopPositionAt(static_cast<float>(game.GetTime().FixedTime()));
        int frames = 0;
        for (; run.game.TopPanel() != "WinPanel" && frames < 600; ++frames) {
            run.Frame();
            ASSERT_NE(game.Camera(), nullptr);
            // The hoop, and the band above it where the goal's labels float.
            for (const glm::vec3 point : {hoop, hoop + glm::vec3(0.0f, 1.2f, 0.0f)}) {
                const glm::vec3 seen = OnScreen(*game.Camera(), point);
                EXPECT_GT(seen.z, 0.5f) << "level " << level << ", frame " << frames << " after the goal";
                EXPECT_LT(std::abs(seen.x), 0.9f) << "level " << level << ", frame " << frames << " after the goal";
                EXPECT_LT(std::abs(seen.y), 0.9f) << "level " << level << ", frame " << frames << " after the goal";
            }
            if (HasFailure()) return;
        }
        EXPECT_EQ(run.game.TopPanel(), "WinPanel");
        EXPECT_GT(frames, 60) << "the goal is shown for a while before the win panel";
    }
}
