// Setting another player's short summary and a stage's world-record holder from a row of a server list.
#include "Data/Info/SimplePlayerData.h"

// Copies one row into a player summary through the setters, a call for each field, so reusing an
// object leaves nothing of the earlier player; the world-record form also stores a score.
void SimplePlayerData::set(const std::string& newPlayerId, const std::string& newUserName, const int& newPictureId,
                           const int& newTitleId, const int& newTotalLoginDays, const int& newStageId,
                           const int& newOnBridgeFlag, const int& newStageFlagCount, const int& newStageGreatFlagCount,
                           const int& newStageRainbowFlagCount, const int64_t& newOfferDate,
                           const int& newMyBackgroundMipoId, const std::vector<int>& newMyMipoIdList,
                           const std::vector<int>& newTitleIdList) {
    setPlayerId(newPlayerId);
    setUserName(newUserName);
    setPictureId(newPictureId);
    setTitleId(newTitleId);
    setTotalLoginDays(newTotalLoginDays);
    setStageId(newStageId);
    setOnBridgeFlag(newOnBridgeFlag);
    setStageFlagCount(newStageFlagCount);
    setStageGreatFlagCount(newStageGreatFlagCount);
    setStageRainbowFlagCount(newStageRainbowFlagCount);
    setOfferDate(newOfferDate);
    setMyBackgroundMipoId(newMyBackgroundMipoId);
    setMyMipoIdList(newMyMipoIdList);
    setTitleIdList(newTitleIdList);
}

// The base fields are private, so this form also goes through the setters. Its argument order
// differs from the base form: the score sits between the title id and the login days. Most
// arguments are neighbouring ints, so two swapped at a call still compile. The constructor fills a
// new object through this method too.
void WorldRecordPlayerData::set(const std::string& playerId, const std::string& userName, int pictureId, int titleId,
                                int newScore, int totalLoginDays, int stageId, int stageFlagCount,
                                int stageGreatFlagCount, int stageRainbowFlagCount, int myBackgroundMipoId,
                                const std::vector<int>& myMipoIdList, const std::vector<int>& titleIdList) {
    setPlayerId(playerId);
    setUserName(userName);
    setPictureId(pictureId);
    setTitleId(titleId);
    setScore(newScore);
    setTotalLoginDays(totalLoginDays);
    setStageId(stageId);
    setStageFlagCount(stageFlagCount);
    setStageGreatFlagCount(stageGreatFlagCount);
    setStageRainbowFlagCount(stageRainbowFlagCount);
    setMyBackgroundMipoId(myBackgroundMipoId);
    // The lists replace the earlier ones and are not appended to.
    setMyMipoIdList(myMipoIdList);
    setTitleIdList(titleIdList);
}
