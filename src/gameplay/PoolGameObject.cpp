/*
 * Lets a template set reloadable; the pool hooks need nothing here.
 */
#include "gameplay/PoolGameObject.h"

#include "engine/assets/JsonReader.h"

void PoolGameObject::Configure(const engine::JsonReader& fields) { fields.Optional("reloadable", reloadable); }
