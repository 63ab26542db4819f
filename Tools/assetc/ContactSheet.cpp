// The "contact" subcommand: every frame of some sheets on one picture with its name, to look the art over.
#include "Tools/assetc/Command.h"
#include "Tools/assetc/Pixels.h"
#include "Tools/assetc/SpriteSheet.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace assetc {
namespace {

struct ContactOptions {
    std::vector<std::string> sheets;
    std::string out;
    int cell = 150;
    int columns = 8;
    std::string background = "#fff3d8";
};

void setColour(cairo_t* cr, const std::string& hex) {
    unsigned v = std::stoul(hex.substr(1), nullptr, 16);
    cairo_set_source_rgb(cr, ((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0);
}

int writeContactSheet(const ContactOptions& o) {
    struct Item {
        std::string label;
        cairo_surface_t* texture;
        SheetFrame frame;
    };
    std::vector<Item> items;
    std::vector<cairo_surface_t*> textures;
    for (const auto& path : o.sheets) {
        auto sheet = readSheet(readTextFile(path));
        auto png = (std::filesystem::path(path).parent_path() / sheet.textureFileName).string();
        textures.push_back(surfaceFromPixels(readPng(png)));
        for (const auto& f : sheet.frames) items.push_back({f.name, textures.back(), f});
    }
    const int labelH = 18, pad = 6;
    int columns = std::max(1, std::min(o.columns, static_cast<int>(items.size())));
    int rows = (static_cast<int>(items.size()) + columns - 1) / columns;
    int stepX = o.cell + pad, stepY = o.cell + labelH + pad;
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, columns * stepX + pad, rows * stepY + pad);
    cairo_t* cr = cairo_create(surface);
    setColour(cr, o.background);
    cairo_paint(cr);
    cairo_select_font_face(cr, "Noto Sans CJK TC", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 11);
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& it = items[i];
        const size_t row = i / columns;
        double x0 = pad + static_cast<double>(i % columns) * stepX, y0 = pad + static_cast<double>(row) * stepY;
        // The canvas outline shows the cell's untrimmed size.
        double fit = std::min(1.0, static_cast<double>(o.cell) / std::max(it.frame.sourceW, it.frame.sourceH));
        double cw = it.frame.sourceW * fit, ch = it.frame.sourceH * fit;
        double cx = x0 + (o.cell - cw) / 2, cy = y0 + (o.cell - ch) / 2;
        cairo_save(cr);
        cairo_set_source_rgba(cr, 0.35, 0.23, 0.16, 0.25);
        cairo_set_line_width(cr, 1);
        cairo_rectangle(cr, cx - 0.5, cy - 0.5, cw + 1, ch + 1);
        cairo_stroke(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, fit, fit);
        const auto& f = it.frame;
        cairo_rectangle(cr, f.sourceColorRect.x, f.sourceColorRect.y, f.frame.w, f.frame.h);
        cairo_clip(cr);
        cairo_set_source_surface(cr, it.texture, f.sourceColorRect.x - f.frame.x, f.sourceColorRect.y - f.frame.y);
        cairo_paint(cr);
        cairo_restore(cr);
        // Long names shrink to their cell rather than run into the next one.
        cairo_set_font_size(cr, 11);
        cairo_text_extents_t ext;
        cairo_text_extents(cr, it.label.c_str(), &ext);
        if (ext.x_advance > o.cell) {
            cairo_set_font_size(cr, 11.0 * o.cell / ext.x_advance);
            cairo_text_extents(cr, it.label.c_str(), &ext);
        }
        cairo_set_source_rgb(cr, 0.35, 0.23, 0.16);
        cairo_move_to(cr, x0 + std::max(0.0, (o.cell - ext.x_advance) / 2), y0 + o.cell + 13);
        cairo_show_text(cr, it.label.c_str());
    }
    cairo_destroy(cr);
    Pixels pixels = pixelsFromSurface(surface);
    cairo_surface_destroy(surface);
    for (auto* t : textures) cairo_surface_destroy(t);
    writeFile(o.out, encodePng(pixels));
    return 0;
}

const bool registered =
    addCommand({"contact", "Lays every frame of some sheets out on one PNG with its name", [](CLI::App& cmd) {
                    auto o = std::make_shared<ContactOptions>();
                    cmd.add_option("sheets", o->sheets, ".plist files")->required();
                    cmd.add_option("--out", o->out, "PNG file")->required();
                    cmd.add_option("--cell", o->cell, "size of a grid cell in pixels");
                    cmd.add_option("--columns", o->columns, "cells in a row");
                    cmd.add_option("--background", o->background, "colour as #rrggbb");
                    return [o] { return writeContactSheet(*o); };
                }});

}  // namespace
}  // namespace assetc
