// The object pool: instances come back inactive under the pool and are handed out again.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/GameObjectPool.h"
#include "gameplay/PoolGameObject.h"
#include "support/LogCapture.h"
#include "support/TestEngine.h"

namespace {

// Writes down the pool's calls on it.
class Spark : public PoolGameObject {
public:
    // Kept in call order, so a test can check the sequence as well as the number of calls.
    std::vector<std::string> calls;
    void Init() override { calls.push_back("Init"); }
    void Activate() override { calls.push_back("Activate"); }
    void Deactivate() override { calls.push_back("Deactivate"); }
};

struct PoolFixture {
    testing_support::TestEngine test;
    engine::Scene& scene = test.OpenScene("Street");
    GameObjectPool* pool = nullptr;
    engine::TemplatePtr spark;
    engine::TemplatePtr confetti;

    // Spark is registered before the templates are loaded, because both name it as their
    // component. The two differ in the reloadable flag, which decides whether running out is
    // logged as a warning.
    PoolFixture() {
        test.engine->Components().Register<Spark>("Spark");
        test.WriteAsset("Effects/Spark.json", R"({ "name": "Spark", "components": [ { "type": "Spark" } ] })");
        test.WriteAsset("Effects/Confetti.json",
                        R"({ "name": "Confetti", "components": [ { "type": "Spark", "reloadable": true } ] })");
        spark = test.engine->Templates().Get("Effects/Spark");
        confetti = test.engine->Templates().Get("Effects/Confetti");
    }
    void MakePool(std::vector<PoolPrefabCounter> prefabs = {}) {
        engine::SceneObject& object = scene.CreateObject("Pool");
        // The object stays inactive until `_prefabs` is filled, so the pool sees the whole list
        // when it is activated and can prewarm from it.
        object.SetActive(false);
        pool = &object.AddComponent<GameObjectPool>();
        pool->_prefabs = std::move(prefabs);
        object.SetActive(true);
    }
};

TEST(GameObjectPool, ARunOutTemplateGetsANewInstanceWithAWarningAndReleasedOnesComeBackInactiveForReuse) {
    PoolFixture f;
    f.MakePool();
    ASSERT_TRUE(f.spark);
    testing_support::LogCapture log;
    engine::SceneObject* first = f.pool->Create(f.spark);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->ActiveInHierarchy());
    EXPECT_EQ(log.Count("[GAME OBJECT POOL] Instantiate additional item of Spark"), 1u) << log.Text();
    // Counts the instances waiting in the pool; one that has been handed out is not among them.
    EXPECT_EQ(f.pool->AmountObjectsInPool(f.spark), 0);

    first->SetParent(nullptr);  // handed-out objects go wherever the game puts them
    f.pool->Release(*first);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(first->Parent(), &f.pool->Object());
    EXPECT_EQ(f.pool->AmountObjectsInPool(f.spark), 1);

    // Queued twice, the same object could later be handed to two callers at once.
    f.pool->Release(*first);  // a second release changes nothing
    EXPECT_EQ(f.pool->AmountObjectsInPool(f.spark), 1);

    EXPECT_EQ(f.pool->Create(f.spark), first);
    EXPECT_TRUE(first->ActiveInHierarchy());
    // Init runs once, when the instance is made, and reuse adds only an Activate. The single
    // Deactivate shows that the second release did not reach the component.
    EXPECT_EQ(first->GetComponent<Spark>()->calls,
              (std::vector<std::string>{"Init", "Activate", "Deactivate", "Activate"}));
    EXPECT_EQ(log.Count("Instantiate additional item"), 1u);
}

TEST(GameObjectPool, PrewarmedInstancesAreHandedOutOldestFirstAndReloadableTemplatesRunOutQuietly) {
    PoolFixture f;
    f.MakePool({{f.spark, 2}});
    EXPECT_EQ(GameObjectPool::Instance(), f.pool);
    ASSERT_TRUE(f.pool->InPool(f.spark));
    EXPECT_EQ(f.pool->AmountObjectsInPool(f.spark), 2);
    ASSERT_EQ(f.pool->Object().ChildCount(), 2u);
    engine::SceneObject* oldest = &f.pool->Object().Child(0);
    EXPECT_FALSE(oldest->ActiveSelf());

    // Capture starts after the prewarming, so only the Create calls below are counted.
    testing_support::LogCapture log;
    EXPECT_EQ(f.pool->Create(f.spark), oldest);
    // The second prewarmed instance is still waiting, so Spark has not run out yet. Confetti has
    // none prewarmed and runs out on both calls, but it is reloadable and so logs nothing.
    EXPECT_NE(f.pool->Create(f.spark), oldest);
    f.pool->Create(f.confetti);
    f.pool->Create(f.confetti);
    EXPECT_EQ(log.Count("Instantiate additional item"), 0u) << log.Text();
}

TEST(GameObjectPool, RemovingATemplateDestroysItsPooledInstancesButLeavesHandedOutOnesAlone) {
    PoolFixture f;
    f.MakePool({{f.spark, 2}});
    // This takes the older of the two instances and leaves it a child of the pool, so the one
    // still waiting is Child(1). A Ref turns false once its object is destroyed, which lets the
    // test look at both after the removal.
    engine::Ref<engine::SceneObject> out = f.pool->Create(f.spark);
    engine::Ref<engine::SceneObject> pooled = &f.pool->Object().Child(1);
    f.pool->RemoveFromPool(f.spark);
    // Gives the destruction a frame to take effect before the references are read.
    f.test.Frames(1);
    EXPECT_FALSE(f.pool->InPool(f.spark));
    EXPECT_FALSE(pooled);
    ASSERT_TRUE(out);
    f.pool->Release(*out);  // no queue to go back to: it stays hidden under the pool
    EXPECT_FALSE(out->ActiveSelf());
    EXPECT_EQ(f.pool->AmountObjectsInPool(f.spark), 0);
}

TEST(GameObjectPool, AnObjectThatDidNotComeFromThePoolIsNotTakenIn) {
    PoolFixture f;
    f.MakePool();
    engine::SceneObject& stranger = f.scene.CreateObject("Stranger");
    // The pool has to recognise its own instances: taking this one in would hide an object that
    // the scene still uses and move it under the pool.
    f.pool->Release(stranger);
    EXPECT_TRUE(stranger.ActiveSelf());
    EXPECT_EQ(stranger.Parent(), nullptr);
}

}  // namespace
