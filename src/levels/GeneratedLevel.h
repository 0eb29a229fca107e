#pragma once

#include "levels/Level.h"

// A level made of segments drawn from a city preset.
class GeneratedLevel : public Level {
public:
    // Destroys every segment object of the level at once and empties the list.
    void Clear();
};
