#pragma once

// The presets live with the ring mutators that read them.
#include "gameplay/RingMutatorPresets.h"
