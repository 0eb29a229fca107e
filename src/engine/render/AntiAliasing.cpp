/*
 * Starts from the current enabled state, so reading begins with a sensible default.
 */
#include "engine/render/AntiAliasing.h"

#include "engine/assets/JsonReader.h"

namespace engine {

void AntiAliasing::Configure(const JsonReader& fields) {
    bool enabled = Enabled();
    if (!fields.Optional("enabled", enabled)) return;
    SetEnabled(enabled);
}

} // namespace engine
