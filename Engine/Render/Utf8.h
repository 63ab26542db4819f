// UTF-8 as letters: what labels lay out and edit boxes count, cut and delete.
#pragma once

#include <string>
#include <vector>

namespace engine::utf8 {

// Code points; a broken byte becomes U+FFFD, so counts stay meaningful for damaged text.
std::vector<char32_t> decode(const std::string& text);
std::string encode(char32_t code);
// Letters in the text.
size_t length(const std::string& text);
// The first `count` letters.
std::string prefix(const std::string& text, size_t count);
// The text without its last letter.
std::string dropLast(const std::string& text);

}  // namespace engine::utf8
