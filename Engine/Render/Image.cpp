/*
 * Turns PNG and JPEG bytes into straight RGBA pixels in memory and writes such pixels back out as
 * PNG. Loading passes through gates in a fixed order: the ends of the data are checked, then the
 * size in the header, and only then does SDL_image decode and SDL convert. The pixels, width and
 * height change only after all of that has worked, so a failed load leaves the image as it was.
 * Saving encodes into a byte vector through a small SDL stream first and touches the disk
 * afterwards.
 */
#include "Engine/Render/Image.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

#include "Engine/Base/Log.h"
#include "Engine/Render/PictureLimits.h"

namespace engine {

namespace {

// The size is compared first, so data shorter than the magic is never read, not even when it is
// empty.
bool hasPrefix(const uint8_t* data, size_t size, const char* magic, size_t length) {
    return size >= length && std::memcmp(data, magic, length) == 0;
}

// The decoders fill what a cut file lacks with grey and call it a picture, so the ends are checked first.
const char* structuralProblem(const uint8_t* data, size_t size) {
    static const char kPngMagic[] = "\x89PNG\r\n\x1a\n";
    if (hasPrefix(data, size, kPngMagic, 8)) {
        static const char kIend[] = "IEND";
        // The closing chunk is 12 bytes: a zero length, the name and a checksum, 4 each, so the
        // name starts 8 from the end. With the 8 byte signature that makes 20 the least size.
        if (size < 20 || std::memcmp(data + size - 8, kIend, 4) != 0) return "truncated PNG (no end chunk)";
        return nullptr;
    }
    if (hasPrefix(data, size, "\xff\xd8\xff", 3)) {
        // Trailing padding after the end marker is allowed.
        for (size_t i = size; i >= 2 && i + 64 >= size; --i) {
            // For 1000 bytes i runs from 1000 down to 936, so at most 64 bytes may follow the
            // marker.
            if (data[i - 2] == 0xff && data[i - 1] == 0xd9) return nullptr;
        }
        return "truncated JPEG (no end marker)";
    }
    return "neither PNG nor JPEG";
}

// The first byte weighs most: 00 00 02 80 gives 640. More than 4 bytes would push the first ones
// out of the result.
uint32_t bigEndian(const uint8_t* p, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
    return v;
}

// The size a PNG or JPEG says it has, read from its header before anything is decoded; false when the header
// says none.
bool declaredSize(const uint8_t* data, size_t size, uint32_t& width, uint32_t& height) {
    // Reads the first byte unchecked and takes whatever is not PNG for JPEG, so structuralProblem
    // must have passed the data before.
    if (data[0] == 0x89) {
        // The signature, then the first chunk: its length, "IHDR", width and height.
        if (size < 24 || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
        width = bigEndian(data + 16, 4);
        height = bigEndian(data + 20, 4);
        return true;
    }
    // JPEG: the segments after the start marker, up to the first frame header, which holds the size.
    for (size_t at = 2; at + 4 <= size;) {
        if (data[at] != 0xff) return false;
        const uint8_t marker = data[at + 1];
        if (marker == 0xff) {
            ++at;  // fill byte
            continue;
        }
        // The length counts its own two bytes but not the marker's two, hence the step of 2 +
        // length: a segment at 2 with length 16 is followed by one at 20.
        const size_t length = bigEndian(data + at + 2, 2);
        // C0 to CF are frame headers except C4, C8 and CC, which carry tables or are reserved and
        // hold no size here.
        const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            // Marker 2, length 2, sample precision 1, height 2 and width 2 make the 9 bytes
            // needed; height comes before width.
            if (length < 7 || at + 9 > size) return false;
            height = bigEndian(data + at + 5, 2);
            width = bigEndian(data + at + 7, 2);
            return true;
        }
        // The end marker or the start of the scan data means no frame header came in time; a
        // length below 2 cannot even cover itself.
        if (marker == 0xd9 || marker == 0xda || length < 2) return false;
        at += 2 + length;
    }
    return false;
}

// An SDL stream that writes into a byte vector at its own position.
struct VectorStream {
    // Borrowed, not owned: both the vector and this struct must outlive the stream opened on them.
    std::vector<uint8_t>* bytes;
    size_t at = 0;

    static SDL_RWops* open(VectorStream* target) {
        SDL_RWops* ops = SDL_AllocRW();
        if (!ops) return nullptr;
        ops->type = SDL_RWOPS_UNKNOWN;
        ops->hidden.unknown.data1 = target;
        ops->size = [](SDL_RWops* rw) -> Sint64 { return static_cast<Sint64>(of(rw).bytes->size()); };
        ops->seek = [](SDL_RWops* rw, Sint64 offset, int whence) -> Sint64 {
            VectorStream& stream = of(rw);
            Sint64 base = whence == RW_SEEK_SET   ? 0
                          : whence == RW_SEEK_CUR ? static_cast<Sint64>(stream.at)
                                                  : static_cast<Sint64>(stream.bytes->size());
            // A position past the end is accepted; the next write fills the gap with zeros when it
            // grows the vector.
            Sint64 next = base + offset;
            if (next < 0) return -1;
            stream.at = static_cast<size_t>(next);
            return next;
        };
        ops->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
        ops->write = [](SDL_RWops* rw, const void* src, size_t size, size_t count) -> size_t {
            VectorStream& stream = of(rw);
            size_t length = size * count;
            // Grows only when the write runs past the end, so going back to overwrite earlier
            // bytes keeps what follows: 4 bytes at 8 in a vector of 10 make it 12.
            if (stream.bytes->size() < stream.at + length) stream.bytes->resize(stream.at + length);
            std::memcpy(stream.bytes->data() + stream.at, src, length);
            stream.at += length;
            return count;
        };
        // Frees the SDL side alone; the written bytes stay with the caller.
        ops->close = [](SDL_RWops* rw) -> int {
            SDL_FreeRW(rw);
            return 0;
        };
        return ops;
    }
    static VectorStream& of(SDL_RWops* rw) { return *static_cast<VectorStream*>(rw->hidden.unknown.data1); }
};

}  // namespace

namespace {
// One counter a thread, so counting needs no lock and decodes on a worker do not show up on the
// main thread.
thread_local uint64_t decodesOnThisThread = 0;
}  // namespace

uint64_t Image::getDecodesOnThisThread() {
    return decodesOnThisThread;
}

Image* Image::create() {
    return createWithInit<Image>();
}

Image* Image::createBlank(int width, int height, Color4B fill) {
    Image* image = create();
    if (!image->initBlank(width, height, fill)) return nullptr;
    return image;
}

Image* Image::createWithFile(const std::string& fullPath) {
    Image* image = create();
    return image->initWithFile(fullPath) ? image : nullptr;
}

Image* Image::createWithData(const uint8_t* data, size_t size, const std::string& nameForLog) {
    Image* image = create();
    return image->initWithData(data, size, nameForLog) ? image : nullptr;
}

bool Image::initBlank(int width, int height, Color4B fill) {
    if (width < 0 || height < 0) return false;
    width_ = width;
    height_ = height;
    pixels_.resize(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = fill.r;
        pixels_[i + 1] = fill.g;
        pixels_[i + 2] = fill.b;
        pixels_[i + 3] = fill.a;
    }
    return true;
}

bool Image::initWithFile(const std::string& fullPath) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        warn("[Image::initWithFile] cannot open %s", fullPath.c_str());
        return false;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An empty file arrives here with size 0 and is refused as neither format.
    return initWithData(bytes.data(), bytes.size(), fullPath);
}

bool Image::initWithData(const uint8_t* data, size_t size, const std::string& nameForLog) {
    if (const char* problem = structuralProblem(data, size)) {
        warn("[Image::initWithData] %s: %s", nameForLog.c_str(), problem);
        return false;
    }
    uint32_t width = 0, height = 0;
    // The product is taken in 64 bits because 65536 x 65536 would wrap to 0 in 32. When the header
    // holds no size, both numbers are still 0 in the log line.
    if (!declaredSize(data, size, width, height) || width == 0 || height == 0 || width > MAX_PICTURE_SIDE ||
        height > MAX_PICTURE_SIDE || uint64_t{width} * height > MAX_PICTURE_PIXELS) {
        warn("[Image::initWithData] %s: no picture of a size this game draws (%ux%u)", nameForLog.c_str(), width,
             height);
        return false;
    }
    // SDL takes the length as an int, so a larger size would be cut by the cast below.
    if (size > static_cast<size_t>(INT_MAX)) return false;
    SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
    // Counted after the checks above, so files they refuse do not add to it.
    ++decodesOnThisThread;
    // The 1 hands the stream over: it is closed whether or not decoding works.
    SDL_Surface* decoded = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (!decoded) {
        warn("[Image::initWithData] %s: cannot decode (%s)", nameForLog.c_str(), IMG_GetError());
        return false;
    }
    // This packed format lies in memory as R, G, B, A on a little-endian machine, the order
    // pixels_ uses.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) {
        warn("[Image::initWithData] %s: cannot convert (%s)", nameForLog.c_str(), SDL_GetError());
        return false;
    }
    width_ = rgba->w;
    height_ = rgba->h;
    pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
    // Copied row by row because a surface's pitch may be wider than width * 4, while pixels_ has
    // no gaps.
    for (int y = 0; y < height_; ++y) {
        std::memcpy(pixels_.data() + static_cast<size_t>(y) * width_ * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(width_) * 4);
    }
    SDL_FreeSurface(rgba);
    return true;
}

bool Image::initWithRawData(std::vector<uint8_t> pixels, int width, int height) {
    if (width < 0 || height < 0 || pixels.size() != static_cast<size_t>(width) * height * 4) return false;
    pixels_ = std::move(pixels);
    width_ = width;
    height_ = height;
    return true;
}

Color4B Image::getPixel(int x, int y) const {
    // A picture whose pixels were let go (see TexturePixels.h) reads transparent too.
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return {0, 0, 0, 0};
    // With a width of 10, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Color4B color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = color.a;
}

std::vector<uint8_t> Image::encodePNG(bool withAlpha) const {
    std::vector<uint8_t> bytes;
    if (width_ == 0 || height_ == 0) return bytes;
    // The surface borrows pixels_ without copying, and SDL wants a non-const pointer though the
    // pixels are only read here.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels_.data()), width_, height_, 32,
                                                              width_ * 4, SDL_PIXELFORMAT_ABGR8888);
    if (surface && !withAlpha) {
        // The encoder writes a surface without an alpha mask as plain colour.
        SDL_Surface* opaque = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
        // Freed even if the conversion failed; the null surface then ends in the warning below.
        SDL_FreeSurface(surface);
        surface = opaque;
    }
    VectorStream target{&bytes};
    SDL_RWops* stream = surface ? VectorStream::open(&target) : nullptr;
    if (!stream || IMG_SavePNG_RW(surface, stream, 1) != 0) {
        warn("[Image::encodePNG] cannot encode %dx%d (%s)", width_, height_, SDL_GetError());
        // A failed encode may have written part of a file; an empty result is how saveToFile
        // learns of the failure.
        bytes.clear();
    }
    if (surface) SDL_FreeSurface(surface);
    return bytes;
}

bool Image::saveToFile(const std::string& path, bool withAlpha) const {
    // Encoding comes before opening, so a failed encode does not truncate a file already at that
    // path.
    std::vector<uint8_t> bytes = encodePNG(withAlpha);
    if (bytes.empty()) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Covers a failed open as well, since the write then does nothing and the stream stays in its
    // failed state.
    if (!out) {
        warn("[Image::saveToFile] cannot write %s", path.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
