// The sends of the friend screens: asking a friend for clovers or for an area's key, and presenting clovers
// to one friend or to all of them.
#include "Data/Info/FriendInfo.h"
#include "Net/HttpData.h"
#include "Net/HttpInfo.h"

namespace {

int codeOf(HttpData* data) {
    return data ? data->_systemResultCode : -1;
}

}  // namespace

void FriendInfo::reqRequestClover(const std::string& playerId, const Done& done, const Done& refused) {
    HttpInfo::getInstance()->reqRequestClover(
        [this, playerId, done, refused](HttpData* data) {
            onRequestCloverAnswer(playerId, codeOf(data), done, refused);
        },
        playerId);
}

void FriendInfo::reqPresentClover(const std::string& playerId, const Done& done, const Done& refused) {
    HttpInfo::getInstance()->reqPresentClover(
        [this, playerId, done, refused](HttpData* data) {
            onPresentCloverAnswer(playerId, codeOf(data), done, refused);
        },
        playerId, true);
}

void FriendInfo::reqRequestMapUnlock(const std::string& playerId, int mapId, const Done& done, const Done& refused) {
    HttpInfo::getInstance()->reqRequestMapUnlock(
        [this, playerId, mapId, done, refused](HttpData* data) {
            onRequestMapUnlockAnswer(playerId, mapId, codeOf(data), done, refused);
        },
        playerId, mapId);
}

void FriendInfo::reqPresentCloverAll(const Done& done, const Done& refused) {
    HttpInfo::getInstance()->reqCloverAllPresent(
        [this, done, refused](HttpData* data) { onPresentCloverAllAnswer(codeOf(data), done, refused); });
}
