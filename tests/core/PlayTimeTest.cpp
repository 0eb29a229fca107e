// Play time counts the game seconds of frames spent playing, and nothing of the panels and ads
// between.

#include <gtest/gtest.h>

#include "core/PlayTime.h"

TEST(PlayTime, CountsOnlyFramesWithTheInGamePanelOnTopAndNoAd) {
    struct Frame {
        double seconds;
        const char* top;
        bool ad;
    };
    PlayTime time;
    for (const Frame& frame : {Frame{0.5, "HUDPanel", false}, Frame{2.0, "WinPanel", false}, Frame{3.0, "HUDPanel", true},
                               Frame{4.0, "", false}, Frame{0.0, "HUDPanel", false}, Frame{0.25, "HUDPanel", false}})
        time.Frame(frame.seconds, frame.top, frame.ad);
    EXPECT_DOUBLE_EQ(time.Seconds(), 0.75);
}
