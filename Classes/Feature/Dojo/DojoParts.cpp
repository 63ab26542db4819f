// The dan, season and level texts, the rank badges and the player's picture that the dojo's screens draw alike.
#include "Feature/Dojo/DojoParts.h"

#include <cstdlib>
#include <vector>

#include "Core/LocalizedManager.h"
#include "Core/Printed.h"
#include "Engine/Render/Label.h"
#include "Engine/Render/Sprite.h"
#include "UI/NumberSprite.h"
#include "UI/NumberSpriteCell.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace dojoparts {

namespace {

// Turns dojo levels, season ids, ranks and picture ids into text and into the visible state of
// named parts on a player that the caller passes in. Nothing is remembered between calls: the
// helpers that add labels, digits or pictures first take away what an earlier call put there, so a
// screen can call them again on the same player. Both level functions hide the number and bring it
// back through showLevelNumber only from level 2 up.
constexpr NumberSprite::TYPE TYPE_LEVEL = NumberSprite::TYPE_7;

}  // namespace

std::string danText(int level) {
    // Only level 1 has its own word; every other value goes through the number format, so 3 gives
    // "3段".
    if (level == 1) return "初段";
    return printed("%d段", level);
}

std::string seasonText(const std::string& eventId) {
    return printed(getLocalizedString("LS_TEXT_FORMAT_DOJO_SEASON"), CommonUtil::getDojoRoundStr(eventId).c_str());
}

// The previous season's number is the running one's read as a decimal number minus one; text that is no
// number reads as 0.
std::string seasonText(const std::string& eventId, int offset) {
    // With a round text of "12" and an offset of -1, atoi gives 12 and the title carries "11".
    const std::string round = CommonUtil::getDojoRoundStr(eventId);
    const std::string number = std::to_string(std::atoi(round.c_str()) + offset);
    return printed(getLocalizedString("LS_TEXT_FORMAT_DOJO_SEASON"), number.c_str());
}

engine::Label* addLabel(UiAnime* player, const std::string& part, const std::string& text, int size,
                        const engine::Color3B& color) {
    if (!player || !player->hasPart(part)) return nullptr;
    // Cleared first, or a second call would lay the new text over the old one.
    player->removeAllChildNode(part);
    engine::Label* label = CommonUtil::MakeLabel(text, {0.5f, 0.5f}, float(size), color);
    player->addChildNode(part, label, 0);
    return label;
}

void showNumber(UiAnime* player, const std::string& part, int value, bool centred, int type) {
    UiAnime* digits = player && player->hasPart(part) ? player->playerOfPart(part) : nullptr;
    if (!digits) return;
    std::vector<engine::Node*> shown;
    // The old digits are collected before they are removed, because removeFromParent changes the
    // child list this loop walks. Children that are not number cells stay.
    for (engine::Node* child : digits->getChildren()) {
        if (dynamic_cast<NumberSpriteCell*>(child)) shown.push_back(child);
    }
    for (engine::Node* old : shown) old->removeFromParent();
    // The type comes in as a plain int and is cast without a range check, so callers must pass a
    // NumberSprite::TYPE value.
    const auto style = NumberSprite::TYPE(type);
    if (centred) {
        CommonUtil::SetNumberCellCenter(digits, value, style);
    } else {
        CommonUtil::SetNumberCellRight(digits, value, style);
    }
}

namespace {

void showLevelNumber(UiAnime* player, int level) {
    player->setPartVisible("num_set_dojo_rank", true);
    showNumber(player, "num_set_dojo_rank", level, true, TYPE_LEVEL);
}

}  // namespace

void showLevel(UiAnime* player, int level) {
    if (!player) return;
    player->setPartVisible("ui_dojo_txt_rank-entry", level < 1);
    player->setPartVisible("ui_dojo_txt_rank-first-jp", level == 1);
    player->setPartVisible("ui_dojo_txt_unit", level >= 1);
    // Hidden first, so a player that showed level 5 and now gets level 1 does not keep the 5
    // beside the first-dan text.
    player->setPartVisible("num_set_dojo_rank", false);
    if (level >= 2) showLevelNumber(player, level);
}

void showCertificateLevel(UiAnime* player, int level) {
    if (!player) return;
    player->setPartVisible("ui_dojo_txt_rank-first-jp", level <= 1);
    player->setPartVisible("num_set_dojo_rank", false);
    player->setPartVisible("ui_dojo_txt_unit", true);
    if (level > 1) showLevelNumber(player, level);
}

void showRankBadge(UiAnime* player, int rank) {
    if (!player) return;
    // Only the upper end is limited: 1500 becomes 999, while 0 stays 0 and lands on the plain
    // badge below.
    const int shown = rank > RANK_SHOWN_MAX ? RANK_SHOWN_MAX : rank;
    for (int medal = 1; medal <= 3; ++medal)
        player->setPartVisible("ui_badge_rank_" + std::to_string(medal), shown == medal);
    const bool numbered = shown < 1 || shown > 3;
    player->setPartVisible("num_rank", numbered);
    player->setPartVisible("ui_badge_rank_none", numbered);
    if (numbered) showNumber(player, "num_set_center:num_rank_1", shown, true, NumberSprite::TYPE_4);
}

void showOwnPicture(UiAnime* player, int pictureId) {
    // Picture 0 is none: the placeholder stays.
    if (!player || pictureId == 0 || !player->hasPart("usericon")) return;
    // The id is padded to four digits, so picture 7 is the cell "ui_usericon_0007". The
    // placeholder is hidden only after a sprite was made, so an id without a cell does not hide
    // it.
    const std::string cell = printed("ui_usericon_%04d", pictureId);
    player->removeAllChildNode("usericon");
    if (engine::Sprite* picture = engine::AnimePlayer::createCellSprite(player->getDataKey(), "ui_user", cell)) {
        player->addChildNode("usericon", picture, 0);
        player->setPartVisible("ui_usericon_dummy", false);
    }
}

}  // namespace dojoparts
