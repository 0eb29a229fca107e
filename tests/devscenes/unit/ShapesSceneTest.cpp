#include "devscenes/ShapesScene.h"
#include "engine/loop/Engine.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SceneRenderCollector.h"
#include "support/LogCapture.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// The "shapes" dev scene, built from the real templates: it must show every kind of thing the
// renderer draws.
TEST(ShapesScene, ShowsEveryPrimitiveMaterialEffectLabelAndShadow) {
    engine::EngineDefinition definition;
    definition.assetsRoot = HS_ASSETS_DIR;
    engine::Engine engine(std::move(definition));
    engine::RegisterRenderComponents(engine.Components());
    engine.Scenes().Registry().RegisterNamed("shapes", BuildShapesScene);
    testing_support::LogCapture log;
    ASSERT_TRUE(engine.Scenes().LoadScene("shapes"));
    for (int i = 0; i < 60; ++i) engine.RunFrame();
    EXPECT_EQ(log.Count("[Templates]"), 0u) << log.Text();

    engine::SceneRenderCollector collector;
    ASSERT_TRUE(collector.Collect(engine));
    const engine::RenderScene& scene = collector.Scene();
    std::set<engine::ShapeKind> kinds;
    std::set<engine::ColorMode> modes;
    bool transparent = false, tween = false, emissive = false, doubleSided = false;
    for (const engine::RenderItem& item : scene.items) {
        kinds.insert(item.shape.Kind());
        modes.insert(item.material.mode);
        transparent |= engine::Resolve(item.material).transparent;
        tween |= item.material.tween.active;
        emissive |= item.material.emission > 0.0f;
        doubleSided |= item.material.doubleSided;
    }
    EXPECT_EQ(kinds.size(), 7u) << "box, sphere, cylinder, torus, cone, quad, extrusion";
    EXPECT_EQ(modes.size(), 3u) << "solid, gradient, step fill";
    EXPECT_TRUE(transparent && tween && emissive && doubleSided);
    EXPECT_EQ(scene.lines.size(), 1u);
    EXPECT_EQ(scene.particles.size(), 3u);
    EXPECT_EQ(scene.trails.size(), 1u);
    EXPECT_EQ(scene.labels.size(), 2u);
    EXPECT_GT(scene.shadows.size(), 10u);
    EXPECT_EQ(scene.environment.fog.mode, engine::FogMode::Linear);
    EXPECT_EQ(collector.ViewCamera().position, ShapesSceneLayout::ViewCamera().position);
    // The red box the pixel test looks for stands where the layout says.
    const glm::vec3 red = ShapesSceneLayout::RedBoxCentre();
    const bool found = std::any_of(scene.items.begin(), scene.items.end(), [&](const engine::RenderItem& item) {
        return glm::distance(glm::vec3(item.world[3]), red) < 1e-4f && item.material.color.r > 0.8f &&
               item.material.color.g < 0.2f;
    });
    EXPECT_TRUE(found);
}

} // namespace
