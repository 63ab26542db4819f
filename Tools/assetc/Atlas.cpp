// The "atlas" and "image" subcommands: SVG sources drawn, trimmed and packed into a PNG and its sheet.
#include "Tools/assetc/Atlas.h"

#include "Tools/assetc/AtlasPacker.h"
#include "Tools/assetc/Command.h"
#include "Tools/assetc/SvgSource.h"

#include <filesystem>
#include <map>

namespace assetc {
namespace {

// One transparent pixel around each cell: two between neighbours, one at the texture's edge.
constexpr int kBorder = 1;

// What the drawing pass of buildAtlas hands to its packing pass. The canvas keeps the full size of
// the drawn cell, and `trimmed` marks, in canvas coordinates, the part that goes into the texture;
// both are needed later, since the sheet records the trimmed place and the untrimmed size.
struct DrawnCell {
    std::string name;
    Pixels canvas;
    IntRect trimmed;
};

}  // namespace

// Works in two passes because the packer needs the trimmed size of every cell before it can place
// the first one. `cells`, `sizes` and `layout.places` share one index, so their order must not
// change between the passes.
BuiltAtlas buildAtlas(const std::vector<std::string>& sources, const std::string& textureFileName, double scale) {
    std::vector<DrawnCell> cells;
    std::map<std::string, std::string> seen;  // name -> file:line
    for (const auto& path : sources) {
        auto source = SvgSource::load(path);
        for (const auto& cell : source.cells()) {
            auto place = path + ":" + std::to_string(cell.line);
            // emplace leaves an existing entry as it is, so on a duplicate `it->second` is the
            // place where the name was first seen, which may be in another source.
            auto [it, added] = seen.emplace(cell.name, place);
            if (!added) throw SourceError(path, cell.line, "cell \"" + cell.name + "\" is already in " + it->second);
            DrawnCell drawn{cell.name, source.render(cell, scale), {}};
            drawn.trimmed = opaqueBounds(drawn.canvas);
            // A width of 0 stands for a canvas without a drawn pixel. Stopping here keeps empty
            // frames out of the sheet and reports the line of the cell.
            if (drawn.trimmed.w == 0) throw SourceError(path, cell.line, "cell \"" + cell.name + "\" draws nothing");
            cells.push_back(std::move(drawn));
        }
    }
    std::vector<IntRect> sizes;
    sizes.reserve(cells.size());
    for (const auto& c : cells) sizes.push_back({0, 0, c.trimmed.w, c.trimmed.h});
    AtlasLayout layout = packAtlas(sizes, kBorder);

    BuiltAtlas atlas;
    atlas.texture = Pixels(layout.width, layout.height);
    atlas.sheet.textureFileName = textureFileName;
    atlas.sheet.width = layout.width;
    atlas.sheet.height = layout.height;
    for (size_t i = 0; i < cells.size(); ++i) {
        const auto& c = cells[i];
        const auto& at = layout.places[i];
        // `at` is already the place inside the border, so the copy leaves the transparent pixels
        // around it untouched.
        blit(c.canvas, c.trimmed, atlas.texture, at.x, at.y);
        SheetFrame frame;
        frame.name = c.name + ".png";
        frame.frame = at;
        // For a 100 x 80 canvas drawn on only in the 40 x 30 pixels from (10, 20), this is {10,
        // 20, 40, 30}, the frame is 40 x 30 somewhere in the texture, and the source size stays
        // 100 x 80.
        frame.sourceColorRect = c.trimmed;
        frame.sourceW = c.canvas.width;
        frame.sourceH = c.canvas.height;
        atlas.sheet.frames.push_back(frame);
    }
    return atlas;
}

void writeAtlas(const std::vector<std::string>& sources, const std::string& outStem, double scale) {
    // The sheet gets the bare file name: "out/ui/main" gives "main.png", which holds as long as
    // the two files stay in one folder.
    auto textureName = std::filesystem::path(outStem).filename().string() + ".png";
    auto atlas = buildAtlas(sources, textureName, scale);
    writeFile(outStem + ".png", encodePng(atlas.texture));
    writeFile(outStem + ".plist", writeSheet(atlas.sheet));
}

namespace {

struct AtlasOptions {
    std::vector<std::string> sources;
    std::string out;
    double scale = 1.0;
};

// The initialiser runs for its side effect of registering the command. The options sit behind a
// shared_ptr because the parser fills them after this setup function has returned, and the run
// function reads them later still.
const bool atlasRegistered =
    addCommand({"atlas", "Packs the cells of SVG files into OUT.png and OUT.plist", [](CLI::App& cmd) {
                    auto o = std::make_shared<AtlasOptions>();
                    cmd.add_option("sources", o->sources, "SVG files")->required();
                    cmd.add_option("--out", o->out, "output path without extension")->required();
                    cmd.add_option("--scale", o->scale, "pixels per SVG unit");
                    return [o] {
                        writeAtlas(o->sources, o->out, o->scale);
                        return 0;
                    };
                }});

struct ImageOptions {
    std::string source;
    std::string out;
    double scale = 1.0;
};

const bool imageRegistered = addCommand({"image", "Draws one whole SVG file into a PNG", [](CLI::App& cmd) {
                                             auto o = std::make_shared<ImageOptions>();
                                             cmd.add_option("source", o->source, "SVG file")->required();
                                             cmd.add_option("--out", o->out, "PNG file")->required();
                                             cmd.add_option("--scale", o->scale, "pixels per SVG unit");
                                             // Unlike "atlas", this takes the picture as
                                             // renderDocument gives it, with no trimming, packing
                                             // or sheet.
                                             return [o] {
                                                 auto source = SvgSource::load(o->source);
                                                 writeFile(o->out, encodePng(source.renderDocument(o->scale)));
                                                 return 0;
                                             };
                                         }});

}  // namespace
}  // namespace assetc
