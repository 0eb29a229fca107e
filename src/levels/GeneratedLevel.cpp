/*
 * Tears down a level's segments, passing over references whose segment is already gone.
 */
#include "levels/GeneratedLevel.h"

#include "engine/loop/Engine.h"
#include "levels/LevelSegment.h"

void GeneratedLevel::Clear() {
    for (const engine::Ref<LevelSegment>& segment : _segments)
        if (LevelSegment* alive = segment.Get()) GetEngine().DestroyImmediate(alive->Object());
    _segments.clear();
}
