// A zip archive read from memory: the resource packs are unpacked from a buffer without a file of their own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class ZipFile {
public:
    // What one entry and a whole archive may unpack to. A pack's pictures are far smaller; an archive that says
    // it holds more is refused before anything is unpacked, since each entry is unpacked into memory.
    static constexpr uint64_t MAX_ENTRY_BYTES = uint64_t{64} << 20;
    static constexpr uint64_t MAX_UNPACKED_BYTES = uint64_t{512} << 20;

    // Null, with a log line, when the bytes are not a whole readable archive or unpack past the limits.
    static std::unique_ptr<ZipFile> createWithBuffer(const void* data, size_t size);
    ~ZipFile();
    ZipFile(const ZipFile&) = delete;
    ZipFile& operator=(const ZipFile&) = delete;

    // Entry names in archive order; folders end in "/".
    const std::vector<std::string>& entryNames() const { return names_; }
    bool hasEntry(const std::string& name) const;
    // The whole entry; false, with a log line, when it is missing or its bytes are damaged.
    bool getFileData(const std::string& name, std::vector<uint8_t>& out) const;

    // Walks the entries: the first name, then each next one, then "" at the end.
    std::string getFirstFilename();
    std::string getNextFilename();

private:
    ZipFile() = default;
    struct Archive;
    std::unique_ptr<Archive> archive_;
    std::vector<std::string> names_;
    size_t cursor_ = 0;
};

}  // namespace engine
