/*
 * Draws small scenes through a real renderer and checks a few pixels and frame counters against
 * loose bounds, which leave room for shading and rounding. The fixture's tests share one renderer,
 * created after the window and released when the suite ends, while tests that depend on a fresh
 * cache or a special font build their own. A test fills a scene, draws it into a 160 x 120 image
 * and samples points worked out from the camera's position and view angle. Frame statistics are
 * read after the draw they describe, since the next draw replaces them.
 */
#include "GlHarness.h"

#include "engine/render/ParticlePresets.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Trail.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace render_testing;
using engine::Material;
using engine::RenderItem;
using engine::RenderScene;
using engine::Shape;

constexpr int kWidth = 160, kHeight = 120;
constexpr int kCentreX = kWidth / 2, kCentreY = kHeight / 2;

RenderItem Item(Shape shape, glm::vec4 color, glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f)) {
    RenderItem item;
    item.shape = std::move(shape);
    item.material.color = color;
    // Scales first and then translates, so the scale does not move the item: a unit box scaled by
    // 10 at x = 9 spans 4 to 14.
    item.world = glm::scale(glm::translate(glm::mat4(1.0f), position), scale);
    return item;
}

// One renderer for the suite: compiling its shaders is the slow part of a test.
class Pixels : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // The window comes first because the renderer's shaders need a current GL context to
        // compile.
        ASSERT_TRUE(SharedWindow());
        renderer = std::make_unique<engine::Renderer>();
        std::string error;
        ASSERT_TRUE(renderer->Initialize(error)) << error;
    }
    // Released here and not at program exit, where the window, built later than this static
    // pointer, would be destroyed first and leave the renderer without its context.
    static void TearDownTestSuite() { renderer.reset(); }

    engine::Image Draw(const RenderScene& scene, const engine::Camera& camera, int samples = 0) {
        return RenderToImage(*renderer, scene, camera, {kWidth, kHeight}, samples);
    }

    static std::unique_ptr<engine::Renderer> renderer;
    // Five metres out on +z and looking down -z, so +x is to the right in the image and a larger z
    // is nearer.
    const engine::Camera front = LookingAt({0, 0, 5}, {0, 0, 0});
};

std::unique_ptr<engine::Renderer> Pixels::renderer;

TEST_F(Pixels, ARedBoxRendersRedAtItsCentre) {
    RenderScene scene;
    scene.items.push_back(Item(Shape::Box({1, 1, 1}), {1, 0, 0, 1}, {0, 0, 0}));
    // Covers both a plain and a multisampled target, whose pixels must be resolved before they can
    // be read.
    for (int samples : {0, 4}) {
        const engine::Image image = Draw(scene, front, samples);
        const Rgb centre = Pixel(image, kCentreX, kCentreY);
        EXPECT_GT(centre.r, 150) << samples << " samples";
        EXPECT_LT(centre.g, 20);
        EXPECT_LT(centre.b, 20);
        EXPECT_LT(Distance(Pixel(image, 2, 2), {0, 0, 0}), 3.0);   // the background stays clear
    }
}

TEST_F(Pixels, TheSkyFillsTheBackgroundFromTopColourToHorizon) {
    RenderScene scene;
    scene.environment.sky.top = {0.1f, 0.3f, 0.9f};
    scene.environment.sky.horizon = {1.0f, 0.8f, 0.6f};
    scene.environment.sky.sunGlow = 0.0f;
    engine::Camera camera = front;
    camera.background = engine::CameraBackground::Sky;
    // Tilted up by half the 55 degree view (and a little): the bottom edge just above the horizon.
    camera.LookAt({0, 5.0f * std::tan(glm::radians(28.0f)), 0});
    const engine::Image image = Draw(scene, camera);
    // Row 0 is the top of the image. With a pitch of 28 degrees and half a view of 27.5, the rows
    // run from about 55.5 degrees above the horizon down to 0.5.
    const Rgb top = Pixel(image, kCentreX, 0), bottom = Pixel(image, kCentreX, kHeight - 1);
    EXPECT_GT(top.b, top.r + 80) << top.r << "," << top.g << "," << top.b;
    EXPECT_GT(bottom.r, bottom.b) << bottom.r << "," << bottom.g << "," << bottom.b;
    // Every pixel is sky: nothing is left at the black it would be with no background.
    for (int y = 0; y < kHeight; y += 7)
        for (int x = 0; x < kWidth; x += 7) ASSERT_GT(Pixel(image, x, y).b, 100) << x << "," << y;
}

TEST_F(Pixels, ASolidBackgroundIsTheCameraClearColour) {
    const engine::Image image = Draw(RenderScene{}, LookingAt({0, 0, 5}, {0, 0, 0}, {0.2f, 0.6f, 0.4f}));
    // The expected colour is (51, 153, 102). A limit of 2 lets each channel be off by one, which
    // is a distance of about 1.73.
    EXPECT_LT(Distance(Pixel(image, 10, 100), ToRgb({0.2f, 0.6f, 0.4f})), 2.0);
}

TEST_F(Pixels, FogTintsFarObjectsTowardTheFogColour) {
    const glm::vec3 fogColor{1.0f, 0.6f, 0.8f};
    RenderScene scene;
    scene.environment.fog = {engine::FogMode::Linear, fogColor, 5.0f, 80.0f, 0.0f};
    // Two boxes that cover the same part of the view, one 4 m away and one 40 m away.
    scene.items.push_back(Item(Shape::Box({1, 1, 1}), {0.1f, 0.4f, 0.2f, 1}, {-0.9f, 0, 1}));
    // Ten times the size at ten times the distance, mirrored to the right: -0.9 / 4 and 9 / 40 are
    // the same slope. The front faces are 3.5 m and 35 m away, so the near one lies before the 5 m
    // at which the fog starts.
    scene.items.push_back(Item(Shape::Box({1, 1, 1}), {0.1f, 0.4f, 0.2f, 1}, {9.0f, 0, -35}, glm::vec3(10.0f)));
    const engine::Image image = Draw(scene, front);
    const Rgb nearBox = Pixel(image, kCentreX - 30, kCentreY), farBox = Pixel(image, kCentreX + 35, kCentreY);
    // The far box must be closer to the fog colour by more than 60 units, not just by a rounding
    // step.
    EXPECT_LT(Distance(farBox, ToRgb(fogColor)) + 60.0, Distance(nearBox, ToRgb(fogColor)));

    // A material that opts out of fog keeps its colour at the same distance.
    scene.items[1].material.fogged = false;
    const Rgb clearFar = Pixel(Draw(scene, front), kCentreX + 35, kCentreY);
    EXPECT_LT(Distance(clearFar, nearBox), 25.0);
}

TEST_F(Pixels, ATransparentObjectBlendsWithWhatIsBehindIt) {
    RenderScene scene;
    scene.items.push_back(Item(Shape::Box({2, 2, 0.2f}), {1, 0, 0, 1}, {0, 0, -1}));
    scene.items.push_back(Item(Shape::Box({1, 1, 0.1f}), {0, 0, 1, 0.5f}, {0, 0, 1}));
    const Rgb centre = Pixel(Draw(scene, front), kCentreX, kCentreY);
    // An even blend of full red and full blue would be about 128 in both channels; 70 leaves room
    // for shading.
    EXPECT_GT(centre.r, 70);
    EXPECT_GT(centre.b, 70);
    EXPECT_LT(centre.g, 30);
}

TEST_F(Pixels, TransparentObjectsLookTheSameWhateverOrderTheyAreGivenIn) {
    RenderScene scene;
    scene.items.push_back(Item(Shape::Box({1, 1, 0.1f}), {0, 1, 0, 0.6f}, {0, 0, 1}));
    scene.items.push_back(Item(Shape::Box({1, 1, 0.1f}), {0, 0, 1, 0.6f}, {0, 0, -1}));
    // The camera is at z = 5, so green at z = 1 is in front of blue at z = -1. Blended from back
    // to front, green weighs 0.6 and blue 0.4 * 0.6 = 0.24. Drawn the other way round, the weights
    // would trade places.
    const Rgb given = Pixel(Draw(scene, front), kCentreX, kCentreY);
    std::swap(scene.items[0], scene.items[1]);
    const Rgb swapped = Pixel(Draw(scene, front), kCentreX, kCentreY);
    EXPECT_LT(Distance(given, swapped), 3.0);
    EXPECT_GT(given.g, given.b);   // the nearer, green one is on top
}

TEST_F(Pixels, ALinesAlphaFadesAlongIt) {
    engine::LineStrip line;
    line.points = {{-2, 0, 0}, {2, 0, 0}};
    line.width = 0.5f;
    line.gradient = engine::Gradient::Fade({1, 1, 1, 1}, {1, 1, 1, 0});
    RenderScene scene;
    // The scene holds a pointer, so the line must outlive the draw.
    scene.lines.push_back(&line);
    const engine::Image image = Draw(scene, front);
    // The line spans x 2.0 .. 4.0 m of a 5 m view: sample it at 10%, 50% and 90% of its length.
    const int start = kCentreX - 36, middle = kCentreX, end = kCentreX + 36;
    // At 5 m a metre covers about 23 pixels, so 36 pixels are about 1.56 m, or 11% in from either
    // end of the 4 m line. White over black at alpha 0.89, 0.5 and 0.11 gives roughly 227, 128 and
    // 28, which the bounds below bracket.
    const int a = Pixel(image, start, kCentreY).g, b = Pixel(image, middle, kCentreY).g, c = Pixel(image, end, kCentreY).g;
    EXPECT_GT(a, 200);
    EXPECT_GT(a, b + 40);
    EXPECT_GT(b, c + 40);
    EXPECT_LT(c, 90);
    EXPECT_GT(renderer->LastFrameStats().drawCalls, 0);
}

TEST_F(Pixels, StepFillPaintsTheSecondColourDownFromTheTop) {
    RenderScene scene;
    RenderItem house = Item(Shape::Box({1.5f, 3, 1}), {1, 0, 0, 1}, {0, 0, 0});
    house.material.mode = engine::ColorMode::StepFill;
    house.material.color2 = {0, 0, 1, 1};
    house.material.step = 0.5f;
    scene.items.push_back(house);
    const engine::Image half = Draw(scene, front);
    // The front face is 4.5 m away, where 25 pixels are about 1 m. On a box 3 m high the samples
    // sit at about 0.83 and 0.17 of its height, on either side of the 0.5 step.
    const Rgb upper = Pixel(half, kCentreX, kCentreY - 25), lower = Pixel(half, kCentreX, kCentreY + 25);
    EXPECT_GT(upper.b, upper.r + 100);
    EXPECT_GT(lower.r, lower.b + 100);

    // The second colour shows above the step, so at 1 the boundary is the top edge and the sample
    // at 0.83 keeps the first colour.
    scene.items[0].material.step = 1.0f;   // nothing painted yet
    const Rgb unpainted = Pixel(Draw(scene, front), kCentreX, kCentreY - 25);
    EXPECT_GT(unpainted.r, unpainted.b + 100);
}

TEST_F(Pixels, AColourTweenShowsItsBlendAtTheProgressTheCallerSet) {
    RenderScene scene;
    RenderItem box = Item(Shape::Box({1, 1, 1}), {1, 1, 1, 1}, {0, 0, 0});
    box.material.emission = 1.0f;   // unlit, so the pixel is the colour itself
    box.material.fogged = false;
    // Halfway from red to blue is (0.5, 0, 0.5), which is (128, 0, 128) in bytes. The white base
    // colour must not show through.
    box.material.tween = {true, engine::MaterialColor::Color, {1, 0, 0, 1}, {0, 0, 1, 1}, 0.5f, engine::Easing::Linear};
    scene.items.push_back(box);
    const Rgb centre = Pixel(Draw(scene, front), kCentreX, kCentreY);
    EXPECT_LT(Distance(centre, {128, 0, 128}), 4.0);
}

TEST_F(Pixels, AMissingTextureShowsMagentaAndIsLoggedOnce) {
    LogCapture log;
    RenderScene scene;
    RenderItem box = Item(Shape::Box({1, 1, 1}), {1, 1, 1, 1}, {0, 0, 0});
    box.material.texture = "no/such/texture";
    box.material.emission = 1.0f;
    scene.items.push_back(box);
    // The first draw meets the missing texture and logs it; the second shows that the line is not
    // repeated. The capture has to be in place before either.
    Draw(scene, front);
    const Rgb centre = Pixel(Draw(scene, front), kCentreX, kCentreY);
    EXPECT_GT(centre.r, 140);
    EXPECT_GT(centre.b, 140);
    EXPECT_LT(centre.g, 10);
    EXPECT_EQ(log.Count("no/such/texture"), 1);
}

TEST_F(Pixels, ParticlesTrailsAndShadowsShowWhereTheyAre) {
    RenderScene scene;
    scene.items.push_back(Item(Shape::Quad({20, 20}), {0.9f, 0.9f, 0.9f, 1}, {0, -1, 0}));
    scene.shadows.push_back({{-1.2f, -1.0f, 0.0f}, 0.6f, 0.8f});
    engine::ParticleSystem sparks(engine::particle_presets::Burst(), 5);
    sparks.SetPose({1.2f, 0.8f, 0.0f});
    sparks.Emit(40);
    // A short step lets the sparks spread from the emitter while the 40 of them are still alive,
    // as the count below expects.
    sparks.Update(0.1f);
    engine::TrailDefinition trailDefinition;
    trailDefinition.width = 0.3f;
    trailDefinition.colorOverAge = engine::Gradient::Solid({0, 0.2f, 1, 1});
    engine::Trail trail(trailDefinition);
    // Lays eleven points from x = -1.5 to 1.5 while the time argument runs from 0 to 0.1.
    for (int i = 0; i <= 10; ++i) trail.Update({-1.5f + 0.3f * i, 0.9f, 0}, i * 0.01f);
    // The scene keeps pointers to the sparks and the trail, so both must live until the draw is
    // done.
    scene.particles.push_back(&sparks);
    scene.trails.push_back(&trail);

    const engine::Camera camera = LookingAt({0, 0.5f, 5}, {0, 0, 0}, {0, 0, 0});
    const engine::Image image = Draw(scene, camera);
    const Rgb ground = Pixel(image, kCentreX, kHeight - 5);
    const auto& stats = renderer->LastFrameStats();
    EXPECT_EQ(stats.particles, 40);
    // The shadow darkens the ground under it.
    int darkest = 255;
    // The row must lie on the ground, because the black background would pass for a shadow. Row 80
    // looks about 15 degrees down and meets y = -1 near z = -0.4, well within the shadow's 0.6
    // around z = 0.
    for (int x = 0; x < kCentreX; ++x) darkest = std::min(darkest, Pixel(image, x, kCentreY + 20).g);
    EXPECT_LT(darkest, ground.g - 60);
    // The blue trail crosses the view above the centre.
    int blue = 0;
    // Blue minus red is near zero for grey or white, so a bright spark or the ground cannot pass
    // for the trail.
    for (int y = 0; y < kCentreY; ++y) blue = std::max(blue, Pixel(image, kCentreX - 20, y).b - Pixel(image, kCentreX - 20, y).r);
    EXPECT_GT(blue, 120);
    // The burst lights up pixels around its emitter.
    int bright = 0;
    // The trail also crosses this quarter but has no red, so it cannot raise the result. The
    // ground's far edge, 1.5 m below and 15 m off, falls on the middle row and stays out of the
    // scan.
    for (int y = 0; y < kCentreY; ++y)
        for (int x = kCentreX; x < kWidth; ++x) bright = std::max(bright, Pixel(image, x, y).r);
    EXPECT_GT(bright, 150);
}

TEST_F(Pixels, ObjectsOutsideTheViewOrItsLayersAreNotDrawn) {
    RenderScene scene;
    scene.items.push_back(Item(Shape::Box({1, 1, 1}), {1, 0, 0, 1}, {0, 0, 20}));   // behind the camera
    RenderItem hidden = Item(Shape::Box({1, 1, 1}), {1, 0, 0, 1}, {0, 0, 0});
    hidden.layer = 4;
    scene.items.push_back(hidden);
    engine::Camera camera = front;
    // The mask leaves out 4, so the box in plain view is rejected by its layer alone.
    camera.cullingMask = 1 | 2;
    const engine::Image image = Draw(scene, camera);
    EXPECT_LT(Pixel(image, kCentreX, kCentreY).r, 5);
    // Both reasons for rejection share one counter. The zero draw calls also show that clearing to
    // a solid colour is not counted as one.
    EXPECT_EQ(renderer->LastFrameStats().itemsCulled, 2);
    EXPECT_EQ(renderer->LastFrameStats().drawCalls, 0);
}

TEST(MeshCache, BuildsEachDistinctShapeOnce) {
    ASSERT_TRUE(SharedWindow());
    // Uses its own renderer, since the suite's shared one may already hold meshes from other tests
    // and the count below is exact.
    engine::Renderer renderer;
    std::string error;
    ASSERT_TRUE(renderer.Initialize(error)) << error;
    RenderScene scene;
    for (int i = 0; i < 3; ++i) scene.items.push_back(Item(Shape::House(2, 2, 1, 2), {1, 1, 1, 1}, {i - 1.0f, -1, 0}));
    scene.items.push_back(Item(Shape::Sphere(0.3f), {1, 1, 1, 1}, {0, 1, 0}));
    const engine::Camera camera = LookingAt({0, 0, 6}, {0, 0, 0});
    // Draws twice so that a mesh rebuilt per frame would show in the count. Three equal houses and
    // a sphere make two meshes, yet four draw calls, because sharing a mesh does not merge items.
    // The statistics cover one frame, hence 4 and not 8.
    RenderToImage(renderer, scene, camera);
    RenderToImage(renderer, scene, camera);
    EXPECT_EQ(renderer.MeshCount(), 2u);
    EXPECT_EQ(renderer.LastFrameStats().itemsDrawn, 4);
    EXPECT_EQ(renderer.LastFrameStats().drawCalls, 4);
}

TEST(Labels, WithAMissingFontStillShowTheirTextInTheDefaultFontAndLogOnce) {
    ASSERT_TRUE(SharedWindow());
    // Starts before the renderer exists, so a message about the font is caught whether it comes
    // during setup or while drawing.
    LogCapture log;
    engine::RendererDefinition definition;
    definition.fontPath = "/no/such/font.ttf";
    engine::Renderer renderer(definition);
    std::string error;
    ASSERT_TRUE(renderer.Initialize(error)) << error;
    RenderScene scene;
    engine::Label label;
    label.text = "+3$";
    label.height = 1.5f;
    label.color = {1, 1, 1, 1};
    label.outlineWidth = 0.0f;
    scene.labels.push_back(label);
    const engine::Camera camera = LookingAt({0, 0, 5}, {0, 0, 0});
    RenderToImage(renderer, scene, camera);
    const engine::Image image = RenderToImage(renderer, scene, camera);
    int white = 0;
    // Each comparison adds 0 or 1, so the sum is the number of bright pixels out of 19,200.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) white += Pixel(image, x, y).g > 200;
    EXPECT_GT(white, 200);
    EXPECT_EQ(log.Count("/no/such/font.ttf"), 1);
    EXPECT_EQ(renderer.LastFrameStats().labels, 1);
}

} // namespace
