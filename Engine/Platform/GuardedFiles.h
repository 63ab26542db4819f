// Files that need more care than FileUtils' plain reads and writes: one that holds a secret is its owner's alone
// from its first byte, and one of outside data is read no further than a bound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Writes as FileUtils::writeDataToFile does, through a temporary file renamed over the target, which only its owner
// may read or write whatever the umask allows.
bool writeOwnerOnlyFile(const void* data, size_t size, const std::string& path);

// Reads as FileUtils::getDataFromFile does, no further than `maxBytes`: a longer file is refused unread, like one
// that cannot be read.
bool readFileWithin(const std::string& name, size_t maxBytes, std::vector<uint8_t>& out);
// The text of such a file; empty when it is missing, unreadable or too long.
std::string readTextWithin(const std::string& name, size_t maxBytes);

}  // namespace engine
