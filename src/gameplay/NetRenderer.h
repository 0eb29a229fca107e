#pragma once

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Ref.h"
#include "engine/render/LineStrip.h"
#include "engine/render/RenderComponent.h"

namespace engine {
class Cloth;
}

// Draws the basket net of the Cloth on its object as cords through the cloth's nodes, read
// again every frame so the drawn net sways with the simulated one. The cords run diagonally from
// rim to hem, half of them each way round, which gives a net its diamond mesh; a last cord
// closes the hem.
//
// Template: {"type": "NetRenderer", "width": 0.018, "color": "#FFFFFF", "edgeSoftness": 0.2}.
class NetRenderer : public engine::RenderComponent {
public:
    float width = 0.018f;               // metres across a cord
    glm::vec4 color{1.0f};              // sRGB + alpha
    float edgeSoftness = 0.2f;

    // The cords as drawn this frame, in world metres; empty while the cloth has no net.
    const std::vector<engine::LineStrip>& Cords() const { return _cords; }

    void Configure(const engine::JsonReader& fields) override;
    void CollectRender(engine::RenderCollection& collection) const override;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Rebuild(int rings, int segments);

    engine::Ref<engine::Cloth> _cloth;
    std::vector<glm::vec3> _nodes;
    std::vector<engine::LineStrip> _cords;
    int _rings = 0;
    int _segments = 0;
};
