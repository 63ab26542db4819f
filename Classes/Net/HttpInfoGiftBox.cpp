// The gift box: the list of what waits for the player, and taking one gift or several, with what each gift adds
// to the player's stock and the reason under which the change is reported.
#include <cstdio>
#include <tuple>

#include "Core/CommodityId.h"
#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Core/JsonUtil.h"
#include "Core/LocalizedManager.h"
#include "Core/TutorialManager.h"
#include "Data/Info/GardeningInfo.h"
#include "Data/Info/GiftKindTexts.h"
#include "Data/Info/MipoInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/PlayerInfo.h"
#include "Data/Info/TutorialInfo.h"
#include "Engine/Base/Log.h"
#include "Net/HttpInfo.h"
#include "Net/HttpRow.h"
#include "Platform/HalvexSdkInterface.h"

namespace {

// Clover and map key gifts of this type add nothing to the player's own stock in receiveGetGift,
// yet they are still filed as received.
constexpr int GIFT_TYPE_REQUEST = 13;
// Used in place of a single gift's reason when one balance change sums up several gifts.
const char* const MERGED_REASON = "邮箱领取:全部领取,合并统计";

using HttpRow::num;
using HttpRow::text;

// Reads a gift's sequence number over the full unsigned range. 9223372036854775808 does not fit a
// signed 64-bit integer, so unsigned values are taken directly and only the rest goes through
// ToInt64. An absent or unconvertible value gives 0.
uint64_t seqOf(const rapidjson::Value& row, const char* name) {
    const rapidjson::Value* value = JsonUtil::FindMember(row, name);
    if (value == nullptr) return 0;
    if (value->IsUint64()) return value->GetUint64();
    int64_t signedValue = 0;
    return JsonUtil::ToInt64(*value, &signedValue) == JsonUtil::Conversion::OK ? static_cast<uint64_t>(signedValue) : 0;
}

// The piece gifts name their piece; one without a master is named by nothing.
std::string pieceName(int mipoId) {
    const MipoMast* mast = GameManager::getInstance()->getMipoInfo()->getMipoMast(mipoId);
    return mast != nullptr ? mast->mipoName : std::string();
}

}  // namespace

// Joins two texts into the reason, each followed by a colon: "A" and "B" give "邮箱领取:A:B:". When
// giftKindTexts returns nothing, the default first text stays and the second is empty, so the
// reason ends in two colons.
std::string HttpInfo::giftChangeReason(const GiftboxData& gift) {
    std::string first = "unkown_gift_type_descrition";
    std::string second;
    if (const auto texts = giftKindTexts(gift, pieceName(gift.mipoId))) std::tie(first, second) = *texts;
    return "邮箱领取:" + first + ":" + second + ":";
}

void HttpInfo::reqGetGiftBoxList(const Callback& callback) {
    commonRequestProc(PROTOCOL::GET_GIFT_BOX_LIST, callback, nullptr, true);
}

void HttpInfo::reqGetGift(const Callback& callback, const std::vector<unsigned long>& seqList, const int& paramId) {
    // The gift box tutorial logs its step before the gift is taken.
    if (TutorialManager::getInstance()->isPlaying(TutorialManager::TUTORIAL_MAP_FIRST))
        GameManager::getInstance()->getTutorialInfo()->reqSetTutorialLog(TutorialManager::TUTORIAL_MAP_GIFT);
    // Converted because unsigned long is only 32 bits wide on some platforms while the JSON array
    // is built from 64-bit numbers. The copy also frees the filler from the caller's vector.
    std::vector<uint64_t> seqs(seqList.begin(), seqList.end());
    // Copied out of the reference, so that the filler holds the value itself.
    const int param = paramId;
    commonRequestProc(
        PROTOCOL::GET_GIFT, callback,
        [seqs, param](HttpData* data) {
            auto& json = data->_requestJson;
            auto& a = json.GetAllocator();
            json.AddMember("giftSeqList", makeJsonArrayUint64(seqs, a), a);
            json.AddMember("paramId", param, a);
        },
        true);
}

void HttpInfo::receiveGetGiftBoxList(HttpData* data) {
    const rapidjson::Value& answer = *data->_receivedData;
    HalvexSdkInterface::SetLastEventReason("礼盒获得");
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    // The count and the recovery time are taken only as a pair. If the answer has just one of
    // them, both stay as they were and no event is sent.
    if (answer.HasMember("clover") && answer.HasMember("nextCloverRecoveryTime")) {
        player->setClover(num(answer, "clover"));
        player->setNextCloverRecoveryTime(JsonUtil::ExtractInt64(answer, "nextCloverRecoveryTime", 0));
        EventManager::dispatch(GameEvent::UPDATE_CLOVER);
    }
    PlayerInfo* players = PlayerInfo::getInstance();
    // The box is replaced as a whole. receiveGetGift later looks gifts up here by sequence number,
    // so this list has to be loaded before a gift can be applied.
    players->clearGiftboxData();
    JsonUtil::Every(answer, "giftList", [players](const rapidjson::Value& row) {
        players->addGiftData(seqOf(row, "giftboxSeq"), num(row, "type"), text(row, "sendPlayerId"), num(row, "paramId"),
                             num(row, "mipoId"), num(row, "mapId"), text(row, "displayName"), num(row, "pictureId"),
                             num(row, "titleId"), num(row, "commodityId"), num(row, "number"),
                             static_cast<uint64_t>(JsonUtil::ExtractInt64(row, "receiveDate", 0)),
                             static_cast<uint64_t>(JsonUtil::ExtractInt64(row, "limitDate", 0)),
                             text(row, "giftboxMessage"));
    });
}

// Goes over the taken gifts twice. The first pass counts the gifts per currency, to choose the
// reason for the summed change. The second puts items, points, keys and materials into stock at
// once and only sums clovers, coins and rubies, which are added after the loop. Failed gifts are
// filed last.
void HttpInfo::receiveGetGift(HttpData* data) {
    const rapidjson::Value& answer = *data->_receivedData;
    PlayerInfo* players = PlayerInfo::getInstance();
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    GardeningInfo* garden = GameManager::getInstance()->getGardeningInfo();

    // A taken gift that the box does not know cannot be applied: it is logged and left out.
    auto boxed = [players](const rapidjson::Value& row) -> GiftboxData* {
        GiftboxData* gift = players->getGiftboxData(seqOf(row, "giftboxSeq"));
        if (gift == nullptr)
            engine::warn("[receiveGetGift] gift %llu is not in the box",
                         static_cast<unsigned long long>(seqOf(row, "giftboxSeq")));
        return gift;
    };

    // These count gifts, not amounts: two gifts of 50 coins make coinGifts 2, one gift of 100
    // coins makes it 1.
    int cloverGifts = 0, coinGifts = 0, rubyGifts = 0;
    JsonUtil::Every(answer, "giftList", [&](const rapidjson::Value& row) {
        const GiftboxData* gift = boxed(row);
        if (gift == nullptr) return;
        switch (num(row, "commodityId")) {
            case COMMODITY_CLOVER:
                // Left out of the count because the second pass does not add these clovers either.
                if (gift->type != GIFT_TYPE_REQUEST) ++cloverGifts;
                break;
            case COMMODITY_COIN:
                ++coinGifts;
                break;
            case COMMODITY_RUBY:
                ++rubyGifts;
                break;
            default:
                break;
        }
    });

    // Summed in 64 bits, so many large gifts taken together do not overflow an int before
    // countAfter sees the total.
    int64_t clovers = 0, coins = 0, rubies = 0;
    JsonUtil::Every(answer, "giftList", [&](const rapidjson::Value& row) {
        GiftboxData* gift = boxed(row);
        if (gift == nullptr) return;
        const int commodityId = num(row, "commodityId");
        const int number = num(row, "number");
        // Set before the gift is applied, so that the stock changes made within this round carry
        // the gift's own reason.
        HalvexSdkInterface::SetLastEventReason(giftChangeReason(*gift));
        if (isBeforeItemCommodity(commodityId) || isPuzzleItemCommodity(commodityId)) {
            // setItemNum takes the resulting count, not the increase, so the held number is looked
            // up first; an item the player does not have yet starts from 0.
            auto held = player->itemMap.find(commodityId);
            player->setItemNum(commodityId,
                               PlayerData::countAfter(held != player->itemMap.end() ? held->second : 0, number));
        } else if (commodityId == COMMODITY_CLOVER) {
            if (gift->type != GIFT_TYPE_REQUEST) clovers += number;
        } else if (commodityId == COMMODITY_GACHA_POINT) {
            player->gachaPoint = PlayerData::countAfter(player->gachaPoint, number);
        } else if (commodityId == COMMODITY_COIN) {
            coins += number;
        } else if (commodityId == COMMODITY_RUBY) {
            rubies += number;
            // The free part is raised gift by gift, while the total ruby balance waits for the sum
            // after the loop.
            player->SetFreeRuby(PlayerData::countAfter(player->GetFreeRuby(), number));
        } else if (commodityId == COMMODITY_MAP_KEY) {
            if (gift->type != GIFT_TYPE_REQUEST) {
                // The new key is numbered after those already held for the same map: with two keys
                // for map 4, the next one gets order 3.
                int order = 1;
                for (const auto& key : player->getMapUnlockKeyList())
                    if (key->mapId == gift->mapId) ++order;
                player->addMapUnlockKey(gift->mapId, order, gift->sendPlayerId, gift->giftboxSeq);
            }
        } else if (commodityId == COMMODITY_GARDEN_MATERIAL) {
            // Which material is meant comes from the answer's row, not from the gift stored in the
            // box.
            const int material = num(row, "paramId");
            garden->updateGardeningMaterialData(
                material, PlayerData::countAfter(garden->getGardeningMaterialCount(material), number));
        }
        // Reached by every gift found in the box, also by request gifts and by commodities no
        // branch above handles.
        players->addReceivedGiftData(gift->giftboxSeq);
    });
    player->setUnlimitedCloverEndTime(answer);
    // Two gifts of one currency are enough. One coin gift next to one ruby gift is not, and the
    // reason set last in the loop remains.
    if (cloverGifts >= 2 || coinGifts >= 2 || rubyGifts >= 2) HalvexSdkInterface::SetLastEventReason(MERGED_REASON);
    // Adding no clovers would still cap a count above five, which gifts of coins or items must not cut.
    if (clovers != 0) player->addClover(clovers);
    // Coins and rubies are set even when their sum is 0; only the clovers need the guard above.
    player->SetCoin(PlayerData::countAfter(player->GetCoin(), coins));
    player->SetRuby(PlayerData::countAfter(player->GetRuby(), rubies));

    JsonUtil::Every(answer, "giftErrorList", [players](const rapidjson::Value& row) {
        // These rows are not looked up in the box, so a refusal is filed even for a gift the box
        // does not hold.
        players->addReceiveFailGiftData(seqOf(row, "giftboxSeq"), static_cast<EGiftResultCode>(num(row, "errorCode")),
                                        static_cast<uint64_t>(JsonUtil::ExtractInt64(row, "intervalDate", 0)));
    });
}
