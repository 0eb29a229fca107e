#pragma once

#include <string_view>

// The time a run spends playing: game seconds of the frames in which the in-game panel is on top
// and no ad covers it. Whole-game rates are taken per play time, so panels and videos between
// levels neither help nor hurt them.
class PlayTime {
public:
    static constexpr std::string_view kPlayingPanel = "HUDPanel";

    // One frame of `gameSeconds` (scaled game time) with `topPanel` shown.
    void Frame(double gameSeconds, std::string_view topPanel, bool adShowing) {
        if (topPanel == kPlayingPanel && !adShowing && gameSeconds > 0.0) _seconds += gameSeconds;
    }
    double Seconds() const { return _seconds; }

private:
    double _seconds = 0.0;
};
