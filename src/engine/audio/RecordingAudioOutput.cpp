#include "engine/audio/RecordingAudioOutput.h"

namespace engine::audio {

bool RecordingAudioOutput::Play(const SoundClip& clip, float gain, float pan) {
    _plays.push_back({clip.name, gain, pan, clip.Frames(), &clip});
    if (_plays.size() > kKept) _plays.pop_front();
    ++_counts[clip.name];
    return true;
}

void RecordingAudioOutput::StartLoop(std::shared_ptr<const SoundClip> clip) { _loop = std::move(clip); }

int RecordingAudioOutput::Count(const std::string& name) const {
    const auto found = _counts.find(name);
    return found == _counts.end() ? 0 : found->second;
}

} // namespace engine::audio
