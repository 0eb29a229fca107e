#pragma once

// The rolled parameters live with the ring mutators that apply them.
#include "gameplay/RingPointMutatorParams.h"
