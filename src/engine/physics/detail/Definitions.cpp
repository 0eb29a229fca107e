/*
 * Vets body and net definitions, then turns accepted body definitions into Bullet collision
 * shapes. A check stops at the first problem and returns its text, with an empty string meaning
 * accepted. BuildShapes repeats none of the checks: it indexes mesh vertices and uses part shapes
 * directly, so CheckBody has to accept a definition before it is built. Ownership of what is built
 * sits in the returned ShapeBundle, which holds the root shape, compound children and mesh data
 * together because Bullet's shapes only point at one another.
 */
#include "engine/physics/detail/Definitions.h"

#include <cmath>
#include <spdlog/spdlog.h>

#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/Finite.h"

namespace engine::physics_detail {
namespace {


std::string CheckRotation(const glm::quat& q, const char* what) {
    if (!Finite(q)) return std::string("NaN or infinite ") + what;
    // The limit is on squared length, so anything shorter than 1e-6 is refused as having no
    // direction. Unit length is not demanded, since ToBt normalizes a pose's rotation.
    if (glm::dot(q, q) < 1e-12f) return std::string("zero ") + what;
    return {};
}

// The cross product's length is twice the triangle's area, so this returns four times the area
// squared, avoiding a square root. Legs of 0.001 at a right angle give 1e-6 squared, or 1e-12,
// well above the 1e-14 used as the limit.
btScalar TriangleArea2(const btVector3& a, const btVector3& b, const btVector3& c) {
    return (b - a).cross(c - a).length2();
}

// Points that span no area (all on one line) make no hull.
bool SpansArea(const std::vector<glm::vec3>& points) {
    // Takes the point farthest from the first as the other end of a baseline, then looks for one
    // point off that line. The longest baseline makes the area test least sensitive to rounding.
    // The list must not be empty; CheckShape has already asked for three points.
    const btVector3 first = ToBt(points.front());
    std::size_t far = 0;
    btScalar farthest = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const btScalar d = (ToBt(points[i]) - first).length2();
        if (d > farthest) {
            farthest = d;
            far = i;
        }
    }
    if (farthest < 1e-12f) return false;
    const btVector3 second = ToBt(points[far]);
    for (const glm::vec3& p : points) {
        if (TriangleArea2(first, second, ToBt(p)) > 1e-14f) return true;
    }
    return false;
}

std::string CheckShape(const ShapeDef& shape, bool isPart) {
    switch (shape.kind) {
        case ColliderShape::Sphere:
            // Finiteness is tested before range because an ordered comparison with NaN is false,
            // so NaN would slip past a test such as radius <= 0.
            if (!Finite(shape.radius)) return "NaN or infinite radius";
            if (shape.radius <= 0) return "radius " + std::to_string(shape.radius) + " is not positive";
            return {};
        case ColliderShape::Box:
            if (!Finite(shape.halfExtents)) return "NaN or infinite box size";
            if (shape.halfExtents.x <= 0 || shape.halfExtents.y <= 0 || shape.halfExtents.z <= 0) {
                return "box half extents must be positive";
            }
            return {};
        case ColliderShape::Capsule:
        case ColliderShape::Cylinder:
            if (!Finite(shape.radius) || !Finite(shape.height)) return "NaN or infinite size";
            if (shape.radius <= 0) return "radius " + std::to_string(shape.radius) + " is not positive";
            // Capsule height includes both caps, so it cannot be less than twice the radius;
            // equality is allowed and leaves a zero-length middle, a ball.
            if (shape.kind == ColliderShape::Capsule && shape.height < 2 * shape.radius) {
                return "capsule height " + std::to_string(shape.height) + " is below its diameter";
            }
            if (shape.height <= 0) return "height " + std::to_string(shape.height) + " is not positive";
            return {};
        case ColliderShape::ConvexHull:
            if (shape.points.size() < 3) return "a convex hull needs at least 3 points";
            for (const glm::vec3& p : shape.points) {
                if (!Finite(p)) return "NaN or infinite hull point";
            }
            if (!SpansArea(shape.points)) return "degenerate convex hull: its points lie on one line";
            return {};
        case ColliderShape::TriangleMesh: {
            if (isPart) return "a triangle mesh cannot be a compound part";
            if (shape.points.size() < 3) return "degenerate mesh: fewer than 3 vertices";
            if (shape.indices.empty() || shape.indices.size() % 3 != 0) {
                return "degenerate mesh: the index count is not a positive multiple of 3";
            }
            for (const glm::vec3& p : shape.points) {
                if (!Finite(p)) return "NaN or infinite mesh vertex";
            }
            bool anyArea = false;
            for (std::size_t i = 0; i < shape.indices.size(); i += 3) {
                const std::uint32_t a = shape.indices[i], b = shape.indices[i + 1], c = shape.indices[i + 2];
                // Tested before the area below reads the vertices, and BuildOne relies on it as
                // well, as it indexes without checking.
                if (a >= shape.points.size() || b >= shape.points.size() || c >= shape.points.size()) {
                    return "degenerate mesh: index out of range";
                }
                if (TriangleArea2(ToBt(shape.points[a]), ToBt(shape.points[b]), ToBt(shape.points[c])) > 1e-14f) {
                    anyArea = true;
                }
            }
            // One triangle with area is enough; BuildOne drops the others under the same limit, so
            // an accepted mesh is not left empty.
            if (!anyArea) return "degenerate mesh: every triangle has zero area";
            return {};
        }
        case ColliderShape::Compound:
            if (isPart) return "a compound cannot be a compound part";
            // The parts are not in the ShapeDef; CheckBody goes through them itself.
            return {};
    }
    return "unknown shape kind";
}

std::unique_ptr<btCollisionShape> BuildOne(const ShapeDef& shape, ShapeBundle& bundle,
                                           const std::string& logName) {
    switch (shape.kind) {
        case ColliderShape::Sphere:
            return std::make_unique<btSphereShape>(shape.radius);
        case ColliderShape::Box:
            return std::make_unique<btBoxShape>(ToBt(shape.halfExtents));
        case ColliderShape::Capsule: {
            // For height 0.5 and radius 0.2 this is 0.1; CheckShape keeps it from going negative.
            const btScalar length = shape.height - 2 * shape.radius;  // between the cap centres
            switch (shape.axis) {
                case Axis::X: return std::make_unique<btCapsuleShapeX>(shape.radius, length);
                case Axis::Y: return std::make_unique<btCapsuleShape>(shape.radius, length);
                case Axis::Z: return std::make_unique<btCapsuleShapeZ>(shape.radius, length);
            }
            break;
        }
        case ColliderShape::Cylinder: {
            // Bullet takes half extents here, so the half height goes in the slot of the
            // cylinder's own axis and the radius in the other two.
            const btScalar r = shape.radius, h = shape.height * 0.5f;
            switch (shape.axis) {
                case Axis::X: return std::make_unique<btCylinderShapeX>(btVector3(h, r, r));
                case Axis::Y: return std::make_unique<btCylinderShape>(btVector3(r, h, r));
                case Axis::Z: return std::make_unique<btCylinderShapeZ>(btVector3(r, r, h));
            }
            break;
        }
        case ColliderShape::ConvexHull: {
            auto hull = std::make_unique<btConvexHullShape>();
            // Passing false puts off the bounding box update for each point; the single
            // recalcLocalAabb afterwards does it once for all of them.
            for (const glm::vec3& p : shape.points) hull->addPoint(ToBt(p), false);
            hull->recalcLocalAabb();
            hull->optimizeConvexHull();
            hull->setMargin(0.01f);  // the margin grows a hull outward; keep small props true to size
            return hull;
        }
        case ColliderShape::TriangleMesh: {
            // The BVH shape keeps a pointer to this triangle data without owning it, so the data
            // goes into the bundle and must outlive the shape.
            bundle.mesh = std::make_unique<btTriangleMesh>();
            int dropped = 0;
            for (std::size_t i = 0; i < shape.indices.size(); i += 3) {
                const btVector3 a = ToBt(shape.points[shape.indices[i]]);
                const btVector3 b = ToBt(shape.points[shape.indices[i + 1]]);
                const btVector3 c = ToBt(shape.points[shape.indices[i + 2]]);
                if (TriangleArea2(a, b, c) <= 1e-14f) {
                    ++dropped;
                    continue;
                }
                bundle.mesh->addTriangle(a, b, c);
            }
            if (dropped > 0) {
                spdlog::warn("[Physics] mesh of \"{}\": dropped {} zero-area triangles", logName, dropped);
            }
            return std::make_unique<btBvhTriangleMeshShape>(bundle.mesh.get(), true);
        }
        case ColliderShape::Compound:
            break;
    }
    return nullptr;
}

}  // namespace

std::string DisplayName(const std::string& name, const std::string& tag) {
    if (!name.empty()) return name;
    if (!tag.empty()) return tag;
    return "(unnamed)";
}

std::string CheckBody(const BodyDef& def) {
    if (!Finite(def.mass)) return "NaN or infinite mass";
    if (def.mass < 0) return "negative mass " + std::to_string(def.mass);
    // Negative mass is already refused, so this catches zero, which Bullet would take as an
    // immovable body; static and kinematic definitions may keep zero.
    if (def.type == BodyType::Dynamic && def.mass <= 0) return "a dynamic body needs a positive mass";
    if (!Finite(def.drag) || !Finite(def.angularDrag)) return "NaN or infinite drag";
    if (def.drag < 0 || def.angularDrag < 0) return "negative drag";
    if (!Finite(def.bounciness) || !Finite(def.friction)) return "NaN or infinite bounciness or friction";
    if (def.bounciness < 0 || def.friction < 0) return "negative bounciness or friction";
    if (!Finite(def.pose.position)) return "NaN or infinite position";
    if (std::string bad = CheckRotation(def.pose.rotation, "rotation"); !bad.empty()) return bad;
    if (!Finite(def.velocity) || !Finite(def.angularVelocity)) return "NaN or infinite velocity";

    if (std::string bad = CheckShape(def.shape, false); !bad.empty()) return bad;
    if (def.shape.kind == ColliderShape::TriangleMesh && def.type == BodyType::Dynamic) {
        return "a triangle mesh can only be static or kinematic";
    }
    if (def.shape.kind == ColliderShape::Compound) {
        if (def.parts.empty()) return "a compound needs at least one part";
        for (std::size_t i = 0; i < def.parts.size(); ++i) {
            const ColliderPart& part = def.parts[i];
            std::string bad = CheckShape(part.shape, true);
            if (bad.empty() && !Finite(part.position)) bad = "NaN or infinite position";
            if (bad.empty()) bad = CheckRotation(part.rotation, "rotation");
            // The index tells which part failed: a zero sphere radius in the third reads "part 2:
            // radius 0.000000 is not positive".
            if (!bad.empty()) return "part " + std::to_string(i) + ": " + bad;
        }
    } else if (!def.parts.empty()) {
        return "parts given to a body whose shape is not a compound";
    }
    return {};
}

std::string CheckNet(const NetDef& def) {
    if (!Finite(def.frame.position)) return "NaN or infinite position";
    if (std::string bad = CheckRotation(def.frame.rotation, "rotation"); !bad.empty()) return bad;
    for (float v : {def.topRadius, def.bottomRadius, def.depth, def.mass, def.stiffness, def.damping,
                    def.friction, def.margin, def.worldVelocityScale, def.worldAccelerationScale}) {
        if (!Finite(v)) return "NaN or infinite value";
    }
    if (def.topRadius <= 0 || def.bottomRadius <= 0) return "radii must be positive";
    if (def.depth <= 0) return "depth must be positive";
    // BuildNet divides by rings - 1 and by the count of nodes below the top ring; both would be
    // zero with a single ring.
    if (def.rings < 2 || def.segments < 3) return "a net needs at least 2 rings of 3 nodes";
    if (def.mass <= 0) return "mass must be positive";
    if (def.stiffness <= 0 || def.stiffness > 1) return "stiffness must be in (0, 1]";
    if (def.damping < 0 || def.damping > 1 || def.friction < 0 || def.friction > 1) {
        return "damping and friction must be in [0, 1]";
    }
    if (def.margin <= 0) return "margin must be positive";
    if (def.iterations < 1) return "iterations must be at least 1";
    if (def.worldVelocityScale < 0 || def.worldVelocityScale > 1 || def.worldAccelerationScale < 0 ||
        def.worldAccelerationScale > 1) {
        return "world scales must be in [0, 1]";
    }
    return {};
}

ShapeBundle BuildShapes(const BodyDef& def, const std::string& logName) {
    ShapeBundle bundle;
    if (def.shape.kind != ColliderShape::Compound) {
        bundle.root = BuildOne(def.shape, bundle, logName);
        return bundle;
    }
    // Beyond 8 parts the compound gets its own bounding volume tree; smaller ones are tested child
    // by child.
    auto compound = std::make_unique<btCompoundShape>(def.parts.size() > 8);
    for (const ColliderPart& part : def.parts) {
        bundle.children.push_back(BuildOne(part.shape, bundle, logName));
        // Children keep the order of def.parts. The compound stores bare pointers, so
        // bundle.children owns them; the pointed-to shapes do not move when that list grows.
        compound->addChildShape(ToBt(Pose{part.position, part.rotation}), bundle.children.back().get());
    }
    bundle.root = std::move(compound);
    return bundle;
}

}  // namespace engine::physics_detail
