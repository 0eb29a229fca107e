/*
 * Checks the host that owns the sprite atlas, the fonts, the screen scale and the routing of the
 * pointer, all without a window. Tests set up a host, play frames and then look at the draw data,
 * the build count of the atlas, the scale or the captured log. Most faults in the input, such as a
 * missing texture or font, must leave the host drawing and give a single log line. The font and
 * scale tests create their own hosts because they need other definitions, screen sizes or DPI
 * values.
 */
#include "engine/ui/BigButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelCard.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiHost.h"

#include "UiTestSupport.h"
#include "support/TempDir.h"

#include <imgui.h>

#include <fstream>

namespace {

using engine::ui::Rect;
using engine::ui::UiFrame;
using engine::ui::UiHost;
using engine::ui::UiHostDefinition;

// Vertices of the last frame in exactly this colour.
int VerticesOfColour(const UiHost& host, ImU32 colour) {
    // The match includes alpha, so the transparent edge vertices ImGui adds for smoothing are not
    // counted. The draw data belongs to the last finished frame, so call this after EndFrame.
    int count = 0;
    const ImDrawData* data = host.DrawData();
    for (int l = 0; l < data->CmdListsCount; ++l) {
        for (const ImDrawVert& v : data->CmdLists[l]->VtxBuffer) count += v.col == colour;
    }
    return count;
}

class UiHostTest : public ui_testing::UiTest {};

TEST_F(UiHostTest, AMissingTextureIsDrawnMagentaAndLoggedOnce) {
    ui_testing::LogCapture log;
    const Draw draw = [](UiFrame& ui) { engine::ui::Image(ui, Rect::FromSize({10, 10}, {64, 64}), "cards/nowhere"); };
    // The picture is looked up in all three frames, yet the log must hold one line.
    Frames(3, draw);
    EXPECT_EQ(log.Count("missing texture \"cards/nowhere\""), 1) << log.All();
    EXPECT_GT(VerticesOfColour(*host, IM_COL32(255, 0, 255, 255)), 0);
}

TEST_F(UiHostTest, APictureGivenAsPixelsIsDrawnFromTheAtlasFromTheNextFrame) {
    ui_testing::LogCapture log;
    engine::ui::SpriteImage red{4, 4, std::vector<std::uint8_t>(4 * 4 * 4, 0)};
    // Each pixel takes four bytes; setting the first and the last makes it opaque red.
    for (std::size_t i = 0; i < red.rgba.size(); i += 4) red.rgba[i] = red.rgba[i + 3] = 255;
    ASSERT_TRUE(host->Sprites().Add("dot", red));
    // Taken after the picture is added, so the one extra build expected below is the one that the
    // frames trigger.
    const int builds = host->AtlasBuilds();
    const Draw draw = [](UiFrame& ui) { engine::ui::Image(ui, Rect::FromSize({10, 10}, {64, 64}), "dot"); };
    Frames(2, draw);
    EXPECT_EQ(host->AtlasBuilds(), builds + 1);
    EXPECT_EQ(log.Count("missing texture"), 0) << log.All();
    // Magenta marks a missing texture, so none of it means the picture was found.
    EXPECT_EQ(VerticesOfColour(*host, IM_COL32(255, 0, 255, 255)), 0);
    const engine::ui::SpriteView* view = host->Sprites().Find("dot");
    ASSERT_NE(view, nullptr);
    EXPECT_LT(view->uv0.x, view->uv1.x);
    // The atlas really holds the pixels where the UVs point.
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    // uv0 times the atlas size is the picture's first texel. Adding 1.5 and cutting the fraction
    // lands one texel further in, away from the border and from rounding errors: a start of 10
    // gives 11.5, so 11.
    const int x = static_cast<int>(view->uv0.x * width + 1.5f), y = static_cast<int>(view->uv0.y * height + 1.5f);
    const unsigned char* p = pixels + (static_cast<std::size_t>(y) * width + x) * 4;
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[1], 0);
    EXPECT_EQ(p[3], 255);
}

TEST_F(UiHostTest, APictureThatIsNotAnImageIsRefused) {
    ui_testing::LogCapture log;
    // An 8 x 8 picture needs 8 * 8 * 4 = 256 bytes and this has 10; the next one has no size at
    // all. Each refusal writes its own line.
    EXPECT_FALSE(host->Sprites().Add("broken", {8, 8, std::vector<std::uint8_t>(10)}));
    EXPECT_FALSE(host->Sprites().Add("empty", {}));
    EXPECT_EQ(log.Count("is not a valid RGBA image"), 2);
    EXPECT_FALSE(host->Sprites().Has("broken"));
}

TEST(UiHostFonts, TheGameFontComesFromTheFontPackage) {
    auto host = UiHost::CreateHeadless({});
    // This needs the Comfortaa font installed at that path on the machine that runs the tests.
    EXPECT_EQ(host->Fonts().FontFile(), "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf");
}

TEST(UiHostFonts, AMissingFontFileFallsBackToTheBuiltInFontWithALogLine) {
    // The capture must exist before the host, because the font lines are written while the host is
    // created.
    ui_testing::LogCapture log;
    UiHostDefinition definition;
    definition.fonts.candidates = {"/nonexistent/HoopStreet-Font.ttf", "/nonexistent/Fallback.ttf"};
    auto host = UiHost::CreateHeadless(definition);
    EXPECT_TRUE(host->Fonts().FontFile().empty());
    EXPECT_EQ(log.Count("no game font file found"), 1) << log.All();
    // Two candidates fail, but they must not add a line each.
    EXPECT_EQ(log.Count("UiFonts"), 1) << "one line says it all: " << log.All();
    // Text still draws.
    UiFrame& ui = host->BeginFrame(1.0f / 60.0f);
    engine::ui::Label(ui, Rect::FromSize({0, 0}, {200, 40}), "Hello");
    host->EndFrame();
    EXPECT_GT(host->DrawData()->TotalVtxCount, 0);
}

TEST(UiHostFonts, AMissingFirstChoiceFallsBackToTheNextFontFile) {
    ui_testing::LogCapture log;
    UiHostDefinition definition;
    // The second path has to exist, so the test depends on the DejaVu fonts being installed.
    definition.fonts.candidates = {"/nonexistent/HoopStreet-Font.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
    auto host = UiHost::CreateHeadless(definition);
    EXPECT_EQ(host->Fonts().FontFile(), "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    EXPECT_EQ(log.Count("UiFonts"), 1) << log.All();
}

TEST(UiHostFonts, ADamagedFontFileFallsBackToTheBuiltInFontToo) {
    ui_testing::LogCapture log;
    testing_support::TempDir dir;
    // The file exists, so looking for it is not enough to rule it out; it fails only when its
    // glyphs are made.
    std::ofstream(dir / "broken.ttf") << "this is not a font";
    UiHostDefinition definition;
    definition.fonts.candidates = {dir / "broken.ttf"};
    auto host = UiHost::CreateHeadless(definition);
    EXPECT_TRUE(host->Fonts().FontFile().empty());
    EXPECT_EQ(log.Count("cannot rasterise"), 1) << log.All();
}

TEST(UiHostScale, TheReferenceLayoutScalesWithTheWindow) {
    struct Case {
        glm::vec2 screen;
        float scale;
        glm::vec2 canvas;
    };
    // The scale is the smaller of width / 1280 and height / 720, and the canvas is the screen
    // divided by it. For 1600 x 720 that is the smaller of 1.25 and 1, so the scale is 1 and the
    // canvas 1600 wide. For 1280 x 1024 the height grows instead.
    const Case cases[] = {
        {{1280, 720}, 1.0f, {1280, 720}},
        {{2560, 1440}, 2.0f, {1280, 720}},
        {{640, 360}, 0.5f, {1280, 720}},
        {{1600, 720}, 1.0f, {1600, 720}},   // wider: the canvas grows sideways
        {{1280, 1024}, 1.0f, {1280, 1024}},
        {{0, 0}, 1.0f, {1280, 720}},   // minimised: the reference layout, not a tiny one
    };
    auto host = UiHost::CreateHeadless({});
    for (const Case& c : cases) {
        // One host goes through all the sizes, and the scale is read after a frame has been played
        // at the new size.
        host->SetScreenSize(c.screen);
        host->BeginFrame(1.0f / 60.0f);
        host->EndFrame();
        EXPECT_NEAR(host->Scale().scale, c.scale, 1e-6f) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(host->Scale().canvasSize.x, c.canvas.x, 0.01f) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(host->Scale().canvasSize.y, c.canvas.y, 0.01f) << c.screen.x << "x" << c.screen.y;
    }
}

TEST(UiHostScale, FontsAreRasterisedAgainWhenTheScaleChanges) {
    auto host = UiHost::CreateHeadless({});
    const int builds = host->AtlasBuilds();
    // The scale becomes the smaller of 1300 / 1280 and 730 / 720, about 1.014, too small a change
    // to be worth a new atlas.
    host->SetScreenSize({1300, 730});   // a nudge: same raster scale step
    host->BeginFrame(1.0f / 60.0f);
    host->EndFrame();
    EXPECT_EQ(host->AtlasBuilds(), builds);
    host->SetScreenSize({2560, 1440});
    host->BeginFrame(1.0f / 60.0f);
    host->EndFrame();
    EXPECT_EQ(host->AtlasBuilds(), builds + 1);
    // The 18 unit font is rasterised at 36 pixels for scale 2, so it stays sharp instead of being
    // stretched.
    EXPECT_NEAR(ImGui::GetIO().Fonts->Fonts[0]->FontSize, 2.0f * 18.0f, 0.01f);
}

TEST(UiHostScale, TheDragSlopIsPhysicalAndAnUnknownDpiCountsAs96) {
    EXPECT_FLOAT_EQ(UiHost::CreateHeadless({}, {1280, 720}, 96.0f)->Scale().dragSlop, 6.0f);
    // Twice the DPI gives twice the slop, 6 * 192 / 96 = 12 pixels, the same distance on the
    // glass.
    EXPECT_FLOAT_EQ(UiHost::CreateHeadless({}, {1280, 720}, 192.0f)->Scale().dragSlop, 12.0f);
    const auto unknown = UiHost::CreateHeadless({}, {1280, 720}, 0.0f);
    EXPECT_FLOAT_EQ(unknown->Scale().dpi, 96.0f);
    EXPECT_FLOAT_EQ(unknown->Scale().dragSlop, 6.0f);
}

TEST_F(UiHostTest, AModalLayerTakesThePointerFromEverythingBelowIt) {
    engine::ui::BigButton below;
    engine::ui::BigButton inside;
    int belowClicks = 0, insideClicks = 0, backgroundTaps = 0;
    bool modal = true;
    // The backdrop is drawn before the inner button, so where both lie under the pointer the later
    // one wins. With modal off the layer is skipped and only the lower button remains.
    const Draw draw = [&](UiFrame& ui) {
        if (below.Draw(ui, Rect::FromSize({100, 100}, {200, 80}), "BELOW")) ++belowClicks;
        if (!modal) return;
        ui.BeginModalLayer("test");
        if (engine::ui::Backdrop(ui, ui.Id("backdrop"), 1.0f)) ++backgroundTaps;
        if (inside.Draw(ui, Rect::FromSize({500, 300}, {200, 80}), "INSIDE")) ++insideClicks;
        ui.EndModalLayer();
    };
    Tap({200, 140}, draw);
    EXPECT_EQ(belowClicks, 0) << "the button under the popup is out of reach";
    // One more frame before the count is read, so a tap reported a frame after its release is
    // included.
    Frame(draw);
    EXPECT_EQ(backgroundTaps, 1) << "the tap landed on the popup's dimmed background";
    EXPECT_TRUE(host->PointerCaptured());
    Tap({600, 340}, draw);
    Frame(draw);
    EXPECT_EQ(insideClicks, 1) << "the popup's own button wins over its background";
    EXPECT_EQ(backgroundTaps, 1);
    modal = false;
    // The same point as the first tap, now with no layer above it, so the click gets through.
    Tap({200, 140}, draw);
    EXPECT_EQ(belowClicks, 1);
}

TEST_F(UiHostTest, ScopesAWidgetLeftOpenAreClosedAndLogged) {
    ui_testing::LogCapture log;
    // Opens one scope of each kind and closes none, which makes the four in the message.
    Frame([](UiFrame& ui) {
        ui.PushTransform({0, 0}, 2.0f);
        ui.PushClip(Rect::FromSize({0, 0}, {100, 100}));
        ui.BeginModalLayer("forgotten");
        ui.PushIdScope("x");
    });
    EXPECT_EQ(log.Count("4 transforms, clips, layers or id scopes were left open"), 1) << log.All();
    // A clean frame afterwards shows that nothing left open carries over and stops the drawing.
    Frame([](UiFrame& ui) { engine::ui::Label(ui, Rect::FromSize({0, 0}, {100, 30}), "fine"); });
    EXPECT_GT(host->DrawData()->TotalVtxCount, 0);
}

TEST_F(UiHostTest, TransformsMoveWhereWidgetsAreHitAsWellAsDrawn) {
    engine::ui::BigButton button;
    int clicks = 0;
    // Doubled about the origin, a button laid out at (100..200, 100..140) appears at (200..400, 200..280).
    const Draw draw = [&](UiFrame& ui) {
        ui.PushTransform({0, 0}, 2.0f);
        if (button.Draw(ui, Rect::FromSize({100, 100}, {100, 40}), "X")) ++clicks;
        ui.PopTransform();
    };
    // This point is inside the rect as laid out but left of and above where the button appears, so
    // it must miss. The next one, (300, 240), halves to (150, 120) and hits.
    Tap({150, 120}, draw);
    EXPECT_EQ(clicks, 0);
    Tap({300, 240}, draw);
    EXPECT_EQ(clicks, 1);
}

} // namespace
