// Icons of commodities on the parts of reward rows and pop-ups, from the cell map "ui_gifticon".
#include <utility>

#include "Core/CommodityId.h"
#include "Core/GameManager.h"
#include "Core/ResourcesManager.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/GameData.h"
#include "Engine/Anime/AnimePlayer.h"
#include "Engine/Render/Sprite.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "UI/NumberSpriteCell.h"
#include "UI/UIManager.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace {

// Searched from the top by commodity id; an id that is not listed ends up with no icon, so a new
// commodity needs a row here.
const std::pair<int, const char*> ICONS[] = {
    {101, "ui_gifticon_clover"},   {301, "ui_gifticon_item_a-1"}, {302, "ui_gifticon_item_a-2"},
    {303, "ui_gifticon_item_a-3"}, {304, "ui_gifticon_item_a-4"}, {401, "ui_gifticon_item_b-1"},
    {402, "ui_gifticon_item_b-2"}, {403, "ui_gifticon_item_b-3"}, {503, "ui_gifticon_gachapo"},
    {511, "ui_gifticon_coin"},     {512, "ui_gifticon_ruby"},     {621, "ui_gifticon_powerup-item"},
    {701, "ui_gifticon_key"},
};

}  // namespace

// The two unlimited clovers are settled before the table, because their cell depends on the flag
// as well as on the id. Id 511 gives "ui_gifticon_coin" either way, and an unlisted id gives "".
std::string CommonUtil::itemIconCell(int commodityId, bool endless) {
    // Unlimited clovers show their clock only where the endless form is asked for.
    if (commodityId == COMMODITY_ENDLESS_CLOVER_30)
        return endless ? "ui_gifticon_clover_endless_30" : "ui_gifticon_clover";
    if (commodityId == COMMODITY_ENDLESS_CLOVER_60)
        return endless ? "ui_gifticon_clover_endless_60" : "ui_gifticon_clover";
    for (const auto& [id, cell] : ICONS) {
        if (id == commodityId) return cell;
    }
    return {};
}

// Visibility follows the result, so a part hidden for one reward shows again for the next that has
// an icon. Here paramId matters only for garden materials, where it picks the material's picture.
bool CommonUtil::changeItemIcon(UiAnime* player, const std::string& part, int commodityId, int paramId, bool endless) {
    if (!player) return false;
    bool icon = false;
    if (commodityId == COMMODITY_GARDEN_MATERIAL) {
        icon = UIManager::changeGardeningMaterialIcon(player, part, paramId);
    } else {
        std::string cell = itemIconCell(commodityId, endless);
        // An empty name stops here and never reaches setPartCell.
        icon = !cell.empty() && player->setPartCell(part, "ui_gifticon", cell);
    }
    player->setPartVisible(part, icon);
    return icon;
}

void CommonUtil::changeMipoCell(UiAnime* player, const int& mipoId) {
    if (!player) return;
    // Without a texture the cell map keeps the picture it had.
    if (engine::Texture2D* texture = ResourcesManager::getInstance()->getMipoTexture(mipoId, false)) {
        player->changeCellMapTexture("ch_dummy", texture);
    }
}

namespace {

const char* const GIFT_ICON_PART = "ui_gifticon_dummy";

// The reward's own picture on the icon part; false when it has none.
bool placeGiftPicture(UiAnime* player, int commodityId, int paramId) {
    // A medal or a piece is a sprite hung on the emptied part, while the other rewards change the
    // part's cell. With a paramId below 1 neither sprite is made and the result is false, which
    // makes changeGiftIcon hide the part.
    if (commodityId == int(ECommodity::MEDAL)) {
        bool icon = false;
        if (engine::Sprite* medal = paramId >= 1 ? CommonUtil::makeMedalSprite(paramId) : nullptr) {
            player->setPartNoCell(GIFT_ICON_PART);
            player->addChildNodeByName(GIFT_ICON_PART, medal, 0, "medal");
            icon = true;
        }
        // Runs whether or not a medal was found.
        player->resumeAnime();
        return icon;
    }
    if (commodityId == COMMODITY_GARDEN_MATERIAL)
        return UIManager::changeGardeningMaterialIcon(player, GIFT_ICON_PART, paramId);
    if (commodityId == int(ECommodity::MIPO)) {
        engine::Sprite* piece = paramId >= 1 ? Mipo::makeMipoSpriteWithDirection(paramId, true) : nullptr;
        if (!piece) return false;
        player->setPartNoCell(GIFT_ICON_PART);
        // The names "mipo" and "medal" must match those that changeGiftIcon removes, or old
        // pictures would stay on the part.
        player->addChildNodeByName(GIFT_ICON_PART, piece, 0, "mipo");
        return true;
    }
    // Event points are recognised by asking about the last event, not by a fixed id, so this test
    // comes before the general icon table.
    const std::string lastEventId = GameManager::getInstance()->getGameData()->getLastEventId();
    if (EventInfo::getInstance()->isEventPointCommodityId(lastEventId, commodityId)) {
        return player->setPartCell(GIFT_ICON_PART, "ui_gifticon", "ui_gifticon_eventpoint");
    }
    // Passes true for the endless form, so unlimited clovers show their clock in reward rows.
    return CommonUtil::changeItemIcon(player, GIFT_ICON_PART, commodityId, paramId, true);
}

}  // namespace

// Sets the amount first, then clears the old pictures, places the new one and shows or hides the
// icon part by the outcome. Calling it again on the same row replaces what the earlier call put
// there.
void CommonUtil::changeGiftIcon(UiAnime* player, int commodityId, int amount, int paramId) {
    if (!player) return;
    player->setPartVisible("num_gift", false);
    if (amount >= 1) {
        if (engine::AnimePartSprite* plate = player->getPart("num_gift_1")) {
            // One display per row: a second call sets the number on the display of the first.
            auto* display = dynamic_cast<NumberSpriteCell*>(plate->getChildByName("amount"));
            // The cast gives null when the plate has no child named "amount" yet, and only then is
            // a display made and attached.
            if (!display) {
                display = MakeNumberSpriteCell(NSC_GIFT, amount);
                if (display) plate->addChild(display, 0, "amount");
            }
            if (display) display->setNumber(amount);
        }
    }
    // Both names are cleared whatever the new reward is, because the row may have shown the other
    // kind before: a medal followed by a piece would otherwise leave both on the part.
    player->removeChildNodeByName(GIFT_ICON_PART, "mipo");
    player->removeChildNodeByName(GIFT_ICON_PART, "medal");
    // The picture is placed before the visibility is set, since its result is the argument.
    player->setPartVisible(GIFT_ICON_PART, placeGiftPicture(player, commodityId, paramId));
}
