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

// A player's hand for headless runs (`--autoplay`): it plans a throw for the current ring point
// by trying candidate pulls with the aiming helper's prediction, a fixed number per frame (so a
// run repeats whatever the machine), then drags the pointer like a finger (down, moves, up) with
// an error that grows as its skill falls, so it sometimes misses and scores every grade.
//
//   phase     each frame
//   wait      the match aims, the ball is set up and no finger is down: start planning
//   plan      kCandidatesPerFrame predictions, drawn at random until a goal turns up, then around
//             the last goal; the wanted grade found or enough tried: pick one, add the error
//   drag      down at the press point, then moves toward the pull, then up (the throw)
//   (back to wait once the throw is settled)
//
// Its random draws come from a generator seeded by the engine's seeded random at creation.
class ThrowBot {
public:
    static constexpr int kCandidatesPerFrame = 4;
    static constexpr int kMaxCandidates = 48;
    static constexpr int kDragFrames = 4;   // moves between down and up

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
    };
    enum class Phase { Wait, Plan, Drag };

    void Plan(Game& game, const engine::ScreenMetrics& screen);
    Candidate Draw(const PlayerInput& input, float dpi);
    // A pull close to a goal's, for the search around it.
    Candidate Near(const Candidate& goal);
    const Candidate* LastGoal() const;
    glm::vec2 Choose();

    float _skill;
    std::mt19937_64 _random;
    Phase _phase = Phase::Wait;
    std::vector<Candidate> _tried;
    std::optional<GoalType> _wanted;   // the grade this throw aims for
    glm::vec2 _press{0.0f};
    glm::vec2 _pull{0.0f};
    int _dragFrame = 0;
    std::int64_t _throwsSeen = -1;
};
