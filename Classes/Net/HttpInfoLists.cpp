// The lists that ride along with almost every answer and refresh what the whole game shares: badges, sales,
// penalties, events, titles, pack sales, reward periods, switches and maintenance plans; and the progress lists
// that the player-data, stage-result and unlock answers carry.
#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Core/JsonUtil.h"
#include "Data/Info/ConfigInfo.h"
#include "Data/Info/EventData.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/EventStageInfo.h"
#include "Data/Info/FriendInviteInfo.h"
#include "Data/Info/GameInfo.h"
#include "Data/Info/MissionInfo.h"
#include "Data/Info/NoticeInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/PlayerInfo.h"
#include "Data/Info/PurchaseProductInfo.h"
#include "Data/Info/StageInfo.h"
#include "Engine/Base/Log.h"
#include "Net/HttpInfo.h"
#include "Net/HttpRow.h"

namespace {

using HttpRow::num;
using HttpRow::num64;
using HttpRow::text;

// A record keyed by a text cannot be filed without it: the row is logged and left out.
bool hasKey(const rapidjson::Value& row, const char* name, const char* list) {
    // The value must be a JSON string: the number 12 is refused, the text "12" passes. An empty
    // text passes too, as only the type is tested.
    const rapidjson::Value* key = JsonUtil::FindMember(row, name);
    if (key != nullptr && key->IsString()) return true;
    engine::warn("[%s] row without %s left out", list, name);
    return false;
}

// The list `name` of the answer: absent, or of another shape than an array, it changes nothing; present, the
// target is emptied first when `empty` is given, even for an empty array, and then every object row is filed.
template <typename Empty, typename Each>
void readList(const rapidjson::Value& answer, const char* name, const Empty& empty, const Each& each) {
    // The shape is checked before anything is emptied, so a malformed list cannot wipe good data.
    // From a list of an object, the number 5 and another object, two rows are filed and one is
    // logged.
    const rapidjson::Value* list = JsonUtil::FindMember(answer, name);
    if (list == nullptr) return;
    if (!list->IsArray()) {
        engine::warn("[%s] is no list, kept as it was", name);
        return;
    }
    empty();
    for (const rapidjson::Value& row : list->GetArray()) {
        if (row.IsObject())
            each(row);
        else
            engine::warn("[%s] row that is no object left out", name);
    }
}

// The form for lists that add to what is held: without an emptying step, earlier records stay and
// the rows come on top.
template <typename Each>
void readList(const rapidjson::Value& answer, const char* name, const Each& each) {
    readList(
        answer, name, [] {}, each);
}

// Lets the readers below treat a missing answer like one without any lists. The empty object is
// static because a reference to it is returned and has to outlive the call.
const rapidjson::Value& answerOf(HttpData* data) {
    static const rapidjson::Value EMPTY(rapidjson::kObjectType);
    return data != nullptr && data->_receivedData != nullptr ? *data->_receivedData : EMPTY;
}

}  // namespace

void HttpInfo::receiveCommonLists(const rapidjson::Value& answer, HttpProtocol protocol) {
    // Answers to the protocols with these ids skip the shared lists below. A new protocol shares
    // them unless its id is added here.
    static const int NOT_SHARED[] = {1, 3, 4, 5, 6, 72, 86, 112};
    bool shared = true;
    for (int id : NOT_SHARED)
        if (static_cast<int>(protocol) == id) shared = false;
    if (shared) {
        receiveBadgeCountList(answer);
        receiveSaleEventList(answer);
        receivePenaltyList(answer);
        receiveEventList(answer);
        receiveRainbowFlagEventList(answer);
        receiveMapPouchEventList(answer);
        receiveNewlyAcquiredTitleList(answer);
        receivePackSaleDataList(answer);
        receiveOfferwallEventList(answer);
        receiveStageRewardEventList(answer);
        receiveDailyMissionRewardEventList(answer);
    }
    // Outside the condition: the switches and the maintenance plans are read from the answer of
    // every protocol passed in.
    receiveConfigList(answer);
    receiveMaintenancePlanList(answer);
}

// Nothing is reset, so a badge the answer does not mention keeps its count.
void HttpInfo::receiveBadgeCountList(const rapidjson::Value& answer) {
    NoticeInfo* notices = NoticeInfo::getInstance();
    readList(answer, "badgeCountList", [notices](const rapidjson::Value& row) {
        const int id = num(row, "badgeId");
        // The event is sent only when setBadgeCount returns true, once per such row, and carries
        // the badge id so that a listener can update that badge alone.
        if (notices->setBadgeCount(static_cast<NoticeInfo::BADGE_ID>(id), num(row, "badgeCount")))
            EventManager::dispatch(GameEvent::UPDATE_BADGE_COUNT, engine::Value(id));
    });
}

// As with the other lists given an emptying step, an empty array removes all sales, while an
// answer without the list leaves them standing.
void HttpInfo::receiveSaleEventList(const rapidjson::Value& answer) {
    GameInfo* game = GameInfo::getInstance();
    readList(
        answer, "saleEventList", [game] { game->clearSaleEventDataList(); },
        [game](const rapidjson::Value& row) {
            game->addSaleEventData(num(row, "shopSaleEventSeq"), static_cast<long>(num64(row, "startDate")),
                                   static_cast<long>(num64(row, "endDate")), num(row, "saleTarget"),
                                   num(row, "shopType"), num(row, "campaignType"), text(row, "bannerUrl"));
        });
}

void HttpInfo::receivePenaltyList(const rapidjson::Value& answer) {
    PlayerInfo* players = PlayerInfo::getInstance();
    // A penalty ends by being missing from a list that was sent. An empty array therefore lifts
    // them all, whereas leaving the list out lifts none.
    readList(
        answer, "penaltyList", [players] { players->clearPenaltyStatus(); },
        [players](const rapidjson::Value& row) {
            players->setPenaltyStatus(num(row, "penaltyType"), num64(row, "endDate"));
        });
}

// Replaces the events, each with its nested lists of rewards already received and of extra values
// per event stage.
void HttpInfo::receiveEventList(const rapidjson::Value& answer) {
    EventInfo* events = EventInfo::getInstance();
    readList(
        answer, "eventList", [events] { events->clearEventDataList(); },
        [events](const rapidjson::Value& row) {
            if (!hasKey(row, "eventId", "eventList")) return;
            // Both nested lists are gathered before the event is added, as addEventData takes them
            // in one call. The vectors are new for each row, so one event's rewards do not leak
            // into the next; without a nested list its vector stays empty.
            std::vector<AlreadyGetIndex> received;
            readList(row, "alreadyGetRewardList", [&received](const rapidjson::Value& got) {
                received.emplace_back(num(got, "rewardBoxId"), num(got, "index"));
            });
            std::vector<ExtInfo> extras;
            readList(row, "extInfoList", [&extras](const rapidjson::Value& extra) {
                extras.emplace_back(num(extra, "eventStageId"), num(extra, "value"));
            });
            events->addEventData(text(row, "eventId"), num(row, "eventSubId"), num(row, "type"),
                                 num64(row, "startDate"), num64(row, "endDate"), num(row, "reOpenFlag"),
                                 num(row, "eventButtonFlag"), num(row, "point"), num(row, "maxPoint"),
                                 num(row, "fesRankingRewardNoticeFlag") != 0, received, extras);
            // Gets the same raw row, after the event has been added, and reads what it needs from
            // the JSON itself.
            events->updateAdminFestInfoFromJson(row);
        });
}

void HttpInfo::receiveRainbowFlagEventList(const rapidjson::Value& answer) {
    EventInfo* events = EventInfo::getInstance();
    readList(
        answer, "rainbowFlagEventList", [events] { events->clearEventRainbowFlagDataList(); },
        [events](const rapidjson::Value& row) {
            // The sequence number is read as 64 bits, unlike the stage count beside it.
            events->addEventRainbowFlagData(num64(row, "rainbowFlagEventSeq"), num64(row, "startDate"),
                                            num64(row, "endDate"), num(row, "stageCnt"));
        });
}

void HttpInfo::receiveMapPouchEventList(const rapidjson::Value& answer) {
    EventInfo* events = EventInfo::getInstance();
    readList(
        answer, "mapPouchEventList", [events] { events->clearMapPouchDataList(); },
        [events](const rapidjson::Value& row) {
            // A row without an eventType counts as type 1, where the other missing numbers here
            // get the reader's usual default.
            events->addMapPouchData(num64(row, "mapPouchEventSeq"), JsonUtil::ExtractInt(row, "eventType", 1),
                                    num64(row, "startDate"), num64(row, "endDate"));
        });
}

void HttpInfo::receiveNewlyAcquiredTitleList(const rapidjson::Value& answer) {
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    // Titles are only added: the list names the new ones, so emptying the player's titles here
    // would lose those earned before.
    readList(answer, "newlyAcquiredTitleList",
             [player](const rapidjson::Value& row) { player->addTitleId(num(row, "titleId")); });
}

void HttpInfo::receivePackSaleDataList(const rapidjson::Value& answer) {
    PurchaseProductInfo* products = PurchaseProductInfo::getInstance();
    // Pack sales are not emptied first, so one missing from a later answer stays on record.
    readList(answer, "packSaleList", [products](const rapidjson::Value& row) {
        if (!hasKey(row, "packSaleId", "packSaleList")) return;
        products->addPackSaleData(text(row, "packSaleId"), num(row, "purchaseId"), num64(row, "startDate"),
                                  num64(row, "endDate"), num(row, "buyCount"), num(row, "limitCount"));
    });
}

void HttpInfo::receiveOfferwallEventList(const rapidjson::Value& answer) {
    EventInfo* events = EventInfo::getInstance();
    // Added without emptying, unlike the rainbow flag and map pouch events, so earlier offerwall
    // events are kept.
    readList(answer, "offerWallEventList", [events](const rapidjson::Value& row) {
        events->addOfferWallEventData(num64(row, "offerWallEventSeq"), num64(row, "startDate"), num64(row, "endDate"));
    });
}

void HttpInfo::receiveStageRewardEventList(const rapidjson::Value& answer) {
    StageInfo* stages = StageInfo::getInstance();
    // The old events are dropped as soon as the list is present, so the server has to send the
    // complete set each time, not only what changed.
    readList(
        answer, "stageRewardEventList", [stages] { stages->clearStageRewardEventDataMap(); },
        [stages](const rapidjson::Value& row) {
            stages->addStageRewardEventData(num64(row, "stageRewardEventSeq"), num64(row, "startDate"),
                                            num64(row, "endDate"), num(row, "rewardType"), num(row, "commodityId"),
                                            num(row, "timesCount"));
        });
}

void HttpInfo::receiveDailyMissionRewardEventList(const rapidjson::Value& answer) {
    MissionInfo* missions = MissionInfo::getInstance();
    readList(
        answer, "dailyMissionRewardEventList", [missions] { missions->clearDailyMissionRewardEventDataMap(); },
        [missions](const rapidjson::Value& row) {
            missions->addDailyMissionRewardEventData(num64(row, "dailyMissionRewardEventSeq"), num64(row, "startDate"),
                                                     num64(row, "endDate"));
        });
}

void HttpInfo::receiveConfigList(const rapidjson::Value& answer) {
    ConfigInfo* config = ConfigInfo::getInstance();
    // All switches are cleared before the new ones are filed. A switch missing from a list that
    // was sent is therefore gone, so a partial list would lose the rest.
    readList(
        answer, "configList", [config] { config->clearAllConfig(); },
        [config](const rapidjson::Value& row) {
            if (!hasKey(row, "configName", "configList")) return;
            config->addConfigData(text(row, "configName"), text(row, "configString"));
        });
}

void HttpInfo::receiveMaintenancePlanList(const rapidjson::Value& answer) {
    NoticeInfo* notices = NoticeInfo::getInstance();
    // Taken once, so that every plan is measured against the same moment.
    const int64_t now = GameManager::getInstance()->getRealCurrentTimeInMillisec();
    // The first plan in the server's order that still lies ahead; a later, earlier-starting one does not replace it.
    readList(
        answer, "maintenancePlanList", [notices] { notices->setMaintenanceNoticeTime(0); },
        [notices, now](const rapidjson::Value& row) {
            const int64_t start = num64(row, "startDate");
            // 0 stands for no plan found yet, which is why the emptying step sets it. With now at
            // 100 and starts of 90, 150 and 120, the 90 is past, 150 is stored and 120 is ignored.
            // A plan starting exactly now counts as begun.
            if (notices->getMaintenanceNoticeTime() != 0 || now >= start) return;
            notices->setMaintenanceNoticeTime(start);
        });
}

void HttpInfo::receiveTrialStageInfoList(HttpData* data) {
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    // Cleared here and not through readList, so the trial stages are gone even when the answer has
    // no such list.
    player->clearTrialPlayerStageDataList();
    readList(answerOf(data), "trialStageInfoList", [player](const rapidjson::Value& row) {
        // The current id has to be saved before the next line overwrites it. If the player was on
        // trial map 5 and the row says 6, the old id becomes 5 and the current one 6.
        player->setOldTrialMapId(player->getTrialMapId());
        player->setTrialMapId(num(row, "trialMapId"));
        player->setSkipTicketFlag(num(row, "skipTicketFlag"));
        readList(row, "stageList", [player](const rapidjson::Value& stage) {
            player->addTrialPlayerStageData(num(stage, "stageNo"), num(stage, "stageId"), num(stage, "star"));
        });
    });
    // Sorted once after all rows are in, so the order of the stages does not depend on the
    // server's.
    player->sortTrialPlayerStageDataList();
}

void HttpInfo::receiveStageOvertake(HttpData* data) {
    // Overtakes mean nothing before the first stages of the tutorial are behind the player.
    if (GameManager::getInstance()->getMyPlayerData()->getClearedStageId() < 4) return;
    // Reached from cleared stage 4 on; at 3 the overtakes are dropped, not kept for later. The
    // rows are added to the overtakes already held.
    NoticeInfo* notices = NoticeInfo::getInstance();
    readList(answerOf(data), "stageOverTakeList", [notices](const rapidjson::Value& row) {
        notices->addStageOvertakeData(num(row, "stageId"), text(row, "playerId"), num(row, "rewardCoin"));
    });
}

// Progress is not cleared beforehand, so stages the answer leaves out keep their records. A call
// without an answer changes nothing.
void HttpInfo::receiveEventStageList(HttpData* data) {
    EventStageInfo* stages = EventStageInfo::getInstance();
    readList(answerOf(data), "eventStageList", [stages](const rapidjson::Value& row) {
        stages->addPlayerStageData(num(row, "eventStageId"), num(row, "score"), num(row, "star"),
                                   num(row, "continueCount"));
    });
}

void HttpInfo::receiveEventAreaMissionData(HttpData* data) {
    EventInfo* events = EventInfo::getInstance();
    readList(answerOf(data), "eventAreaMissionProgress", [events](const rapidjson::Value& row) {
        // The two flags are passed on as numbers, not turned into booleans, so their values reach
        // EventInfo as the server sent them.
        events->addEventAreaMissionData(num(row, "eventAreaMissionId"), num(row, "currentCount"),
                                        num(row, "isReceivedReward"), num(row, "isJustAchieved"));
    });
}

// The counterpart of the area missions, with its own list name and its own id field; the two kinds
// are filed separately and must not be swapped.
void HttpInfo::receiveEventAllAreaMissionData(HttpData* data) {
    EventInfo* events = EventInfo::getInstance();
    readList(answerOf(data), "eventAllAreaMissionProgress", [events](const rapidjson::Value& row) {
        events->addEventAllAreaMissionData(num(row, "eventAllAreaMissionId"), num(row, "currentCount"),
                                           num(row, "isReceivedReward"), num(row, "isJustAchieved"));
    });
}

void HttpInfo::receiveInviteDataListData(HttpData* data) {
    FriendInviteInfo* invites = FriendInviteInfo::getInstance();
    // Runs before the answer is looked at, so invite data of an earlier answer does not survive
    // one that has none.
    invites->clearInviteData();
    readList(answerOf(data), "inviteDataList", [invites](const rapidjson::Value& campaign) {
        // The event id and the count exist once, while players and rewards are added up. With two
        // campaigns in the list the id and count of the second remain, next to the rows of both.
        invites->setEventId(text(campaign, "eventId"));
        invites->setInviteCount(num(campaign, "inviteCount"));
        // inviteCount occurs at three levels: for the campaign, for each invited player and for
        // each reward. Each is read from its own object, so the row in hand matters.
        readList(campaign, "invitePlayerList", [invites](const rapidjson::Value& row) {
            invites->addInvitePlayerData(text(row, "playerId"), text(row, "playerName"), num(row, "pictureId"),
                                         num(row, "facebookFlg"), text(row, "facebookPictureUrl"), num(row, "titleId"),
                                         num(row, "friendStatus"), num(row, "commodityId"), num(row, "paramId"),
                                         num(row, "amount"), num(row, "inviteCount"));
        });
        readList(campaign, "achievementRewardList", [invites](const rapidjson::Value& row) {
            invites->addAchievementRewardData(num(row, "inviteCount"), num(row, "commodityId"), num(row, "paramId"),
                                              num(row, "amount"));
        });
    });
}
