#pragma once

// A street with ground and real physics on a fixed clock (one physics step a frame), the ball
// catalogue and its templates, for the ball's tests. Only the physics headers' side: the ball's
// look tests include the render headers, which do not go with engine/physics/Collider.h.

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "collection/BallsCollectionConfig.h"
#include "engine/assets/ResourceStore.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "gameplay/Ball.h"
#include "gameplay/BallPrefabs.h"
#include "support/TestEngine.h"

namespace ball_test {

using engine::SceneObject;
using profile::BallType;

inline constexpr double kStep = 0.02;   // one physics step a frame

inline std::string ReadAsset(const std::string& relative) {
    std::ifstream in(std::string(HS_ASSETS_DIR) + "/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class CountingMatch final : public BallMatch {
public:
    explicit CountingMatch(const engine::Time& time) : _time(time) {}
    void Fail() override {
        ++fails;
        lastFailTime = _time.GameTime();
    }
    int fails = 0;
    double lastFailTime = -1.0;

private:
    const engine::Time& _time;
};

struct BallFixture {
    testing_support::TestEngine test{kStep};
    engine::Scene& scene = test.OpenScene("Street");
    std::shared_ptr<const BallsCollectionConfig> catalogue;
    CountingMatch match{test.engine->GetTime()};

    BallFixture() {
        test.WriteAsset("Balls/BallsCollectionConfig.json", ReadAsset("Balls/BallsCollectionConfig.json"));
        catalogue = test.engine->Resources().Load<BallsCollectionConfig>(BallsCollectionConfig::kResourcePath);
        if (catalogue) ball_prefabs::RegisterBallPrefabs(test.engine->Templates(), *catalogue);
        AddFloor();
    }

    Ball& Make(BallType type, glm::vec3 at = {0, 1, 0}) {
        const BallConfig* config = catalogue ? catalogue->GetBallConfig(type) : nullptr;
        SceneObject* object = config ? scene.Instantiate(test.engine->Templates().Get(config->PrefabResource())) : nullptr;
        Ball* made = object ? object->GetComponent<Ball>() : nullptr;
        if (!made) throw std::runtime_error("no ball template for type " + std::to_string(static_cast<int>(type)));
        Ball& ball = *made;
        ball.Rigidbody()->SetPosition(at);
        ball.SetMatch(&match);
        return ball;
    }

    // Ground at y = 0, with the scene's physics.
    void AddFloor();

    double Now() const { return test.engine->GetTime().GameTime(); }
    void RunFor(double seconds) { test.Frames(static_cast<int>(seconds / (kStep * test.engine->GetTime().TimeScale()) + 0.5)); }
};

template <class T>
int CountInTree(const engine::SceneObject& object) {
    int count = static_cast<int>(object.GetComponents<T>().size());
    for (std::size_t i = 0; i < object.ChildCount(); ++i) count += CountInTree<T>(object.Child(i));
    return count;
}

} // namespace ball_test
