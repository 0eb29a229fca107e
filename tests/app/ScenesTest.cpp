#include "support/ReturningPlayer.h"
#include "Summary.h"
#include "devscenes/ShapesScene.h"
#include "support/Process.h"
#include "support/TempDir.h"

#include "support/TextFiles.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <fstream>
#include <memory>

namespace {

using testing_support::Rgb;

using app_testing::SummaryOf;
using testing_support::ReadWhole;
using testing_support::RunProcess;
using testing_support::TempDir;

struct SceneCase {
    const char* scene;
    // Empty when the summary should name no panel, which also holds for panel:Popup: an open popup
    // does not count as the active panel.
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
    // These two pass when the text is absent: no template message at all, and no sign of the boot
    // scene.
    EXPECT_EQ(run.err.find("[Templates]"), std::string::npos) << "every template loads: " << run.err;
    EXPECT_EQ(run.err.find("[Boot]"), std::string::npos) << "no boot on the way";
}

INSTANTIATE_TEST_SUITE_P(Scenes, DevScenes,
                         testing::Values(SceneCase{"shapes", ""}, SceneCase{"widgets", ""},
                                         SceneCase{"panel:PlayPanel", "PlayPanel"}, SceneCase{"panel:HUDPanel", "HUDPanel"},
                                         SceneCase{"panel:Popup", ""},
                                         SceneCase{"panel:SettingsPanel", "SettingsPanel"},
                                         SceneCase{"panel:GDPRPanel", "GDPRPanel"},
                                         SceneCase{"panel:PanelHardTutorial", "PanelHardTutorial"},
                                         SceneCase{"Game", "GDPRPanel"}),
                         [](const testing::TestParamInfo<SceneCase>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "panel:PlayPanel" becomes "panelPlayPanel".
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
    // If the recording had no newline, npos + 1 wraps to 0 and nothing is erased, so the
    // comparison below fails as it should.
    recorded.erase(0, recorded.find('\n') + 1);   // its comment line
    // The good lines keep their frame numbers and fractions, and the bad ones leave no trace.
    EXPECT_EQ(recorded, "2 move 600 300\n3 down 600 300\n5 move 610.5 320\n7 up 612 340.25\n");
}

TEST(Replay, ATapOnPlayInTheStartPanelPlaysOnce) {
    TempDir data;
    testing_support::WriteReturningPlayer(data.Path());
    const auto replay = data / "tap.txt";
    // The point has to lie on the play button, so a new layout of the start panel means new
    // numbers here. The tap ends at frame 43, which leaves time within the 60 frames for a wrong
    // second press to show.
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
    // The point has to lie on the popup's yes button.
    std::ofstream(replay) << "30 move 490 477\n31 down 490 477\n33 up 490 477\n";
    const auto run = RunProcess({HS_GAME_BINARY, "--headless", "--frames", "200", "--scene", "panel:Popup", "--replay",
                                 replay.string(), "--data-dir", data.Path()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("[Game] ApplicationQuit"), std::string::npos) << run.err;
    const auto summary = SummaryOf(run.out);
    ASSERT_TRUE(summary.is_object()) << run.out;
    // The run may take 200 frames, but the release comes at frame 33. Fewer than 40 shows that the
    // popup ended it and not the frame limit.
    EXPECT_LT(summary["frames"].get<int>(), 40);
}

// Where a world point of the shapes scene lands in its 1280 x 720 picture.
glm::ivec2 OnScreen(glm::vec3 world) {
    const engine::Camera camera = ShapesSceneLayout::ViewCamera();
    const glm::vec4 clip = camera.Projection(1280.0f / 720.0f) * camera.View() * glm::vec4(world, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {static_cast<int>((ndc.x + 1.0f) * 0.5f * 1280.0f), static_cast<int>((1.0f - ndc.y) * 0.5f * 720.0f)};
}

// The second colour has channels from 0 to 1 and is scaled to the 0 to 255 of the first, so black
// against white gives about 441.
double Distance(Rgb a, glm::vec3 b01) { return glm::distance(glm::vec3(a.r, a.g, a.b), b01 * 255.0f); }

// One run of the real program under a virtual display; the picture is checked at known pixels.
TEST(ShapesScreenshot, ShowsTheRedBoxRedTheFarHouseInFogAndTheSkyBehind) {
    TempDir data;
    const auto path = (data / "shapes.png").string();
    const auto run = RunProcess({"xvfb-run", "-a", "-s", "-screen 0 1280x720x24", HS_GAME_BINARY, "--scene", "shapes",
                                 "--frames", "60", "--screenshot", path, "--data-dir", data.Path()},
                                {"MESA_SHADER_CACHE_DISABLE=true"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    int width = 0, height = 0, channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels(stbi_load(path.c_str(), &width, &height, &channels, 3),
                                                           stbi_image_free);
    ASSERT_TRUE(pixels);
    ASSERT_EQ(width, 1280);
    ASSERT_EQ(height, 720);
    auto at = [&](glm::ivec2 p) {
        const unsigned char* c = pixels.get() + (static_cast<size_t>(p.y) * width + p.x) * 3;
        return Rgb{c[0], c[1], c[2]};
    };
    {
        SCOPED_TRACE("the red box is red at its centre");
        const glm::ivec2 centre = OnScreen(ShapesSceneLayout::RedBoxCentre());
        ASSERT_TRUE(centre.x > 0 && centre.x < width && centre.y > 0 && centre.y < height);
        const Rgb red = at(centre);
        EXPECT_GT(red.r, 150) << red.r << "," << red.g << "," << red.b;
        EXPECT_LT(red.g, 70);
        EXPECT_LT(red.b, 70);
    }
    {
        SCOPED_TRACE("fog tints the far house and not the near one");
        // Houses 2 and 11 on the right have the same mint walls; house 11 is 48 m further down
        // the street. The median of a few pixels up the wall, in case a spark flies past.
        const glm::vec3 fog = ShapesSceneLayout::Look().fog.color;
        const glm::vec3 wall = glm::vec3(ShapesSceneLayout::WallColor(1, 2));
        ASSERT_EQ(wall, glm::vec3(ShapesSceneLayout::WallColor(1, 11)));
        auto wallPixel = [&](int index) {
            const glm::ivec2 p = OnScreen(ShapesSceneLayout::WallProbe(1, index));
            std::vector<Rgb> column;
            for (int dy = -4; dy <= 4; dy += 2) column.push_back(at(p + glm::ivec2(0, dy)));
            std::sort(column.begin(), column.end(), [](Rgb a, Rgb b) { return a.r + a.g + a.b < b.r + b.g + b.b; });
            return column[column.size() / 2];
        };
        const Rgb near = wallPixel(2), far = wallPixel(11);
        const std::string seen = "near " + std::to_string(near.r) + "," + std::to_string(near.g) + "," +
                                 std::to_string(near.b) + " far " + std::to_string(far.r) + "," + std::to_string(far.g) +
                                 "," + std::to_string(far.b);
        EXPECT_LT(Distance(near, wall), Distance(near, fog)) << seen << ": the near house looks like its walls";
        EXPECT_LT(Distance(far, fog), Distance(far, wall)) << seen << ": the far one like the fog";
        EXPECT_LT(Distance(far, fog), 0.5 * Distance(near, fog)) << seen;
    }
    {
        SCOPED_TRACE("the sky fills the background");
        // Above the roofs and the hoop the top rows are sky, blue all across ...
        for (int x : {8, 320, 640, 960, 1270}) {
            const Rgb top = at({x, 2});
            EXPECT_GT(top.b, top.r + 25) << x << ": " << top.r << "," << top.g << "," << top.b;
        }
        // ... and a gradient that warms towards the horizon, not a flat clear colour.
        const Rgb top = at({900, 2}), lower = at({900, 100});
        EXPECT_GT(lower.r, top.r + 6) << top.r << " then " << lower.r;
        EXPECT_LT(lower.b, top.b);
    }
}

} // namespace
