// The ids the desktop keeps for this device in the data folder, each file a line or two of a fixed form. A file
// cut short, random, grown or written by another hand is no id of ours: its lines are read only so far as an id
// could reach, and the caller takes them only in its own form. None of these files holds anything of the
// player's, so what does not fit is made again.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace deviceid {

// No id line is longer.
constexpr size_t MAX_LINE_BYTES = 256;

// Up to `count` first lines of the file, without their line ends; none for a file that cannot be read.
std::vector<std::string> readLines(const std::string& path, size_t count);
// True when the text is `digits` hexadecimal digits.
bool isHex(std::string_view text, size_t digits);

}  // namespace deviceid
