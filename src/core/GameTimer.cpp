/*
 * Counts whole seconds of game time and adds them to the running counters. Update notices when the
 * clock passes the last credited mark and credits the difference to every running counter and to
 * the global total. A key is either running or stopped, and the list of running keys has to match
 * the map of running counters.
 */
#include "core/GameTimer.h"

#include "engine/time/Time.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kInactiveWarning = "Timer is inactive, but time value was returned";

} // namespace

void GameTimer::Update() {
    // A second is credited as soon as it begins. With the mark at 3 and the clock at 3.2, ceil
    // gives 4 and 1 second is added; a jump from there to 6.5 adds 7 - 4 = 3.
    const double now = Component::GetTime().GameTime();
    if (now > _nextTime) {
        const int mark = static_cast<int>(std::ceil(now));
        AddSecondsToAllActiveTimers(mark - _nextTime);
        _nextTime = mark;
    }
}

// The seconds of the switch itself are not credited.
void GameTimer::OnApplicationFocus(bool) { _nextTime = static_cast<int>(std::ceil(Component::GetTime().GameTime())); }

// Indexing the map would create a counter for a listed key that has none, so both containers must
// change together. The global total grows even when no timer runs.
void GameTimer::AddSecondsToAllActiveTimers(int seconds) {
    for (auto key = activeTimersKeys.rbegin(); key != activeTimersKeys.rend(); ++key) activeTimers[*key] += seconds;
    _globalTime += seconds;
}

void GameTimer::StartTimer(const std::string& key, int time) {
    if (activeTimers.count(key)) {
        spdlog::warn("[GameTimer] timer <{}> is already running; it keeps its {} s", key, activeTimers[key]);
        return;
    }
    activeTimersKeys.push_back(key);
    // A counter stopped at 40 and started with 10 goes on from 40.
    if (const auto stopped = inactiveTimers.find(key); stopped != inactiveTimers.end()) {
        activeTimers[key] = stopped->second;
        inactiveTimers.erase(stopped);
        if (time != 0) spdlog::warn("Try to start timer <{}> twice! Initial time was ignored", key);
    } else {
        activeTimers[key] = time;
    }
}

void GameTimer::StopTimer(const std::string& key) {
    const auto running = activeTimers.find(key);
    if (running == activeTimers.end()) {
        spdlog::warn("[GameTimer] timer <{}> is not running; nothing to stop", key);
        return;
    }
    inactiveTimers[key] = running->second;
    activeTimers.erase(running);
    std::erase(activeTimersKeys, key);
}

// Forgets the key whether it runs or not, so the next start begins from the time it is given.
void GameTimer::CleanTimer(const std::string& key) {
    activeTimers.erase(key);
    inactiveTimers.erase(key);
    std::erase(activeTimersKeys, key);
}

// The pointer leads into one of the maps and is good only until that entry is erased.
int* GameTimer::FindCounter(const std::string& key) {
    if (const auto running = activeTimers.find(key); running != activeTimers.end()) return &running->second;
    if (const auto stopped = inactiveTimers.find(key); stopped != inactiveTimers.end()) {
        spdlog::warn(kInactiveWarning);
        return &stopped->second;
    }
    return nullptr;
}

int GameTimer::GetTime(const std::string& key) {
    const int* counter = FindCounter(key);
    return counter ? *counter : 0;
}

int GameTimer::GetTimeAndReset(const std::string& key) {
    int* counter = FindCounter(key);
    if (!counter) return 0;
    const int seconds = *counter;
    *counter = 0;
    return seconds;
}
