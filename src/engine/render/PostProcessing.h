#pragma once

#include "engine/render/FrameEffects.h"
#include "engine/scene/Component.h"

namespace engine {

// Asks for the grading and vignette pass over the frames its object's camera draws, while the
// component is live. Template (every key optional):
//   {"type": "PostProcessing", "enabled": true,
//    "lift": [r, g, b], "gamma": [r, g, b], "gain": [r, g, b], "contrast": 1, "saturation": 1,
//    "vignette": {"intensity": 0.3, "smoothness": 0.6, "color": c}}
// A key left out keeps its default, which changes nothing.
class PostProcessing : public Component {
public:
    PostProcessSettings settings;

    void Configure(const JsonReader& fields) override;
};

} // namespace engine
