// [SECTION] Settings
// [SECTION] Loading and showing
// [SECTION] Drawing: the ad for "Rooftop Dunks", a sister game of ours

#include "platform/HouseAds.h"

#include "engine/ui/Interaction.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/UiPaint.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace platform {

std::string_view ToString(HouseAdResult result) {
    switch (result) {
    case HouseAdResult::Failed: return "Failed";
    case HouseAdResult::Skipped: return "Skipped";
    case HouseAdResult::Finished: return "Finished";
    }
    return "unknown";
}

// [SECTION] Settings

HouseAdsSettings HouseAdsSettings::Defaults(bool headless) {
    HouseAdsSettings settings;
    settings.fillRate = 1.0f;
    settings.seconds = headless ? 1.0f : 5.0f;
    settings.loadSeconds = headless ? 0.0f : 0.5f;
    return settings;
}

// [SECTION] Loading and showing

HouseAds::HouseAds(HouseAdsDefinition definition) : _definition(std::move(definition)), _random(_definition.seed) {
    // The generator is seeded from _definition, which is declared before it and so already built;
    // the parameter has been moved from by then. With a load time of 0 the first load is decided
    // before the constructor returns.
    StartLoad();
}

// Results still waiting are dropped without calling their callbacks, so a caller must not count on
// hearing back once this object goes.
HouseAds::~HouseAds() {
    if (_shown || !_pending.empty())
        spdlog::info("[HouseAds] closed with an ad up or results not handed over; their callers hear nothing");
}

// Asked anew on each call and not kept, so one ad can be loaded under one set of values and shown
// under the next.
HouseAdsSettings HouseAds::Settings() const {
    return _definition.settings ? _definition.settings() : HouseAdsSettings::Defaults(true);
}

// The shift leaves 0 to 2^53 - 1, which a double holds exactly, so the largest result is 1 -
// 2^-53. With the strict comparison in FinishLoad, a fill rate of 1 therefore fills each time and
// a rate of 0 does not fill at all.
double HouseAds::Uniform01() {
    // The top 53 bits: the same draw from the same seed with any standard library.
    return static_cast<double>(_random() >> 11) * 0x1.0p-53;
}

// With a load time of 0 the load ends inside this call, so _load may already be Filled or NoFill
// on return.
void HouseAds::StartLoad() {
    _load = Load::Loading;
    _loadLeft = Settings().loadSeconds;
    if (_loadLeft <= 0.0f) FinishLoad();
}

void HouseAds::FinishLoad() {
    const HouseAdsSettings settings = Settings();
    // One draw per finished load: the sequence of fills depends on the seed and on how many loads
    // came before, not on frame times.
    if (Uniform01() < settings.fillRate) {
        _load = Load::Filled;
        spdlog::debug("[HouseAds] an ad is loaded");
    } else {
        _load = Load::NoFill;
        // The same timer now counts the wait before the retry. A negative setting becomes 0, which
        // retries on the next Advance.
        _loadLeft = std::max(_definition.noFillRetrySeconds, 0.0f);
        spdlog::debug("[HouseAds] no fill; the next load in {} s", _loadLeft);
    }
}

void HouseAds::Advance(float realSeconds) {
    // OnUi calls this before it marks the ad as drawn, so the time step of the first drawn frame
    // is not charged to the count-down.
    if (_shown && _shown->drawn) _shown->elapsed += realSeconds;
    // Nothing to time while an ad is ready. Show leaves the state at Filled, so this also holds
    // while the ad is up; the next load begins in Close.
    if (_load == Load::Filled) return;
    // Time beyond the end of a phase is dropped, not carried into the next. With the default
    // timings a load without fill is followed by 5 s of waiting, then 0.5 s of loading before the
    // next draw.
    _loadLeft -= realSeconds;
    if (_loadLeft > 0.0f) return;
    if (_load == Load::Loading) {
        FinishLoad();
    } else {
        StartLoad();   // the retry after a load without fill
    }
}

// Clamped because elapsed keeps growing after the count-down has ended, until the ad is closed.
float HouseAds::SecondsLeft() const { return _shown ? std::max(_shown->seconds - _shown->elapsed, 0.0f) : 0.0f; }

const std::string& HouseAds::ShownPlacement() const {
    // Gives the reference something lasting to refer to when no ad is up. A reference to a shown
    // ad's placement is good only until that ad closes.
    static const std::string kNone;
    return _shown ? _shown->placement : kNone;
}

// Each call queues exactly one result, now for a refusal or in Close for a shown ad. Nothing is
// called back from here, so the caller finishes its own work before it hears the outcome.
void HouseAds::Show(std::string_view placement, std::function<void(HouseAdResult)> onDone) {
    // Must come before the load check: _load is still Filled while an ad is up, so that check
    // alone would let a second ad replace the first and lose its callback.
    if (_shown) {
        spdlog::warn("[HouseAds] {} asked for an ad while {} is up: Failed", placement, _shown->placement);
        _pending.push_back({std::move(onDone), HouseAdResult::Failed});
        return;
    }
    if (_load != Load::Filled) {
        spdlog::info("[HouseAds] {}: {}: Failed", placement, _load == Load::Loading ? "still loading" : "no fill");
        _pending.push_back({std::move(onDone), HouseAdResult::Failed});
        return;
    }
    Shown shown;
    shown.placement = std::string(placement);
    shown.onDone = std::move(onDone);
    // Fixed for this ad here; remote values that arrive during the count-down do not change its
    // length.
    shown.seconds = Settings().seconds;
    spdlog::info("[HouseAds] showing an ad for {}, {} s", shown.placement, shown.seconds);
    _shown = std::move(shown);
}

// Allowed at any moment, unlike the close button. Before the end of the count-down this gives
// Skipped; after it, Finished, just as the button would.
bool HouseAds::OnBackKey() {
    if (!_shown) return false;
    Close("the back key");
    return true;
}

// Needs an ad on the screen, since it reads _shown unchecked; both callers make sure of that.
// `how` only goes into the log line.
void HouseAds::Close(const char* how) {
    // Decided before _shown is reset, because CountdownDone is false without an ad. With a length
    // of 5 s, closing at 3.2 s gives Skipped and at 5.0 s or later Finished.
    const HouseAdResult result = CountdownDone() ? HouseAdResult::Finished : HouseAdResult::Skipped;
    spdlog::info("[HouseAds] the ad for {} was closed by {} after {:.1f} of {} s: {}", _shown->placement, how,
                 _shown->elapsed, _shown->seconds, ToString(result));
    _pending.push_back({std::move(_shown->onDone), result});
    _shown.reset();
    StartLoad();
}

// The order is results, then time, then drawing. An ad that a callback shows here is drawn in this
// same frame with its count-down still full, because Advance skips ads that have not been drawn.
void HouseAds::OnUi(engine::ui::UiFrame& ui) {
    // Taken out first: a callback may show the next ad, whose own result waits for a later frame.
    std::vector<Pending> due = std::move(_pending);
    // A moved-from vector has no promised content; clearing makes sure it is empty before
    // callbacks add to it.
    _pending.clear();
    for (Pending& pending : due) {
        // Callers may pass no callback; calling an empty std::function would throw.
        if (pending.onDone) pending.onDone(pending.result);
    }
    Advance(ui.Dt());
    if (!_shown) return;
    // Set before Draw, because Draw can close the ad and leave _shown empty.
    _shown->drawn = true;
    Draw(ui);
}

// [SECTION] Drawing: the ad for "Rooftop Dunks", a sister game of ours

namespace {

using engine::ui::Color;
using engine::ui::Rect;

constexpr Color kSkyTop = Color::Hex(0x3D2A9E);
constexpr Color kSkyBottom = Color::Hex(0xFF8A4C);
constexpr Color kSun = Color::Hex(0xFFE27A);
constexpr Color kSunLow = Color::Hex(0xFFB347);
constexpr Color kCity = Color::Hex(0x2B1B6B);
constexpr Color kCityNear = Color::Hex(0x1E1350);
constexpr Color kWindow = Color::Hex(0xFFD96B);
constexpr Color kBall = Color::Hex(0xFF8C1A);
constexpr Color kBallDark = Color::Hex(0xD9610B);
constexpr Color kSeam = Color::Hex(0x4A2306);
constexpr Color kRim = Color::Hex(0xFF5A36);
constexpr Color kNet = Color::Hex(0xFFFFFF, 210);
constexpr Color kTitle = Color::Hex(0xFFE14D);
constexpr Color kInk = Color::Hex(0x1C1240);
constexpr Color kGo = Color::Hex(0x3FD45A);

// The skyline: x, width, height of each house as fractions of the picture; near houses darker.
struct House {
    float x, width, height;
    bool near;
};
// The order is the drawing order: the seven far houses come first, so that the four near ones
// cover them.
constexpr std::array<House, 11> kSkyline{{
    {0.00f, 0.09f, 0.42f, false}, {0.08f, 0.07f, 0.58f, false}, {0.17f, 0.10f, 0.36f, false},
    {0.30f, 0.06f, 0.66f, false}, {0.62f, 0.08f, 0.52f, false}, {0.72f, 0.10f, 0.70f, false},
    {0.86f, 0.14f, 0.46f, false}, {0.03f, 0.14f, 0.26f, true},  {0.40f, 0.18f, 0.22f, true},
    {0.66f, 0.12f, 0.30f, true},  {0.84f, 0.16f, 0.24f, true},
}};

void DrawSkyline(engine::ui::UiFrame& ui, const Rect& area) {
    using namespace engine::ui;
    for (const House& house : kSkyline) {
        // y grows downwards, so a house stands on the area's lower edge and its height is taken
        // off max.y. A height of 0.66 puts the roof 34% of the way down the area.
        const Rect body{{area.min.x + house.x * area.Width(), area.max.y - house.height * area.Height()},
                        {area.min.x + (house.x + house.width) * area.Width(), area.max.y}};
        FillRect(ui, body, house.near ? kCityNear : kCity, 3.0f, Corners::Top);
        // Lit windows in a fixed pattern, so the picture is the same every frame.
        const float size = 9.0f;
        // Starting the count from the house's position gives different houses different patterns
        // without any random numbers.
        int n = static_cast<int>(house.x * 100.0f);
        // Windows are 9 wide on a grid of 20 by 22. The margins, 14 and 8 above and below and 10
        // and 6 at the sides, keep them whole and inside the wall.
        for (float y = body.min.y + 14.0f; y + size < body.max.y - 8.0f; y += 22.0f) {
            for (float x = body.min.x + 10.0f; x + size < body.max.x - 6.0f; x += 20.0f) {
                // For n = 1 to 5, 7n mod 5 is 2, 4, 1, 3, 0, so two windows in five are lit. The
                // count runs on from row to row, which shifts the pattern unless a row holds a
                // multiple of five.
                if ((++n * 7) % 5 < 2) FillRect(ui, Rect::FromSize({x, y}, {size, size}), kWindow.WithAlpha(0.85f), 1.5f);
            }
        }
    }
}

// `spin` is in radians and turns the seams only; the shadow, the shading and the highlight stay
// put, so the light seems to come from one side while the ball rolls.
void DrawBall(engine::ui::UiFrame& ui, glm::vec2 center, float radius, float spin) {
    using namespace engine::ui;
    SoftShadow(ui, Rect::FromCenter(center, glm::vec2(radius * 1.6f)), radius, Color::Hex(0x000000, 60), 10.0f,
               {0.0f, 8.0f});
    FillCircleGradient(ui, center, radius, kBall.Shade(0.15f), kBallDark);
    const float t = radius * 0.08f;
    const glm::vec2 axis{std::cos(spin), std::sin(spin)};
    // The axis turned by a quarter, so the two straight seams cross at right angles.
    const glm::vec2 across{-axis.y, axis.x};
    Line(ui, center - axis * radius, center + axis * radius, kSeam, t);
    Line(ui, center - across * radius, center + across * radius, kSeam, t);
    // The curved seam is part of a circle centred 1.25 radii out along the axis, from 135 to 225
    // degrees, the side that faces the ball's middle. It comes within 0.30 radius of the centre
    // (1.25 - 0.95) and ends about 0.89 radius out, inside the outline. The next line mirrors it.
    Arc(ui, center + axis * radius * 1.25f, radius * 0.95f, spin + 2.35f, spin + 3.93f, kSeam, t);
    Arc(ui, center - axis * radius * 1.25f, radius * 0.95f, spin - 0.79f, spin + 0.79f, kSeam, t);
    StrokeCircle(ui, center, radius, kSeam, t);
    FillCircle(ui, center + glm::vec2(-0.4f, -0.45f) * radius, radius * 0.18f, Color::Hex(0xFFFFFF, 90));
}

void DrawBoard(engine::ui::UiFrame& ui, glm::vec2 rimCenter, float rimWidth) {
    using namespace engine::ui;
    // Negative y is up. For a rim 120 wide the board is 228 by 150 and centred 74.4 above the rim,
    // so its lower edge lies almost level with the rim line.
    const Rect board = Rect::FromCenter(rimCenter + glm::vec2(0.0f, -rimWidth * 0.62f), {rimWidth * 1.9f, rimWidth * 1.25f});
    SoftShadow(ui, board, 10.0f, Color::Hex(0x000000, 50), 8.0f, {0.0f, 6.0f});
    FillRect(ui, board, Color::Hex(0xFFFFFF, 235), 10.0f);
    StrokeRect(ui, board, kInk, 10.0f, 3.0f);
    const Rect square = Rect::FromCenter(rimCenter + glm::vec2(0.0f, -rimWidth * 0.42f), {rimWidth * 0.8f, rimWidth * 0.55f});
    StrokeRect(ui, square, kRim, 2.0f, 4.0f);
}

// Drawn over the ball, so that it drops into the net.
void DrawNetAndRim(engine::ui::UiFrame& ui, glm::vec2 rimCenter, float rimWidth) {
    using namespace engine::ui;
    // The net: strings from the rim down to a narrower ring.
    const float top = rimCenter.y, bottom = rimCenter.y + rimWidth * 0.8f;
    // Seven strings, because both ends are included: f = 0 and f = 1 are the net's outer edges.
    for (int i = 0; i <= 6; ++i) {
        const float f = static_cast<float>(i) / 6.0f;
        const float xTop = rimCenter.x + (f - 0.5f) * rimWidth;
        const float xBottom = rimCenter.x + (f - 0.5f) * rimWidth * 0.55f;
        Line(ui, {xTop, top}, {xBottom, bottom}, kNet, 2.0f);
    }
    for (int row = 1; row <= 2; ++row) {
        const float f = static_cast<float>(row) / 3.0f;
        // Narrows at the same rate as the outer strings, from full width at the rim to 0.55 of it
        // at the bottom, so the cross strings end on them. With a rim of 120, the first row (f =
        // 1/3) has a half width of 51 instead of 60.
        const float half = rimWidth * 0.5f * (1.0f - 0.45f * f);
        Line(ui, {rimCenter.x - half, top + (bottom - top) * f}, {rimCenter.x + half, top + (bottom - top) * f}, kNet, 2.0f);
    }
    // Last, to cover the upper ends of the strings; it reaches 5% of the rim's width beyond the
    // net on either side.
    Line(ui, {rimCenter.x - rimWidth * 0.55f, top}, {rimCenter.x + rimWidth * 0.55f, top}, kRim, 7.0f);
}

// The count-down ring with the seconds left, then the close button. Returns its rect.
Rect CloseRect(const engine::ui::UiFrame& ui) {
    // Placed from the visible area and not the canvas, so the button keeps to the real corner of
    // the screen. Draw hit-tests and paints this same rect.
    const Rect area = ui.VisibleArea();
    return Rect::FromCenter({area.max.x - 64.0f, area.min.y + 64.0f}, {76.0f, 76.0f});
}

} // namespace

// Later shapes cover earlier ones, while for the pointer the earlier widget wins, so the close
// button is registered before the picture but painted after it. The method needs an ad on the
// screen and reads _shown down to the end, which is why a click is acted on only in the last
// statement.
void HouseAds::Draw(engine::ui::UiFrame& ui) {
    using namespace engine::ui;
    ui.BeginModalLayer("house-ad");
    ui.PushIdScope("house-ad");
    const Rect screen = ui.VisibleArea();
    const Rect canvas = ui.Canvas();
    // The animation runs on the count-down's clock, so it stands at its start in the first drawn
    // frame and goes on after the count-down has ended.
    const float time = _shown->elapsed;
    const bool done = CountdownDone();

    // The close button first: within a layer the earlier widget takes the pointer.
    const Rect close = CloseRect(ui);
    const Interaction closeHit = Interact(ui, ui.Id("close"), close, done);
    ui.NameTapTarget("AdClose", close, done);

    // The picture: a sunset over the rooftops, a ball on its way into a rooftop hoop.
    FillGradient(ui, screen, kSkyTop, kSkyBottom);
    // The sky and the city stretch over the whole visible area; the hoop, the ball and the words
    // are placed from the canvas, so they keep their distances on any screen shape.
    const glm::vec2 centre = canvas.Center();
    const glm::vec2 sun = centre + glm::vec2(-250.0f, 40.0f);
    FillCircle(ui, sun, 190.0f, kSun.WithAlpha(0.18f));
    FillCircleGradient(ui, sun, 130.0f, kSun, kSunLow);
    const Rect city{{screen.min.x, centre.y + 40.0f}, {screen.max.x, screen.max.y - 120.0f}};
    DrawSkyline(ui, city);
    FillRect(ui, {{screen.min.x, city.max.y}, screen.max}, kCityNear);
    FillRect(ui, {{screen.min.x, city.max.y}, {screen.max.x, city.max.y + 6.0f}}, kSunLow.WithAlpha(0.6f));

    const glm::vec2 rim = centre + glm::vec2(300.0f, 60.0f);
    DrawBoard(ui, rim, 120.0f);
    // The shot: a dotted arc from the lower left into the rim, the ball riding it on a loop and
    // dropping through the net.
    const glm::vec2 from = centre + glm::vec2(-120.0f, 230.0f);
    // From 0 to 1 the point goes from the start to the rim, lifted by a half sine that peaks 200
    // above the straight line at f = 0.5 and is back to about 0 at the rim. Beyond 1 it falls
    // straight down, 400 per unit of f.
    auto arcPoint = [&](float f) {
        const glm::vec2 p = from + (rim - from) * f;
        if (f > 1.0f) return rim + glm::vec2(0.0f, (f - 1.0f) * 400.0f);
        return p - glm::vec2(0.0f, std::sin(f * 3.14159f) * 200.0f);
    };
    // Thirteen dots at 1/14 to 13/14, leaving out both ends of the arc.
    for (int i = 1; i < 14; ++i) FillCircle(ui, arcPoint(static_cast<float>(i) / 14.0f), 4.0f, Color::Hex(0xFFFFFF, 150));
    // Runs from 0 up to 1 every 1.6 s. Scaled by 1.25 below, the ball reaches the rim after 1.28 s
    // and spends the other 0.32 s falling 100, just past the net's depth of 96.
    const float loop = std::fmod(time, 1.6f) / 1.6f;
    DrawBall(ui, arcPoint(loop * 1.25f), 46.0f, time * 5.0f);
    DrawNetAndRim(ui, rim, 120.0f);
    for (int i = 0; i < 4; ++i) {
        // Swings between 0.2 and 1.0; the offset of 1.7 per star keeps the four from twinkling
        // together.
        const float twinkle = 0.6f + 0.4f * std::sin(time * 4.0f + static_cast<float>(i) * 1.7f);
        const glm::vec2 at = rim + glm::vec2(-110.0f + 80.0f * static_cast<float>(i), -150.0f - 30.0f * static_cast<float>(i % 2));
        FillStar(ui, at, 16.0f * twinkle, 7.0f * twinkle, kTitle);
    }

    // The words: title, line, rating and the call to action.
    LabelStyle title;
    title.size = 96.0f;
    title.color = kTitle;
    title.outline = kInk;
    title.outlineWidth = 6.0f;
    title.shadowOffset = {0.0f, 6.0f};
    Label(ui, Rect::FromCenter({centre.x, canvas.min.y + 130.0f}, {720.0f, 110.0f}), "ROOFTOP DUNKS", title);
    LabelStyle line;
    line.size = 34.0f;
    Label(ui, Rect::FromCenter({centre.x, canvas.min.y + 200.0f}, {900.0f, 44.0f}),
          "Jump the skyline. Sink the shot. From the makers of Hoop Street!", line);
    for (int i = 0; i < 5; ++i)
        FillStar(ui, {centre.x - 80.0f + 40.0f * static_cast<float>(i), canvas.min.y + 252.0f}, 17.0f, 7.5f, kTitle);

    // Scales the panel and its text together, between 0.95 and 1.05. The panel is only painted,
    // not registered as a widget, so a press on it ends at the blocker below.
    const float pulse = 1.0f + 0.05f * std::sin(time * 6.0f);
    const Rect go = Rect::FromCenter({centre.x, canvas.max.y - 68.0f}, glm::vec2(340.0f, 84.0f) * pulse);
    SoftShadow(ui, go, 42.0f, Color::Hex(0x000000, 70), 10.0f, {0.0f, 6.0f});
    // A darker copy, 7 lower and painted first, shows as the panel's thick lower edge.
    FillRect(ui, go.Translated({0.0f, 7.0f}), kGo.Shade(-0.35f), 42.0f);
    FillGradient(ui, go, kGo.Shade(0.2f), kGo, 42.0f);
    StrokeRect(ui, go, kInk, 42.0f, 3.0f);
    LabelStyle cta;
    cta.size = 44.0f * pulse;
    Label(ui, go, "PLAY FREE", cta);

    // The corner: "Ad", and the count-down until the close button takes over.
    const Rect badge = Rect::FromSize(screen.min + glm::vec2(24.0f, 24.0f), {64.0f, 34.0f});
    FillRect(ui, badge, Color::Hex(0x000000, 110), 8.0f);
    LabelStyle small;
    small.size = 22.0f;
    small.outlineWidth = 0.0f;
    Label(ui, badge, "Ad", small);
    const float radius = close.Width() * 0.5f;
    FillCircle(ui, close.Center(), radius, Color::Hex(0x000000, done ? 150 : 110));
    if (done) {
        const float press = closeHit.held ? 0.85f : 1.0f;
        const float arm = radius * 0.36f * press;
        Line(ui, close.Center() - glm::vec2(arm), close.Center() + glm::vec2(arm), Color::Hex(0xFFFFFF), 6.0f);
        Line(ui, close.Center() + glm::vec2(-arm, arm), close.Center() + glm::vec2(arm, -arm), Color::Hex(0xFFFFFF), 6.0f);
        StrokeCircle(ui, close.Center(), radius, Color::Hex(0xFFFFFF), 3.0f);
        LabelStyle earned = line;
        earned.size = 26.0f;
        earned.color = kTitle;
        earned.align = Align::Right;
        Label(ui, {{close.min.x - 420.0f, close.min.y}, {close.min.x - 16.0f, close.max.y}}, "Reward earned!", earned);
    } else {
        const float left = _shown->seconds - time;
        // This branch runs only while the elapsed time is below the length, so the length is above
        // 0 and can divide.
        const float share = std::clamp(time / _shown->seconds, 0.0f, 1.0f);
        // A quarter turn back from the x axis, which is twelve o'clock. With y pointing down the
        // ring fills clockwise: at a share of 0.25 it ends at three o'clock.
        constexpr float kTop = -1.5707963f;
        Arc(ui, close.Center(), radius - 4.0f, kTop, kTop + share * 6.2831853f, kTitle, 6.0f);
        LabelStyle count = small;
        count.size = 34.0f;
        // Rounded up, so 4.2 s left reads 5 and the last number seen before the cross appears is
        // 1, not 0.
        Label(ui, close, std::to_string(static_cast<int>(std::ceil(std::max(left, 0.0f)))), count);
        LabelStyle hint = small;
        hint.align = Align::Right;
        Label(ui, {{close.min.x - 420.0f, close.min.y}, {close.min.x - 16.0f, close.max.y}}, "Watch to earn your reward", hint);
    }

    // Last: every press the close button did not take stops here, not on a panel below.
    InputBlocker(ui, ui.Id("screen"), screen);
    // Closed in the reverse of the order they were opened in, and before any close, so the frame's
    // scope and layer stay balanced.
    ui.PopIdScope();
    ui.EndModalLayer();

    // Only now, since Close empties _shown. The result waits in _pending for the next OnUi.
    if (closeHit.clicked) Close("its close button");
}

} // namespace platform
