#pragma once

// The physics world's public headers in one include. PhysicsWorld.h explains the stepping.
// Scenes use it through PhysicsScene.h and the components RigidBody.h, Collider.h,
// HingeJoint.h and Cloth.h (registered for templates by PhysicsComponents.h).
#include "engine/physics/BodyDef.h"
#include "engine/physics/ColliderDef.h"
#include "engine/physics/ContactEvent.h"
#include "engine/physics/HingeDef.h"
#include "engine/physics/NetDef.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
