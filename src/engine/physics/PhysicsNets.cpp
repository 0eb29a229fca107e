// PhysicsWorld: nets.

#include <algorithm>
#include <cmath>
#include <spdlog/spdlog.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/Definitions.h"
#include "engine/physics/detail/WorldState.h"

namespace engine {

using physics_detail::BodyRecord;
using physics_detail::DisplayName;
using physics_detail::NetRecord;
using physics_detail::ToBt;
using physics_detail::ToGlm;
using physics_detail::WorldState;

namespace {

// Gives GetNetTriangles something lasting to refer to when the handle finds no net.
const std::vector<std::uint32_t> kNoTriangles;

// Bullet puts a new or changed proxy's pairs through the filter again.
void RefreshPairs(WorldState& s, NetRecord& net) {
    // A disabled net is out of the world and has no pairs to refresh; enabling it adds it afresh.
    if (net.enabled) s.world.refreshBroadphaseProxy(net.body.get());
}

}  // namespace

// Lets callers test a definition without a world, so it cannot tell whether the rim body exists;
// CreateNet checks that itself.
std::string CheckNetDef(const NetDef& def) { return physics_detail::CheckNet(def); }

NetHandle PhysicsWorld::CreateNet(const NetDef& def) {
    WorldState& s = *_state;
    const std::string name = DisplayName(def.name);
    std::string bad = physics_detail::CheckNet(def);
    // A null rim is allowed, but a rim handle that finds no body is refused.
    if (bad.empty() && !def.rim.IsNull() && !s.bodies.Get(def.rim)) bad = "no such rim body";
    if (!bad.empty()) {
        spdlog::error("[Physics] net \"{}\" refused: {}", name, bad);
        return {};
    }
    // NetWorldFrame works from a record, and the real one does not exist until BuildNet has been
    // given the frame. The probe carries just the rim and the offset needed to work it out.
    NetRecord probe;
    probe.rim = def.rim;
    probe.frameOnRim = ToBt(def.frame);
    auto net = physics_detail::BuildNet(def, s.world.getWorldInfo(), s.NetWorldFrame(probe));
    net->rim = def.rim;
    net->frameOnRim = probe.frameOnRim;
    const NetHandle handle = s.nets.Insert(std::move(net));
    NetRecord& stored = *s.nets.Get(handle);
    stored.handle = handle;
    // The world gets a plain pointer to a body the record holds, so the net must be stored first
    // and taken out of the world before its record goes.
    s.world.addSoftBody(stored.body.get());
    return handle;
}

void PhysicsWorld::DestroyNet(NetHandle handle) {
    WorldState& s = *_state;
    NetRecord* net = s.nets.Get(handle);
    if (!net) return;
    // A disabled net has already left the world, so only an enabled one is removed here.
    if (net->enabled) s.world.removeSoftBody(net->body.get());
    s.nets.Remove(handle);
}

bool PhysicsWorld::IsValid(NetHandle net) const { return _state->nets.Get(net) != nullptr; }

void PhysicsWorld::SetNetEnabled(NetHandle handle, bool enabled) {
    WorldState& s = *_state;
    NetRecord* net = s.nets.Get(handle);
    // Repeating the current state must do nothing, or the same soft body would be added to the
    // world twice.
    if (!net || net->enabled == enabled) return;
    net->enabled = enabled;
    if (enabled) {
        // The rim may have moved while the net was out of the world, so the net is brought to the
        // rim's present frame before it rejoins.
        physics_detail::CarryNetRigidly(*net, s.NetWorldFrame(*net));
        s.world.addSoftBody(net->body.get());
    } else {
        s.world.removeSoftBody(net->body.get());
        // Otherwise GetNetContactCount would go on reporting touches from before the net was taken
        // out.
        net->contactCount = 0;
    }
}

// A net has one sphere slot and one capsule slot. Linking a second sphere replaces the first and
// leaves the capsule alone; an unknown net or body changes nothing.
void PhysicsWorld::LinkNetBall(NetHandle handle, BodyHandle ball) {
    WorldState& s = *_state;
    NetRecord* net = s.nets.Get(handle);
    const BodyRecord* record = s.bodies.Get(ball);
    if (!net || !record) return;
    if (record->kind != ColliderShape::Sphere && record->kind != ColliderShape::Capsule) {
        spdlog::warn("[Physics] net \"{}\": \"{}\" is neither a sphere nor a capsule; the link is unchanged",
                     DisplayName(net->name), DisplayName(record->name, record->tag));
        return;
    }
    if (record->kind == ColliderShape::Sphere) {
        // The pointer and the handle name the same body and must change together; GetNetBalls
        // reports the handle.
        net->sphere = record->body.get();
        net->balls.sphere = ball;
    } else {
        net->capsule = record->body.get();
        net->balls.capsule = ball;
    }
    RefreshPairs(s, *net);
}

void PhysicsWorld::ClearNetBalls(NetHandle handle) {
    NetRecord* net = _state->nets.Get(handle);
    if (!net) return;
    net->sphere = nullptr;
    net->capsule = nullptr;
    net->balls = {};
    RefreshPairs(*_state, *net);
}

NetBalls PhysicsWorld::GetNetBalls(NetHandle handle) const {
    const NetRecord* net = _state->nets.Get(handle);
    return net ? net->balls : NetBalls{};
}

void PhysicsWorld::SetNetWorldScales(NetHandle handle, float velocityScale, float accelerationScale) {
    NetRecord* net = _state->nets.Get(handle);
    if (!net) return;
    // Checked before clamping, because clamp lets NaN through. One bad value refuses both, and the
    // old scales stay.
    if (!std::isfinite(velocityScale) || !std::isfinite(accelerationScale)) {
        spdlog::error("[Physics] world scales for net \"{}\" refused: NaN or infinite", DisplayName(net->name));
        return;
    }
    // Out-of-range values are pulled in rather than refused: 1.5 is stored as 1 and -0.2 as 0.
    net->velocityScale = std::clamp(velocityScale, 0.0f, 1.0f);
    net->accelerationScale = std::clamp(accelerationScale, 0.0f, 1.0f);
}

// Zero is also a valid scale, so use IsValid to tell a stopped scale from an unknown net.
float PhysicsWorld::GetNetWorldVelocityScale(NetHandle handle) const {
    const NetRecord* net = _state->nets.Get(handle);
    return net ? net->velocityScale : 0.0f;
}

float PhysicsWorld::GetNetWorldAccelerationScale(NetHandle handle) const {
    const NetRecord* net = _state->nets.Get(handle);
    return net ? net->accelerationScale : 0.0f;
}

void PhysicsWorld::GetNetNodes(NetHandle handle, std::vector<glm::vec3>& positions) const {
    // Cleared before the lookup, so an unknown net yields an empty list and not the caller's old
    // positions.
    positions.clear();
    const NetRecord* net = _state->nets.Get(handle);
    if (!net) return;
    const btSoftBody& body = *net->body;
    positions.reserve(static_cast<std::size_t>(body.m_nodes.size()));
    for (int i = 0; i < body.m_nodes.size(); ++i) positions.push_back(ToGlm(body.m_nodes[i].m_x));
}

// The result refers to the net's own list, so copy it if it must outlast the net.
const std::vector<std::uint32_t>& PhysicsWorld::GetNetTriangles(NetHandle handle) const {
    const NetRecord* net = _state->nets.Get(handle);
    return net ? net->triangles : kNoTriangles;
}

int PhysicsWorld::GetNetContactCount(NetHandle handle) const {
    const NetRecord* net = _state->nets.Get(handle);
    return net ? net->contactCount : 0;
}

}  // namespace engine
