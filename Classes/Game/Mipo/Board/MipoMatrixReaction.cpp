// Gimmick reactions on the board level during a deletion: macaron makers throw after the deletion, marshmallow
// boxes leave once their mission is done, and a skill deletes a single outer gimmick with score and log.
#include <ctime>
#include <random>

#include "Core/GameManager.h"
#include "Data/Info/GameData.h"
#include "Data/Info/GameLogData.h"
#include "Engine/Base/Clock.h"
#include "Game/Mipo/Board/DeleteMipoGroupInfo.h"
#include "Game/Mipo/Board/MipoCell.h"
#include "Game/Mipo/Board/MipoCountMap.h"
#include "Game/Mipo/Board/MipoMatrix.h"
#include "Game/Mipo/Board/MipoMatrixContext.h"
#include "Game/Mipo/Gimmick/MipoGimmick.h"
#include "Game/Mipo/Gimmick/MipoGimmickMachines.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "UI/UiAnime.h"

// Reactions that follow a deletion share one pattern here: a member counts the running animations,
// each animation gets the same callback, and the one that brings the count to zero continues the
// move. When nothing has to run, the continuation is called directly, so the chain never stalls.
// postProcessingGimmick also rebuilds changeableCells before the makers pop. deleteOuterGimmick
// skips the group scans but joins the ordinary path again at onCompleteDeleteMipoGroup.
void MipoMatrix::postProcessingGimmick(Fn completion) {
    macaronPopCount = 0;
    auto counted = std::make_shared<Fn>(std::move(completion));
    Fn each = [this, counted] {
        if (--macaronPopCount == 0 && *counted) (*counted)();
    };
    setGimmickChangeableCellList();
    std::vector<MipoGimmickMacaronMaker*> ready;
    for (MipoCell* cell : getMacaronMakerGimmickList()) {
        auto* maker = dynamic_cast<MipoGimmickMacaronMaker*>(cell->getInnerGimmick());
        if (maker && maker->getIsReadyToPop()) ready.push_back(maker);
    }
    // Every pop is counted before any may report.
    macaronPopCount = static_cast<int>(ready.size());
    for (MipoGimmickMacaronMaker* maker : ready) maker->playPop(each);
    if (macaronPopCount == 0 && *counted) (*counted)();
}

// Fills the list in two passes over the same shuffled copy, so cells holding a super piece come
// before the others while each part stays mixed. cellList itself keeps its order.
void MipoMatrix::setGimmickChangeableCellList() {
    changeableCells.clear();
    std::vector<MipoCell*> shuffled = cellList;
    board_context::shuffleBySecond(shuffled);
    for (MipoCell* cell : shuffled)
        if (cell->isChangeMipoMacaron([](MipoCell* c) { return c->getMipo() && c->getMipo()->isSuperMipo(); }))
            changeableCells.push_back(cell);
    for (MipoCell* cell : shuffled)
        if (cell->isChangeMipoMacaron([](MipoCell* c) { return !c->getMipo() || !c->getMipo()->isSuperMipo(); }))
            changeableCells.push_back(cell);
}

std::vector<MipoCell*> MipoMatrix::getMacaronMakerGimmickList() const {
    return findMatrixList([](MipoCell* c) { return c->getInnerGimmick() && c->getInnerGimmick()->isMacaronMaker(); });
}

std::vector<MipoCell*> MipoMatrix::getInnerGimmickList(GimmickId id) const {
    return findMatrixList(
        [id](MipoCell* c) { return c->getInnerGimmick() && c->getInnerGimmick()->getGimmickId() == id; });
}

void MipoMatrix::gimmickRemove(Fn completion) {
    removeCount = 0;
    auto counted = std::make_shared<Fn>(std::move(completion));
    Fn each = [this, counted] {
        if (--removeCount == 0 && *counted) (*counted)();
    };
    const std::vector<MipoCell*> boxes = getInnerGimmickList(1991);
    // With one or more still to do in the mission, the boxes stay and the completion runs at once.
    if (!boxes.empty() && board_context::gameData()->getMissionResidualCount(1901, -1) < 1) {
        for (MipoCell* cell : boxes) {
            MipoGimmick* box = cell->getInnerGimmick();
            if (!box) continue;
            ++removeCount;
            box->removeGimmick(each, removeCount);
        }
    }
    if (removeCount == 0 && *counted) (*counted)();
}

// The count map holds just the gimmick inside, while the log is made under the outer gimmick's own
// id. Validity is set before makeDeleteLog reads it; on a boss mission stage the deletion is
// logged without a score. The usual removal, refill and end check follow once the gimmick has
// gone.
void MipoMatrix::deleteOuterGimmick(MipoGimmick* gimmick, Fn completion) {
    DeleteMipoGroupInfoManager* manager = deleteGroupInfoManager.get();
    manager->clear();
    moveCompletion = std::move(completion);
    MipoCountMap map;
    MipoCountMap::add(&map.gimmickCounts, gimmick->getInsideGimmickId(), gimmick->getMipoId());
    manager->setScoreValid(!board_context::gameData()->rule.hasBossMission());
    std::unique_ptr<DeleteLogInMove> log(makeDeleteLog(&map, manager, gimmick->getGimmickId(), gimmick->getMipoId()));
    GameManager::getInstance()->getGameLogData()->addDeleteLogInMove(log);
    if (manager->getScoreValid()) {
        const engine::Vec2 pos = gimmick->getMainPlayer() ? gimmick->getMainPlayer()->getPosition() : engine::Vec2();
        scoreStartScoreAnime(existBoss() ? getBossPos() : pos);
        scorePlayNormalScore(manager->getGimmickScore(), pos, 0);
    }
    gimmick->deleteGimmick([this] { onCompleteDeleteMipoGroup(); }, 0);
}

// handbellDeleteCount must already hold the number of callbacks that will report. With three, the
// first two merely count down and the third starts the reactions and then the continuation.
MipoMatrix::Fn MipoMatrix::makeHandbellDeleteCompletion(Fn continuation) {
    return [this, continuation = std::move(continuation)] {
        if (--handbellDeleteCount == 0) postProcessingGimmick(continuation);
    };
}
