#pragma once

#include "engine/render/RenderComponent.h"
#include "engine/render/RenderScene.h"

namespace engine {

// The sky, fog and light of a scene. Template: {"type": "Environment", "sky": {...}, "fog": {...},
// "light": {...}} (see RenderJson.h). The active scene's first live one sets the look.
class SceneEnvironment : public RenderComponent {
public:
    Environment environment;

    void Configure(const JsonReader& fields) override;
    void CollectRender(RenderCollection& collection) const override { collection.OfferEnvironment(environment); }
};

} // namespace engine
