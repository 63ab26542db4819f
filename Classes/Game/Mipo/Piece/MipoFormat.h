// printf-style naming of motions, cells and textures after piece and gimmick ids.
#pragma once

#include <cstdio>
#include <string>

template <typename... Args>
std::string mipoFormat(const char* pattern, Args... args) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, pattern, args...);
    return buffer;
}
