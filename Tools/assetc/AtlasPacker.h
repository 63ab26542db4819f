// Places rectangles in an atlas without overlap: max-rects with the best-short-side fit.
#pragma once

#include "Tools/assetc/Pixels.h"

#include <vector>

namespace assetc {

struct AtlasLayout {
    int width = 0;
    int height = 0;
    std::vector<IntRect> places;  // one per input size, in input order
};

// Places every rectangle of `sizes` (only w and h are read) in a bin of binW x binH. Returns false when
// they do not all fit.
bool packInto(int binW, int binH, const std::vector<IntRect>& sizes, std::vector<IntRect>& places);

// Packs the sizes, each grown by `border` pixels on every side, in the smallest power-of-two bin (by area, then
// the squarer one) up to maxSide on each side, and gives the atlas the size of what the cells fill of it. The
// places returned are of the ungrown rectangles.
// Throws std::runtime_error when they do not fit.
AtlasLayout packAtlas(const std::vector<IntRect>& sizes, int border, int maxSide = 4096);

}  // namespace assetc
