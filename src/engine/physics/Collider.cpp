/*
 * Reads a collision shape from template fields and reports each later change of it to the scene's
 * PhysicsScene. No body is built here: a change marks the collider's own body dirty or asks the
 * rigid body it is part of to rebuild. Which of the two applies is held in _ownId and _attachedTo,
 * which this class reads and clears but leaves to PhysicsScene to fill. Questions about the body
 * first bring that structure up to date, so they can be asked right after a change.
 */
#include "engine/physics/Collider.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <spdlog/spdlog.h>

#include "engine/assets/JsonReader.h"
#include "engine/physics/BodyDef.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/SceneBinding.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

// A missing key is a success that leaves `axis` at the shape's own default; any value but the
// three names fails.
bool ReadAxis(const JsonReader& reader, Axis& axis) {
    if (!reader.Has("axis")) return true;
    std::string name;
    if (!reader.Required("axis", name)) return false;
    if (name == "x") axis = Axis::X;
    else if (name == "y") axis = Axis::Y;
    else if (name == "z") axis = Axis::Z;
    else return reader.At("axis").Fail("must be \"x\", \"y\" or \"z\"");
    return true;
}

// One shape from its "shape" key and that kind's sizes; `parts` gets a compound's pieces.
bool ReadShape(const JsonReader& reader, ShapeDef& shape, std::vector<ColliderPart>* parts) {
    // A null `parts` means that this shape is itself a piece of a compound. A nested compound then
    // falls through to the error at the end, so the recursion stops after one level.
    std::string kind;
    if (!reader.Required("shape", kind)) return false;
    if (kind == "sphere") {
        // The zero only sets the kind; the required size overwrites it or the read fails. The
        // other kinds below work the same way.
        shape = ShapeDef::Sphere(0);
        return reader.Required("radius", shape.radius);
    }
    if (kind == "box") {
        shape = ShapeDef::Box(glm::vec3(0));
        return reader.Required("halfExtents", shape.halfExtents);
    }
    if (kind == "capsule" || kind == "cylinder") {
        shape = kind == "capsule" ? ShapeDef::Capsule(0, 0) : ShapeDef::Cylinder(0, 0);
        return reader.Required("radius", shape.radius) && reader.Required("height", shape.height) &&
               ReadAxis(reader, shape.axis);
    }
    if (kind == "convexHull") {
        shape = ShapeDef::ConvexHull({});
        return reader.Required("points", shape.points);
    }
    if (kind == "mesh") {
        // Read as signed 64-bit so that bad numbers can be refused instead of wrapping: -1 cast
        // straight to 32 bits would become 4294967295. Whether an index has a vertex is not
        // checked in this loop.
        std::vector<std::int64_t> indices;
        shape = ShapeDef::TriangleMesh({}, {});
        if (!reader.Required("vertices", shape.points) || !reader.Required("indices", indices)) return false;
        for (std::int64_t index : indices) {
            if (index < 0 || index > 0xFFFFFFFFll) return reader.At("indices").Fail("must hold vertex numbers from 0");
            shape.indices.push_back(static_cast<std::uint32_t>(index));
        }
        return true;
    }
    if (kind == "compound" && parts) {
        shape = ShapeDef::Compound();
        if (!reader.Has("parts")) return reader.FailAt("parts", "is missing");
        const JsonReader list = reader.At("parts");
        if (!list.IsArray()) return list.Fail("must be an array");
        parts->clear();
        for (std::size_t i = 0; i < list.Size(); ++i) {
            const JsonReader entry = list.At(i);
            ColliderPart part;
            if (!ReadShape(entry, part.shape, nullptr) || !entry.Optional("position", part.position) ||
                !entry.Optional("rotation", part.rotation))
                return false;
            parts->push_back(std::move(part));
        }
        return true;
    }
    return reader.At("shape").Fail(parts ? "must be sphere, box, capsule, cylinder, convexHull, mesh or compound"
                                         : "must be sphere, box, capsule, cylinder or convexHull");
}

bool ReadBits(const JsonReader& reader, std::string_view key, std::uint32_t& out) {
    // Starts from the current value, so a missing key changes nothing. 64 bits hold both the full
    // mask 4294967295 and the values just outside the range, and `out` is written only after the
    // check.
    std::int64_t bits = out;
    if (!reader.Optional(key, bits)) return false;
    if (bits < 0 || bits > 0xFFFFFFFFll) return reader.At(key).Fail("must be a bit set from 0 to 4294967295");
    out = static_cast<std::uint32_t>(bits);
    return true;
}

}  // namespace

Collider::~Collider() { Release(); }

// The first time this registers the collider and leaves the rest to the scene's physics. Later
// calls find it registered: a body of its own goes back into the world, and the structure is
// reported as changed because a rigid body may regain this part.
void Collider::OnEnable() {
    if (!_physics) {
        Scene* scene = Object().GetScene();
        _physics = scene ? PhysicsScene::Of(*scene) : nullptr;
        if (_physics) _physics->AddCollider(*this);
        return;
    }
    if (_ownId) _physics->SetInWorld(_ownId, true);
    _physics->StructureChanged(*this);
}

void Collider::OnDisable() {
    if (!_physics) return;
    // An _ownId of 0 means no body of its own; then the report below is what tells the physics
    // that a part has gone.
    if (_ownId) _physics->SetInWorld(_ownId, false);
    _physics->StructureChanged(*this);
}

void Collider::OnDestroy() { Release(); }

// RemoveCollider runs while _ownId and _attachedTo are still set; they are cleared after it. With
// _physics null, a second call from the destructor does nothing.
void Collider::Release() {
    if (!_physics) return;
    _physics->RemoveCollider(*this);
    _physics = nullptr;
    _ownId = 0;
    _attachedTo.Reset();
}

void Collider::MoveToItsScene() {
    // Has to precede OnEnable, which would otherwise take the old scene's _physics for a valid
    // registration and never look up the new one.
    Release();
    if (IsLive()) OnEnable();  // else it registers again when it next goes live
}

// Every setter ends here. Before registration the stored value is enough, as there is no body yet
// to bring up to date.
void Collider::Changed() {
    if (!_physics) return;
    if (_ownId) _physics->MarkDirty(_ownId);
    if (RigidBody* body = _attachedTo.Get()) body->Rebuild();
    _physics->StructureChanged();
}

void Collider::SetShape(ShapeDef shape, std::vector<ColliderPart> parts) {
    _shape = std::move(shape);
    _parts = std::move(parts);
    Changed();
}

void Collider::SetCenter(glm::vec3 center) {
    _center = center;
    Changed();
}

void Collider::SetTrigger(bool isTrigger) {
    // Setting the same value again must not cost a rebuild. A real change can also move the
    // collider between being part of a rigid body and having its own, since triggers are never
    // parts.
    if (_isTrigger == isTrigger) return;
    _isTrigger = isTrigger;
    Changed();
}

void Collider::SetMaterial(float bounciness, float friction) {
    _bounciness = bounciness;
    _friction = friction;
    Changed();
}

void Collider::SetLayer(std::uint32_t layer, std::uint32_t mask) {
    _layer = layer;
    _mask = mask;
    Changed();
}

// Changes are only marked when made, so _attachedTo may be out of date until SyncStructure has
// run.
RigidBody* Collider::AttachedRigidBody() const {
    if (_physics) _physics->SyncStructure();
    return _attachedTo.Get();
}

BodyHandle Collider::Handle() const {
    if (!_physics) return {};
    _physics->SyncStructure();
    // A part answers with its rigid body's handle, so several colliders of one body return the
    // same one.
    if (RigidBody* body = _attachedTo.Get()) return body->Handle();
    return _ownId ? _physics->HandleOf(_ownId) : BodyHandle{};
}

void Collider::Configure(const JsonReader& fields) {
    // Shape and parts go into locals and replace the members only once the whole definition has
    // passed the check.
    ShapeDef shape;
    std::vector<ColliderPart> parts;
    if (!ReadShape(fields, shape, &parts) || !fields.Optional("center", _center) ||
        !fields.Optional("isTrigger", _isTrigger) || !fields.Optional("bounciness", _bounciness) ||
        !fields.Optional("friction", _friction) || !ReadBits(fields, "layer", _layer) ||
        !ReadBits(fields, "mask", _mask))
        return;
    // Checked as the body it would be on its own; a mesh is fine as long as the body stands still.
    BodyDef probe;
    // The shape is tested at its template size, without the object's world scale: a radius of 0.5
    // is checked as 0.5 even on an object scaled by 2. Layer and mask are left out, as ReadBits
    // has already limited them to 32 bits.
    probe.name = Object().Name();
    probe.type = BodyType::Static;
    probe.shape = shape;
    probe.parts = parts;
    probe.isTrigger = _isTrigger;
    probe.bounciness = _bounciness;
    probe.friction = _friction;
    probe.pose.position = _center;
    if (const std::string problem = CheckBodyDef(probe); !problem.empty()) {
        fields.Fail("is refused for \"" + Object().Name() + "\": " + problem);
        return;
    }
    _shape = std::move(shape);
    _parts = std::move(parts);
}

}  // namespace engine
