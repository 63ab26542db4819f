/*
 * Reads the first lines of a small id file within a fixed byte limit and tests a text for
 * hexadecimal form.
 */
#include "DeviceIdFile.h"

#include <algorithm>
#include <cctype>
#include <fstream>

namespace deviceid {

std::vector<std::string> readLines(const std::string& path, size_t count) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    if (!in) return lines;
    // One line gives a buffer of 257 bytes: 256 for the id and one for its line end.
    std::string head(count * (MAX_LINE_BYTES + 1), '\0');
    in.read(head.data(), std::streamsize(head.size()));
    head.resize(size_t(in.gcount()));
    for (size_t start = 0; lines.size() < count && start < head.size();) {
        // Without a line end, find gives npos and min turns it into the end of the data, so an
        // unfinished last line is still returned.
        const size_t end = std::min(head.find('\n', start), head.size());
        lines.push_back(head.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

bool isHex(std::string_view text, size_t digits) {
    return text.size() == digits &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

}  // namespace deviceid
