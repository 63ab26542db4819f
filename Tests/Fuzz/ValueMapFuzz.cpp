// XML value maps (".plist" property lists): any bytes give a map, empty when they do not read, never a crash;
// whatever reads also writes out as text.
#include "Engine/Platform/FileUtils.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp(false);
    engine::FileUtils& files = engine::FileUtils::getInstance();
    engine::ValueMap map = files.getValueMapFromData(reinterpret_cast<const char*>(data), size);
    if (!map.empty()) files.valueMapToXml(map);
    return 0;
}
