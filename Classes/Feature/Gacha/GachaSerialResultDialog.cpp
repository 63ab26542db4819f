// The ten-draw's grid of pieces with their badges, and the rubies given back, told once it has opened.
#include "Feature/Gacha/GachaSerialResultDialog.h"

#include "Core/CommodityId.h"
#include "Core/GameManager.h"
#include "Core/LocalizedManager.h"
#include "Core/Printed.h"
#include "Core/ResourcesManager.h"
#include "Data/Info/CommodityInfo.h"
#include "Data/Info/GachaInfo.h"
#include "Data/Info/PlayerData.h"
#include "Feature/Collection/MplistDetailDialogs.h"
#include "Feature/Gacha/GachaResultDialogs.h"
#include "UI/CommonDialog.h"
#include "UI/UiAnime.h"

namespace {}  // namespace

// Fills the ten-draw's grid from the serial results held by GachaInfo: each result gets a picture,
// its badges and a button to its details, and slots left over are hidden. Once the dialog is open,
// a notice tells of rubies given back, if there are any. The amount lives in the player's data and
// is cleared when that notice closes.
GachaSerialResultDialog* GachaSerialResultDialog::create() {
    return engine::createWithInit<GachaSerialResultDialog>();
}

void GachaSerialResultDialog::getButtonSettings(std::vector<ButtonResult>& buttons) {
    buttons.push_back({nullptr, "button_mplist:gacha_again_1", RESULT_OK});
    buttons.push_back({nullptr, "button_common:close2_1", RESULT_CANCEL});
    buttons.push_back({nullptr, "button_common:close2_2", RESULT_CANCEL});
}

bool GachaSerialResultDialog::init() {
    BaseDialog::initWithCode(0);
    if (!player_) return true;
    std::string part;
    int slot = 1;
    for (const auto& result : GameManager::getInstance()->getGachaInfo()->gachaSerialDataList) {
        // The layout has parts for SLOTS pieces, so results beyond that are not shown.
        if (slot > SLOTS) break;
        part = printed("ch_gacha_10_%d", slot);
        // The slot's player is made here: a slot nothing has asked for is never drawn.
        if (UiAnime* piece = player_->playerOfPart(part)) {
            piece->changeCellMapTexture("ch_dummy",
                                        ResourcesManager::getInstance()->getMipoTexture(result->getMipoId()));
            // A skill level of 1 marks a piece as new; a repeated piece has a higher one.
            piece->setPartVisible("badge_icon_new_2", result->getSkillLevel() == 1);
        }
        part = printed("set_lv_special_s_%d", slot);
        player_->setPartVisible(part, result->getBoostTargetFlag());
        if (result->getBoostTargetFlag())
            GachaResultDialog::showLevelMark(player_->playerOfPart(part), result->getLevel());
        part = printed("button_dummy_chara_%d", slot);
        // Copied out so that the button's callback keeps the id itself and does not depend on the
        // result list still being there.
        const int mipoId = result->getMipoId();
        if (UiPart* button = player_->makeButton(
                part,
                [this, mipoId](UiPart*) {
                    openDialogToFrontIfTapable(MplistGachaAfterDetailDialog::createWithMipoId(mipoId), nullptr);
                },
                true, false))
            buttons_.push_back(button);
        ++slot;
    }
    // slot now stands one past the last result: after 7 results it is 8, and the picture, level
    // mark and button of slots 8 to SLOTS are hidden. With a full grid the loop does not run.
    for (; slot <= SLOTS; ++slot) {
        part = printed("ch_gacha_10_%d", slot);
        player_->setPartVisible(part, false);
        part = printed("set_lv_special_s_%d", slot);
        player_->setPartVisible(part, false);
        part = printed("button_dummy_chara_%d", slot);
        player_->setPartVisible(part, false);
    }
    initGachaPoint();
    // Both close buttons were listed with the same code, and this dialog shows close2_1.
    player_->setPartVisible("button_common:close2_2", false);
    return true;
}

void GachaSerialResultDialog::opened() {
    GachaBaseDialog::opened();
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    if (player->returnRuby == 0) return;
    const CommodityMast* pointDraw =
        GameManager::getInstance()->getCommodityInfo()->getCommodityMast(COMMODITY_GACHA_POINT_DRAW);
    // A missing or zero price would divide by zero below, so the number of draws is then given as
    // 0.
    const int price = pointDraw ? pointDraw->price : 0;
    // The message takes the number of draws first and the rubies second. With 500 rubies returned
    // at a price of 50, it gets 10 and 500.
    const std::string message = printed(getLocalizedString("LS_MSG_NOT_GACHA_RETURN_RUBY").c_str(),
                                        price > 0 ? player->returnRuby / price : 0, player->returnRuby);
    CommonDialog* notice =
        CommonDialog::createWithMessage(message, getLocalizedString("LS_TEXT_MAINTENANCE"), CommonDialog::TYPE_CLOSE);
    // Cleared on closing and not on showing, so the amount stays until the notice has been closed,
    // and the next opening does not repeat it.
    openDialogToFront(notice, [](EResultCode) { GameManager::getInstance()->getMyPlayerData()->returnRuby = 0; });
}
