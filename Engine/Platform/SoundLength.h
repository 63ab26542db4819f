// The playing time of a sound file, read from its headers without decoding it: Ogg Vorbis (the last
// page's sample position over the rate) and RIFF WAVE (data bytes over the byte rate).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Milliseconds, or -1 when the bytes are neither format or are cut short.
int64_t soundLengthMs(const std::vector<uint8_t>& bytes);
int64_t soundFileLengthMs(const std::string& path);

}  // namespace engine
