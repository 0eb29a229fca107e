/*
 * Renders small scenes off screen and checks the effects of a frame by reading pixels back. Frame
 * draws into a fresh target and returns the image, and most tests draw the same scene with an
 * effect on and off and compare brightness or colour. All tests share one renderer, which the
 * fixture creates once a window exists. The limits leave room for small rounding differences
 * between drivers.
 */
#include "GlHarness.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using namespace render_testing;

// With this size the tests use pixel (80, 60) as the centre and (159, 119) as the far corner.
constexpr glm::ivec2 kSize{160, 120};

// The picture RenderFrame leaves in a target of kSize that was bound when it was called.
engine::Image Frame(engine::Renderer& renderer, const engine::RenderScene& scene, const engine::Camera& camera,
                    const engine::FrameEffects& effects) {
    std::string error;
    auto target = engine::RenderTarget::Create(kSize, 0, error);
    if (!target) {
        ADD_FAILURE() << error;
        return {};
    }
    // The target has to be bound before the call, because RenderFrame leaves its result in
    // whatever target is bound at that time. The picture is read before the window is bound again.
    target->Bind();
    renderer.RenderFrame(scene, camera, effects, kSize);
    engine::Image image = target->Read();
    engine::RenderTarget::BindWindow();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    return image;
}

// Integer brightness from 0 to 255. The weights add up to 1000, so white stays 255, while pure
// green gives 587 * 255 / 1000 = 149.
int Luma(Rgb c) { return (c.r * 299 + c.g * 587 + c.b * 114) / 1000; }

// A white card turned 20 degrees in front of a black background: its long edges are slanted,
// so without smoothing they are staircases of fully white or fully black pixels.
engine::RenderScene SlantedCard() {
    engine::RenderScene scene;
    engine::RenderItem card;
    card.shape = engine::Shape::Box({1.6f, 1.0f, 0.05f});
    card.material.color = {1.0f, 1.0f, 1.0f, 1.0f};
    card.material.emission = 1.0f;
    // The turn is about the z axis, along which the test cameras look at the card, so it keeps
    // facing them and only its outline becomes slanted.
    card.world = glm::rotate(glm::mat4(1.0f), glm::radians(20.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    scene.items.push_back(card);
    scene.environment.fog.mode = engine::FogMode::Off;
    return scene;
}

class FramePasses : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // The window comes first, since the renderer's GL calls need a current context. If either
        // step fails, the assertion ends the setup.
        ASSERT_TRUE(SharedWindow());
        renderer = std::make_unique<engine::Renderer>();
        std::string error;
        ASSERT_TRUE(renderer->Initialize(error)) << error;
    }
    // Destroys the renderer at the end of the suite instead of leaving it to static destruction,
    // when the GL context might already be gone.
    static void TearDownTestSuite() { renderer.reset(); }
    static std::unique_ptr<engine::Renderer> renderer;
};
std::unique_ptr<engine::Renderer> FramePasses::renderer;

// Pixels that are neither background nor card: the in-between shades along the edges.
int InBetweenPixels(const engine::Image& image) {
    int count = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const int luma = Luma(Pixel(image, x, y));
            // Both limits are exclusive, so shades from 41 to 214 count and nearly black or nearly
            // white pixels do not.
            if (luma > 40 && luma < 215) ++count;
        }
    return count;
}

TEST_F(FramePasses, AntiAliasingBlendsTheStaircaseOfASlantedEdge) {
    const engine::RenderScene scene = SlantedCard();
    const engine::Camera camera = LookingAt({0, 0, 3}, {0, 0, 0});
    engine::FrameEffects plain, smoothed;
    smoothed.antiAliasing = true;
    const engine::Image hard = Frame(*renderer, scene, camera, plain);
    const engine::Image soft = Frame(*renderer, scene, camera, smoothed);
    const int before = InBetweenPixels(hard), after = InBetweenPixels(soft);
    // The card's outline is some 300 pixels long; most edge pixels get an in-between shade.
    EXPECT_LT(before, 40);
    // The comparison is relative to the plain frame: if that has 10 such pixels, the smoothed one
    // needs at least 131.
    EXPECT_GT(after, before + 120);
    // Away from the edges nothing changes: the card's middle and the background's corner.
    EXPECT_LT(Distance(Pixel(hard, 80, 60), Pixel(soft, 80, 60)), 3.0);
    EXPECT_LT(Distance(Pixel(hard, 2, 2), Pixel(soft, 2, 2)), 3.0);
}

TEST_F(FramePasses, TheVignetteDarkensTheCornersAndLeavesTheCentre) {
    engine::RenderScene empty;
    const engine::Camera camera = LookingAt({0, 0, 3}, {0, 0, 0}, {0.6f, 0.6f, 0.6f});
    engine::FrameEffects plain, graded;
    engine::PostProcessSettings post;
    post.vignette.intensity = 0.5f;
    post.vignette.smoothness = 0.6f;
    graded.postProcessing = post;
    const engine::Image flat = Frame(*renderer, empty, camera, plain);
    const engine::Image vignetted = Frame(*renderer, empty, camera, graded);
    // Shows first that the plain background is even, so a darker corner in the other frame can
    // only come from the vignette.
    EXPECT_LT(Distance(Pixel(flat, 0, 0), Pixel(flat, 80, 60)), 3.0);
    EXPECT_LT(Distance(Pixel(vignetted, 80, 60), Pixel(flat, 80, 60)), 3.0);
    for (const glm::ivec2 corner : {glm::ivec2(0, 0), glm::ivec2(159, 0), glm::ivec2(0, 119), glm::ivec2(159, 119)}) {
        // Each corner must lose more than 40 percent of its brightness: if the plain one reads
        // 153, the other has to be below 91.8.
        EXPECT_LT(Luma(Pixel(vignetted, corner.x, corner.y)), Luma(Pixel(flat, corner.x, corner.y)) * 0.6)
            << corner.x << ", " << corner.y;
    }
}

TEST_F(FramePasses, GradingWithoutSaturationTurnsAColourGrey) {
    engine::RenderScene empty;
    const engine::Camera camera = LookingAt({0, 0, 3}, {0, 0, 0}, {0.9f, 0.2f, 0.2f});
    engine::FrameEffects grey;
    engine::PostProcessSettings post;
    post.grading.saturation = 0.0f;
    grey.postProcessing = post;
    const Rgb centre = Pixel(Frame(*renderer, empty, camera, grey), 80, 60);
    // Grey means equal channels, so red is compared with green and green with blue, with 2 steps
    // of tolerance for rounding. The background starts out clearly red.
    EXPECT_NEAR(centre.r, centre.g, 2);
    EXPECT_NEAR(centre.g, centre.b, 2);
}

TEST_F(FramePasses, ALowerRenderScaleDrawsTheSceneSmallerAndFillsTheFrame) {
    const engine::RenderScene scene = SlantedCard();
    const engine::Camera camera = LookingAt({0, 0, 3}, {0, 0, 0});
    engine::FrameEffects full, half;
    half.renderScale = 0.5f;
    const engine::Image sharp = Frame(*renderer, scene, camera, full);
    // The half-scale frame must be drawn last, because the statistics read below describe the
    // latest frame. Half of 160 by 120 gives the expected 80 by 60, while the image itself keeps
    // its full size.
    const engine::Image scaled = Frame(*renderer, scene, camera, half);
    EXPECT_EQ(renderer->LastFrameStats().sceneSize, glm::ivec2(80, 60));
    EXPECT_GT(Luma(Pixel(scaled, 80, 60)), 200);   // the card, still in the middle
    EXPECT_LT(Luma(Pixel(scaled, 2, 2)), 20);      // the background, still in the corner
    EXPECT_NE(InBetweenPixels(sharp), InBetweenPixels(scaled));   // scaled up: softer edges
}

TEST_F(FramePasses, BlobShadowsCanBeLeftOut) {
    engine::RenderScene scene;
    scene.shadows.push_back({{0.0f, 0.0f, 0.0f}, 1.0f, 0.9f});
    // The camera looks down on the shadow from above, with a small z offset so that the view is
    // not exactly vertical. The white background makes the shadow the only dark thing at the
    // centre.
    const engine::Camera camera = LookingAt({0, 3, 0.01f}, {0, 0, 0}, {1.0f, 1.0f, 1.0f});
    engine::FrameEffects with, without;
    without.blobShadows = false;
    EXPECT_LT(Luma(Pixel(Frame(*renderer, scene, camera, with), 80, 60)), 200);
    EXPECT_GT(Luma(Pixel(Frame(*renderer, scene, camera, without), 80, 60)), 250);
}

TEST_F(FramePasses, ARenderTextureHoldsWhatItsCameraSaw) {
    engine::RenderScene empty;
    const engine::Camera camera = LookingAt({0, 0, 3}, {0, 0, 0}, {0.0f, 0.8f, 0.0f});
    engine::RenderTexture texture({32, 16});
    EXPECT_EQ(texture.NativeTexture(), 0u) << "no GL objects before the first draw";
    renderer->RenderToTexture(empty, camera, {}, texture);
    ASSERT_NE(texture.NativeTexture(), 0u);
    // Four bytes per pixel make 2048 bytes in all, and the last pixel starts at 2044.
    std::vector<std::uint8_t> pixels(32 * 16 * 4);
    glBindTexture(GL_TEXTURE_2D, texture.NativeTexture());
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    const std::size_t last = pixels.size() - 4;
    EXPECT_LT(pixels[0], 5);
    // A green of 0.8 is stored as 0.8 * 255 = 204. Checking the first and the last pixel shows
    // that the picture reaches both ends of the texture.
    EXPECT_NEAR(pixels[1], 204, 3);
    EXPECT_NEAR(pixels[last + 1], 204, 3);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
