/*
 * Keeps one hinge in the physics world matching what the component asks for. Setters and OnEnable
 * mostly just record the wish, set `_dirty` and tell the scene's physics that work is pending;
 * Sync then compares the bodies' current handles with those last built and makes the joint again
 * if anything differs. OnEnable registers with the scene's physics, and Release undoes that from
 * both OnDestroy and the destructor. Disabling drops the joint but keeps the registration.
 */
#include "engine/physics/HingeJoint.h"

#include <cmath>
#include <spdlog/spdlog.h>

#include "engine/assets/JsonReader.h"
#include "engine/physics/HingeDef.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

HingeJoint::~HingeJoint() { Release(); }

void HingeJoint::OnEnable() {
    // Registration happens once: after a disable `_physics` is still set, so enabling again only
    // marks the joint for rebuilding.
    if (!_physics) {
        Scene* scene = Object().GetScene();
        _physics = scene ? PhysicsScene::Of(*scene) : nullptr;
        if (_physics) _physics->AddHinge(*this);
    }
    _dirty = true;
    if (_physics) _physics->WorkPending();
}

void HingeJoint::OnDisable() { DestroyJoint(); }

void HingeJoint::OnDestroy() { Release(); }

void HingeJoint::Release() {
    // A second call ends here, which lets OnDestroy and the destructor both release.
    if (!_physics) return;
    DestroyJoint();
    _physics->RemoveHinge(*this);
    _physics = nullptr;
}

void HingeJoint::MoveToItsScene() {
    // The old scene's physics must be left first: OnEnable looks up the scene's physics only while
    // `_physics` is null.
    Release();
    if (IsLive()) OnEnable();  // else it registers again when it next goes live
}

void HingeJoint::DestroyJoint() {
    if (_physics) _physics->World().DestroyJoint(_joint);
    // The handle is cleared so that the next Sync sees no valid joint and HasJoint turns false.
    _joint = {};
}

void HingeJoint::SetSettings(const Settings& settings) {
    _settings = settings;
    _dirty = true;
    if (_physics) _physics->WorkPending();
}

RigidBody* HingeJoint::ConnectedBody() const { return ResolveConnected(); }

void HingeJoint::SetConnectedBody(RigidBody* body) {
    _connected = body;
    // A path takes precedence in ResolveConnected, so it has to go or it would hide the body set
    // here.
    _connectedPath.clear();
    _dirty = true;
    if (_physics) _physics->WorkPending();
}

void HingeJoint::SetConnectedAnchor(glm::vec3 anchor) {
    _connectedAnchor = anchor;
    // A live joint is moved in place, without a rebuild. Otherwise the stored value waits for Sync
    // to apply it.
    if (_physics && _physics->World().IsValid(_joint)) _physics->World().SetHingeConnectedAnchor(_joint, anchor);
}

float HingeJoint::Angle() const {
    return _physics ? glm::degrees(_physics->World().GetHingeAngle(_joint)) : 0.0f;
}

bool HingeJoint::HasJoint() const { return _physics && _physics->World().IsValid(_joint); }

RigidBody* HingeJoint::ResolveConnected() const {
    if (_connectedPath.empty()) return _connected.Get();
    // The nearest ancestor with a match wins, and the whole scene is tried last. The first object
    // found settles the search: if it has no RigidBody the result is null, and no farther match is
    // tried.
    for (const SceneObject* at = Object().Parent(); at; at = at->Parent())
        if (SceneObject* found = at->Find(_connectedPath)) return found->GetComponent<RigidBody>();
    if (Scene* scene = Object().GetScene())
        if (SceneObject* found = scene->Find(_connectedPath)) return found->GetComponent<RigidBody>();
    return nullptr;
}

// Called by the scene's physics whenever bodies may have been built, rebuilt or removed.
void HingeJoint::Sync() {
    if (!IsLive()) return;
    PhysicsWorld& world = _physics->World();
    const RigidBody* body = Object().GetComponent<RigidBody>();
    const BodyHandle bodyHandle = body ? body->Handle() : BodyHandle{};
    const RigidBody* connected = ResolveConnected();
    const BodyHandle connectedHandle = connected ? connected->Handle() : BodyHandle{};
    const bool sameBodies = bodyHandle == _builtBody && connectedHandle == _builtConnected;
    // `_refused` counts as settled, so a hinge that cannot be made is tried, and its error logged,
    // once per change instead of on every call.
    if (!_dirty && sameBodies && (world.IsValid(_joint) || _refused)) return;

    DestroyJoint();
    _dirty = false;
    _builtBody = bodyHandle;
    _builtConnected = connectedHandle;
    // Assumed refused until proven otherwise, so the early returns below that log an error need
    // not set it themselves.
    _refused = true;
    if (!body) {
        // While its object goes, its rigid body is already out of reach: nothing is wrong then.
        if (!Object().IsBeingDestroyed())
            spdlog::error("[Physics] hinge on \"{}\" refused: its object has no RigidBody", Object().Name());
        return;
    }
    if (!_connectedPath.empty() && !connected) {
        spdlog::error("[Physics] hinge on \"{}\" refused: no RigidBody at \"{}\"", Object().Name(), _connectedPath);
        return;
    }
    // Bodies not built yet (or refused) hold the joint back until they are.
    if (bodyHandle.IsNull() || (connected && connectedHandle.IsNull())) {
        // Waiting is not a refusal: with the flag cleared, each later Sync tries again until both
        // handles exist.
        _refused = false;
        return;
    }
    HingeDef def;
    def.name = Object().Name();
    def.body = bodyHandle;
    def.connectedBody = connectedHandle;  // null after the connected body went: the world holds it
    def.anchor = _settings.anchor;
    def.axis = _settings.axis;
    def.useLimits = _settings.useLimits;
    def.minAngle = glm::radians(_settings.minAngle);
    def.maxAngle = glm::radians(_settings.maxAngle);
    def.spring = _settings.spring;
    def.damper = _settings.damper;
    def.targetAngle = glm::radians(_settings.targetAngle);
    _joint = world.CreateHinge(def);  // a refusal is logged there
    _refused = _joint.IsNull();
    // A new joint is held where its anchor stood at creation, so an explicitly set anchor has to
    // be applied again after each rebuild.
    if (!_refused && _connectedAnchor) world.SetHingeConnectedAnchor(_joint, *_connectedAnchor);
}

void HingeJoint::Configure(const JsonReader& fields) {
    // Numbers are read into a copy and stored only after all checks pass, so a bad template leaves
    // `_settings` as it was.
    Settings settings = _settings;
    glm::vec3 connectedAnchor{0.0f};
    if (!fields.Optional("connectedBody", _connectedPath) || !fields.Optional("anchor", settings.anchor) ||
        !fields.Optional("axis", settings.axis) || !fields.Optional("useLimits", settings.useLimits) ||
        !fields.Optional("minAngle", settings.minAngle) || !fields.Optional("maxAngle", settings.maxAngle) ||
        !fields.Optional("spring", settings.spring) || !fields.Optional("damper", settings.damper) ||
        !fields.Optional("targetAngle", settings.targetAngle) || !fields.Optional("connectedAnchor", connectedAnchor))
        return;
    const std::string refused = "is refused for \"" + Object().Name() + "\": ";
    // The squared length is compared: 1e-12 corresponds to an axis about 1e-6 long, too short to
    // give a direction.
    if (glm::dot(settings.axis, settings.axis) < 1e-12f) {
        fields.At("axis").Fail(refused + "the axis has no length");
        return;
    }
    if (settings.useLimits &&
        (settings.minAngle > settings.maxAngle || settings.minAngle < -180.0f || settings.maxAngle > 180.0f)) {
        fields.Fail(refused + "limits must be ordered and within -180..180 degrees");
        return;
    }
    if (settings.spring < 0 || settings.damper < 0) {
        fields.Fail(refused + "spring and damper cannot be negative");
        return;
    }
    _settings = settings;
    // Only a field that is present sets the optional; otherwise the zero default would pin the
    // hinge to the origin.
    if (fields.Has("connectedAnchor")) _connectedAnchor = connectedAnchor;
}

}  // namespace engine
