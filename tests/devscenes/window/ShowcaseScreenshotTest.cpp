#include "support/Process.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Rgb {
    int r, g, b;
};

class Picture {
public:
    explicit Picture(const std::string& path)
        : _pixels(stbi_load(path.c_str(), &_width, &_height, &_channels, 3), stbi_image_free) {}
    bool Loaded() const { return _pixels != nullptr; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    Rgb At(int x, int y) const {
        const unsigned char* p = _pixels.get() + (static_cast<std::size_t>(y) * _width + x) * 3;
        return {p[0], p[1], p[2]};
    }

private:
    int _width = 0, _height = 0, _channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> _pixels;
};

Picture Shoot(const testing_support::TempDir& dir, const std::string& name, std::vector<std::string> extra) {
    const std::string png = (dir / name).string();
    std::vector<std::string> argv{"xvfb-run", "-a", "-s", "-screen 0 1280x720x24", HS_SHOWCASE_SHOT, "--out", png};
    argv.insert(argv.end(), extra.begin(), extra.end());
    const auto run = testing_support::RunProcess(argv, {"MESA_SHADER_CACHE_DISABLE=true"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return Picture(png);
}

// The widget showcase drawn through ImGui's SDL2 and OpenGL3 backends in a real GL context:
// the widgets appear where they are laid out, in their colours.
TEST(WidgetShowcaseScreenshot, ShowsTheWidgetsInTheirColours) {
    testing_support::TempDir dir;
    const Picture shot = Shoot(dir, "widgets.png", {"--frames", "30"});
    ASSERT_TRUE(shot.Loaded());
    ASSERT_EQ(shot.Width(), 1280);
    ASSERT_EQ(shot.Height(), 720);
    // The play button's face is green (left column, upper part of the face).
    const Rgb play = shot.At(100, 160);
    EXPECT_GT(play.g, play.r + 40) << play.r << "," << play.g << "," << play.b;
    EXPECT_GT(play.g, play.b + 40) << play.r << "," << play.g << "," << play.b;
    // The sky behind everything is light blue at the top edge.
    const Rgb sky = shot.At(640, 2);
    EXPECT_GT(sky.b, sky.r + 60) << sky.r << "," << sky.g << "," << sky.b;
    // The deck board is near white.
    const Rgb board = shot.At(700, 445);
    EXPECT_GT(board.r + board.g + board.b, 3 * 200) << board.r << "," << board.g << "," << board.b;
}

// With the popup open, a dimmed backdrop covers the screen and the white card sits on top.
TEST(WidgetShowcaseScreenshot, PopupDimsTheScreenBehindItsCard) {
    testing_support::TempDir dir;
    const Picture plain = Shoot(dir, "plain.png", {"--frames", "10"});
    const Picture popup = Shoot(dir, "popup.png", {"--frames", "10", "--popup"});
    ASSERT_TRUE(plain.Loaded());
    ASSERT_TRUE(popup.Loaded());
    const Rgb before = plain.At(640, 4);
    const Rgb after = popup.At(640, 4);
    EXPECT_LT(after.r + after.g + after.b, (before.r + before.g + before.b) / 2);
    const Rgb card = popup.At(640, 420);   // the card's body under its message
    EXPECT_GT(card.r + card.g + card.b, 3 * 200) << card.r << "," << card.g << "," << card.b;
}

} // namespace
