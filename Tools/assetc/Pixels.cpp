// Pictures as the builder passes them between SVG rendering, packing and PNG files.
#include "Tools/assetc/Pixels.h"

#include <cairo.h>

#include <cstring>
#include <stdexcept>

namespace assetc {

// Pictures are moved between Pixels, cairo surfaces and PNG data by copying, so neither side keeps
// a pointer into the other's memory. Both PNG functions go through a surface and the pair of
// surface converters. The copies run row by row, because a surface or a larger picture may have
// rows longer than the part copied.
IntRect opaqueBounds(const Pixels& pixels) {
    // Starts inside out, so that the first visible pixel sets all four edges.
    int minX = pixels.width, minY = pixels.height, maxX = -1, maxY = -1;
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            if (Pixels::alpha(pixels.at(x, y)) == 0) continue;
            if (x < minX) minX = x;
            if (x > maxX) maxX = x;
            if (y < minY) minY = y;
            if (y > maxY) maxY = y;
        }
    }
    if (maxX < 0) return {};
    // The edges are inclusive, hence the + 1: columns 3 to 7 are 5 wide.
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

// Nothing is clipped: the caller keeps both rectangles inside their pictures. Pixels are replaced,
// not blended, so transparent ones overwrite too.
void blit(const Pixels& src, IntRect area, Pixels& dst, int x, int y) {
    for (int row = 0; row < area.h; ++row) {
        std::memcpy(&dst.at(x, y + row), src.row(area.y + row) + area.x, static_cast<size_t>(area.w) * 4);
    }
}

Pixels pixelsFromSurface(cairo_surface_t* surface) {
    // Finishes pending drawing before the memory is read directly.
    cairo_surface_flush(surface);
    Pixels out(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < out.height; ++y) {
        std::memcpy(&out.at(0, y), data + static_cast<ptrdiff_t>(y) * stride, static_cast<size_t>(out.width) * 4);
    }
    return out;
}

// The caller owns the returned surface and must destroy it.
cairo_surface_t* surfaceFromPixels(const Pixels& pixels) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels.width, pixels.height);
    cairo_surface_flush(surface);
    int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < pixels.height; ++y) {
        std::memcpy(data + static_cast<ptrdiff_t>(y) * stride, pixels.row(y), static_cast<size_t>(pixels.width) * 4);
    }
    // Tells cairo that its memory was changed behind its back, so that it drops anything cached.
    cairo_surface_mark_dirty(surface);
    return surface;
}

std::string encodePng(const Pixels& pixels) {
    cairo_surface_t* surface = surfaceFromPixels(pixels);
    std::string bytes;
    // Cairo hands over the PNG in chunks, so each is appended. The lambda captures nothing, as a C
    // callback must, and gets the string through closure.
    auto write = [](void* closure, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    };
    cairo_status_t status = cairo_surface_write_to_png_stream(surface, write, &bytes);
    // Destroyed before the status is checked, so that the throw leaks nothing.
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error(cairo_status_to_string(status));
    return bytes;
}

Pixels readPng(const std::string& path) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    cairo_status_t status = cairo_surface_status(surface);
    // A failed load gives an error surface, not null, so only the status tells.
    if (status != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        throw std::runtime_error(path + ": " + cairo_status_to_string(status));
    }
    cairo_surface_t* argb = surface;
    // A PNG without alpha, for one, loads as RGB24, whose top byte is undefined; painting it onto
    // an ARGB32 surface gives real alpha values.
    if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
        argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(surface),
                                          cairo_image_surface_get_height(surface));
        cairo_t* cr = cairo_create(argb);
        cairo_set_source_surface(cr, surface, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    Pixels out = pixelsFromSurface(argb);
    cairo_surface_destroy(argb);
    return out;
}

}  // namespace assetc
