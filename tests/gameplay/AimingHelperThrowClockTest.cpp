// The clock a prediction steps by: the physics steps and their fixed times that the frame loop
// will really give a throw, whether it leaves now or some frames on.

#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "gameplay/ThrowClock.h"
#include "support/TestEngine.h"

namespace {

// The fixed time of every physics step the frame loop takes.
class StepTimes final : public engine::Component {
public:
    std::vector<double> times;

protected:
    void FixedUpdate() override { times.push_back(GetTime().FixedTime()); }
};

std::vector<double> FirstSteps(ThrowClock clock, int count) {
    std::vector<double> times;
    for (int i = 0; i < count; ++i) {
        clock.NextStep();
        times.push_back(clock.FixedTime());
    }
    return times;
}

struct Timing {
    const char* name;
    double frameSeconds;
    double timeScale;
};

class ThrowClockTimings : public testing::TestWithParam<Timing> {};

TEST_P(ThrowClockTimings, ALaterReleaseGetsTheStepsTheFrameLoopGivesAtThatRelease) {
    const Timing& timing = GetParam();
    testing_support::TestEngine test(timing.frameSeconds);
    test.engine->GetTime().SetTimeScale(timing.timeScale);
    test.Frames(5);   // some way into the run: steps and frames out of phase

    const engine::Time& time = test.engine->GetTime();
    for (const int releaseInFrames : {0, 1, 7, 19}) {
        SCOPED_TRACE(releaseInFrames);
        const ThrowClock planned(time, nullptr, releaseInFrames);
        const double plannedRelease = planned.ReleaseGameTime();
        const std::vector<double> plannedSteps = FirstSteps(planned, 12);
        // The same throw, its clock made when it leaves, and the steps the loop then takes.
        testing_support::TestEngine later(timing.frameSeconds);
        engine::Scene& laterScene = later.OpenScene();
        StepTimes& laterSteps = laterScene.CreateObject("Steps").AddComponent<StepTimes>();
        later.engine->GetTime().SetTimeScale(timing.timeScale);
        later.Frames(5 + releaseInFrames);
        const ThrowClock atRelease(later.engine->GetTime(), nullptr);
        EXPECT_EQ(plannedRelease, later.engine->GetTime().GameTime()) << "armed at the release's game time";
        EXPECT_EQ(plannedSteps, FirstSteps(atRelease, 12));
        const std::size_t before = laterSteps.times.size();
        later.Frames(40);
        ASSERT_GE(laterSteps.times.size(), before + 12);
        EXPECT_EQ(plannedSteps, std::vector<double>(laterSteps.times.begin() + static_cast<std::ptrdiff_t>(before),
                                                    laterSteps.times.begin() + static_cast<std::ptrdiff_t>(before) + 12));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ThrowClockTimings,
                         testing::Values(Timing{"At60Hz", 1.0 / 60.0, 1.0}, Timing{"At144Hz", 1.0 / 144.0, 1.0},
                                         Timing{"At30Hz", 1.0 / 30.0, 1.0}, Timing{"At60HzHalfSpeed", 1.0 / 60.0, 0.5}),
                         [](const testing::TestParamInfo<Timing>& info) { return std::string(info.param.name); });

}  // namespace
