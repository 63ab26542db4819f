// The box machine's page: its prize slots with their pictures and numbers, the slots left, the bonus of a finished
// box and the sold-out look.
#include "Core/CommodityId.h"
#include "Core/GameManager.h"
#include "Core/Printed.h"
#include "Core/ResourcesManager.h"
#include "Data/Info/GachaInfo.h"
#include "Data/Info/MipoInfo.h"
#include "Data/Info/PlayerData.h"
#include "Feature/Collection/MplistDetailDialogs.h"
#include "Feature/Gacha/GachaWnd.h"
#include "UI/NumberSpriteCell.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace {

// Draws the box page from the state in GachaInfo: updateBoxGacha switches the parts between open
// and sold out and fills in the counter and gift, setBoxIcon walks the lineup and has
// updateBoxMipo rebuild the slots, and fitBoxPage sizes the result. No state is kept here, so the
// page can be drawn again after a draw, as reqBuyBoxGacha does at the end of its roll. The box is
// the one whose id GachaInfo holds.
GachaInfo* gachas() {
    return GameManager::getInstance()->getGachaInfo();
}

}  // namespace

// Null stands for the window's own box page; if that page has not been made there is nothing to
// update.
void GachaWnd::updateBoxGacha(UiAnime* player) {
    if (!player) player = getMachinePlayer(EGachaType::BOX);
    if (!player) return;
    const bool left = gachas()->isPlayBoxGacha();
    player->setPartVisible("set_box:box_wait_1", !left);
    player->setPartVisible("set_box:box_act_1", left);
    for (const char* part : {"ui_bx_001_get_bonus", "ui_txt_box_got", "ui_box_soldout_base", "ui_txt_box_soldout"})
        player->setPartVisible(part, !left);
    player->setPartVisible("num_set_box:num_box_1", left);
    player->setPartVisible("num_set_box:num_box_2", left);
    player->setPartVisible("box_slash", left);
    if (left) {
        int remaining = 0, total = 0;
        gachas()->getBoxGachaCount(remaining, total);
        showCounter(player, remaining, total);
    } else {
        player->setPartVisible("ui_txt_box_bonus", false);
        player->setPartVisible("ui_txt_box_left", false);
    }
    // Only the first bonus row is shown. A piece and any other gift have separate layouts, so one
    // is hidden and the other filled; without a bonus row both stay as they are.
    const auto& bonus = gachas()->boxGachaBonusRewardMastMap.get(gachas()->getBoxGachaId());
    if (!bonus.empty()) {
        const BoxGachaBonusRewardMast& reward = *bonus.front();
        const bool piece = reward.commodityId == COMMODITY_PIECE;
        player->setPartVisible(piece ? "layout_set_gift_box" : "layout_set_gift_box_mipo", false);
        if (UiAnime* shown = player->playerOfPart(piece ? "layout_set_gift_box_mipo" : "layout_set_gift_box")) {
            CommonUtil::changeGiftIcon(shown, reward.commodityId, reward.amount, reward.paramId);
            shown->resumeAnimeAt(0);
        }
    }
    if (UiAnime* slots = player->playerOfPart("set_box_list")) setBoxIcon(slots);
    // The size comes from the lineup and not from the slots left, so the box keeps its shape while
    // it empties.
    fitBoxPage(player, boxSlotCount());
}

// The page is laid out for two rows of five. A box of five or fewer is drawn one row shorter from the same lid
// line and comes down by half a row, so that its one row stands in the middle of its front; its sold-out shade
// shrinks to that front, and the bonus line and the count come up by half a row under its foot.
void fitBoxPage(UiAnime* page, int slots) {
    constexpr int SLOTS_PER_ROW = 5;
    UiAnime* list = page && page->hasPart("set_box_list") ? page->playerOfPart("set_box_list") : nullptr;
    // A page lacking the slot list or the machine picture is left untouched.
    if (!list || !page->hasPart("machine_box")) return;
    const bool oneRow = slots <= SLOTS_PER_ROW;
    // Slots 1 and 6 begin the two rows, so their distance is the row gap, taken in page space so
    // that a scale on the list counts. Heights of 60 and -40 give a gap of 100 and a shift of 50.
    // With more than five slots the shift is 0.
    const float rowGap = page->convertToNodeSpace(list->partToWorld("set_box_mipo_1")).y -
                         page->convertToNodeSpace(list->partToWorld("set_box_mipo_6")).y;
    const float shift = oneRow ? rowGap / 2 : 0;
    page->setPartCell("machine_box", "ui_gacha", oneRow ? "ui_gacha_box_one" : "ui_gacha_box");
    for (const char* part :
         {"machine_box", "set_box:box_wait_1", "set_box:box_act_1", "set_box_list", "badge_icon_event_2"})
        if (page->hasPart(part)) page->setPartOffset(part, {0, -shift});
    for (const char* part :
         {"bonus_plate", "ui_txt_box_bonus", "ui_bx_001_get_bonus", "layout_set_gift_box", "layout_set_gift_box_mipo",
          "ui_txt_box_left", "num_set_box:num_box_1", "box_slash", "num_set_box:num_box_2", "ui_txt_box_got"})
        if (page->hasPart(part)) page->setPartOffset(part, {0, shift});
    if (page->hasPart("ui_box_soldout_base")) {
        // The size set by an earlier call is dropped before measuring, or the shade would shrink
        // again each time: a height of 300 with a shift of 50 becomes 200, and a second call would
        // make it 100.
        page->clearPartSize("ui_box_soldout_base");
        const engine::Size shade = page->getPart("ui_box_soldout_base")->getPartSize();
        page->setPartSize("ui_box_soldout_base", {shade.width, shade.height - 2 * shift});
    }
}

void GachaWnd::setBoxIcon(UiAnime* slotListPlayer) {
    const int box = gachas()->getBoxGachaId();
    // Status 0 is a slot still to be drawn, any other status one already taken; BOX_ANIME_ACT is
    // not chosen here.
    for (const auto& row : gachas()->boxGachaLineupMastMap.get(box)) {
        const BoxGachaPlayerData* slot = gachas()->getBoxGachaData(box, row->order);
        // A lineup row without its slot record is left as the layout draws it.
        if (!slot) continue;
        updateBoxMipo(slotListPlayer, row->mipoId, row->order, slot->getStatus() == 0 ? BOX_ANIME_WAIT : BOX_ANIME_GOT);
    }
}

void GachaWnd::updateBoxMipo(UiAnime* slotListPlayer, int mipoId, int order, const BOX_ANIME& anime) {
    if (!slotListPlayer) return;
    std::string part, child;
    // Order 3 gives the part set_box_mipo_3 and the child mipo_3.
    part = printed("set_box_mipo_%d", order);
    child = printed("mipo_%d", order);
    // The slot from an earlier call is removed first, so a redraw replaces it instead of stacking
    // a second one on top.
    if (UiPart* holder = slotListPlayer->spriteOfPart(part))
        if (holder->getChildByName(child)) slotListPlayer->removeChildNodeByName(part, child);
    UiAnime* slot = UiAnime::create("ui_mplist");
    slot->play(anime == BOX_ANIME_ACT ? BOX_MIPO_ACT : anime == BOX_ANIME_GOT ? BOX_MIPO_GOT : BOX_MIPO_WAIT, 1, 0);
    ResourcesManager* resources = ResourcesManager::getInstance();
    if (engine::Texture2D* texture = resources->getBoxGachaTexture())
        slot->changeCellMapTexture("ui_dummy_bx", texture);
    slot->makeButton(
        "button_dummy_chara",
        [this, mipoId](UiPart*) {
            if (!isTapable()) return;
            // Ownership is looked up at the tap, so a piece gained since the slot was built opens
            // the dialog for owned pieces.
            const bool owned = GameManager::getInstance()->getMyPlayerData()->getPlayerMipoData(mipoId) != nullptr;
            BaseWnd* detail = owned ? static_cast<BaseWnd*>(MplistGachaAfterDetailDialog::createWithMipoId(mipoId))
                                    : MplistUnGainedDetailDialog::createWithMipoId(mipoId, 0);
            if (detail) openDialog(detail, nullptr, getZOrderForOpenShopDialog(), getDstForOpenShopDialog());
        },
        true, false);
    // The number shown is the slot's order in the lineup, not the piece's id.
    if (engine::AnimePlayer* number = slot->getNestedPlayer("num_box_kuji_1")) {
        if (NumberSpriteCell* cell =
                NumberSpriteCell::createWithFormat(number, "ui_num_w_%ddigit_%d", "ui_num_b_%ddigit_%d")) {
            cell->numberType = NumberSprite::TYPE_5;
            cell->setNumber(order);
            number->addChild(cell);
        }
    }
    slot->changeCellMapTexture("ch_dummy", resources->getMipoTexture(mipoId, false));
    // The event badge is decided only for a waiting slot; a piece without a master row gets none.
    if (anime == BOX_ANIME_WAIT) {
        const MipoMast* mast = GameManager::getInstance()->getMipoInfo()->getMipoMast(mipoId);
        slot->setPartVisible("badge_icon_event", mast && mast->eventStatus != 0);
    }
    slotListPlayer->addChildNodeByName(part, slot, 0, child);
    // The flare hangs on a part of the list, not on the slot. The name in part is reused for it,
    // so this must stay after the slot has been added under the old name.
    if (anime == BOX_ANIME_ACT) {
        UiAnime* flare = UiAnime::create("ui_mplist");
        flare->play("eff_flare_get_box/eff_flare_get_box", 0, 0);
        part = printed("eff_flare_get_box_%d", order);
        if (UiPart* holder = slotListPlayer->spriteOfPart(part)) holder->addChild(flare);
    }
}
