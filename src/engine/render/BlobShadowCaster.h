#pragma once

#include "engine/render/RenderComponent.h"

namespace engine {

// A soft dark disc on the ground under its object, lighter the higher the object is.
// Template: {"type": "BlobShadow", "radius": 0.4, "opacity": 0.35, "groundHeight": 0,
// "heightFade": 0}: the darkness is opacity / (1 + heightFade x height above the ground).
class BlobShadowCaster : public RenderComponent {
public:
    float radius = 0.4f;         // metres
    float opacity = 0.35f;       // 0..1 at the centre, on the ground
    float groundHeight = 0.0f;   // world y of the ground it falls on
    float heightFade = 0.0f;     // per metre of height

    void Configure(const JsonReader& fields) override;
    void CollectRender(RenderCollection& collection) const override;
};

} // namespace engine
