// The master document: any JSON text is either refused by the parser or filed into the managers, whose
// readers take a value of the wrong type or range as the default, never a crash.
#include <rapidjson/document.h>

#include "Core/GameManager.h"
#include "Core/JsonUtil.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp(false);
    rapidjson::Document document;
    // Read as the client reads every answer, the master answer among them.
    if (!JsonUtil::ParseBounded(std::string_view(reinterpret_cast<const char*>(data), size), &document)) return 0;
    try {
        GameManager::getInstance()->setMaster(document);
    } catch (const std::exception&) {
        // A document the loader refuses as a whole is a clean answer too.
    }
    return 0;
}
