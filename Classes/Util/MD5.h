// The MD5 digest (RFC 1321) of a byte string, for the save-file check and the stage-result digest.
#pragma once

#include <cstdint>
#include <string>

class MD5 {
public:
    MD5() = default;
    // Digests the text at once.
    explicit MD5(const std::string& text);
    void update(const void* data, size_t size);
    void finalize();
    // 32 lower-case hexadecimal digits, or "" while the digest is not finished.
    std::string hexdigest() const;

private:
    void transform(const uint8_t block[64]);

    uint32_t state_[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    uint64_t length_ = 0;  // in bytes
    uint8_t buffer_[64] = {};
    uint8_t digest_[16] = {};
    bool finalized_ = false;
};
