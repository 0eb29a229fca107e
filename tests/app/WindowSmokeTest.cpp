#include "support/ReturningPlayer.h"
#include "support/Process.h"
#include "support/TempDir.h"

#include "support/TextFiles.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <memory>

namespace {

using testing_support::Rgb;

// The real window under a virtual X server: the game scene's first frames render the returning
// player's street and the screenshot shows them.
TEST(WindowSmoke, ScreenshotShowsTheStreetUnderTheSky) {
    testing_support::TempDir data;
    testing_support::WriteReturningPlayer(data.Path());
    const auto png = (data / "shot.png").string();
    const auto run = testing_support::RunProcess(
        {"xvfb-run", "-a", "-s", "-screen 0 1280x720x24", HS_GAME_BINARY, "--frames", "30", "--screenshot",
         png, "--data-dir", data.Path()},
        {"MESA_SHADER_CACHE_DISABLE=true"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("summary {\"frames\":30"), std::string::npos) << run.out;

    int width = 0, height = 0, channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels(stbi_load(png.c_str(), &width, &height, &channels, 3),
                                                           stbi_image_free);
    ASSERT_TRUE(pixels) << "no PNG at " << png;
    ASSERT_EQ(width, 1280);
    ASSERT_EQ(height, 720);
    auto at = [&](int x, int y) {
        const unsigned char* p = pixels.get() + (static_cast<size_t>(y) * width + x) * 3;
        return Rgb{p[0], p[1], p[2]};
    };
    // Above the street the top rows are sky, blue; below, the road runs grey towards the camera,
    // darker than the sky: the picture was drawn the right way up, from the first camera stand.
    const Rgb sky = at(width / 2, 2);
    const Rgb road = at(width / 2, height - 8);
    EXPECT_GT(sky.b, sky.r + 40) << sky.r << "," << sky.g << "," << sky.b;
    EXPECT_LT(std::abs(road.r - road.b), 40) << road.r << "," << road.g << "," << road.b;
    EXPECT_LT(road.r + road.g + road.b, sky.r + sky.g + sky.b);
    // The start panel is over it: its green PLAY button in the middle.
    const Rgb play = at(width / 2 - 100, 470);
    EXPECT_GT(play.g, play.r + 40) << play.r << "," << play.g << "," << play.b;
    EXPECT_GT(play.g, play.b + 40);
}

} // namespace
