/*
 * Fills the environment component in place from its template fields.
 */
#include "engine/render/SceneEnvironment.h"

#include "engine/render/RenderJson.h"

namespace engine {

void SceneEnvironment::Configure(const JsonReader& fields) { ReadJson(fields, environment); }

} // namespace engine
