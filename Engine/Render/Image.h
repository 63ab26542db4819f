// Pictures in memory: straight (not premultiplied) RGBA, 8 bits a channel, rows from the top.
// Decodes PNG and JPEG files and writes PNG. A truncated or corrupt file gives no image.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Base/Ref.h"
#include "Engine/Base/Types.h"

namespace engine {

class Image : public Ref {
public:
    static Image* create();
    // An image of the given size, every pixel `fill`.
    static Image* createBlank(int width, int height, Color4B fill = {0, 0, 0, 0});
    // Reads a PNG or JPEG file from a full path; null, with one log line, when it cannot.
    static Image* createWithFile(const std::string& fullPath);
    static Image* createWithData(const uint8_t* data, size_t size, const std::string& nameForLog = "memory");

    bool init() { return true; }
    bool initBlank(int width, int height, Color4B fill);
    bool initWithFile(const std::string& fullPath);
    bool initWithData(const uint8_t* data, size_t size, const std::string& nameForLog);
    // Takes `pixels` (width * height * 4 bytes, RGBA) as they are.
    bool initWithRawData(std::vector<uint8_t> pixels, int width, int height);

    // Files the calling thread has handed to the decoder so far, pictures that could not be decoded among them:
    // a frame on the main thread that adds to it waited for a decode.
    static uint64_t getDecodesOnThisThread();

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    const std::vector<uint8_t>& getData() const { return pixels_; }
    std::vector<uint8_t>& getData() { return pixels_; }

    // (x, y) from the top-left corner; out of range reads transparent.
    Color4B getPixel(int x, int y) const;
    void setPixel(int x, int y, Color4B color);

    // The same bytes for the same pixels, every time. Without alpha the file holds the colours alone.
    bool saveToFile(const std::string& path, bool withAlpha = true) const;
    std::vector<uint8_t> encodePNG(bool withAlpha = true) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
