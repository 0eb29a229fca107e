#pragma once

#include "engine/scene/Component.h"

namespace engine {

// Asks for anti-aliasing of the frames its object's camera draws: FXAA over the finished
// picture. Switched by enabling or disabling the component; the renderer follows on the next
// frame. Template: {"type": "AntiAliasing", "enabled": true}.
class AntiAliasing : public Component {
public:
    void Configure(const JsonReader& fields) override;
};

} // namespace engine
