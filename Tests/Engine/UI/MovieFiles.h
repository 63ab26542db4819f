// Small real movie files for video tests, encoded with libavcodec.
#pragma once

#include <string>

#include "Engine/Base/Types.h"

namespace testing_support {

// The colour of picture `index` in a test movie: each picture differs from the one before.
engine::Color4B movieColor(int index);
// An MPEG-4 movie of `frames` plain pictures of `movieColor(i)` at `fps` pictures a second. False when
// this machine's libavcodec cannot encode it.
bool writeMovie(const std::string& path, int width, int height, int frames, int fps);

}  // namespace testing_support
