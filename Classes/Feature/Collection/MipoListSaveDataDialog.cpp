// The formation slot list: each saved formation shows its pieces with their scores over its room; an empty
// slot says so and cannot be loaded; saving over a filled slot asks first.
#include "Feature/Collection/MipoListSaveDataDialog.h"

#include "Core/GameManager.h"
#include "Core/Printed.h"
#include "Core/ResourcesManager.h"
#include "Data/Info/PlayerData.h"
#include "Engine/Base/Readied.h"
#include "Engine/Render/TextureCache.h"
#include "UI/NumberSpriteCell.h"
#include "Util/CommonUtil.h"

// Fills the three slots from the player's saved formations and turns a tap into a result for the
// opener. The slots are built once through showDeck when the dialog starts; onSelected then notes
// the slot and closes with RESULT_OK, at once or after a question. The dialog itself neither
// stores nor loads a formation: the opener does that with the slot number.
MipoListSaveDataDialog* MipoListSaveDataDialog::createWithSave(bool save) {
    return engine::readied(new MipoListSaveDataDialog(), &MipoListSaveDataDialog::initWithSave, save);
}

bool MipoListSaveDataDialog::initWithSave(bool save) {
    // getMotionName chooses by this flag, so it is set before the base class starts.
    isSave = save;
    if (!BaseDialog::init()) return false;
    const char* layout = save ? "dlg_save_list_save" : "dlg_save_list_load";
    if (!player_->hasPart(layout)) return false;
    UiAnime* list = player_->playerOfPart(layout);
    if (!list) return false;
    std::string part;
    for (int n = 1; n <= 3; ++n) {
        part = printed("button_save_list_%d", n);
        // A slot missing from the layout is skipped and the others are still built.
        if (!list->hasPart(part)) continue;
        if (UiPart* button = list->makeButton(part, [this, n](UiPart*) { onSelected(n); })) buttons_.push_back(button);
        if (UiAnime* slot = list->playerOfPart(part)) showDeck(slot, n);
        if (!save && !GameManager::getInstance()->getMyPlayerData()->getMipoDeckData(n))
            list->enabledButton(part, false);
    }
    return true;
}

void MipoListSaveDataDialog::showDeck(UiAnime* slot, int deckId) {
    PlayerData* me = GameManager::getInstance()->getMyPlayerData();
    const MipoDeckData* deck = me->getMipoDeckData(deckId);
    std::string part;
    if (!deck) {
        CommonUtil::HideParts(slot, "set_mipo_save_%d", 1, 3);
        for (const char* hidden : {"ui_mpbg_icon_gained", "ro_0000_b", "ro_0000_f"})
            slot->setPartVisible(hidden, false);
        return;
    }
    slot->setPartVisible("ui_txt_save_nothing", false);
    for (int j = 1; j <= 3; ++j) {
        part = printed("set_mipo_save_%d", j);
        // Places count from 1 in the part names and from 0 in the saved list; an id of 0 is an
        // empty place.
        const int id = deck->mipoIdList[j - 1];
        if (id == 0) {
            slot->setPartVisible(part, false);
            continue;
        }
        UiAnime* piece = slot->playerOfPart(part);
        if (!piece) continue;
        piece->changeCellMapTexture("ch_dummy", ResourcesManager::getInstance()->getMipoTexture(id, false));
        // The score comes from the player's data, not from the saved formation, so it is the
        // present one.
        if (UiAnime* digits = piece->playerOfPart("num_mipo_score"))
            CommonUtil::SetNumberCellLeft(digits, me->getMipoScoreWithoutScoreUp(id), NumberSprite::TYPE_6);
    }
    // The number is padded to four digits: room 12 is room/ro_0012.png.
    part = printed("room/ro_%04d.png", deck->getBackgroundMipoId());
    if (engine::Texture2D* room = engine::TextureCache::getInstance().addImage(part))
        slot->changeCellMapTexture("ui_dummy_ro", room);
}

void MipoListSaveDataDialog::onSelected(int deckId) {
    if (!isTapable()) return;
    // Noted before the question, so after a refusal it still names the slot last tapped.
    selectedDeckId = deckId;
    if (!isSave || !GameManager::getInstance()->getMyPlayerData()->getMipoDeckData(deckId)) {
        close(RESULT_OK);
        return;
    }
    // The answer comes later, so the callback holds a reference that keeps this dialog alive until
    // then.
    engine::RefPtr<MipoListSaveDataDialog> self(this);
    openDialogToFront(SaveConfirmAsktDialog::create(), [self](EResultCode code) {
        if (code == RESULT_OK) self->close(RESULT_OK);
    });
}
