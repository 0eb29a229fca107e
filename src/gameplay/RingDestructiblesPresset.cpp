/*
 * Loads the list of target templates and fails at the first entry that resolved to none, naming
 * its index.
 */
#include "gameplay/RingDestructiblesPresset.h"

#include "engine/assets/JsonReader.h"

bool RingDestructiblesPresset::ReadJson(const engine::JsonReader& reader) {
    if (!reader.Required("ringDestructibles", ringDestructibles)) return false;
    for (std::size_t i = 0; i < ringDestructibles.size(); ++i)
        if (!ringDestructibles[i]) return reader.At("ringDestructibles").At(i).Fail("names no template");
    return true;
}
