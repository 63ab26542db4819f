// Icons of commodities on the parts of reward rows and pop-ups, from the cell map "ui_gifticon", and a
// piece's picture on a placeholder cell map.
#include <utility>

#include "Core/CommodityId.h"
#include "Core/ResourcesManager.h"
#include "Engine/Anime/AnimePlayer.h"
#include "UI/UIManager.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace {

const std::pair<int, const char*> ICONS[] = {
    {101, "ui_gifticon_clover"},   {301, "ui_gifticon_item_a-1"}, {302, "ui_gifticon_item_a-2"},
    {303, "ui_gifticon_item_a-3"}, {304, "ui_gifticon_item_a-4"}, {401, "ui_gifticon_item_b-1"},
    {402, "ui_gifticon_item_b-2"}, {403, "ui_gifticon_item_b-3"}, {503, "ui_gifticon_gachapo"},
    {511, "ui_gifticon_coin"},     {512, "ui_gifticon_ruby"},     {621, "ui_gifticon_powerup-item"},
    {701, "ui_gifticon_key"},
};

}  // namespace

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

bool CommonUtil::changeItemIcon(UiAnime* player, const std::string& part, int commodityId, int paramId, bool endless) {
    if (!player) return false;
    bool icon = false;
    if (commodityId == COMMODITY_GARDEN_MATERIAL) {
        icon = UIManager::changeGardeningMaterialIcon(player, part, paramId);
    } else {
        std::string cell = itemIconCell(commodityId, endless);
        icon = !cell.empty() && player->setPartCell(part, "ui_gifticon", cell);
    }
    player->setPartVisible(part, icon);
    return icon;
}

void CommonUtil::changeMipoCell(UiAnime* player, const int& mipoId) {
    if (!player) return;
    if (engine::Texture2D* texture = ResourcesManager::getInstance()->getMipoTexture(mipoId, false)) {
        player->changeCellMapTexture("ch_dummy", texture);
    }
}
