// The files the game keeps in its writable folder. The first line of an input names the file, the rest is
// its content: "config" for the settings file; "usr" for the user key, whose text is split at the first
// newline into the key and its verify digest; "vv" for the list of installed resource packs. The key and the
// pack list are written scrambled, as the game keeps them, so that the fuzzer mutates their plain text.
#include <string>

#include "Core/ConfigData.h"
#include "Core/GameManager.h"
#include "Data/Info/GameInfo.h"
#include "Data/Mast/ResourceMast.h"
#include "Engine/Platform/FileUtils.h"
#include "FuzzSupport.h"
#include "Util/CommonUtil.h"

namespace {

std::string scrambleList(std::string bytes) {
    // The pack list's one-byte scramble.
    for (char& c : bytes) c = char(uint8_t(c) ^ 0xA7);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp(false);
    std::string input(reinterpret_cast<const char*>(data), size);
    size_t newline = input.find('\n');
    if (newline == std::string::npos) return 0;
    std::string kind = input.substr(0, newline), body = input.substr(newline + 1);
    engine::FileUtils& files = engine::FileUtils::getInstance();
    if (kind == "config") {
        fuzz::writeFile(ConfigData::FILE_NAME, body);
        ConfigData::getInstance()->load();
        files.removeFile(fuzz::writableDir() + ConfigData::FILE_NAME);
    } else if (kind == "usr") {
        size_t split = body.find('\n');
        fuzz::writeFile(GameManager::USER_FILE_PATH, CommonUtil::xorScramble(body.substr(0, split)));
        if (split != std::string::npos)
            fuzz::writeFile(GameManager::USER_VERIFY_FILE_PATH, CommonUtil::xorScramble(body.substr(split + 1)));
        try {
            GameManager::getInstance()->loadUserKey();
        } catch (const std::exception&) {
            // A pair that fails its check is refused with an error, which the login answers.
        }
        GameManager::getInstance()->loadUserKeyForce();
        CommonUtil::removeXorStringFile(GameManager::USER_FILE_PATH, GameManager::USER_VERIFY_FILE_PATH);
    } else if (kind == "vv") {
        std::string dir = GameInfo::getResourceDirectory();
        files.createDirectory(dir);
        files.writeDataToFile(scrambleList(body).data(), body.size(), dir + "vv");
        GameManager::ResourceList list;
        GameManager::getInstance()->loadResourceVersionList(list);
        files.removeFile(dir + "vv");
    }
    return 0;
}
