// The gift box's answers to friends: the thank-you clover for a present, and the reply to a request or the
// thanks for a key, each recorded as the send it is.
#include "Data/Info/FriendInfo.h"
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

void FriendInfo::reqReplyGift(const GiftboxData& gift, const ReplyDone& done) {
    const PlayerToPlayerSendData::ESendType sendType =
        prepareReplyGift(gift.sendPlayerId, gift.type, gift.commodityId, gift.mapId);
    HttpInfo::getInstance()->reqReplyGift(
        [done, sendType](HttpData*) {
            if (done) done(sendType);
        },
        gift.sendPlayerId, gift.giftboxSeq, sendType, gift.mapId);
}
