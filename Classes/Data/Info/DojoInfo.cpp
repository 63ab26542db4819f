// The dojo store: the dan levels, the next level's clears and reward, the rankings of this and the last
// season with the players they name, the certificates of past seasons and a finished season's result.
#include "Data/Info/DojoInfo.h"

#include <algorithm>

#include "Core/GameManager.h"
#include "Core/JsonUtil.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/EventStageInfo.h"
#include "Data/Info/FriendData.h"
#include "Data/Info/GameData.h"
#include "Data/Info/MapInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/PlayerIdLists.h"
#include "Data/Info/StageInfo.h"

// Answers the game's questions about the dojo from master tables, server answers and the player's
// progress. Whether a season can be played is worked out anew on each call from its end, the
// stored level and the last cleared stage, and the reported level builds on that answer. Each
// ranking is a pair of stores, players by id and rows by rank, which an answer rebuilds together;
// this season and the last have one pair each. Ranking rows and records are handed out as plain
// pointers that the lists own, so clearing or refilling a list ends them.
DojoInfo* DojoInfo::getInstance() {
    return GameManager::getInstance()->getDojoInfo();
}

DojoInfo::DojoInfo() = default;
DojoInfo::~DojoInfo() = default;

// The condition accepts each row, so select serves here only to turn the whole table into a list.
std::vector<EventDojoLevelRewardMast*> DojoInfo::getDojoRewardMastList() const {
    return dojoLevelRewardMastMap.select([](const EventDojoLevelRewardMast&) { return true; });
}

// ---- Levels and status ----

int DojoInfo::getDojoPlayStatus(const std::string& eventId) const {
    // The checks run from the season to the player: no such dojo season, then its end, then the
    // top level, then stage progress. The first that applies decides, so a player at the top level
    // still gets CLOSED once the season is over.
    const EventData* season = EventInfo::getInstance()->getEventData(eventId, EventData::DOJO);
    if (season == nullptr) return NOT_DOJO;
    GameManager* game = GameManager::getInstance();
    int64_t left = 0;
    // The subtraction stops at the 64-bit limits instead of wrapping. It can only overflow
    // downwards for a negative end date and upwards for any other, so the sign of the end date
    // picks the limit.
    if (__builtin_sub_overflow(season->getEndDate(), game->getRealCurrentTimeInMillisec(), &left)) {
        left = season->getEndDate() < 0 ? INT64_MIN : INT64_MAX;
    }
    // Times are in milliseconds, so the season's last second already counts as closed: with 999
    // left the answer is CLOSED, with 1000 the checks go on.
    if (left < 1000) return CLOSED;
    // Reads the stored field and not getDojoLevel(), which itself calls this method and would
    // recurse.
    if (dojoLevel == DOJO_LEVEL_MAX) return TOP_LEVEL;
    // The records of the map last played: an event map keeps its own.
    const int clearedStageId = GameData::getInstance()->isEventMap()
                                   ? EventStageInfo::getInstance()->getClearedStageId()
                                   : game->getMyPlayerData()->getClearedStageId();
    // The dojo opens with the last stage of the last normal map. If that stage is 300, a cleared
    // stage of 299 still gives CLOSED. Empty lists are caught first, because back() on an empty
    // vector is undefined.
    const std::vector<MapMast*> maps = MapInfo::getInstance()->getMapMastList(MapInfo::NORMAL);
    if (maps.empty() || maps.back() == nullptr) return CLOSED;
    const std::vector<StageMast*> stages = StageInfo::getInstance()->getStageMastList(maps.back()->mapId);
    if (stages.empty() || stages.back() == nullptr) return CLOSED;
    return stages.back()->stageId == clearedStageId ? PLAYABLE : CLOSED;
}

int DojoInfo::getDojoLevel() const {
    const EventData* running = EventInfo::getInstance()->getActiveDojoEventData();
    const std::string eventId = running == nullptr ? std::string() : running->getEventId();
    // A player without a level who may play now is reported as level 0; in any other state the
    // stored value is returned, DOJO_LEVEL_NONE included.
    if (dojoLevel == DOJO_LEVEL_NONE && getDojoPlayStatus(eventId) == PLAYABLE) return 0;
    return dojoLevel;
}

int64_t DojoInfo::getEndDate(const std::string& eventId) const {
    const EventData* season = EventInfo::getInstance()->getEventData(eventId, EventData::DOJO);
    // 0 stands for an unknown season, so a caller has to tell it apart from a real date.
    return season == nullptr ? 0 : season->getEndDate();
}

// The level passed in is itself the key of the row to read; nothing is added to it. 0 means either
// that the top rank is reached or that the table has no row for the level.
int DojoInfo::getNextLevelStepCount(int level) const {
    if (isMaxDojoRank()) return 0;
    const EventDojoLevelMast* next = dojoLevelMastMap.find(level);
    return next == nullptr ? 0 : next->clearCount;
}

EventDojoLevelRewardMast* DojoInfo::getNextReward(int level) const {
    return isMaxDojoRank() ? nullptr : dojoLevelRewardMastMap.find(level);
}

// ---- Rankings and players ----

namespace {

using PlayerMap = RankingPlayerMap;
using RankingList = std::vector<std::unique_ptr<DojoRankingData>>;

// A linear search by player id; null when the player has no row.
DojoRankingData* findRow(const RankingList& rows, const std::string& playerId) {
    for (const auto& row : rows) {
        if (row->getPlayerId() == playerId) return row.get();
    }
    return nullptr;
}

// A known player's row changes in place; a new row is sorted in by rank.
DojoRankingData* addRow(RankingList& rows, const std::string& playerId, int rank, int level) {
    DojoRankingData* row = findRow(rows, playerId);
    const bool added = row == nullptr;
    // The row lives on the heap behind its unique_ptr, so this pointer stays good when the vector
    // grows or the sort moves its elements.
    if (added) row = rows.emplace_back(std::make_unique<DojoRankingData>()).get();
    row->setPlayerId(playerId);
    row->setRank(rank);
    row->setDojoLevel(level);
    if (added) {
        // The rank must be set before this point, since it is the sort key. The whole list is
        // sorted, so ranks changed in place earlier take effect here too. Equal ranks keep their
        // order: a new row of rank 2 lands behind the rank 2 rows already there.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const auto& a, const auto& b) { return a->getRank() < b->getRank(); });
    }
    return row;
}

int intOf(const rapidjson::Value& json, const char* name, int fallback = 0) {
    return JsonUtil::ExtractInt(json, name, fallback);
}

std::string textOf(const rapidjson::Value& json, const char* name) {
    return JsonUtil::ExtractString(json, name, "");
}

void readRanking(const rapidjson::Value& answer, const char* list, PlayerMap& players, RankingList& rows) {
    // Both stores are emptied before reading, so that nobody from an earlier answer stays in the
    // ranking. Row pointers taken before this call are dead afterwards.
    players.clear();
    rows.clear();
    JsonUtil::Every(answer, list, [&](const rapidjson::Value& element) {
        const std::string playerId = textOf(element, "playerId");
        // The ranking list supplies no Facebook data, so the flag and picture address are passed
        // as 0 and empty. A missing friendStatus becomes -1, which keeps it distinct from a status
        // of 0.
        setRankingPlayer(players, playerId, textOf(element, "userName"), 0, "", intOf(element, "pictureId"),
                         intOf(element, "friendStatus", -1), intOf(element, "titleId"),
                         intOf(element, "totalLoginDays"), intOf(element, "stageId"), intOf(element, "stageFlagCount"),
                         intOf(element, "stageGreatFlagCount"), intOf(element, "stageRainbowFlagCount"),
                         intOf(element, "myBackgroundMipoId"), PlayerIdLists::getMipoIdList(element),
                         PlayerIdLists::getTitleIdList(element));
        // Rows need not arrive in order: ranks 3, 1, 2 end up as 1, 2, 3. A player listed twice
        // keeps one row, with the later rank and level.
        addRow(rows, playerId, intOf(element, "rank"), intOf(element, "dojoLevel"));
    });
}

}  // namespace

void DojoInfo::addDojoPlayer(const std::string& playerId, const std::string& userName, int facebookFlg,
                             const std::string& facebookPictureUrl, int pictureId, int friendStatus, int titleId,
                             int totalLoginDays, int stageId, int stageFlagCount, int stageGreatFlagCount,
                             int stageRainbowFlagCount, int myBackgroundMipoId, const std::vector<int>& myMipoIdList,
                             const std::vector<int>& titleIdList) {
    // Touches only the player map of this season; the player's rank and level come separately
    // through addDojoRankingData.
    setRankingPlayer(dojoPlayerMap, playerId, userName, facebookFlg, facebookPictureUrl, pictureId, friendStatus,
                     titleId, totalLoginDays, stageId, stageFlagCount, stageGreatFlagCount, stageRainbowFlagCount,
                     myBackgroundMipoId, myMipoIdList, titleIdList);
}

FriendData* DojoInfo::getDojoPlayer(const std::string& playerId) const {
    return findRankingPlayer(dojoPlayerMap, playerId);
}

FriendData* DojoInfo::getPreDojoPlayer(const std::string& playerId) const {
    return findRankingPlayer(preDojoPlayerMap, playerId);
}

DojoRankingData* DojoInfo::addDojoRankingData(const std::string& playerId, int rank, int level) {
    return addRow(dojoRankingDataList, playerId, rank, level);
}

DojoRankingData* DojoInfo::getDojoRankingData(const std::string& playerId) const {
    return findRow(dojoRankingDataList, playerId);
}

DojoRankingData* DojoInfo::getPreDojoRankingData(const std::string& playerId) const {
    return findRow(preDojoRankingDataList, playerId);
}

void DojoInfo::clearDojoRankingData() {
    // Players and rows go together, so no row is left naming a player who is gone.
    dojoPlayerMap.clear();
    dojoRankingDataList.clear();
}

void DojoInfo::clearPreDojoRankingData() {
    preDojoPlayerMap.clear();
    preDojoRankingDataList.clear();
}

void DojoInfo::addDojoLevelRankingListFromJson(const rapidjson::Value& answer) {
    readRanking(answer, "dojoLevelRankingList", dojoPlayerMap, dojoRankingDataList);
}

void DojoInfo::addPreDojoLevelRankingListFromJson(const rapidjson::Value& answer) {
    readRanking(answer, "preDojoLevelRankingList", preDojoPlayerMap, preDojoRankingDataList);
}

// ---- Records ----

void DojoInfo::addDojoLevelRecordListFromJson(const rapidjson::Value& answer) {
    // Each answer replaces the whole list, which also frees the records handed out before.
    dojoRecordDataList.clear();
    JsonUtil::Every(answer, "dojoLevelRecordList", [this](const rapidjson::Value& element) {
        auto record = std::make_unique<DojoRecordData>();
        record->setEventId(textOf(element, "eventId"));
        record->setDojoLevel(intOf(element, "dojoLevel"));
        record->setUserName(textOf(element, "userName"));
        record->setPictureId(intOf(element, "pictureId"));
        record->setTitleId(intOf(element, "titleId"));
        record->setRecordDate(JsonUtil::ExtractInt64(element, "recordDate", 0));
        dojoRecordDataList.push_back(std::move(record));
    });
}

DojoRecordData* DojoInfo::getPreDojoRecordData() {
    if (dojoRecordDataList.empty()) return nullptr;
    // Sorts the stored list itself, newest first, which is why this method is not const. Records
    // do not move in memory, so a pointer returned earlier still points to the same record.
    std::stable_sort(dojoRecordDataList.begin(), dojoRecordDataList.end(),
                     [](const auto& a, const auto& b) { return a->getRecordDate() > b->getRecordDate(); });
    return dojoRecordDataList.front().get();
}

DojoRecordData* DojoInfo::getBestDojoRecordData() {
    if (dojoRecordDataList.empty()) return nullptr;
    // Highest level first, again reordering the shared list. The sort is stable, so among equal
    // levels the one that stood first wins; right after getPreDojoRecordData() that is the newest.
    std::stable_sort(dojoRecordDataList.begin(), dojoRecordDataList.end(),
                     [](const auto& a, const auto& b) { return a->getDojoLevel() > b->getDojoLevel(); });
    return dojoRecordDataList.front().get();
}

// ---- Season results ----

void DojoInfo::setDojoSeasonFinishResult(bool flag, const std::string& eventId, int level, const std::string& userName,
                                         int pictureId, int titleId, int rank) {
    // Fills the season's part of the result and leaves the reward fields as they are;
    // setDojoSeasonFinishResultReward writes those, and the two can run in either order.
    DojoSeasonFinishResult& result = dojoSeasonFinishResult;
    result.flag = flag;
    result.eventId = eventId;
    result.dojoLevel = level;
    result.userName = userName;
    result.pictureId = pictureId;
    result.titleId = titleId;
    result.rank = rank;
}

void DojoInfo::setDojoSeasonFinishResultReward(int commodityId, int amount, int paramId) {
    dojoSeasonFinishResult.commodityId = commodityId;
    dojoSeasonFinishResult.amount = amount;
    dojoSeasonFinishResult.paramId = paramId;
}

void DojoInfo::clearDojoSeasonFinishResult() {
    // The rank of the last result stays.
    const int rank = dojoSeasonFinishResult.rank;
    // Replacing the whole struct resets the reward fields as well, so the rank has to be copied
    // out before and put back after.
    dojoSeasonFinishResult = DojoSeasonFinishResult();
    dojoSeasonFinishResult.rank = rank;
}
