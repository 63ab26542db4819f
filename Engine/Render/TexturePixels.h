// The pixels of pictures decoded from files, or drawn again at will. Once such a picture is on the GPU, or on a
// shared page, its own copy in memory is let go; whatever needs the pixels again (an upload to a new renderer, a
// stencil, a picture drawn on its own after leaving its page) asks here, and they are read again from the file or
// drawn again. Other pictures made in memory keep their pixels, and so does a picture whose pixels someone else
// also holds.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Image;
class Texture2D;

namespace texturepixels {

// `texture` holds the pixels of the file at `fullPath`.
void markFromFile(Texture2D* texture, const std::string& fullPath);
// Draws the pixels of a picture again into `pixels`, which hold its size, cleared; false when it cannot.
using Redraw = std::function<bool(std::vector<uint8_t>& pixels)>;
// `texture` holds pixels that `redraw` makes again, as it did them first.
void markRedrawn(Texture2D* texture, Redraw redraw);
// The texture no longer holds a file's pixels: it goes, or got other pixels.
void forget(Texture2D* texture);
// Lets the texture's pixels go when they can be read again; true when they went.
bool letGo(Texture2D& texture);
// Frees pixels the main thread is done with: a picture's worth freed there could hand the top of the heap back to
// the system in that frame, so they are freed off the main thread.
void release(std::vector<uint8_t> pixels);
// The texture's pixels, read again from its file or drawn again when they went; null when it has none, the file has
// changed or the redraw fails.
const Image* pixelsOf(Texture2D& texture);

// A picture drawn on its own whose pixels change a rectangle at a time (a page of letters) sends up
// only the rectangles changed since its last upload.
struct Region {
    int x = 0, y = 0, w = 0, h = 0;
};
// The pixels in (x, y, w, h) of what `texture` holds changed in place; the next draw uploads them again, that
// rectangle alone (with any others changed since) unless the pixels were replaced whole meanwhile.
void changedInPlace(Texture2D& texture, int x, int y, int w, int h);
// Where the pixels changed in place since the back end's last upload; false when they have to go up whole.
bool changedRegion(const Texture2D& texture, Region* region);
// The back end's copy of the texture holds all its pixels as they are now.
void uploaded(const Texture2D& texture);

// New pixels for a rectangle of a texture whose own copy went once it was up (a page of letters): the next draw
// sends them up in that rectangle alone. A texture sent up whole has them from its redraw instead.
struct Patch {
    Region at;
    std::vector<uint8_t> pixels;  // at.w x at.h, RGBA, row by row
};
void patch(Texture2D& texture, Region at, std::vector<uint8_t> pixels);
// The patches not sent since the texture last went up; null when there are none.
const std::vector<Patch>* patchesOf(const Texture2D& texture);

}  // namespace texturepixels

}  // namespace engine
