// Groups and the effect scans: the chain scan behind tappable groups, the hit rule that decides what joins a
// deletion's area, every special piece's effect shape, the gimmicks hit beside deleted pieces, and the tap
// and idle-hint feedback on a group.
#include "Game/Mipo/Board/MipoGroup.h"

#include <algorithm>
#include <new>

#include "Core/GimmickId.h"
#include "Engine/Base/Clock.h"
#include "Game/Mipo/Board/BoardScreen.h"
#include "Game/Mipo/Gimmick/MipoGimmick.h"
#include "Game/Mipo/Gimmick/MipoGimmickMachines.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "Game/Mipo/Piece/MipoBoss.h"
#include "Game/Mipo/Piece/MipoNotice.h"
#include "UI/UiAnime.h"

namespace {

// The guide marker of a group stands over the header's panels.
constexpr int GUIDE_NOTICE_Z = 1000;

// The steps of a line through a cell: the line along the flow runs leftBack/rightFront normally and
// leftFront/rightBack while the flow is turned; the line across the flow the other pair.
std::pair<MipoCell::ECellDirection, MipoCell::ECellDirection> lineSides(GimmickId line) {
    // On an unturned board GIMMICK_LINE_V gives along = true, which differs from isTurned() =
    // false, so the leftBack/rightFront pair is returned. Turning the flow flips the comparison
    // and so swaps the pairs of both line kinds.
    bool along = line == GIMMICK_LINE_V;
    if (along != MipoCell::isTurned()) return {MipoCell::LEFT_BACK, MipoCell::RIGHT_FRONT};
    return {MipoCell::LEFT_FRONT, MipoCell::RIGHT_BACK};
}

}  // namespace

// The tests run from the largest count down, so the first match decides: 12 gives a rainbow, 9 a
// circle, 7 GIMMICK_LINE_V, and 6 or less, zero included, gives GIMMICK_NORMAL, which stands for
// no special piece.
GimmickId superDrumIdForCount(int count) {
    if (count >= 10) return GIMMICK_RAINBOW;
    if (count == 9) return GIMMICK_CIRCLE;
    if (count == 8) return GIMMICK_LINE_H;
    if (count == 7) return GIMMICK_LINE_V;
    return GIMMICK_NORMAL;
}

std::mutex MipoGroup::combiMutex;

// Returns null when the allocation fails. The group is handed out autoreleased, so a holder that
// keeps it has to retain it.
MipoGroup* MipoGroup::create() {
    MipoGroup* group = new (std::nothrow) MipoGroup();
    if (group) group->autorelease();
    return group;
}

MipoGroup::~MipoGroup() = default;

// --- Cells ----------------------------------------------------------------------------------------------------

void MipoGroup::every(const CellFn& fn) {
    // Walks the live list, so fn must not add to the group: a push_back could invalidate the
    // running iterator.
    for (MipoCell* cell : cells) fn(cell);
}

void MipoGroup::everyMipo(const std::function<void(Mipo*)>& fn) {
    for (MipoCell* cell : cells) {
        if (Mipo* piece = cell->getMipo()) fn(piece);
    }
}

namespace {
// A cell covered by a large occupant stands for the occupant's own cell.
MipoCell* ownCell(MipoCell* cell) {
    // Falls back to the given cell when the large occupant reports no cell, so a non-null argument
    // never yields null.
    MipoBase* large = cell->getLargeGimmick();
    return large && large->getMipoCell() ? large->getMipoCell() : cell;
}
}  // namespace

// Null and duplicates are ignored. Both add and contains translate through ownCell, so two cells
// under one large occupant make one entry, and size() counts that occupant once.
void MipoGroup::add(MipoCell* cell) {
    if (!cell || contains(cell)) return;
    cells.push_back(ownCell(cell));
}

bool MipoGroup::contains(MipoCell* cell) const {
    if (!cell) return false;
    MipoCell* own = ownCell(cell);
    return std::find(cells.begin(), cells.end(), own) != cells.end();
}

// --- Chain scans ------------------------------------------------------------------------------------------------

void MipoGroup::chainStep(MipoCell* a, MipoCell* b, const Accept& accept, bool throughWalls) {
    // A neighbour that does not exist arrives as null and ends the step here. With the flag set,
    // the pair must also satisfy isNeighboring.
    if (!a || !b) return;
    if (throughWalls && !a->isNeighboring(b)) return;
    if (contains(b) || !accept(b)) return;
    // Adding b before the recursion is what ends it: a chain that comes round to b again finds it
    // through contains and stops.
    add(b);
    scanCellChain(b, accept, throughWalls);
}

void MipoGroup::scanCellChain(MipoCell* from, const Accept& accept, bool throughWalls) {
    // A large occupant is treated as one body made of its own cell, leftFront, rightFront and
    // front. Steps start from each of these parts, so neighbours that touch only the far side are
    // reached too; a part that is null is skipped.
    if (MipoBase* large = from->getLargeGimmick()) {
        MipoCell* g = large->getMipoCell();
        MipoCell* l = g->getLeftFront();
        MipoCell* r = g->getRightFront();
        MipoCell* f = g->getFront();
        chainStep(g, g->getBack(), accept, throughWalls);
        if (l) {
            for (MipoCell* b : {l->getBack(), l->getLeftBack(), l->getLeftFront(), l->getFront()})
                chainStep(l, b, accept, throughWalls);
        }
        if (r) {
            for (MipoCell* b : {r->getBack(), r->getRightBack(), r->getRightFront(), r->getFront()})
                chainStep(r, b, accept, throughWalls);
        }
        if (f) chainStep(f, f->getFront(), accept, throughWalls);
        return;
    }
    for (MipoCell* b : {from->getFront(), from->getBack(), from->getLeftFront(), from->getLeftBack(),
                        from->getRightFront(), from->getRightBack()}) {
        chainStep(from, b, accept, throughWalls);
    }
}

// The starting cell joins without a test and must hold a piece, because its id is read at once.
// Further cells join only with a deletable piece that matches this id.
void MipoGroup::scanGroupedNormalMipo(MipoCell* cell) {
    add(cell);
    int id = cell->getMipo()->getMipoId();
    scanCellChain(
        cell,
        [id](MipoCell* c) {
            Mipo* piece = c->getMipo();
            return piece && piece->isEqualNormalMipoId(id) && piece->isDeletable(nullptr);
        },
        true);
}

// Unlike the normal scan, this one compares no ids, so touching special pieces of different kinds
// form one group.
void MipoGroup::scanGroupedSuperMipo(MipoCell* cell) {
    add(cell);
    scanCellChain(
        cell,
        [](MipoCell* c) {
            Mipo* piece = c->getMipo();
            return piece && piece->isSuperMipo() && piece->isDeletable(nullptr);
        },
        true);
}

// --- Hit rules ----------------------------------------------------------------------------------------------------

void MipoGroup::scan(MipoCell* cell) {
    // A protected cell has already been claimed. Leaving here lets overlapping shapes scan the
    // same cell repeatedly without counting it again.
    if (cell->getProtectFlag()) return;
    cell->setDeleteTarget();
    cell = ownCell(cell);
    bool target = false;
    cell->every([&](MipoBase* occupant) { target = target || occupant->isDeleteTarget(); });
    if (!target) {
        // No occupant is a delete target, so the hit is only counted and the cell stays
        // unprotected: two such hits leave 2 here. If a later hit does make a target, the cell
        // moves to cells and its entry is erased below.
        hitCells[cell] += 1;
        return;
    }
    add(cell);
    std::vector<MipoCell*> protect = {cell};
    if (MipoBase* large = cell->getLargeGimmick()) {
        // Protecting the whole list makes a shape that covers several of these cells claim the
        // occupant once.
        protect = large->getMipoCellList();
    } else if (auto* eclair = dynamic_cast<MipoGimmickCreamEclair*>(cell->getInnerGimmick())) {
        // The segment that took the last topping takes its whole line with it; the other segments only show the
        // hit, so the line counts and scores once.
        const std::vector<MipoCell*> line = eclair->getCreamEclairCellList();
        if (!line.empty()) protect = line;
        for (MipoCell* c : protect) hitCells.emplace(c, 1);
    }
    for (MipoCell* c : protect) c->setProtectFlag(true);
    // This comes last because the emplace above may have entered this very cell along with its
    // line, and a cell that is in cells must not be listed as hit as well.
    hitCells.erase(cell);
}

// A deletable piece is looked at first, then the gimmicks of the cell, then a boss. Null is
// accepted, so the effect shapes can pass neighbours on without checking them.
void MipoGroup::scan(MipoCell* cell, GimmickId effect) {
    if (!cell) return;
    Mipo* piece = cell->getMipo();
    if (piece && piece->isDeletable(nullptr)) {
        GimmickId kind = piece->getGimmickId();
        // The big wave takes special pieces directly too, so it puts none of them in chainCells.
        if (effect == GIMMICK_COMBI_BIG_WAVE) {
            scan(cell);
        } else if (isLineId(kind)) {
            if (cell->getProtectFlag()) return;
            if (kind == effect) {
                // A line that meets a line of its own direction runs on through it at once.
                scan(cell);
                // The new line also runs back toward the one that met it; the protect flag on
                // cells already taken is what keeps the two from calling each other without end.
                scanLine(cell, effect);
            } else {
                // The piece is queued without being added to cells or protected, so another part
                // of the shape can still reach the cell.
                chainCells.push_back(cell);
            }
        } else if (kind == GIMMICK_CIRCLE || kind == GIMMICK_RAINBOW) {
            if (!cell->getProtectFlag()) chainCells.push_back(cell);
        } else {
            scan(cell);
        }
        return;
    }
    MipoGimmick* inner = cell->getInnerGimmick();
    MipoGimmick* outer = cell->getOuterGimmick();
    // A piece that is present but not deletable falls through to this test, so a deletable gimmick
    // in its cell takes the hit instead.
    if ((inner && inner->isDeletable(nullptr)) || (outer && outer->isDeletable(nullptr))) {
        scan(cell);
        return;
    }
    if (MipoBoss* boss = cell->getBoss(); boss && !cell->getProtectFlag()) {
        // One effect hits the boss once: its cells are claimed together.
        add(cell);
        // Later cells of the same boss then fail the protect test above, and the cell met first
        // stands for the boss in the group.
        for (MipoCell* c : boss->getMipoCellList()) c->setProtectFlag(true);
    }
}

// --- Effect shapes
// ----------------------------------------------------------------------------------------------------

void MipoGroup::scanLine(MipoCell* cell, const std::function<MipoCell*(MipoCell*)>& step, GimmickId effect) {
    // The walk begins one step away, so the origin is left to the caller. Protected or empty cells
    // do not stop the line; only a missing next cell does.
    for (MipoCell* c = step(cell); c; c = step(c)) scan(c, effect);
}

void MipoGroup::scanLine(MipoCell* cell, GimmickId line) {
    auto [first, second] = lineSides(line);
    // Structured bindings cannot be captured by name before C++20, hence the init-captures that
    // copy each side.
    scanLine(
        cell, [side = first](MipoCell* c) { return c->getLink(side); }, line);
    scanLine(
        cell, [side = second](MipoCell* c) { return c->getLink(side); }, line);
}

// The origin is scanned without an effect so that the firing piece itself is taken; with an
// effect, a special piece could end up in chainCells instead. The other shapes start the same way.
void MipoGroup::scanLineV(MipoCell* cell) {
    scan(cell);
    scanLine(cell, GIMMICK_LINE_V);
}

void MipoGroup::scanLineH(MipoCell* cell) {
    scan(cell);
    scanLine(cell, GIMMICK_LINE_H);
}

void MipoGroup::scanCircle(MipoCell* cell) {
    scan(cell);
    // Six linked neighbours and the two cells to the sides form a ring of eight; null ones are
    // dropped inside scan.
    for (MipoCell* c : {cell->getFront(), cell->getBack(), cell->getLeftFront(), cell->getLeftBack(),
                        cell->getRightFront(), cell->getRightBack(), cell->getRight(), cell->getLeft()}) {
        scan(c, GIMMICK_CIRCLE);
    }
}

void MipoGroup::scanCross(MipoCell* cell) {
    scan(cell);
    scanLine(cell, GIMMICK_LINE_V);
    scanLine(cell, GIMMICK_LINE_H);
}

void MipoGroup::scanBigCross(MipoCell* cell) {
    scanCross(cell);
    // The combination's id never equals a piece's line id, so line pieces met on these walks are
    // queued in chainCells, whereas scanCross runs on through lines of its own direction.
    scanLine(
        cell, [](MipoCell* c) { return c->getFront(); }, GIMMICK_COMBI_BIG_CROSS);
    scanLine(
        cell, [](MipoCell* c) { return c->getBack(); }, GIMMICK_COMBI_BIG_CROSS);
    scan(cell->getRight(), GIMMICK_COMBI_BIG_CROSS);
    scan(cell->getLeft(), GIMMICK_COMBI_BIG_CROSS);
}

void MipoGroup::scanBigCircle(MipoCell* cell, const std::vector<MipoCell*>& boardCells) {
    scan(cell);
    const MipoCellIndex& at = cell->getIndex();
    for (MipoCell* x : boardCells) {
        Mipo* piece = x->getMipo();
        bool side = x == cell->getRight() || x == cell->getLeft();
        // A deletable circle directly to the right or left is taken at once; scanned with the
        // effect it would be queued in chainCells.
        if (side && piece && piece->getGimmickId() == GIMMICK_CIRCLE && piece->isDeletable(nullptr)) {
            scan(x);
        } else if (std::abs(at.i - x->getIndex().i) <= 2 && std::abs(at.j - x->getIndex().j) <= 2) {
            // Two index steps each way make a square of at most 25 cells: from i = 4, j = 4 the
            // cell i = 6, j = 2 is inside and i = 7, j = 4 is outside.
            scan(x, GIMMICK_COMBI_BIG_CIRCLE);
        }
    }
}

void MipoGroup::scanBigWave(MipoCell* cell, const std::vector<MipoCell*>& boardCells) {
    scan(cell);
    for (MipoCell* x : boardCells) scan(x, GIMMICK_COMBI_BIG_WAVE);
}

void MipoGroup::scanRainbow(MipoCell* cell, const std::vector<MipoCell*>& boardCells, bool withNeighborGimmicks) {
    scan(cell);
    // Without a piece on the cell the search runs with id 0, both for matching pieces and for the
    // gimmicks beside them.
    int id = cell->getMipo() ? cell->getMipo()->getMipoId() : 0;
    for (MipoCell* x : boardCells) {
        Mipo* piece = x->getMipo();
        if (piece && piece->isEqualNormalMipoId(id)) scan(x, GIMMICK_RAINBOW);
    }
    // This has to follow the loop, because it looks beside the pieces collected in cells so far.
    if (withNeighborGimmicks) scanNeighborGimmick(id);
}

void MipoGroup::scanDeleteNormalMipo(MipoCell* cell) {
    scanGroupedNormalMipo(cell);
    // The tapped group's cells are claimed directly instead of through scan, and before the
    // neighbours are examined, so a scan that comes back to one of them finds it protected.
    for (MipoCell* c : cells) {
        c->setDeleteTarget();
        c->setProtectFlag(true);
    }
    scanNeighborGimmick(cell->getMipo()->getMipoId());
}

void MipoGroup::scanNeighborGimmick(int mipoId) {
    // The scan below appends to cells, which would invalidate a loop over it. The copy also keeps
    // gimmicks taken here from passing the hit on to their own neighbours.
    std::vector<MipoCell*> copy = cells;
    for (MipoCell* c : copy) {
        Mipo* piece = c->getMipo();
        if (!piece || !piece->isDeletable(nullptr)) continue;
        // The gimmicks met belong to this piece alone: a gimmick beside two deleted pieces is hit twice.
        std::vector<MipoGimmick*> met;
        for (MipoCell* n : c->getNeighborCellList(nullptr, true)) {
            MipoGimmick* g = n->getDeletableGimmick();
            if (!g || !g->isDeletableOnNeighborMipoDeletedNormal(mipoId, c)) continue;
            if (std::find(met.begin(), met.end(), g) != met.end()) continue;
            met.push_back(g);
            scan(n);
        }
    }
}

void MipoGroup::scanEffect(MipoCell* cell, GimmickId effect, bool tap, const std::vector<MipoCell*>& boardCells) {
    // The tap flag matters for a normal piece alone: a tap takes its whole group, otherwise just
    // the one cell is scanned. Ids without a case are treated as a single-cell hit as well.
    switch (effect) {
        case GIMMICK_NORMAL:
            if (tap) {
                scanDeleteNormalMipo(cell);
            } else {
                scan(cell);
            }
            return;
        case GIMMICK_CIRCLE:
        case GIMMICK_COMBI_RAINBOW_CIRCLE:
            scanCircle(cell);
            return;
        case GIMMICK_LINE_V:
        case GIMMICK_COMBI_RAINBOW_LINE_V:
            scanLineV(cell);
            return;
        case GIMMICK_LINE_H:
        case GIMMICK_COMBI_RAINBOW_LINE_H:
            scanLineH(cell);
            return;
        case GIMMICK_RAINBOW:
        case GIMMICK_ITEM_RAINBOW_DRUM:
            scanRainbow(cell, boardCells, true);
            return;
        case GIMMICK_COMBI_CROSS:
            scanCross(cell);
            return;
        case GIMMICK_COMBI_BIG_CIRCLE:
            scanBigCircle(cell, boardCells);
            return;
        case GIMMICK_COMBI_BIG_CROSS:
        case GIMMICK_ITEM_SNOW_DRUM:
            scanBigCross(cell);
            return;
        case GIMMICK_COMBI_BIG_WAVE:
            scanBigWave(cell, boardCells);
            return;
        default:
            scan(cell);
            return;
    }
}

GimmickId MipoGroup::getDestinationSuperDrumId() {
    int k = 0;
    for (MipoCell* c : cells) {
        Mipo* piece = c->getMipo();
        // Special and undeletable pieces do not count: nine normal pieces of which one is not
        // deletable give 8, and so GIMMICK_LINE_H.
        if (piece && piece->getGimmickId() == GIMMICK_NORMAL && piece->isDeletable(nullptr)) ++k;
    }
    return superDrumIdForCount(k);
}

// --- Tap feedback and idle hint
// ----------------------------------------------------------------------------------------

void MipoGroup::select(MipoCell* tapped, MipoBoss* boss) {
    selected = true;
    auto tapDeletable = [](MipoBase* occupant) {
        if (occupant->isDeletable(nullptr)) occupant->playMipoTap();
    };
    for (MipoCell* c : cells) {
        Mipo* piece = c->getMipo();
        // Only the tapped normal piece announces the special piece the group would make. This
        // branch bypasses every(), so the outer gimmick of the cell is handled separately below.
        if (c == tapped && piece && piece->getGimmickId() == GIMMICK_NORMAL) {
            GimmickId d = getDestinationSuperDrumId();
            if (d == GIMMICK_NORMAL) {
                piece->playMipoTap();
            } else {
                piece->playMipoTapNotice(d);
            }
            if (MipoGimmick* outer = c->getOuterGimmick(); outer && outer->isDeletable(nullptr)) outer->playMipoTap();
        } else {
            c->every(tapDeletable);
        }
    }
    for (auto& [c, hits] : hitCells) c->every(tapDeletable);
    selectedBoss = boss;
    if (boss) boss->playMipoTap();
}

void MipoGroup::unSelect() {
    // Does nothing unless select ran before. The stop goes to occupants without the deletable test
    // that select applies.
    if (!selected) return;
    selected = false;
    for (MipoCell* c : cells) c->everyWithoutWall([](MipoBase* occupant) { occupant->playMipoStop(); });
    for (auto& [c, hits] : hitCells) c->every([](MipoBase* occupant) { occupant->playMipoStop(); });
    if (selectedBoss) {
        selectedBoss->playMipoStop();
        selectedBoss = nullptr;
    }
}

void MipoGroup::playMipoGuide() {
    // The group must not be empty, since front() on an empty vector is undefined. The first cell's
    // piece decides the kind of guide for the whole group.
    Mipo* first = cells.front()->getMipo();
    if (first && first->isSuperMipo()) {
        everyMipo([](Mipo* piece) { piece->playMipoGuide2(); });
        return;
    }
    GimmickId d = getDestinationSuperDrumId();
    if (d == GIMMICK_NORMAL) {
        everyMipo([](Mipo* piece) { piece->playMipoGuide1(); });
        return;
    }
    everyMipo([](Mipo* piece) { piece->playMipoGuide2(); });
    // Casting before the modulo makes the number unsigned, so the index stays within 0 to size() -
    // 1 even for a negative draw.
    MipoCell* drawn = cells[static_cast<size_t>(engine::Random::next()) % cells.size()];
    if (Mipo* piece = drawn->getMipo()) {
        notice = MipoNotice::createWithGimmickMipoId(d, piece->getMipoId());
        if (notice) {
            // The group holds its own reference to the marker; stopMipoGuide gives it back.
            notice->retain();
            // The marker stands on the stage header where the piece's picture is: the picture moves inside
            // the piece's node, which itself stays at the board's origin.
            engine::Node* picture = piece->getMainPlayer();
            const engine::Vec2 local = picture ? picture->getPosition() : engine::Vec2();
            notice->setPosition(piece->getPosition() + local);
            BoardHeader* header = BoardHeader::shown();
            if (header && piece->getParent())
                header->pinNotice(notice, piece->convertToWorldSpace(local), GUIDE_NOTICE_Z);
        }
    }
}

void MipoGroup::stopMipoGuide() {
    // The pointer is cleared after the release, so a second call skips this part and only stops
    // the pieces.
    if (notice) {
        notice->removeFromParent();
        notice->release();
        notice = nullptr;
    }
    everyMipo([](Mipo* piece) { piece->stopMipoGuide(); });
}
