// Filling the board for the stage in play: occupants from master rows, walls between cells, the pieces that
// pre-stage items and the fest balloon bring, one guaranteed pair, random pieces on every other free cell, and
// the start gimmicks last. Also the operations that put one occupant on one cell, with or without its pop-up.
#include <cstdlib>

#include "Core/AudioManager.h"
#include "Core/GameManager.h"
#include "Data/Info/BossInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/GimmickInfo.h"
#include "Data/Info/StageInfo.h"
#include "Data/Mast/StageSetMast.h"
#include "Data/Mast/StageSetWallMast.h"
#include "Engine/Base/Clock.h"
#include "Engine/Base/Log.h"
#include "Game/Mipo/Board/MipoCell.h"
#include "Game/Mipo/Board/MipoMatrix.h"
#include "Game/Mipo/Board/MipoMatrixContext.h"
#include "Game/Mipo/Gimmick/MipoGimmick.h"
#include "Game/Mipo/Gimmick/MipoGimmickMachines.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "Game/Mipo/Piece/MipoBoss.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace {
constexpr int FALL_SOUND_DELAY_FRAMES = 10;

bool isPieceId(GimmickId id) {
    return id == GIMMICK_NORMAL || isSpecialPieceId(id);
}
// Ids that add and popUp answer with null. Walking pieces and the boss are placed by stageSet
// itself, which has the mission or boss data they need.
bool addsNothing(GimmickId id) {
    return id == GIMMICK_NONE || isWalkingId(id) || id == GIMMICK_BOSS || isCombiId(id);
}
GimmickId randomLineId() {
    return CommonUtil::RandomBool() ? GIMMICK_LINE_V : GIMMICK_LINE_H;
}

void playFallSoundLater(engine::Node* node) {
    CommonUtil::DelayFrame(
        node, [] { AudioManager::getInstance()->playSE(AudioManager::SE_MIPOMIPOFALL); }, FALL_SOUND_DELAY_FRAMES);
}

// A missing occupant or player counts as 0 frames, so comparing lengths in stageSet needs no null
// checks.
int frameCountOf(MipoBase* occupant) {
    UiAnime* player = occupant ? occupant->getMainPlayer() : nullptr;
    return player ? player->getFrameCount() : 0;
}

// The cells a row keeps out of the start candidates.
bool rowCovers(const StageSetMast* row, int i, int j) {
    // The left index is compared with i and the right index with j; the same pairing is used by
    // findMatrix in stageSet.
    const int a = row->initialLeftIndex;
    const int b = row->initialRightIndex;
    const GimmickId id = row->gimmickId;
    if (i == a && j == b) return true;
    GimmickInfo* info = GimmickInfo::getInstance();
    // A cream of level n runs down over n cells, an eclair of level m across over m.
    int cream = 0, eclair = 0;
    // The row's own cell matched above, so only the rest is tested. A cream of 3 at (2, 5) adds
    // (3, 5) and (4, 5); an eclair of 3 there adds (2, 6) and (2, 7).
    if (info->isCreamEclairGimmick(id, cream, eclair))
        return cream ? j == b && i > a && i <= a + cream - 1 : i == a && j > b && j <= b + eclair - 1;
    // A large gimmick takes a block of two by two with the row's cell at the lowest indices: at
    // (2, 5) it also covers (3, 5), (2, 6) and (3, 6).
    if (info->isLargeGimmick(id)) return (i == a + 1 && j == b) || (i == a && j == b + 1) || (i == a + 1 && j == b + 1);
    return false;
}
}  // namespace

// Ties the new piece's tap, select and unselect events to this board, then returns what the cell
// holds as its piece.
Mipo* MipoMatrix::addMipo(MipoCell* cell, GimmickId id, int mipoId) {
    cell->addMipo([this](MipoBase* m) { mipoOnTapped(m); }, [this](MipoBase* m) { mipoOnSelected(m); },
                  [this](MipoBase* m) { mipoOnUnSelected(m, false); }, id, mipoId);
    return cell->getMipo();
}

Mipo* MipoMatrix::addMipo(MipoCell* cell) {
    return addMipo(cell, 1, StageInfo::getInstance()->getRandomLottedMipoId());
}

// Accepts null, so the result of a factory can be passed straight in. Cotton candy is counted here
// because gimmickRefresh compares that number at the end of a move; a cotton candy put on a cell
// by another route has to be counted there, as the spreading code does.
MipoGimmick* MipoMatrix::addGimmick(MipoCell* cell, MipoGimmick* gimmick) {
    if (!gimmick) return nullptr;
    gimmick->setTapCallback([this](MipoBase* m) { mipoOnTapped(m); });
    cell->addGimmick(gimmick);
    if (gimmick->getGimmickId() == GIMMICK_COTTON_CANDY) ++cottonCandyCount;
    return gimmick;
}

MipoGimmick* MipoMatrix::addGimmick(MipoCell* cell, GimmickId id) {
    return addGimmick(cell, MipoGimmick::createWithGimmickId(id));
}

MipoGimmick* MipoMatrix::addGimmick(MipoCell* cell, GimmickId id, int mipoId, int value) {
    return addGimmick(cell, MipoGimmick::createWithVariables(id, mipoId, value));
}

// Picks the slot by id: pieces go through addMipo, the rest through addGimmick. popUp below makes
// the same choice, so a new kind of id has to be handled in both.
MipoBase* MipoMatrix::add(MipoCell* cell, GimmickId id, int mipoId, int value) {
    if (addsNothing(id)) return nullptr;
    if (isPieceId(id)) return addMipo(cell, id, mipoId);
    // The random line is settled to vertical or horizontal here; the placeholder id itself does
    // not reach the cell.
    if (id == GIMMICK_RANDOM_LINE) return addMipo(cell, randomLineId(), mipoId);
    return addGimmick(cell, id, mipoId, value);
}

// Returns null for ids that add nothing, and completion is not run then; a caller that waits for
// it must check the result.
MipoBase* MipoMatrix::popUp(MipoCell* cell, GimmickId id, int mipoId, int value, Fn completion) {
    if (addsNothing(id)) return nullptr;
    if (isPieceId(id)) return popUpMipo(cell, id, mipoId, std::move(completion));
    if (id == GIMMICK_RANDOM_LINE) return popUpMipo(cell, randomLineId(), mipoId, std::move(completion));
    return popUpGimmick(cell, id, mipoId, value, std::move(completion));
}

Mipo* MipoMatrix::popUpMipo(MipoCell* cell, GimmickId id, int mipoId, Fn completion) {
    // The old occupants leave the cell's slots first. shootOut detaches them at once and delays
    // only their flight, so the new piece can enter straight away.
    shootOut(cell->getMipo(), 0.3f);
    shootOut(cell->getInnerGimmick(), 0.3f);
    Mipo* piece = addMipo(cell, id, mipoId);
    if (piece) piece->popUp(std::move(completion));
    return piece;
}

// Clears the cells the gimmick will cover, adds it, and pops it up. A cream or eclair is built
// from several gimmicks, one per covered cell, where the first is the head and alone carries
// completion.
MipoGimmick* MipoMatrix::popUpGimmick(MipoCell* cell, GimmickId id, int mipoId, int value, Fn completion) {
    MipoGimmick* gimmick = MipoGimmick::createWithVariables(id, mipoId, value);
    if (!gimmick) return nullptr;
    const bool creamEclair = GimmickInfo::getInstance()->isCreamEclairGimmick(id);
    std::vector<MipoCell*> covered;
    if (creamEclair) {
        auto* head = dynamic_cast<MipoGimmickCreamEclair*>(gimmick);
        // The head cell is set before the list is asked for, since the head works out its covered
        // cells from its own state.
        if (head) head->setHeadCell(cell);
        covered = head ? head->getCreamEclairCellList() : std::vector<MipoCell*>{cell};
    } else {
        covered = gimmick->getMipoCellList(cell);
    }
    for (MipoCell* c : covered) {
        // Outer and inner gimmicks share a cell, so an outer one replaces only the outer gimmick
        // and leaves the piece or inner gimmick beneath it.
        if (gimmick->isOuter()) {
            shootOut(c->getOuterGimmick(), 0.3f);
        } else {
            shootOut(c->getMipo(), 0.3f);
            shootOut(c->getInnerGimmick(), 0.3f);
        }
    }
    addGimmick(cell, gimmick);
    if (creamEclair) {
        gimmick->popUp(std::move(completion), 6);
        for (size_t k = 1; k < covered.size(); ++k) {
            // Value 2 marks the last part and 1 those between. With four covered cells the head
            // stands on index 0, indices 1 and 2 get 1, and index 3 gets 2. The parts share the
            // head's cell as their reference.
            MipoGimmick* part = MipoGimmick::createWithVariables(id, mipoId, k + 1 == covered.size() ? 2 : 1);
            if (auto* segment = dynamic_cast<MipoGimmickCreamEclair*>(part)) segment->setHeadCell(cell);
            addGimmick(covered[k], part);
            if (part) part->popUp(Fn([] {}), 6);
        }
    } else {
        gimmick->popUp(std::move(completion));
    }
    return gimmick;
}

// Detaches an occupant now and lets it fly off after the delay. Null is accepted so callers can
// pass a slot unchecked, and a hole stays where it is.
void MipoMatrix::shootOut(MipoBase* occupant, float delay) {
    if (!occupant || occupant->getGimmickId() == GIMMICK_HOLE) return;
    occupant->clearCell();
    // Holds the occupant through the delay, when no cell refers to it any more; self then holds it
    // through the flight until it is removed from its parent.
    engine::RefPtr<MipoBase> keep(occupant);
    CommonUtil::Delay(
        occupant,
        [keep] {
            MipoBase* o = keep.get();
            engine::RefPtr<MipoBase> self(o);
            o->shootOut([self] { self->removeFromParent(); });
        },
        delay);
}

// Places rows in three passes: the rows themselves, then balloons whose cell was taken, then
// pieces inside empty doughnuts. Groups are rebuilt once after that. Completion is handed to one
// occupant, the boss if this call placed it, otherwise the one with the longest animation.
void MipoMatrix::stageSet(const std::vector<StageSetMast*>& rows, Fn completion) {
    if (rows.empty()) {
        if (completion) completion();
        return;
    }
    MipoBase* longest = nullptr;
    bool bossPlaced = false;
    // The strict comparison keeps the first of two equally long occupants. Stage-init gimmicks are
    // left out, so if nothing else was placed completion does not wait for them.
    auto considerLongest = [&](MipoBase* occupant, GimmickId id) {
        if (!occupant || GimmickInfo::getInstance()->isStageInitGimmick(id)) return;
        if (!longest || frameCountOf(occupant) > frameCountOf(longest)) longest = occupant;
    };
    std::vector<StageSetMast*> balloons;
    StageInfo* stage = StageInfo::getInstance();
    for (StageSetMast* row : rows) {
        MipoCell* cell = findMatrix(row->initialLeftIndex, row->initialRightIndex);
        if (!cell) {
            engine::warn("MipoMatrix::stageSet: gimmick %d names cell (%d, %d), which is not on this board; skipped",
                         row->gimmickId, row->initialLeftIndex, row->initialRightIndex);
            continue;
        }
        const GimmickId id = row->gimmickId;
        if (id == GIMMICK_NONE) {
            // The mark makes startCandidates pass over this cell, so neither the random fill nor
            // the reserved items use it.
            cell->setInitialEmptyCell(true);
        } else if (isWalkingId(id)) {
            const auto* mission = board_context::gameData()->getNextMipottoMipoTypeMissionData(id);
            // A walking piece takes its colour from the next mission for its id; with no such
            // mission left, the row places nothing.
            if (!mission) continue;
            Mipo* piece = popUpMipo(cell, id, mission->mipoId, Fn());
            EventManager::dispatchAppearMipottoMipoEvent(mission->mipoId, row->initialLeftIndex,
                                                         row->initialRightIndex);
            considerLongest(piece, id);
        } else if (id >= GIMMICK_BALLOON && id <= GIMMICK_BALLOON_LAST) {
            // A balloon does not replace an inner gimmick. It waits until the other rows are
            // placed, so that the choice of a neighbouring cell is made on the finished layout.
            if (cell->getInnerGimmick()) {
                balloons.push_back(row);
                continue;
            }
            considerLongest(popUp(cell, id, stage->getLottedMipoId(row->mipoIndex), row->value, Fn()), id);
        } else if (id == GIMMICK_BOSS) {
            // Hit points and moves come from the boss's own row; without it the boss would fall at the first
            // refill and clear the stage unasked.
            if (!GameManager::getInstance()->getBossInfo()->bossMastMap.find(row->bossId)) {
                engine::warn("MipoMatrix::stageSet: boss %d at (%d, %d) has no boss row; not placed", row->bossId,
                             row->initialLeftIndex, row->initialRightIndex);
                continue;
            }
            bossCell = cell;
            cell->addBoss(row->bossId);
            bossPlaced = true;
        } else {
            MipoBase* occupant = popUp(cell, id, stage->getLottedMipoId(row->mipoIndex), row->value, Fn());
            // Hands the occupant its own row, for settings beyond the id, piece id and value
            // passed to popUp.
            if (occupant) occupant->setUniqueStageInfo(row);
            considerLongest(occupant, id);
        }
    }
    for (StageSetMast* row : balloons) {
        MipoCell* cell = findMatrix(row->initialLeftIndex, row->initialRightIndex);
        // The balloon goes to a random normal cell around its named one; if there is none, it is
        // not placed.
        MipoCell* target = cell ? cell->getRandomNormalCellFromAround() : nullptr;
        if (!cell || !target) continue;
        considerLongest(popUp(target, row->gimmickId, stage->getLottedMipoId(row->mipoIndex), row->value, Fn()),
                        row->gimmickId);
    }
    for (StageSetMast* row : rows) {
        if (row->gimmickId != GIMMICK_DOUGHNUT) continue;
        MipoCell* cell = findMatrix(row->initialLeftIndex, row->initialRightIndex);
        // A doughnut is an outer gimmick, so its cell can still be empty inside. It gets a random
        // piece unless an earlier row already put something there.
        if (cell && !cell->hasInner()) popUpMipo(cell, 1, stage->getRandomLottedMipoId(), Fn());
    }
    refreshGroup();
    // bossPlaced limits this to the call that placed the boss, because bossCell outlives the call
    // and stageSet runs more than once for a stage.
    if (bossPlaced && bossCell && bossCell->getBoss()) {
        MipoBoss* boss = bossCell->getBoss();
        // In mission phase 1 the boss pops up; in other phases it plays its landing. Either way
        // the animation receives completion, or an empty function if there is none.
        if (board_context::gameData()->getMissionPhase() == 1) {
            boss->popUp(completion ? std::move(completion) : Fn([] {}));
        } else {
            boss->playLanding(completion ? std::move(completion) : Fn([] {}));
        }
    } else if (longest) {
        // The occupant with the most frames carries completion, so that the shorter animations
        // have ended by the time it runs.
        longest->popUp(completion ? std::move(completion) : Fn([] {}));
        playFallSoundLater(this);
    } else if (completion) {
        completion();
    }
}

// The two cells must differ by exactly one in exactly one index: (2, 3) and (2, 4) give a wall,
// while (2, 3) and (3, 4), or the same cell twice, give null.
MipoGimmick* MipoMatrix::addWall(StageSetWallMast* row) {
    const int i1 = row->initialLeftIndex1, j1 = row->initialRightIndex1;
    const int i2 = row->initialLeftIndex2, j2 = row->initialRightIndex2;
    const bool alongJ = std::abs(i1 - i2) == 0 && std::abs(j1 - j2) == 1;
    const bool alongI = std::abs(i1 - i2) == 1 && std::abs(j1 - j2) == 0;
    if (!alongI && !alongJ) return nullptr;
    MipoCell* first = findMatrix(i1, j1);
    MipoCell* second = findMatrix(i2, j2);
    // One missing cell is allowed, which is how a wall stands on the board's edge; only a wall
    // with no cell on either side is refused.
    if (!first && !second) {
        engine::warn(
            "MipoMatrix::addWall: wall %d between (%d, %d) and (%d, %d) touches no cell of this board; skipped",
            row->gimmickId, i1, j1, i2, j2);
        return nullptr;
    }
    MipoGimmick* wall = MipoGimmick::createWithGimmickForImageOnly(row->gimmickId);
    if (!wall) return nullptr;
    if (auto* typed = dynamic_cast<MipoGimmickWallBase*>(wall)) typed->setWallType(row->setType);
    // Both cells hold the same wall object, each told the indices of the cell across it. Code that
    // goes through the cells therefore meets such a wall twice, as gimmickRefreshWall allows for.
    if (first) first->addWall(wall, i2, j2);
    if (second) second->addWall(wall, i1, j1);
    wall->resetPosition();
    wall->updateLocalZOrder();
    return wall;
}

void MipoMatrix::stageSetWall(const std::vector<StageSetWallMast*>& rows) {
    for (StageSetWallMast* row : rows)
        if (MipoGimmick* wall = addWall(row)) wall->playMipoStopForImage();
    // Corners need a second pass, since a cell's two back walls may come from different rows. A
    // cell with walls on both its right back and left back gets a corner piece at its back.
    for (MipoCell* cell : cellList) {
        MipoGimmick* rightBack = cell->getWall(MipoCell::RIGHT_BACK);
        if (!rightBack || !cell->getWall(MipoCell::LEFT_BACK)) continue;
        MipoCell* back = cell->getBack();
        // If the cell behind has a wall on either front side, no corner is added. At the board's
        // edge there is no cell behind, and the corner is added.
        if (back && (back->hasWall(MipoCell::RIGHT_FRONT, false) || back->hasWall(MipoCell::LEFT_FRONT, false)))
            continue;
        MipoGimmick* corner = MipoGimmick::createWithGimmickForImageOnly(rightBack->getGimmickId());
        if (!corner) continue;
        cell->addWall(corner, MipoCell::BACK);
        corner->resetPosition();
        corner->updateLocalZOrder();
        corner->playMipoStopForImage();
    }
}

// Free cells for random pieces or items: nothing inside, not marked empty, not a goal cell and not
// reserved. The filter decides which rows also keep their covered cells out, so the same rows can
// give different candidates for items and for the fill.
std::vector<MipoCell*> MipoMatrix::startCandidates(const std::vector<StageSetMast*>& allRows,
                                                   const std::function<bool(GimmickId)>& filter) const {
    return findMatrixList([&](MipoCell* cell) {
        if (cell->hasInner() || cell->getInitialEmptyCell() || cell->isGoalTypeCell()) return false;
        if (std::find(reservedCells.begin(), reservedCells.end(), cell) != reservedCells.end()) return false;
        const auto& index = cell->getIndex();
        for (const StageSetMast* row : allRows)
            if (filter(row->gimmickId) && rowCovers(row, index.i, index.j)) return false;
        return true;
    });
}

// Draws a random cell and removes it from the caller's list, so that it cannot be drawn twice. The
// list must not be empty, as its size is the divisor.
MipoCell* MipoMatrix::drawCell(std::vector<MipoCell*>& cells) const {
    const size_t k = static_cast<size_t>(engine::Random::next()) % cells.size();
    MipoCell* cell = cells[k];
    cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(k));
    return cell;
}

// The order matters: placed rows come first so their cells count as occupied, then items reserve
// cells, then the pair is set, then the remaining cells are filled. The start rows follow when the
// last filled piece has popped up, and completion comes after them.
void MipoMatrix::initStageSet(const std::vector<StageSetMast*>& allRows, const std::vector<StageSetMast*>& pieceRows,
                              const std::vector<StageSetMast*>& startRows, bool itemFlag, Fn completion) {
    GimmickInfo* info = GimmickInfo::getInstance();
    // For items and the pair, a row keeps its cells if its gimmick is not outer, or is outer and
    // blocking. Cells under a non-blocking outer gimmick stay available.
    auto itemFilter = [info](GimmickId id) { return !info->isOuterGimmick(id) || info->isBlocking(id); };
    // The general fill leaves out only the cells of walking pieces. Cells of other start gimmicks
    // do receive random pieces, which popUp later shoots out when the gimmick arrives.
    auto fillFilter = [](GimmickId id) { return isWalkingId(id); };
    GameData* data = board_context::gameData();
    StageInfo* stage = StageInfo::getInstance();

    stageSet(pieceRows, Fn());

    const int balloons = board_context::festBalloonCount();
    // Without the item flag (tutorial presets, the re-deal) nothing is reserved: only the start sequence would
    // place pieces there, and it does not run for them.
    if (itemFlag && (data->useLineCircle() || data->useRainbow() || balloons >= 1)) {
        std::vector<MipoCell*> candidates = startCandidates(allRows, itemFilter);
        // Draws nothing once the candidates run out, so fewer cells than items may be reserved.
        auto reserve = [&] {
            if (!candidates.empty()) reservedCells.push_back(drawCell(candidates));
        };
        // Two cells, one for the line piece and one for the circle.
        if (data->useLineCircle()) {
            reserve();
            reserve();
        }
        if (data->useRainbow()) reserve();
        balloonPending = false;
        if (balloons >= 1) {
            // Tested before the reservation: with no candidate left, the flag tells the start
            // sequence to leave the balloon out.
            if (candidates.empty()) balloonPending = true;
            reserve();
        }
    }

    std::vector<MipoCell*> pairCandidates = startCandidates(allRows, itemFilter);
    while (!pairCandidates.empty()) {
        const size_t k = static_cast<size_t>(engine::Random::next()) % pairCandidates.size();
        MipoCell* x = pairCandidates[k];
        MipoCell* y = nullptr;
        // Takes the first candidate that touches x. If there is none, x is dropped and another is
        // drawn, so the loop ends with a pair or an empty list; in the latter case no pair is
        // guaranteed.
        for (MipoCell* c : pairCandidates) {
            if (c != x && x->isNeighboring(c)) {
                y = c;
                break;
            }
        }
        if (!y) {
            pairCandidates.erase(pairCandidates.begin() + static_cast<std::ptrdiff_t>(k));
            continue;
        }
        Mipo* pieceY = addMipo(y, 1, stage->getRandomLottedMipoId());
        Mipo* pieceX = addMipo(x, 1, stage->getRandomLottedMipoId());
        // Copies the neighbour's piece id after both were drawn at random, which gives the board
        // two touching pieces of the same kind.
        pieceX->setMipoId(pieceY->getMipoId(), 1);
        pieceY->popUp(Fn([] {}));
        pieceX->popUp(Fn([] {}));
        break;
    }

    // Computed after the pair was added, so its two cells are now occupied and left out, as are
    // the reserved ones.
    std::vector<MipoCell*> fill = startCandidates(allRows, fillFilter);
    Fn start = [this, startRows, completion = std::move(completion)] { stageSet(startRows, completion); };
    // With no piece to fill in, no pop-up would ever call start, so it is called directly.
    if (fill.empty()) {
        start();
        return;
    }
    for (size_t k = 0; k < fill.size(); ++k) {
        Mipo* piece = addMipo(fill[k], 1, stage->getRandomLottedMipoId());
        // The last piece in the list carries start; the others get an empty function.
        piece->popUp(k + 1 == fill.size() ? start : Fn([] {}));
    }
    playFallSoundLater(this);
}

// Deals the stage from its master rows, with the items switched on. The items themselves are
// placed by startSequence, which runs as the completion of the start rows and uses the cells
// reserved earlier.
void MipoMatrix::initStageSet(Fn completion) {
    const int id = board_context::stageId();
    GameData* data = board_context::gameData();
    auto startSequence = [this, completion = std::move(completion), data] {
        // Reports the board as ready before the caller's completion runs, whether or not an item
        // was placed.
        Fn done = [this, completion] {
            startFlags["matrix"] = true;
            startIfAllReady();
            if (completion) completion();
        };
        struct Placement {
            std::function<void(MipoCell*, Fn)> place;
        };
        // The conditions and their order mirror the reservations in initStageSet; a new item needs
        // a reservation there and an entry here.
        std::vector<Placement> items;
        if (data->useLineCircle()) {
            items.push_back({[this](MipoCell* c, Fn fn) { popUpMipo(c, randomLineId(), 0, std::move(fn)); }});
            items.push_back({[this](MipoCell* c, Fn fn) { popUpMipo(c, GIMMICK_CIRCLE, 0, std::move(fn)); }});
        }
        if (data->useRainbow())
            items.push_back({[this](MipoCell* c, Fn fn) {
                popUpMipo(c, GIMMICK_RAINBOW, StageInfo::getInstance()->getRandomLottedMipoId(), std::move(fn));
            }});
        const int balloons = board_context::festBalloonCount();
        if (balloons >= 1 && !balloonPending)
            items.push_back({[this, balloons](MipoCell* c, Fn fn) {
                // The balloon's id is offset by the count: a count of 2 gives GIMMICK_BALLOON + 2.
                popUpGimmick(c, GIMMICK_BALLOON + balloons, 0, 0, std::move(fn));
            }});
        // Each item takes the last reserved cell; one without a cell is not placed.
        std::vector<std::pair<MipoCell*, const Placement*>> placed;
        // With four items and four reserved cells, the line piece gets the cell reserved last and
        // the balloon the first. With two cells, the line and circle are placed and the rest are
        // left out. The stored pointers stay valid because items no longer grows.
        for (const Placement& item : items) {
            if (reservedCells.empty()) break;
            placed.emplace_back(reservedCells.back(), &item);
            reservedCells.pop_back();
        }
        for (size_t k = 0; k < placed.size(); ++k)
            placed[k].second->place(placed[k].first, k + 1 == placed.size() ? done : Fn([] {}));
        if (!placed.empty()) {
            playFallSoundLater(this);
        } else {
            // Without a placed item no pop-up would call done, and the board would not report
            // itself ready.
            done();
        }
        // The items now stand on their cells, so the groups are rebuilt to take them into account,
        // without waiting for the pop-ups.
        refreshGroup();
    };
    initStageSet(board_context::stageRows(id, 1), board_context::stageMipoRows(id, 1),
                 board_context::stageStartRows(id), true, startSequence);
}
