// The macaron maker that fills over three hits and throws five macarons, layered jellies over a cell, the
// jelly material that spreads fresh jellies when it breaks, and the jelly portrait that lets go only of its
// own kind.
#include "Core/EventManager.h"
#include "Core/GameManager.h"
#include "Core/Printed.h"
#include "Core/ResourcesManager.h"
#include "Data/Info/GimmickInfo.h"
#include "Engine/Core/Actions.h"
#include "Game/Mipo/Board/MipoCell.h"
#include "Game/Mipo/Board/MipoMatrix.h"
#include "Game/Mipo/Gimmick/MipoGimmickMachines.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace {

// Empties a part if the player has it, so one list of names can serve data that lacks some of
// them.
void removePartSprite(UiAnime* player, const char* part) {
    if (player->hasPart(part)) player->setPartNoCell(part);
}

}  // namespace

// --- Macaron maker ---------------------------------------------------------------------------------------------

void MipoGimmickMacaronMaker::deleteGimmick(const Fn& completion, int delayFrames) {
    // One hit is one thing to wait for: the single doWaitCallback at the end of the action motion
    // settles it.
    popCount = 1;
    storeWaitCallback(completion, popCount);
    CommonUtil::DelayFrame(
        this,
        [this] {
            mainPlayer->setEndCallback([this](engine::AnimePlayer*) {
                engine::RefPtr<MipoBase> keep(this);
                mainPlayer->setEndCallback(nullptr);
                // Each hit moves the maker on to the next id. Reaching FULL only arms isReadyToPop
                // and leaves the throwing to playPop; any earlier stage returns to its wait
                // motion.
                init(gimmickId + 1);
                if (gimmickId == FULL) {
                    isReadyToPop = true;
                } else {
                    playMipoStop();
                    playMipoAnime(ANIME_WAIT, 1, 0, -1);
                }
                doWaitCallback();
            });
            playMipoAnime(ANIME_ACTION, 1, 0, -1);
        },
        delayFrames);
}

// Throws the macarons of a full maker. A maker that isn't ready completes at once, so a caller can
// ask any maker and still get its answer.
void MipoGimmickMacaronMaker::playPop(Fn completion) {
    if (!isReadyToPop) {
        if (completion) completion();
        return;
    }
    // Cleared before anything starts, so a second call during the throw completes without throwing
    // again.
    isReadyToPop = false;
    popCount = POP_MACARONS;
    // The completion waits for the macarons alone, one count each. The maker's own return to EMPTY
    // runs beside them and isn't waited for.
    storeWaitCallback(std::move(completion), popCount);
    // Two motions in a row: the end of the action motion installs the next callback and starts the
    // back motion, whose end resets the maker to EMPTY and its wait motion.
    mainPlayer->setEndCallback([this](engine::AnimePlayer*) {
        mainPlayer->setEndCallback([this](engine::AnimePlayer*) {
            mainPlayer->setEndCallback(nullptr);
            init(EMPTY);
            playMipoStop();
            playMipoAnime(ANIME_WAIT, 1, 0, -1);
        });
        playMipoAnime(ANIME_BACK, 1, 0, -1);
    });
    playMipoAnime(ANIME_ACTION, 1, 0, -1);
    CommonUtil::DelayFrame(
        this, [this] { throwMacarons(); }, POP_DELAY_FRAMES);
}

// Each macaron flies for 41 frames and turns its cell; its throw motion outlasts the flight.
void MipoGimmickMacaronMaker::throwMacarons() {
    MipoMatrix* board = mipoCell ? mipoCell->getBoard() : nullptr;
    for (int i = 1; i <= popCount; ++i) {
        MipoCell* target = board ? board->getGimmickChangeableCell() : nullptr;
        // A macaron without a target still settles its share of the wait. If five are due and only
        // three cells are found, two counts are settled here and the other three by the flights;
        // without this the move would never complete.
        if (!target) {
            doWaitCallback();
            continue;
        }
        UiAnime* macaron = UiAnime::create(printed("gi_%05d", gimmickId));
        engine::Node* layer = board->getEffectLayer();
        engine::Vec2 from = mainPlayer->getPosition();
        engine::Vec2 to = target->getIndex().getPosition();
        // The start is in the maker's space and the target in the board's, so both go through
        // world space into the effect layer. When the layer is the maker's own parent, or there is
        // none, the positions are used as they stand.
        if (layer && layer != this->getParent()) {
            from = layer->convertToNodeSpace(convertToWorldSpace(from));
            to = layer->convertToNodeSpace(board->convertToWorldSpace(to));
        }
        macaron->setPosition(from);
        if (layer)
            layer->addChild(macaron);
        else
            board->addChild(macaron, Z_DELETING);
        // The wait is settled by the end of the throw motion and not by the landing. As the motion
        // is the longer of the two, the target has been turned by the time the last count falls.
        macaron->setEndCallback([this](engine::AnimePlayer* p) {
            engine::RefPtr<MipoBase> keep(this);
            p->removeFromParent();
            doWaitCallback();
        });
        macaron->play(printed("gi_%05d_pop/pop_%d", gimmickId, i), 1);
        macaron->runAction(
            engine::Sequence::create(engine::MoveTo::create(CommonUtil::FrameToSec(FLIGHT_FRAMES), to),
                                     engine::CallFunc::create([target] { target->changeMipoMacaron(nullptr); })));
    }
}

const std::string& MipoGimmickMacaronMaker::getAnmName(EAnimeType type, int& loop) {
    if (endlessWait(type, loop)) return animeName;
    return MipoGimmick::getAnmName(type, loop);
}

// --- Jellies -----------------------------------------------------------------------------------------------------

void MipoGimmickJelly::deleteGimmick(const Fn& completion, int delayFrames) {
    // The last digit of the id is the number of layers. An id ending in 3 becomes one ending in 2,
    // then 1, and the next hit removes the jelly. The delete-all flag skips the remaining layers.
    const bool layered = gimmickId % 10 >= 2;
    if (layered && !getIsDeleteAllDecoFlg()) {
        changeGimmick(gimmickId - 1, delayFrames, completion);
        return;
    }
    deleteFromCell(completion, delayFrames, false, 3);
}

// With a foreground player the same picture is split over two players: the main one keeps
// gi_img_2, gi_img_3 and gi_glow_2, and the foreground one keeps the rest. Without it the main
// player shows everything but the dummy.
void MipoGimmickJelly::changePartCell(EAnimeType) {
    if (mainPlayer) removePartSprite(mainPlayer, "ch_dummy");
    if (!fgPlayer) return;
    CommonUtil::HideParts(mainPlayer, {"gi_img_1", "gi_img_4", "gi_glow_1", "gi_glow"});
    removePartSprite(mainPlayer, "gi_img_5");
    removePartSprite(mainPlayer, "gi_img_6");
    removePartSprite(fgPlayer, "ch_dummy");
    CommonUtil::HideParts(fgPlayer, {"gi_img_2", "gi_img_3", "gi_glow_2"});
}

// Tells whether a neighbour can take a fresh jelly. A cell that already has an outer gimmick is
// refused, so spreading never stacks a second cover, as are goal cells, bosses, holes and the
// large or multi-cell gimmicks.
bool MipoGimmickJellyMaterial::acceptsJelly(MipoCell* cell) {
    if (cell->getOuterGimmick() || cell->isGoalTypeCell() || cell->getBoss()) return false;
    if (MipoBase* inner = cell->getInner(); inner && inner->getGimmickId() == GIMMICK_HOLE) return false;
    return !cell->hasLargeGimmick() && !cell->hasCottonCandyMaker() && !cell->hasWaffleMaker() &&
           !cell->hasCreamEclairGimmick();
}

// The deletion ends when two things are done, in either order: the material has left its cell, and
// the spread has covered that cell. Whichever comes second runs the completion and removes the
// node.
void MipoGimmickJellyMaterial::deleteGimmick(const Fn& completion, int delayFrames) {
    storeWaitCallback(
        [this, completion] {
            engine::RefPtr<MipoBase> keep(this);
            if (completion) completion();
            removeFromParent();
        },
        2);
    deleteCommonPreProc([this] {
        EventManager::dispatchDeleteMissionEvent(gimmickId, getMipoId(), getBossId(), mainPlayer->getPosition());
        // Hidden and not yet removed, because the spread runs as an action on this node and would
        // be lost with it.
        mainPlayer->setVisible(false);
        clearCell();
        doWaitCallback();
    });
    playMipoAnime(ANIME_DELETE, 1, 0, -1);
    std::vector<engine::FiniteTimeAction*> steps;
    if (delayFrames > 0) steps.push_back(engine::DelayTime::create(CommonUtil::FrameToSec(delayFrames)));
    steps.push_back(engine::CallFunc::create([this] {
        playDeleteSE(0, 3);
        deleteProc(0, true);
    }));
    steps.push_back(engine::DelayTime::create(CommonUtil::FrameToSec(SPREAD_DELAY_FRAMES)));
    steps.push_back(engine::CallFunc::create([this] { spread(); }));
    runAction(engine::Sequence::create(steps));
}

// Jellies spread across walls; the material's own cell is covered last and ends the wait.
void MipoGimmickJellyMaterial::spread() {
    // The material has left its cell's slot; its cell pointer still names where it stood.
    MipoCell* own = mipoCell;
    // Each way out of the spread settles its half of the wait exactly once, including when there
    // is no cell to spread from.
    if (!own) {
        doWaitCallback();
        return;
    }
    // The neighbours' jellies get no callback, so they aren't waited for.
    for (MipoCell* cell : own->getNeighborCellList(acceptsJelly, false)) cell->addGimmickJelly(nullptr);
    if (own->getOuterGimmick()) {
        doWaitCallback();
        return;
    }
    own->addGimmickJelly([this] { doWaitCallback(); });
}

// True only if the cell holds a piece that counts as a normal one of the portrait's own id. An
// empty cell, or a portrait without a cell, gives false.
bool MipoGimmickJellyPortrait::holdsOwnKind() const {
    const Mipo* piece = mipoCell ? mipoCell->getMipoConst() : nullptr;
    return piece && piece->isEqualNormalMipoId(mipoId);
}

// The item marks matter only when the question is about the portrait's own cell and a piece is in
// it. The two drums compare with isEqualMipoId in place of the normal-piece test, the handbell
// always passes, and everything else needs the portrait's own kind.
bool MipoGimmickJellyPortrait::isDeletable(const MipoCell* cell) const {
    const Mipo* piece = mipoCell ? mipoCell->getMipoConst() : nullptr;
    if (cell && cell == mipoCell && piece) {
        const GimmickId mark = piece->getGimmickId();
        if (mark == GIMMICK_ITEM_SNOW_DRUM || mark == GIMMICK_ITEM_RAINBOW_DRUM) return piece->isEqualMipoId(mipoId);
        if (mark == GIMMICK_ITEM_HANDBELL) return true;
    }
    return holdsOwnKind();
}

const std::string& MipoGimmickJellyPortrait::getAnmName(EAnimeType type, int& loop) {
    switch (type) {
        case ANIME_STOP:
        case ANIME_WAIT:
        case ANIME_HEADER_STOP:
        case ANIME_COUNT_DOWN:
            // The resting motion depends on the piece in the cell at the time of the call, so it
            // has to be played again after that piece changes. Only the matching motion overrides
            // the caller's loop.
            if (holdsOwnKind()) {
                loop = 0;
                animeName = printed("gi_%05d_wait/wait_match", gimmickId);
            } else {
                animeName = printed("gi_%05d_wait/wait", gimmickId);
            }
            return animeName;
        default:
            return MipoGimmick::getAnmName(type, loop);
    }
}

void MipoGimmickJellyPortrait::changePartCell(EAnimeType type) {
    if (mainPlayer) {
        removePartSprite(mainPlayer, "ch_dummy");
        applyPortraitPicture(this, mainPlayer, type, {"ch_item_rainbow_0000_r"}, "ch_item_rainbow_0000_%s", false);
    }
    if (!fgPlayer) return;
    CommonUtil::HideParts(mainPlayer,
                          {"ch_dummy", "gi_01201_1", "gi_01201_portrait", "ch_item_rainbow_0000_r", "gi_01201_glow"});
    CommonUtil::HideParts(fgPlayer, {"gi_01201_2", "ch_dummy"});
    applyPortraitPicture(this, fgPlayer, type, {"ch_item_rainbow_0000_r"}, "ch_item_rainbow_0000_%s", false);
}
