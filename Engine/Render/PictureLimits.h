// The largest picture the game decodes. A file or movie that says it holds more is refused before decoding, like
// a corrupt one: the biggest sheet the game draws is 2048 on a side.
#pragma once

#include <cstdint>

namespace engine {

constexpr uint32_t MAX_PICTURE_SIDE = 8192;
constexpr uint64_t MAX_PICTURE_PIXELS = uint64_t{4096} * 4096;

}  // namespace engine
