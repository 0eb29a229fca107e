#include "core/TutorialAim.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <spdlog/spdlog.h>

#include "core/Game.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "gameplay/AimingHelper.h"
#include "gameplay/PlayerInput.h"
#include "gameplay/RingPoint.h"

void TutorialAim::Awake() { _game = Object().GetComponent<Game>(); }

bool TutorialAim::Wanted(const Game& game) const {
    return game.tutorialParameter != TutorialParameter::Off && !game.PlayerProfile.system.tutorialIsFinished;
}

bool TutorialAim::BallWaits(const Game& game) const {
    const MatchState state = game.GameState();
    return (state == MatchState::Aim || state == MatchState::Pause) && !game.isRingSetup() && !game.showAim &&
           game.CurrentRingPoint() && game.AimHelper() && game.Ball();
}

bool TutorialAim::SearchValid() const {
    const Game* game = _game.Get();
    return game && Wanted(*game) && BallWaits(*game) && game->CurrentRingPoint() == _ring.Get() &&
           game->AimHelper()->StartAimPosition() == _from;
}

void TutorialAim::Update() {
    Game* game = _game.Get();
    if (!game || !Wanted(*game) || !BallWaits(*game)) return;
    if (game->CurrentRingPoint() != _ring.Get() || game->AimHelper()->StartAimPosition() != _from) {
        _search.Stop();
        _ring = game->CurrentRingPoint();
        _from = game->AimHelper()->StartAimPosition();
        _tried.clear();
        _drag.reset();
    }
    if (_drag || _search.IsRunning()) return;
    engine::Scene* scene = Object().GetScene();
    if (const PlayerInput* input = scene ? scene->FindObjectOfType<PlayerInput>() : nullptr)
        _search = StartRoutine(Search(input));
}

const TutorialAim::Tried& TutorialAim::Try(const PlayerInput& input, int dy) {
    if (const auto known = _tried.find(dy); known != _tried.end()) return known->second;
    Game& game = *_game.Get();
    AimingHelper& aim = *game.AimHelper();
    RingPoint& ring = *game.CurrentRingPoint();
    Tried tried{false, std::numeric_limits<float>::infinity()};
    // The input reads press - finger: the opposite of the drag.
    const PlayerInput::Aim pulled = input.AimForPull({0.0f, -static_cast<float>(dy)}, kReferenceDpi);
    if (pulled.strength > aim.MinimalDistanceToshowTrajectory()) {
        const PredictedThrow outcome = aim.Predict(ring, glm::vec3(pulled.direction, 0.0f), pulled.strength, game.Power(), MatchState::Aim);
        tried.scores = outcome.goal.has_value();
        tried.missBy = glm::distance(outcome.end, ring.HoopPositionAt(static_cast<float>(GetTime().FixedTime())));
        --_budget;
    }
    return _tried.emplace(dy, tried).first->second;
}

engine::Routine TutorialAim::Search(const PlayerInput* input) {
    const int longest = static_cast<int>(std::ceil(input->FullStrengthPull(kReferenceDpi)));
    _budget = kPredictionsPerFrame;
    // Every few pixels first: a scoring run as long as the step cannot slip through.
    for (int dy = kCoarseStep; dy <= longest; dy += kCoarseStep) {
        Try(*input, dy);
        if (_budget > 0) continue;
        co_await engine::NextFrame();
        if (!SearchValid()) co_return;
        _budget = kPredictionsPerFrame;
    }
    // Then each scoring drag grows into its run, pixel by pixel either way.
    std::vector<int> seeds;
    for (const auto& [dy, tried] : _tried)
        if (tried.scores) seeds.push_back(dy);
    for (const int seed : seeds) {
        for (const int step : {-1, 1}) {
            for (int dy = seed + step; dy >= 1 && dy <= longest; dy += step) {
                const bool scores = Try(*input, dy).scores;
                if (_budget <= 0) {
                    co_await engine::NextFrame();
                    if (!SearchValid()) co_return;
                    _budget = kPredictionsPerFrame;
                }
                if (!scores) break;
            }
        }
    }
    Finish();
}

void TutorialAim::Finish() {
    // The longest run of scoring lengths, and its middle.
    int bestFirst = 0, bestLength = 0, runFirst = 0, runLength = 0, previous = -1;
    for (const auto& [dy, tried] : _tried) {
        if (!tried.scores) {
            runLength = 0;
            continue;
        }
        if (runLength > 0 && dy == previous + 1) {
            ++runLength;
        } else {
            runFirst = dy;
            runLength = 1;
        }
        previous = dy;
        if (runLength > bestLength) {
            bestFirst = runFirst;
            bestLength = runLength;
        }
    }
    _scores = bestLength > 0;
    int chosen = bestFirst + (bestLength - 1) / 2;
    if (!_scores) {
        float nearest = std::numeric_limits<float>::infinity();
        for (const auto& [dy, tried] : _tried)
            if (tried.missBy < nearest) {
                nearest = tried.missBy;
                chosen = dy;
            }
    }
    _drag = glm::vec2(0.0f, static_cast<float>(chosen) / kReferenceDpi);
    spdlog::info("[TutorialAim] the hint pulls {} px straight down at {} DPI ({})", chosen, kReferenceDpi,
                 _scores ? "the middle of " + std::to_string(bestLength) + " px that score" : std::string("none scores: the nearest miss"));
}
