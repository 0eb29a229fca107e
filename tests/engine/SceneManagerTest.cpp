/*
 * Checks how scenes are loaded, activated, replaced and unloaded, and which objects outlive a
 * load. The fixture registers two scenes whose builders attach recorders, and these write their
 * lifecycle calls into one shared journal. Tests request a load or unload, step frames, and then
 * compare the journal and the manager's state, often clearing the journal first to drop earlier
 * scenes' entries. The registry's own rules are tested at the end without an engine.
 */
#include "support/TestEngine.h"
#include "Recorder.h"
#include "engine/scene/Scene.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using engine_testing::Journal;
using engine_testing::Recorder;
using testing_support::TestEngine;
using Lines = std::vector<std::string>;

// Counts how often its scene was built; a static survives every reload, as the game's do.
class Keeper : public engine::Component {
public:
    inline static int staticValue = 0;
};

class Scenes : public testing::Test {
protected:
    Scenes() {
        auto& registry = test.engine->Scenes().Registry();
        // Builders run on every load of their scene, not at registration, and they capture the
        // fixture to reach the journal and the build counter.
        registry.Register(0, "Boot", [this](engine::Scene& scene) {
            scene.CreateObject("BootObject").AddComponent<Recorder>(journal, "boot", false);
        });
        registry.Register(1, "Game", [this](engine::Scene& scene) {
            ++gameBuilds;
            scene.CreateObject("GameObject").AddComponent<Recorder>(journal, "game", false);
            scene.CreateObject("Keeper").AddComponent<Keeper>();
        });
    }
    engine::SceneManager& scenes() { return test.engine->Scenes(); }

    // Declared before the engine and therefore destroyed after it, so a recorder that still writes
    // while the engine shuts down finds a live journal.
    Journal journal;
    TestEngine test;
    int gameBuilds = 0;
};

TEST_F(Scenes, AnAsynchronousLoadIsHeldBackUntilActivationIsAllowed) {
    scenes().LoadScene(0);
    test.Frames(1);
    journal.clear();

    // The request itself builds nothing. Progress goes from 0 to 0.9 when the next frame builds
    // the scene, stays there while activation is held back, and reaches 1 on the frame after it is
    // allowed.
    const auto load = scenes().LoadSceneAsync(1);
    load->SetAllowSceneActivation(false);
    int completions = 0;
    auto heard = load->Completed.Subscribe([&] { ++completions; });
    EXPECT_FLOAT_EQ(load->Progress(), 0.0f);
    EXPECT_EQ(gameBuilds, 0);

    test.Frames(1);   // built, held back: nothing in it is awake
    EXPECT_EQ(gameBuilds, 1);
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_FALSE(load->IsDone());
    // The operation already hands out the built scene, though the manager does not find it by name
    // until it is activated.
    ASSERT_NE(load->GetScene(), nullptr);
    EXPECT_FALSE(load->GetScene()->IsLoaded());
    EXPECT_EQ(scenes().FindScene("Game"), nullptr);
    test.Frames(2);
    EXPECT_TRUE(journal.empty());

    load->SetAllowSceneActivation(true);
    EXPECT_TRUE(journal.empty());   // not before the next frame
    test.Frames(1);
    EXPECT_TRUE(load->IsDone());
    EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(journal, (Lines{"game.Awake", "game.OnEnable", "game.Start"}));
    EXPECT_EQ(scenes().ActiveScene()->Name(), "Boot");   // an additive load leaves the active scene
    EXPECT_EQ(scenes().SceneCount(), 2u);
}

TEST_F(Scenes, ASingleLoadReplacesTheOpenScenesAtTheEndOfTheFrame) {
    scenes().LoadScene(0);
    test.Frames(1);
    journal.clear();

    engine::Scene* game = scenes().LoadScene(1);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(scenes().ActiveScene(), game);
    EXPECT_EQ(scenes().SceneCount(), 2u);   // the boot scene lives out this frame, already unloading
    test.Frames(1);
    EXPECT_EQ(scenes().FindScene("Boot"), nullptr);
    EXPECT_EQ(scenes().SceneCount(), 1u);
    // The new scene wakes and starts before the old one is torn down, because the old one leaves
    // only at the end of the frame.
    EXPECT_EQ(journal, (Lines{"game.Awake", "game.OnEnable", "game.Start", "boot.OnDisable", "boot.OnDestroy"}));
}

TEST_F(Scenes, AReloadKeepsWhatSurvivesLoadsAndStaticValues) {
    engine::Scene* game = scenes().LoadScene(1);
    engine::SceneObject& settings = game->CreateObject("RemoteSettings");
    auto& survivor = settings.AddComponent<Recorder>(journal, "survivor", false);
    // Moves the object out of the game scene into the survivor scene, so that unloading the former
    // does not touch it.
    scenes().DontDestroyOnLoad(settings);
    Keeper::staticValue = 42;
    test.Frames(1);
    journal.clear();

    scenes().LoadScene(1);   // reload the game scene
    test.Frames(1);
    // One build for the first load and one for the reload.
    EXPECT_EQ(gameBuilds, 2);
    EXPECT_EQ(Keeper::staticValue, 42);
    EXPECT_TRUE(survivor.IsLive());
    EXPECT_EQ(settings.GetScene(), scenes().SurvivorScene());
    EXPECT_EQ(scenes().SurvivorScene()->Name(), "DontDestroyOnLoad");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "survivor.OnDisable"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "game.OnDestroy"), 1);   // the old game scene's object
    // The reloaded game scene and the survivor scene, which counts as a scene of its own.
    EXPECT_EQ(scenes().SceneCount(), 2u);
    EXPECT_EQ(scenes().ActiveScene()->Name(), "Game");
}

TEST_F(Scenes, OnlyRootObjectsCanSurviveLoads) {
    testing_support::LogCapture log;
    engine::Scene* game = scenes().LoadScene(1);
    engine::SceneObject& child = game->CreateObject("Parent").CreateChild("Child");
    scenes().DontDestroyOnLoad(child);
    // The refusal leaves the child where it was and costs one log line.
    EXPECT_EQ(child.GetScene(), game);
    EXPECT_EQ(log.Count("not a root object"), 1u);
}

TEST_F(Scenes, UnloadingTheActiveSceneMakesAnotherOneActive) {
    engine::Scene* boot = scenes().LoadScene(0);
    engine::Scene* game = scenes().LoadScene(1, engine::LoadSceneMode::Additive);
    // An additive load does not take over as the active scene, so boot is still the one being
    // unloaded below.
    EXPECT_EQ(scenes().ActiveScene(), boot);
    const auto unload = scenes().UnloadSceneAsync(*boot);
    EXPECT_FALSE(unload->IsDone());
    // The scene stops counting as loaded at once, while the operation finishes only with the next
    // frame.
    EXPECT_FALSE(boot->IsLoaded());
    test.Frames(1);
    EXPECT_TRUE(unload->IsDone());
    EXPECT_EQ(scenes().ActiveScene(), game);
}

TEST_F(Scenes, UnknownScenesAreALogLineAndAFailedLoad) {
    testing_support::LogCapture log;
    EXPECT_EQ(scenes().LoadScene(7), nullptr);
    const auto load = scenes().LoadSceneAsync("Nowhere");
    // A failed load is finished from the start, so a caller that polls IsDone does not wait
    // forever; only Failed and the null scene tell it from a success.
    EXPECT_TRUE(load->IsDone());
    EXPECT_TRUE(load->Failed());
    EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
    EXPECT_EQ(load->GetScene(), nullptr);
    EXPECT_EQ(log.Count("no scene"), 2u) << log.Text();
}

TEST_F(Scenes, AHeldBackSceneUnloadedBeforeActivationEndsItsLoad) {
    const auto load = scenes().LoadSceneAsync(1);
    load->SetAllowSceneActivation(false);
    test.Frames(1);
    scenes().UnloadSceneAsync(*load->GetScene());
    test.Frames(1);
    // Allowing activation after the unload must not wake anything: the load ends as failed and the
    // journal stays empty.
    load->SetAllowSceneActivation(true);
    test.Frames(1);
    EXPECT_TRUE(load->IsDone());
    EXPECT_TRUE(load->Failed());
    EXPECT_TRUE(journal.empty());
}

TEST_F(Scenes, FindObjectOfTypeLooksInTheActiveSceneFirst) {
    engine::Scene* boot = scenes().LoadScene(0);
    engine::Scene* game = scenes().LoadScene(1, engine::LoadSceneMode::Additive);
    // The boot builder adds no Keeper, so this one gives both scenes a candidate and the active
    // scene decides which is found.
    auto& bootKeeper = boot->CreateObject("K").AddComponent<Keeper>();
    Keeper* gameKeeper = game->FindObjectOfType<Keeper>();
    EXPECT_EQ(scenes().FindObjectOfType<Keeper>(), &bootKeeper);
    scenes().SetActiveScene(*game);
    EXPECT_EQ(scenes().FindObjectOfType<Keeper>(), gameKeeper);
    EXPECT_EQ(scenes().FindObjectOfType<Recorder>()->label, "game");
}

TEST(SceneRegistry, RefusesTakenIndicesAndNames) {
    testing_support::LogCapture log;
    engine::SceneRegistry registry;
    EXPECT_TRUE(registry.Register(0, "Boot", [](engine::Scene&) {}));
    EXPECT_FALSE(registry.Register(0, "Other", [](engine::Scene&) {}));
    EXPECT_FALSE(registry.RegisterNamed("Boot", [](engine::Scene&) {}));
    // The name and index are both free here; the negative index alone is refused. Scenes
    // registered by name only carry build index -1.
    EXPECT_FALSE(registry.Register(-2, "Negative", [](engine::Scene&) {}));
    EXPECT_TRUE(registry.RegisterNamed("dev:OneHoop", [](engine::Scene&) {}));
    EXPECT_EQ(registry.Find(0)->name, "Boot");
    EXPECT_EQ(registry.Find("dev:OneHoop")->buildIndex, -1);
    EXPECT_EQ(registry.Names(), (std::vector<std::string>{"Boot", "dev:OneHoop"}));
    // One line for each of the three refusals, none for the two successes.
    EXPECT_EQ(log.Size(), 3u);
}

} // namespace
