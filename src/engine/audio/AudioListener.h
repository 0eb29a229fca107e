#pragma once

#include "engine/scene/Component.h"

namespace engine::audio {

// Put on the object the player sees through (the main camera): the engine's audio pans the
// sounds of the world by where they are from it. Its pose is handed over after every frame's
// updates; without an audio system it does nothing.
class AudioListener final : public Component {
protected:
    void LateUpdate() override;
};

} // namespace engine::audio
