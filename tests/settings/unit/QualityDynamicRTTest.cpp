/*
 * Checks a UI image that gives a camera its own texture to draw into. The tests build the same
 * small map from a JSON template, change the image's rectangle, its camera or the canvas scale,
 * and read back both ends of the link: the texture the DynamicRT holds and the targetTexture of
 * the cameras. One test also runs a frame and collects the scene, to see that a camera with a
 * texture no longer competes for the screen.
 */
#include "engine/render/RenderComponents.h"
#include "engine/render/SceneCamera.h"
#include "engine/render/SceneRenderCollector.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiHost.h"
#include "settings/DynamicRT.h"
#include "settings/QualityComponents.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace {

struct MapView {
    MapView() {
        // Both registrations come before the template is instantiated, since it names its
        // components by type. The last two numbers of the image rectangle are its width and
        // height, 200.6 by 120.9.
        engine::RegisterRenderComponents(world.engine->Components());
        RegisterQualityComponents(world.engine->Components());
        world.WriteAsset("Map.json", R"({"name": "Map", "children": [
            {"name": "Main Camera", "components": [{"type": "Camera"}]},
            {"name": "Map Camera", "components": [{"type": "Camera", "depth": 5}]},
            {"name": "Map Image", "components": [{"type": "DynamicRT", "camera": "Map Camera",
                                                   "image": [40, 40, 200.6, 120.9]}]}]})");
        root = world.OpenScene().Instantiate(world.engine->Templates().Get("Map"));
        // A failed instantiation leaves rt null, so each test asserts on it before using Camera,
        // which dereferences root unchecked.
        rt = root ? root->Find("Map Image")->GetComponent<DynamicRT>() : nullptr;
    }
    engine::SceneCamera& Camera(const char* name) const { return *root->Find(name)->GetComponent<engine::SceneCamera>(); }

    testing_support::TestEngine world;
    engine::SceneObject* root = nullptr;
    DynamicRT* rt = nullptr;
};

TEST(DynamicRT, TheCameraDrawsIntoATextureOfTheImagesPixelSizeInsteadOfTheScreen) {
    MapView view;
    ASSERT_TRUE(view.rt);
    ASSERT_TRUE(view.rt->RT());
    EXPECT_EQ(view.rt->RT()->Size(), glm::ivec2(200, 120)) << "fractions dropped";
    EXPECT_EQ(view.Camera("Map Camera").targetTexture, view.rt->RT());

    view.world.Frames(1);
    engine::SceneRenderCollector collector;
    ASSERT_TRUE(collector.Collect(*view.world.engine));
    ASSERT_EQ(collector.TextureCameras().size(), 1u);
    EXPECT_EQ(collector.TextureCameras()[0].texture, view.rt->RT());
    // The screen's camera is the other one, though the texture camera's depth is higher.
    EXPECT_EQ(collector.ViewCamera().position, view.Camera("Main Camera").ToCamera().position);
}

TEST(DynamicRT, ANewRectangleSizeRebuildsTheTextureAndAnEmptyOneLeavesNone) {
    MapView view;
    ASSERT_TRUE(view.rt);
    const auto before = view.rt->RT();
    view.rt->SetImageRect(engine::ui::Rect::FromSize({0, 0}, {64, 32}));
    ASSERT_TRUE(view.rt->RT());
    EXPECT_NE(view.rt->RT(), before);
    EXPECT_EQ(view.rt->RT()->Size(), glm::ivec2(64, 32));

    view.rt->SetImageRect(engine::ui::Rect::FromSize({0, 0}, {0.4f, 10}));
    ASSERT_TRUE(view.rt->RT());
    EXPECT_EQ(view.rt->RT()->Size(), glm::ivec2(1, 10)) << "under a pixel still makes one pixel";

    // A width of zero is not raised to one pixel as 0.4 was: the texture goes, and the camera has
    // to let go of it too.
    view.rt->SetImageRect(engine::ui::Rect::FromSize({0, 0}, {0, 10}));
    EXPECT_FALSE(view.rt->RT());
    EXPECT_FALSE(view.Camera("Map Camera").targetTexture) << "the camera draws to the screen again";
}

TEST(DynamicRT, SetupCameraMovesTheTextureToTheNewCamera) {
    MapView view;
    ASSERT_TRUE(view.rt);
    view.rt->SetupCamera(&view.Camera("Main Camera"));
    EXPECT_FALSE(view.Camera("Map Camera").targetTexture);
    EXPECT_EQ(view.Camera("Main Camera").targetTexture, view.rt->RT());
}

TEST(DynamicRT, TheCanvasScaleFactorSetsThePixelSize) {
    MapView view;
    ASSERT_TRUE(view.rt);
    // A screen twice the reference size: two pixels per design unit.
    auto host = engine::ui::UiHost::CreateHeadless({}, {2560.0f, 1440.0f});
    engine::ui::UiFrame& frame = host->BeginFrame(1.0f / 60.0f);
    view.rt->OnUi(frame);
    host->EndFrame();
    EXPECT_FLOAT_EQ(view.rt->CanvasScaleFactor(), 2.0f);
    ASSERT_TRUE(view.rt->RT());
    // The scale applies before the fraction is dropped: 200.6 * 2 = 401.2 gives 401 and 120.9 * 2
    // = 241.8 gives 241. Doubling the truncated 200x120 would give 400x240.
    EXPECT_EQ(view.rt->RT()->Size(), glm::ivec2(401, 241));
}

} // namespace
