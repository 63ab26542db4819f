// The pixels of pictures decoded from files. Once such a picture is on the GPU, or on a shared page, its own
// copy in memory is let go; whatever needs the pixels again (an upload to a new renderer, a stencil, a picture
// drawn on its own after leaving its page) asks here, and they are read again from the file. Pictures made in
// memory keep their pixels, and so does a picture whose pixels someone else also holds.
#pragma once

#include <string>

namespace engine {

class Image;
class Texture2D;

namespace texturepixels {

// `texture` holds the pixels of the file at `fullPath`.
void markFromFile(Texture2D* texture, const std::string& fullPath);
// The texture no longer holds a file's pixels: it goes, or got other pixels.
void forget(Texture2D* texture);
// Lets the texture's pixels go when they can be read again; true when they went.
bool letGo(Texture2D& texture);
// The texture's pixels, read again from its file when they went; null when it has none or the file has changed.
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

}  // namespace texturepixels

}  // namespace engine
