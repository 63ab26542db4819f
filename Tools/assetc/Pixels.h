// A picture in memory as cairo draws it: 32-bit premultiplied ARGB in native byte order, rows top down.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace assetc {

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> data;

    Pixels() = default;
    Pixels(int w, int h) : width(w), height(h), data(static_cast<size_t>(w) * static_cast<size_t>(h), 0) {}
    uint32_t& at(int x, int y) { return data[static_cast<size_t>(y) * static_cast<size_t>(width) + x]; }
    uint32_t at(int x, int y) const { return data[static_cast<size_t>(y) * static_cast<size_t>(width) + x]; }
    const uint32_t* row(int y) const { return data.data() + static_cast<size_t>(y) * static_cast<size_t>(width); }
    static uint8_t alpha(uint32_t pixel) { return static_cast<uint8_t>(pixel >> 24); }
};

struct IntRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool operator==(const IntRect&) const = default;
};

// The smallest rectangle holding every pixel that is not fully transparent; empty (w = 0) when none is.
IntRect opaqueBounds(const Pixels& pixels);

// Copies `from` (the part `area` of `src`) into `dst` with its top left at (x, y).
void blit(const Pixels& src, IntRect area, Pixels& dst, int x, int y);

// Copies a cairo image surface of format ARGB32 (flushed) into Pixels, and back.
Pixels pixelsFromSurface(cairo_surface_t* surface);
cairo_surface_t* surfaceFromPixels(const Pixels& pixels);

// PNG bytes (straight-alpha RGBA, as cairo writes them), and reading a PNG file; throws on failure.
std::string encodePng(const Pixels& pixels);
Pixels readPng(const std::string& path);

}  // namespace assetc
