#include "engine/scene/SceneSingleton.h"
#include "engine/scene/Scene.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace {

using testing_support::TestEngine;

class Referee : public engine::SceneSingleton<Referee> {};

// A singleton whose Awake forgets to register: Instance() still finds it.
class Scorer : public engine::SceneSingleton<Scorer> {
public:
    void Awake() override {}
};

TEST(SceneSingleton, StoresItselfWhenCreated) {
    TestEngine test;
    engine::Scene& scene = test.OpenScene();
    auto& referee = scene.CreateObject("Referee").AddComponent<Referee>();
    EXPECT_EQ(Referee::Instance(), &referee);
}

TEST(SceneSingleton, InstanceFindsTheOneInTheSceneAndNeverCreatesOne) {
    TestEngine test;
    engine::Scene& scene = test.OpenScene();
    EXPECT_EQ(Scorer::Instance(), nullptr);
    EXPECT_EQ(scene.RootCount(), 0u);
    engine::SceneObject& holder = scene.CreateObject("Holder");
    holder.SetActive(false);   // found even while its object is hidden
    auto& scorer = holder.AddComponent<Scorer>();
    EXPECT_EQ(Scorer::Instance(), &scorer);
}

TEST(SceneSingleton, IsClearedWhenItsInstanceIsDestroyed) {
    TestEngine test;
    engine::Scene& scene = test.OpenScene();
    engine::SceneObject& object = scene.CreateObject("Referee");
    object.AddComponent<Referee>();
    test.engine->DestroyImmediate(object);
    EXPECT_EQ(Referee::Instance(), nullptr);
}

TEST(SceneSingleton, FollowsTheSceneAcrossReloads) {
    TestEngine test;
    test.engine->Scenes().Registry().Register(1, "Game", [](engine::Scene& scene) {
        scene.CreateObject("Referee").AddComponent<Referee>();
    });
    for (int load = 0; load < 3; ++load) {
        engine::Scene* game = test.engine->Scenes().LoadScene(1);
        test.Frames(1);
        ASSERT_NE(Referee::Instance(), nullptr);
        EXPECT_EQ(Referee::Instance()->Object().GetScene(), game);
    }
}

TEST(SceneSingleton, IsSoundAcrossEnginesInOneProcess) {
    {
        TestEngine first;
        first.OpenScene().CreateObject("Referee").AddComponent<Referee>();
        ASSERT_NE(Referee::Instance(), nullptr);
    }
    EXPECT_EQ(Referee::Instance(), nullptr);
    TestEngine second;
    second.OpenScene();
    EXPECT_EQ(Referee::Instance(), nullptr);
}

} // namespace
