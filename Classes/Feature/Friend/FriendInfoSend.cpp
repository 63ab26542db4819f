// The sends of the friend screens: asking a friend for clovers or for an area's key, and presenting clovers
// to one friend or to all of them; their answers, and the message of a friend list that changed meanwhile,
// after which the list is asked again.
#include "Core/GameManager.h"
#include "Core/LocalizedManager.h"
#include "Core/ServerResultCode.h"
#include "Data/Info/FriendInfo.h"
#include "Net/HttpData.h"
#include "Net/HttpInfo.h"
#include "UI/CommonDialog.h"

namespace {

// Each send hands its request to HttpInfo and passes the answer's result code to a matching
// handler, with -1 standing for an answer without data. The handler first asks friendListChanged:
// if the server reports a changed friend list, a message is shown, the list is fetched again and
// the refused callback runs after the message closes. With any other code the send is recorded
// through addPlayerToPlayerSend and the done callback runs. So one answer leads to one of the two
// callbacks, and either may be empty.
int codeOf(HttpData* data) {
    return data ? data->_systemResultCode : -1;
}

}  // namespace

// The id and both callbacks are captured by value, because the caller's references may be gone
// when the answer arrives.
void FriendInfo::reqRequestClover(const std::string& playerId, const Done& done, const Done& refused) {
    HttpInfo::getInstance()->reqRequestClover(
        [this, playerId, done, refused](HttpData* data) {
            onRequestCloverAnswer(playerId, codeOf(data), done, refused);
        },
        playerId);
}

// Runs like reqRequestClover, but its handler records a present and puts the present title on the
// message.
void FriendInfo::reqPresentClover(const std::string& playerId, const Done& done, const Done& refused) {
    HttpInfo::getInstance()->reqPresentClover(
        [this, playerId, done, refused](HttpData* data) {
            onPresentCloverAnswer(playerId, codeOf(data), done, refused);
        },
        playerId, true);
}

// The area id goes to the server and also into the callback, since the handler needs it for the
// record.
void FriendInfo::reqRequestMapUnlock(const std::string& playerId, int mapId, const Done& done, const Done& refused) {
    HttpInfo::getInstance()->reqRequestMapUnlock(
        [this, playerId, mapId, done, refused](HttpData* data) {
            onRequestMapUnlockAnswer(playerId, mapId, codeOf(data), done, refused);
        },
        playerId, mapId);
}

// No ids are captured here; the handler works out the receivers from the friend list held when the
// answer comes.
void FriendInfo::reqPresentCloverAll(const Done& done, const Done& refused) {
    HttpInfo::getInstance()->reqCloverAllPresent(
        [this, done, refused](HttpData* data) { onPresentCloverAllAnswer(codeOf(data), done, refused); });
}

// The callback is empty, so nothing in this class waits for the list or reacts to its arrival
// here.
void FriendInfo::requestFriendList() {
    HttpInfo::getInstance()->reqFriendList([](HttpData*) {});
}

// True means the answer has been dealt with: the caller must return without recording the send or
// calling done. The message is still open at that moment, and afterClose follows only when it
// closes.
bool FriendInfo::friendListChanged(int resultCode, const char* titleKey, const Done& afterClose) {
    if (resultCode != SERVER_FRIEND_CHANGED) return false;
    showSendErrorDialog(getLocalizedString(titleKey), afterClose);
    return true;
}

void FriendInfo::showSendErrorDialog(const std::string& title, const Done& afterClose) {
    CommonDialog::showMessageDialog(getLocalizedString("LS_MSG_UPDATED_FRIEND_LIST"), title, CommonDialog::TYPE_CLOSE,
                                    [this, afterClose](EResultCode) {
                                        // A refetchFriendList hook, when set, replaces the plain
                                        // request. Either way the list is only asked for before
                                        // afterClose runs; its answer is not awaited.
                                        if (refetchFriendList)
                                            refetchFriendList();
                                        else
                                            requestFriendList();
                                        if (afterClose) afterClose();
                                    });
}

// The 0 fills the area id, which a clover request has no use for. The record is written before
// done runs, so a caller that redraws in done already finds it.
void FriendInfo::onRequestCloverAnswer(const std::string& playerId, int resultCode, const Done& done,
                                       const Done& refused) {
    if (friendListChanged(resultCode, "LS_TEXT_REQUEST_LIST", refused)) return;
    addPlayerToPlayerSend(playerId, PlayerToPlayerSendData::REQUEST_CLOVER, 0);
    if (done) done();
}

void FriendInfo::onPresentCloverAnswer(const std::string& playerId, int resultCode, const Done& done,
                                       const Done& refused) {
    if (friendListChanged(resultCode, "LS_TEXT_PRESENT_CLOVER", refused)) return;
    addPlayerToPlayerSend(playerId, PlayerToPlayerSendData::PRESENT_CLOVER, 0);
    if (done) done();
}

// Writes one record per friend, just as if each had been sent a present singly. With no friends
// nothing is recorded, yet done still runs.
void FriendInfo::onPresentCloverAllAnswer(int resultCode, const Done& done, const Done& refused) {
    if (friendListChanged(resultCode, "LS_TEXT_PRESENT_CLOVER", refused)) return;
    std::vector<std::string> ids;
    for (const auto& [id, row] : friendDataMap)
        if (!GameManager::getInstance()->isMyPlayerId(id)) ids.push_back(id);
    for (const std::string& id : ids) addPlayerToPlayerSend(id, PlayerToPlayerSendData::PRESENT_CLOVER, 0);
    if (done) done();
}

// Unlike the clover sends, the record keeps the area id, which tells requests for different areas
// apart.
void FriendInfo::onRequestMapUnlockAnswer(const std::string& playerId, int mapId, int resultCode, const Done& done,
                                          const Done& refused) {
    if (friendListChanged(resultCode, "LS_TEXT_REQUEST_LIST", refused)) return;
    addPlayerToPlayerSend(playerId, PlayerToPlayerSendData::REQUEST_MAP_UNLOCK, mapId);
    if (done) done();
}
