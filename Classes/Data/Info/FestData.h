// The ranking fest's answers: the player's result in one term with that term's ranking and the rewards granted,
// and the rows of the fest point ranking.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Data/Info/DataFields.h"
#include "Data/Info/EventData.h"

#define MIPO_FEST_RANKING_FIELDS(F)        \
    F(std::string, PlayerId, playerId, {}) \
    F(int, Rank, rank, 0)                  \
    F(int, Score, score, 0)                \
    F(int, Status, status, 0)

// One row of a term ranking; status is kept as the server sends it.
class FestRankingData {
public:
    MIPO_FEST_RANKING_FIELDS(MIPO_DATA_ACCESSORS)
    virtual ~FestRankingData() = default;
    void set(const std::string& id, int newRank, int newScore, int newStatus) {
        playerId = id;
        rank = newRank;
        score = newScore;
        status = newStatus;
    }

private:
    MIPO_FEST_RANKING_FIELDS(MIPO_DATA_MEMBER)
};

#define MIPO_FEST_POINT_RANKING_FIELDS(F)  \
    F(std::string, PlayerId, playerId, {}) \
    F(int, Rank, rank, 0)                  \
    F(int, FesPoint, fesPoint, 0)

class FestPointRankingData {
public:
    MIPO_FEST_POINT_RANKING_FIELDS(MIPO_DATA_ACCESSORS)
    virtual ~FestPointRankingData() = default;

private:
    MIPO_FEST_POINT_RANKING_FIELDS(MIPO_DATA_MEMBER)
};

// A reward granted for a term result.
class FestGetRewardData : public RewardData {
public:
    FestGetRewardData() = default;
    FestGetRewardData(int type, int commodityId, int paramId, int amount)
        : RewardData(commodityId, paramId, amount), rewardType(type) {}
    virtual int getRewardType() const { return rewardType; }
    virtual void setRewardType(int value) { rewardType = value; }

private:
    int rewardType = 0;
};

#define MIPO_FEST_DATA_FIELDS(F)    \
    F(int, FesTermId, fesTermId, 0) \
    F(int, FixFlag, fixFlag, 0)     \
    F(int, MyRank, myRank, 0)

// The player's result in one term; fixFlag is kept as the server sends it.
class FestData {
public:
    FestData() = default;
    FestData(int term, int fix, int rank) : fesTermId(term), fixFlag(fix), myRank(rank) {}
    FestData(const FestData&) = delete;
    FestData& operator=(const FestData&) = delete;
    MIPO_FEST_DATA_FIELDS(MIPO_DATA_ACCESSORS)
    virtual ~FestData() = default;

    // Sets the player's row, appending it when the ranking has none; rows stay in arrival order.
    FestRankingData* addFestRankingData(const std::string& playerId, int rank, int score, int status);
    // Appends a granted reward unless an equal one is there, which is returned instead.
    FestGetRewardData* addFestGetRewardData(int rewardType, int commodityId, int paramId, int amount);
    bool isRewardType(int rewardType) const;

    std::vector<std::unique_ptr<FestRankingData>> rankingDataList;
    std::vector<std::unique_ptr<FestGetRewardData>> getRewardDataList;

private:
    MIPO_FEST_DATA_FIELDS(MIPO_DATA_MEMBER)
};
