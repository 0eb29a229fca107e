#pragma once

#include "engine/audio/AudioOutput.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>

namespace engine::audio {

// The output of headless runs and tests: nothing is heard; what would have played is written
// down. Keeps the last kKept plays in order and a count per clip name for the whole run.
class RecordingAudioOutput final : public AudioOutput {
public:
    static constexpr std::size_t kKept = 512;

    struct Played {
        std::string name;
        float gain = 0.0f;
        float pan = 0.0f;
        std::int64_t frames = 0;   // the clip's length
        const SoundClip* clip = nullptr;   // which of its sound's variants and pitch steps
    };

    bool Play(const SoundClip& clip, float gain, float pan) override;
    void StartLoop(std::shared_ptr<const SoundClip> clip) override;
    void SetLoopGain(float gain) override { _loopGain = gain; }
    void SetPaused(bool paused) override { _paused = paused; }
    void Update(double) override {}
    std::string DriverName() const override { return ""; }

    const std::deque<Played>& Plays() const { return _plays; }
    int Count(const std::string& name) const;
    const SoundClip* Loop() const { return _loop.get(); }
    float LoopGain() const { return _loopGain; }
    bool Paused() const { return _paused; }

private:
    std::deque<Played> _plays;
    std::map<std::string, int> _counts;
    std::shared_ptr<const SoundClip> _loop;
    float _loopGain = 0.0f;
    bool _paused = false;
};

} // namespace engine::audio
