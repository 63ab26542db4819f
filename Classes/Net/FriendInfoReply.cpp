// The gift box's answers to friends: the thank-you clover for a present, and the reply to a request or the
// thanks for a key, each recorded as the send it is.
#include "Data/Info/FriendInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/PlayerInfo.h"
#include "Net/HttpData.h"
#include "Net/HttpInfo.h"

void FriendInfo::reqPresentCloverAsReply(const std::string& playerId, const Done& done, bool showOverlay) {
    HttpInfo::getInstance()->reqPresentClover(
        [this, playerId, done](HttpData* data) {
            onPresentCloverAsReplyAnswer(playerId, data ? data->_systemResultCode : -1, done);
        },
        playerId, showOverlay);
}

namespace {

// Whatever the answer, the caller learns what was sent.
void sendReply(const std::string& playerId, uint64_t giftboxSeq, PlayerToPlayerSendData::ESendType sendType, int mapId,
               const FriendInfo::ReplyDone& done) {
    HttpInfo::getInstance()->reqReplyGift(
        [done, sendType](HttpData*) {
            if (done) done(sendType);
        },
        playerId, giftboxSeq, sendType, mapId);
}

}  // namespace

void FriendInfo::reqReplyGift(const GiftboxData& gift, const ReplyDone& done) {
    sendReply(gift.sendPlayerId, gift.giftboxSeq,
              prepareReplyGift(gift.sendPlayerId, gift.type, gift.commodityId, gift.mapId), gift.mapId, done);
}

void FriendInfo::reqReplyGiftMapUnlock(const PlayerMapUnlockKeyData& key, const ReplyDone& done) {
    sendReply(key.fromPlayerId, key.fromGiftboxSeq, prepareReplyGiftMapUnlock(key), key.mapId, done);
}
