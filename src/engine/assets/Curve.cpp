/*
 * Evaluates piecewise cubic curves and reads them from JSON. A curve node may hold its keys inline
 * or be a text naming another resource, which goes through the resource store and is copied into
 * this object. Evaluation relies on the keys being in time order, because it finds the surrounding
 * pair by binary search.
 */
#include "engine/assets/Curve.h"

#include "engine/assets/JsonReader.h"
#include "engine/assets/ResourceStore.h"

#include <algorithm>
#include <cassert>

namespace engine {

Curve::Curve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    assert(std::is_sorted(_keys.begin(), _keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; }));
}

Curve Curve::Linear(float time0, float value0, float time1, float value1) {
    // Giving both ends the line's own slope makes the cubic collapse to a straight line: (0, 0) to
    // (2, 6) gives slope 3. The guard avoids dividing by zero when the times coincide.
    const float slope = time1 > time0 ? (value1 - value0) / (time1 - time0) : 0.0f;
    return Curve({{time0, value0, slope, slope}, {time1, value1, slope, slope}});
}

Curve Curve::Constant(float value) { return Curve({{0.0f, value, 0.0f, 0.0f}}); }

float Curve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    if (time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    // The first key after `time`; it exists and is not the first key.
    const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                       [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    // Tangents are per unit of time while s runs from 0 to 1, so they are scaled by the span. With
    // keys at 2 and 4, time 3 gives s = 0.5, value weights of 0.5 each and tangent weights of
    // 0.125 and -0.125.
    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

bool Curve::ReadJson(const JsonReader& reader) {
    // A curve file itself must hold the keys, or a file could name itself.
    if (reader.Value().is_string() && !reader.KeyPath().empty()) {
        const auto path = reader.Value().get<std::string>();
        ResourceStore* store = reader.Assets().resources;
        if (!store) return reader.Fail("names a curve file, but no resource store is at hand");
        const auto curve = store->Load<Curve>(path);
        if (!curve) return reader.Fail("names the curve \"" + path + "\", which could not be loaded");
        *this = *curve;
        return true;
    }
    // Read into a local first, so a refused document leaves the existing keys as they were.
    std::vector<Keyframe> keys;
    if (!reader.Required("keys", keys)) return false;
    const JsonReader keyList = reader.At("keys");
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (!(keys[i].time > keys[i - 1].time)) return keyList.At(i).At("time").Fail("must be later than the key before");
    _keys = std::move(keys);
    return true;
}

bool ReadJson(const JsonReader& reader, Keyframe& key) {
    return reader.Required("time", key.time) && reader.Required("value", key.value) &&
           reader.Optional("inTangent", key.inTangent) && reader.Optional("outTangent", key.outTangent);
}

} // namespace engine
