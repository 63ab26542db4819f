// A fest player row's picture, name, title, partners, rank badge and score, and the profile a tap on it opens.
#include "Feature/Fest/FestRows.h"

#include <algorithm>
#include <cstdio>

#include "Core/GameManager.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/FestData.h"
#include "Data/Info/FriendData.h"
#include "Engine/Anime/AnimePlayer.h"
#include "Engine/Render/Sprite.h"
#include "Feature/Profile/ProfileDialogs.h"
#include "UI/NumberSprite.h"
#include "UI/NumberSpriteCell.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace festrows {

void addProfileButton(std::vector<std::string>& names) {
    names.emplace_back(PROFILE_BUTTON);
}

std::string rowMotion(const std::string& playerId) {
    return GameManager::getInstance()->isMyPlayerId(playerId) ? "set_user_fesrank/set_user_fesrank_own_scroll"
                                                              : "set_user_fesrank/set_user_fesrank";
}

// A null player returns before the row is touched, so the row keeps whatever picture it already
// had. An empty part leaves the choice of icon to the shorter setPicture overload.
void showPicture(UiAnime* row, const FriendData* player, const std::string& part) {
    if (!row || !player) return;
    if (part.empty()) {
        CommonUtil::setPicture(row, player, nullptr);
    } else {
        CommonUtil::setPicture(row, player, part, nullptr, CommonUtil::FACEBOOK_FLG_OF_FRIEND, true);
    }
}

void showName(UiAnime* row, const std::string& name, const engine::Vec2& anchor, int fontSize) {
    CommonUtil::setUserName(row, name, anchor, fontSize);
}

void showRank(UiAnime* badge, int rank) {
    CommonUtil::setFestRank(badge, rank);
}

// The player may be null: name, title and pieces are then overwritten with empty values, while the
// picture is left alone by showPicture.
void showPlayer(UiAnime* row, const FriendData* player) {
    if (!row) return;
    showPicture(row, player);
    showName(row, player ? player->getUserName() : std::string(), {0, 0.5f}, NAME_FONT_SIZE);
    CommonUtil::setTitleName(row, player ? player->getTitleId() : 0);
    CommonUtil::setOtomoMipo(row, player ? player->getMyMipoIdList() : std::vector<int>());
}

void showRankAndScore(UiAnime* row, int rank, int score, const char* scorePart) {
    if (!row) return;
    // Layouts may lack either part, so each is checked before its player is fetched. Only the rank
    // is capped: rank 1500 is shown as 999, while 0 passes through to the dash badge.
    if (row->hasPart("set_rank")) showRank(row->playerOfPart("set_rank"), std::min(rank, RANK_SHOWN_MAX));
    if (row->hasPart(scorePart))
        CommonUtil::SetNumberCellRight(row->playerOfPart(scorePart), score, NumberSprite::TYPE_4);
}

void showRankingRow(UiAnime* row, const FestRankingData& data) {
    showPlayer(row, EventInfo::getInstance()->getFestPlayer(data.getPlayerId()));
    const bool ranked = data.getStatus() != 0;
    showRankAndScore(row, ranked ? data.getRank() : 0, ranked ? data.getScore() : 0);
}

// The local player is tested first, so the own profile opens even when the fest data holds no
// entry for that id.
void openProfile(BaseWnd* from, const std::string& playerId) {
    if (GameManager::getInstance()->isMyPlayerId(playerId)) {
        from->openDialogToFrontIfTapable([] { return ProfileDialog::create(); }, nullptr);
        return;
    }
    // Checked before any dialog is requested, so a tap on a player without a profile does nothing.
    if (!EventInfo::getInstance()->getFestPlayer(playerId)) return;
    from->openDialogToFrontIfTapable(
        [playerId] {
            // Looked up again by the captured copy of the id, so the callback holds no profile
            // pointer from the time of the tap.
            return ProfileFriendDialog::createWithFriendData(EventInfo::getInstance()->getFestPlayer(playerId));
        },
        nullptr);
}

}  // namespace festrows
