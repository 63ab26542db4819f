// The gift box's requests: the list, one gift and everything get-all takes. The answers fill the box and the
// received and refused lists through the server client's answer steps.
#include "Data/Info/PlayerInfo.h"
#include "Net/HttpData.h"
#include "Net/HttpInfo.h"

void PlayerInfo::reqGetGiftboxList(const std::function<void(HttpData*)>& callback) {
    clearGiftboxData();
    HttpInfo::getInstance()->reqGetGiftBoxList(callback);
}

void PlayerInfo::reqGetGift(const std::function<void(EGiftResultCode)>& callback, uint64_t giftboxSeq) {
    HttpInfo::getInstance()->reqGetGift(
        [this, callback](HttpData*) {
            if (callback) callback(getGiftResultCodeOfLastReceive());
        },
        {static_cast<unsigned long>(giftboxSeq)}, getPowerupMipoId());
}

void PlayerInfo::reqGetGiftAll(const std::function<void(HttpData*)>& callback) {
    const std::vector<uint64_t> seqs = getReqGetGiftAllSeqList();
    HttpInfo::getInstance()->reqGetGift(callback, std::vector<unsigned long>(seqs.begin(), seqs.end()), 0);
}
