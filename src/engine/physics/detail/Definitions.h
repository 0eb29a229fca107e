#pragma once

// Checking definitions and building Bullet shapes from them. A check returns why the
// definition is refused, or an empty string.

#include <string>

#include "engine/physics/BodyDef.h"
#include "engine/physics/NetDef.h"
#include "engine/physics/detail/Records.h"

namespace engine::physics_detail {

// What log lines call the object: its name, else its tag, else "(unnamed)".
std::string DisplayName(const std::string& name, const std::string& tag = {});

std::string CheckBody(const BodyDef& def);
std::string CheckNet(const NetDef& def);

// Builds the shapes of a checked definition; `logName` names it in warnings.
ShapeBundle BuildShapes(const BodyDef& def, const std::string& logName);

}  // namespace engine::physics_detail
