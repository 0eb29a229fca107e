#pragma once

#include "engine/render/RenderComponent.h"
#include "engine/render/RenderScene.h"

namespace engine {

// Text floating at its object's position, facing the camera ("+3$" over a hoop). Template:
// {"type": "WorldLabel", "text": "+3$", "height": 0.5, "color": c, "outlineColor": c,
// "outlineWidth": 0.08, "onTop": true}.
class WorldLabel : public RenderComponent {
public:
    Label label;   // its position is the object's, set each frame

    void Configure(const JsonReader& fields) override;
    void CollectRender(RenderCollection& collection) const override;
};

} // namespace engine
