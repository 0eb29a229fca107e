// What a match sounds like, played through the game's sounds on the recording stand-in: the
// hoop scene with the real ball, the game scene as the bot plays a level, a street's lost attempt.

#include <gtest/gtest.h>

#include <memory>

#include "GameFixture.h"
#include "GameRun.h"
#include "support/GameSounds.h"
#include "support/ReturningPlayer.h"
#include "support/TempDir.h"

namespace {

using engine::audio::RecordingAudioOutput;

int Bounces(const RecordingAudioOutput& output) {
    return output.Count("RimBounce") + output.Count("BoardBounce") + output.Count("StreetBounce");
}

TEST(GameSounds, AScoringThrowIsHeardFromTheHandThroughTheNetToTheStreetAndItsPreviewIsSilent) {
    GameRun run(std::nullopt, "hoop", GameRun::Audio::Recorded);
    const RecordingAudioOutput* output = run.recording;
    Game* game = Game::Instance();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(output->Loop(), nullptr) << "the music plays from the first frames on";
    EXPECT_EQ(output->Loop()->name, "StreetLoop");

    game->Play();
    game->showAim = true;
    game->direction = {0.0f, 1.0f};
    game->distance = 0.66f;   // off the board, onto the rim and in
    run.Frames(20);   // the aiming line runs the throw ahead, bounces and all, every frame
    EXPECT_EQ(Bounces(*output), 0) << "a throw looked ahead at makes no sound";
    EXPECT_EQ(output->Count("Throw"), 0);
    game->Shoot();
    game->showAim = false;
    game->distance = 0.0f;
    EXPECT_EQ(output->Count("Throw"), 1);
    for (int i = 0; i < 4 * 60 && game->Stats().goals == 0; ++i) run.Frame();
    ASSERT_EQ(game->Stats().goals, 1);
    EXPECT_EQ(output->Count("Swish"), 1);
    const char* grade = game->Stats().perfect ? "GoalPerfect" : game->Stats().lucky ? "GoalLucky" : "GoalBouncing";
    EXPECT_EQ(output->Count(grade), 1) << grade;
    run.Frames(2 * 60);   // the ball drops through the net onto the street
    EXPECT_GE(output->Count("BoardBounce"), 1);
    EXPECT_GE(output->Count("RimBounce"), 1);
    EXPECT_GE(output->Count("StreetBounce"), 1);
    EXPECT_EQ(run.sound->System().SoundsStarted(), static_cast<std::int64_t>(output->Plays().size()));
}

TEST(GameSounds, AWonLevelRingsTheCoinsForItsPointsAndPlaysTheWinJingleWithThePanelOverTheDuckedMusic) {
    testing_support::TempDir data;
    testing_support::WriteReturningPlayer(data.Path(), 1);
    GameRun run(data.Path(), "Game", GameRun::Audio::Recorded);
    const RecordingAudioOutput* output = run.recording;
    Game& game = *Game::Instance();
    run.services.match->Play();
    run.Frames(30);
    const auto won = [&] {
        if (game.GameState() == Game::State::Lose) game.Restart(true);
        return game.Stats().levelsWon == 1;
    };
    ASSERT_TRUE(run.PlayUntil(won, 3000));
    EXPECT_EQ(output->Count("Throw"), game.Stats().throws);
    EXPECT_GE(output->Count("Coins"), 1) << "the score's points coming in";
    ASSERT_TRUE(run.PlayUntil([&] { return run.game.TopPanel() == "WinPanel"; }, 600));
    EXPECT_EQ(output->Count("Win"), 1);
    run.Frames(30);
    EXPECT_LT(output->LoopGain(), 0.5f * run.sound->System().BusVolume(engine::audio::Bus::Music))
        << "the music steps back for the jingle";
}

TEST(GameSounds, AMissThatEndsAnAttemptPlaysTheLoseStingAndAFreeRetryDoesNot) {
    game_test::GameFixture f;
    testing_support::RecordedAudio audio;
    f.test.Engine().SetAudio(audio.system.get());
    f.StartLevel();
    f.Miss();   // before the tutorial is finished: a free retry
    EXPECT_EQ(audio.Count("Lose"), 0);
    f.StartLevelAfterTutorial();
    ASSERT_TRUE(f.ScoreAndMoveOn());
    f.Miss();
    EXPECT_EQ(audio.Count("Lose"), 1);
    f.test.Engine().SetAudio(nullptr);
}

} // namespace
