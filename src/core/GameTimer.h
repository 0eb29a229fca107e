#pragma once

#include "engine/scene/Component.h"

#include <map>
#include <string>
#include <vector>

// Named counters of whole seconds of game time (the quests measure play time with them). They
// follow the time scale, so slow motion and pauses slow or stop them.
class GameTimer : public engine::Component {
public:
    std::map<std::string, int> activeTimers;    // running counters: key -> seconds so far
    std::vector<std::string> activeTimersKeys;  // keys of the running counters, in start order
    std::map<std::string, int> inactiveTimers;  // stopped counters and their seconds

    // Starts `key` at `time` seconds; a stopped key resumes from its seconds instead (with a
    // warning when `time` is not 0). A key that is already running keeps running untouched,
    // with a warning.
    void StartTimer(const std::string& key, int time);
    // Stops a running key, keeping its seconds; a key that is not running is left alone, with a warning.
    void StopTimer(const std::string& key);
    void CleanTimer(const std::string& key);
    // The running value, else the stopped value (with a warning), else 0.
    int GetTime(const std::string& key);
    // As GetTime, and the counter found is set to 0.
    int GetTimeAndReset(const std::string& key);
    int GetGlobalTime() const { return _globalTime; }
    void AddSecondsToAllActiveTimers(int seconds);

protected:
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    int* FindCounter(const std::string& key);

    int _nextTime = 0;     // whole second of game time up to which seconds were credited
    int _globalTime = 0;   // seconds credited since creation
};
