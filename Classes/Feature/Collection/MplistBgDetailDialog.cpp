// One room background in detail: its picture, the piece it belongs to, its name, the badge of the room set now,
// the arrows that page on and the help button.
#include "Feature/Collection/MplistBgDetailDialog.h"

#include "Core/LocalizedManager.h"
#include "Core/Printed.h"
#include "Data/Info/GardeningInfo.h"
#include "Data/Info/MipoInfo.h"
#include "Engine/Base/Readied.h"
#include "Engine/Render/TextureCache.h"
#include "Feature/Collection/MipoListRules.h"
#include "Feature/Profile/OptionTutorialDialogs.h"
#include "Util/CommonUtil.h"

// Builds the detail of one room; id 0 stands for the default room, which belongs to no piece.
MplistBgDetailDialog* MplistBgDetailDialog::createWithMipoId(int mipoId, int openKind) {
    return engine::readied(new MplistBgDetailDialog(), &MplistBgDetailDialog::initWithMipoId, mipoId, openKind);
}

// The motion name depends on mipoId, so the id has to be set before this is called. Null if the
// player or that part is missing.
UiAnime* MplistBgDetailDialog::getLayoutPlayer() {
    const std::string name = getMotionName();
    return player_ && player_->hasPart(name) ? player_->playerOfPart(name) : nullptr;
}

bool MplistBgDetailDialog::initWithMipoId(int id, int kind) {
    // Stored first, because getMotionName() picks the default or the ordinary layout by this id.
    mipoId = id;
    openKind = kind;
    if (!BaseDialog::init()) return false;
    const auto keep = [this](UiPart* button) {
        if (button) buttons_.push_back(button);
    };
    makePagingButtons(false);
    keep(player_->makeButton("button_common_info", [this](UiPart*) {
        openDialogToFrontIfTapable(OptionTutorialIndexDialog::createWithPage(10), nullptr);
    }));
    UiAnime* layout = getLayoutPlayer();
    if (!layout) return false;
    CommonUtil::changeMipoCell(layout, mipoId);
    // The default room has no owner to picture, so the piece's cell is hidden for id 0.
    layout->setPartVisible("ch_dummy", mipoId != 0);
    std::string name;
    // An id without a master row leaves the name empty, and the dialog still opens.
    if (mipoId == 0) {
        name = getLocalizedString("LS_TEXT_DEFAULT_BG_NAME");
    } else if (MipoMast* mast = MipoInfo::getInstance()->getMipoMast(mipoId)) {
        name = mast->backgroundName;
    }
    const int size = CommonUtil::checkFontSize(layout, name, 26, "ui_dummy_systemfont_bg-name");
    layout->setSystemText("systemfont_bg-name", name, float(size), {118, 90, 67});
    layout->setPartVisible("ui_badge_attendant-bg", mipoId == GardeningInfo::getInstance()->getSettingBackgroundId());
    // The id is padded to four digits: 7 gives room/ro_0007.png. If that picture cannot be had,
    // the layout keeps its own.
    const std::string room = printed("room/ro_%04d.png", mipoId);
    if (engine::Texture2D* picture = engine::TextureCache::getInstance().addImage(room))
        layout->changeCellMapTexture("ui_dummy_ro", picture);
    return true;
}
