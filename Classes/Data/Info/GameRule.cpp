// The rule of the stage about to be played, built from its masters, and the lookups of its missions by
// gimmick, piece and phase.
#include "Data/Info/GameRule.h"

#include <algorithm>

#include "Core/GimmickId.h"
#include "Data/Info/BossInfo.h"
#include "Data/Info/EventStageInfo.h"
#include "Data/Info/StageInfo.h"

void GameRule::clear() {
    missionList.clear();
    starScoreList.clear();
    stageMast = nullptr;
}

// Builds the rule in a fixed order: the tables are chosen first, then the missions are kept or
// dropped, and the star thresholds come last because they depend on whether a boss is among the
// kept missions.
void GameRule::setGameRule(int stageId, const std::vector<int>& missionMipoIds, const PlayMap& map) {
    clear();
    // The same choice as for the stage lookups of GameManager: a ranking fest is an event map with
    // normal stages. Both must agree, or the rule would mix masters of two different stages.
    const bool eventTables = map.eventMap && !map.rankingFest;
    const StageTables& tables = eventTables ? static_cast<const StageTables&>(*EventStageInfo::getInstance())
                                            : static_cast<const StageTables&>(*StageInfo::getInstance());
    stageMast = eventTables ? EventStageInfo::getInstance()->getStageMast(stageId)
                            : StageInfo::getInstance()->getStageMast(stageId);
    const bool greatFlag = !map.eventMap && !map.dojoMap && StageInfo::getInstance()->isChallengeableGreatFlag(stageId);
    if (stageMast) {
        // Gives 300 to 900 in steps of 100, repeating every seven stages: stage number 10 has
        // remainder 3 and gets 600.
        waitParam = (stageMast->stageNumber % 7) * 100 + 300;
        tapCount = stageMast->moveCount;
        turnMode = stageMast->turnMode;
    }

    size_t kept = 0;
    for (const auto& row : tables.stageMissionMastMap.at(stageId)) {
        // The great flag's boss phases are played only when it may be played for.
        if (row->gimmickId == GIMMICK_BOSS && row->phase > 1 && !greatFlag) continue;
        // Indexed by missions kept, not rows read. If the second of three rows is a dropped boss
        // phase, the third row takes missionMipoIds[1]. Missions beyond the end of the list get 0.
        const int mipoId = kept < missionMipoIds.size() ? missionMipoIds[kept] : 0;
        missionList.push_back(std::make_unique<GameRuleMissionData>(
            GameRuleMissionData{row->bossId, row->gimmickId, mipoId, row->count, row->phase}));
        ++kept;
    }

    const size_t stars = greatFlag ? 4 : 3;
    if (!hasBossMission()) {
        // Without a master there are no scores to take, so starScoreList stays empty and its
        // readers must allow for that.
        if (!stageMast) return;
        for (int score : {stageMast->starScore1, stageMast->starScore2, stageMast->starScore3, stageMast->starScore4})
            if (starScoreList.size() < stars) starScoreList.push_back(score);
        return;
    }
    // In a boss stage the thresholds are no scores but the summed hit points of all kept missions.
    // Phases of 3000 and 5000 make every entry 8000, repeated once per star.
    int hitPoints = 0;
    for (const auto& mission : missionList)
        hitPoints += BossInfo::getInstance()->bossMastMap.at(mission->bossId).hitPoint;
    starScoreList.assign(stars, hitPoints);
}

bool GameRule::hasMission(std::initializer_list<int> gimmickIds) const {
    return std::any_of(missionList.begin(), missionList.end(), [&](const auto& mission) {
        return std::find(gimmickIds.begin(), gimmickIds.end(), mission->gimmickId) != gimmickIds.end();
    });
}

// The mission's kind decides what is compared: the piece for normal and walking pieces, the phase
// for the boss, and for line pieces only that both are lines, so a 10002 mission also answers for
// 10003. The first match wins; null means there is no such mission. The pointer is good until the
// rule is next cleared.
const GameRuleMissionData* GameRule::getMissionData(int gimmickId, int mipoId, int phase) const {
    for (const auto& mission : missionList) {
        const int kind = mission->gimmickId;
        bool match;
        if (kind == GIMMICK_NORMAL || isWalkingId(kind))
            match = gimmickId == kind && mipoId == mission->mipoId;
        else if (isLineId(kind))
            match = isLineId(gimmickId);
        else if (kind == GIMMICK_BOSS)
            match = gimmickId == GIMMICK_BOSS && phase == mission->phase;
        else
            match = kind != -1 && gimmickId == kind;
        if (match) return mission.get();
    }
    return nullptr;
}

// Here the kind of the deleted thing decides, and the result is a position in missionList, or -1
// when it is no goal. The phase is not asked for, so the boss gives the first boss mission even
// when several phases are kept.
int GameRule::getMissionIndex(int gimmickId, int mipoId) const {
    // A piece deleted by an item counts as a normal piece.
    const bool piece = gimmickId == GIMMICK_NORMAL || isItemPieceId(gimmickId);
    for (size_t i = 0; i < missionList.size(); ++i) {
        const GameRuleMissionData& mission = *missionList[i];
        bool match;
        if (piece)
            match = mission.gimmickId == GIMMICK_NORMAL && mission.mipoId == mipoId;
        else if (isWalkingId(gimmickId))
            match = mission.gimmickId == gimmickId && mission.mipoId == mipoId;
        else if (isLineId(gimmickId))
            match = isLineId(mission.gimmickId);
        else
            match = mission.gimmickId == gimmickId;
        if (match) return static_cast<int>(i);
    }
    return -1;
}
