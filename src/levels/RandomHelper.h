#pragma once

#include "levels/RandomWrapper.h"

#include "engine/core/GlobalRandom.h"

#include <spdlog/spdlog.h>

#include <cstdint>
#include <limits>
#include <vector>

// A RandomWrapper for a generator the game does not seed itself: seeded from the engine's
// global generator, so a headless run (and --seed) repeats where the clock seed would not.
inline RandomWrapper NewGameRandom() {
    return RandomWrapper(static_cast<std::int32_t>(static_cast<std::uint32_t>(engine::GlobalRandom::SeedForNewGenerator())));
}

// A weighted picker over values of T: each value wins its weight out of the total.
//
//     RandomHelper<BallType> picker;
//     picker.AddValue(BallType::Ball01_Starter, 70);
//     picker.AddValue(BallType::Ball08_Rainbow, 10);
//     BallType ball = picker.GetRandom();   // one draw of the generator
//
// Filled once (or again after Clear) and drawn from many times.
template <class T>
class RandomHelper {
public:
    struct ValueNode {
        T value;
        int weight;   // >= 0
    };

    RandomHelper() : _rand(NewGameRandom()) {}

    // A negative weight counts as 0 (logged); the total stops at the largest int.
    void AddValue(const T& value, int weight) {
        if (weight < 0) {
            spdlog::warn("[RandomHelper] weight {} is negative; it counts as 0", weight);
            weight = 0;
        }
        _values.push_back(ValueNode{value, weight});
        const std::int64_t full = std::int64_t{_fullWeight} + weight;
        _fullWeight = full > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(full);
    }

    void Clear() {
        _values.clear();
        _fullWeight = 0;
    }

    void SetSeed(std::int32_t seed) { _rand.SetSeed(seed); }

    // One weighted draw: exactly one draw of the generator. With all weights 0 the first value
    // is returned; an empty picker has nothing to return and gives T{} (callers add values first).
    T GetRandom() {
        int r = _rand.Range(0, _fullWeight);
        for (const ValueNode& node : _values) {
            r -= node.weight;
            if (r < 0) return node.value;
        }
        if (_values.empty()) {
            spdlog::error("[RandomHelper] GetRandom on an empty picker");
            return T{};
        }
        return _values.front().value;
    }

    // Streak guard: forces `successValue` after `lastSuccessRefValues` other values in a row.
    // A success resets `lastSuccess`, anything else counts it up; once the count reaches
    // `lastSuccessRefValues`, `valueToProcess` becomes `successValue`, the count goes back to 0
    // and the call returns true. Otherwise it returns false and changes nothing else.
    static bool ProcessRandom(T& valueToProcess, const T& successValue, int& lastSuccess, int lastSuccessRefValues) {
        if (valueToProcess == successValue) {
            lastSuccess = 0;
        } else if (lastSuccess < std::numeric_limits<int>::max()) {
            ++lastSuccess;
        }
        if (lastSuccess < lastSuccessRefValues) return false;
        valueToProcess = successValue;
        lastSuccess = 0;
        return true;
    }

    const std::vector<ValueNode>& Values() const { return _values; }
    int FullWeight() const { return _fullWeight; }

private:
    RandomWrapper _rand;
    std::vector<ValueNode> _values;
    int _fullWeight = 0;
};
