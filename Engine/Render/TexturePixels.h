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

}  // namespace texturepixels

}  // namespace engine
