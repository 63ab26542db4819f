#include "Feature/Fest/FestRows.h"

#include <algorithm>
#include <cstdio>

#include "App/GameManager.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/FestData.h"
#include "Data/Info/FriendData.h"
#include "Engine/Anime/AnimePlayer.h"
#include "Engine/Render/Sprite.h"
#include "UI/NumberSprite.h"
#include "UI/NumberSpriteCell.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace festrows {
namespace {

const engine::Color3B NAME_COLOR(124, 97, 74);
constexpr const char* BADGES[] = {"ui_badge_rank_fes_1",  "ui_badge_rank_fes_2",  "ui_badge_rank_fes_3",
                                  "ui_badge_rank_fes_10", "ui_badge_rank_fes_25", "ui_badge_rank_fes_50",
                                  "ui_badge_rank_fes_99"};

// The badge of a rank below the top three: the ribbon of its range, the last one for 0 and above 50.
const char* rangeBadge(int rank) {
    if (rank >= 4 && rank <= 10) return BADGES[3];
    if (rank >= 11 && rank <= 25) return BADGES[4];
    if (rank >= 26 && rank <= 50) return BADGES[5];
    return BADGES[6];
}

}  // namespace

void addProfileButton(std::vector<std::string>& names) {
    names.emplace_back(PROFILE_BUTTON);
}

std::string rowMotion(const std::string& playerId) {
    return GameManager::getInstance()->isMyPlayerId(playerId) ? "set_user_fesrank/set_user_fesrank_own_scroll"
                                                              : "set_user_fesrank/set_user_fesrank";
}

void showPicture(UiAnime* row, const FriendData* player, const std::string& part) {
    if (!row || !player) return;
    const bool mine = GameManager::getInstance()->isMyPlayerId(player->getPlayerId());
    const std::string icon = part.empty() ? (mine ? OWN_ICON : OTHER_ICON) : part;
    auto* holder = row->hasPart(icon) ? dynamic_cast<UiAnime*>(row->getNestedPlayer(icon)) : nullptr;
    if (!holder) return;
    // A player who never chose a picture shows the first one.
    char cell[32];
    std::snprintf(cell, sizeof cell, "ui_usericon_%04d", std::max(player->getPictureId(), 1));
    // TODO(CommonUtil): CommonUtil::setPicture(row, player, part, nullptr, FACEBOOK_FLG_OF_FRIEND, true) shows a
    // friend's own picture and the title medal; until it lands the built-in picture stands alone.
    holder->removeAllChildNode("user_icon");
    if (engine::Sprite* picture = engine::AnimePlayer::createCellSprite(holder->getDataKey(), "ui_user", cell))
        holder->addChildNode("user_icon", picture, 0);
}

void showName(UiAnime* row, const std::string& name, const engine::Vec2& anchor, int fontSize) {
    if (!row || !row->hasPart("systemfont_name")) return;
    // TODO(CommonUtil): CommonUtil::setUserName(row, name, anchor, fontSize) once it lands.
    const auto align = anchor.x < 0.25f ? engine::TextHAlignment::LEFT : engine::TextHAlignment::CENTER;
    row->setSystemText("systemfont_name", name, float(fontSize), NAME_COLOR, align);
}

void showRank(UiAnime* badge, int rank) {
    if (!badge) return;
    // TODO(CommonUtil): CommonUtil::setFestRank(badge, rank) once it lands.
    for (const char* part : BADGES) badge->setPartVisible(part, false);
    if (rank >= 1 && rank <= 3) {
        badge->setPartVisible(BADGES[rank - 1], true);
        badge->setPartVisible("num_rank", false);
        return;
    }
    badge->setPartVisible(rangeBadge(rank), true);
    badge->setPartVisible("num_rank", true);
    auto* number = badge->hasPart("num_rank_fes") ? badge->getNestedPlayer("num_rank_fes") : nullptr;
    if (!number) return;
    CommonUtil::RemoveNumberSpriteCells(number);
    number->setPartVisible("ui_num_28_b_minus", rank == 0);
    number->setPartVisible("ui_num_28_w_minus", rank == 0);
    if (rank == 0) return;
    if (NumberSpriteCell* cell = CommonUtil::SetNumberCellCenter(number, rank, NumberSprite::TYPE_4)) {
        cell->setNumber(rank);
    }
}

void showPlayer(UiAnime* row, const FriendData* player) {
    if (!row) return;
    showPicture(row, player);
    showName(row, player ? player->getUserName() : std::string(), {0, 0.5f}, NAME_FONT_SIZE);
    // TODO(CommonUtil): CommonUtil::setTitleName(row, title id, 0 without a player) and
    // CommonUtil::setOtomoMipo(row, partner pieces, none without a player) once they land.
}

void showRankAndScore(UiAnime* row, int rank, int score, const char* scorePart) {
    if (!row) return;
    if (row->hasPart("set_rank")) showRank(row->playerOfPart("set_rank"), std::min(rank, RANK_SHOWN_MAX));
    if (row->hasPart(scorePart))
        CommonUtil::SetNumberCellRight(row->playerOfPart(scorePart), score, NumberSprite::TYPE_4);
}

void showRankingRow(UiAnime* row, const FestRankingData& data) {
    showPlayer(row, EventInfo::getInstance()->getFestPlayer(data.getPlayerId()));
    const bool ranked = data.getStatus() != 0;
    showRankAndScore(row, ranked ? data.getRank() : 0, ranked ? data.getScore() : 0);
}

}  // namespace festrows
