// The play log of the stage in play: item uses, what each tap deleted and scored (the goals and hand bells
// too), deleted gimmicks by kind and the per-step coin and score results.
#include "Data/Info/GameLogData.h"

#include "Core/GameManager.h"
#include "Core/GimmickId.h"
#include "Core/TutorialManager.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/StageInfo.h"
#include "Util/CommonUtil.h"

namespace {

bool isTutorialPlaying() {
    return TutorialManager::getInstance()->isPlaying();
}
bool isPlayingAfterItemTutorial() {
    return TutorialManager::getInstance()->isPlayingStageInfoAfterItem();
}

int scoreUpMipoId() {
    return GameManager::getInstance()->getMyPlayerData()->scoreUpMipoId;
}

}  // namespace

// The log belongs to GameManager, so the pointer is good only as long as the manager holds it;
// callers must not delete it.
GameLogData* GameLogData::getInstance() {
    return GameManager::getInstance()->getGameLogData();
}

// Both parts are emptied before the chosen items are counted, so nothing of the last play is left
// in the counts. Items used later go through addItemUseLog into the same map.
void GameLogData::initLog() {
    itemUseLog.clear();
    clearDeleteLog();
    for (int commodityId : StageInfo::getInstance()->getUseBeforeItem()) addItemUseLog(commodityId);
}

void GameLogData::clearDeleteLog() {
    deleteLogList.clear();
    deleteGimmickList.clear();
    eachTurnResultList.clear();
}

void GameLogData::addItemUseLog(int commodityId) {
    CommonUtil::CountUpMap(itemUseLog, commodityId);
}

void GameLogData::addDeleteLogInMove(std::unique_ptr<DeleteLogInMove>& log) {
    if (isTutorialPlaying()) return;
    // The total is read from the last record before this one is pushed; afterwards back() would be
    // the new record itself. With a last total of 1200 and a moveScore of 300 the new total is
    // 1500, whatever totalScore the caller had set.
    log->totalScore = (deleteLogList.empty() ? 0 : deleteLogList.back()->totalScore) + log->moveScore;
    deleteLogList.push_back(std::move(log));
}

// Gives callers a record to write to even when nothing was logged yet: an empty list first gets a
// blank one, with gimmickId -1 and all scores 0.
DeleteLogInMove& GameLogData::lastMove() {
    if (deleteLogList.empty()) deleteLogList.push_back(std::make_unique<DeleteLogInMove>());
    return *deleteLogList.back();
}

// Adds one deletion to the newest record instead of starting a new one. The score goes into both
// moveScore and totalScore, so the next record still runs on from the right total: 300 of 1500
// plus a goal of 50 becomes 350 of 1550. deleteScore grows only when addToDeleteScore is set; the
// two goal logs leave it alone.
void GameLogData::appendDetail(int gimmickId, int mipoId, int score, bool isScoreUpMipo, bool addToDeleteScore) {
    DeleteLogInMove& move = lastMove();
    move.detailCount += 1;
    move.details.push_back(std::make_unique<DeleteLogInMove::Detail>(
        DeleteLogInMove::Detail{gimmickId, mipoId, score, score, false, isScoreUpMipo, 1}));
    move.moveScore += score;
    move.totalScore += score;
    if (addToDeleteScore) move.deleteScore += score;
}

void GameLogData::addMipottoMipoGoalLog(int mipoId, int score, int gimmickId) {
    if (isTutorialPlaying()) return;
    appendDetail(gimmickId, mipoId, score, mipoId == scoreUpMipoId(), false);
}

void GameLogData::addJuicerGoalLog(int score, int gimmickId) {
    if (isTutorialPlaying()) return;
    appendDetail(gimmickId, -1, score, false, false);
}

// Only the kind of the newest record changes; its details and scores stay as logged.
void GameLogData::modifyLastLogToOneHandbell() {
    if (isPlayingAfterItemTutorial()) return;
    lastMove().gimmickId = GIMMICK_ITEM_HANDBELL;
}

// Starts a record of its own with one detail, its total running on from the last one. The score-up
// mark needs a normal piece as well as the matching mipoId, so a gimmick that carries the same
// number is not marked.
void GameLogData::addOneHandBellLog(int gimmickId, int mipoId, bool marked, int score) {
    if (isTutorialPlaying()) return;
    auto move = std::make_unique<DeleteLogInMove>();
    move->gimmickId = GIMMICK_ITEM_HANDBELL;
    move->detailCount = 1;
    move->baseScore = static_cast<float>(score);
    move->deleteScore = score;
    move->moveScore = score;
    move->totalScore = (deleteLogList.empty() ? 0 : deleteLogList.back()->totalScore) + score;
    move->details.push_back(std::make_unique<DeleteLogInMove::Detail>(DeleteLogInMove::Detail{
        gimmickId, mipoId, score, score, marked, gimmickId == GIMMICK_NORMAL && mipoId == scoreUpMipoId(), 1}));
    deleteLogList.push_back(std::move(move));
}

void GameLogData::appendOneHandBellLog(int gimmickId, int mipoId, int score) {
    appendDetail(gimmickId, mipoId, score, false, true);
}

// Records are keyed by gimmickId and mipoId together: the same gimmick with two different pieces
// gives two records, while a repeat of the same pair only raises its count. The list keeps the
// order of first deletion.
void GameLogData::addDeleteGimmick(int gimmickId, int mipoId) {
    for (const auto& record : deleteGimmickList) {
        if (record->gimmickId == gimmickId && record->mipoId == mipoId) {
            ++record->count;
            return;
        }
    }
    deleteGimmickList.push_back(std::make_unique<DeleteGimmickData>(DeleteGimmickData{gimmickId, mipoId, 1}));
}

void GameLogData::addEachTurnResult(int index, int coin, int totalCoin, int score, int totalScore) {
    eachTurnResultList.push_back(
        std::make_unique<EachTurnResult>(EachTurnResult{index, coin, totalCoin, score, totalScore}));
}
