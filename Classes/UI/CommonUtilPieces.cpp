// Pieces pictured on layouts outside the board: the reward row's picture and amount, and the companions
// standing beside a player.
#include "Core/CommodityId.h"
#include "Core/GameManager.h"
#include "Core/Printed.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/PlayerTypes.h"
#include "Engine/Render/Sprite.h"
#include "UI/MipoPicture.h"
#include "UI/NumberSpriteCell.h"
#include "UI/UIManager.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace {

// Fills in two kinds of picture on a UiAnime layout by hanging sprites on named parts or swapping
// the cells of those parts. For a reward, the entry function sets the amount, clears the pieces an
// earlier call may have hung, and lets a helper pick the picture. The helper's result then decides
// whether the icon part shows at all. Companions are handled slot by slot, and slots without an id
// are hidden together with their shadow.
const char* const GIFT_ICON_PART = "ui_gifticon_dummy";

// The reward's own picture on the icon part; false when it has none.
bool placeGiftPicture(UiAnime* player, int commodityId, int paramId) {
    if (commodityId == COMMODITY_MEDAL) {
        // A paramId below 1 makes no medal, so the result is false and the caller hides the icon
        // part. The animation is resumed either way.
        bool icon = false;
        if (engine::Sprite* medal = paramId >= 1 ? CommonUtil::makeMedalSprite(paramId) : nullptr) {
            player->setPartNoCell(GIFT_ICON_PART);
            player->addChildNodeByName(GIFT_ICON_PART, medal, 0, "medal");
            icon = true;
        }
        player->resumeAnime();
        return icon;
    }
    if (commodityId == COMMODITY_GARDEN_MATERIAL)
        return UIManager::changeGardeningMaterialIcon(player, GIFT_ICON_PART, paramId);
    if (commodityId == COMMODITY_PIECE) {
        engine::Sprite* piece = paramId >= 1 ? mipo_picture::facing(paramId, true) : nullptr;
        if (!piece) return false;
        player->setPartNoCell(GIFT_ICON_PART);
        player->addChildNodeByName(GIFT_ICON_PART, piece, 0, "mipo");
        return true;
    }
    // Reached only by ids that are none of the three kinds above. Whether an id counts as event
    // points depends on the last event, so it is asked at each call and before the general item
    // icon.
    const std::string lastEventId = GameManager::getInstance()->getGameData()->getLastEventId();
    if (EventInfo::getInstance()->isEventPointCommodityId(lastEventId, commodityId)) {
        return player->setPartCell(GIFT_ICON_PART, "ui_gifticon", "ui_gifticon_eventpoint");
    }
    return CommonUtil::changeItemIcon(player, GIFT_ICON_PART, commodityId, paramId, true);
}

}  // namespace

void CommonUtil::changeGiftIcon(UiAnime* player, int commodityId, int amount, int paramId) {
    if (!player) return;
    player->setPartVisible("num_gift", false);
    if (amount >= 1) {
        if (engine::AnimePartSprite* plate = player->getPart("num_gift_1")) {
            // One display per row: a second call sets the number on the display of the first.
            auto* display = dynamic_cast<NumberSpriteCell*>(plate->getChildByName("amount"));
            if (!display) {
                display = MakeNumberSpriteCell(NSC_GIFT, amount);
                if (display) plate->addChild(display, 0, "amount");
            }
            if (display) display->setNumber(amount);
        }
    }
    // Both names are cleared whatever the new commodity is, since a reused row may still carry the
    // other kind. This has to come before placeGiftPicture, which hangs the new piece under the
    // same names.
    player->removeChildNodeByName(GIFT_ICON_PART, "mipo");
    player->removeChildNodeByName(GIFT_ICON_PART, "medal");
    player->setPartVisible(GIFT_ICON_PART, placeGiftPicture(player, commodityId, paramId));
}

void CommonUtil::setOtomoMipo(UiAnime* player, const std::vector<int>& mipoIds) {
    setOtomoMipo(player, mipoIds, "ch_dummy_%d");
}

// The format takes one integer, the slot from 1 to 3. With two ids, slots 1 and 2 get pieces while
// slot 3 loses its part and ch_shadow_3. Ids after the third are ignored.
void CommonUtil::setOtomoMipo(UiAnime* player, const std::vector<int>& mipoIds, const std::string& format) {
    if (!player) return;
    for (int slot = 1; slot <= 3; ++slot) {
        const std::string part = printed(format.c_str(), slot);
        if (size_t(slot) <= mipoIds.size()) {
            // Children go first so that a repeated call doesn't stack pieces. If no piece can be
            // made, the part stays empty.
            player->removeAllChildNode(part);
            player->setPartNoCell(part);
            if (engine::Sprite* piece = mipo_picture::facing(mipoIds[size_t(slot) - 1], false))
                player->addChildNode(part, piece, 0);
        } else {
            player->setPartVisible(part, false);
            player->setPartVisible(printed("ch_shadow_%d", slot), false);
        }
    }
}
