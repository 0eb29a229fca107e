/*
 * Keeps one net in the physics world matched to a scene component. OnEnable registers with the
 * scene's PhysicsScene; Sync then finds the rim, builds the net in the rim's frame and rebuilds it
 * when the settings or the rim's handle change. Setters store what is wanted in _settings and the
 * ball Refs, and apply it at once where a live net can take it. _physics is null while
 * unregistered, so code reaching for the world tests it, or HasNet, first.
 */
#include "engine/physics/Cloth.h"

#include <algorithm>
#include <spdlog/spdlog.h>

#include "engine/assets/JsonReader.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

// Triangles() returns a reference, so the case without a net needs a vector that outlives the
// call.
const std::vector<std::uint32_t> kNoTriangles;

}  // namespace

Cloth::~Cloth() { Release(); }

// The first time this only registers; the net itself is built by a later Sync. Disabling keeps
// both registration and net, so enabling again just switches the same net back on. If the scene
// has no physics, _physics stays null and the next OnEnable tries again.
void Cloth::OnEnable() {
    if (!_physics) {
        Scene* scene = Object().GetScene();
        _physics = scene ? PhysicsScene::Of(*scene) : nullptr;
        if (_physics) _physics->AddCloth(*this);
        return;
    }
    // Back on the rim as one piece, wherever the rim went meanwhile.
    _physics->World().SetNetEnabled(_net, true);
    _physics->WorkPending();
}

void Cloth::OnDisable() {
    if (_physics) _physics->World().SetNetEnabled(_net, false);
}

void Cloth::OnDestroy() { Release(); }

// DestroyNet reaches the world through _physics, so the pointer is cleared last. That also makes a
// second call return at once, as when the destructor follows OnDestroy.
void Cloth::Release() {
    if (!_physics) return;
    DestroyNet();
    _physics->RemoveCloth(*this);
    _physics = nullptr;
}

// Release must come first: OnEnable registers only while _physics is null.
void Cloth::MoveToItsScene() {
    Release();
    if (IsLive()) OnEnable();  // else it registers again when it next goes live
}

void Cloth::DestroyNet() {
    if (_physics) _physics->World().DestroyNet(_net);
    _net = {};
    // A new net starts without links. Forgetting the old handles makes SyncLinks see a difference
    // and link the balls again.
    _linkedSphere = _linkedCapsule = {};
}

void Cloth::SetSettings(const NetDef& settings) {
    _settings = settings;
    // The old net stays until the next Sync replaces it, so several changes in a row cost one
    // rebuild.
    _dirty = true;
    if (_physics) _physics->WorkPending();
}

void Cloth::LinkBall(Collider& ball) {
    if (ball.Kind() == ColliderShape::Sphere) {
        _sphereBall = &ball;
    } else if (ball.Kind() == ColliderShape::Capsule) {
        _capsuleBall = &ball;
    } else {
        spdlog::warn("[Physics] net \"{}\": \"{}\" is neither a sphere nor a capsule collider; the links are unchanged",
                     Object().Name(), ball.Object().Name());
        return;
    }
    // Without a net the Ref just waits, and Sync links the ball once the net is built.
    if (HasNet()) SyncLinks();
    if (_physics) _physics->WorkPending();
}

void Cloth::ClearBalls() {
    _sphereBall.Reset();
    _capsuleBall.Reset();
    if (HasNet()) SyncLinks();
}

// Clamped, so 1.5 is stored as 1. The value goes straight to the live net without setting _dirty,
// which would rebuild the net and lose its current shape.
void Cloth::SetWorldVelocityScale(float scale) {
    _settings.worldVelocityScale = std::clamp(scale, 0.0f, 1.0f);
    if (HasNet())
        _physics->World().SetNetWorldScales(_net, _settings.worldVelocityScale, _settings.worldAccelerationScale);
}

void Cloth::SetWorldAccelerationScale(float scale) {
    _settings.worldAccelerationScale = std::clamp(scale, 0.0f, 1.0f);
    if (HasNet())
        _physics->World().SetNetWorldScales(_net, _settings.worldVelocityScale, _settings.worldAccelerationScale);
}

void Cloth::GetNodes(std::vector<glm::vec3>& positions) const {
    positions.clear();
    if (HasNet()) _physics->World().GetNetNodes(_net, positions);
}

const std::vector<std::uint32_t>& Cloth::Triangles() const {
    return HasNet() ? _physics->World().GetNetTriangles(_net) : kNoTriangles;
}

int Cloth::ContactCount() const { return HasNet() ? _physics->World().GetNetContactCount(_net) : 0; }

bool Cloth::HasNet() const { return _physics && _physics->World().IsValid(_net); }

// Walks from this object up to the root. On each level a RigidBody decides at once, even if its
// handle is null, while a collider without a body is passed over and the search goes on. Null
// means that nothing was found to hang from.
BodyHandle Cloth::FindRim() const {
    for (const SceneObject* at = &Object(); at; at = at->Parent()) {
        if (const RigidBody* body = at->GetComponent<RigidBody>()) return body->Handle();
        for (const Collider* collider : at->GetComponents<Collider>())
            if (const BodyHandle handle = collider->Handle(); !handle.IsNull()) return handle;
    }
    return {};
}

// Called by the scene's physics whenever bodies may have been built, rebuilt or removed.
void Cloth::Sync() {
    if (!IsLive()) return;
    PhysicsWorld& world = _physics->World();
    const BodyHandle rim = FindRim();
    // Nothing to rebuild while the settings and the rim are the same and the net exists or was
    // refused. Counting a refusal as settled keeps a bad definition from being tried, and logged,
    // at every Sync; new settings or another rim handle give it another try.
    if (!_dirty && rim == _builtRim && (world.IsValid(_net) || _refused)) {
        if (world.IsValid(_net)) SyncLinks();
        return;
    }
    DestroyNet();
    _dirty = false;
    _builtRim = rim;
    NetDef def = _settings;
    def.name = Object().Name();
    def.rim = rim;
    const Transform& transform = GetTransform();
    const Pose atNet{transform.Position(), transform.Rotation()};
    if (rim.IsNull()) {
        def.frame = atNet;
    } else {
        // Turns the net's world pose into one relative to the rim. With the rim at (2, 3, 0)
        // turned 90 degrees about Z and the net at (2, 2.9, 0), the offset (0, -0.1, 0) becomes
        // (-0.1, 0, 0) in the rim's frame.
        const Pose atRim = world.GetPose(rim);
        const glm::quat toRim = glm::inverse(atRim.rotation);
        def.frame = Pose{toRim * (atNet.position - atRim.position), toRim * atNet.rotation};
    }
    _net = world.CreateNet(def);  // a refusal is logged there
    _refused = _net.IsNull();
    if (!_refused) SyncLinks();
}

// Needs a valid net, which the callers check. Body handles are compared, not colliders, so a ball
// whose body came back under a new handle is linked again. A destroyed collider or one without a
// body gives a null handle and gets no link.
void Cloth::SyncLinks() {
    const BodyHandle sphere = _sphereBall ? _sphereBall->Handle() : BodyHandle{};
    const BodyHandle capsule = _capsuleBall ? _capsuleBall->Handle() : BodyHandle{};
    if (sphere == _linkedSphere && capsule == _linkedCapsule) return;
    PhysicsWorld& world = _physics->World();
    world.ClearNetBalls(_net);
    if (!sphere.IsNull()) world.LinkNetBall(_net, sphere);
    if (!capsule.IsNull()) world.LinkNetBall(_net, capsule);
    _linkedSphere = sphere;
    _linkedCapsule = capsule;
}

void Cloth::Configure(const JsonReader& fields) {
    // Works on a copy, so absent fields keep their current values and a failed read or check
    // leaves _settings untouched. _dirty starts true, so the first Sync builds from what is stored
    // here.
    NetDef settings = _settings;
    if (!fields.Optional("topRadius", settings.topRadius) || !fields.Optional("bottomRadius", settings.bottomRadius) ||
        !fields.Optional("depth", settings.depth) || !fields.Optional("rings", settings.rings) ||
        !fields.Optional("segments", settings.segments) || !fields.Optional("mass", settings.mass) ||
        !fields.Optional("stiffness", settings.stiffness) || !fields.Optional("damping", settings.damping) ||
        !fields.Optional("friction", settings.friction) || !fields.Optional("margin", settings.margin) ||
        !fields.Optional("iterations", settings.iterations) ||
        !fields.Optional("worldVelocityScale", settings.worldVelocityScale) ||
        !fields.Optional("worldAccelerationScale", settings.worldAccelerationScale))
        return;
    if (const std::string problem = CheckNetDef(settings); !problem.empty()) {
        fields.Fail("is refused for \"" + Object().Name() + "\": " + problem);
        return;
    }
    _settings = settings;
}

}  // namespace engine
