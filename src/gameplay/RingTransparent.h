#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class MeshRenderer;
}
class NetRenderer;

// A part of a station that fades: its renderer's colour takes `step` as its alpha (0
// invisible, 1 opaque). The station's animations drive `step`; the renderer is the
// MeshRenderer on the same object, or else its NetRenderer. Template: {"type": "RingTransparent", "step": 1}.
class RingTransparent final : public engine::Component {
public:
    float step = 1.0f;

    void Configure(const engine::JsonReader& fields) override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::MeshRenderer> _renderer;
    engine::Ref<NetRenderer> _net;
    float _shown = -1.0f;  // the step last written to the material
};
