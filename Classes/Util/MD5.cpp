// MD5 after RFC 1321, over 64-byte blocks in little-endian words.
#include "Util/MD5.h"

#include <cstring>

namespace {

constexpr uint32_t K[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
constexpr int SHIFTS[64] = {7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 5,  9,  14, 20, 5,  9,
                            14, 20, 5,  9,  14, 20, 5,  9,  14, 20, 4,  11, 16, 23, 4,  11, 16, 23, 4,  11, 16, 23,
                            4,  11, 16, 23, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21};

// The step counts lie between 4 and 23, so neither shift reaches 32, which would be undefined for
// a 32-bit value; a count of 0 would break this.
uint32_t rotl(uint32_t x, int c) {
    return (x << c) | (x >> (32 - c));
}

}  // namespace

MD5::MD5(const std::string& text) {
    update(text.data(), text.size());
    finalize();
}

void MD5::update(const void* data, size_t size) {
    if (finalized_) return;
    const auto* bytes = static_cast<const uint8_t*>(data);
    // The fill of the buffer follows from the length so far: after 70 bytes one block has been
    // transformed and 6 bytes wait, so the next call copies in from offset 6.
    size_t used = size_t(length_ % 64);
    length_ += size;
    while (size > 0) {
        size_t take = std::min(size, 64 - used);
        std::memcpy(buffer_ + used, bytes, take);
        used += take;
        bytes += take;
        size -= take;
        if (used == 64) {
            transform(buffer_);
            used = 0;
        }
    }
}

void MD5::finalize() {
    if (finalized_) return;
    // Taken before the padding, because update() adds the padding's own bytes to length_.
    uint64_t bits = length_ * 8;
    static const uint8_t PAD[64] = {0x80};
    size_t used = size_t(length_ % 64);
    // Fills up to 56 bytes past a block boundary, leaving room for the 8 length bytes. With 3
    // bytes used it adds 53; with 60 used it adds 60, ending 56 bytes into the next block.
    update(PAD, used < 56 ? 56 - used : 120 - used);
    uint8_t tail[8];
    for (int i = 0; i < 8; ++i) tail[i] = uint8_t(bits >> (8 * i));
    // These 8 bytes complete the last block, so update() transforms it and state_ is final before
    // it is read below. finalized_ is set last because update() ignores calls once it is true.
    update(tail, 8);
    for (int i = 0; i < 16; ++i) digest_[i] = uint8_t(state_[i / 4] >> (8 * (i % 4)));
    finalized_ = true;
}

std::string MD5::hexdigest() const {
    if (!finalized_) return "";
    static const char* HEX = "0123456789abcdef";
    std::string out;
    for (uint8_t b : digest_) {
        out += HEX[b >> 4];
        out += HEX[b & 15];
    }
    return out;
}

void MD5::transform(const uint8_t block[64]) {
    uint32_t m[16];
    for (size_t i = 0; i < 16; ++i) {
        // Widening before the shift keeps a high top byte out of the sign bit of an int.
        m[i] = uint32_t(block[i * 4]) | uint32_t(block[i * 4 + 1]) << 8 | uint32_t(block[i * 4 + 2]) << 16 |
               uint32_t(block[i * 4 + 3]) << 24;
    }
    uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
    for (int i = 0; i < 64; ++i) {
        uint32_t f;
        int g;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (d & b) | (~d & c);
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        uint32_t next = d;
        d = c;
        c = b;
        // b still holds its old value here, since the line above only copied it into c; a is
        // replaced last because this sum needs it.
        b = b + rotl(a + f + K[i] + m[g], SHIFTS[i]);
        a = next;
    }
    // The block's result is added to the state it started from, which chains the blocks together.
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
}
