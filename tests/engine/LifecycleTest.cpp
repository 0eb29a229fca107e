#include "support/TestEngine.h"
#include "Recorder.h"
#include "engine/scene/Scene.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using engine_testing::Journal;
using engine_testing::Recorder;
using testing_support::TestEngine;
using Lines = std::vector<std::string>;

class Lifecycle : public testing::Test {
protected:
    Journal journal;         // outlives the engine: components write to it until they are destroyed
    TestEngine test{0.02};   // one physics step per frame
    engine::Scene& scene = test.OpenScene();
};

TEST_F(Lifecycle, AComponentWakesAtOnceAndStartsBeforeItsFirstStepOrFrame) {
    scene.CreateObject("A").AddComponent<Recorder>(journal, "a");
    EXPECT_EQ(journal, (Lines{"a.Awake", "a.OnEnable"}));
    test.Frames(2);
    EXPECT_EQ(journal, (Lines{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate",
                              "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, DeactivatingAParentDisablesTheSubtreeAndReactivatingEnablesItWithoutWakingAgain) {
    engine::SceneObject& parent = scene.CreateObject("Parent");
    engine::SceneObject& child = parent.CreateChild("Child");
    parent.AddComponent<Recorder>(journal, "p", false);
    child.AddComponent<Recorder>(journal, "c", false);
    test.Frames(1);
    journal.clear();

    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    child.SetActive(false);   // already inactive in hierarchy: nothing more happens
    EXPECT_EQ(journal, (Lines{"p.OnDisable", "c.OnDisable"}));

    journal.clear();
    parent.SetActive(true);   // the child stays inactive: it is switched off itself
    child.SetActive(true);
    test.Frames(1);
    EXPECT_EQ(journal, (Lines{"p.OnEnable", "c.OnEnable"}));
}

TEST_F(Lifecycle, AnObjectCreatedInactiveWakesOnlyWhenActivated) {
    engine::SceneObject& object = scene.CreateObject("Hidden");
    object.SetActive(false);
    auto& recorder = object.AddComponent<Recorder>(journal, "h");
    test.Frames(1);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(recorder.IsLive());

    object.SetActive(true);
    test.Frames(1);
    EXPECT_EQ(journal, (Lines{"h.Awake", "h.OnEnable", "h.Start", "h.FixedUpdate", "h.Update", "h.LateUpdate"}));
}

TEST_F(Lifecycle, ADisabledComponentIsAwakeButStartsOnlyOnceEnabled) {
    auto& recorder = scene.CreateObject("A").AddComponent<Recorder>(journal, "a", false);
    recorder.SetEnabled(false);
    test.Frames(2);
    EXPECT_EQ(journal, (Lines{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    EXPECT_FALSE(recorder.HasStarted());

    recorder.SetEnabled(true);
    test.Frames(1);
    recorder.SetEnabled(false);
    recorder.SetEnabled(true);
    test.Frames(1);
    EXPECT_EQ(journal, (Lines{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable", "a.Start", "a.OnDisable", "a.OnEnable"}));
}

// Adds a Recorder to a new object during its own Update, once.
class Spawner : public engine::Component {
public:
    Journal* journal = nullptr;
    void Update() override {
        if (spawned) return;
        spawned = true;
        Object().GetScene()->CreateObject("Spawned").AddComponent<Recorder>(*journal, "s");
    }
    bool spawned = false;
};

TEST_F(Lifecycle, AComponentCreatedDuringUpdateStartsAndUpdatesFromTheNextFrame) {
    scene.CreateObject("Spawner").AddComponent<Spawner>().journal = &journal;
    test.Frames(1);
    EXPECT_EQ(journal, (Lines{"s.Awake", "s.OnEnable"}));
    test.Frames(1);
    EXPECT_EQ(journal, (Lines{"s.Awake", "s.OnEnable", "s.Start", "s.FixedUpdate", "s.Update", "s.LateUpdate"}));
}

// Destroys a target object (deferred or at once) in its Update.
class Destroyer : public engine::Component {
public:
    engine::Ref<engine::SceneObject> target;
    bool immediate = false;
    Journal* journal = nullptr;
    void Update() override {
        if (!target) return;
        journal->push_back(immediate ? "DestroyImmediate" : "Destroy");
        if (immediate)
            GetEngine().DestroyImmediate(*target);
        else
            GetEngine().Destroy(*target);
        target.Reset();
    }
};

TEST_F(Lifecycle, DestroyWaitsForTheEndOfTheFrame) {
    engine::SceneObject& victim = scene.CreateObject("Victim");
    victim.CreateChild("Child").AddComponent<Recorder>(journal, "c", false);
    victim.AddComponent<Recorder>(journal, "v");
    const engine::Ref<engine::SceneObject> victimRef(&victim);
    test.Frames(1);
    auto& destroyer = scene.CreateObject("Destroyer").AddComponent<Destroyer>();
    destroyer.target = &victim;
    destroyer.journal = &journal;
    journal.clear();

    test.Frames(1);
    // The victim still had its LateUpdate in the frame it was destroyed in.
    EXPECT_EQ(journal, (Lines{"v.FixedUpdate", "v.Update", "Destroy", "v.LateUpdate", "v.OnDisable", "c.OnDisable",
                              "v.OnDestroy", "c.OnDestroy"}));
    EXPECT_FALSE(victimRef);
    EXPECT_TRUE(victimRef.IsStale());
    EXPECT_EQ(scene.Find("Victim"), nullptr);
}

TEST_F(Lifecycle, DestroyImmediateRunsTheLastHooksAndFreesAtOnce) {
    engine::SceneObject& victim = scene.CreateObject("Victim");
    victim.AddComponent<Recorder>(journal, "v");
    const engine::Ref<engine::SceneObject> victimRef(&victim);
    auto& destroyer = scene.CreateObject("Destroyer").AddComponent<Destroyer>();
    test.Frames(1);
    destroyer.target = &victim;
    destroyer.immediate = true;
    destroyer.journal = &journal;
    journal.clear();

    test.Frames(1);
    EXPECT_EQ(journal, (Lines{"v.FixedUpdate", "v.Update", "DestroyImmediate", "v.OnDisable", "v.OnDestroy"}));
    EXPECT_FALSE(victimRef);
}

TEST_F(Lifecycle, ADestroyedComponentLeavesItsObjectAtTheEndOfTheFrame) {
    engine::SceneObject& object = scene.CreateObject("Object");
    auto& doomed = object.AddComponent<Recorder>(journal, "d", false);
    auto& kept = object.AddComponent<Recorder>(journal, "k", false);
    test.Frames(1);
    journal.clear();

    test.engine->Destroy(doomed);
    EXPECT_EQ(object.ComponentCount(), 2u);
    test.Frames(1);
    EXPECT_EQ(journal, (Lines{"d.OnDisable", "d.OnDestroy"}));
    ASSERT_EQ(object.ComponentCount(), 1u);
    EXPECT_EQ(&object.ComponentAt(0), &kept);
}

TEST_F(Lifecycle, AComponentThatNeverWokeGetsNoLastHooks) {
    engine::SceneObject& object = scene.CreateObject("Never");
    object.SetActive(false);
    object.AddComponent<Recorder>(journal, "n");
    test.engine->DestroyImmediate(object);
    EXPECT_TRUE(journal.empty());
}

class Thrower : public engine::Component {
public:
    int updates = 0;
    void Update() override {
        ++updates;
        throw std::runtime_error("boom");
    }
};

TEST_F(Lifecycle, AnExceptionOutOfAHookIsLoggedAndTheFrameGoesOn) {
    testing_support::LogCapture log;
    auto& thrower = scene.CreateObject("Thrower").AddComponent<Thrower>();
    scene.CreateObject("After").AddComponent<Recorder>(journal, "a");
    test.Frames(2);
    EXPECT_EQ(thrower.updates, 2);
    EXPECT_EQ(log.Count("Update of a component on \"Thrower\" threw: boom"), 2u) << log.Text();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.LateUpdate"), 2);
}

TEST_F(Lifecycle, UnloadingASceneDisablesAndDestroysItsObjects) {
    scene.CreateObject("A").AddComponent<Recorder>(journal, "a", false);
    test.Frames(1);
    journal.clear();
    test.engine->Scenes().UnloadSceneAsync(scene);
    test.Frames(1);
    EXPECT_EQ(journal, (Lines{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(test.engine->Scenes().SceneCount(), 0u);
}

} // namespace
