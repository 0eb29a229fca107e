#pragma once

#include "engine/scene/Component.h"

// Where a ring point places one destructible target: the mark's world position and rotation
// place it, its world scale sizes it. The controller above it finds the marks; a mark has no
// state of its own. Template: {"type": "RingDestructibleMark"}.
class RingDestructibleMark final : public engine::Component {};
