// A printf pattern filled with numbers or C texts, as part, motion and file names and localized texts are made.
// The text is as long as it needs to be, so a long translation is never cut.
#pragma once

#include <cstdio>
#include <string>
#include <type_traits>

template <class... Values>
std::string printed(const char* pattern, Values... values) {
    static_assert(((std::is_arithmetic_v<Values> || std::is_pointer_v<Values>)&&...),
                  "printf takes numbers and C texts only");
    // NOLINTNEXTLINE(clang-diagnostic-format-security): patterns are the game's own names and texts, never input
    const int length = std::snprintf(nullptr, 0, pattern, values...);
    if (length <= 0) return {};
    std::string text(size_t(length), '\0');
    // NOLINTNEXTLINE(clang-diagnostic-format-security): as above
    std::snprintf(text.data(), text.size() + 1, pattern, values...);
    return text;
}

template <class... Values>
std::string printed(const std::string& pattern, Values... values) {
    return printed(pattern.c_str(), values...);
}
