#pragma once

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/LineStrip.h"
#include "engine/render/RenderComponent.h"

// Draws the basket net of the Cloth on its object as cords through the cloth's nodes, read again
// every drawn frame so the drawn net sways with the simulated one (a headless run reads nothing).
// The cords run diagonally from rim to hem, half of them each way round, which gives a net its
// diamond mesh; a last cord closes the hem.
//
// Template: {"type": "NetRenderer", "width": 0.018, "color": "#FFFFFF", "edgeSoftness": 0.2}.
class NetRenderer : public engine::RenderComponent {
public:
    float width = 0.018f;               // metres across a cord
    glm::vec4 color{1.0f};              // sRGB + alpha; may change between frames (a hoop fading)
    float edgeSoftness = 0.2f;

    // The cords as last drawn, in world metres; empty while the cloth has no net.
    const std::vector<engine::LineStrip>& Cords() const { return _cords; }

    void Configure(const engine::JsonReader& fields) override;
    // Reads the cloth's nodes as they stand now and hands the cords over.
    void CollectRender(engine::RenderCollection& collection) const override;

private:
    void Refresh() const;
    void Rebuild(int rings, int segments) const;

    // Drawing state, rewritten on every collection; the memory is kept from frame to frame.
    mutable std::vector<glm::vec3> _nodes;
    mutable std::vector<engine::LineStrip> _cords;
    mutable int _rings = 0;
    mutable int _segments = 0;
    mutable glm::vec4 _cordColor{1.0f};   // the colour the cords were given
    mutable bool _warned = false;
};
