/*
 * Records a touch's points: each move shifts current to previous, leaving start alone.
 */
#include "Engine/Core/Touch.h"

namespace engine {

void Touch::setTouchInfo(int id, const Vec2& location) {
    id_ = id;
    location_ = previous_ = start_ = location;
}

void Touch::moveTo(const Vec2& location) {
    previous_ = location_;
    location_ = location;
}

}  // namespace engine
