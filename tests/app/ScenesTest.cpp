#include "Summary.h"
#include "engine/render/ShapesScene.h"
#include "support/Process.h"
#include "support/TempDir.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <fstream>
#include <memory>

namespace {

using app_testing::SummaryOf;
using testing_support::ReadWhole;
using testing_support::RunProcess;
using testing_support::TempDir;

struct SceneCase {
    const char* scene;
    const char* activePanel;
};

class DevScenes : public testing::TestWithParam<SceneCase> {};

TEST_P(DevScenes, OpenDirectlyByNameAndRunHeadless) {
    TempDir data;
    const auto run = RunProcess({HS_GAME_BINARY, "--headless", "--frames", "30", "--scene", GetParam().scene,
                                 "--data-dir", data.Path()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto summary = SummaryOf(run.out);
    ASSERT_TRUE(summary.is_object()) << run.out;
    EXPECT_EQ(summary["activeScene"], GetParam().scene);
    EXPECT_EQ(summary["activePanel"], GetParam().activePanel);
    EXPECT_EQ(run.err.find("[Templates]"), std::string::npos) << "every template loads: " << run.err;
    EXPECT_EQ(run.err.find("[Boot]"), std::string::npos) << "no boot on the way";
}

INSTANTIATE_TEST_SUITE_P(Scenes, DevScenes,
                         testing::Values(SceneCase{"shapes", ""}, SceneCase{"widgets", ""},
                                         SceneCase{"panel:PanelStart", "PanelStart"}, SceneCase{"panel:Popup", ""},
                                         SceneCase{"Game", "PanelStart"}),
                         [](const testing::TestParamInfo<SceneCase>& info) {
                             std::string name = info.param.scene;
                             std::erase(name, ':');
                             return name;
                         });

TEST(Replay, TheRecordingOfAReplayedRunHoldsItsGoodLinesAndEachBadLineIsReportedOnce) {
    TempDir data;
    const auto replay = data / "shot.txt", record = data / "again.txt";
    std::ofstream(replay) << "# a shot\n"
                             "2 move 600 300\n"
                             "3 down 600 300\n"
                             "fast down 1 2\n"   // line 4
                             "5 move 610.5 320\n"
                             "6 drag 610 330\n"  // line 6
                             "7 up 612 340.25\n"
                             "9 up 1\n";         // line 8
    const auto run = RunProcess({HS_GAME_BINARY, "--headless", "--frames", "12", "--replay", replay.string(), "--record",
                                 record.string(), "--data-dir", data.Path()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const char* line : {"shot.txt:4:", "shot.txt:6:", "shot.txt:8:"}) {
        const auto at = run.err.find(line);
        EXPECT_NE(at, std::string::npos) << line << "\n" << run.err;
        EXPECT_EQ(run.err.find(line, at + 1), std::string::npos) << line << " reported once";
    }
    std::string recorded = ReadWhole(record);
    recorded.erase(0, recorded.find('\n') + 1);   // its comment line
    EXPECT_EQ(recorded, "2 move 600 300\n3 down 600 300\n5 move 610.5 320\n7 up 612 340.25\n");
}

TEST(Replay, ATapOnPlayInTheStartPanelPlaysOnce) {
    TempDir data;
    const auto replay = data / "tap.txt";
    std::ofstream(replay) << "40 move 640 485\n41 down 640 485\n43 up 640 485\n";
    const auto run = RunProcess({HS_GAME_BINARY, "--headless", "--frames", "60", "--replay", replay.string(),
                                 "--data-dir", data.Path()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto play = run.err.find("[Game] Play");
    ASSERT_NE(play, std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("[Game] Play", play + 1), std::string::npos) << "once";
}

TEST(Replay, YesOnTheQuitPopupEndsTheRun) {
    TempDir data;
    const auto replay = data / "quit.txt";
    std::ofstream(replay) << "30 move 490 477\n31 down 490 477\n33 up 490 477\n";
    const auto run = RunProcess({HS_GAME_BINARY, "--headless", "--frames", "200", "--scene", "panel:Popup", "--replay",
                                 replay.string(), "--data-dir", data.Path()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("[Game] ApplicationQuit"), std::string::npos) << run.err;
    const auto summary = SummaryOf(run.out);
    ASSERT_TRUE(summary.is_object()) << run.out;
    EXPECT_LT(summary["frames"].get<int>(), 40);
}

struct Rgb {
    int r, g, b;
};

class ShapesScreenshot : public testing::Test {
protected:
    static void SetUpTestSuite() {
        png = new TempDir();
        const auto path = (*png / "shapes.png").string();
        const auto run = RunProcess({"xvfb-run", "-a", "-s", "-screen 0 1280x720x24", HS_GAME_BINARY, "--scene", "shapes",
                                     "--frames", "60", "--screenshot", path, "--data-dir", png->Path()},
                                    {"MESA_SHADER_CACHE_DISABLE=true"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        int channels = 0;
        pixels = stbi_load(path.c_str(), &width, &height, &channels, 3);
    }
    static void TearDownTestSuite() {
        stbi_image_free(pixels);
        delete png;
    }
    void SetUp() override {
        ASSERT_TRUE(pixels);
        ASSERT_EQ(width, 1280);
        ASSERT_EQ(height, 720);
    }
    static Rgb At(glm::ivec2 p) {
        const unsigned char* at = pixels + (static_cast<size_t>(p.y) * width + p.x) * 3;
        return {at[0], at[1], at[2]};
    }
    // Where a world point lands in the picture.
    static glm::ivec2 OnScreen(glm::vec3 world) {
        const engine::Camera camera = engine::ShapesSceneLayout::ViewCamera();
        const glm::vec4 clip = camera.Projection(1280.0f / 720.0f) * camera.View() * glm::vec4(world, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return {static_cast<int>((ndc.x + 1.0f) * 0.5f * 1280.0f), static_cast<int>((1.0f - ndc.y) * 0.5f * 720.0f)};
    }
    static double Distance(Rgb a, glm::vec3 b01) {
        const glm::vec3 b = b01 * 255.0f;
        return glm::distance(glm::vec3(a.r, a.g, a.b), b);
    }

    static TempDir* png;
    static unsigned char* pixels;
    static int width, height;
};

TempDir* ShapesScreenshot::png = nullptr;
unsigned char* ShapesScreenshot::pixels = nullptr;
int ShapesScreenshot::width = 0;
int ShapesScreenshot::height = 0;

TEST_F(ShapesScreenshot, TheRedBoxIsRedAtItsCentre) {
    const glm::ivec2 centre = OnScreen(engine::ShapesSceneLayout::RedBoxCentre());
    ASSERT_GT(centre.x, 0);
    ASSERT_LT(centre.y, height);
    const Rgb red = At(centre);
    EXPECT_GT(red.r, 150) << red.r << "," << red.g << "," << red.b;
    EXPECT_LT(red.g, 70);
    EXPECT_LT(red.b, 70);
}

TEST_F(ShapesScreenshot, FogTintsTheFarHouseAndNotTheNearOne) {
    // Houses 1 and 7 on the left have the same walls; house 7 is 35 m further down the street.
    const glm::vec3 fog = engine::ShapesSceneLayout::Look().fog.color;
    const glm::vec3 wall = glm::vec3(engine::ShapesSceneLayout::LeftWallColor(1));
    ASSERT_EQ(wall, glm::vec3(engine::ShapesSceneLayout::LeftWallColor(7)));
    const Rgb near = At(OnScreen(engine::ShapesSceneLayout::LeftWallProbe(1)));
    const Rgb far = At(OnScreen(engine::ShapesSceneLayout::LeftWallProbe(7)));
    EXPECT_LT(Distance(far, fog), Distance(near, fog) * 0.6) << "near " << near.r << "," << near.g << "," << near.b
                                                              << " far " << far.r << "," << far.g << "," << far.b;
    EXPECT_LT(Distance(near, wall), 45.0) << "the near wall keeps its own colour";
}

TEST_F(ShapesScreenshot, TheSkyFillsTheBackground) {
    // Above the roofs and the hoop, every pixel of the top rows is sky: blue above, warmer lower.
    for (int x : {8, 640, 1100}) {
        const Rgb top = At({x, 2});
        EXPECT_GT(top.b, top.r + 25) << x << ": " << top.r << "," << top.g << "," << top.b;
    }
    const Rgb top = At({640, 2}), lower = At({640, 150});
    EXPECT_GT(lower.r, top.r + 20) << "a gradient, not a flat clear colour";
}

} // namespace
