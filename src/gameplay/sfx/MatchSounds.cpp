#include "gameplay/sfx/MatchSounds.h"

#include "engine/audio/AudioSystem.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/sfx/SoundNames.h"

#include <algorithm>

namespace match_sounds {

namespace {

void Play(engine::Engine& engine, const char* name, const engine::audio::PlayParams& params = {}) {
    if (engine::audio::AudioSystem* audio = engine.Audio()) audio->Play(name, params);
}

const char* GradeSound(GoalType grade) {
    switch (grade) {
        case GoalType::Perfect: return sound_names::kGoalPerfect;
        case GoalType::Bouncing: return sound_names::kGoalBouncing;
        case GoalType::Lucky: return sound_names::kGoalLucky;
        case GoalType::Ok: break;
    }
    return sound_names::kGoalOk;
}

} // namespace

Surface SurfaceOf(const engine::SceneObject& other) {
    if (other.CompareTag("ring")) return Surface::Rim;
    if (other.CompareTag("board") || other.CompareTag("pole")) return Surface::Board;
    return Surface::Street;
}

float BounceGain(float speed) {
    if (!(speed > kQuietestBounce)) return 0.0f;
    return std::min(1.0f, (speed - kQuietestBounce) / (kLoudestBounce - kQuietestBounce) * 0.9f + 0.1f);
}

int PerfectPitchStep(int series) { return std::clamp(series - 1, 0, kPerfectSteps); }

void Throw(engine::Engine& engine, glm::vec3 at) { Play(engine, sound_names::kThrow, {.at = at}); }

void Bounce(engine::Engine& engine, Surface surface, float speed, glm::vec3 at) {
    const float gain = BounceGain(speed);
    if (gain <= 0.0f) return;
    const char* name = surface == Surface::Rim     ? sound_names::kRimBounce
                       : surface == Surface::Board ? sound_names::kBoardBounce
                                                   : sound_names::kStreetBounce;
    Play(engine, name, {.gain = gain, .at = at});
}

void Goal(engine::Engine& engine, GoalType grade, int perfectSeries, glm::vec3 at) {
    Play(engine, sound_names::kSwish, {.at = at});
    const int step = grade == GoalType::Perfect ? PerfectPitchStep(perfectSeries) : 0;
    Play(engine, GradeSound(grade), {.at = at, .pitchStep = step});
}

void BoardBreak(engine::Engine& engine, glm::vec3 at) { Play(engine, sound_names::kBoardBreak, {.at = at}); }

void TargetBreak(engine::Engine& engine, glm::vec3 at) { Play(engine, sound_names::kTargetBreak, {.at = at}); }

void Win(engine::Engine& engine) { Play(engine, sound_names::kWin); }

void Lose(engine::Engine& engine) { Play(engine, sound_names::kLose); }

} // namespace match_sounds
