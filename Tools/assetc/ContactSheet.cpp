// The "contact" subcommand: every frame of some sheets, or whole pictures, on one picture with their names,
// to look the art or a run's screens over at a glance.
#include "Tools/assetc/Command.h"
#include "Tools/assetc/Pixels.h"
#include "Tools/assetc/SpriteSheet.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace assetc {
namespace {

// Draws a labelled grid of sprite frames and whole pictures into one PNG. writeContactSheet first
// turns every input into items, each a label, a texture and a SheetFrame; wholeFrame describes a
// plain picture as a frame that covers it all, so the drawing loop needs no second case. The grid
// is then sized from the number of items, and each is scaled down to its cell, drawn at its
// untrimmed position and labelled. The cairo surfaces made on the way are kept until the last item
// is drawn and are released by hand at the end.
struct ContactOptions {
    std::vector<std::string> sheets;
    std::string out;
    std::string title;
    std::string root;
    int cell = 150;
    int cellHeight = 0;  // 0: as wide as high
    int columns = 8;
    std::string background = "#fff3d8";
};

// A whole picture is one frame named "folder/file": its folder, or the first folder under `root` (a script's
// pictures lie in a folder per run below its own), and its file name.
SheetFrame wholeFrame(const Pixels& pixels, const std::filesystem::path& path, const std::string& root) {
    SheetFrame f;
    std::filesystem::path folder = path.parent_path().filename();
    if (!root.empty()) {
        std::filesystem::path under = path.lexically_relative(root);
        // At least two parts must remain below `root`, a folder and the file. With root "shots",
        // "shots/run1/a/x.png" is named "run1/x", while "shots/x.png" keeps its own folder and
        // becomes "shots/x". The comparison works on the text of the paths, so both should be
        // written from the same starting point.
        if (!under.empty() && *under.begin() != ".." && std::distance(under.begin(), under.end()) > 1) {
            folder = *under.begin();
        }
    }
    f.name = folder.string() + "/" + path.stem().string();
    f.frame = {0, 0, pixels.width, pixels.height};
    // Equal rectangles at (0, 0) say that nothing was trimmed and that the picture is its own
    // texture.
    f.sourceColorRect = f.frame;
    f.sourceW = pixels.width;
    f.sourceH = pixels.height;
    return f;
}

void setColour(cairo_t* cr, const std::string& hex) {
    // Skips the leading '#' and reads the rest as one number: "#fff3d8" gives 255, 243 and 216.
    // Text that is not hexadecimal makes std::stoul throw, which ends the command with an error.
    unsigned v = std::stoul(hex.substr(1), nullptr, 16);
    cairo_set_source_rgb(cr, ((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0);
}

int writeContactSheet(const ContactOptions& o) {
    // The texture is borrowed: all frames of one sheet point to the same surface, and `textures`
    // holds it once for release.
    struct Item {
        std::string label;
        cairo_surface_t* texture;
        SheetFrame frame;
    };
    std::vector<Item> items;
    std::vector<cairo_surface_t*> textures;
    for (const auto& path : o.sheets) {
        if (std::filesystem::path(path).extension() == ".png") {
            Pixels picture = readPng(path);
            textures.push_back(surfaceFromPixels(picture));
            SheetFrame f = wholeFrame(picture, path, o.root);
            items.push_back({f.name, textures.back(), f});
            continue;
        }
        auto sheet = readSheet(readTextFile(path));
        // The sheet names its texture by file name, so it is looked for in the folder of the
        // sheet, not in the working folder.
        auto png = (std::filesystem::path(path).parent_path() / sheet.textureFileName).string();
        textures.push_back(surfaceFromPixels(readPng(png)));
        for (const auto& f : sheet.frames) items.push_back({f.name, textures.back(), f});
    }
    const int labelH = 18, pad = 6, titleH = o.title.empty() ? 0 : 34;
    const int cellW = o.cell, cellH = o.cellHeight > 0 ? o.cellHeight : o.cell;
    // Fewer items than columns make a narrower picture. The lower bound of 1 also keeps the
    // divisions below from dividing by zero.
    int columns = std::max(1, std::min(o.columns, static_cast<int>(items.size())));
    // Rounds up, so that 10 items in 8 columns take 2 rows.
    int rows = (static_cast<int>(items.size()) + columns - 1) / columns;
    // Each step includes one gap, and the surface adds one more for the far edge. Eight columns of
    // 150 are 8 * 156 + 6 = 1254 pixels wide, and two rows are 2 * 174 + 6 = 354 high without a
    // title.
    int stepX = cellW + pad, stepY = cellH + labelH + pad;
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, columns * stepX + pad, rows * stepY + pad + titleH);
    cairo_t* cr = cairo_create(surface);
    setColour(cr, o.background);
    cairo_paint(cr);
    cairo_select_font_face(cr, "Noto Sans CJK TC", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    if (!o.title.empty()) {
        cairo_set_font_size(cr, 22);
        cairo_set_source_rgb(cr, 0.35, 0.23, 0.16);
        cairo_move_to(cr, pad + 4, 26);
        cairo_show_text(cr, o.title.c_str());
    }
    cairo_set_font_size(cr, 11);
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& it = items[i];
        const size_t row = i / columns;
        double x0 = pad + static_cast<double>(i % columns) * stepX,
               y0 = titleH + pad + static_cast<double>(row) * stepY;
        // The canvas outline shows the cell's untrimmed size.
        double fit = std::min(
            {1.0, static_cast<double>(cellW) / it.frame.sourceW, static_cast<double>(cellH) / it.frame.sourceH});
        // `fit` stops at 1, so small frames are not enlarged. A 300 x 100 source in a 150 x 150
        // cell gets 0.5, is drawn 150 x 50 and starts 50 pixels down.
        double cw = it.frame.sourceW * fit, ch = it.frame.sourceH * fit;
        double cx = x0 + (cellW - cw) / 2, cy = y0 + (cellH - ch) / 2;
        // The translation, scale and clip below hold for this item alone. Without the matching
        // restore, the label and the items after it would be drawn in its coordinates.
        cairo_save(cr);
        cairo_set_source_rgba(cr, 0.35, 0.23, 0.16, 0.25);
        cairo_set_line_width(cr, 1);
        // Moved out by half a pixel, so that the line, one pixel wide, runs around the canvas and
        // not over its edge.
        cairo_rectangle(cr, cx - 0.5, cy - 0.5, cw + 1, ch + 1);
        cairo_stroke(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, fit, fit);
        const auto& f = it.frame;
        // From here on the units are source pixels. The clip keeps neighbouring frames of the same
        // texture out of the picture.
        cairo_rectangle(cr, f.sourceColorRect.x, f.sourceColorRect.y, f.frame.w, f.frame.h);
        cairo_clip(cr);
        // Shifts the whole texture so that the frame falls on its untrimmed position. A frame at
        // (200, 50) with a trimmed corner at (10, 20) puts the texture at (-190, -30), and its
        // pixel (200, 50) then lands on (10, 20).
        cairo_set_source_surface(cr, it.texture, f.sourceColorRect.x - f.frame.x, f.sourceColorRect.y - f.frame.y);
        // Screens shrink several times over: a filter that averages keeps their texts as grey rather than noise.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        // Long names shrink to their cell rather than run into the next one.
        cairo_set_font_size(cr, 11);
        cairo_text_extents_t ext;
        cairo_text_extents(cr, it.label.c_str(), &ext);
        if (ext.x_advance > cellW) {
            // A label 300 wide in a cell of 150 goes from size 11 to 5.5. It is measured again
            // because the centring below uses the new width.
            cairo_set_font_size(cr, 11.0 * cellW / ext.x_advance);
            cairo_text_extents(cr, it.label.c_str(), &ext);
        }
        cairo_set_source_rgb(cr, 0.35, 0.23, 0.16);
        // The lower bound of 0 keeps a label from starting left of its cell. The baseline lies 13
        // pixels into the 18 kept for labels.
        cairo_move_to(cr, x0 + std::max(0.0, (cellW - ext.x_advance) / 2), y0 + cellH + 13);
        cairo_show_text(cr, it.label.c_str());
    }
    cairo_destroy(cr);
    // The pixels are taken after the context is gone, when drawing is finished, and before the
    // surface they come from is released.
    Pixels pixels = pixelsFromSurface(surface);
    cairo_surface_destroy(surface);
    for (auto* t : textures) cairo_surface_destroy(t);
    writeFile(o.out, encodePng(pixels));
    return 0;
}

const bool registered =
    addCommand({"contact", "Lays every frame of some sheets, or whole pictures, out on one PNG with their names",
                [](CLI::App& cmd) {
                    auto o = std::make_shared<ContactOptions>();
                    cmd.add_option("sheets", o->sheets, ".plist files, or .png pictures named folder/file")->required();
                    cmd.add_option("--out", o->out, "PNG file")->required();
                    cmd.add_option("--title", o->title, "a line above the grid");
                    cmd.add_option("--root", o->root, "pictures are named by their first folder under this one");
                    cmd.add_option("--cell", o->cell, "width of a grid cell in pixels");
                    cmd.add_option("--cell-height", o->cellHeight, "height of a grid cell (default: its width)");
                    cmd.add_option("--columns", o->columns, "cells in a row");
                    cmd.add_option("--background", o->background, "colour as #rrggbb");
                    // The function holds the shared options, so they outlive setup and carry the
                    // parsed values when it runs.
                    return [o] { return writeContactSheet(*o); };
                }});

}  // namespace
}  // namespace assetc
