// Building atlases from SVG cells: the work behind the "atlas" and "image" subcommands.
#pragma once

#include "Tools/assetc/Pixels.h"
#include "Tools/assetc/SpriteSheet.h"

#include <string>
#include <vector>

namespace assetc {

struct BuiltAtlas {
    Pixels texture;
    SpriteSheet sheet;
};

// Draws every cell of the sources and packs them. `textureFileName` is written into the sheet. Two cells of
// one name, or a cell that draws nothing, throw SourceError.
BuiltAtlas buildAtlas(const std::vector<std::string>& sources, const std::string& textureFileName, double scale);

// Writes OUT.png and OUT.plist for the sources.
void writeAtlas(const std::vector<std::string>& sources, const std::string& outStem, double scale);

}  // namespace assetc
