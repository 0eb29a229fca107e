#pragma once

#include "engine/render/RenderComponent.h"
#include "engine/render/Trail.h"

namespace engine {

// A ribbon left behind its object as it moves, aged by game time. Template:
// {"type": "TrailRenderer", "trail": {...} (see RenderJson.h), "emitting": true}.
class TrailRenderer : public RenderComponent {
public:
    TrailDefinition definition;
    bool emitting = true;

    Trail* GetTrail() { return _trail ? &*_trail : nullptr; }
    void SetEmitting(bool on);
    // Forgets the ribbon (after the object jumps).
    void Clear();

    void Configure(const JsonReader& fields) override;
    void CollectRender(RenderCollection& collection) const override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    std::optional<Trail> _trail;
};

} // namespace engine
