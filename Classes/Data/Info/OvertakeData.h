// What a stage result and a stage ranking tell about other players: a friend just overtaken in a stage's score
// ranking or in progress on the area map, and one row of a stage's score ranking.
#pragma once

#include <string>

#include "Data/Info/DataFields.h"

#define MIPO_SCORE_OVERTAKE_FIELDS(F)      \
    F(int, Rank, rank, 0)                  \
    F(std::string, PlayerId, playerId, {}) \
    F(int, Score, score, 0)                \
    F(int, RewardCoin, rewardCoin, 0)

class ScoreOvertakeData {
public:
    MIPO_SCORE_OVERTAKE_FIELDS(MIPO_DATA_ACCESSORS)
    virtual ~ScoreOvertakeData() = default;

    void set(int newRank, const std::string& newPlayerId, int newScore, int newRewardCoin) {
        rank = newRank;
        playerId = newPlayerId;
        score = newScore;
        rewardCoin = newRewardCoin;
    }

private:
    MIPO_SCORE_OVERTAKE_FIELDS(MIPO_DATA_MEMBER)
};

// An overtake on the area map; the same record keeps the overtakes already bragged about.
#define MIPO_STAGE_OVERTAKE_FIELDS(F)      \
    F(int, StageId, stageId, 0)            \
    F(std::string, PlayerId, playerId, {}) \
    F(int, RewardCoin, rewardCoin, 0)

class StageOvertakeData {
public:
    MIPO_STAGE_OVERTAKE_FIELDS(MIPO_DATA_ACCESSORS)
    virtual ~StageOvertakeData() = default;

    void set(int newStageId, const std::string& newPlayerId, int newRewardCoin) {
        stageId = newStageId;
        playerId = newPlayerId;
        rewardCoin = newRewardCoin;
    }

private:
    MIPO_STAGE_OVERTAKE_FIELDS(MIPO_DATA_MEMBER)
};

#define MIPO_SCORE_RANK_FIELDS(F)               \
    F(int, WorldRecordType, worldRecordType, 0) \
    F(std::string, PlayerId, playerId, {})      \
    F(int, Score, score, 0)                     \
    F(int, Rank, rank, 0)                       \
    F(std::string, UserName, userName, {})

class ScoreRankData {
public:
    // What the row is: a friend's, the stage's world record or its monthly best.
    enum EWorldRecordType : int { FRIEND = 0, WORLD_RECORD = 1, MONTHLY_BEST = 2 };

    MIPO_SCORE_RANK_FIELDS(MIPO_DATA_ACCESSORS)
    virtual ~ScoreRankData() = default;

    // The name is left as it is: only the record rows carry one.
    void set(int newWorldRecordType, const std::string& newPlayerId, int newScore, int newRank) {
        worldRecordType = newWorldRecordType;
        playerId = newPlayerId;
        score = newScore;
        rank = newRank;
    }

private:
    MIPO_SCORE_RANK_FIELDS(MIPO_DATA_MEMBER)
};
