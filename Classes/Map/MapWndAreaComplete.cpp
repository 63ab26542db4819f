// The celebration when a stage's new stars complete its area: the fireworks, then for a normal area whose
// flags are all won the unlock-key notice and the change into great-flag mode.
#include "Core/GameManager.h"
#include "Data/Info/EventStageInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/StageResult.h"
#include "Map/AreaDialogs.h"
#include "Map/MapWnd.h"

namespace {

PlayerData* me() {
    return GameManager::getInstance()->getMyPlayerData();
}

}  // namespace

// Decides which fireworks fit the new star count, and writes type only when it returns true. The
// star tests come before the area-end test, so a first clear of an area's last stage that also
// wins the final flag with 3 stars gets the flag fireworks. A count whose area is not yet complete
// falls through to the area-end test.
bool MapWnd::chooseFireworks(int stars, int mapId, int& type) {
    bool eventMap = GameData::getInstance()->isEventMap();
    PlayerData* player = me();
    if (stars == 3 && (eventMap ? GameManager::getInstance()->getEventStageInfo()->isFlagCompleted(mapId)
                                : player->isFlagCompleted(mapId))) {
        type = FireworksDialog::FIREWORKS_FLAG;
    } else if (stars == 4 && player->isGreatFlagCompleted(mapId)) {
        type = FireworksDialog::FIREWORKS_GREAT;
    } else if (stars == 5 && player->isRainbowFlagCompleted(mapId)) {
        type = FireworksDialog::FIREWORKS_RAINBOW;
    } else if (getCreateCode() == StageResult::FIRST_CLEAR_MAP_END) {
        type = FireworksDialog::FIREWORKS_AREA_CLEAR;
    } else {
        return false;
    }
    return true;
}

// Each step starts from the closing handler of the one before it, and the early exits still run
// the callback so that a waiting caller can go on.
void MapWnd::dispAreaComplete(Callback callback) {
    int stage = getLastPlayedStageId();
    int before = GameData::getInstance()->getLastNumStar();
    int after = getStageStarCount(stage);
    StageMast* mast = GameManager::getInstance()->getStageMast(stage);
    int type = 0;
    // Going from 2 to 3 stars passes, while a replay that stays at 3 ends here. The null test has
    // to stand before mast->mapId is read.
    if (before >= after || !mast || !chooseFireworks(after, mast->mapId, type)) {
        if (callback) callback();
        return;
    }
    int mapId = mast->mapId;
    FireworksDialog* dialog = FireworksDialog::createWithType(FireworksDialog::EFireworksType(type));
    if (!dialog) {
        if (callback) callback();
        return;
    }
    // The UI is hidden only once the dialog exists, because the closing handler is what shows it
    // again.
    setVisibleUI(false);
    openDialogToFront(dialog, [this, type, mapId, callback = std::move(callback)](EResultCode) {
        setVisibleUI(true);
        // Only flag fireworks on a normal area lead on to the unlock notice and great-flag mode.
        if (type != FireworksDialog::FIREWORKS_FLAG || GameData::getInstance()->isEventMap()) {
            setTapable(false);
            if (callback) callback();
            return;
        }
        // The handlers are nested so that the mode change waits for the notice to close, and the
        // great-flag dialog waits for the mode change.
        dispGetUnlock([this, mapId, callback] {
            changeGreatFlagMode(mapId, [this, callback] {
                openDialogToFront(GreatFlagDialog::create(), [this, callback](EResultCode) {
                    playGreatFlagTutorial([this, callback] {
                        setTapable(false);
                        if (callback) callback();
                    });
                });
            });
        });
    });
}

// Looks one area ahead of the last played stage: after a stage in area 4 it asks about area 5, and
// if that is already unlocked it goes straight to the callback.
void MapWnd::dispGetUnlock(Callback callback) {
    StageMast* mast = GameManager::getInstance()->getStageMast(getLastPlayedStageId());
    if (!mast || me()->isUnlockedMap(mast->mapId + 1)) {
        if (callback) callback();
        return;
    }
    GetUnlockDialog* dialog = GetUnlockDialog::create();
    if (!dialog) {
        if (callback) callback();
        return;
    }
    openDialogUnderHeader(dialog, [this, callback = std::move(callback)](EResultCode) {
        setTapable(false);
        if (callback) callback();
    });
}
