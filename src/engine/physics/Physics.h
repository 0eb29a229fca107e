#pragma once

// The physics module's public headers in one include. PhysicsWorld.h explains the stepping.
#include "engine/physics/BodyDef.h"
#include "engine/physics/ColliderDef.h"
#include "engine/physics/ContactEvent.h"
#include "engine/physics/HingeDef.h"
#include "engine/physics/NetDef.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
