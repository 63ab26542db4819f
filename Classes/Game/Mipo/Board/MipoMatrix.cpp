// The board node: building and linking the grid for the stage in play, the start flags, the idle hint and the
// board-wide queries over the cells.
#include "Game/Mipo/Board/MipoMatrix.h"

#include <algorithm>

#include "Core/GameManager.h"
#include "Core/GimmickId.h"
#include "Data/Info/GameData.h"
#include "Data/Info/GameLogData.h"
#include "Data/Mast/StageAddGimmickMast.h"
#include "Data/Mast/StageMast.h"
#include "Engine/Base/Clock.h"
#include "Engine/Base/Readied.h"
#include "Engine/Core/Action.h"
#include "Engine/Render/Sprite.h"
#include "Game/Mipo/Board/DeleteMipoGroupInfo.h"
#include "Game/Mipo/Board/MipoCell.h"
#include "Game/Mipo/Board/MipoGroup.h"
#include "Game/Mipo/Board/MipoMatrixContext.h"
#include "Game/Mipo/Gimmick/MipoGimmick.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "Game/Mipo/Piece/MipoBoss.h"
#include "UI/UiAnime.h"

namespace {
// Seconds of idling before the first hint, then between one hint and the next. Both limits must be
// exceeded, not just met.
constexpr float HINT_FIRST_SECONDS = 6.0f;
constexpr float HINT_NEXT_SECONDS = 2.0f;
const char* const FLAG_MAIN = "main";
const char* const FLAG_MATRIX = "matrix";
}  // namespace

MipoMatrix* MipoMatrix::createWithOnGameEndCallback(GameEndCallback callback) {
    return engine::readied(new MipoMatrix(), &MipoMatrix::initWithOnGameEndCallback, std::move(callback));
}

MipoMatrix::MipoMatrix()
    : guideInfo(std::make_unique<DeleteMipoGroupInfo>()),
      deleteGroupInfoManager(std::make_unique<DeleteMipoGroupInfoManager>()) {
    // Both keys must be entered here. isAllStartFlagReady only looks at the entries present, so
    // with an empty map it would return true and the first setter would start the board alone.
    startFlags[FLAG_MAIN] = false;
    startFlags[FLAG_MATRIX] = false;
    scheduleUpdate();
}

MipoMatrix::~MipoMatrix() {
    unscheduleUpdate();
    clearFillMipoList();
    clearMipoCells();
    // Balances the retain that each listed group holds.
    for (MipoGroup* group : groups) group->release();
    groups.clear();
}

bool MipoMatrix::initWithOnGameEndCallback(GameEndCallback callback) {
    if (!engine::Node::init()) return false;
    onGameEnd = std::move(callback);
    eventHolder.addListener("event_PuzzleHeaderMissionPhaseOK",
                            [this](engine::EventCustom*) { missionPhaseOk = true; });

    GameData* data = board_context::gameData();
    const StageMast* stage = data->rule.getStageMast();
    // Without a stage row the size falls back to 0, which still builds a grid of 4 by 4 cells.
    const int n = stage ? stage->boardId : 0;
    clearMipoCells();
    for (int i = 0; i < n + 4; ++i) {
        for (int j = 0; j < n + 4; ++j) {
            // Cuts off two opposite corners of the square index range. For a size of 3, i and j
            // run from 0 to 6, and 6 of the 49 cells are dropped, leaving 43.
            if (std::abs(i - j) > 4) continue;
            ownedCells.push_back(std::make_unique<MipoCell>());
            ownedCells.back()->initWithIndex(i, j, this);
        }
    }
    // The loops above produce the cells by i first; this puts them in order of j, then i. The
    // order matters beyond looks: findMatrix returns the first match in it, and every board-wide
    // walk follows it.
    std::stable_sort(ownedCells.begin(), ownedCells.end(),
                     [](const std::unique_ptr<MipoCell>& a, const std::unique_ptr<MipoCell>& b) {
                         const auto& x = a->getIndex();
                         const auto& y = b->getIndex();
                         return x.j != y.j ? x.j < y.j : x.i < y.i;
                     });
    // Filled only after the sort, so that both lists agree. These are plain pointers, valid as
    // long as ownedCells keeps the cells. The links and all searches below depend on this list.
    for (const auto& cell : ownedCells) cellList.push_back(cell.get());
    constructCellLink();

    mainGoalCell = data->rule.hasMipottoMipoType() ? findMatrix(0, 0) : nullptr;

    const int id = board_context::stageId();
    stageSet(board_context::stageInitRows(id), Fn());
    stageSetWall(board_context::stageWallInitRows(id));

    static const std::pair<GimmickId, GimmickId> WARP_PAIRS[] = {{112, 111}, {122, 121}, {132, 131}, {142, 141}};
    // Runs after the stage rows are set, because it searches for the outer gimmicks themselves.
    // Each pair is linked both ways, and only if both ends are found: 112 without 111 stays
    // unlinked. Since findMatrix stops at the first match, each id gives one cell.
    for (const auto& [exitId, entryId] : WARP_PAIRS) {
        auto holds = [](GimmickId g) {
            return [g](MipoCell* c) { return c->getOuterGimmick() && c->getOuterGimmick()->getGimmickId() == g; };
        };
        MipoCell* a = findMatrix(holds(exitId));
        MipoCell* b = findMatrix(holds(entryId));
        if (a && b) {
            a->setWarpPairCell(b);
            b->setWarpPairCell(a);
        }
    }

    addGimmickList = board_context::stageAddGimmickRows(id);
    if (mainGoalCell) mainGoalCell->setMainGoalCell();
    for (MipoCell* cell : cellList) {
        MipoGimmick* inner = cell->getInnerGimmick();
        // Holes get no carpet, so this has to wait until the inner gimmicks are in place.
        if (!inner || inner->getGimmickId() != GIMMICK_HOLE) cell->addCarpetSprite();
    }
    eventHolder.addMatrixAddMipoEventListener([this](int gimmickId, int mipoId, int i, int j) {
        // Coordinates outside the board, or in a cut-off corner, find no cell and the event is
        // ignored.
        if (MipoCell* cell = findMatrix(i, j)) addMipo(cell, gimmickId, mipoId);
    });
    return true;
}

// Four directions are enough for all eight links, because each match also sets the opposite link
// on the other cell. A direction without a match is set to null, which is how walks over the board
// notice its edge.
void MipoMatrix::constructCellLink() {
    struct Link {
        MipoCell* (MipoCell::*get)() const;
        void (MipoCell::*set)(MipoCell*);
        bool (MipoCell::*check)(const MipoCell*) const;
        void (MipoCell::*setReverse)(MipoCell*);
    };
    static const Link LINKS[] = {
        {&MipoCell::getFront, &MipoCell::setFront, &MipoCell::checkFront, &MipoCell::setBack},
        {&MipoCell::getLeftFront, &MipoCell::setLeftFront, &MipoCell::checkLeftFront, &MipoCell::setRightBack},
        {&MipoCell::getRightFront, &MipoCell::setRightFront, &MipoCell::checkRightFront, &MipoCell::setLeftBack},
        {&MipoCell::getRight, &MipoCell::setRight, &MipoCell::checkRight, &MipoCell::setLeft},
    };
    for (MipoCell* cell : cellList) {
        for (const Link& link : LINKS) {
            // Already linked from the other side, so the scan of the whole list is spared.
            if ((cell->*link.get)()) continue;
            MipoCell* other = nullptr;
            for (MipoCell* x : cellList) {
                if ((cell->*link.check)(x)) {
                    other = x;
                    break;
                }
            }
            (cell->*link.set)(other);
            if (other) (other->*link.setReverse)(cell);
        }
    }
}

bool MipoMatrix::isAllStartFlagReady() const {
    for (const auto& [key, ready] : startFlags)
        if (!ready) return false;
    return true;
}

// Called by both setters, so the window and the board may become ready in either order; the later
// one opens the board for taps. The current status is not looked at: with both flags up, a further
// call sets STATUS_WAIT_TAP again.
bool MipoMatrix::startIfAllReady() {
    if (!isAllStartFlagReady()) return false;
    status = STATUS_WAIT_TAP;
    return true;
}

bool MipoMatrix::setMainWndReady() {
    startFlags[FLAG_MAIN] = true;
    return startIfAllReady();
}

bool MipoMatrix::setMatrixReady() {
    startFlags[FLAG_MATRIX] = true;
    return startIfAllReady();
}

// hintedGroup is a plain pointer taken from groups, without a retain of its own, so it has to be
// dropped before that group is released. Resetting both times makes the next hint wait the full
// first interval again.
void MipoMatrix::stopHint() {
    if (hintedGroup) hintedGroup->stopMipoGuide();
    hintedGroup = nullptr;
    idleTime = 0;
    lastHintTime = 0;
}

void MipoMatrix::clearGuide() {
    stopHint();
}

void MipoMatrix::playSelectableGuide(const std::function<bool(MipoBase*)>& predicate) {
    // The idle hint is stopped first, so that it does not play on beneath the selectable guide.
    clearGuide();
    for (MipoCell* cell : cellList) cell->playSelectableGuide(predicate);
}

void MipoMatrix::stopSelectableGuide() {
    for (MipoCell* cell : cellList) cell->stopSelectableGuide(nullptr);
}

void MipoMatrix::update(float dt) {
    // Idle time grows only while the board waits for a tap and no group is being previewed. In any
    // other frame the hint is stopped and the count starts over.
    if (status == STATUS_WAIT_TAP && guideInfo->getLevelCount() == 0) {
        idleTime += dt;
    } else {
        stopHint();
    }
    if (groups.empty() || idleTime <= HINT_FIRST_SECONDS) return;
    // The cast to an unsigned type keeps the index in range even for a negative random number. A
    // number is drawn in every frame past the first interval, including those that return just
    // below, so moving this line changes how many the generator gives out.
    const size_t k = static_cast<size_t>(engine::Random::next()) % groups.size();
    if (hintedGroup) {
        // Measured from the last hint: one shown at 6.1 seconds is replaced once the idle time
        // passes 8.1. The same group may be drawn again.
        if (idleTime - lastHintTime <= HINT_NEXT_SECONDS) return;
        hintedGroup->stopMipoGuide();
    }
    hintedGroup = groups[k];
    lastHintTime = idleTime;
    hintedGroup->playMipoGuide();
}

void MipoMatrix::every(const std::function<void(MipoCell*)>& fn) const {
    for (MipoCell* cell : cellList) fn(cell);
}

void MipoMatrix::every(const std::function<void(MipoBase*)>& fn) const {
    for (MipoCell* cell : cellList) cell->every(fn);
}

// Returns the first match in list order, so among several the smallest j wins, then the smallest
// i. Null means no cell passed.
MipoCell* MipoMatrix::findMatrix(const CellPredicate& predicate) const {
    for (MipoCell* cell : cellList)
        if (predicate(cell)) return cell;
    return nullptr;
}

MipoCell* MipoMatrix::findMatrix(int i, int j) const {
    return findMatrix([i, j](MipoCell* c) { return c->getIndex().i == i && c->getIndex().j == j; });
}

std::vector<MipoCell*> MipoMatrix::findMatrixList(const CellPredicate& predicate) const {
    return findMatrixList<MipoCell*>(predicate, [](MipoCell* c) { return c; });
}

// The predicate alone decides which cells count, so it should ask for a piece; a cell without one
// would put a null into the result.
std::vector<Mipo*> MipoMatrix::findMatrixMipoList(const CellPredicate& predicate) const {
    return findMatrixList<Mipo*>(predicate, [](MipoCell* c) { return c->getMipo(); });
}

MipoCell* MipoMatrix::findMatrixRandom(const CellPredicate& predicate) const {
    std::vector<MipoCell*> list = findMatrixList(predicate);
    // Also keeps the modulo below from dividing by zero.
    if (list.empty()) return nullptr;
    return list[static_cast<size_t>(engine::Random::next()) % list.size()];
}

engine::Node* MipoMatrix::getMainWnd() const {
    engine::Node* node = getParent();
    for (int k = 0; k < 3 && node; ++k) node = node->getParent();
    return node;
}

engine::Node* MipoMatrix::getGoalSprite() const {
    return mainGoalCell ? mainGoalCell->getGoalSprite() : nullptr;
}

MipoBoss* MipoMatrix::getBoss() const {
    return bossCell ? bossCell->getBoss() : nullptr;
}

bool MipoMatrix::existBoss() const {
    return getBoss() != nullptr;
}

// Only for a board where existBoss() is true, since the boss is used without a check. The point
// lies 60 units from the boss's picture along the y axis.
engine::Vec2 MipoMatrix::getBossPos() const {
    MipoBoss* boss = getBoss();
    return boss->getMainPlayer()->getPosition() + engine::Vec2(0, 60);
}

void MipoMatrix::releaseAllShaderProgramState() {
    for (MipoCell* cell : cellList)
        if (Mipo* piece = cell->getMipo()) piece->releaseAllShaderProgramState();
}

// Destroys the cells, so the pointer lists are emptied with them. mainGoalCell, bossCell and the
// groups are not touched here and must not be used to reach a cell until they are set anew.
void MipoMatrix::clearMipoCells() {
    ownedCells.clear();
    cellList.clear();
    reservedCells.clear();
}

void MipoMatrix::clearFillMipoList() {
    fillList.clear();
    // The read position goes back together with the list, or the next refill would start partway
    // through its new entries.
    fillListIndex = 0;
}
