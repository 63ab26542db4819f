/*
 * Converts between UTF-8 bytes and code points, and counts and cuts text by code point rather than
 * by byte. Since decode and prefix both step a single byte past a broken sequence, length, prefix
 * and dropLast agree on where each letter starts.
 */
#include "Engine/Render/Utf8.h"

namespace engine::utf8 {

namespace {

// The byte length of the letter starting at `i`, or 0 when the bytes there are not one.
size_t letterBytes(const std::string& text, size_t i, char32_t* code) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    // The lead byte's top bits give the number of continuation bytes: 0xE2 >> 4 is 14, so two
    // follow, while a stray continuation byte such as 0x8F fits no case and gives -1.
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
    // A sequence cut short by the end of the text is refused before the loop reads past it.
    if (extra < 0 || i + extra >= text.size() + (extra == 0)) return 0;
    char32_t value = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char next = static_cast<unsigned char>(text[i + k]);
        if ((next >> 6) != 2) return 0;
        // For E2 97 8F the value goes 0x2, 0x97, 0x25CF.
        value = (value << 6) | (next & 0x3F);
    }
    *code = value;
    return size_t(extra) + 1;
}

}  // namespace

std::vector<char32_t> decode(const std::string& text) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < text.size();) {
        char32_t code = 0;
        size_t bytes = letterBytes(text, i, &code);
        out.push_back(bytes ? code : 0xFFFD);
        i += bytes ? bytes : 1;
    }
    return out;
}

std::string encode(char32_t code) {
    std::string out;
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
    return out;
}

size_t length(const std::string& text) {
    return decode(text).size();
}

std::string prefix(const std::string& text, size_t count) {
    size_t i = 0;
    // A count beyond the last letter gives the whole text.
    for (size_t n = 0; n < count && i < text.size(); ++n) {
        char32_t code = 0;
        size_t bytes = letterBytes(text, i, &code);
        i += bytes ? bytes : 1;
    }
    return text.substr(0, i);
}

std::string dropLast(const std::string& text) {
    size_t letters = length(text);
    return letters == 0 ? text : prefix(text, letters - 1);
}

}  // namespace engine::utf8
