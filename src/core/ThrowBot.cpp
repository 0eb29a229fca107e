#include "core/ThrowBot.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <spdlog/spdlog.h>

#include "core/Game.h"
#include "core/MatchBalls.h"
#include "engine/core/GlobalRandom.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "gameplay/AimingHelper.h"
#include "gameplay/PlayerInput.h"
#include "gameplay/RingPoint.h"

namespace {

// Where the candidate aims are drawn from: about straight back down the screen (toward where a
// moving hoop will be), at strengths around what reaches a hoop a few metres off. A pull that
// gives no goal is simply not chosen.
constexpr float kMaxAngle = 0.03f;        // radians either side of the lead angle
// A moving hoop is led: the throw heads where the hoop will be after about this long a flight
// (s), within this many radians of straight ahead.
constexpr double kFlightSeconds = 1.2;
constexpr float kMaxLeadAngle = 0.6f;
constexpr float kMinStrength = 0.5f;
constexpr float kMaxStrength = 0.85f;
// The error at skill 0: spread of the pull's angle (radians) and of its length (share).
constexpr float kAngleError = 0.025f;
constexpr float kLengthError = 0.03f;
// The spread of the pulls tried around a goal found: about the size of a hoop's patch.
constexpr float kNearAngle = 0.006f;
constexpr float kNearLength = 0.012f;
// Goals of the wanted grade found before the throw is chosen, and how far (a share of the pull)
// a goal may lie from the chosen one to count as its patch.
constexpr long kPatchSamples = 4;
constexpr float kPatchRadius = 0.05f;
// The pull a given-up drag ends on (screen units): a drag, but far below any throw's threshold.
constexpr float kAbandonPull = 1.0f;

const PlayerInput* FindInput(const Game& game) {
    const engine::Scene* scene = game.Object().GetScene();
    return scene ? scene->FindObjectOfType<PlayerInput>() : nullptr;
}

// A mouse reports whole pixels: every pull the hand makes, and every point on its way.
glm::vec2 WholePixels(glm::vec2 v) { return glm::round(v); }

}  // namespace

ThrowBot::ThrowBot(float skill)
    : _skill(std::clamp(skill, 0.0f, 1.0f)), _random(engine::GlobalRandom::SeedForNewGenerator()) {}

void ThrowBot::Frame(Game& game, const engine::ScreenMetrics& screen, std::vector<engine::PointerSample>& out) {
    switch (_phase) {
        case Phase::Wait: {
            const MatchState state = game.GameState();
            const bool ready = (state == MatchState::Aim || state == MatchState::Pause) && !game.isRingSetup() &&
                               !game.showAim && game.CurrentRingPoint() && game.AimHelper() && game.Ball();
            if (!ready) return;
            _tried.clear();
            // Mostly clean throws, some off the board, a few lucky ones: every grade comes up.
            const double roll = std::uniform_real_distribution<double>(0.0, 1.0)(_random);
            _wanted = roll < 0.5 ? GoalType::Perfect : roll < 0.85 ? GoalType::Bouncing : GoalType::Lucky;
            _phase = Phase::Plan;
            _planFrame = 0;
            _toRelease = kReleaseFrames;
            _press = glm::floor(glm::vec2{screen.size.x * 0.5f, screen.size.y * 0.55f});
            _leadAngle = 0.0f;
            if (const PlayerInput* input = FindInput(game)) _leadAngle = LeadAngle(game, *game.CurrentRingPoint(), *input, screen.dpi);
            [[fallthrough]];
        }
        case Phase::Plan:
            Plan(game, screen);
            ++_planFrame;
            --_toRelease;
            return;
        case Phase::Drag:
            // Down kDragFrames + 1 frames before the release, a move on each frame between, up on it.
            if (_toRelease == kDragFrames + 1) {
                out.push_back({engine::PointerAction::Down, _press});
            } else if (_toRelease > 0 && _toRelease <= kDragFrames) {
                const float t = static_cast<float>(kDragFrames + 1 - _toRelease) / kDragFrames;
                out.push_back({engine::PointerAction::Move, _press - WholePixels(_pull * t)});
            } else if (_toRelease <= 0) {
                out.push_back({engine::PointerAction::Up, _press - _pull});
                _phase = Phase::Wait;
            }
            --_toRelease;
            return;
    }
}

bool ThrowBot::Abandon(std::vector<engine::PointerSample>& out) {
    const bool fingerDown = _phase == Phase::Drag && _toRelease <= kDragFrames;
    _phase = Phase::Wait;
    if (fingerDown) {
        // Back over the ball first, a pixel off the press (a move of no length is no drag, and a
        // release keeps the last drag's pull): a pull too short to throw.
        const glm::vec2 back = _press + glm::vec2(0.0f, kAbandonPull);
        out.push_back({engine::PointerAction::Move, back});
        out.push_back({engine::PointerAction::Up, back});
    }
    return fingerDown;
}

const ThrowBot::Candidate* ThrowBot::Guide() const {
    if (_wanted == GoalType::Lucky) {
        const Candidate* longest = nullptr;
        for (const Candidate& c : _tried)
            if (c.rimRattle && (!longest || *c.rimRattle > *longest->rimRattle)) longest = &c;
        if (longest) return longest;
    }
    for (auto it = _tried.rbegin(); it != _tried.rend(); ++it)
        if (it->goal) return &*it;
    return nullptr;
}

ThrowBot::Candidate ThrowBot::Near(const Candidate& goal) {
    std::normal_distribution<float> unit(0.0f, 1.0f);
    const float a = unit(_random) * kNearAngle;
    const float length = 1.0f + unit(_random) * kNearLength;
    const float c = std::cos(a), s = std::sin(a);
    Candidate candidate;
    candidate.pull = WholePixels(glm::vec2(c * goal.pull.x - s * goal.pull.y, s * goal.pull.x + c * goal.pull.y) * length);
    return candidate;
}

ThrowBot::Candidate ThrowBot::Draw(const PlayerInput& input, float dpi) {
    std::uniform_real_distribution<float> angle(-kMaxAngle, kMaxAngle);
    std::uniform_real_distribution<float> strength(kMinStrength, kMaxStrength);
    const float a = _leadAngle + angle(_random);
    const float wanted = strength(_random);
    // The pull that gives this strength: the input's strength grows with the pull's length.
    float low = 0.0f, high = input.FullStrengthPull(dpi);
    for (int i = 0; i < 24; ++i) {
        const float mid = 0.5f * (low + high);
        (input.StrengthForPull(mid, dpi) < wanted ? low : high) = mid;
    }
    const float length = high;
    Candidate candidate;
    candidate.pull = WholePixels(length * glm::vec2(std::sin(a), -std::cos(a)));   // the finger goes down the screen
    return candidate;
}

float ThrowBot::LeadAngle(Game& game, const RingPoint& ring, const PlayerInput& input, float dpi) const {
    const AimingHelper* aim = game.AimHelper();
    if (!aim || !ring.IsMoving()) return 0.0f;
    // Where the hoop will be when the ball gets there: the release, then about a flight.
    const engine::Time& time = game.GetTime();
    const double frame = time.RealDeltaTime() > 0.0 ? time.RealDeltaTime() : 1.0 / 60.0;
    const double ahead = ((kReleaseFrames + kInputFrames) * frame + kFlightSeconds) * time.TimeScale();
    const glm::vec3 toHoop = ring.HoopPositionAt(static_cast<float>(time.FixedTime() + ahead)) - aim->StartAimPosition();
    const bool isLeft = AimingHelper::IsCameraLeft(ring);
    // Which side of the heading to the hoop (seen from above) the throw of pull angle a heads.
    const auto side = [&](float a) {
        const glm::vec2 direction = input.AimForPull(glm::vec2(std::sin(a), -std::cos(a)) * 100.0f, dpi).direction;
        const glm::vec3 w = AimingHelper::ShotDirection(ring, direction, isLeft, aim->isMirroringAim);
        return w.x * toHoop.z - w.z * toHoop.x > 0.0f;
    };
    // The pull that turns the throw kMaxLeadAngle aside: a sideways gain below 1 asks for more.
    const float reach = std::atan(std::tan(kMaxLeadAngle) / input.SidewaysGain());
    float low = -reach, high = reach;
    const bool lowSide = side(low);
    if (lowSide == side(high)) return 0.0f;   // out of reach either way
    for (int i = 0; i < 24; ++i) {
        const float middle = 0.5f * (low + high);
        (side(middle) == lowSide ? low : high) = middle;
    }
    return 0.5f * (low + high);
}

void ThrowBot::Plan(Game& game, const engine::ScreenMetrics& screen) {
    RingPoint* ring = game.CurrentRingPoint();
    AimingHelper* aim = game.AimHelper();
    const PlayerInput* input = FindInput(game);
    if (!ring || !aim || !input) {
        _phase = Phase::Wait;
        return;
    }
    // The outcome of a pull thrown on the release frame; none when it is too short to throw.
    const auto predict = [&](const glm::vec2& pull) -> std::optional<PredictedThrow> {
        // The pull as the input will read it from the finger's positions: whole pixels, so exact.
        const PlayerInput::Aim pulled = input->AimForPull(_press - (_press - pull), screen.dpi);
        if (pulled.strength <= aim->MinimalDistanceToshowTrajectory()) return std::nullopt;
        return aim->Predict(*ring, glm::vec3(pulled.direction, 0.0f), pulled.strength, game.Power(), MatchState::Aim,
                            nullptr, _toRelease + kInputFrames);
    };
    const auto count = [&](GoalType grade) {
        return std::count_if(_tried.begin(), _tried.end(), [grade](const Candidate& c) { return c.goal == grade; });
    };
    // Enough of the wanted grade to know its patch, or a lucky one (too rare to look for more).
    const auto done = [&] { return count(*_wanted) >= kPatchSamples || count(GoalType::Lucky) > 0; };
    for (int i = 0; i < kCandidatesPerFrame && static_cast<int>(_tried.size()) < kMaxCandidates && !done(); ++i) {
        // Goals lie in small patches of the pulls: once one is found, look around it.
        const Candidate* guide = Guide();
        Candidate candidate = guide ? Near(*guide) : Draw(*input, screen.dpi);
        const auto outcome = predict(candidate.pull);
        if (!outcome) continue;
        candidate.goal = outcome->goal;
        candidate.rimRattle = outcome->rimRattle;
        _tried.push_back(candidate);
    }
    if (!done() && static_cast<int>(_tried.size()) < kMaxCandidates && _planFrame + 1 < kPlanFrames) return;

    glm::vec2 pull = Choose();
    // A player aims at the middle of what goes in, not at its edge: the middle of the pulls of
    // the chosen grade, when it scores that grade too.
    if (const auto chosen = std::find_if(_tried.begin(), _tried.end(), [&](const Candidate& c) { return c.pull == pull; });
        chosen != _tried.end() && chosen->goal && *chosen->goal != GoalType::Lucky) {
        glm::vec2 sum{0.0f};
        int samples = 0;
        for (const Candidate& c : _tried)
            if (c.goal == chosen->goal && glm::distance(c.pull, pull) < kPatchRadius * glm::length(pull)) {
                sum += c.pull;
                ++samples;
            }
        const glm::vec2 middle = WholePixels(sum / static_cast<float>(samples));
        if (const auto outcome = samples > 1 ? predict(middle) : std::nullopt; outcome && outcome->goal == chosen->goal)
            pull = middle;
    }
    // The hand's error: the angle and the length of the pull drift, more as skill falls.
    const float miss = 1.0f - _skill;
    std::normal_distribution<float> unit(0.0f, 1.0f);
    const float angleError = unit(_random) * kAngleError * miss;
    const float lengthError = 1.0f + unit(_random) * kLengthError * miss;
    const float c = std::cos(angleError), s = std::sin(angleError);
    pull = glm::vec2(c * pull.x - s * pull.y, s * pull.x + c * pull.y) * lengthError;
    _pull = WholePixels(pull);
    _phase = Phase::Drag;
}

glm::vec2 ThrowBot::Choose() {
    // A lucky one (the rarest grade: taken whenever the search meets one), else the wanted
    // grade, else any goal, else the last pull tried.
    for (const GoalType grade : {GoalType::Lucky, *_wanted})
        for (auto it = _tried.rbegin(); it != _tried.rend(); ++it)
            if (it->goal == grade) return it->pull;
    for (auto it = _tried.rbegin(); it != _tried.rend(); ++it)
        if (it->goal) return it->pull;
    if (!_tried.empty()) return _tried.back().pull;
    return {0.0f, -1.0f};
}
