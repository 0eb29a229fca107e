#pragma once

#include <map>
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Component.h"

class Game;
class PlayerInput;
class RingPoint;

// The pull the finger hint shows a new player: for the ring point in play, the middle of the
// longest run of whole-pixel drags straight down from the ball (at the reference DPI) that
// score, found with the aiming helper's prediction (the real throw's code) while the ball waits
// and no finger aims, a few predictions a frame; the hint's wait after a ring point is set up
// covers most of the search. It runs only while the first-level tutorial does.
//
// The search tries every kCoarseStep pixels first, then grows each scoring drag pixel by pixel
// into its run. When no drag scores (a hoop out of reach straight back), the pull is the one
// whose ball ended nearest the hoop: still the way to go, if not the exact length.
class TutorialAim : public engine::Component {
public:
    static constexpr int kPredictionsPerFrame = 8;
    static constexpr int kCoarseStep = 4;
    static constexpr float kReferenceDpi = 96.0f;

    // The finger's move from the press to the release, in inches (y down: a pull back is a
    // positive y); none until found for the ring point in play.
    std::optional<glm::vec2> Drag() const { return _drag; }
    // Whether the last search found a scoring pull (false when it fell back on the nearest).
    bool Scores() const { return _scores; }

protected:
    void Awake() override;
    void Update() override;

private:
    struct Tried {
        bool scores = false;
        float missBy = 0.0f;   // metres from the hoop where the ball ended
    };
    bool Wanted(const Game& game) const;
    // Ready to predict: the ball waits on its stand and no finger aims.
    bool BallWaits(const Game& game) const;
    // Still searching for what it began on: the same ring point and ball, still waiting.
    bool SearchValid() const;
    engine::Routine Search(const PlayerInput* input);
    // Predicts a drag of `dy` pixels down (once), counting it against the frame's predictions.
    const Tried& Try(const PlayerInput& input, int dy);
    void Finish();

    engine::Ref<Game> _game;
    engine::Ref<RingPoint> _ring;   // the ring point searched for
    glm::vec3 _from{0.0f};          // and where its ball waited (a pooled segment moves on)
    engine::RoutineHandle _search;
    int _budget = 0;                // predictions left this frame
    std::map<int, Tried> _tried;    // by drag length, pixels
    std::optional<glm::vec2> _drag;
    bool _scores = false;
};
