/*
 * Renders items into a square picture by marching parallel rays through signed distance fields.
 * Each item is first prepared with its inverse matrix and a world bounding sphere. A ray then
 * keeps only the solids whose sphere it crosses, steps to the nearest surface, estimates a normal
 * there and shades the point in linear colour before converting to sRGB. A first pass traces every
 * pixel once, and a second refines the pixels where the solid hit changes.
 */
#include "engine/render/IconPainter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <glm/vec2.hpp>

namespace engine {
namespace {

// Each item traced as a signed distance field in its own frame.
struct Solid {
    // Points into the caller's items, which must stay alive while the solid is used.
    const RenderItem* item;
    glm::mat4 toLocal;
    float distanceScale;   // local distances to world ones (the smallest axis scale: conservative)
    // World-space sphere around the whole shape, used to discard solids that a ray cannot meet.
    glm::vec3 boundCenter;
    float boundRadius;
    float lowY, highY;     // the shape's own height range, for the colour modes
};

// Signed distance to a closed outline, negative inside. It tracks the smallest squared distance
// over the edges and takes one root at the end. The outline must hold at least one point, as v[0]
// is read straight away.
float PolygonDistance(glm::vec2 p, const std::vector<glm::vec2>& v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float sign = 1.0f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const glm::vec2 e = v[j] - v[i];
        const glm::vec2 w = p - v[i];
        // Offset from p to the closest point of the edge, with the clamp holding that point
        // between the ends. The floor on the divisor covers repeated points, whose edge has zero
        // length.
        const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-12f), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        // Flips at each edge that crosses the horizontal line through p on one side, so an odd
        // number of crossings means inside. Pairing >= with < counts a vertex shared by two edges
        // once.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

// Joins a distance within the cross-section to the distance past the end caps. Outside both, they
// form a right triangle: in-plane 3 and along 5 with half depth 1 give (3, 4), so 5. Inside, the
// nearer face wins: (-0.2, -0.1) gives -0.1.
float Extrude(float inPlane, float along, float halfDepth) {
    const glm::vec2 w(inPlane, std::abs(along) - halfDepth);
    return std::min(std::max(w.x, w.y), 0.0f) + glm::length(glm::max(w, glm::vec2(0.0f)));
}

// The same inside and outside split as Extrude, over three axes.
float BoxDistance(glm::vec3 p, glm::vec3 half) {
    const glm::vec3 q = glm::abs(p) - half;
    return glm::length(glm::max(q, glm::vec3(0.0f))) + std::min(std::max(q.x, std::max(q.y, q.z)), 0.0f);
}

float LocalDistance(const Shape& shape, glm::vec3 p) {
    const glm::vec4 a = shape.Params();
    switch (shape.Kind()) {
        case ShapeKind::Box: return BoxDistance(p, glm::vec3(a) * 0.5f);
        case ShapeKind::Sphere: return glm::length(p) - a.x;
        case ShapeKind::Cylinder: return Extrude(glm::length(glm::vec2(p.x, p.z)) - a.x, p.y, a.y * 0.5f);
        case ShapeKind::Torus: return glm::length(glm::vec2(glm::length(glm::vec2(p.x, p.z)) - a.x, p.y)) - a.y;
        case ShapeKind::Cone: {
            // Half of the cone's vertical section. Using the distance from the y axis as the first
            // coordinate sweeps this triangle round into the full cone.
            const std::vector<glm::vec2> triangle{{0.0f, -a.y * 0.5f}, {a.x, -a.y * 0.5f}, {0.0f, a.y * 0.5f}};
            return PolygonDistance({glm::length(glm::vec2(p.x, p.z)), p.y}, triangle);
        }
        // A flat quad has no inside, so it is given a thin slab, 0.001 local units thick, for rays
        // to hit from either side.
        case ShapeKind::Quad: return BoxDistance(p, {a.x * 0.5f, 0.0005f, a.y * 0.5f});
        case ShapeKind::Extrusion: return Extrude(PolygonDistance({p.x, p.y}, shape.Outline()), p.z, a.x * 0.5f);
    }
    return std::numeric_limits<float>::max();
}

// Height range and radius of the shape around its origin, in its own frame.
void LocalBounds(const Shape& shape, float& low, float& high, float& radius) {
    const glm::vec4 a = shape.Params();
    switch (shape.Kind()) {
        case ShapeKind::Box: low = -a.y * 0.5f, high = a.y * 0.5f, radius = glm::length(glm::vec3(a)) * 0.5f; return;
        case ShapeKind::Sphere: low = -a.x, high = a.x, radius = a.x; return;
        case ShapeKind::Cylinder:
        case ShapeKind::Cone: low = -a.y * 0.5f, high = a.y * 0.5f, radius = glm::length(glm::vec2(a.x, a.y * 0.5f)); return;
        case ShapeKind::Torus: low = -a.y, high = a.y, radius = a.x + a.y; return;
        case ShapeKind::Quad: low = 0.0f, high = 0.0f, radius = glm::length(glm::vec2(a.x, a.y)) * 0.5f; return;
        case ShapeKind::Extrusion: {
            // low is assigned before high reads it, so both start at opposite extremes and the
            // first outline point replaces them.
            low = std::numeric_limits<float>::max(), high = -low, radius = a.x * 0.5f;
            for (glm::vec2 p : shape.Outline()) {
                low = std::min(low, p.y), high = std::max(high, p.y);
                radius = std::max(radius, glm::length(glm::vec3(p, a.x * 0.5f)));
            }
            return;
        }
    }
}

// Needs an invertible world matrix. The sphere is centred on the item's translation because
// LocalBounds measures its radius from the local origin.
Solid Prepare(const RenderItem& item) {
    Solid solid{&item, glm::inverse(item.world), 1.0f, glm::vec3(item.world[3]), 0.0f, 0.0f, 0.0f};
    const float sx = glm::length(glm::vec3(item.world[0])), sy = glm::length(glm::vec3(item.world[1])),
                sz = glm::length(glm::vec3(item.world[2]));
    // Under uneven scale a local distance has no single world length. Scales 1, 2 and 3 use 1 for
    // distances, which may shorten a step but does not carry it through a surface, while the
    // bounding radius below uses 3 so the sphere still encloses the shape.
    solid.distanceScale = std::min(sx, std::min(sy, sz));
    float radius = 0.0f;
    LocalBounds(item.shape, solid.lowY, solid.highY, radius);
    solid.boundRadius = radius * std::max(sx, std::max(sy, sz));
    return solid;
}

float Distance(const Solid& solid, glm::vec3 world) {
    const glm::vec3 local = glm::vec3(solid.toLocal * glm::vec4(world, 1.0f));
    return LocalDistance(solid.item->shape, local) * solid.distanceScale;
}

// Negative channels are cut to 0 first, since a fractional power of a negative number is NaN.
glm::vec3 ToLinear(glm::vec3 c) { return glm::pow(glm::max(c, glm::vec3(0.0f)), glm::vec3(2.2f)); }
glm::vec3 ToSrgb(glm::vec3 c) { return glm::pow(glm::clamp(c, glm::vec3(0.0f), glm::vec3(1.0f)), glm::vec3(1.0f / 2.2f)); }

float Smoothstep(float a, float b, float x) {
    const float t = std::clamp((x - a) / std::max(b - a, 1e-6f), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

glm::vec3 BaseColor(const Solid& solid, glm::vec3 world) {
    const Material& m = solid.item->material;
    const glm::vec3 first = ToLinear(glm::vec3(m.color)), second = ToLinear(glm::vec3(m.color2));
    const float y = glm::vec3(solid.toLocal * glm::vec4(world, 1.0f)).y;
    // A quad's height range is zero, so the divisor has a floor; Smoothstep clamps whatever large
    // value results.
    const float height = (y - solid.lowY) / std::max(solid.highY - solid.lowY, 1e-6f);
    switch (m.mode) {
        case ColorMode::Solid: return first;
        case ColorMode::VerticalGradient: return glm::mix(first, second, Smoothstep(0.0f, 1.0f, height));
        case ColorMode::StepFill: {
            // Places the soft band so that the ends of step are complete: 0 shows only the second
            // colour and 1 only the first. Step 0.5 with softness 0.2 gives low 0.4, so the blend
            // runs from 0.4 to 0.6 of the height.
            const float low = m.step * (1.0f + m.stepSoftness) - m.stepSoftness;
            return glm::mix(first, second, Smoothstep(low, low + m.stepSoftness, height));
        }
    }
    return first;
}

} // namespace

Image PaintIcon(std::span<const RenderItem> items, const IconView& view) {
    Image image;
    image.width = image.height = std::max(1, view.size);
    // Starts fully transparent; pixels whose rays hit nothing are never written.
    image.rgba.assign(static_cast<std::size_t>(image.width) * image.height * 4, 0);
    if (items.empty()) return image;

    std::vector<Solid> solids;
    solids.reserve(items.size());
    for (const RenderItem& item : items) solids.push_back(Prepare(item));

    const glm::vec3 forward = glm::normalize(view.viewDirection);
    // A nearly vertical view is almost parallel to +y, which would make the cross product below
    // vanish, so z serves as up instead.
    const glm::vec3 worldUp = std::abs(forward.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::vec3 right = glm::normalize(glm::cross(forward, worldUp));
    const glm::vec3 up = glm::cross(right, forward);
    const glm::vec3 sun = glm::normalize(view.light.sunDirection);

    float reach = 0.0f;   // how far in front of the centre the camera must start
    // A solid 2 m from the centre with radius 1 gives reach 3. Rays then start 3.01 m before the
    // centre plane and may run 6.02 m, which spans every bounding sphere.
    for (const Solid& s : solids) reach = std::max(reach, glm::length(s.boundCenter - view.center) + s.boundRadius);
    // A twentieth of a pixel's width: half extent 1 at 128 pixels gives about 0.0008 m.
    const float hitEpsilon = view.halfExtent * 2.0f / static_cast<float>(image.width) * 0.05f;
    const int samples = std::max(1, view.samples);

    // Refilled by each trace call and read by sceneDistance, including for the normal. The two
    // lambdas share it, so traces must not run at the same time.
    std::vector<const Solid*> candidates;
    auto sceneDistance = [&](glm::vec3 p, const Solid** nearest) {
        float best = std::numeric_limits<float>::max();
        for (const Solid* s : candidates) {
            const float d = Distance(*s, p);
            if (d < best) best = d, *nearest = s;
        }
        return best;
    };

    struct Sample {
        glm::vec3 color{0.0f};   // sRGB
        int solid = -1;          // index of the solid hit; -1 for the background
    };
    auto trace = [&](float u, float v) {
        Sample sample;
        const glm::vec3 origin = view.center + right * u + up * v - forward * (reach + 0.01f);
        candidates.clear();
        for (const Solid& s : solids) {
            const glm::vec3 toCenter = s.boundCenter - origin;
            // Removing the part along the ray leaves the perpendicular offset of the sphere's
            // centre, which is compared with its radius.
            const float along = glm::dot(toCenter, forward);
            if (glm::length(toCenter - forward * along) <= s.boundRadius) candidates.push_back(&s);
        }
        if (candidates.empty()) return sample;
        float t = 0.0f;
        const Solid* hit = nullptr;
        // Nothing lies closer than d, so advancing by d cannot jump over a surface. A ray that
        // uses up its 96 steps, as one grazing a surface might, counts as a miss.
        for (int step = 0; step < 96 && t < reach * 2.0f + 0.02f; ++step) {
            const Solid* nearest = nullptr;
            const float d = sceneDistance(origin + forward * t, &nearest);
            if (d < hitEpsilon) {
                hit = nearest;
                break;
            }
            t += std::max(d, hitEpsilon * 0.5f);
        }
        if (!hit) return sample;
        const glm::vec3 p = origin + forward * t;
        const float e = hitEpsilon * 4.0f;
        const Solid* ignored = nullptr;
        // The distance grows fastest straight away from the surface, so differences across the hit
        // point along each axis give the normal. Where they cancel out, the normal faces the
        // camera, as a zero vector cannot be normalized.
        glm::vec3 n(sceneDistance(p + glm::vec3(e, 0, 0), &ignored) - sceneDistance(p - glm::vec3(e, 0, 0), &ignored),
                    sceneDistance(p + glm::vec3(0, e, 0), &ignored) - sceneDistance(p - glm::vec3(0, e, 0), &ignored),
                    sceneDistance(p + glm::vec3(0, 0, e), &ignored) - sceneDistance(p - glm::vec3(0, 0, e), &ignored));
        n = glm::length(n) > 0.0f ? glm::normalize(n) : -forward;

        const glm::vec3 base = BaseColor(*hit, p);
        const Lighting& l = view.light;
        // Wrap lets light reach past the point where the surface turns from the sun: with wrap
        // 0.5, a surface side-on to it gets 0.5 / 1.5 = 0.33 and darkness begins at a dot product
        // of -0.5.
        const float diffuse = std::clamp((glm::dot(n, sun) + l.wrap) / (1.0f + l.wrap), 0.0f, 1.0f);
        const glm::vec3 ambient = glm::mix(l.groundAmbient, l.skyAmbient, n.y * 0.5f + 0.5f);
        const float facing = std::clamp(glm::dot(n, -forward), 0.0f, 1.0f);
        // The rim term grows toward the silhouette; the cube keeps it narrow, with facing 0.5
        // leaving just 0.125.
        glm::vec3 lit = base * (ambient + l.sunColor * diffuse) + l.rim * std::pow(1.0f - facing, 3.0f) * l.skyAmbient;
        lit = glm::mix(lit, base, hit->item->material.emission);
        sample.color = ToSrgb(lit);
        // Pointer subtraction gives the index because the solids sit in one vector, which must not
        // grow once tracing starts.
        sample.solid = static_cast<int>(hit - solids.data());
        return sample;
    };
    const float pixel = view.halfExtent * 2.0f / static_cast<float>(image.width);
    auto at = [&](float x, float y) {   // x, y in pixels from the top left
        // Pixel y runs down while v runs up, hence the subtraction.
        return trace(x * pixel - view.halfExtent, view.halfExtent - y * pixel * image.width / image.height);
    };
    auto write = [&](int px, int py, glm::vec3 color, float coverage) {
        std::uint8_t* out = &image.rgba[(static_cast<std::size_t>(py) * image.width + px) * 4];
        out[0] = static_cast<std::uint8_t>(std::lround(color.r * 255.0f));
        out[1] = static_cast<std::uint8_t>(std::lround(color.g * 255.0f));
        out[2] = static_cast<std::uint8_t>(std::lround(color.b * 255.0f));
        out[3] = static_cast<std::uint8_t>(std::lround(coverage * 255.0f));
    };

    // One ray per pixel; then only pixels on an edge (a neighbour saw another solid or none)
    // are traced again with `samples` x `samples` rays, which is where smoothing shows.
    std::vector<Sample> first(static_cast<std::size_t>(image.width) * image.height);
    // This pass must finish before edges are sought, since a pixel also compares itself with
    // neighbours to the right and below.
    for (int py = 0; py < image.height; ++py)
        for (int px = 0; px < image.width; ++px) first[static_cast<std::size_t>(py) * image.width + px] = at(px + 0.5f, py + 0.5f);
    for (int py = 0; py < image.height; ++py) {
        for (int px = 0; px < image.width; ++px) {
            const Sample& centre = first[static_cast<std::size_t>(py) * image.width + px];
            bool edge = false;
            for (int dy = -1; dy <= 1 && !edge; ++dy) {
                for (int dx = -1; dx <= 1 && !edge; ++dx) {
                    const int x = std::clamp(px + dx, 0, image.width - 1), y = std::clamp(py + dy, 0, image.height - 1);
                    edge = first[static_cast<std::size_t>(y) * image.width + x].solid != centre.solid;
                }
            }
            // With one sample the second pass would only repeat the ray through the pixel's
            // centre.
            if (!edge || samples == 1) {
                if (centre.solid >= 0) write(px, py, centre.color, 1.0f);
                continue;
            }
            glm::vec3 sum(0.0f);
            int hits = 0;
            for (int sy = 0; sy < samples; ++sy) {
                for (int sx = 0; sx < samples; ++sx) {
                    // Samples sit at the middle of equal cells: two per axis fall at 0.25 and 0.75
                    // of the pixel.
                    const Sample s = at(px + (sx + 0.5f) / samples, py + (sy + 0.5f) / samples);
                    if (s.solid < 0) continue;
                    sum += s.color;
                    ++hits;
                }
            }
            // Colour is averaged over the hits alone and coverage goes to alpha, so edges do not
            // darken toward the empty background. Three hits of four give alpha 0.75, stored as
            // 191.
            if (hits > 0) write(px, py, sum / static_cast<float>(hits), hits / static_cast<float>(samples * samples));
        }
    }
    return image;
}

} // namespace engine
