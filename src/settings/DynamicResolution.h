#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiDrawer.h"

#include <string>

// Measures the frame rate and lowers or raises the screen resolution in steps to keep it
// between InferiorFpsLimit and SuperiorFpsLimit. On a desktop the screen resolution is the
// render scale of the 3D scene (engine::DisplaySettings); the window keeps its size.
//
// Measuring uses the engine's real time, so slow motion does not change the rate it sees.
// Template: {"type": "DynamicResolution", "EnableText": false, "InferiorFpsLimit": 29, ...}
// with any of the editor fields below.
class DynamicResolution : public engine::Component, public engine::ui::UiDrawer {
public:
    static constexpr double kFirstRefreshSeconds = 2.0;   // real seconds after creation, and between refreshes
    static constexpr float kFirstStep = 0.82f;    // the first lowering
    static constexpr float kLaterStep = 0.92f;    // lowerings after a resize
    static constexpr float kRaiseStep = 1.1f;
    static constexpr float kMinimalRatio = 0.69f; // of the original size

    // Editor fields.
    bool EnableText = true;
    bool DisableResolutionChangesAndEvaluation = false;
    float StartingRatioOverride = 1.0f;
    bool StaticResolution = false;
    bool BasedOnSceneAvg = true;
    int InvokeRecursively = 1;   // refreshes left that may change the size; -1 without limit
    bool OnlyOnSceneChange = true;
    int InferiorFpsLimit = 29;
    int SuperiorFpsLimit = 49;
    int TargetFps = 60;

    // Shared by every instance for the whole run (sizes in pixels).
    struct SharedValues {
        double fpsMeasurePeriod = 0.0;   // seconds; 0.5 once an instance was created
        float lastSceneAvgFps = 0.0f;
        int originalwidth = 0;
        int originalheight = 0;
        int currentwidth = 0;    // what the next resize sets
        int currentheight = 0;
        bool resized = false;
    };
    static SharedValues& Shared();
    // Forgets the run's values (a fresh run in the same process: tests).
    static void ResetShared();

    int minimalwidth = 0;
    int minimalheight = 0;

    int CurrentFps() const { return currentFps; }
    float CurrentAvgFps() const { return currentAvgFps; }
    const std::string& OverlayText() const { return _overlay; }

    void Configure(const engine::JsonReader& fields) override;
    void OnUi(engine::ui::UiFrame& ui) override;
    int UiOrder() const override { return 1000; }   // over every panel

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // One refresh; true when another should follow in 2 seconds.
    bool refreshResolution();
    void resize(int width, int height);
    engine::Routine Refreshing();
    float Ratio() const;
    void RefreshOverlay();

    int _framesInPeriod = 0;
    double _framesSinceLoad = 0.0;   // reset to an estimate when averaging starts over
    double fpsNextPeriod = 0.0;      // real time of the next measurement
    double _loadedAt = 0.0;          // real time the scene (this component) started
    int currentFps = 0;
    float currentAvgFps = 0.0f;
    bool startAvg = false;
    std::string _overlay;
};
