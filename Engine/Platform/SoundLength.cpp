#include "Engine/Platform/SoundLength.h"

#include <algorithm>
#include <cstring>

#include "Engine/Platform/FileUtils.h"

namespace engine {

namespace {

uint64_t readLE(const uint8_t* p, int bytes) {
    uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | p[i];
    return value;
}

constexpr size_t kPageHeader = 27;

// A page starts with "OggS", version 0, then its segment table; gives the header's length or 0.
size_t pageHeaderLength(const std::vector<uint8_t>& b, size_t at) {
    if (at + kPageHeader > b.size() || std::memcmp(&b[at], "OggS", 4) != 0 || b[at + 4] != 0) return 0;
    size_t length = kPageHeader + b[at + 26];
    return at + length <= b.size() ? length : 0;
}

int64_t oggVorbisLength(const std::vector<uint8_t>& b) {
    size_t header = pageHeaderLength(b, 0);
    if (!header) return -1;
    // The first packet is the identification header: type 1, "vorbis", version, channels, rate.
    const size_t packet = header;
    if (packet + 16 > b.size() || b[packet] != 1 || std::memcmp(&b[packet + 1], "vorbis", 6) != 0) return -1;
    uint64_t rate = readLE(&b[packet + 12], 4);
    uint32_t serial = static_cast<uint32_t>(readLE(&b[14], 4));
    if (rate == 0) return -1;
    // The last page of the stream holds the position of its last sample; a cut file ends at its last whole page.
    for (size_t at = b.size() >= kPageHeader ? b.size() - kPageHeader : 0;; --at) {
        if (pageHeaderLength(b, at) && readLE(&b[at + 14], 4) == serial) {
            uint64_t samples = readLE(&b[at + 6], 8);
            if (samples != UINT64_MAX) return static_cast<int64_t>(samples * 1000 / rate);
        }
        if (at == 0) break;
    }
    return -1;
}

int64_t waveLength(const std::vector<uint8_t>& b) {
    if (b.size() < 12 || std::memcmp(&b[0], "RIFF", 4) != 0 || std::memcmp(&b[8], "WAVE", 4) != 0) return -1;
    uint64_t byteRate = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        uint64_t size = readLE(&b[at + 4], 4);
        if (std::memcmp(&b[at], "fmt ", 4) == 0 && at + 20 <= b.size()) byteRate = readLE(&b[at + 16], 4);
        if (std::memcmp(&b[at], "data", 4) == 0) {
            if (byteRate == 0) return -1;
            // A data chunk cut short plays what is there.
            uint64_t present = std::min<uint64_t>(size, b.size() - at - 8);
            return static_cast<int64_t>(present * 1000 / byteRate);
        }
        at += 8 + size + (size & 1);
    }
    return -1;
}

}  // namespace

int64_t soundLengthMs(const std::vector<uint8_t>& bytes) {
    int64_t length = oggVorbisLength(bytes);
    return length >= 0 ? length : waveLength(bytes);
}

int64_t soundFileLengthMs(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!FileUtils::getInstance().getDataFromFile(path, bytes)) return -1;
    return soundLengthMs(bytes);
}

}  // namespace engine
