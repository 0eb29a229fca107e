#include "support/Process.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testing_support::RunProcess;
using testing_support::TempDir;

// The game's real window under a virtual X server, read by the X tools as a desktop reads it:
// its class (which ties it to the menu entry) and the icon it carries (_NET_WM_ICON: width,
// height, then one ARGB number per pixel).
TEST(GameWindow, CarriesTheMenuEntrysIdAsItsClassAndTheInstalledIcon) {
    TempDir data;
    const std::string script =
        "\"$0\" --frames 1200 --data-dir \"$1\" >/dev/null 2>&1 & game=$!\n"
        "window=$(timeout 30 xdotool search --sync --name '^Hoop Street$' | head -n 1)\n"
        "xprop -id \"$window\" -notype WM_CLASS\n"
        "xprop -id \"$window\" -notype -f _NET_WM_ICON 32c '=$0+\\n' _NET_WM_ICON\n"
        "kill $game; wait $game\n";
    const auto run = RunProcess({"xvfb-run", "-a", "-s", "-screen 0 1280x720x24", "sh", "-c", script, HS_GAME_BINARY,
                                 data.Path().string()},
                                {"MESA_SHADER_CACHE_DISABLE=true"});
    std::istringstream lines(run.out);
    std::string windowClass, icon;
    std::getline(lines, windowClass);
    std::getline(lines, icon);
    EXPECT_EQ(windowClass, "WM_CLASS = \"" HS_APP_ID "\", \"" HS_APP_ID "\"") << run.out << run.err;

    ASSERT_TRUE(icon.starts_with("_NET_WM_ICON=")) << run.out << run.err;
    std::vector<std::uint32_t> numbers;
    std::istringstream values(icon.substr(13));
    for (std::string value; std::getline(values, value, ',');) numbers.push_back(std::stoul(value));

    int width = 0, height = 0, channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> png(stbi_load(HS_WINDOW_ICON_PNG, &width, &height, &channels, 4),
                                                        stbi_image_free);
    ASSERT_TRUE(png) << HS_WINDOW_ICON_PNG;
    ASSERT_EQ(numbers.size(), 2u + static_cast<std::size_t>(width) * height);
    EXPECT_EQ(numbers[0], static_cast<std::uint32_t>(width));
    EXPECT_EQ(numbers[1], static_cast<std::uint32_t>(height));
    std::size_t differing = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i) {
        const unsigned char* p = png.get() + i * 4;
        const std::uint32_t argb = std::uint32_t{p[3]} << 24 | std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
        if (numbers[2 + i] != argb) ++differing;
    }
    EXPECT_EQ(differing, 0u) << "pixels of the window's icon unlike the installed " << width << "px icon";
}

} // namespace
