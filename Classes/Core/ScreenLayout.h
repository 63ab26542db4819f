// The fixed 750 x 1334 design every screen is laid out in, and where it sits on the screen in force: every
// scene, window and cover places itself by these two.
#pragma once

#include "Engine/Base/Types.h"

namespace screen_layout {

inline engine::Size gameLayoutSize() {
    return {750, 1334};
}

// Half of what the visible area exceeds the design by, on each axis.
engine::Vec2 designResolutionGap();

}  // namespace screen_layout
