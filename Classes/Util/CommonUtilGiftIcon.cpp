// A reward shown on a gift layout: its icon and its amount, as the mission rows and notices show them.
#include <cstdio>

#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "UI/NumberSpriteCell.h"
#include "UI/UiAnime.h"
#include "UI/UiServices.h"
#include "Util/CommonUtil.h"

namespace {

constexpr int PIECE = 801;
constexpr int MEDAL = 1501;
constexpr const char* ICON = "ui_gifticon";
// Names given to the attached children, by which the next call finds and removes them, so a reused
// row does not pile up pictures or numbers.
constexpr const char* PICTURE = "reward_picture";
constexpr const char* AMOUNT = "reward_amount";

}  // namespace

void CommonUtil::changeGiftIcon(UiAnime* player, int commodityId, int amount, int paramId) {
    if (!player) return;
    if (player->hasPart(ICON)) {
        // Runs for every kind of reward, since a picture left from a piece or medal would
        // otherwise cover an icon set as a cell.
        player->removeChildNodeByName(ICON, PICTURE);
        engine::Sprite* picture = nullptr;
        if (commodityId == MEDAL) {
            char frame[32];
            std::snprintf(frame, sizeof frame, "ui_medal_%04d.png", paramId);
            // The frame is looked up first, so a medal that is not loaded leaves the picture null
            // and the part's cell unchanged; paramId 7 asks for "ui_medal_0007.png".
            if (engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame))
                picture = engine::Sprite::createWithSpriteFrameName(frame);
        } else if (commodityId == PIECE) {
            if ((picture = Mipo::makeMipoSpriteWithDirection(paramId, true))) picture->setScale(0.6f);
        } else if (UiServices::get().game.isEventPointCommodity &&
                   UiServices::get().game.isEventPointCommodity(commodityId)) {
            // Reached only when the service is installed and says yes; without it the id falls
            // through to the ordinary icons.
            player->setPartCell(ICON, "ui_gifticon", "ui_gifticon_eventpoint");
        } else {
            changeItemIcon(player, ICON, commodityId, paramId, true);
        }
        if (picture) {
            // The part gives up its own cell before the picture goes on it as a child.
            player->changeNullPart(ICON);
            player->addChildNodeByName(ICON, picture, 0, PICTURE);
        }
    }
    if (UiPart* place = player->hasPart("num_gift") ? player->getNullPartSprite("num_gift") : nullptr) {
        place->removeChildByName(AMOUNT);
        if (NumberSpriteCell* number = MakeNumberSpriteCell(NSC_RIGHT_9DIGIT, amount)) {
            number->setName(AMOUNT);
            place->addChild(number);
        }
    }
}
