// The fill guide shown while a group is pressed: arrows along the paths that pieces will take once the
// pressed group is deleted, and a nudge on every piece that will move.
#include <map>

#include "Core/Printed.h"
#include "Game/Mipo/Board/DeleteMipoGroupInfo.h"
#include "Game/Mipo/Board/MipoCell.h"
#include "Game/Mipo/Board/MipoGroup.h"
#include "Game/Mipo/Board/MipoMatrix.h"
#include "Game/Mipo/Gimmick/MipoGimmick.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "UI/UiAnime.h"

namespace {

// The guide is a forecast and moves no occupant to another cell. playFillGuide takes guideInfo as
// the cells the press would delete, walks backward from each movable occupant to find where it
// would land, and draws that route with start, middle and end arrows. The nudged occupants and the
// arrow nodes are appended to fillGuideMipos and fillGuideNodes, which are not emptied here.
const char* const GUIDE_DATA = "ui_puzzle";
const char* const ARROW_START = "anm_guide_arrow/arrow_%s_1";
const char* const ARROW_MIDDLE = "anm_guide_arrow/arrow_%s_2";
const char* const ARROW_END = "anm_guide_arrow/arrow_%s_3";

bool isOpen(MipoCell* cell) {
    MipoGimmick* outer = cell->getOuterGimmick();
    return !outer || !outer->isBlocking();
}

bool movesWithRefill(MipoBase* occupant) {
    return GimmickInfo::getInstance()->isMoveGimmick(occupant->getGimmickId());
}

}  // namespace

void MipoMatrix::playFillGuide() {
    const MipoCell::ECellDirection frontSide = MipoCell::frontSide();
    DeleteMipoGroupInfo* preview = guideInfo.get();
    auto previewed = [&](MipoCell* c) { return preview && preview->contains(c); };
    // The occupant moves when its cell is open and not deleted, or covered and uncovered by the deletion.
    auto staysPut = [&](MipoCell* c) { return isOpen(c) == previewed(c); };

    MipoGroupInfo firstEntry;
    if (preview) {
        if (DeleteMipoGroupInfo::Level* level = preview->getMipoGroupInfo(0); level && !level->empty())
            firstEntry = level->front();
    }

    // The map sorts by address, so order keeps the start cells in the sequence of cellList and the
    // arrows are added in a repeatable order.
    std::map<MipoCell*, MipoCell*> routes;
    std::vector<MipoCell*> order;
    for (MipoCell* c : cellList) {
        MipoBase* o = c->getInner();
        if (!o || !movesWithRefill(o) || staysPut(c)) continue;
        bool plain = !c->getMipo() || (c->getMipo()->getGimmickId() != GIMMICK_WALKING_1 &&
                                       c->getMipo()->getGimmickId() != GIMMICK_WALKING_2);
        bool pending = false;
        int holes = 0;
        MipoCell* e = c;
        for (MipoCell* b = c->getBackDirection(); b; b = b->getBackDirection()) {
            if (b->hasWall(frontSide, true) || b->isJuicerCell() || b->isMarshmallowBoxCell()) break;
            if (b->hasHole()) {
                holes += 1;
                continue;
            }
            // A walking piece may enter the goal, so its route goes on where that of another
            // occupant stops.
            if ((plain || pending) && b->hasGoalPlayer()) break;
            MipoBase* bo = b->getInner();
            bool willBeEmpty = !bo || (previewed(b) && bo->isDeletable(nullptr) && bo->isFillableOnDeleted());
            if (willBeEmpty) {
                if (b == firstEntry.cell && firstEntry.group &&
                    firstEntry.group->getDestinationSuperDrumId() != GIMMICK_NORMAL && b->getMipo() &&
                    b->getMipo()->getGimmickId() == GIMMICK_NORMAL) {
                    // The tapped cell receives the new special piece and is no gap.
                    pending = true;
                    continue;
                }
                // e advances one cell for each gap, plus the holes crossed since its last advance.
                // With two gaps, a moving occupant and a third gap behind c, e reaches the second
                // cell and then the third: the occupant shifts by one and c lands where it stood.
                for (int k = 0; k < holes + 1 && e; ++k) e = e->getBackDirection();
                holes = 0;
                continue;
            }
            // An occupant that stays closes the path. One that moves is walked past, provided a
            // gap or the tapped cell was already found before it.
            if (!movesWithRefill(bo) || staysPut(b)) break;
            if (e == c && !pending) break;
        }
        // A cell with no gap behind it moves nothing.
        if (!e || e == c) continue;
        if (routes.try_emplace(c, e).second) order.push_back(c);

        // Starting with c itself, occupants toward the front follow the route until a wall or the
        // first one that stays. One that is still covered is passed without a nudge.
        for (MipoCell* d = c; d; d = d->getFrontDirection()) {
            if (!d->hasHole()) {
                MipoBase* mover = d->getInner();
                if (!mover || !movesWithRefill(mover) || staysPut(d)) break;
                if (isOpen(d)) fillGuideMipos.push_back(mover);
            }
            if (d->hasWall(frontSide, true)) break;
        }
    }

    for (MipoBase* mover : fillGuideMipos) mover->playFillGuide();

    const char* side = MipoCell::isTurned() ? "l" : "r";
    auto arrow = [&](MipoCell* x, const char* format) {
        const std::string motion = printed(format, side);
        MipoBase* large = x->getLargeGimmick();
        int z = large ? large->calcZOrder() : MipoBase::calcZOrder(x->getIndex().i, x->getIndex().j);
        UiAnime* player = UiAnime::create(GUIDE_DATA);
        addChild(player, z + 100);
        player->setPosition(x->getIndex().getPosition());
        player->play(motion, 0, 0);
        fillGuideNodes.push_back(player);
    };
    for (MipoCell* c : order) {
        MipoCell* e = routes[c];
        arrow(c, ARROW_START);
        // A route ending at the third cell behind c shows one start, two middles and one end;
        // holes on the way get a middle arrow too.
        for (MipoCell* b = c->getBackDirection(); b && b != e; b = b->getBackDirection()) arrow(b, ARROW_MIDDLE);
        arrow(e, ARROW_END);
    }
}
