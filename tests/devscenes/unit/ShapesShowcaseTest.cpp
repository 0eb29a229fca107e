#include "devscenes/ShapesShowcase.h"
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(ShapesShowcase, HoldsEveryKindOfRenderData) {
    ShapesShowcase showcase;
    for (int i = 0; i < 30; ++i) showcase.Update(1.0f / 60.0f);
    engine::RenderScene scene;
    showcase.Fill(scene);

    std::set<engine::ShapeKind> kinds;
    std::set<engine::ColorMode> modes;
    bool transparent = false, tween = false, emissive = false;
    for (const auto& item : scene.items) {
        kinds.insert(item.shape.Kind());
        modes.insert(item.material.mode);
        transparent |= engine::Resolve(item.material).transparent;
        tween |= item.material.tween.active;
        emissive |= item.material.emission > 0.0f;
    }
    EXPECT_EQ(kinds.size(), 7u);
    EXPECT_EQ(modes.size(), 3u);
    EXPECT_TRUE(transparent && tween && emissive);
    EXPECT_FALSE(scene.shadows.empty());
    EXPECT_FALSE(scene.labels.empty());
    ASSERT_EQ(scene.lines.size(), 1u);
    ASSERT_EQ(scene.trails.size(), 1u);
    EXPECT_GT(scene.trails[0]->Points().size(), 2u);
    std::set<engine::ParticleLook> looks;
    for (const auto* system : scene.particles) {
        looks.insert(system->Definition().look);
        EXPECT_FALSE(system->Particles().empty());
    }
    EXPECT_EQ(looks.size(), 3u);
    EXPECT_NE(scene.environment.fog.mode, engine::FogMode::Off);
}

} // namespace
