// Saving the formation into one of three slots on the server, bringing one back, and returning to the
// formation the window opened with. Loads and returns change the player's data; leaving sends them.
#include "Core/GameManager.h"
#include "Data/Info/GardeningInfo.h"
#include "Data/Info/PlayerData.h"
#include "Feature/Collection/MipoListSaveDataDialog.h"
#include "Feature/Collection/MipoListWnd.h"
#include "Net/HttpData.h"
#include "Net/HttpInfo.h"

void MipoListWnd::setMyMipoSlots(const std::array<int, 3>& ids) {
    PlayerData* me = GameManager::getInstance()->getMyPlayerData();
    for (size_t n = 0; n < ids.size(); ++n) {
        PlayerMipoData* slot = ids[n] == 0 ? nullptr : me->getPlayerMipoData(ids[n]);
        me->myMipoData.slots[n] = slot;
    }
    // The owned-piece records carry their slot too; keep them in step with the slots.
    for (auto& [id, data] : me->playerMipoMap) data->myMipoIndex = -1;
    for (size_t n = 0; n < ids.size(); ++n)
        if (PlayerMipoData* slot = me->myMipoData.slots[n]) slot->myMipoIndex = static_cast<int>(n);
}

void MipoListWnd::openSaveList(bool save) {
    MipoListSaveDataDialog* list = MipoListSaveDataDialog::createWithSave(save);
    if (!list) return;
    engine::RefPtr<MipoListWnd> self(this);
    engine::RefPtr<MipoListSaveDataDialog> held(list);
    openDialogToFront(list, [self, held, save](EResultCode code) {
        if (code != RESULT_OK) return;
        GameManager* manager = GameManager::getInstance();
        PlayerData* me = manager->getMyPlayerData();
        const int deckId = held->getSelectedDeckId();
        if (save) {
            HttpInfo::getInstance()->reqMipoDeckSave(
                [self](HttpData*) { self->openDialogToFront(SaveConfirmSavedDialog::create(), nullptr); }, deckId,
                self->myMipoManager.getMyMipoIdList(), manager->getGardeningInfo()->getSettingBackgroundId());
            return;
        }
        const MipoDeckData* deck = me->getMipoDeckData(deckId);
        if (!deck) return;
        setMyMipoSlots({deck->mipoIdList[0], deck->mipoIdList[1], deck->mipoIdList[2]});
        manager->getGardeningInfo()->setSettingBackgroundId(deck->getBackgroundMipoId());
        self->reloadWnd();
        self->openDialogToFront(SaveConfirmLoadedDialog::create(), nullptr);
        self->formationChanged = true;
    });
}

void MipoListWnd::returnToOpenFormation() {
    setMyMipoSlots(openMyMipoIds);
    GameManager::getInstance()->getGardeningInfo()->setSettingBackgroundId(openBgId);
    reloadWnd();
    formationChanged = true;
}
