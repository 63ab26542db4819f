// Resource packs: a zip archive in memory. Any bytes give no archive with a log line, or an archive whose
// every entry reads whole or fails cleanly.
#include <string>
#include <vector>

#include "Engine/Platform/ZipFile.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp(false);
    std::unique_ptr<engine::ZipFile> zip = engine::ZipFile::createWithBuffer(data, size);
    if (!zip) return 0;
    std::vector<uint8_t> bytes;
    for (std::string name = zip->getFirstFilename(); !name.empty(); name = zip->getNextFilename()) {
        if (name.back() != '/') zip->getFileData(name, bytes);
    }
    zip->hasEntry("no/such/entry.png");
    return 0;
}
