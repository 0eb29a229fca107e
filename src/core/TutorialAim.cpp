#include "core/TutorialAim.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <spdlog/spdlog.h>

#include "core/Game.h"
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

void TutorialAim::Update() {
    Game* game = _game.Get();
    if (!game || !Wanted(*game) || !BallWaits(*game)) return;
    engine::Scene* scene = Object().GetScene();
    const PlayerInput* input = scene ? scene->FindObjectOfType<PlayerInput>() : nullptr;
    if (!input) return;
    RingPoint* ring = game->CurrentRingPoint();
    AimingHelper* aim = game->AimHelper();
    if (ring != _ring.Get() || aim->StartAimPosition() != _from) {
        _ring = ring;
        _from = aim->StartAimPosition();
        _drag.reset();
        _tried.clear();
        _lastLength = static_cast<int>(std::ceil(input->FullStrengthPull(kReferenceDpi)));
        _firstLength = 1;
        while (_firstLength < _lastLength &&
               input->StrengthForPull(static_cast<float>(_firstLength), kReferenceDpi) <= aim->MinimalDistanceToshowTrajectory())
            ++_firstLength;
    }
    if (_drag) return;
    const glm::vec3 hoop = ring->HoopPositionAt(static_cast<float>(GetTime().FixedTime()));
    const auto next = [&] { return _firstLength + static_cast<int>(_tried.size()); };
    for (int i = 0; i < kPredictionsPerFrame && next() <= _lastLength; ++i) {
        const float strength = input->StrengthForPull(static_cast<float>(next()), kReferenceDpi);
        // Straight back: the aim (press - finger, y up) points up the screen.
        const PredictedThrow outcome = aim->Predict(*ring, glm::vec3(0.0f, 1.0f, 0.0f), strength, game->Power(), MatchState::Aim);
        _tried.push_back({outcome.goal.has_value(), glm::distance(outcome.end, hoop)});
    }
    if (next() > _lastLength) Finish();
}

void TutorialAim::Finish() {
    // The longest run of scoring lengths, and its middle.
    int bestStart = -1, bestLength = 0;
    for (int i = 0; i < static_cast<int>(_tried.size());) {
        if (!_tried[static_cast<std::size_t>(i)].scores) {
            ++i;
            continue;
        }
        int j = i;
        while (j < static_cast<int>(_tried.size()) && _tried[static_cast<std::size_t>(j)].scores) ++j;
        if (j - i > bestLength) {
            bestStart = i;
            bestLength = j - i;
        }
        i = j;
    }
    int chosen = 0;
    _scores = bestStart >= 0;
    if (_scores) {
        chosen = bestStart + (bestLength - 1) / 2;
    } else {
        const auto nearest = std::min_element(_tried.begin(), _tried.end(),
                                              [](const Tried& a, const Tried& b) { return a.missBy < b.missBy; });
        chosen = static_cast<int>(nearest - _tried.begin());
    }
    const int length = _firstLength + chosen;
    _drag = glm::vec2(0.0f, static_cast<float>(length) / kReferenceDpi);
    spdlog::info("[TutorialAim] the hint pulls {} px straight back at {} DPI ({})", length, kReferenceDpi,
                 _scores ? "the middle of " + std::to_string(bestLength) + " px that score" : std::string("none scores: the nearest miss"));
}
