#pragma once

#include "engine/render/LineStrip.h"
#include "engine/render/RenderComponent.h"

#include <vector>

namespace engine {

// A wide soft line through points (the trajectory preview). Template: {"type": "LineRenderer",
// "points": [[x, y, z], ...], "width": 0.12, "gradient": {...}, "edgeSoftness": 0.7,
// "fogged": true, "layer": 1, "worldSpace": false}. Local points follow the object's pose.
class LineRenderer : public RenderComponent {
public:
    bool worldSpace = false;

    // The line's look; its points are the ones SetPoints gave, in the chosen space.
    LineStrip& Line() { return _line; }
    const LineStrip& Line() const { return _line; }
    void SetPoints(std::vector<glm::vec3> points) { _line.points = std::move(points); }

    void Configure(const JsonReader& fields) override;
    void CollectRender(RenderCollection& collection) const override;

private:
    LineStrip _line;
    mutable LineStrip _drawn;   // world-space copy handed to the renderer this frame
};

} // namespace engine
