#pragma once

namespace engine {
class JsonReader;
}

// How a generated level is laid out: streamed without end, or `length` sections in a row.
// JSON: { "isInfinite": true } or { "isInfinite": false, "length": 4 }
struct LevelGenerationParams {
    bool isInfinite = true;
    int length = 0;

    bool ReadJson(const engine::JsonReader& reader);
};
