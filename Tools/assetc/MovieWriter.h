// Writes frames drawn by the builder into an MP4 file, with the best video encoder that this machine's
// libavcodec offers (asked of the library when the movie is made).
#pragma once

#include "Tools/assetc/Pixels.h"

#include <functional>
#include <string>

namespace assetc {

struct MovieFormat {
    int width = 0;   // even
    int height = 0;  // even
    int fps = 30;
    int frames = 0;
};

// Calls draw(frameIndex, pixels) for each frame, pixels being width x height, and encodes the result.
// Returns the name of the encoder used. Throws std::runtime_error when no encoder can be opened.
std::string writeMovie(const std::string& path, const MovieFormat& movie,
                       const std::function<void(int frame, Pixels& pixels)>& draw);

// The encoders tried, best first, and the first of them that libavcodec has.
std::string chooseVideoEncoder();

}  // namespace assetc
