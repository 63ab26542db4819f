// What the friendship confirmations share: the other player's picture and name, the OK and cancel buttons, and
// the makers of the dialog for each step.
#include "Feature/Friend/FriendBaseDialog.h"

#include <algorithm>

#include "Engine/Base/Readied.h"
#include "Engine/UI/EditBox.h"
#include "Feature/Friend/FriendTabOffer.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"
#include "Util/TextLook.h"

namespace {

constexpr float NAME_WIDTH = 300;

template <class Dialog>
Dialog* createAbout(const SimplePlayerData* player) {
    return engine::readied(new Dialog(), &Dialog::initWithData, player);
}

}  // namespace

bool FriendBaseDialog::initWithData(const SimplePlayerData* about) {
    if (!BaseDialog::init()) return false;
    if (about) player = *about;
    UiAnime* layout = getLayout();
    showFriendPicture(layout, about);
    if (layout && layout->hasPart("systemfont")) {
        // Shown in a box that cannot be edited, so a long name scrolls instead of spilling over the panel.
        engine::EditBox* name = CommonUtil::MakeEditBox(player.getUserName(), {0.5f, 0.5f}, 22, text_look::INK);
        // As wide as the name, so that it stays centred on its band; a long one is cut at the band's width.
        const float width = std::min(NAME_WIDTH, CommonUtil::measureText(player.getUserName(), 22) + 12);
        name->setContentSize({width, name->getContentSize().height});
        layout->addChildNode("systemfont", name, 0);
    }
    return true;
}

void FriendBaseDialog::addButtons(std::vector<ButtonResult>& rows, bool withCancel) {
    // The names live as long as the dialog: the motion name is a literal of each member.
    motionPart_ = getMotionName();
    rows.push_back({motionPart_.c_str(), "button_common:ok_1", RESULT_OK});
    if (withCancel) rows.push_back({motionPart_.c_str(), "button_common:cancel_1", RESULT_CANCEL});
}

UiAnime* FriendPlayerDialog::getLayout() {
    if (!player_ || !player_->hasPart(getMotionName())) return nullptr;
    return player_->playerOfPart(getMotionName());
}

FriendSendDialog* FriendSendDialog::createWithData(const SimplePlayerData* player) {
    return createAbout<FriendSendDialog>(player);
}

FriendFormationDialog* FriendFormationDialog::createWithData(const SimplePlayerData* player) {
    return createAbout<FriendFormationDialog>(player);
}

FriendRefuseAskDialog* FriendRefuseAskDialog::createWithData(const SimplePlayerData* player) {
    return createAbout<FriendRefuseAskDialog>(player);
}

FriendDeleteDialog* FriendDeleteDialog::createWithData(const SimplePlayerData* player) {
    return createAbout<FriendDeleteDialog>(player);
}
