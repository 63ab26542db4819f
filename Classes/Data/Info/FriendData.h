// One friend row: a player summary with the friend's own fields. The fest and dojo rankings keep their players in
// the same shape.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Data/Info/DataFields.h"
#include "Data/Info/SimplePlayerData.h"

// One field list produces both the accessors and the members of a friend row, so a new field gets
// its storage and methods together, while set has to be extended by hand. The shared columns go
// through SimplePlayerData::set, and the row then assigns its own. Ranking players are the same
// rows in a map that owns them: setRankingPlayer creates or refreshes an entry, and
// findRankingPlayer returns null for an unknown id.
#define MIPO_FRIEND_FIELDS(F)                                  \
    F(int, FacebookFlg, facebookFlg, 0)                        \
    F(std::string, FacebookPictureUrl, facebookPictureUrl, {}) \
    F(int, FriendStatus, friendStatus, -1)                     \
    F(int, Rank, rank, 0)                                      \
    F(int64_t, FriendDate, friendDate, 0)                      \
    F(int64_t, LastActiveDate, lastActiveDate, 0)

class FriendData : public SimplePlayerData {
public:
    MIPO_FRIEND_FIELDS(MIPO_DATA_ACCESSORS)

    // Every field but offerDate, which keeps its value.
    void set(const std::string& playerId, const std::string& userName, int facebookFlg,
             const std::string& facebookPictureUrl, int pictureId, int friendStatus, int titleId, int totalLoginDays,
             int stageId, int onBridgeFlag, int stageFlagCount, int stageGreatFlagCount, int stageRainbowFlagCount,
             int rank, int64_t friendDate, int64_t lastActiveDate, int myBackgroundMipoId,
             const std::vector<int>& myMipoIdList, const std::vector<int>& titleIdList) {
        // The base set takes an offer date as well, so the row's current one is handed back to it
        // to survive the refresh.
        SimplePlayerData::set(playerId, userName, pictureId, titleId, totalLoginDays, stageId, onBridgeFlag,
                              stageFlagCount, stageGreatFlagCount, stageRainbowFlagCount, getOfferDate(),
                              myBackgroundMipoId, myMipoIdList, titleIdList);
        setFacebookFlg(facebookFlg);
        setFacebookPictureUrl(facebookPictureUrl);
        setFriendStatus(friendStatus);
        setRank(rank);
        setFriendDate(friendDate);
        setLastActiveDate(lastActiveDate);
    }

private:
    MIPO_FRIEND_FIELDS(MIPO_DATA_MEMBER)
};

// The players named in the fest and dojo rankings, by id. Their rows carry no bridge, friend rank or dates.
using RankingPlayerMap = std::unordered_map<std::string, std::unique_ptr<FriendData>>;

inline void setRankingPlayer(RankingPlayerMap& players, const std::string& playerId, const std::string& userName,
                             int facebookFlg, const std::string& facebookPictureUrl, int pictureId, int friendStatus,
                             int titleId, int totalLoginDays, int stageId, int stageFlagCount, int stageGreatFlagCount,
                             int stageRainbowFlagCount, int myBackgroundMipoId, const std::vector<int>& myMipoIdList,
                             const std::vector<int>& titleIdList) {
    // For a new id operator[] leaves an empty pointer, which the next line fills. A known id keeps
    // its object, so pointers from findRankingPlayer stay valid across a refresh.
    auto& player = players[playerId];
    if (!player) player = std::make_unique<FriendData>();
    // Argument order matters here: the single 0 is onBridgeFlag, and the three zeros in a row are
    // rank, friendDate and lastActiveDate.
    player->set(playerId, userName, facebookFlg, facebookPictureUrl, pictureId, friendStatus, titleId, totalLoginDays,
                stageId, 0, stageFlagCount, stageGreatFlagCount, stageRainbowFlagCount, 0, 0, 0, myBackgroundMipoId,
                myMipoIdList, titleIdList);
}

inline FriendData* findRankingPlayer(const RankingPlayerMap& players, const std::string& playerId) {
    auto it = players.find(playerId);
    return it == players.end() ? nullptr : it->second.get();
}
