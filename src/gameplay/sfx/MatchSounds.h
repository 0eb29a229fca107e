#pragma once

#include "gameplay/Goal.h"

#include <glm/vec3.hpp>

namespace engine {
class Engine;
class SceneObject;
}

// What the match sounds like: each event of play as the named sound it makes, how loud and
// where. Every call is silent when the engine has no audio (tests, tools).
namespace match_sounds {

// What the ball bounced off: the hoop's rim, the backboard (and its pole), anything else of
// the street.
enum class Surface { Rim, Board, Street };

// A contact slower than this (m/s along its normal) is a roll or a rest, not a bounce.
inline constexpr float kQuietestBounce = 0.6f;
// From this speed on a bounce is at full level.
inline constexpr float kLoudestBounce = 7.0f;
// The perfect chime climbs a semitone a goal of the series, up to an octave.
inline constexpr int kPerfectSteps = 12;

Surface SurfaceOf(const engine::SceneObject& other);
// 0 (not heard) below kQuietestBounce, rising to 1 at kLoudestBounce.
float BounceGain(float speed);
// How many semitones up the chime of the `series`-th perfect goal in a row sounds (from 1).
int PerfectPitchStep(int series);

void Throw(engine::Engine& engine, glm::vec3 at);
void Bounce(engine::Engine& engine, Surface surface, float speed, glm::vec3 at);
// The net's swish under the grade's chime.
void Goal(engine::Engine& engine, GoalType grade, int perfectSeries, glm::vec3 at);
void BoardBreak(engine::Engine& engine, glm::vec3 at);
void TargetBreak(engine::Engine& engine, glm::vec3 at);
void Win(engine::Engine& engine);
void Lose(engine::Engine& engine);

} // namespace match_sounds
