#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/PointerEvent.h"
#include "gameplay/Goal.h"

class Game;
class PlayerInput;
class RingPoint;

// A player's hand for headless runs (`--autoplay`): it plans a throw for the current ring point
// by trying candidate pulls with the aiming helper's prediction, a fixed number per frame (so a
// run repeats whatever the machine), then drags the pointer like a finger (down, moves, up) with
// an error that grows as its skill falls, so it sometimes misses and scores every grade.
//
// The release frame is fixed when planning starts (the finger lifts kReleaseFrames frames on,
// the throw leaves kInputFrames later), and every candidate is predicted for a throw leaving then: a moving hoop is met where it will be at the
// release, not where it stands while the bot thinks. A search that ends early holds the finger
// back until the drag ends exactly on that frame.
//
//   phase     each frame
//   wait      the match aims, the ball is set up and no finger is down: start planning
//   plan      kCandidatesPerFrame predictions, drawn at random until a goal turns up, then around
//             the last goal; the wanted grade found, enough tried or kPlanFrames used: pick one,
//             add the error
//   drag      (held until kDragFrames + 1 frames before the release) down at the press point,
//             then moves toward the pull, then up on the release frame (the throw)
//   (back to wait once the throw is settled)
//
// Its random draws come from a generator seeded by the engine's seeded random at creation.
class ThrowBot {
public:
    static constexpr int kCandidatesPerFrame = 4;
    static constexpr int kMaxCandidates = 48;
    static constexpr int kDragFrames = 4;   // moves between down and up
    // Frames of planning at most (enough for every candidate), and from the first of them to
    // the release: the last planning frame, then down, the moves, and up.
    static constexpr int kPlanFrames = (kMaxCandidates + kCandidatesPerFrame - 1) / kCandidatesPerFrame;
    static constexpr int kReleaseFrames = kPlanFrames - 1 + kDragFrames + 2;
    // The input hands a pointer event to the play area a frame after it happens (once the UI
    // has passed on it): the throw leaves on the frame after the finger is lifted.
    static constexpr int kInputFrames = 1;

    // `skill` 0..1 (clamped): 1 throws exactly the pull it planned.
    explicit ThrowBot(float skill);

    // The pointer samples of this frame (screen units, `screen` the screen's metrics).
    void Frame(Game& game, const engine::ScreenMetrics& screen, std::vector<engine::PointerSample>& out);

    // Stops planning or dragging (a panel came up): a finger that is down goes back over the
    // ball and is lifted there, which throws nothing. Returns whether it added samples.
    bool Abandon(std::vector<engine::PointerSample>& out);

    float Skill() const { return _skill; }

private:
    struct Candidate {
        glm::vec2 pull{0.0f};   // press - finger, screen units (y down)
        std::optional<GoalType> goal;
        std::optional<float> rimRattle;   // s on the rim before a goal that touched it first
    };
    enum class Phase { Wait, Plan, Drag };

    void Plan(Game& game, const engine::ScreenMetrics& screen);
    Candidate Draw(const PlayerInput& input, float dpi);
    // The pull's angle (radians off straight down the screen) that heads the throw at where the
    // hoop will be as the ball arrives: 0 for a hoop that stands still.
    float LeadAngle(Game& game, const RingPoint& ring, const PlayerInput& input, float dpi) const;
    // A pull close to a goal's, for the search around it.
    Candidate Near(const Candidate& goal);
    // Where the search looks next: around the last goal, or, after a lucky one, around the goal
    // that rattled longest on the rim (the lucky grade is a long rattle).
    const Candidate* Guide() const;
    glm::vec2 Choose();

    float _skill;
    std::mt19937_64 _random;
    Phase _phase = Phase::Wait;
    std::vector<Candidate> _tried;
    std::optional<GoalType> _wanted;   // the grade this throw aims for
    glm::vec2 _press{0.0f};
    glm::vec2 _pull{0.0f};
    float _leadAngle = 0.0f;   // radians; the middle of the angles drawn
    int _planFrame = 0;   // frames of planning so far for this throw
    int _toRelease = 0;   // frames from this one to the release (the up)
    std::int64_t _throwsSeen = -1;
};
