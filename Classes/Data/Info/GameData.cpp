// The stage in play: its start, the score, taps and coins, the missions counted down by what the board deletes,
// the clear and phase checks, the stars and target, continues and the pre-stage items.
#include "Data/Info/GameData.h"

#include <optional>
#include <stdexcept>

#include "Core/CommodityId.h"
#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Core/GimmickId.h"
#include "Core/TutorialManager.h"
#include "Data/Info/BossInfo.h"
#include "Data/Info/CommodityInfo.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/EventStageInfo.h"
#include "Data/Info/GameLogData.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/StageInfo.h"
#include "Data/Info/StageResult.h"

namespace {

bool isTutorialPlaying() {
    return TutorialManager::getInstance()->isPlaying();
}

bool isRankingFest(const std::string& eventId) {
    return EventInfo::getInstance()->isRankingFest(eventId);
}

// The player's points in the event's point or fest-point sub-event (kinds 4, then 12); none without either.
std::optional<int> eventPointsOf(const std::string& eventId) {
    const EventInfo* events = EventInfo::getInstance();
    const EventData* data = events->getEventData(eventId, EventData::POINT);
    if (!data) data = events->getEventData(eventId, EventData::FEST_POINT_MISSION);
    if (!data) return std::nullopt;
    return data->getPoint();
}

int starOf(const PlayerStageData* record) {
    return record ? record->star : 0;
}

}  // namespace

GameData* GameData::getInstance() {
    return GameManager::getInstance()->getGameData();
}

// Back on the normal map with no event. The stage id is set before the star lookup that uses it,
// and a stage without a record counts as 0 stars.
void GameData::init() {
    isTrialStage = false;
    lastMapType = MapInfo::NORMAL;
    lastEventId.clear();
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    lastNormalStageId = player->getProgressStageId();
    lastEventStageId = 0;
    lastDojoStageId = 0;
    lastNumStar = starOf(player->getPlayerStageData(lastNormalStageId));
}

// Each map kind keeps its own last stage, so switching lastMapType brings back the stage last
// played there. Any kind other than dojo and event falls through to the normal id.
int GameData::currentStageId() const {
    if (lastMapType == MapInfo::DOJO) return lastDojoStageId;
    if (lastMapType == MapInfo::EVENT) return lastEventStageId;
    return lastNormalStageId;
}

GameRule::PlayMap GameData::playMap() const {
    return {isEventMap(), isRankingFest(lastEventId), isDojoMap()};
}

int GameData::recordStar(int stageId) const {
    if (isEventMap()) return starOf(EventStageInfo::getInstance()->getPlayerStageData(stageId));
    return starOf(GameManager::getInstance()->getMyPlayerData()->getPlayerStageData(stageId));
}

void GameData::resetLastNumStar() {
    lastNumStar = recordStar(currentStageId());
}

// Resets the per-play state, then loads the rule of the current stage. lastMapType, lastEventId
// and isTrialStage must already be set, as the star lookup, the challenge flags and the rule all
// depend on them.
void GameData::gameStartInit() {
    tapCount = 0;
    score = 0;
    gimmickWinningCount = 0;
    eventPoint = 0;
    missionPhase = 1;
    skillCoin = 0;
    gimmickCoin = 0;
    // Without a point sub-event the value of the previous play stays.
    if (std::optional<int> points = eventPointsOf(lastEventId)) lastEventPoint = *points;
    continueCount = 0;
    appearedMipottoMipoTypeCounts.clear();
    // The keys point at mission records inside the rule, so they are dropped here, before
    // setGameRule below replaces what the rule holds.
    missionResidualCounts.clear();
    // checkGameClear latches this flag, so a new play would count as cleared from the start if it
    // were left set.
    gameCleared = false;
    GameManager::getInstance()->turnedAround = 0;

    StageInfo* stages = StageInfo::getInstance();
    const int stageId = stages->getCurrentStageId();
    // Only the normal map can set this; it moves the target in getTargetScore from the third star
    // to the fourth.
    greadFlagChallenge = lastMapType == MapInfo::NORMAL && stages->isChallengeableGreatFlag(stageId);
    rainbowlagChallenge = !isEventMap() && EventInfo::getInstance()->isRainbowFlagChallengeStage(stageId);

    // A fest and a trial never create the record; the dojo keeps none at all.
    if (isRankingFest(lastEventId)) {
        lastNumStar = 0;
    } else if (isTrialStage) {
        lastNumStar = recordStar(stageId);
    } else if (isDojoMap()) {
        lastNumStar = 0;
    } else {
        const PlayerStageData* record =
            isEventMap() ? EventStageInfo::getInstance()->getPlayerStageData(stageId)
                         : GameManager::getInstance()->getMyPlayerData()->getPlayerStageData(stageId);
        // The new record is not read back: record stays null here, so the first play of a stage
        // starts from 0 stars.
        if (!record) GameManager::getInstance()->addPlayerStageData(stageId, 0, 0, 0);
        lastNumStar = starOf(record);
    }

    // The stage is remembered under its map kind only, which is what currentStageId reads later;
    // the ids of the other two kinds are left alone.
    if (lastMapType == MapInfo::DOJO)
        lastDojoStageId = stageId;
    else if (lastMapType == MapInfo::EVENT)
        lastEventStageId = stageId;
    else
        lastNormalStageId = stageId;

    stagePlaySeq = stages->getStagePlaySeq();
    rule.setGameRule(stageId, stages->getMissionMipoId(), playMap());
    // Both start from the rule's tap count; registTap then lowers only the residual one.
    maxTapCount = residualTapCountLog = rule.getTapCount();
    // Needs the rule loaded above. Each mission starts at its full count and is counted down to 0
    // by decrementMissionCount.
    for (const auto& mission : rule.getMissionList()) missionResidualCounts[mission.get()] = mission->count;
}

// Logged under the current tap, with 0 as the coin gain and the coin total unchanged. Adding 50 to
// a score of 100 on tap 3 logs tap 3, gain 50, total 150.
int GameData::addScore(int add) {
    score += add;
    GameLogData::getInstance()->addEachTurnResult(tapCount, 0, skillCoin + gimmickCoin, add, score);
    return score;
}

// Skill and gimmick coins are kept apart for the match string, but the log gets their sum as the
// running total.
void GameData::addSkillCoin(int add) {
    skillCoin += add;
    GameLogData::getInstance()->addEachTurnResult(tapCount, add, skillCoin + gimmickCoin, 0, score);
}

void GameData::addGimmickCoin(int add) {
    gimmickCoin += add;
    GameLogData::getInstance()->addEachTurnResult(tapCount, add, skillCoin + gimmickCoin, 0, score);
}

// The residual count is derived from the maximum each time, not decremented: with 20 taps, the
// third tap leaves 17.
void GameData::registTap() {
    tapCount += 1;
    residualTapCountLog = maxTapCount - tapCount;
}

std::vector<const GameRuleMissionData*> GameData::getMipottoMipoTypeMissionDataList(int kind) const {
    std::vector<const GameRuleMissionData*> list;
    for (const auto& mission : rule.getMissionList())
        if (mission->gimmickId == kind) list.push_back(mission.get());
    return list;
}

const GameRuleMissionData* GameData::getNextMipottoMipoTypeMissionData(int kind) {
    const std::vector<const GameRuleMissionData*> list = getMipottoMipoTypeMissionDataList(kind);
    // A kind asked for the first time starts at 0. With two missions, the first two calls return
    // positions 0 and 1; later calls return null and leave the counter at 2.
    int& handedOut = appearedMipottoMipoTypeCounts[kind];
    if (handedOut < static_cast<int>(list.size())) return list[handedOut++];
    EventManager::dispatch(GameEvent::DEBUG_NOT_FOUND_MISSION_MIPOTTO, engine::Value(kind));
    return nullptr;
}

int GameData::getMissionResidualCount(int index) const {
    const auto& missions = rule.getMissionList();
    if (index < 0 || index >= static_cast<int>(missions.size()))
        throw std::out_of_range("GameData::getMissionResidualCount");
    return missionResidualCounts.at(missions[index].get());
}

// Unlike the lookup by position, a piece that is no mission gives 0 instead of throwing.
int GameData::getMissionResidualCount(int gimmickId, int mipoId) const {
    const int index = rule.getMissionIndex(gimmickId, mipoId);
    if (index < 0) return 0;
    auto it = missionResidualCounts.find(rule.getMissionList()[index].get());
    return it == missionResidualCounts.end() ? 0 : it->second;
}

// Returns the matching mission even when its count was already 0, and null during the tutorial or
// when nothing matches.
const GameRuleMissionData* GameData::decrementMissionCount(int gimmickId, int mipoId, int phase) {
    if (isTutorialPlaying()) return nullptr;
    const GameRuleMissionData* mission = rule.getMissionData(gimmickId, mipoId, phase);
    if (!mission) return nullptr;
    int& left = missionResidualCounts.at(mission);
    // Stopping at 0 matters because the clear checks add the counts up: a negative one would
    // cancel out a mission still open.
    if (left > 0) --left;
    return mission;
}

// The deletion is logged whether or not a mission matched, so the log also covers the tutorial and
// pieces no mission asks for.
void GameData::decrementMipoCount(int mipoId) {
    decrementMissionCount(GIMMICK_NORMAL, mipoId, 1);
    GameLogData::getInstance()->addDeleteGimmick(GIMMICK_NORMAL, mipoId);
}

// Here -1 stands in for the piece id, since the gimmick alone identifies the mission.
void GameData::decrementGimmickCount(int gimmickId) {
    decrementMissionCount(gimmickId, -1, 1);
    GameLogData::getInstance()->addDeleteGimmick(gimmickId, -1);
}

void GameData::decrementMipottoMipoTypeCount(int gimmickId, int mipoId) {
    decrementMissionCount(gimmickId, mipoId, 1);
    GameLogData::getInstance()->addDeleteGimmick(gimmickId, mipoId);
}

// Bosses are matched by the current phase, not by phase 1 as the other deletions are; bossId goes
// only to the log.
void GameData::decrementBossCount(int bossId) {
    decrementMissionCount(GIMMICK_BOSS, -1, missionPhase);
    GameLogData::getInstance()->addDeleteGimmick(GIMMICK_BOSS, bossId);
}

// Also true when the stage has no walking-piece mission, as the sum then stays 0.
bool GameData::checkMipottoMipoTypeClear() const {
    int left = 0;
    for (const auto& [mission, count] : missionResidualCounts)
        if (isWalkingId(mission->gimmickId)) left += count;
    return left == 0;
}

bool GameData::checkGameClear() {
    if (gameCleared) return true;
    int left = 0;
    for (const auto& entry : missionResidualCounts) left += entry.second;
    gameCleared = left == 0;
    return gameCleared;
}

// Recomputed on each call and not latched, unlike checkGameClear; a phase without missions counts
// as clear.
bool GameData::checkPhaseClear() const {
    int left = 0;
    for (const auto& [mission, count] : missionResidualCounts)
        if (mission->phase == missionPhase) left += count;
    return left == 0;
}

// Counts thresholds from the front and stops at the first one not reached, so the list must
// ascend. With 100, 200, 300 and 400, a score of 250 gives 2 stars and 400 gives 4, or 5 on a
// rainbow-flag stage.
int GameData::getStarNum(int forScore) const {
    int stars = 0;
    for (int threshold : rule.getStarScoreList()) {
        if (forScore < threshold) break;
        ++stars;
    }
    return rainbowlagChallenge && stars == 4 ? 5 : stars;
}

// In boss mode the target is the hit points of the current phase's boss, or 0 when its mission or
// master is missing. Otherwise it is the third star's threshold, or the fourth's on a great-flag
// challenge.
int GameData::getTargetScore() const {
    if (isBossMode()) {
        const GameRuleMissionData* mission = rule.getMissionData(GIMMICK_BOSS, -1, missionPhase);
        if (!mission) return 0;
        const BossMast* boss = BossInfo::getInstance()->bossMastMap.find(mission->bossId);
        return boss ? boss->hitPoint : 0;
    }
    return rule.getStarScoreList().at(greadFlagChallenge ? 3 : 2);
}

// A trial returns before the commodity table is read. Otherwise, with a base of 5, 3 recorded
// continues give 8 moves and 6 or more give 10; once this play has been continued, the last case
// adds extra as well. A cleared stage ignores recordContinues.
int GameData::getContinueAddMoves(int recordContinues, bool stageCleared) const {
    if (isTrialStage) return nextContinueMove + continueCount;
    const CommodityInfo* prices = GameManager::getInstance()->getCommodityInfo();
    const int base = prices->commodityMastMap.at(COMMODITY_CONTINUE).number;
    const CommodityMast* second = prices->getCommodityMast(getContinueCommodityId());
    const int extra = second ? second->number : 0;
    if (stageCleared) return continueCount <= 0 ? base : base + extra;
    if (recordContinues < 6) return base + recordContinues;
    return continueCount <= 0 ? base + 5 : base + extra + 5;
}

bool GameData::useBeforeItem(int commodityId) const {
    return GameLogData::getInstance()->itemUseLog.count(commodityId) > 0;
}

// The first id wins when both are logged; the two counts are not added together.
int GameData::useBeforeItemCount(int first, int second) const {
    const std::map<int, int>& log = GameLogData::getInstance()->itemUseLog;
    if (auto it = log.find(first); it != log.end()) return it->second;
    if (auto it = log.find(second); it != log.end()) return it->second;
    return 0;
}

// With 20 taps the short wait begins at the 15th, when 5 are left. checkGameClear runs only then,
// and may latch the clear flag, which is why this method is not const.
int GameData::getWaitParam() {
    if (maxTapCount - tapCount <= 5 && !checkGameClear()) return SHORT_OF_TAPS_WAIT_PARAM;
    return rule.getWaitParam();
}

std::string GameData::getMatchString(EStagePlayResultType resultType) const {
    return StageResult::matchString(score, skillCoin, gimmickCoin, eventPoint, getStarNum(), resultType, keepData);
}
