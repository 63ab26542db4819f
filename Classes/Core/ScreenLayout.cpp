// The design's gap on the screen in force, read from the director's view.
#include "Core/ScreenLayout.h"

#include "Engine/Core/Director.h"

namespace screen_layout {

engine::Vec2 designResolutionGap() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Size layout = gameLayoutSize();
    return {(visible.width - layout.width) / 2, (visible.height - layout.height) / 2};
}

}  // namespace screen_layout
