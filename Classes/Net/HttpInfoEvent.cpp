// Event requests: the stage information of the running rainbow-flag challenge and map-pouch periods, which the
// event store asks for before the map opens, and the readers that file their answers.
#include "Data/Info/EventInfo.h"
#include "Net/HttpInfo.h"
#include "Util/JsonUtil.h"

void HttpInfo::reqRainbowChallengeStageInfo(const Callback& callback) {
    commonRequestProc(PROTOCOL::RAINBOW_CHALLENGE_STAGE_INFO, callback, nullptr, false);
}

void HttpInfo::reqMapPouchStageInfo(const Callback& callback) {
    commonRequestProc(PROTOCOL::MAP_POUCH_STAGE_INFO, callback, nullptr, false);
}

void HttpInfo::receiveRainbowChallengeStageInfo(HttpData* data) {
    if (data->_receivedData == nullptr) return;
    const rapidjson::Value& answer = *data->_receivedData;
    EventInfo* events = EventInfo::getInstance();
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
        PouchRewardList rewards;
        JsonUtil::Every(pouch, "rewardList", [&rewards](const rapidjson::Value& reward) {
            rewards.emplace_back(JsonUtil::ExtractInt(reward, "commodityId", 0),
                                 JsonUtil::ExtractInt(reward, "rewardCount", 0));
        });
        events->addMapPouchStageData(JsonUtil::ExtractInt64(pouch, "mapPouchEventSeq", 0),
                                     JsonUtil::ExtractInt(pouch, "stageId", 0),
                                     JsonUtil::ExtractInt64(pouch, "limitDate", 0),
                                     JsonUtil::ExtractInt(pouch, "receivedFlag", 0) != 0, rewards);
    });
}
