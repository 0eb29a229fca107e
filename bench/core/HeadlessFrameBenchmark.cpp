#include "core/DesktopServices.h"
#include "core/Game.h"
#include "core/ProfileSession.h"
#include "gameplay/AimingHelper.h"
#include "gameplay/BonusType.h"
#include "gameplay/MoveType.h"
#include "gameplay/RingPoint.h"
#include "gameplay/RingPointMutator.h"
#include "gameplay/RingPointMutatorParams.h"
#include "levels/Level.h"
#include "platform/DesktopLeaderBoard.h"
#include "profile/file/StartLevel.h"
#include "profile/file/StarterBallFromCatalogue.h"
#include "support/HeadlessGame.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <optional>
#include <memory>
#include <optional>
#include <string>

namespace {

// The pull that sends the hoop scene's ball at the hoop (strength and direction, screen y up).
constexpr float kThrowStrength = 0.6f;
// Frames of flight measured per throw: the ball is still on its way to the hoop, over the net.
constexpr int kFlightFrames = 50;

// One headless frame of the hoop scene while the ball flies at the hoop: input-free engine frame,
// physics steps with the ring point's triggers, contacts and cloth net, the ball's fail timer,
// the match controller's step. Between throws (untimed) the ball is put back on its stand.
void BM_HeadlessFrameHoopScene(benchmark::State& state) {
    testing_support::HeadlessGame hoop({.ui = false});
    hoop.Open("hoop");
    hoop.Frames(5);
    Game* game = hoop.Match();
    if (!game || !game->Ball()) {
        state.SkipWithError("the hoop scene has no match or no ball");
        return;
    }
    const auto throwBall = [&] {
        if (game->GameState() != Game::State::Aim) game->Fail();   // back on the stand
        if (game->GameState() == Game::State::Pause) game->Play();
        game->direction = {0.0f, 1.0f};
        game->distance = kThrowStrength;
        game->Shoot();
        game->distance = 0.0f;
    };
    throwBall();
    int flying = 0;
    for (auto _ : state) {
        if (flying == kFlightFrames) {
            state.PauseTiming();
            throwBall();
            flying = 0;
            state.ResumeTiming();
        }
        hoop.Frame();
        ++flying;
    }
    state.counters["throws"] = static_cast<double>(game->Stats().throws);
}
BENCHMARK(BM_HeadlessFrameHoopScene)->Name("BM_HeadlessFrame/HoopScene")->Unit(benchmark::kMicrosecond);

// The first generated level (1 and 2 are the authored tutorial levels).
constexpr int kGeneratedLevel = 3;
// The aim the preview draws while the ball flies: straight ahead at a middling strength.
constexpr float kPreviewStrength = 0.65f;

// The game scene opened headless on `level` for a player past the tutorial, run until its match
// has a ring point, a ball and an aim.
struct GameOnLevel {
    testing_support::TempDir data;
    std::optional<DesktopServices> desktop;   // the time server, rating prompt and leaderboard, when live
    std::unique_ptr<testing_support::HeadlessGame> scene;
    Game* game = nullptr;

    // Empty when the scene came up whole; otherwise what it lacks. `liveServices`: the desktop's
    // time server (asking a port where nothing listens, again every 10 s) and a signed-in local
    // leaderboard instead of the log-only ones.
    std::string Open(int level, bool liveServices = false) {
        {
            ProfileSession profile(data.Path(), profile::StarterBallFromCatalogue(testing_support::GameAssets()));
            profile.LoadOrCreate();
            profile::ApplyStartLevel(profile.PlayerProfile(), level);
            profile.PlayerProfile().system.__set_tutorialIsFinished(true);
            profile.PlayerProfile().system.__set_acceptedGDPR(true);
            profile.PlayerProfile().system.__set_autoSignInLeaderBoard(liveServices);
            profile.Save();
        }
        scene = std::make_unique<testing_support::HeadlessGame>(testing_support::HeadlessDefinition{.dataDir = data.Path(), .ui = false});
        if (liveServices) {
            std::ofstream(data.Path() / platform::DesktopLeaderBoard::kFileName)
                << R"({"player": {"id": "bench", "name": "Bench"}, "boards": {}})";
            DesktopServices::Definition live;
            live.dataDir = data.Path();
            live.http.deterministic = true;
            live.timeServerEndpoint = [] { return std::string("http://127.0.0.1:9/"); };   // discard: refused
            live.leaderBoardEndpoint = [] { return std::string(); };
            desktop.emplace(std::move(live));
            desktop->Install(scene->services, scene->Engine());
        }
        scene->Open("Game");
        scene->RunUntil([&] { return (game = scene->Match()) && game->CurrentRingPoint() && game->Ball(); });
        if (!game || !game->CurrentRingPoint() || !game->Ball() || !game->AimHelper() || !game->GetLevel())
            return "the game scene has no level, ball or aim";
        return {};
    }

    // The engine's frame, then the services' answers that are due, as the program runs them.
    void Frame() {
        scene->Frame();
        if (desktop) desktop->Poll(scene->Engine().GetTime().FrameCount());
    }

    // Back to a ball waiting on its stand, the camera there, then the throw.
    void ThrowBall() {
        for (int i = 0; i < 600; ++i) {
            if (game->GameState() == Game::State::Shoot) game->Fail();
            if (game->GameState() == Game::State::Pause) game->Play();
            if (game->GameState() == Game::State::Aim && !game->isRingSetup()) break;
            Frame();
        }
        game->direction = {0.0f, 1.0f};
        game->distance = kThrowStrength;
        game->Shoot();
        game->distance = 0.0f;
    }

    // The timed frames: the engine's frame while the ball flies, plus a frame's preview of the
    // next aim; the throws between them are not timed.
    void Measure(benchmark::State& state) {
        ThrowBall();
        int flying = 0;
        for (auto _ : state) {
            if (flying == kFlightFrames) {
                state.PauseTiming();
                ThrowBall();
                flying = 0;
                state.ResumeTiming();
            }
            Frame();
            if (RingPoint* ring = game->CurrentRingPoint())
                game->AimHelper()->ShowAim({0.0f, 1.0f, 0.0f}, kPreviewStrength, *ring, game->Power(), MatchState::Aim);
            ++flying;
        }
        state.counters["throws"] = static_cast<double>(game->Stats().throws);
    }
};

// One headless frame of the game scene on a generated level while the ball flies: the engine's
// frame (match logic, physics with the level's triggers, moving hoops and nets), plus one frame's
// trajectory preview of the next aim, the heaviest work a frame of play can hold. Between throws
// (untimed) the ball goes back on its stand.
void BM_HeadlessFrameMatch(benchmark::State& state) {
    GameOnLevel scene;
    if (const std::string missing = scene.Open(kGeneratedLevel); !missing.empty()) {
        state.SkipWithError(missing.c_str());
        return;
    }
    scene.Measure(state);
    state.counters["level"] = static_cast<double>(scene.game->currentLevel);
    state.counters["previewPoints"] = static_cast<double>(scene.game->AimHelper()->PreviewPoints().size());
}
BENCHMARK(BM_HeadlessFrameMatch)->Name("BM_HeadlessFrame/Match")->Unit(benchmark::kMicrosecond);

// The same with the desktop's time server, rating prompt and leaderboard live: what they add to
// a frame of play on the main thread.
void BM_HeadlessFrameMatchWithServices(benchmark::State& state) {
    spdlog::set_level(spdlog::level::err);
    GameOnLevel scene;
    if (const std::string missing = scene.Open(kGeneratedLevel, true); !missing.empty()) {
        state.SkipWithError(missing.c_str());
        return;
    }
    scene.Measure(state);
    state.counters["signedIn"] = scene.scene->services.leaderBoard->IsSignIn() ? 1.0 : 0.0;
}
BENCHMARK(BM_HeadlessFrameMatchWithServices)->Name("BM_HeadlessFrame/MatchWithServices")->Unit(benchmark::kMicrosecond);

// A generated level far enough on for mutated hoops.
constexpr int kMutatedLevel = 20;

// What the Mutators frame puts on the first ring points of its street in place of their rolls,
// so the frame holds every kind whatever the street rolled: a hoop moving sideways with targets
// beside it, a swinging board, hoops moving up and down.
RingPointMutatorParams Mutation(int ringIndex) {
    RingPointMutatorParams params;
    constexpr MoveType kMoves[] = {MoveType::Horizontal, MoveType::Swing, MoveType::Vertical, MoveType::Vertical};
    params.moveType = kMoves[ringIndex % 4];
    params.bonus = ringIndex == 0 ? BonusType::Destructible : BonusType::None;
    params.randomValue = ringIndex;
    return params;
}

// Like the Match frame, on a street whose hoops move: the moving boards are kinematic bodies
// moved every physics step (the swinging one too), targets stand beside the current hoop, and
// the preview of the aim is drawn every frame (a moving hoop is redrawn even when the aim stays).
void BM_HeadlessFrameMutators(benchmark::State& state) {
    GameOnLevel scene;
    if (const std::string missing = scene.Open(kMutatedLevel); !missing.empty()) {
        state.SkipWithError(missing.c_str());
        return;
    }
    int moving = 0, targets = 0;
    for (int i = 0; i < 4; ++i) {
        RingPoint* ring = scene.game->GetLevel()->GetRingByIndex(i);
        RingPointMutator* mutator = ring ? ring->GetRingPointMutator() : nullptr;
        if (!mutator) continue;
        mutator->SetParams(Mutation(i), *ring);
        moving += mutator->IsMoving() ? 1 : 0;
        targets += ring->HaveDestructible() ? 1 : 0;
    }
    if (moving == 0) {
        state.SkipWithError("no ring point of the street moves");
        return;
    }
    scene.Measure(state);
    state.counters["mutatedThrows"] = static_cast<double>(scene.game->Stats().mutatedThrows);
    state.counters["movingRings"] = moving;
    state.counters["ringsWithTargets"] = targets;
}
BENCHMARK(BM_HeadlessFrameMutators)->Name("BM_HeadlessFrame/Mutators")->Unit(benchmark::kMicrosecond);

} // namespace
