// Event requests: reward claims of missions, boxes and fest points, the stage information of the running
// rainbow-flag challenge and map-pouch periods that the event store asks for before the map opens, and the dojo
// of a dojo event; and the daily and area mission progress that any answer of code 0 may carry.
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Core/GameManager.h"
#include "Core/JsonUtil.h"
#include "Data/Info/DojoInfo.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/MissionInfo.h"
#include "Data/Info/PlayerData.h"
#include "Net/HttpBody.h"
#include "Net/HttpInfo.h"
#include "Net/HttpRow.h"
#include "Platform/HXGameNativeInterface.h"

namespace {

using HttpBody::addText;
using HttpRow::num;
using HttpRow::text;

// Claims of fest points and event rewards differ only in their protocol.
HttpData::Callback rewardClaim(const std::string& eventId, const std::vector<EventGetRewardData>& targets) {
    // Event id and targets are captured by copy, so the function that fills the body does not
    // depend on the caller's vector staying alive.
    return [eventId, targets](HttpData* data) {
        auto& json = data->_requestJson;
        auto& a = json.GetAllocator();
        addText(json, "eventId", eventId);
        rapidjson::Value list(rapidjson::kArrayType);
        for (const EventGetRewardData& target : targets) {
            // PushBack moves the row into the list and leaves it null, so each target needs a
            // fresh object. Rows, list and body share the document's allocator, which keeps the
            // memory alive as long as the body.
            rapidjson::Value row(rapidjson::kObjectType);
            row.AddMember("eventSubId", target.getEventSubId(), a);
            row.AddMember("rewardBoxId", target.getRewardBoxId(), a);
            row.AddMember("index", target.getIndex(), a);
            list.PushBack(row, a);
        }
        // The list is added even when there are no targets, and the server then gets an empty
        // array rather than a missing member.
        json.AddMember("targetList", list, a);
    };
}

// The list name is kept as a bare pointer by StringRef, so callers must pass a literal, as both
// do. The mission ids are copied into the function.
HttpData::Callback missionClaim(const char* listName, const std::vector<int>& missionIds, const std::string& eventId) {
    return [listName, missionIds, eventId](HttpData* data) {
        auto& json = data->_requestJson;
        auto& a = json.GetAllocator();
        // The array is built with the body's own allocator, because AddMember takes it over
        // without copying its elements.
        json.AddMember(rapidjson::StringRef(listName), HttpInfo::makeJsonArrayInt(missionIds, a), a);
        addText(json, "eventId", eventId);
    };
}

}  // namespace

void HttpInfo::reqEventGetReward(const Callback& callback, const std::string& eventId,
                                 const std::vector<EventGetRewardData>& targets) {
    commonRequestProc(PROTOCOL::EVENT_GET_REWARD, callback, rewardClaim(eventId, targets), true);
}

void HttpInfo::reqGetPointReward(const Callback& callback, const std::string& eventId,
                                 const std::vector<EventGetRewardData>& targets) {
    commonRequestProc(PROTOCOL::GET_POINT_REWARD, callback, rewardClaim(eventId, targets), true);
}

// Differs from reqGetAllAreaMissionReward in the protocol and in the name of the id list; the two
// must be changed as a pair, since a list under the other name would not match its protocol.
void HttpInfo::reqGetEventAreaMissionReward(const Callback& callback, const std::vector<int>& missionIds,
                                            const std::string& eventId) {
    commonRequestProc(PROTOCOL::GET_EVENT_AREA_MISSION_REWARD, callback,
                      missionClaim("eventAreaMissionIdList", missionIds, eventId), true);
}

void HttpInfo::reqGetAllAreaMissionReward(const Callback& callback, const std::vector<int>& missionIds,
                                          const std::string& eventId) {
    commonRequestProc(PROTOCOL::GET_ALL_AREA_MISSION_REWARD, callback,
                      missionClaim("eventAllAreaMissionIdList", missionIds, eventId), true);
}

void HttpInfo::reqRainbowChallengeStageInfo(const Callback& callback) {
    commonRequestProc(PROTOCOL::RAINBOW_CHALLENGE_STAGE_INFO, callback, nullptr, false);
}

void HttpInfo::reqMapPouchStageInfo(const Callback& callback) {
    commonRequestProc(PROTOCOL::MAP_POUCH_STAGE_INFO, callback, nullptr, false);
}

// The event id is captured by value, so the caller's string may be gone when the body is filled.
void HttpInfo::reqGetDojoInfo(const Callback& callback, const std::string& eventId) {
    commonRequestProc(
        PROTOCOL::GET_DOJO_INFO, callback, [eventId](HttpData* data) { addText(data, "eventId", eventId); }, true);
}

void HttpInfo::receiveGetEventReward(HttpData* data) {
    receiveGetEventRewardCommon(data);
}

void HttpInfo::receiveGetEventAreaMissionReward(HttpData* data) {
    receiveGetEventRewardCommon(data);
}

// Both claim handlers end here. The claim itself is not booked: the one thing taken from the
// answer is the end of unlimited clovers. A missing record, a missing answer or a code other than
// 0 leaves the current end time untouched, which also covers calls that do not come through the
// code 0 branch of httpReqCallBack.
void HttpInfo::receiveGetEventRewardCommon(HttpData* data) {
    if (data == nullptr || data->_receivedData == nullptr || data->_systemResultCode != 0) return;
    GameManager::getInstance()->getMyPlayerData()->setUnlimitedCloverEndTime(*data->_receivedData);
}

void HttpInfo::receiveRainbowChallengeStageInfo(HttpData* data) {
    if (data->_receivedData == nullptr) return;
    const rapidjson::Value& answer = *data->_receivedData;
    EventInfo* events = EventInfo::getInstance();
    // A value other than 0 counts as set. A missing flag reads as 0 and so switches the lottery
    // off instead of keeping its earlier state.
    events->setLotteryFlag(JsonUtil::ExtractInt(answer, "lotteryFlag", 0) != 0);
    // Each stage replaces the one before, so the table ends with the list's last.
    JsonUtil::Every(answer, "rainbowFlagStageList", [events](const rapidjson::Value& stage) {
        events->addEventRainbowFlagChallengeData(JsonUtil::ExtractInt(stage, "stageId", 0),
                                                 JsonUtil::ExtractInt(stage, "clearFlag", 0) != 0);
    });
}

void HttpInfo::receiveMapPouchStageInfo(HttpData* data) {
    if (data->_receivedData == nullptr) return;
    const rapidjson::Value& answer = *data->_receivedData;
    EventInfo* events = EventInfo::getInstance();
    events->setSettingFlag(JsonUtil::ExtractInt(answer, "settingFlag", 0) != 0);
    JsonUtil::Every(answer, "mapPouchStageList", [events](const rapidjson::Value& pouch) {
        // The list is created anew for each pouch, so rewards do not leak into the next one. Two
        // pouches with two and one rewards are stored with exactly two and one.
        PouchRewardList rewards;
        JsonUtil::Every(pouch, "rewardList", [&rewards](const rapidjson::Value& reward) {
            rewards.emplace_back(JsonUtil::ExtractInt(reward, "commodityId", 0),
                                 JsonUtil::ExtractInt(reward, "rewardCount", 0));
        });
        // The pouch is added after the inner loop, when its rewards are complete. The event
        // sequence and the limit date are read as 64-bit numbers, as they may not fit an int.
        events->addMapPouchStageData(JsonUtil::ExtractInt64(pouch, "mapPouchEventSeq", 0),
                                     JsonUtil::ExtractInt(pouch, "stageId", 0),
                                     JsonUtil::ExtractInt64(pouch, "limitDate", 0),
                                     JsonUtil::ExtractInt(pouch, "receivedFlag", 0) != 0, rewards);
    });
}

void HttpInfo::receiveGetDojoInfo(HttpData* data) {
    if (data->_receivedData == nullptr) return;
    const rapidjson::Value& answer = *data->_receivedData;
    DojoInfo* dojo = GameManager::getInstance()->getDojoInfo();
    // A fresh load leaves no rank-up pending.
    const int level = JsonUtil::ExtractInt(answer, "dojoLevel", DojoInfo::DOJO_LEVEL_NONE);
    // Current and previous level are set to the same value: with dojoLevel 7 both become 7 and
    // show no difference. Without a level in the answer both become DOJO_LEVEL_NONE.
    dojo->dojoLevel = level;
    dojo->setPreDojoLevel(level);
    dojo->setDojoLevelStepCount(num(answer, "dojoLevelStepCount"));
    dojo->addDojoLevelRankingListFromJson(answer);
    dojo->addPreDojoLevelRankingListFromJson(answer);
    dojo->addDojoLevelRecordListFromJson(answer);
    // Cleared before the list is read, so that an answer without season results does not leave
    // those of an earlier load standing.
    dojo->clearDojoSeasonFinishResult();
    JsonUtil::Every(answer, "dojoLevelResultList", [dojo](const rapidjson::Value& result) {
        dojo->setDojoSeasonFinishResult(true, text(result, "eventId"), num(result, "dojoLevel"),
                                        text(result, "userName"), num(result, "pictureId"), num(result, "titleId"),
                                        num(result, "rank"));
        // The rewards are nested in their result, so they are filed after the result has been set
        // and before the next one is read.
        JsonUtil::Every(result, "dojoLevelRankingRewardList", [dojo](const rapidjson::Value& reward) {
            dojo->setDojoSeasonFinishResultReward(num(reward, "commodityId"), num(reward, "amount"),
                                                  num(reward, "paramId"));
        });
    });

    // The role is handed to the native side as JSON text, built in a document of its own so that
    // the server's answer stays unchanged.
    rapidjson::Document role;
    role.SetObject();
    auto& a = role.GetAllocator();
    role.AddMember("roleId", rapidjson::Value(GameManager::getInstance()->getMyPlayerId().c_str(), a), a);
    // The value is made with the allocator, which copies the characters. Without the copy it would
    // point into the temporary string from text(), which dies at the end of this statement, before
    // the role is written out.
    role.AddMember("roleName", rapidjson::Value(text(answer, "userName").c_str(), a), a);
    role.AddMember("roleLevel", level, a);
    role.AddMember("partyName", "无帮派", a);
    rapidjson::StringBuffer out;
    rapidjson::Writer<rapidjson::StringBuffer> writer(out);
    role.Accept(writer);
    // Sent after each dojo load, whether or not the level has changed. The text belongs to the
    // buffer, which lives until the end of this method.
    HXGameNativeInterface::setData("levelup", out.GetString());
}

// An answer that carries no progress, or something that is not an object, leaves the stored
// mission as it is. httpReqCallBack calls this after the protocol's own handler, so the progress
// here has the last word.
void HttpInfo::receiveDailyMissionData(const rapidjson::Value& answer) {
    const rapidjson::Value* progress = JsonUtil::FindMember(answer, "dailyMissionProgress");
    if (progress == nullptr || !progress->IsObject()) return;
    // The reference writes straight into the player's data, so no separate store step follows.
    DailyMissionData& mission = GameManager::getInstance()->getMyPlayerData()->dailyMissionData;
    mission.isJustAchieved = num(*progress, "isJustAchieved");
    mission.dailyMissionLotSeq = JsonUtil::ExtractInt64(*progress, "dailyMissionLotSeq", 0);
    mission.dailyMissionId = num(*progress, "dailyMissionId");
    mission.targetId = num(*progress, "targetId");
    mission.count = num(*progress, "count");
    mission.currentCount = num(*progress, "currentCount");
    mission.regDt = JsonUtil::ExtractInt64(*progress, "regDt", 0);
    // The notice gets the whole mission, so it must come after the last field is filled; earlier
    // it would still show values from the previous answer.
    if (mission.isJustAchieved != 0) MissionInfo::getInstance()->addNotice(mission);
}

// Nothing is cleared first, unlike the map unlock keys: the rows are handed to the player one by
// one, and this method does not touch missions the answer leaves out.
void HttpInfo::receiveAreaMissionData(const rapidjson::Value& answer) {
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    JsonUtil::Every(answer, "areaMissionProgress", [player](const rapidjson::Value& row) {
        player->addAreaMissionData(num(row, "areaMissionId"), num(row, "currentCount"), num(row, "isReceivedReward"),
                                   num(row, "isJustAchieved"));
    });
}
