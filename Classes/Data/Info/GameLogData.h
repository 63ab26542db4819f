// The play log of the stage in play: item uses, what every tap deleted, deleted gimmicks by kind and the result
// of every scoring step. The item uses, deleted gimmicks and per-step results go with the stage result.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "Core/GimmickId.h"

struct EachTurnResult {
    int index = 0;
    int coin = 0;
    int totalCoin = 0;
    int score = 0;
    int totalScore = 0;
};

struct DeleteGimmickData {
    int gimmickId = 0;
    // The piece, -1 for gimmicks, the boss id for the boss.
    int mipoId = -1;
    int count = 0;
};

// One tap or item move and what it deleted.
struct DeleteLogInMove {
    struct Detail {
        int gimmickId = 0;
        int mipoId = 0;
        int unitScore = 0;
        int score = 0;
        bool marked = false;
        bool isScoreUpMipo = false;
        int count = 0;
    };

    int gimmickId = -1;
    int mipoId = -1;
    int detailCount = 0;
    bool scoreValid = true;
    std::vector<std::unique_ptr<Detail>> details;
    float baseScore = 0;
    int deleteScore = 0;
    int moveScore = 0;
    int totalScore = 0;
    bool clearBonus = false;
    // The board's scoring of the deletion.
    int deleteCount = 0;
    float averageScore = 0;
    int chainBonus = 0;
    int bossFactorBonus = 0;
    int combiBonusRate = 0;
    int combiBonusScore = 0;
    int bossHitCount = 0;
    int comboBonus = 0;
};

class GameLogData {
public:
    static GameLogData* getInstance();
    GameLogData() = default;
    GameLogData(const GameLogData&) = delete;
    GameLogData& operator=(const GameLogData&) = delete;

    // A fresh log, counting the pre-stage items chosen for the play.
    void initLog();
    void clearDeleteLog();
    void addItemUseLog(int commodityId);
    // Takes the record and runs its total on from the last one; during a tutorial the caller keeps it.
    void addDeleteLogInMove(std::unique_ptr<DeleteLogInMove>& log);
    void addMipottoMipoGoalLog(int mipoId, int score, int gimmickId);
    void addJuicerGoalLog(int score, int gimmickId);
    void modifyLastLogToOneHandbell();
    void addOneHandBellLog(int gimmickId, int mipoId, bool marked, int score);
    void appendOneHandBellLog(int gimmickId, int mipoId, int score);
    void addDeleteGimmick(int gimmickId, int mipoId);
    void addEachTurnResult(int index, int coin, int totalCoin, int score, int totalScore);

    std::map<int, int> itemUseLog;
    std::vector<std::unique_ptr<DeleteLogInMove>> deleteLogList;
    std::vector<std::unique_ptr<DeleteGimmickData>> deleteGimmickList;
    std::vector<std::unique_ptr<EachTurnResult>> eachTurnResultList;

private:
    DeleteLogInMove& lastMove();
    void appendDetail(int gimmickId, int mipoId, int score, bool isScoreUpMipo, bool addToDeleteScore);
};
