#include "engine/physics/PhysicsScene.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <spdlog/spdlog.h>

#include "engine/loop/Engine.h"
#include "engine/physics/Cloth.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/SceneBinding.h"
#include "engine/physics/detail/StableSortSmall.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

using physics_detail::BodyBinding;
using physics_detail::ScaledShape;

namespace {

// A rigid body without colliders still moves; it gets a small shape that meets nothing.
constexpr float kBareBodyRadius = 0.05f;

// The scene's bodies carry this bit in their user value, so that bodies made in the world
// directly (whatever their user values) are never taken for one of the scene's.
constexpr std::uint64_t kSceneBody = 1ull << 63;

std::uint64_t UserValueOf(std::uint64_t id) { return kSceneBody | id; }

Pose ObjectPose(const Transform& transform) { return Pose{transform.Position(), transform.Rotation()}; }

// Where a collider's shape sits in the world: its object's pose moved by its scaled centre.
Pose ColliderPose(const Collider& collider) {
    const Transform& transform = collider.Object().GetTransform();
    const glm::quat rotation = transform.Rotation();
    return Pose{transform.Position() + rotation * (collider.Center() * transform.LossyScale()), rotation};
}

bool SameBits(const Pose& a, const Pose& b) {
    return std::memcmp(&a.position, &b.position, sizeof a.position) == 0 &&
           std::memcmp(&a.rotation, &b.rotation, sizeof a.rotation) == 0;
}

int Depth(const SceneObject& object) {
    int depth = 0;
    for (const SceneObject* at = object.Parent(); at; at = at->Parent()) ++depth;
    return depth;
}

// The solid colliders that make up `body`: on its object and below, in tree order, leaving out
// subtrees that have a rigid body of their own.
void GatherColliders(const SceneObject& object, const SceneObject& bodyObject, std::vector<const Collider*>& out) {
    if (&object != &bodyObject && object.GetComponent<RigidBody>()) return;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        const auto* collider = dynamic_cast<const Collider*>(&object.ComponentAt(i));
        if (collider && collider->IsLive() && !collider->IsTrigger()) out.push_back(collider);
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) GatherColliders(object.Child(i), bodyObject, out);
}

// The pieces of `collider` as parts of a body posed at `bodyPose`.
void AppendParts(const Collider& collider, const Pose& bodyPose, BodyDef& def, std::vector<Ref<Collider>>& owners) {
    const glm::vec3 scale = collider.Object().GetTransform().LossyScale();
    const Pose at = ColliderPose(collider);
    const glm::quat toBody = glm::inverse(bodyPose.rotation);
    const glm::vec3 position = toBody * (at.position - bodyPose.position);
    const glm::quat rotation = toBody * at.rotation;
    auto add = [&](const ShapeDef& shape, glm::vec3 offset, glm::quat turn) {
        ColliderPart part;
        part.shape = ScaledShape(shape, scale);
        part.position = position + rotation * (offset * scale);
        part.rotation = rotation * turn;
        part.tag = collider.Object().Tag();
        part.userValue = def.parts.size();
        def.parts.push_back(std::move(part));
        owners.emplace_back(const_cast<Collider*>(&collider));
    };
    if (collider.Kind() == ColliderShape::Compound) {
        for (const ColliderPart& piece : collider.Parts()) add(piece.shape, piece.position, piece.rotation);
    } else {
        add(collider.Shape(), glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}

}  // namespace

PhysicsScene::PhysicsScene(Scene& scene, const PhysicsSettings& settings) : _scene(&scene), _world(settings) {
    _world.SetContactListener([this](const ContactEvent& event) { Collect(event); });
}

PhysicsScene::~PhysicsScene() {
    // A scene frees its objects before its physics; what is left was moved to another scene
    // and goes to that scene's physics. Anything else forgets this world rather than reach
    // into a freed one.
    HandOverStrays();
    for (RigidBody* body : _rigidBodies) {
        body->_physics = nullptr;
        body->_id = 0;
    }
    for (Collider* collider : _colliders) {
        collider->_physics = nullptr;
        collider->_ownId = 0;
        collider->_attachedTo.Reset();
    }
    for (HingeJoint* hinge : _hinges) {
        hinge->_physics = nullptr;
        hinge->_joint = {};
    }
    for (Cloth* cloth : _cloths) {
        cloth->_physics = nullptr;
        cloth->_net = {};
    }
}

PhysicsScene* PhysicsScene::Of(Scene& scene) {
    if (PhysicsSimulation* existing = scene.Physics()) {
        if (auto* ours = dynamic_cast<PhysicsScene*>(existing)) return ours;
        spdlog::error("[Physics] scene \"{}\" has a simulation of another kind; its physics components stay out",
                      scene.Name());
        return nullptr;
    }
    PhysicsSettings settings;
    settings.fixedStep = static_cast<float>(scene.GetEngine().GetTime().FixedDeltaTime());
    auto made = std::make_unique<PhysicsScene>(scene, settings);
    PhysicsScene* physics = made.get();
    scene.SetPhysics(std::move(made));
    return physics;
}

// --- Stepping -------------------------------------------------------------------------------

void PhysicsScene::Step(double dt) {
    _world.SetFixedStep(static_cast<float>(dt));
    Sync();
    if (_world.AutoStep()) WriteBack();
}

void PhysicsScene::TakeEvents(std::vector<PhysicsEvent>& out) {
    out.insert(out.end(), std::make_move_iterator(_events.begin()), std::make_move_iterator(_events.end()));
    _events.clear();
}

bool PhysicsScene::StepByHand(float seconds) {
    const std::size_t first = _events.size();
    Sync();
    if (!_world.StepByHand(seconds)) return false;  // logged
    WriteBack();
    if (_events.size() == first) return true;
    std::vector<PhysicsEvent> found(std::make_move_iterator(_events.begin() + static_cast<std::ptrdiff_t>(first)),
                                    std::make_move_iterator(_events.end()));
    _events.resize(first);
    DispatchPhysicsEvents(found);
    return true;
}

int PhysicsScene::RunAhead(int steps, float stepSeconds, const std::function<void()>& prepare,
                           const std::function<bool(int)>& afterStep) {
    return RunAhead(steps, [stepSeconds](int) { return stepSeconds; }, prepare, afterStep);
}

int PhysicsScene::RunAhead(int steps, const std::function<float(int)>& stepSeconds, const std::function<void()>& prepare,
                           const std::function<bool(int)>& afterStep) {
    Sync();
    struct SavedPose {
        Ref<SceneObject> object;
        glm::vec3 position;
        glm::quat rotation;
    };
    struct SavedBody {
        std::uint64_t id;
        BodyHandle handle;  // the body the snapshot holds
        std::optional<Pose> move;
    };
    std::vector<SavedPose> poses;
    std::vector<SavedBody> bodies;
    poses.reserve(_bindings.size());
    bodies.reserve(_bindings.size());
    for (const auto& [id, binding] : _bindings) {
        const Transform& transform = binding->object->GetTransform();
        poses.push_back({binding->object, transform.LocalPosition(), transform.LocalRotation()});
        bodies.push_back({id, binding->handle, binding->pendingMove});
    }
    const PhysicsSnapshot snapshot = _world.Capture();
    const bool wasAutomatic = AutoSimulation();
    const bool wasAhead = _world.RunningAhead();
    SetAutoSimulation(false);
    _world.SetRunningAhead(true);

    const auto putBack = [&] {
        _world.Restore(snapshot);
        for (const SavedPose& saved : poses)
            if (SceneObject* object = saved.object.Get())
                object->GetTransform().SetLocalPose(saved.position, saved.rotation);
        // Moving bodies of the snapshot are back where their objects are. The others (static
        // ones the run moved, bodies built during it) differ from their objects now, so the
        // next sync pushes them back.
        for (const SavedBody& saved : bodies) {
            BodyBinding* binding = Binding(saved.id);
            if (!binding) continue;
            binding->pendingMove = saved.move;
            if (!saved.handle.IsNull() && binding->handle == saved.handle &&
                _world.GetType(saved.handle) != BodyType::Static)
                binding->syncedMatrix = binding->object->GetTransform().LocalToWorld();
        }
        SetAutoSimulation(wasAutomatic);
        _world.SetRunningAhead(wasAhead);
    };
    int taken = 0;
    try {
        if (prepare) prepare();
        for (int i = 0; i < steps; ++i) {
            if (!StepByHand(stepSeconds(i))) break;
            ++taken;
            if (afterStep && !afterStep(i)) break;
        }
    } catch (...) {
        putBack();
        throw;
    }
    putBack();
    return taken;
}

// --- Keeping objects and bodies in line -----------------------------------------------------

void PhysicsScene::Sync() {
    HandOverStrays();
    SyncStructure();
    _movedThrough.clear();
    for (const auto& [id, binding] : _bindings) SyncPose(*binding);
    SyncStructure();  // bodies rebuilt for a new scale take their hinges and nets along
}

namespace {

template <class Member>
std::vector<Member*> Strays(const std::vector<Member*>& members, const Scene* scene) {
    std::vector<Member*> strays;
    for (Member* member : members)
        if (member->Object().GetScene() != scene) strays.push_back(member);
    return strays;
}

}  // namespace

// Objects moved to another scene (DontDestroyOnLoad, a new parent there) take their bodies,
// joints and nets to that scene's physics; a rigid body keeps its motion.
void PhysicsScene::HandOverStrays() {
    // Every sync asks; nearly always nothing has moved, so look before making any list.
    const auto stray = [this](const auto* member) { return member->Object().GetScene() != _scene; };
    if (std::none_of(_rigidBodies.begin(), _rigidBodies.end(), stray) &&
        std::none_of(_colliders.begin(), _colliders.end(), stray) &&
        std::none_of(_hinges.begin(), _hinges.end(), stray) && std::none_of(_cloths.begin(), _cloths.end(), stray))
        return;
    for (RigidBody* body : Strays(_rigidBodies, _scene)) body->MoveToItsScene();
    for (Collider* collider : Strays(_colliders, _scene)) collider->MoveToItsScene();
    for (HingeJoint* hinge : Strays(_hinges, _scene)) hinge->MoveToItsScene();
    for (Cloth* cloth : Strays(_cloths, _scene)) cloth->MoveToItsScene();
}

void PhysicsScene::SyncStructure() {
    if (!_pendingWork || _syncing) return;
    _syncing = true;
    _pendingWork = false;
    if (_structureDirty) ResolveStructure();
    for (const auto& [id, binding] : _bindings)
        if (binding->dirty) Build(*binding);
    for (HingeJoint* hinge : _hinges) hinge->Sync();
    for (Cloth* cloth : _cloths) cloth->Sync();
    _syncing = false;
}

void PhysicsScene::StructureChanged(Collider& collider) {
    _changedColliders.push_back(&collider);
    _structureDirty = _pendingWork = true;
}

void PhysicsScene::StructureChanged(RigidBody& body) {
    _changedBodies.push_back(&body);
    _structureDirty = _pendingWork = true;
}

// Settles which body each collider belongs to: for every collider that changed (or all), and
// then the colliders of every body that may have gained or lost one.
void PhysicsScene::ResolveStructure() {
    _structureDirty = false;
    std::vector<Collider*> colliders;
    std::vector<RigidBody*> bodies;
    if (_resolveAll) {
        colliders = _colliders;
        bodies = _rigidBodies;
    } else {
        colliders.swap(_changedColliders);
        bodies.swap(_changedBodies);
    }
    _resolveAll = false;
    _changedColliders.clear();
    _changedBodies.clear();

    for (Collider* collider : colliders) {
        if (RigidBody* was = collider->_attachedTo.Get()) bodies.push_back(was);
        if (!collider->IsLive()) continue;  // settled when it comes back
        RigidBody* body = collider->Object().GetComponentInParent<RigidBody>();
        const bool ownBody = collider->IsTrigger() || !body;
        collider->_attachedTo = ownBody ? nullptr : body;
        if (!ownBody) {
            bodies.push_back(body);
            if (collider->_ownId) DestroyBinding(collider->_ownId);
            collider->_ownId = 0;
            continue;
        }
        const BodyType type = body ? BodyType::Kinematic : BodyType::Static;  // following a moving body, or not
        if (!collider->_ownId) {
            auto binding = std::make_unique<BodyBinding>();
            binding->id = ++_nextId;
            binding->collider = collider;
            binding->object = &collider->Object();
            binding->type = type;
            collider->_ownId = binding->id;
            _bindings.emplace(binding->id, std::move(binding));
        } else if (BodyBinding* binding = Binding(collider->_ownId); binding && binding->type != type) {
            binding->type = type;
            binding->dirty = true;
        }
    }
    std::sort(bodies.begin(), bodies.end());
    bodies.erase(std::unique(bodies.begin(), bodies.end()), bodies.end());
    std::vector<const Collider*> gathered;
    for (RigidBody* body : bodies) {
        if (!body->IsLive() || body->_physics != this) continue;
        BodyBinding* binding = Binding(body->_id);
        if (!binding) continue;
        gathered.clear();
        GatherColliders(body->Object(), body->Object(), gathered);
        if (gathered != binding->built) binding->dirty = true;
    }
}

void PhysicsScene::Build(BodyBinding& binding) {
    const SceneObject& object = *binding.object;
    const Transform& transform = object.GetTransform();
    BodyDef def;
    def.name = object.Name();
    def.tag = object.Tag();
    def.userValue = UserValueOf(binding.id);
    binding.parts.clear();

    if (RigidBody* body = binding.rigidBody) {
        def.type = body->IsKinematic() ? BodyType::Kinematic : BodyType::Dynamic;
        def.mass = body->Mass();
        def.drag = body->Drag();
        def.angularDrag = body->AngularDrag();
        def.useGravity = body->UseGravity();
        def.continuousCollision = body->ContinuousCollision();
        def.enabled = body->IsLive();
        def.pose = ObjectPose(transform);
        std::vector<const Collider*> colliders;
        GatherColliders(object, object, colliders);
        binding.built = colliders;
        if (colliders.empty()) {
            def.shape = ShapeDef::Sphere(kBareBodyRadius);
            def.layer = 0;
            def.mask = 0;
        } else {
            const Collider& first = *colliders.front();
            def.bounciness = first.Bounciness();
            def.friction = first.Friction();
            def.layer = first.Layer();
            def.mask = first.Mask();
            // One shape centred on the body stays a plain shape: spheres are then swept through thin triggers.
            if (colliders.size() == 1 && &first.Object() == &object && first.Kind() != ColliderShape::Compound &&
                first.Center() == glm::vec3(0.0f)) {
                def.shape = ScaledShape(first.Shape(), transform.LossyScale());
                binding.parts.emplace_back(const_cast<Collider*>(&first));
            } else {
                def.shape = ShapeDef::Compound();
                for (const Collider* collider : colliders) AppendParts(*collider, def.pose, def, binding.parts);
            }
        }
    } else {
        const Collider& collider = *binding.collider;
        def.type = binding.type;
        def.isTrigger = collider.IsTrigger();
        def.bounciness = collider.Bounciness();
        def.friction = collider.Friction();
        def.layer = collider.Layer();
        def.mask = collider.Mask();
        def.enabled = collider.IsLive();
        def.pose = ColliderPose(collider);
        if (binding.type == BodyType::Kinematic) {
            // A trigger following its body has nothing to say about that body.
            if (const RigidBody* carrier = collider.Object().GetComponentInParent<RigidBody>())
                def.ridesOn = carrier->_id ? UserValueOf(carrier->_id) : 0;
        }
        if (collider.Kind() == ColliderShape::Compound) {
            def.shape = ShapeDef::Compound();
            // The parts are laid out from the body's own pose, so only scale and offsets apply.
            AppendParts(collider, def.pose, def, binding.parts);
        } else {
            def.shape = ScaledShape(collider.Shape(), transform.LossyScale());
            binding.parts.emplace_back(const_cast<Collider*>(&collider));
        }
    }

    if (binding.carriedMotion) {  // from the physics of the scene its object came from
        def.velocity = binding.carriedMotion->first;
        def.angularVelocity = binding.carriedMotion->second;
        binding.carriedMotion.reset();
    }
    // A rebuilt body carries its motion along, from exactly where the world had it unless its
    // object was moved meanwhile.
    if (!binding.handle.IsNull()) {
        if (_world.IsValid(binding.handle)) {
            if (binding.rigidBody && transform.LocalToWorld() == binding.syncedMatrix) {
                def.pose = _world.GetPose(binding.handle);
            }
            def.velocity = _world.GetVelocity(binding.handle);
            def.angularVelocity = _world.GetAngularVelocity(binding.handle);
            _world.DestroyBody(binding.handle);
        }
        _pendingWork = true;  // hinges and nets on the old body follow it
    }
    binding.handle = _world.CreateBody(def);  // a refused definition is logged there, once
    binding.refused = binding.handle.IsNull();
    binding.dirty = false;
    binding.type = def.type;
    binding.syncedMatrix = transform.LocalToWorld();
    binding.builtScale = transform.LossyScale();
}

void PhysicsScene::SyncPose(BodyBinding& binding) {
    if (binding.handle.IsNull()) return;
    const Transform& transform = binding.object->GetTransform();
    // Most objects with bodies stand still from one step to the next: no need to look.
    if (transform.Changes() != binding.syncedChanges) {
        const glm::mat4& matrix = transform.LocalToWorld();
        if (matrix != binding.syncedMatrix) {
            if (transform.LossyScale() != binding.builtScale) {
                Build(binding);
            } else {
                const Pose pose = binding.rigidBody ? ObjectPose(transform) : ColliderPose(*binding.collider);
                _world.SetPose(binding.handle, pose, /*teleport=*/true);
                binding.syncedMatrix = matrix;
            }
        }
        binding.syncedChanges = transform.Changes();
    }
    if (binding.pendingMove) {
        if (binding.type == BodyType::Kinematic) {
            _world.SetPose(binding.handle, *binding.pendingMove, /*teleport=*/false);
            _movedThrough.push_back(binding.id);
        }
        binding.pendingMove.reset();
    }
    binding.velocityBefore = binding.type == BodyType::Dynamic ? _world.GetVelocity(binding.handle) : glm::vec3(0.0f);
}

void PhysicsScene::WriteBack() {
    std::vector<PendingWrite>& writes = _writes;
    writes.clear();
    _world.ForEachAwakeDynamicBody([&](BodyHandle, std::uint64_t userValue, const Pose& pose) {
        if (BodyBinding* binding = SceneBinding(userValue); binding && binding->rigidBody)
            writes.push_back({binding, pose, Depth(*binding->object)});
    });
    for (std::uint64_t id : _movedThrough)
        if (BodyBinding* binding = Binding(id); binding && !binding->handle.IsNull())
            writes.push_back({binding, _world.GetPose(binding->handle), Depth(*binding->object)});
    _movedThrough.clear();
    // Parents first, so a body under another one lands where the world has it.
    physics_detail::StableSortSmall(writes.begin(), writes.end(),
                     [](const PendingWrite& a, const PendingWrite& b) { return a.depth < b.depth; });
    // A body at rest (a board on its hinge) is written only when it moved: writing the same
    // pose again would leave the object where it is, yet recompute its whole subtree. Checked
    // in write order, after the parents have moved.
    for (PendingWrite& write : writes) {
        BodyBinding& binding = *write.binding;
        Transform& transform = binding.object->GetTransform();
        if (binding.written && SameBits(*binding.written, write.pose) &&
            transform.LocalToWorld() == binding.writtenMatrix) {
            binding.syncedMatrix = binding.writtenMatrix;
            write.binding = nullptr;
            continue;
        }
        transform.SetPose(write.pose.position, write.pose.rotation);
    }
    for (const PendingWrite& write : writes) {
        if (!write.binding) continue;
        write.binding->syncedMatrix = write.binding->object->GetTransform().LocalToWorld();
        write.binding->written = write.pose;
        write.binding->writtenMatrix = write.binding->syncedMatrix;
    }
}

// --- Contacts -------------------------------------------------------------------------------

void PhysicsScene::Collect(const ContactEvent& event) {
    const BodyBinding* self = SceneBinding(event.self.userValue);
    const BodyBinding* other = SceneBinding(event.other.userValue);
    if (!self || !other) return;  // a body made in the world directly, or one whose owner is gone
    Collider* selfCollider = self->ColliderAt(event.self.part);
    Collider* otherCollider = other->ColliderAt(event.other.part);
    const auto kind =
        event.kind == ContactKind::TriggerEntered ? PhysicsEvent::Kind::TriggerEnter : PhysicsEvent::Kind::CollisionEnter;
    AddSide(kind, *self, selfCollider, *other, otherCollider, event.points, 1.0f);
    AddSide(kind, *other, otherCollider, *self, selfCollider, event.points, -1.0f);
}

void PhysicsScene::AddSide(PhysicsEvent::Kind kind, const BodyBinding& self, Collider* selfCollider,
                           const BodyBinding& other, Collider* otherCollider,
                           const std::vector<ContactEventPoint>& points, float normalSign) {
    PhysicsEvent event;
    event.kind = kind;
    event.receiver = self.object;
    event.other = otherCollider ? &otherCollider->Object() : other.object;
    event.thisCollider = selfCollider;
    event.otherCollider = otherCollider;
    if (kind == PhysicsEvent::Kind::CollisionEnter) {
        event.relativeVelocity = other.velocityBefore - self.velocityBefore;
        event.contacts.reserve(points.size());
        for (const ContactEventPoint& point : points) {
            PhysicsEvent::Contact contact;
            contact.point = point.point;
            contact.normal = point.normal * normalSign;
            contact.separation = point.separation;
            contact.thisCollider = selfCollider;
            contact.otherCollider = otherCollider;
            event.contacts.push_back(std::move(contact));
        }
    }
    SceneObject* colliderObject = selfCollider ? &selfCollider->Object() : nullptr;
    if (colliderObject && colliderObject != self.object) {
        PhysicsEvent second = event;
        second.receiver = colliderObject;
        _events.push_back(std::move(event));
        _events.push_back(std::move(second));
    } else {
        _events.push_back(std::move(event));
    }
}

// --- The components' side -------------------------------------------------------------------

std::uint64_t PhysicsScene::AddRigidBody(RigidBody& body) {
    _rigidBodies.push_back(&body);
    auto binding = std::make_unique<BodyBinding>();
    binding->id = ++_nextId;
    binding->rigidBody = &body;
    binding->object = &body.Object();
    const std::uint64_t id = binding->id;
    _bindings.emplace(id, std::move(binding));
    StructureChanged();
    return id;
}

void PhysicsScene::AddCollider(Collider& collider) {
    _colliders.push_back(&collider);
    StructureChanged();
}

void PhysicsScene::RemoveRigidBody(RigidBody& body) {
    std::erase(_rigidBodies, &body);
    std::erase(_changedBodies, &body);
    DestroyBinding(body._id);
    StructureChanged();
}

void PhysicsScene::RemoveCollider(Collider& collider) {
    std::erase(_colliders, &collider);
    std::erase(_changedColliders, &collider);
    if (collider._ownId) DestroyBinding(collider._ownId);
    if (RigidBody* body = collider._attachedTo.Get()) MarkDirty(body->_id);
    StructureChanged();
}

void PhysicsScene::AddHinge(HingeJoint& hinge) {
    _hinges.push_back(&hinge);
    _pendingWork = true;
}

void PhysicsScene::RemoveHinge(HingeJoint& hinge) { std::erase(_hinges, &hinge); }

void PhysicsScene::AddCloth(Cloth& cloth) {
    _cloths.push_back(&cloth);
    _pendingWork = true;
}

void PhysicsScene::RemoveCloth(Cloth& cloth) { std::erase(_cloths, &cloth); }

void PhysicsScene::MarkDirty(std::uint64_t id) {
    if (BodyBinding* binding = Binding(id)) {
        binding->dirty = true;
        _pendingWork = true;
    }
}

BodyBinding* PhysicsScene::Binding(std::uint64_t id) const {
    const auto found = _bindings.find(id);
    return found == _bindings.end() ? nullptr : found->second.get();
}

BodyBinding* PhysicsScene::SceneBinding(std::uint64_t userValue) const {
    return (userValue & kSceneBody) ? Binding(userValue & ~kSceneBody) : nullptr;
}

BodyHandle PhysicsScene::HandleOf(std::uint64_t id) {
    SyncStructure();
    const BodyBinding* binding = Binding(id);
    return binding ? binding->handle : BodyHandle{};
}

void PhysicsScene::SetInWorld(std::uint64_t id, bool inWorld) {
    if (const BodyBinding* binding = Binding(id); binding && !binding->handle.IsNull())
        _world.SetEnabled(binding->handle, inWorld);
}

void PhysicsScene::DestroyBinding(std::uint64_t id) {
    const auto found = _bindings.find(id);
    if (found == _bindings.end()) return;
    if (!found->second->handle.IsNull()) {
        _world.DestroyBody(found->second->handle);
        _pendingWork = true;  // its hinges went with it; nets and links must hear of it
    }
    _bindings.erase(found);
}

}  // namespace engine
