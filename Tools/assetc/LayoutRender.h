// Draws one frame of a layout to a picture, the way the game's player draws it, without playing up to
// that frame: `mipomipo-assets layout-render` and the layout tests use it.
#pragma once

#include <string>

#include "Engine/Anime/AnimeData.h"
#include "Engine/Base/Ref.h"
#include "Engine/Render/Image.h"

namespace assetc {

struct LayoutRenderRequest {
    std::string motion;  // "pack/motion"
    int frame = 0;
    std::string label;  // when set, the frame of this label
    engine::Size size;  // of the picture; the motion's canvas when empty
    engine::Color4B background{0, 0, 0, 0};
};

// The player sits at the centre of the picture. Throws std::runtime_error naming what is missing
// (the motion, the label, a display to draw with).
engine::RefPtr<engine::Image> renderLayout(const engine::AnimeProjectPtr& project, const std::string& dataKey,
                                           const LayoutRenderRequest& request);

}  // namespace assetc
