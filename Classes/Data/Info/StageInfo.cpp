// The normal stage store: the stage masters read in, the next stage and the last of a map, the stage reward
// events, the lotting of the pieces the board draws in play, and the friends' stage rankings.
#include "Data/Info/StageInfo.h"

#include <algorithm>
#include <climits>
#include <random>

#include "Engine/Base/Clock.h"

#include "Core/GameManager.h"
#include "Core/GimmickId.h"
#include "Data/Info/BossInfo.h"
#include "Data/Info/EventStageInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/PlayerData.h"
#include "Util/CommonUtil.h"

// Keeps the stage masters and runs the lottery that decides which pieces the board gets. For a
// play, initPrepareData empties the lists, setLottedMipoId fills them from the lot and assigns
// pieces to missions, and getLottedMipoId then serves pieces by position or from the random pool.
// That pool is rebuilt by constructAddMipoIdsAtTap, which rule changes also call to add kinds. A
// LottingPlay snapshot tells these steps whether to read the event or the normal tables. Stage
// reward events and the friends' ranking are kept here as well.
StageInfo* StageInfo::getInstance() {
    return GameManager::getInstance()->getStageInfo();
}

void StageInfo::clearAllMaster() {
    stageMastMap.clear();
    clearStageTables();
}

void StageInfo::AddStageMastFromJson(const rapidjson::Value& json) {
    StageMast::make(json, stageMastMap.filer());
}

void StageInfo::AddStageMissionMastFromJson(const rapidjson::Value& json) {
    StageMissionMast::make(json, stageMissionMastMap.filer());
}

void StageInfo::AddStageRewardMastFromJson(const rapidjson::Value& json) {
    StageRewardMast::make(json, stageRewardMastMap.filer());
}

void StageInfo::AddStageSetMastFromJson(const rapidjson::Value& json) {
    StageSetMast::make(json, stageSetMastMap.filer());
}

void StageInfo::AddStageSetWallMastFromJson(const rapidjson::Value& json) {
    StageSetWallMast::make(json, stageSetWallMastMap.filer());
}

void StageInfo::AddStageAddGimmickMastFromJson(const rapidjson::Value& json) {
    StageAddGimmickMast::make(json, stageAddGimmickMastMap.filer());
}

void StageInfo::AddStageRuleChangeMastFromJson(const rapidjson::Value& json) {
    StageRuleChangeMast::make(json, stageRuleChangeMastMap.filer());
}

void StageInfo::AddStageAdjustMastFromJson(const rapidjson::Value& json) {
    StageAdjustMast::make(json, stageAdjustMastMap.filer());
}

StageMast* StageInfo::getNextStageMast(int stageId) const {
    // The next stage is simply the next id, so a gap in the ids ends the chain. The check on
    // INT_MAX avoids a signed overflow in the addition.
    return stageId == INT_MAX ? nullptr : stageMastMap.find(stageId + 1);
}

bool StageInfo::isChallengeableGreatFlag(int stageId) const {
    const PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    // Every stage of this stage's map needs a cleared record with at least 3 stars; a single
    // missing record is enough to refuse.
    for (const StageMast* stage : getStageMastList(stageMastMap.at(stageId).mapId)) {
        const PlayerStageData* record = player->getPlayerClearedStageData(stage->stageId);
        if (!record || record->star < 3) return false;
    }
    return true;
}

bool StageInfo::isLastStageAtSameMap(int stageId) const {
    // If stage 20 is on map 1 and stage 21 on map 2, stage 20 is the last of its map. A stage
    // without a successor counts as last too.
    const StageMast* next = getNextStageMast(stageId);
    return next == nullptr || next->mapId != stageMastMap.at(stageId).mapId;
}

void StageInfo::addStageRewardEventData(const int64_t& seq, const int64_t& startDate, const int64_t& endDate,
                                        const int& rewardType, const int& commodityId, const int& timesCount) {
    // Indexing creates an empty entry for a new seq, which is then filled. A known seq is updated
    // in place, so pointers to its record stay good.
    auto& record = stageRewardEventDataMap[seq];
    if (!record) {
        record = std::make_unique<StageRewardEventData>();
        record->setStageRewardEventSeq(seq);
    }
    record->setStartDate(startDate);
    record->setEndDate(endDate);
    record->setRewardType(rewardType);
    record->setCommodityId(commodityId);
    record->setTimesCount(timesCount);
}

StageRewardEventData* StageInfo::getValidStageRewardEventData() const {
    // When several periods hold now, the first in the map's order wins.
    for (const auto& [seq, record] : stageRewardEventDataMap)
        if (CommonUtil::isValidPeriod(record->getStartDate(), record->getEndDate())) return record.get();
    return nullptr;
}

namespace {

// As an index this value asks for a random draw instead of a position in the lotted list.
constexpr int RANDOM_MIPO_INDEX = 999;

// Every position from the second on swaps with one drawn from 0 to itself.
void shuffleWith(std::vector<int>& list, std::mt19937& generator) {
    // Starting at 1 leaves empty and one-entry lists alone; letting an entry also stay where it is
    // keeps all orders equally likely.
    for (size_t i = 1; i < list.size(); ++i) {
        std::uniform_int_distribution<size_t> draw(0, i);
        std::swap(list[i], list[draw(generator)]);
    }
}

}  // namespace

LottingPlay StageInfo::lottingPlay() const {
    // An installed source replaces the game state entirely, so nothing below is read then.
    if (lottingPlaySource) return lottingPlaySource();
    const GameData* game = GameManager::getInstance()->getGameData();
    const GameRule::PlayMap map = game->playMap();
    LottingPlay play;
    play.useEventTables = map.eventMap && !map.rankingFest;
    play.missionPhase = game->missionPhase;
    play.tapCount = game->tapCount;
    play.ruleTapCount = game->rule.getTapCount();
    for (const auto& mission : game->rule.getMissionList())
        play.missions.push_back({mission->gimmickId, mission->mipoId, mission->phase});
    return play;
}

const StageTables& StageInfo::lottingTables(const LottingPlay& play) const {
    if (play.useEventTables) return *EventStageInfo::getInstance();
    return *this;
}

const StageMast* StageInfo::lottingStageMast(const LottingPlay& play) const {
    // The event store is asked for this object's current stage id, not for one of its own.
    if (play.useEventTables) return EventStageInfo::getInstance()->getStageMast(currentStageId);
    return getStageMast(currentStageId);
}

// Must run before setLottedMipoId, which appends to the lotted list and the mission list instead
// of replacing them.
void StageInfo::initPrepareData(int stageId) {
    setCurrentStageId(stageId);
    setStagePlaySeq(-1);
    appearMipoIdList.clear();
    addMipoIdsAtTap.clear();
    missionMipoIdList.clear();
    useBeforeItemList.clear();
}

void StageInfo::setLottedMipoId(const std::vector<int>& lotted) {
    appearMipoIdList.insert(appearMipoIdList.end(), lotted.begin(), lotted.end());
    const LottingPlay play = lottingPlay();
    for (const auto& mission : lottingTables(play).stageMissionMastMap.get(currentStageId)) {
        // The master's mipoId is a position in the lotted list here. With 5, 8, 3 lotted and two
        // missions naming position 1, the first gets 8 and the second, finding 8 taken, gets 5. If
        // every piece is taken, the last one is used again.
        if (mission->gimmickId == GIMMICK_NORMAL) {
            // A piece already asked for gives way to the first lotted piece that is not.
            int candidate = appearMipoIdList.at(mission->mipoId);
            auto taken = [this](int id) {
                return std::find(missionMipoIdList.begin(), missionMipoIdList.end(), id) != missionMipoIdList.end();
            };
            for (size_t i = 0; taken(candidate) && i < appearMipoIdList.size(); ++i) candidate = appearMipoIdList[i];
            missionMipoIdList.push_back(candidate);
        } else if (isWalkingId(mission->gimmickId) && !appearMipoIdList.empty()) {
            // The mission takes the last lotted piece out of the list, so later missions and draws
            // no longer find it.
            missionMipoIdList.push_back(appearMipoIdList.back());
            appearMipoIdList.pop_back();
        } else {
            // The placeholder keeps one entry per mission, in table order.
            missionMipoIdList.push_back(-1);
        }
    }
    const StageMast* stage = lottingStageMast(play);
    mipoNum = stage ? stage->mipoTypeCount : static_cast<int>(appearMipoIdList.size());
    addMipoIdsAtTap.clear();
}

int StageInfo::getLottedMipoId(int index) {
    if (index == RANDOM_MIPO_INDEX) return getRandomLottedMipoId();
    if (appearMipoIdList.empty()) return 0;
    // A position outside the list gives the last piece.
    if (index < 0 || index >= static_cast<int>(appearMipoIdList.size())) return appearMipoIdList.back();
    return appearMipoIdList[index];
}

// The added kinds stay counted in mipoNum, while the pool takes no more than were lotted: 4 kinds
// plus 2 with five lotted uses all five. Passing 0 rebuilds the pool with the same count.
void StageInfo::constructAddMipoIdsAtTap(int add) {
    const LottingPlay play = lottingPlay();
    mipoNum += add;
    addMipoIdsAtTap.clear();
    std::vector<int> others;
    const size_t kinds = std::min(appearMipoIdList.size(), static_cast<size_t>(std::max(mipoNum, 0)));
    for (size_t i = 0; i < kinds; ++i) {
        const int id = appearMipoIdList[i];
        // Here a mission's mipoId is compared as a piece id. Only normal missions of the current
        // or a later phase count, so pieces of finished phases move to the others.
        const bool asked = std::any_of(play.missions.begin(), play.missions.end(), [&](const LottingPlay::Mission& m) {
            return m.gimmickId == GIMMICK_NORMAL && m.mipoId == id && m.phase >= play.missionPhase;
        });
        (asked ? addMipoIdsAtTap : others).push_back(id);
    }
    // While the adjustment holds, both groups keep the order of the lot.
    if (!isAdjustLottedMipo()) {
        std::mt19937 generator(static_cast<uint32_t>(engine::Clock::nowMs() / 1000));
        shuffleWith(addMipoIdsAtTap, generator);
        shuffleWith(others, generator);
    }
    // Asked pieces stand in front because getRandomLottedMipoId shortens the pool from its end,
    // which drops the others first.
    addMipoIdsAtTap.insert(addMipoIdsAtTap.end(), others.begin(), others.end());
}

bool StageInfo::isAdjustLottedMipo() const {
    if (!adjustFlag || mipoNum < 3) return false;
    const LottingPlay play = lottingPlay();
    // The adjustment covers the first tenth of the taps, rounded down but at least 1: with 25 taps
    // it holds up to a tap count of 2, with 5 up to 1.
    return play.tapCount <= std::max(play.ruleTapCount / 10, 1);
}

int StageInfo::getRandomLottedMipoId() {
    if (addMipoIdsAtTap.empty()) constructAddMipoIdsAtTap(0);
    if (addMipoIdsAtTap.empty()) return 0;
    const LottingPlay play = lottingPlay();
    int n = static_cast<int>(addMipoIdsAtTap.size());
    const StageAdjustMast* adjust = lottingTables(play).stageAdjustMastMap.find(currentStageId);
    // Leaves kinds off the end of the pool: five pieces and an adjAddMipoKind of 2 draw from the
    // first three. Without an adjust row, one kind is left out during the adjustment and none
    // afterwards.
    if (isAdjustLottedMipo())
        n -= adjust ? adjust->adjAddMipoKind : 1;
    else if (adjust && play.tapCount >= 1)
        n -= adjust->adjAddMipoKind;
    // Keeps at least one piece to draw, so the remainder below never divides by zero, and never
    // reaches past the pool.
    n = std::clamp(n, 1, static_cast<int>(addMipoIdsAtTap.size()));
    return addMipoIdsAtTap[engine::Random::next() % n];
}

void StageInfo::deleteFriendRankingData(const std::string& playerId) {
    auto found = std::find_if(friendRankingList.begin(), friendRankingList.end(),
                              [&playerId](const auto& row) { return row->getPlayerId() == playerId; });
    if (found == friendRankingList.end()) return;
    // The friends ranked below move up one place, so the ranking keeps no gap.
    const int removedRank = (*found)->getRank();
    // With ranks 1, 2, 3, 4, removing rank 2 turns 3 and 4 into 2 and 3; rows that share the
    // removed rank keep theirs.
    for (const auto& row : friendRankingList)
        if (row->getRank() > removedRank) row->setRank(row->getRank() - 1);
    friendRankingList.erase(found);
}
