// The ".plist" sprite sheet beside an atlas PNG (its exact format is in docs/assets.md).
#pragma once

#include "Tools/assetc/Pixels.h"

#include <string>
#include <vector>

namespace assetc {

struct SheetFrame {
    std::string name;         // with ".png"
    IntRect frame;            // in the texture, y down
    IntRect sourceColorRect;  // the trimmed part inside the canvas, y down
    int sourceW = 0;
    int sourceH = 0;
    bool rotated = false;
    // The trimmed part's centre minus the canvas centre, y up.
    int offsetX() const { return sourceColorRect.x + sourceColorRect.w / 2 - sourceW / 2; }
    int offsetY() const { return sourceH / 2 - (sourceColorRect.y + sourceColorRect.h / 2); }
};

struct SpriteSheet {
    std::string textureFileName;
    int width = 0;
    int height = 0;
    std::vector<SheetFrame> frames;
};

// The sheet as XML, frames sorted by name.
std::string writeSheet(const SpriteSheet& sheet);
// Reads a sheet the way the engine does; throws std::runtime_error naming what is wrong.
SpriteSheet readSheet(const std::string& xml);

}  // namespace assetc
