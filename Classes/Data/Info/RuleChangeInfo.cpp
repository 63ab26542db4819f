// Rule changes during play: the rows of the stage in play, from the event or the normal tables, fired by a
// deletion on their cells or the end of a phase, each level at most once.
#include "Data/Info/RuleChangeInfo.h"

#include <algorithm>

#include "Core/GameManager.h"
#include "Data/Info/EventStageInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/StageInfo.h"

namespace {

enum RuleChangeType { CELL = 0, CELL_ALSO = 1, CELL_IN_ORDER = 2, PHASE_END = 3 };

const StageTables& tables(bool eventTables) {
    if (eventTables) return *EventStageInfo::getInstance();
    return *StageInfo::getInstance();
}

}  // namespace

RuleChangeInfo* RuleChangeInfo::getInstance() {
    static RuleChangeInfo instance;
    return &instance;
}

RuleChangeInfo::PlayMap RuleChangeInfo::playMap() const {
    if (playMapSource) return playMapSource();
    const GameRule::PlayMap map = GameManager::getInstance()->getGameData()->playMap();
    return {map.eventMap, map.rankingFest};
}

const RuleChangeInfo::RuleList* RuleChangeInfo::masterRuleList() const {
    const PlayMap map = playMap();
    return tables(map.eventMap && !map.rankingFest).stageRuleChangeMastMap.find(stageId);
}

const RuleChangeInfo::RuleList* RuleChangeInfo::mapKindRuleList() const {
    return tables(playMap().eventMap).stageRuleChangeMastMap.find(stageId);
}

void RuleChangeInfo::gameStartInit(int newStageId) {
    stageId = newStageId;
    clearData();
    const RuleList* rows = masterRuleList();
    if (!rows) return;
    for (const auto& row : *rows)
        if (row->ruleChangeType == CELL_IN_ORDER)
            pendingList.push_back(std::make_unique<IndexInfo>(IndexInfo{row.get()}));
}

void RuleChangeInfo::clearData() {
    firedLevels.clear();
    pendingList.clear();
}

bool RuleChangeInfo::hasFired(int level) const {
    return std::find(firedLevels.begin(), firedLevels.end(), level) != firedLevels.end();
}

void RuleChangeInfo::fire(const StageRuleChangeMast& row) {
    StageInfo::getInstance()->constructAddMipoIdsAtTap(row.ruleChangeId);
    firedLevels.push_back(row.ruleChangeLevel);
}

void RuleChangeInfo::checkRuleChangeIndex(int leftIndex, int rightIndex) {
    const RuleList* rows = mapKindRuleList();
    if (!rows) return;
    auto it = std::find_if(rows->begin(), rows->end(), [&](const auto& row) {
        return row->leftIndex == leftIndex && row->rightIndex == rightIndex;
    });
    if (it == rows->end()) return;
    const StageRuleChangeMast& row = **it;
    if (row.ruleChangeType != CELL && row.ruleChangeType != CELL_ALSO && row.ruleChangeType != CELL_IN_ORDER) return;
    if (hasFired(row.ruleChangeLevel)) return;
    if (row.ruleChangeType == CELL_IN_ORDER) {
        // Rows of one level fire in table order: only the first unfired one may.
        for (const auto& pending : pendingList) {
            if (pending->fired || pending->mast->ruleChangeLevel != row.ruleChangeLevel) continue;
            if (pending->mast != &row) return;
            pending->fired = true;
            break;
        }
    }
    fire(row);
}

void RuleChangeInfo::checkRuleChangePhase(int phase) {
    if (!mapKindRuleList()) return;
    // On a ranking fest the rows come from the normal tables, which may hold none for this stage.
    const RuleList* rows = masterRuleList();
    if (!rows) return;
    auto it = std::find_if(rows->begin(), rows->end(), [phase](const auto& row) {
        return row->ruleChangeType == PHASE_END && row->ruleChangeLevel == phase;
    });
    if (it == rows->end() || hasFired(phase)) return;
    fire(**it);
}
