/*
 * Builds small physics scenes for tests and records what their objects hear. PhysicsFixture owns
 * the engine and adds balls, boxes and a floor, each with a ContactLog that turns contact hook
 * calls into Heard entries; tests advance time through Frames and then read the logs through LogOf
 * and the motion through BodyOf. RingPointObjects adds a complete hoop to such a fixture and keeps
 * pointers into its scene, so the fixture must outlive it. LocalPoses, SameBits and Fnv turn poses
 * into raw numbers for exact comparison.
 */
#pragma once

// Physics through the scene tree: an engine on a fixed clock (one physics step per frame), a
// scene, its physics, and builders for the objects the tests throw balls at.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "RingPointScene.h"
#include "engine/physics/Cloth.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/PhysicsEvents.h"
#include "engine/scene/Scene.h"
#include "support/TestEngine.h"

namespace physics_scene_test {

using engine::Collider;
using engine::RigidBody;
using engine::SceneObject;

// What one contact hook call told a component.
struct Heard {
    std::string hook;   // "trigger" or "collision"
    std::string other;  // the other object's name
    // Plain pointers meant for comparing with a known collider. They keep nothing alive, so they
    // must not be followed once that object may have been destroyed.
    const engine::Component* thisCollider = nullptr;
    const engine::Component* otherCollider = nullptr;
    // Stays empty for triggers, as does the relative velocity at zero.
    std::vector<engine::ContactPoint> contacts;
    glm::vec3 relativeVelocity{0.0f};
};

// Keeps every contact hook call its object receives.
class ContactLog : public engine::Component {
public:
    std::vector<Heard> heard;

    // Leaving out `other` counts the hook for any partner: Count("collision") covers all
    // collisions, Count("collision", "Ball") those with objects of that name.
    int Count(std::string_view hook, std::string_view other = {}) const {
        int count = 0;
        for (const Heard& h : heard) count += h.hook == hook && (other.empty() || h.other == other);
        return count;
    }
    // Gives entries such as "trigger First" in the order they were heard, so comparing two lists
    // checks the order as well as the partners.
    std::vector<std::string> Others() const {
        std::vector<std::string> names;
        for (const Heard& h : heard) names.push_back(h.hook + " " + h.other);
        return names;
    }

protected:
    void OnTriggerEnter(const engine::TriggerContact& contact) override {
        // The name is copied into the entry, so the log stays readable after the other object is
        // destroyed.
        heard.push_back({"trigger", contact.other->Name(), contact.thisCollider, contact.otherCollider, {}, {}});
    }
    void OnCollisionEnter(const engine::Collision& collision) override {
        // This side's collider comes from the first contact point, since on a body with several
        // parts it may belong to a child object. With no contact points it is recorded as null.
        heard.push_back({"collision", collision.other->Name(), collision.contacts.empty() ? nullptr : collision.contacts[0].thisCollider,
                         collision.otherCollider, collision.contacts, collision.relativeVelocity});
    }
};

struct PhysicsFixture {
    // The three members depend on each other in this order: the engine opens the scene, and the
    // physics is looked up from the scene. Reordering them would use one before it exists.
    testing_support::TestEngine test{0.02};
    engine::Scene& scene = test.OpenScene("Street");
    engine::PhysicsScene& physics = *engine::PhysicsScene::Of(scene);

    // A ball of radius 0.12 m and 0.6 kg, tagged "ball", with a contact log.
    SceneObject& AddBall(glm::vec3 at, std::string name = "Ball") {
        SceneObject& ball = scene.CreateObject(std::move(name));
        ball.SetTag("ball");
        ball.GetTransform().SetPosition(at);
        auto& body = ball.AddComponent<RigidBody>();
        body.SetMass(0.6f);
        body.SetDrag(0.05f);
        auto& collider = ball.AddComponent<Collider>();
        collider.SetShape(engine::ShapeDef::Sphere(physics_test::kBallRadius));
        collider.SetMaterial(0.7f, 0.5f);
        ball.AddComponent<ContactLog>();
        return ball;
    }

    // A box collider of its own (static), under `parent` or at the root, with a contact log.
    SceneObject& AddBox(std::string name, std::string tag, glm::vec3 at, glm::vec3 halfExtents, bool trigger = false,
                        SceneObject* parent = nullptr) {
        SceneObject& box = parent ? parent->CreateChild(std::move(name)) : scene.CreateObject(std::move(name));
        box.SetTag(std::move(tag));
        // Set after the box has its parent and in world space, so callers give world coordinates
        // for children too.
        box.GetTransform().SetPosition(at);
        auto& collider = box.AddComponent<Collider>();
        // Takes half extents: {0.5, 0.5, 0.5} makes a cube with 1 m sides.
        collider.SetShape(engine::ShapeDef::Box(halfExtents));
        collider.SetTrigger(trigger);
        box.AddComponent<ContactLog>();
        return box;
    }

    // A centre at -0.5 with a half height of 0.5 puts the surface at y = 0, so a ball lying on it
    // has its centre at its radius, 0.12 m.
    SceneObject& AddFloor() { return AddBox("Floor", "floor", {0, -0.5f, 0}, {30, 0.5f, 30}); }

    void Frames(int count) { test.Frames(count); }
    engine::Time& Time() { return test.engine->GetTime(); }
};

// Both helpers dereference without a check, so the object must have the component. Boxes from
// AddBox have a log but no RigidBody until a test adds one.
inline RigidBody& BodyOf(SceneObject& object) { return *object.GetComponent<RigidBody>(); }
inline ContactLog& LogOf(SceneObject& object) { return *object.GetComponent<ContactLog>(); }

// Every object's local pose, as raw floats, parents before children.
inline std::vector<float> LocalPoses(const engine::Scene& scene) {
    std::vector<float> poses;
    scene.ForEachObject([&](SceneObject& object) {
        const glm::vec3& p = object.GetTransform().LocalPosition();
        const glm::quat& r = object.GetTransform().LocalRotation();
        // Seven floats per object. Scale is left out, so a change of scale alone would not show in
        // a comparison.
        poses.insert(poses.end(), {p.x, p.y, p.z, r.w, r.x, r.y, r.z});
    });
    return poses;
}

inline bool SameBits(const std::vector<float>& a, const std::vector<float>& b) {
    // Compares bytes and not values: 0.0 and -0.0 count as different, and identical NaNs as equal.
    // The sizes are compared first, so memcmp does not read past the shorter vector.
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

inline std::uint64_t Fnv(std::uint64_t hash, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    // FNV-1a: xor with the byte first, then multiply, wrapping at 64 bits. The running hash is
    // passed in and returned, so several blocks can be chained and their order affects the result.
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

// A ring point made of components, laid out as physics_test::RingPointScene: floor, pole, a
// backboard on a sprung hinge, a rim compound tagged "ring" with a net, income and goal
// triggers, ten houses and a ball linked to the net.
struct RingPointObjects {
    SceneObject* floor = nullptr;
    SceneObject* board = nullptr;
    SceneObject* ring = nullptr;
    SceneObject* net = nullptr;
    SceneObject* income = nullptr;
    SceneObject* goal = nullptr;
    SceneObject* ball = nullptr;

    explicit RingPointObjects(PhysicsFixture& f) {
        using physics_test::kHoopCenter;
        floor = &f.AddFloor();
        f.AddBox("Pole", "pole", {0, 1.75f, -1.0f}, {0.08f, 1.75f, 0.08f});

        board = &f.scene.CreateObject("Board");
        board->SetTag("board");
        board->GetTransform().SetPosition({0, 3.35f, -0.35f});
        board->AddComponent<RigidBody>().SetMass(15.0f);
        auto& boardShape = board->AddComponent<Collider>();
        boardShape.SetShape(engine::ShapeDef::Box({0.9f, 0.525f, 0.025f}));
        boardShape.SetMaterial(0.5f, 0.6f);
        engine::HingeJoint::Settings hinge;
        // Half the board's height above its centre, so the board hangs from its top edge.
        hinge.anchor = {0, 0.525f, 0};
        hinge.useLimits = true;
        // The settings take degrees: 0.35 rad is about 20.05 degrees to either side.
        hinge.minAngle = glm::degrees(-0.35f);
        hinge.maxAngle = glm::degrees(0.35f);
        hinge.spring = 500.0f;
        hinge.damper = 60.0f;
        board->AddComponent<engine::HingeJoint>().SetSettings(hinge);
        board->AddComponent<ContactLog>();

        ring = &f.scene.CreateObject("Ring");
        ring->SetTag("ring");
        ring->GetTransform().SetPosition(kHoopCenter);
        auto& rim = ring->AddComponent<Collider>();
        rim.SetShape(engine::ShapeDef::Compound(), physics_test::RimParts());
        rim.SetMaterial(0.6f, 0.6f);
        ring->AddComponent<ContactLog>();

        // Income sits 0.12 m above the hoop's centre and goal 0.15 m below it, so a ball dropping
        // through the hoop meets income first.
        income = &AddTrigger(f, "Income", "income", kHoopCenter + glm::vec3(0, 0.12f, 0));
        goal = &AddTrigger(f, "Goal", "goal", kHoopCenter - glm::vec3(0, 0.15f, 0));
        // Five rows of two houses, their inner faces at x = -5 and x = 5 and their bases on the
        // floor.
        for (float z : {-12.0f, -6.0f, 0.0f, 6.0f, 12.0f})
            for (float x : {-7.0f, 7.0f}) f.AddBox("House", "house", {x, 3, z}, {2, 3, 2});

        // The ball has to exist before the net, because the cloth is linked to the ball's collider
        // below.
        ball = &f.AddBall(physics_test::kBallStart);
        net = &ring->CreateChild("Net");
        auto& cloth = net->AddComponent<engine::Cloth>();
        cloth.LinkBall(*ball->GetComponent<Collider>());
    }

    static SceneObject& AddTrigger(PhysicsFixture& f, std::string name, std::string tag, glm::vec3 at) {
        SceneObject& trigger = f.scene.CreateObject(std::move(name));
        trigger.SetTag(std::move(tag));
        trigger.GetTransform().SetPosition(at);
        auto& shape = trigger.AddComponent<Collider>();
        shape.SetShape(engine::ShapeDef::Cylinder(0.2f, 0.05f));
        shape.SetTrigger(true);
        trigger.AddComponent<ContactLog>();
        return trigger;
    }

    // Puts the ball back at the stand and throws it.
    void Throw(glm::vec3 velocity, glm::vec3 spin = {-1, 0, 0}) const {
        // Resets position, rotation and both velocities, so a throw does not inherit motion from
        // the one before it. It is const because it changes the ball and not the pointers held
        // here.
        RigidBody& body = BodyOf(*ball);
        body.SetPosition(physics_test::kBallStart);
        body.SetRotation(glm::quat(1, 0, 0, 0));
        body.SetVelocity(velocity);
        body.SetAngularVelocity(spin);
    }
};

}  // namespace physics_scene_test
