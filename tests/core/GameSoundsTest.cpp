// What a match sounds like, played through the game's sounds on the recording stand-in: the
// hoop scene with the real ball, the game scene as the bot plays a level, a street's lost attempt.

#include <gtest/gtest.h>

#include <memory>

#include "GameFixture.h"
#include "core/DevScenes.h"
#include "core/Game.h"
#include "core/GameAudio.h"
#include "core/GameServices.h"
#include "core/GameSetup.h"
#include "core/ThrowBot.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "engine/core/GlobalRandom.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/loop/Engine.h"
#include "engine/time/Clock.h"
#include "support/GameSounds.h"
#include "support/ReturningPlayer.h"
#include "support/TempDir.h"
#include "ui/Panel.h"
#include "ui/UIController.h"

namespace {

using engine::audio::RecordingAudioOutput;

int Bounces(const RecordingAudioOutput& output) {
    return output.Count("RimBounce") + output.Count("BoardBounce") + output.Count("StreetBounce");
}

// The program's set-up around the engine: the game's audio on the stand-in, run after each
// frame as the program runs it.
struct SoundingRun {
    explicit SoundingRun(std::optional<std::filesystem::path> dataDir = std::nullopt) {
        Game::currentLevel = 1;
        Game::isPlaying = false;
        engine::GlobalRandom::Seed(7, true);
        bot = std::make_unique<ThrowBot>(1.0f);
        engine::EngineDefinition definition;
        definition.assetsRoot = HS_ASSETS_DIR;
        definition.deterministic = true;
        definition.clock = std::make_unique<engine::FixedClock>(1.0 / 60.0);
        engine = std::make_unique<engine::Engine>(std::move(definition));
        auto recording = std::make_unique<RecordingAudioOutput>();
        output = recording.get();
        audio = std::make_unique<GameAudio>(*engine, std::move(recording), AudioSettings(std::nullopt, {}));
        services.audio = &audio->Settings();
        audio->Start();
        GameSceneOptions options;
        options.dataDir = dataDir;
        RegisterGame(*engine, services, options);
        RegisterDevScenes(*engine, services);
    }
    ~SoundingRun() {
        audio.reset();
        engine->SendApplicationQuit();
    }
    void Frame(bool throwing = false) {
        if (Game* game = Game::Instance(); game && throwing) {
            std::vector<engine::PointerSample> samples;
            bot->Frame(*game, input.Screen(), samples);
            for (const engine::PointerSample& sample : samples) input.Push(engine::InputEvent::Pointer(sample.action, sample.position));
        }
        input.Dispatch(*engine);
        engine->RunFrame();
        input.EndUiFrame(false);
        audio->Frame(services.game->PlayerProfile(), false, 1.0 / 60.0);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    template <class Done>
    bool PlayUntil(Done done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame(true);
        }
        return done();
    }

    GameServices services = GameServices::LogOnly();   // outlives the engine's scenes
    std::unique_ptr<engine::Engine> engine;
    RecordingAudioOutput* output = nullptr;
    std::unique_ptr<GameAudio> audio;
    engine::InputSystem input;
    std::unique_ptr<ThrowBot> bot;
};

TEST(GameSounds, AScoringThrowIsHeardFromTheHandThroughTheNetToTheStreetAndItsPreviewIsSilent) {
    SoundingRun run;
    run.engine->Scenes().LoadScene("hoop");
    run.Frames(3);
    Game* game = Game::Instance();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(run.output->Loop(), nullptr) << "the music plays from the first frames on";
    EXPECT_EQ(run.output->Loop()->name, "StreetLoop");

    game->Play();
    game->showAim = true;
    game->direction = {0.0f, 1.0f};
    game->distance = 0.66f;   // off the board, onto the rim and in
    run.Frames(20);   // the aiming line runs the throw ahead, bounces and all, every frame
    EXPECT_EQ(Bounces(*run.output), 0) << "a throw looked ahead at makes no sound";
    EXPECT_EQ(run.output->Count("Throw"), 0);
    game->Shoot();
    game->showAim = false;
    game->distance = 0.0f;
    EXPECT_EQ(run.output->Count("Throw"), 1);
    for (int i = 0; i < 4 * 60 && game->Stats().goals == 0; ++i) run.Frame();
    ASSERT_EQ(game->Stats().goals, 1);
    EXPECT_EQ(run.output->Count("Swish"), 1);
    const char* grade = game->Stats().perfect ? "GoalPerfect" : game->Stats().lucky ? "GoalLucky" : "GoalBouncing";
    EXPECT_EQ(run.output->Count(grade), 1) << grade;
    run.Frames(2 * 60);   // the ball drops through the net onto the street
    EXPECT_GE(run.output->Count("BoardBounce"), 1);
    EXPECT_GE(run.output->Count("RimBounce"), 1);
    EXPECT_GE(run.output->Count("StreetBounce"), 1);
    EXPECT_EQ(run.audio->System().SoundsStarted(), static_cast<std::int64_t>(run.output->Plays().size()));
}

TEST(GameSounds, AWonLevelRingsTheCoinsForItsPointsAndPlaysTheWinJingleWithThePanelOverTheDuckedMusic) {
    testing_support::TempDir data;
    testing_support::WriteReturningPlayer(data.Path(), 1);
    SoundingRun run(data.Path());
    run.engine->Scenes().LoadScene(kGameSceneBuildIndex);
    run.Frames(3);
    Game& game = *Game::Instance();
    run.services.game->Play();
    run.Frames(30);
    const auto won = [&] {
        if (game.GameState() == Game::State::Lose) game.Restart(true);
        return game.Stats().levelsWon == 1;
    };
    ASSERT_TRUE(run.PlayUntil(won, 3000));
    EXPECT_EQ(run.output->Count("Throw"), game.Stats().throws);
    EXPECT_GE(run.output->Count("Coins"), 1) << "the score's points coming in";
    const auto winPanel = [] {
        const UIController* ui = UIController::Instance();
        return ui && ui->TopPanel() && ui->TopPanel()->ClassName() == "WinPanel";
    };
    ASSERT_TRUE(run.PlayUntil(winPanel, 600));
    EXPECT_EQ(run.output->Count("Win"), 1);
    run.Frames(30);
    EXPECT_LT(run.output->LoopGain(), 0.5f * run.audio->System().BusVolume(engine::audio::Bus::Music))
        << "the music steps back for the jingle";
}

TEST(GameSounds, AMissThatEndsAnAttemptPlaysTheLoseStingAndAFreeRetryDoesNot) {
    game_test::GameFixture f;
    testing_support::RecordedAudio audio;
    f.test.engine->SetAudio(audio.system.get());
    f.StartLevel();
    f.Miss();   // before the tutorial is finished: a free retry
    EXPECT_EQ(audio.Count("Lose"), 0);
    f.StartLevelAfterTutorial();
    ASSERT_TRUE(f.ScoreAndMoveOn());
    f.Miss();
    EXPECT_EQ(audio.Count("Lose"), 1);
    f.test.engine->SetAudio(nullptr);
}

} // namespace
