// The user key in its verified pair of files.
#include "Core/GameManager.h"
#include "Engine/Platform/FileUtils.h"
#include "Util/CommonUtil.h"

void GameManager::saveUserKey(const std::string& key) {
    // The files are written only when the stored key differs, so saving the same key again costs a
    // read and no write.
    if (CommonUtil::loadXorString(USER_FILE_PATH, USER_VERIFY_FILE_PATH) != key) {
        CommonUtil::saveXorString(USER_FILE_PATH, USER_VERIFY_FILE_PATH, key);
    }
}

std::string GameManager::loadUserKey() {
    return CommonUtil::loadXorString(USER_FILE_PATH, USER_VERIFY_FILE_PATH);
}

// Reads the key file alone, without its verify file. A LoadUserKeyError becomes an empty string,
// so callers must take "" as no key; other exceptions pass through.
std::string GameManager::loadUserKeyForce() {
    try {
        return CommonUtil::loadXorFile(engine::FileUtils::getInstance().getWritablePath() + USER_FILE_PATH);
    } catch (const LoadUserKeyError&) {
        return "";
    }
}

void GameManager::deletePlayer() {
    engine::FileUtils::getInstance().removeFile(engine::FileUtils::getInstance().getWritablePath() + USER_FILE_PATH);
}
