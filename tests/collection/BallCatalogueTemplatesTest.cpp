// Every ball of the catalogue has a template that builds a ball of its type with its own look,
// and an icon painted from that look.

#include <set>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "collection/BallCollectionFixture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/SpriteAtlas.h"
#include "gameplay/BallRenderer.h"

namespace {

using namespace ball_collection_test;

// The loop boils each ball down to a tuple of colour sums, pattern size and configured pattern,
// and drops it into a set. Equal tuples collapse into one entry, so the size check at the end
// fails as soon as two balls look alike.
TEST(BallCatalogue, EveryBallHasATemplateThatBuildsItsOwnLook) {
    CollectionFixture f;
    ASSERT_NE(f.catalogue, nullptr);
    std::set<std::tuple<float, float, float, std::size_t, std::size_t>> looks;
    for (const BallConfig* config : f.catalogue->AllBalls()) {
        SCOPED_TRACE(config->prefab);
        // The fixture registered these templates from the shipped catalogue before it built the
        // collection, so a null here stops the test before anything is instantiated from it.
        const engine::TemplatePtr prefab = f.balls->GetBallPrefab(config->ballType);
        ASSERT_NE(prefab, nullptr);
        engine::SceneObject* object = f.scene.Instantiate(prefab);
        ASSERT_NE(object, nullptr);
        const Ball* ball = object->GetComponent<Ball>();
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(ball->BallType(), config->ballType);
        EXPECT_TRUE(object->CompareTag(Ball::kTag));
        EXPECT_NE(ball->NetCollider(), nullptr);
        const BallRenderer* look = ball->BallRenderer();
        ASSERT_NE(look, nullptr);
        ASSERT_NE(look->MeshRenderer(), nullptr);
        EXPECT_FALSE(look->pattern.empty());
        const glm::vec4 body = look->MeshRenderer()->material.color;
        const glm::vec4 paint = look->pattern.front().material.color;
        // Weighting the paint by ten keeps body and paint apart in one number per channel. A body
        // red of 1.0 with a paint red of 0.5 gives 6.0, while the same two colours swapped give
        // 10.5.
        looks.emplace(body.r + 10 * paint.r, body.g + 10 * paint.g, body.b + 10 * paint.b, look->pattern.size(),
                      static_cast<std::size_t>(config->look.pattern));
    }
    EXPECT_EQ(looks.size(), f.catalogue->AllBalls().size()) << "no two balls look the same";
}

// No painter is set here, so GetBallSprite paints within the call and the sprite is in the atlas
// when it returns.
TEST(BallCatalogue, IconsArePaintedFromTheLookUnderTheIconPath) {
    CollectionFixture f;
    engine::ui::SpriteAtlas atlas;
    f.balls->SetIconAtlas(&atlas);
    const BallSprite* starter = f.balls->GetBallSprite(BallType::Ball01_Starter);
    const BallSprite* clock = f.balls->GetBallSprite(BallType::Ball14_RingClock);
    ASSERT_NE(starter, nullptr);
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(starter->name, "Balls/Icons/Ball01_Starter");
    EXPECT_TRUE(atlas.Has(starter->name));
    EXPECT_EQ(f.balls->GetBallSprite(BallType::Ball01_Starter), starter) << "painted once";

    const engine::ui::SpriteImage& image = *starter->image;
    ASSERT_GT(image.width, 16);
    // Pixels are four bytes, RGBA, stored row by row. In an image 64 wide, pixel (2, 1) starts at
    // byte (64 + 2) * 4 = 264, and index 3 from there is its alpha.
    auto pixel = [&](const engine::ui::SpriteImage& i, int x, int y) { return &i.rgba[(static_cast<std::size_t>(y) * i.width + x) * 4]; };
    EXPECT_EQ(pixel(image, 0, 0)[3], 0) << "a clear corner";
    const std::uint8_t* middle = pixel(image, image.width / 2, image.height / 2);
    EXPECT_EQ(middle[3], 255);
    EXPECT_GT(middle[0], middle[2]) << "the starter ball is orange";
    EXPECT_NE(starter->image->rgba, clock->image->rgba);
}

TEST(BallCatalogue, IconsAskedForByNameArePaintedOnAWorkerAndJoinTheAtlasWhenDelivered) {
    CollectionFixture f;
    engine::ui::SpriteAtlas atlas;
    f.balls->SetIconAtlas(&atlas);
    // With a painter set, BallSpriteName queues the picture as an engine task. It reaches the
    // atlas when a frame delivers the finished task, which is what Frames(1) below does.
    f.balls->SetIconPainter(&f.test.engine->Tasks());
    const std::string name = f.balls->BallSpriteName(BallType::Ball14_RingClock);
    EXPECT_EQ(name, "Balls/Icons/Ball14_RingClock") << "the name at once";
    EXPECT_FALSE(atlas.Has(name)) << "the picture only once it is delivered";
    EXPECT_EQ(f.balls->BallSpriteName(BallType::Ball14_RingClock), name) << "asked again while painting";
    f.test.Frames(1);
    EXPECT_TRUE(atlas.Has(name));
    const BallSprite* painted = f.balls->GetBallSprite(BallType::Ball14_RingClock);
    ASSERT_NE(painted, nullptr);
    EXPECT_EQ(f.test.engine->Tasks().Pending(), 0u) << "painted once";
    // Wire value 10 belongs to no ball type, so there is no icon to name and the answer is an
    // empty string.
    EXPECT_TRUE(f.balls->BallSpriteName(profile::FromWire<BallType>(10)).empty());
}

TEST(BallCatalogue, APaintingDeliveredAfterTheCollectionWentIsDropped) {
    CollectionFixture f;
    engine::ui::SpriteAtlas atlas;
    f.balls->SetIconAtlas(&atlas);
    f.balls->SetIconPainter(&f.test.engine->Tasks());
    const std::string name = f.balls->BallSpriteName(BallType::Ball01_Starter);
    // The collection goes away between the request and the frame that would deliver the picture.
    // The atlas and the task queue live on, so the delivery has to notice that its collection is
    // gone instead of writing through it.
    f.balls.reset();
    f.test.Frames(1);
    EXPECT_FALSE(atlas.Has(name));
}

} // namespace
