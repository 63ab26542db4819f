// The axis-aligned box a rectangle covers after an affine transform: bounds, hit areas and clip rectangles.
#pragma once

#include <algorithm>

#include "Engine/Base/Types.h"

namespace engine {

inline Rect transformRect(const Rect& rect, const AffineTransform& transform) {
    Vec2 corners[4] = {
        transform.apply(Vec2(rect.getMinX(), rect.getMinY())), transform.apply(Vec2(rect.getMaxX(), rect.getMinY())),
        transform.apply(Vec2(rect.getMinX(), rect.getMaxY())), transform.apply(Vec2(rect.getMaxX(), rect.getMaxY()))};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace engine
