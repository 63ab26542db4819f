// An SVG source file of the game's art, checked and split into the cells it holds.
//
// A file is one cell named by its stem, unless elements directly below its <svg> carry ids: then each of those
// (ids beginning with "_" aside) is a cell named by its id. A cell is drawn on a canvas: the element's
// data-frame="x y w h" in the document's units, or else the whole document. Mistakes (bad XML, a missing
// size, a reference to an undefined id, a bad frame, a cell that draws nothing) throw SourceError with the line.
#pragma once

#include "Tools/assetc/Pixels.h"

#include <memory>
#include <string>
#include <vector>

namespace assetc {

struct SvgCell {
    std::string name;
    std::string id;  // empty for a whole-file cell
    int line = 0;
    double x = 0, y = 0, w = 0, h = 0;  // the canvas, in document units
};

class SvgSource {
public:
    static SvgSource load(const std::string& path);
    // Parses `text` as if it were the file `path` (which is also where relative references are resolved).
    static SvgSource parse(const std::string& path, const std::string& text);

    const std::string& path() const { return path_; }
    double width() const { return width_; }
    double height() const { return height_; }
    const std::vector<SvgCell>& cells() const { return cells_; }

    // The cell's canvas, round(size x scale) pixels, with only that cell drawn on it.
    Pixels render(const SvgCell& cell, double scale) const;
    // The whole document at the given scale.
    Pixels renderDocument(double scale) const;

private:
    struct Handle;
    std::string path_;
    double width_ = 0, height_ = 0;
    std::vector<SvgCell> cells_;
    std::shared_ptr<Handle> handle_;
};

// True for names made of letters, digits, "_" and "-" only, which every cell and sheet name must be.
bool isAssetName(const std::string& name);

}  // namespace assetc
