/*
 * Samples the frame rate in Update and lets a routine step the screen size down or up from those
 * samples. The sizes live in values shared by all instances, so what one scene's refreshes choose
 * carries over to the next. With OnlyOnSceneChange a refresh just stores the new size and the next
 * Start applies it; otherwise it is applied at once. Start has to run before Update, since it sets
 * the measuring period and the first deadline.
 */
#include "settings/DynamicResolution.h"

#include "engine/assets/JsonReader.h"
#include "engine/render/DisplaySettings.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Label.h"

#include <spdlog/fmt/fmt.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace {

constexpr double kMeasurePeriod = 0.5;     // seconds of real time per frame-rate sample
constexpr double kAverageAfter = 2.0;      // seconds since the scene started before its average counts

// The cast drops the fraction: 1080 * 0.82 = 885.6 becomes 885.
int Scaled(int pixels, float factor) { return static_cast<int>(static_cast<float>(pixels) * factor); }

} // namespace

DynamicResolution::SharedValues& DynamicResolution::Shared() {
    // Created at the first call and kept until the program ends, so it outlives the components of
    // any one scene.
    static SharedValues values;
    return values;
}

void DynamicResolution::ResetShared() { Shared() = SharedValues{}; }

void DynamicResolution::Configure(const engine::JsonReader& fields) {
    if (!fields.Optional("EnableText", EnableText) ||
        !fields.Optional("DisableResolutionChangesAndEvaluation", DisableResolutionChangesAndEvaluation) ||
        !fields.Optional("StartingRatioOverride", StartingRatioOverride) ||
        !fields.Optional("StaticResolution", StaticResolution) || !fields.Optional("BasedOnSceneAvg", BasedOnSceneAvg) ||
        !fields.Optional("InvokeRecursively", InvokeRecursively) ||
        !fields.Optional("OnlyOnSceneChange", OnlyOnSceneChange) ||
        !fields.Optional("InferiorFpsLimit", InferiorFpsLimit) ||
        !fields.Optional("SuperiorFpsLimit", SuperiorFpsLimit) || !fields.Optional("TargetFps", TargetFps))
        return;
    // The range checks run after all fields are read, because the two frame-rate limits are
    // checked against each other. The negated comparison also refuses a NaN ratio.
    if (!(StartingRatioOverride > 0.0f && StartingRatioOverride <= 1.0f))
        fields.FailAt("StartingRatioOverride", "must be above 0 and at most 1");
    else if (InvokeRecursively < -1)
        fields.FailAt("InvokeRecursively", "must be -1 (without limit) or at least 0");
    else if (!(InferiorFpsLimit > 0 && SuperiorFpsLimit > InferiorFpsLimit))
        fields.FailAt("SuperiorFpsLimit", "must be above \"InferiorFpsLimit\", which must be above 0");
}

void DynamicResolution::Awake() {
    // Switches off the whole scene object, not just this component.
    if (DisableResolutionChangesAndEvaluation) Object().SetActive(false);
}

// The starting ratio counts until the first resize or refresh of the run; after that the shared
// sizes are used unscaled.
float DynamicResolution::Ratio() const { return Shared().resized ? 1.0f : StartingRatioOverride; }

void DynamicResolution::Start() {
    SharedValues& shared = Shared();
    shared.fpsMeasurePeriod = kMeasurePeriod;
    const engine::DisplaySettings* display = engine::DisplaySettings::Current();
    // A height of 0 means the original size has not been recorded. It is taken once per run, so a
    // later scene keeps the same reference for its limits; without a display the sizes stay 0.
    if (shared.originalheight == 0 && display) {
        shared.originalwidth = display->ScreenSize().x;
        shared.originalheight = display->ScreenSize().y;
        shared.currentwidth = shared.originalwidth;
        shared.currentheight = shared.originalheight;
    }
    // The floor for lowering: a 1920x1080 screen gives 1324x745.
    minimalwidth = Scaled(shared.originalwidth, kMinimalRatio);
    minimalheight = Scaled(shared.originalheight, kMinimalRatio);

    const float ratio = Ratio();
    if (ratio != 1.0f && (!shared.resized || StaticResolution)) {
        resize(Scaled(shared.currentwidth, ratio), Scaled(shared.currentheight, ratio));
    } else if (shared.resized && OnlyOnSceneChange) {
        // What the last scene's refreshes chose takes effect now.
        resize(shared.currentwidth, shared.currentheight);
        // Drops the previous scene's average; otherwise refreshResolution would prefer it to the
        // rate measured in this scene.
        shared.lastSceneAvgFps = 0.0f;
    }

    _loadedAt = GetTime().RealTime();
    fpsNextPeriod = _loadedAt + shared.fpsMeasurePeriod;
    // A count of 0 starts no refreshes, and neither does StaticResolution; the frame rate is
    // measured all the same.
    if (!StaticResolution && (InvokeRecursively == -1 || InvokeRecursively > 0)) StartRoutine(Refreshing());
}

void DynamicResolution::Update() {
    SharedValues& shared = Shared();
    ++_framesInPeriod;
    ++_framesSinceLoad;
    const double now = GetTime().RealTime();
    if (now > fpsNextPeriod) {
        // Frames are divided by the period length: 15 frames in 0.5 s count as 30 FPS.
        const int measured = static_cast<int>(_framesInPeriod / shared.fpsMeasurePeriod);
        // The first sample is compared with 0 and so cannot count as a drop. Once set, the flag
        // stays set for this component.
        if (measured < currentFps) startAvg = true;   // a drop: from now on the scene's average decides
        currentFps = measured;
        _framesInPeriod = 0;
        // Moves on from the old deadline rather than from now, so the small overrun of each period
        // does not add up.
        fpsNextPeriod += shared.fpsMeasurePeriod;
    }
    if (BasedOnSceneAvg) {
        const double sinceLoad = now - _loadedAt;
        if (startAvg && sinceLoad > kAverageAfter) {
            currentAvgFps = static_cast<float>(_framesSinceLoad / sinceLoad);
            shared.lastSceneAvgFps = currentAvgFps;
        } else {
            currentAvgFps = static_cast<float>(currentFps);
            // Until averaging starts, the frame count is rewritten to fit the latest sample, so
            // slow frames from loading do not weigh on the later average. At 3 s and 60 FPS it
            // becomes 180, and the average then continues from about 60.
            _framesSinceLoad = sinceLoad * currentFps;
        }
    }
    RefreshOverlay();
}

engine::Routine DynamicResolution::Refreshing() {
    do {
        // The wait comes first, which gives Update time to take samples before the first decision.
        co_await engine::WaitRealSeconds(kFirstRefreshSeconds);
    } while (refreshResolution());
}

bool DynamicResolution::refreshResolution() {
    SharedValues& shared = Shared();
    // The scene average is preferred once one is stored; before that currentAvgFps, which follows
    // the latest sample, is used.
    const float rate = BasedOnSceneAvg ? (shared.lastSceneAvgFps > 0.0f ? shared.lastSceneAvgFps : currentAvgFps)
                                       : static_cast<float>(currentFps);
    bool changed = false;
    // A rate of 0 means nothing has been measured, so it must not count as slow. With the default
    // limits a rate from 29 up to but not including 49 changes nothing.
    if (rate > 0.0f && rate < static_cast<float>(InferiorFpsLimit) && shared.currentheight > minimalheight) {
        const float step = shared.resized ? kLaterStep : kFirstStep;
        // The minimum is a hard floor. From 1920x1080 the first step gives 1574x885 and the next,
        // by kLaterStep, 1448x814; a step that would fall below 1324x745 stops there.
        shared.currentwidth = std::max(Scaled(shared.currentwidth, step), minimalwidth);
        shared.currentheight = std::max(Scaled(shared.currentheight, step), minimalheight);
        if (!OnlyOnSceneChange) resize(shared.currentwidth, shared.currentheight);
        changed = true;
    } else if (shared.resized && rate >= static_cast<float>(SuperiorFpsLimit) &&
               shared.currentheight < shared.originalheight) {
        // Raising stops at the original size: a height of 814 goes to 895, while 1000 would give
        // 1100 and is cut to 1080.
        shared.currentwidth = std::min(Scaled(shared.currentwidth, kRaiseStep), shared.originalwidth);
        shared.currentheight = std::min(Scaled(shared.currentheight, kRaiseStep), shared.originalheight);
        if (!OnlyOnSceneChange) resize(shared.currentwidth, shared.currentheight);
        changed = true;
    }
    // Set even when the size stayed the same. From here on lowering uses the smaller step, raising
    // is allowed and Ratio gives 1.
    shared.resized = true;
    // Just a refresh that changed the size uses up one of the count, so with 1 the routine goes on
    // until the first change. The test for above 0 keeps -1 as it is.
    if (InvokeRecursively > 0 && changed) --InvokeRecursively;
    return InvokeRecursively == -1 || InvokeRecursively > 0;
}

void DynamicResolution::resize(int width, int height) {
    spdlog::info("resizing to {}x{}", width, height);
    if (engine::DisplaySettings* display = engine::DisplaySettings::Current())
        display->SetResolution(width, height, true, TargetFps);
    // Set without a display too, so the shared state moves on in the same way in both cases.
    Shared().resized = true;
}

void DynamicResolution::RefreshOverlay() {
    if (!EnableText) {
        // An empty text is the sign for OnUi to draw nothing.
        _overlay.clear();
        return;
    }
    const SharedValues& shared = Shared();
    const engine::DisplaySettings* display = engine::DisplaySettings::Current();
    const glm::ivec2 screen = display ? display->Resolution() : glm::ivec2(0);
    // The placeholders are numbered because the average, {8}, is the last argument but is shown in
    // the first line. A new argument belongs at the end, or the numbers after it shift.
    _overlay = fmt::format(
        "{0} FPS - {8} Avg FPS\nResolution at next refresh: {1}x{2}\nOriginal resolution: {3}x{4}\nCurrent res and "
        "modifier: {5}x{6} * {7}",
        currentFps, shared.currentwidth, shared.currentheight, shared.originalwidth, shared.originalheight, screen.x,
        screen.y, Ratio(), currentAvgFps);
    _overlay += "\nMode: ";
    _overlay += OnlyOnSceneChange ? "only at scene change" : "can change during scene";
    _overlay += " ";
    if (InvokeRecursively == -1) {
        _overlay += "recursively";
    } else {
        _overlay += std::to_string(InvokeRecursively) + " times\n      ";
        if (BasedOnSceneAvg) _overlay += "based on scene average";
    }
}

void DynamicResolution::OnUi(engine::ui::UiFrame& ui) {
    if (_overlay.empty()) return;
    engine::ui::LabelStyle style;
    style.size = 16.0f;
    style.align = engine::ui::Align::Left;
    style.valign = engine::ui::VAlign::Top;
    style.outlineWidth = 1.5f;
    style.shrinkToFit = false;
    engine::ui::Label(ui, engine::ui::Rect::FromSize({12.0f, 12.0f}, {520.0f, 140.0f}), _overlay, style);
}
