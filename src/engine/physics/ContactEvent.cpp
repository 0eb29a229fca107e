/*
 * Turns an entry round: the two sides trade places and each normal is negated, so it still points
 * toward `self`.
 */
#include "engine/physics/ContactEvent.h"

#include <utility>

namespace engine {

ContactEvent ContactEvent::Swapped() const {
    ContactEvent swapped = *this;
    std::swap(swapped.self, swapped.other);
    for (ContactEventPoint& point : swapped.points) point.normal = -point.normal;
    return swapped;
}

}  // namespace engine
