// The gift box: the gifts in display order, whether each can be received, what the last receive took and
// refused, and the account penalty with its suspension message.
#include "Data/Info/PlayerInfo.h"

#include <algorithm>
#include <cstdio>

#include "Core/CommodityId.h"
#include "Core/GameManager.h"
#include "Core/LocalizedManager.h"
#include "Core/Printed.h"
#include "Data/Info/NoticeInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/PlayerTypes.h"
#include "Util/CommonUtil.h"

namespace {

// Types 10, 11 and 20 lead the display list through typeClass. Types 11, 13 and 20 are kept out of
// receive-all by receivedOneByOne, while a special gift is judged there by its commodity alone.
constexpr int GIFT_TYPE_SPECIAL = 10;
constexpr int GIFT_TYPE_APOLOGY = 11;
constexpr int GIFT_TYPE_REQUEST = 13;
constexpr int GIFT_TYPE_OPERATOR = 20;
constexpr int MAP_KEY_MAX = 3;
// A suspension ending further ahead than this reads as one without an end.
constexpr int64_t DATED_SUSPENSION_SPAN_MS = 31104000000LL;

// Unsigned like limitDate, so the expiry check compares two values of the same type.
uint64_t nowMs() {
    return static_cast<uint64_t>(GameManager::getInstance()->getRealCurrentTimeInMillisec());
}

// Special, apology and operator gifts lead the list, in that order.
int typeClass(int type) {
    switch (type) {
        case GIFT_TYPE_SPECIAL:
            return 0;
        case GIFT_TYPE_APOLOGY:
            return 1;
        case GIFT_TYPE_OPERATOR:
            return 2;
        default:
            // Requests fall in here too; displaysBefore places them ahead of the rest by a later
            // part of its key.
            return 3;
    }
}

// Tuples compare part by part and false sorts before true, so each != test moves its own kind
// forward. Within a class come pieces, then requests, then map keys, and the nearest limit decides
// last. A plain piece with limit 900 has (3, false, true, true, 900) and goes before a clover
// request with limit 100, (3, true, false, true, 100).
bool displaysBefore(const GiftboxData* a, const GiftboxData* b) {
    const auto key = [](const GiftboxData* g) {
        return std::make_tuple(typeClass(g->type), g->commodityId != COMMODITY_PIECE, g->type != GIFT_TYPE_REQUEST,
                               g->commodityId != COMMODITY_MAP_KEY, g->limitDate);
    };
    return key(a) < key(b);
}

// The type is tested before the commodity, so an apology or operator gift stays out of receive-all
// whatever it contains.
bool receivedOneByOne(const GiftboxData& gift) {
    if (gift.type == GIFT_TYPE_APOLOGY || gift.type == GIFT_TYPE_REQUEST || gift.type == GIFT_TYPE_OPERATOR)
        return true;
    switch (gift.commodityId) {
        case COMMODITY_ENDLESS_CLOVER_30:
        case COMMODITY_ENDLESS_CLOVER_60:
        case COMMODITY_POWERUP:
        case COMMODITY_MAP_KEY:
        case COMMODITY_PIECE:
            return true;
        default:
            return false;
    }
}

}  // namespace

// Every field is overwritten except receivable, which keeps its value when a gift already in the
// box is set again.
void GiftboxData::set(uint64_t newGiftboxSeq, int newType, const std::string& newSendPlayerId, int newParamId,
                      int newMipoId, int newMapId, const std::string& newDisplayName, int newPictureId, int newTitleId,
                      int newCommodityId, int newNumber, uint64_t newReceiveDate, uint64_t newLimitDate,
                      const std::string& newGiftboxMessage) {
    giftboxSeq = newGiftboxSeq;
    type = newType;
    sendPlayerId = newSendPlayerId;
    paramId = newParamId;
    mipoId = newMipoId;
    mapId = newMapId;
    displayName = newDisplayName;
    pictureId = newPictureId;
    titleId = newTitleId;
    commodityId = newCommodityId;
    number = newNumber;
    receiveDate = newReceiveDate;
    limitDate = newLimitDate;
    giftboxMessage = newGiftboxMessage;
}

bool GiftboxData::isUnlockedAreaKey() const {
    // Map ids are taken as an ascending order of unlocking: with 5 as the last unlocked normal
    // map, keys for maps 3 and 5 count as unlocked and one for map 6 does not.
    return commodityId == COMMODITY_MAP_KEY &&
           GameManager::getInstance()->getMyPlayerData()->lastUnlockedNormalMapId >= mapId;
}

bool GiftboxData::isOverflowAreaKey() const {
    if (commodityId != COMMODITY_MAP_KEY) return false;
    const auto& keys = GameManager::getInstance()->getMyPlayerData()->getMapUnlockKeyList();
    const auto held = std::count_if(keys.begin(), keys.end(), [this](const auto& key) { return key->mapId == mapId; });
    // Each entry of the key list counts as one key. With two held, a gift of one makes 3 and still
    // fits, while a gift of two makes 4 and overflows.
    return held + number > MAP_KEY_MAX;
}

PlayerInfo* PlayerInfo::getInstance() {
    return GameManager::getInstance()->playerInfo.get();
}

PlayerData* PlayerInfo::getMyPlayerData() const {
    return GameManager::getInstance()->getMyPlayerData();
}

// giftList and receivedGiftList hold bare pointers to gifts owned by giftboxDataMap, so they are
// emptied together with it. The penalty and the rolling results stay.
void PlayerInfo::clearGiftboxData() {
    giftList.clear();
    receivedGiftList.clear();
    giftboxDataMap.clear();
    failGiftDataMap.clear();
}

void PlayerInfo::addGiftData(uint64_t giftboxSeq, int type, const std::string& sendPlayerId, int paramId, int mipoId,
                             int mapId, const std::string& displayName, int pictureId, int titleId, int commodityId,
                             int number, uint64_t receiveDate, uint64_t limitDate, const std::string& giftboxMessage) {
    // A number already in the box reuses its object, so pointers to it in the two lists stay
    // valid. A new gift enters giftList only when getGiftList next runs.
    std::unique_ptr<GiftboxData>& gift = giftboxDataMap[giftboxSeq];
    if (!gift) gift = std::make_unique<GiftboxData>();
    gift->set(giftboxSeq, type, sendPlayerId, paramId, mipoId, mapId, displayName, pictureId, titleId, commodityId,
              number, receiveDate, limitDate, giftboxMessage);
}

GiftboxData* PlayerInfo::getGiftboxData(uint64_t giftboxSeq) const {
    auto it = giftboxDataMap.find(giftboxSeq);
    return it == giftboxDataMap.end() ? nullptr : it->second.get();
}

// An unknown number is ignored. A refusal recorded for the gift stays in failGiftDataMap, which
// lets clearReceiveFailGiftList call this while it walks that map.
void PlayerInfo::eraseGift(uint64_t giftboxSeq) {
    auto it = giftboxDataMap.find(giftboxSeq);
    if (it == giftboxDataMap.end()) return;
    const GiftboxData* gift = it->second.get();
    for (auto* list : {&giftList, &receivedGiftList})
        list->erase(std::remove(list->begin(), list->end(), gift), list->end());
    // This destroys the gift, so it comes after the pointers to it have left both lists.
    giftboxDataMap.erase(it);
}

bool PlayerInfo::deleteGift(uint64_t giftboxSeq) {
    if (!getGiftboxData(giftboxSeq)) return false;
    eraseGift(giftboxSeq);
    return true;
}

// The reference is to the member itself, so its contents change with the next call and with each
// gift erased. Receive-all reads the same list.
const std::vector<GiftboxData*>& PlayerInfo::getGiftList() {
    giftList.clear();
    for (const auto& entry : giftboxDataMap) giftList.push_back(entry.second.get());
    std::sort(giftList.begin(), giftList.end(), displaysBefore);
    return giftList;
}

// The order of the tests decides which code wins: expiry comes first, then a request passes
// without a look at the holdings, then maintenance, and only then what the player holds.
EGiftResultCode PlayerInfo::checkGetGiftResultCode(uint64_t giftboxSeq) const {
    const GiftboxData& gift = *giftboxDataMap.at(giftboxSeq);
    // The limit itself already counts as expired: a limit of 1000 passes at 999 and fails at 1000.
    if (gift.limitDate <= nowMs()) return EGiftResultCode::EXPIRED;
    if (gift.type == GIFT_TYPE_REQUEST) return EGiftResultCode::RECEIVABLE;
    const bool endless =
        gift.commodityId == COMMODITY_ENDLESS_CLOVER_30 || gift.commodityId == COMMODITY_ENDLESS_CLOVER_60;
    if (endless && GameManager::getInstance()->getNoticeInfo()->isMaintenanceWithCommodityId(gift.commodityId))
        return EGiftResultCode::MAINTENANCE_BEFORE_END;
    return getMyPlayerData()->checkGetItemResultCode(gift.commodityId, gift.number);
}

bool PlayerInfo::checkGetGift(uint64_t giftboxSeq) const {
    const EGiftResultCode code = checkGetGiftResultCode(giftboxSeq);
    return code == EGiftResultCode::RECEIVABLE || code == EGiftResultCode::EXPIRED;
}

// Works on giftList as getGiftList last left it, so that must run after gifts are added; before it
// does, new gifts are missing here and checkGetGiftAll cannot see them.
std::vector<uint64_t> PlayerInfo::getReqGetGiftAllSeqList() const {
    std::vector<uint64_t> seqs;
    for (const GiftboxData* gift : giftList)
        if (!receivedOneByOne(*gift) && checkGetGift(gift->giftboxSeq)) seqs.push_back(gift->giftboxSeq);
    return seqs;
}

EGiftResultCode PlayerInfo::getGiftResultCodeOfLastReceive() const {
    // The map is ordered by sequence number, so with refusals for 40 and 12 the code of 12 is
    // reported. Records stay until they are cleared, and an old one would still answer here.
    return failGiftDataMap.empty() ? EGiftResultCode::RECEIVABLE : failGiftDataMap.begin()->second->errorCode;
}

void PlayerInfo::addReceivedGiftData(uint64_t giftboxSeq) {
    // A number from an answer that is not in the box names nothing to show.
    if (GiftboxData* gift = getGiftboxData(giftboxSeq)) receivedGiftList.push_back(gift);
}

void PlayerInfo::clearReceivedGiftList() {
    // The numbers are copied first because eraseGift edits receivedGiftList and frees the gift,
    // which would break a loop over that list. A number listed twice does no harm, as the second
    // erase finds nothing.
    std::vector<uint64_t> seqs;
    for (const GiftboxData* gift : receivedGiftList) seqs.push_back(gift->giftboxSeq);
    receivedGiftList.clear();
    for (uint64_t seq : seqs) eraseGift(seq);
}

void PlayerInfo::addReceiveFailGiftData(uint64_t giftboxSeq, EGiftResultCode errorCode, uint64_t intervalDate) {
    // One record per gift: a second refusal overwrites the first.
    std::unique_ptr<GiftboxFailData>& record = failGiftDataMap[giftboxSeq];
    if (!record) record = std::make_unique<GiftboxFailData>();
    record->set(giftboxSeq, errorCode, intervalDate);
}

GiftboxFailData* PlayerInfo::getReceiveFailGiftData(uint64_t giftboxSeq) const {
    auto it = failGiftDataMap.find(giftboxSeq);
    return it == failGiftDataMap.end() ? nullptr : it->second.get();
}

void PlayerInfo::clearReceiveFailGiftList() {
    // A gift refused for any other reason stays in the box and can be tried again; only its record
    // goes.
    for (const auto& [seq, record] : failGiftDataMap)
        if (record->errorCode == EGiftResultCode::EXPIRED) eraseGift(seq);
    failGiftDataMap.clear();
}

void PlayerInfo::setPenaltyStatus(int status, int64_t endDate) {
    // Returning early keeps a stored suspension and its end: status 2 followed by 4 leaves
    // penaltyStatus at 2 with festBanned set. In turn, a later status does not lift the fest ban.
    if (status == FEST_BANNED) {
        festBanned = true;
        return;
    }
    penaltyStatus = status;
    penaltyEndDate = endDate;
}

void PlayerInfo::clearPenaltyStatus() {
    penaltyStatus = NONE;
    penaltyEndDate = 0;
    festBanned = false;
}

std::string PlayerInfo::suspensionMessage(int64_t endDate) {
    const int64_t now = GameManager::getInstance()->getRealCurrentTimeInMillisec();
    // Zero and negative ends mean no known end. The span is 360 days, so an end 10 days ahead is
    // shown with its date, and one exactly 360 days ahead already gets the undated text.
    if (endDate < 1 || endDate >= now + DATED_SUSPENSION_SPAN_MS)
        return getLocalizedString("LS_MSG_ACCOUNT_SUSPENSION");
    const std::string format = getLocalizedString("LS_MSG_FORMAT_ACCOUNT_SUSPENSION_UNTIL");
    // Kept in a named string so that the pointer passed to printed stays valid during the call.
    const std::string until = CommonUtil::timeToSmartString(endDate);
    return printed(format, until.c_str());
}
