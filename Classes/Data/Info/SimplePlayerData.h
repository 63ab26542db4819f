// The short public summary of another player that the server sends in lists: friends, rankings, offers and
// the world-record holder of a stage.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Data/Info/DataFields.h"

// Each field with its getter and setter; strings and lists go out as copies and come in by value.
#define MIPO_SIMPLE_PLAYER_FIELDS(F)                        \
    F(std::string, PlayerId, playerId, {})                  \
    F(std::string, UserName, userName, {})                  \
    F(int, PictureId, pictureId, 1)                         \
    F(int, TitleId, titleId, 0)                             \
    F(int, TotalLoginDays, totalLoginDays, 0)               \
    F(int, StageId, stageId, 0)                             \
    F(int, OnBridgeFlag, onBridgeFlag, 0)                   \
    F(int, StageFlagCount, stageFlagCount, 0)               \
    F(int, StageGreatFlagCount, stageGreatFlagCount, 0)     \
    F(int, StageRainbowFlagCount, stageRainbowFlagCount, 0) \
    F(int64_t, OfferDate, offerDate, 0)                     \
    F(int, MyBackgroundMipoId, myBackgroundMipoId, 0)       \
    F(std::vector<int>, MyMipoIdList, myMipoIdList, {})     \
    F(std::vector<int>, TitleIdList, titleIdList, {})

class SimplePlayerData {
public:
    MIPO_SIMPLE_PLAYER_FIELDS(MIPO_DATA_ACCESSORS)
    virtual ~SimplePlayerData() = default;

    SimplePlayerData() = default;
    SimplePlayerData(const SimplePlayerData&) = default;
    SimplePlayerData& operator=(const SimplePlayerData&) = default;

    void clear() { *this = SimplePlayerData(); }
    void set(const std::string& newPlayerId, const std::string& newUserName, const int& newPictureId,
             const int& newTitleId, const int& newTotalLoginDays, const int& newStageId, const int& newOnBridgeFlag,
             const int& newStageFlagCount, const int& newStageGreatFlagCount, const int& newStageRainbowFlagCount,
             const int64_t& newOfferDate, const int& newMyBackgroundMipoId, const std::vector<int>& newMyMipoIdList,
             const std::vector<int>& newTitleIdList);
    void set(const SimplePlayerData* other) { *this = *other; }

private:
    MIPO_SIMPLE_PLAYER_FIELDS(MIPO_DATA_MEMBER)
};

// The world-record holder or the month's best player of a stage, with the score.
class WorldRecordPlayerData : public SimplePlayerData {
public:
    WorldRecordPlayerData() = default;
    WorldRecordPlayerData(const std::string& playerId, const std::string& userName, int pictureId, int titleId,
                          int score, int totalLoginDays, int stageId, int stageFlagCount, int stageGreatFlagCount,
                          int stageRainbowFlagCount, int myBackgroundMipoId, const std::vector<int>& myMipoIdList,
                          const std::vector<int>& titleIdList) {
        set(playerId, userName, pictureId, titleId, score, totalLoginDays, stageId, stageFlagCount, stageGreatFlagCount,
            stageRainbowFlagCount, myBackgroundMipoId, myMipoIdList, titleIdList);
    }
    virtual int getScore() const { return score; }
    virtual void setScore(int value) { score = value; }

    void clear() {
        SimplePlayerData::clear();
        score = 0;
    }
    // The bridge flag and the offer date are no part of this form and keep their values.
    void set(const std::string& playerId, const std::string& userName, int pictureId, int titleId, int newScore,
             int totalLoginDays, int stageId, int stageFlagCount, int stageGreatFlagCount, int stageRainbowFlagCount,
             int myBackgroundMipoId, const std::vector<int>& myMipoIdList, const std::vector<int>& titleIdList);
    void set(const WorldRecordPlayerData* other) { *this = *other; }

private:
    int score = 0;
};
