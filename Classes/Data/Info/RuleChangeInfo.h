// Rule changes during play: a deletion on a given cell, or the end of a mission phase, adds piece kinds to the
// refill pool. Every level fires at most once per play, whichever row fires it.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Data/Mast/StageRuleChangeMast.h"

class RuleChangeInfo {
public:
    struct IndexInfo {
        // Borrowed from the stage tables; a master reload frees it, and the next stage start drops it.
        const StageRuleChangeMast* mast = nullptr;
        bool fired = false;
    };
    // Where the map in play sends the lookups.
    struct PlayMap {
        bool eventMap = false;
        bool rankingFest = false;
    };
    // GameData supplies it unless a source is installed.
    using PlayMapSource = std::function<PlayMap()>;

    static RuleChangeInfo* getInstance();
    RuleChangeInfo(const RuleChangeInfo&) = delete;
    RuleChangeInfo& operator=(const RuleChangeInfo&) = delete;

    void gameStartInit(int newStageId);
    // A deletion on the board cell (leftIndex, rightIndex).
    void checkRuleChangeIndex(int leftIndex, int rightIndex);
    // The end of a mission phase, before the phase advances.
    void checkRuleChangePhase(int phase);
    void clearData();
    void setPlayMapSource(PlayMapSource source) { playMapSource = std::move(source); }

    int getStageId() const { return stageId; }
    const std::vector<int>& getFiredLevels() const { return firedLevels; }

private:
    using RuleList = std::vector<std::unique_ptr<StageRuleChangeMast>>;

    RuleChangeInfo() = default;
    PlayMap playMap() const;
    // Masters come from the event tables only on an event map that is not a ranking fest.
    const RuleList* masterRuleList() const;
    // The cell check and the presence test go by the map kind alone.
    const RuleList* mapKindRuleList() const;
    bool hasFired(int level) const;
    void fire(const StageRuleChangeMast& row);

    int stageId = 0;
    std::vector<int> firedLevels;
    std::vector<std::unique_ptr<IndexInfo>> pendingList;
    PlayMapSource playMapSource;
};
