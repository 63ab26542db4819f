// The new-best-score notice: the player's panel with the score, and the coins that sharing the record brings.
#include "Map/Stage/OvertakeHighScoreDialog.h"

#include "Core/GameManager.h"
#include "Data/Info/FriendData.h"
#include "Data/Info/FriendInfo.h"
#include "Data/Info/GameData.h"
#include "Engine/UI/EditBox.h"
#include "Map/OvertakeDialogs.h"
#include "UI/NumberSpriteCell.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace {

constexpr const char* OWN_PANEL = "set_user_score_own";
constexpr const char* COIN_BADGE = "badge_share_gift:badge_share_coin_2";
constexpr float NAME_FONT_SIZE = 24;
constexpr float NAME_WIDTH = 164;

}  // namespace

OvertakeHighScoreDialog* OvertakeHighScoreDialog::create() {
    return engine::createWithInit<OvertakeHighScoreDialog>();
}

void OvertakeHighScoreDialog::getButtonSettings(std::vector<ButtonResult>& rows) {
    rows.push_back({nullptr, "button_common:close2_1", RESULT_OK});
}

bool OvertakeHighScoreDialog::init() {
    if (!BaseDialog::init() || !player_) return false;
    GameManager* manager = GameManager::getInstance();
    const FriendData* me = manager->getFriendInfo()->getMyFriendData();
    if (player_->hasPart(OWN_PANEL) && me) {
        UiAnime* panel = player_->playerOfPart(OWN_PANEL);
        CommonUtil::setPicture(panel, me, nullptr);
        CommonUtil::setTitleName(panel, me->getTitleId());
        // A player who has not chosen a name yet shows no plate.
        const bool named = !me->getUserName().empty();
        if (panel->hasPart("plate")) panel->setPartVisible("plate", named);
        if (named && panel->hasPart("systemfont")) {
            engine::EditBox* name =
                CommonUtil::MakeEditBox(me->getUserName(), {0.5f, 0.5f}, NAME_FONT_SIZE, {240, 230, 200});
            name->setEnabled(false);
            // As wide as the name plate, so that a long name is cut there.
            name->setContentSize({NAME_WIDTH, name->getContentSize().height});
            panel->addChildNode("systemfont", name);
        }
        if (panel->hasPart("num_set_right:num_ranking_scor_1")) {
            CommonUtil::SetNumberCellRight(panel->playerOfPart("num_set_right:num_ranking_scor_1"),
                                           manager->getGameData()->score, NumberSprite::TYPE_4);
        }
    }
    OvertakeBaseDialog::showCoinBadge(player_, COIN_BADGE, SHARE_REWARD_COIN);
    return true;
}
