#pragma once

#include <vector>

namespace engine {

class JsonReader;

// One key of a curve: the value at a time and the slopes (value per unit of time) arriving at
// and leaving it.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// A key-framed curve: cubic Hermite between neighbouring keys, using the first key's out-tangent
// and the second key's in-tangent; constant at the first key's value before it and the last
// key's value after it. An empty curve is 0 everywhere.
//
// JSON: {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 2}, ...]} with times
// strictly increasing; the tangents default to 0. Wherever a curve is read, a text is taken as
// the resource path of a curve file instead ("Curves/CameraMove").
class Curve {
public:
    Curve() = default;
    // Keys must be in strictly increasing time (checked by the JSON reader, asserted here).
    explicit Curve(std::vector<Keyframe> keys);

    // A straight line from (time0, value0) to (time1, value1), flat outside.
    static Curve Linear(float time0, float value0, float time1, float value1);
    static Curve Constant(float value);

    float Evaluate(float time) const;
    const std::vector<Keyframe>& Keys() const { return _keys; }
    bool Empty() const { return _keys.empty(); }

    bool ReadJson(const JsonReader& reader);

private:
    std::vector<Keyframe> _keys;
};

bool ReadJson(const JsonReader& reader, Keyframe& key);

} // namespace engine
