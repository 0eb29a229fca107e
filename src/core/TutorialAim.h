#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

class Game;
class RingPoint;

// The pull the finger hint shows a new player: for the ring point in play, the middle of the
// longest run of pull lengths straight back from the ball that score, found with the aiming
// helper's prediction (the real throw's code), a few lengths each frame while the ball waits
// and no finger aims; the hint's wait after a ring point is set up covers the search. It runs
// only while the first-level tutorial does. Lengths go in whole pixels at the reference DPI.
//
// When no length scores (a hoop out of reach straight back), the pull is the one whose ball
// ends nearest the hoop: still the way to go, if not the exact length.
class TutorialAim : public engine::Component {
public:
    static constexpr int kPredictionsPerFrame = 8;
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
    void Finish();

    engine::Ref<Game> _game;
    engine::Ref<RingPoint> _ring;   // the ring point searched for
    glm::vec3 _from{0.0f};          // and where its ball waited (a pooled segment moves on)
    int _firstLength = 0;           // pixels: the shortest pull that throws
    int _lastLength = 0;            // the full-strength pull
    std::vector<Tried> _tried;      // by length from _firstLength
    std::optional<glm::vec2> _drag;
    bool _scores = false;
};
