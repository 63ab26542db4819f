// A movie file's pictures, decoded in order with libavformat and libavcodec and turned into RGBA rows
// with libswscale, which are loaded while some decoder is open. The caller says which time it has reached;
// the decoder gives the latest picture due.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class VideoDecoder {
public:
    // Null, with the reason in `error`, when the file cannot be read or holds no picture stream.
    static std::unique_ptr<VideoDecoder> open(const std::string& path, std::string& error);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    int width() const;
    int height() const;
    // Seconds, as the file states it (0 when it does not).
    double duration() const;

    // Decodes every picture due by `seconds` and writes the last of them to `rgba` (width * height * 4
    // bytes, rows from the top). False when no new picture was due.
    bool advanceTo(double seconds, std::vector<uint8_t>& rgba);
    // True once the last picture has been shown for its whole time.
    bool isFinishedAt(double seconds) const;
    // Goes back or forward; the next advanceTo decodes up to the new time.
    bool seek(double seconds);

private:
    VideoDecoder();
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
