#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/quaternion.hpp>

namespace engine::audio {

void AudioListener::LateUpdate() {
    AudioSystem* audio = GetEngine().Audio();
    if (!audio) return;
    const Transform& pose = GetTransform();
    audio->SetListener(pose.Position(), pose.Rotation() * glm::vec3(1.0f, 0.0f, 0.0f));
}

} // namespace engine::audio
