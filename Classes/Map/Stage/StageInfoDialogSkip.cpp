// The skip ticket of the stage dialog: after a confirmation the stage is cleared at its one-flag score without
// being played, and the dialog closes with 252 so that the map is built again around the new progress.
#include "Core/GameManager.h"
#include "Data/Info/GameData.h"
#include "Data/Info/StageInfo.h"
#include "Data/Mast/StageMast.h"
#include "Map/Stage/SkipDialogs.h"
#include "Map/Stage/StageInfoDialog.h"
#include "Net/HttpInfo.h"

void StageInfoDialog::onTapSkipTicket(int skipStageId) {
    if (!isTapable()) return;
    engine::RefPtr<StageInfoDialog> self(this);
    openDialogToFront(SkipConfirmDialog::create(), [self, skipStageId](EResultCode code) {
        if (code == RESULT_OK) self->reqUseSkipTicket(skipStageId);
    });
}

void StageInfoDialog::reqUseSkipTicket(int skipStageId) {
    setTapable(false);
    GameManager* manager = GameManager::getInstance();
    manager->getStageInfo()->initPrepareData(skipStageId);
    GameData* game = manager->getGameData();
    game->gameStartInit();
    if (const StageMast* stage = manager->getStageMast(skipStageId)) game->addScore(stage->starScore1);
    engine::RefPtr<StageInfoDialog> self(this);
    HttpInfo::getInstance()->reqUseSkipTicket(
        [self](HttpData*) {
            self->setTapable(true);
            GameManager::getInstance()->updatePlayStageResult();
            self->close(RESULT_RETURN_TO_MAP);
        },
        skipStageId);
}
