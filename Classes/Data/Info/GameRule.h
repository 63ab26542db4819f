// The rule of the stage being played: taps allowed, the missions and their phases, the star thresholds, the
// board's turn mode and the pieces' idle-motion odds. Rebuilt at every stage start; nothing changes it in play.
#pragma once

#include <memory>
#include <vector>

#include "Data/Mast/StageMast.h"

struct GameRuleMissionData {
    int bossId = 0;
    // 1 a normal piece, 11 or 21 a walking piece, 10002 or 10003 a line piece, 99999 the boss.
    int gimmickId = 0;
    int mipoId = 0;
    int count = 0;
    int phase = 0;
};

class GameRule {
public:
    // Where the stage in play is.
    struct PlayMap {
        bool eventMap = false;
        bool rankingFest = false;
        bool dojoMap = false;
    };

    GameRule() = default;
    GameRule(const GameRule&) = delete;
    GameRule& operator=(const GameRule&) = delete;

    virtual int getWaitParam() const { return waitParam; }
    virtual int getTapCount() const { return tapCount; }
    virtual const StageMast* getStageMast() const { return stageMast; }

    // Piece ids go to kept missions in order; throws std::out_of_range for a stage without missions or a boss
    // mission whose boss has no master.
    void setGameRule(int stageId, const std::vector<int>& missionMipoIds, const PlayMap& map);
    void clear();

    bool hasBossMission() const { return hasMission({99999}); }
    bool hasMipottoMipoType() const { return hasMission({11, 21}); }
    const GameRuleMissionData* getMissionData(int gimmickId, int mipoId, int phase) const;
    int getMissionIndex(int gimmickId, int mipoId) const;

    const std::vector<std::unique_ptr<GameRuleMissionData>>& getMissionList() const { return missionList; }
    const std::vector<int>& getStarScoreList() const { return starScoreList; }

    int waitParam = 0;
    int tapCount = 0;
    const StageMast* stageMast = nullptr;
    // 1 turns the board's flow around after each move.
    int turnMode = 0;

private:
    bool hasMission(std::initializer_list<int> gimmickIds) const;

    std::vector<std::unique_ptr<GameRuleMissionData>> missionList;
    std::vector<int> starScoreList;
};
