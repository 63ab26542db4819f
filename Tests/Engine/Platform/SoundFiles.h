// Small real sound files for audio tests: an Ogg Vorbis tone made with libvorbisenc, and a WAVE file.
#pragma once

#include <string>

namespace testing_support {

// A mono tone of `samples` samples at `rate` Hz, encoded as Ogg Vorbis.
void writeOggTone(const std::string& path, int samples, int rate = 22050);
// Mono 16-bit silence of `samples` samples at `rate` Hz.
void writeWave(const std::string& path, int samples, int rate = 8000);

}  // namespace testing_support
