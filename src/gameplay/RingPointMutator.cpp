#include "gameplay/RingPointMutator.h"

void RingPointMutator::ActivateHiding() { isHiding = _hasHiders; }
