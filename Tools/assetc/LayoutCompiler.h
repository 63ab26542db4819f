// The layout compiler: turns expanded layout statements into an animation project. Cells come from
// the atlas sheets that the atlas builder writes into the package folder.
//
// Statements (see docs/assets.md, "Layouts"):
//   cellmap NAME ATLAS [strip=TEXT] [prefix=TEXT]
//   pack NAME
//     part NAME null|cell MAP/CELL|instance PACK/MOTION [attr=value...]   (children indented below)
//     motion NAME frames=N [fps=N] [canvas=WxH]
//       label NAME FRAME
//       key PART ATTR FRAME=VALUE[~EASE]...
//       show|hide PART FRAME...
//       cell PART FRAME=MAP/CELL|none...
//       play PART FRAME [start=N] [loops=N] [hold]
//       data FRAME [part=PART] [int=N] [rect=X,Y,W,H] [text="..."]
#pragma once

#include <string>
#include <vector>

#include "Engine/Anime/AnimeData.h"
#include "Tools/assetc/LayoutSource.h"

namespace assetc {

// The cells of one atlas sheet, as the game's sprite sheets describe them.
struct AtlasSheet {
    std::string texture;  // the picture's path in the package
    engine::Size size;
    std::vector<engine::AnimeCell> cells;  // map index 0
};

// Reads "<package>/<atlas>.plist"; throws SourceError at `where` when it is missing or malformed.
AtlasSheet readAtlasSheet(const std::string& packageDir, const std::string& atlas, const SourceLocation& where);

// Builds and checks the project; every mistake throws SourceError at its line.
engine::AnimeProject compileLayout(const std::vector<SourceLine>& lines, const std::string& packageDir);

// Reads every ".layout" file of a project folder (sorted), expands and compiles it.
engine::AnimeProject compileLayoutFolder(const std::string& folder, const std::string& layoutsRoot,
                                         const std::string& packageDir);

}  // namespace assetc
