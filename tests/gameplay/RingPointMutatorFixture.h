#pragma once

// The street's ring point with real physics on a fixed clock (one physics step a frame), with the
// parts its mutator works on: poles for each motion, walls made from a template of their own,
// fading parts and a tutorial object, added to the game's template where it has none of its own.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "gameplay/BallFixture.h"
#include "gameplay/GameObjectPool.h"
#include "gameplay/GameplayComponents.h"
#include "gameplay/RingBoard.h"
#include "gameplay/RingPoint.h"
#include "gameplay/RingPointMutator.h"
#include "gameplay/RingPointMutatorParams.h"
#include "gameplay/RingTransparent.h"

namespace mutator_test {

using namespace ball_test;

// The board travels one period of this curve up and back down, smoothly, over [0, 1).
inline engine::Curve UpAndDown() {
    return engine::Curve({{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}});
}

inline nlohmann::json Part(const std::string& name, glm::vec3 at) {
    return {{"name", name}, {"position", {at.x, at.y, at.z}}};
}

inline bool HasChild(const nlohmann::json& node, const std::string& name) {
    if (!node.contains("children")) return false;
    for (const nlohmann::json& child : node["children"])
        if (child.value("name", "") == name) return true;
    return false;
}

inline const char* kWalls = R"({"name": "Walls", "children": [
    {"name": "Left", "position": [-1.5, 1, 0], "components": [{"type": "Collider", "shape": "box", "halfExtents": [0.1, 1, 0.5]}]},
    {"name": "Right", "position": [1.5, 1, 0], "components": [{"type": "Collider", "shape": "box", "halfExtents": [0.1, 1, 0.5]}]}]})";

// The game's ring point, with the mutator's parts where the template lacks them; its walls an
// instance of a template of their own, or built in place.
inline std::string RingPointWithMutatorParts(bool wallsInPlace = false) {
    nlohmann::json ring = nlohmann::json::parse(ReadAsset("Rings/RingPoint.json"));
    for (nlohmann::json& component : ring["components"]) {
        if (component["type"] != "RingPointMutator") continue;
        component["wallsContainer"] = wallsInPlace ? "WallsInPlace" : "Walls";
        component["ringPoleVertical"] = "PoleVertical";
        component["ringPoleHorizontal"] = "PoleHorizontal";
        component["ringPoleSwing"] = {"SwingFrame"};
        component["movingDistance"] = 0.6;
        component["movingSpeed"] = 1;
        component["tutorialGO"] = "MutatorTutorial";
    }
    nlohmann::json& children = ring["children"];
    for (const char* name : {"PoleVertical", "PoleHorizontal", "SwingFrame", "MutatorTutorial"})
        if (!HasChild(ring, name)) children.push_back(Part(name, {0, 2, -1.2f}));
    if (!HasChild(ring, "Walls")) {
        nlohmann::json walls = {{"template", "Test/Walls"}, {"name", "Walls"}, {"position", {0, 0, -2}}};
        children.push_back(walls);
    }
    if (wallsInPlace) {
        nlohmann::json inPlace = nlohmann::json::parse(kWalls);
        inPlace["name"] = "WallsInPlace";
        inPlace["position"] = {0, 0, -2};
        children.push_back(inPlace);
    }
    // The board's face and the hoop fade.
    for (nlohmann::json& child : children) {
        if (child["name"] != "Board") continue;
        for (nlohmann::json& part : child["children"]) {
            if (part["name"] != "FaceLook" && part["name"] != "Ring") continue;
            bool fades = false;
            for (const nlohmann::json& component : part["components"]) fades = fades || component["type"] == "RingTransparent";
            if (!fades) part["components"].push_back({{"type", "RingTransparent"}});
        }
    }
    return ring.dump();
}

struct MutatorStation : BallFixture {
    RingPoint* ringPoint = nullptr;
    RingPointMutator* mutator = nullptr;
    RingBoard* board = nullptr;
    std::shared_ptr<RingMutatorSettings> settings = std::make_shared<RingMutatorSettings>();

    explicit MutatorStation(bool wallsInPlace = false) {
        engine::RegisterPhysicsComponents(test.engine->Components());
        engine::RegisterRenderComponents(test.engine->Components());
        RegisterGameplayComponents(test.engine->Components());
        test.WriteAsset("Rings/RingPoint.json", RingPointWithMutatorParts(wallsInPlace));
        test.WriteAsset("Rings/RingDestroyVFX.json", ReadAsset("Rings/RingDestroyVFX.json"));
        test.WriteAsset("Test/Walls.json", kWalls);
        scene.CreateObject("Pool").AddComponent<GameObjectPool>();
        SceneObject* station = scene.Instantiate(test.engine->Templates().Get("Rings/RingPoint"));
        if (!station) return;
        ringPoint = station->GetComponent<RingPoint>();
        mutator = station->GetComponent<RingPointMutator>();
        board = ringPoint ? ringPoint->GetRingBoard() : nullptr;
        settings->move.boardMovingCurve = UpAndDown();
        settings->move.boardSwingRadius = 1.6f;   // the radius the swing rests at
        Apply();
        if (ringPoint) ringPoint->FullReset();
        test.Frames(1);
    }
    bool Ready() const { return ringPoint && mutator && board; }

    // Hands the mutator the settings as they are now.
    void Apply() {
        if (mutator) mutator->SetSettings(std::make_shared<const RingMutatorSettings>(*settings));
    }

    void Roll(MoveType move, bool hiding = false, bool walls = false) {
        RingPointMutatorParams params;
        params.moveType = move;
        params.isHiding = hiding;
        params.activeWalls = walls;
        mutator->SetParams(params, *ringPoint);
    }

    std::vector<RingTransparent*> FadingParts() const {
        std::vector<RingTransparent*> parts;
        Collect(ringPoint->Object(), parts);
        return parts;
    }

private:
    static void Collect(SceneObject& object, std::vector<RingTransparent*>& out) {
        for (RingTransparent* part : object.GetComponents<RingTransparent>()) out.push_back(part);
        for (std::size_t i = 0; i < object.ChildCount(); ++i) Collect(object.Child(i), out);
    }
};

} // namespace mutator_test
