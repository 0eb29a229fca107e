/*
 * Builds a tapering tube of soft-body nodes and moves it along with a frame that changes from step
 * to step. Nodes are laid out ring by ring with the top ring first, and PrepareNetStep counts on
 * that order: the first `segments` nodes are the held ones. PrepareNetStep and CarryNetRigidly
 * both measure motion against the frame stored last and then replace it, the one for a normal step
 * and the other for a jump.
 */
#include "engine/physics/detail/Net.h"

#include <cmath>

namespace engine::physics_detail {

std::unique_ptr<NetRecord> BuildNet(const NetDef& def, btSoftBodyWorldInfo& info,
                                    const btTransform& worldFrame) {
    auto net = std::make_unique<NetRecord>();
    net->name = def.name;
    net->rings = def.rings;
    net->segments = def.segments;
    net->velocityScale = def.worldVelocityScale;
    net->accelerationScale = def.worldAccelerationScale;

    const int count = def.rings * def.segments;
    std::vector<btVector3> positions;
    std::vector<btScalar> masses;
    positions.reserve(static_cast<std::size_t>(count));
    masses.reserve(static_cast<std::size_t>(count));
    // Only the rings below the first share the mass: 4 rings of 12 nodes at 0.36 put 0.01 on each
    // of the 36 free nodes.
    const btScalar freeMass = def.mass / static_cast<btScalar>(count - def.segments);
    for (int r = 0; r < def.rings; ++r) {
        const float t = static_cast<float>(r) / static_cast<float>(def.rings - 1);
        const float radius = def.topRadius + (def.bottomRadius - def.topRadius) * t;
        const float y = -def.depth * t;
        for (int s = 0; s < def.segments; ++s) {
            const float angle = 6.28318531f * static_cast<float>(s) / static_cast<float>(def.segments);
            const btVector3 local(radius * std::cos(angle), y, radius * std::sin(angle));
            net->restLocal.push_back(local);
            positions.push_back(worldFrame * local);
            masses.push_back(r == 0 ? btScalar(0) : freeMass);  // ring 0 is held on the rim
        }
    }

    net->body = std::make_unique<btSoftBody>(&info, count, positions.data(), masses.data());
    btSoftBody& body = *net->body;
    body.m_materials[0]->m_kLST = def.stiffness;
    // The wrap joins the last segment to the first: with 12 segments, node(0, 12) is node 0.
    auto node = [&](int r, int s) { return r * def.segments + (s % def.segments); };
    for (int r = 0; r < def.rings; ++r) {
        for (int s = 0; s < def.segments; ++s) {
            body.appendLink(node(r, s), node(r, s + 1));
            if (r + 1 < def.rings) body.appendLink(node(r, s), node(r + 1, s));
        }
    }
    for (int r = 0; r + 1 < def.rings; ++r) {
        for (int s = 0; s < def.segments; ++s) {
            const auto a = static_cast<std::uint32_t>(node(r, s));
            const auto b = static_cast<std::uint32_t>(node(r, s + 1));
            const auto c = static_cast<std::uint32_t>(node(r + 1, s));
            const auto d = static_cast<std::uint32_t>(node(r + 1, s + 1));
            net->triangles.insert(net->triangles.end(), {a, c, b, b, c, d});
        }
    }

    body.m_cfg.kDP = def.damping;
    body.m_cfg.kDF = def.friction;
    body.m_cfg.kCHR = 1.0f;
    body.m_cfg.piterations = def.iterations;
    body.m_cfg.collisions = btSoftBody::fCollision::SDF_RS;
    body.getCollisionShape()->setMargin(def.margin);
    // NetOf reads this back. The record sits on the heap, so the address holds when the unique_ptr
    // is handed on.
    body.setUserPointer(net.get());

    net->lastFrame = worldFrame;
    net->hasLastFrame = true;
    return net;
}

void PrepareNetStep(NetRecord& net, const btTransform& worldFrame, float dt) {
    btSoftBody& body = *net.body;
    const int held = net.segments;
    const int count = body.m_nodes.size();
    const btScalar inverseDt = btScalar(1) / dt;

    if (net.hasLastFrame) {
        const btVector3 frameVelocity = (worldFrame.getOrigin() - net.lastFrame.getOrigin()) * inverseDt;
        const bool moved = !(worldFrame.getOrigin() == net.lastFrame.getOrigin() &&
                             worldFrame.getBasis() == net.lastFrame.getBasis());
        const btVector3 handedVelocity = (frameVelocity - net.lastFrameVelocity) *
                                         (net.velocityScale * (1.0f - net.accelerationScale));
        // This can be nonzero with the frame at rest: when the rim stops, the velocity change is
        // still handed on, so either condition opens the loop.
        const bool hands = !handedVelocity.isZero();
        if (moved || hands) {
            const btTransform delta = worldFrame * net.lastFrame.inverse();
            const btScalar carry = 1.0f - net.velocityScale;
            for (int i = held; i < count; ++i) {
                btSoftBody::Node& n = body.m_nodes[i];
                if (moved && carry > 0) {
                    // With a velocity scale of 0.25 the nodes are carried 0.75 of the way, so a
                    // 0.04 move shifts them 0.03. Moving m_q along with m_x keeps the shift from
                    // counting as node velocity.
                    const btVector3 shift = (delta * n.m_x - n.m_x) * carry;
                    n.m_x += shift;
                    n.m_q += shift;
                }
                if (hands) n.m_v += handedVelocity;
            }
        }
        net.lastFrameVelocity = frameVelocity;
    } else {
        net.lastFrameVelocity.setZero();
    }

    // The held ring reaches its place on the rim at the end of the step.
    for (int i = 0; i < held; ++i) {
        btSoftBody::Node& n = body.m_nodes[i];
        // Position plus velocity times dt lands on the target: 0.005 off at dt = 0.01 asks for
        // 0.5. dt must not be zero.
        n.m_v = (worldFrame * net.restLocal[static_cast<std::size_t>(i)] - n.m_x) * inverseDt;
    }
    net.lastFrame = worldFrame;
    net.hasLastFrame = true;
}

void CarryNetRigidly(NetRecord& net, const btTransform& worldFrame) {
    btSoftBody& body = *net.body;
    const btTransform delta = worldFrame * net.lastFrame.inverse();
    for (int i = 0; i < body.m_nodes.size(); ++i) {
        btSoftBody::Node& n = body.m_nodes[i];
        n.m_x = delta * n.m_x;
        n.m_q = delta * n.m_q;
        // Velocity is a direction, so it takes the rotation but not the translation.
        n.m_v = delta.getBasis() * n.m_v;
    }
    body.updateBounds();
    net.lastFrame = worldFrame;
    // Zero here, with the new frame stored, keeps the jump from being read as rim speed by the
    // next PrepareNetStep.
    net.lastFrameVelocity.setZero();
    net.hasLastFrame = true;
}

}  // namespace engine::physics_detail
