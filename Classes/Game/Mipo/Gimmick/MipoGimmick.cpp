// The plain gimmick and the factory: flags from the gimmick table, the common deletion (a levelled gimmick
// loses one level instead), the four transformations into another id, growth and action, and motion names
// formatted after the id.
#include "Game/Mipo/Gimmick/MipoGimmick.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "Core/EventManager.h"
#include "Core/GameManager.h"
#include "Core/Printed.h"
#include "Data/Info/GameData.h"
#include "Data/Info/GimmickInfo.h"
#include "Game/Mipo/Board/MipoCell.h"
#include "Game/Mipo/Board/MipoMatrixContext.h"
#include "Game/Mipo/Gimmick/GimmickTable.h"
#include "Game/Mipo/Gimmick/MipoGimmickFamilies.h"
#include "Game/Mipo/Gimmick/MipoGimmickMachines.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace {

// Dereferences the instance at once, so GameManager must already hold its GimmickInfo before a
// gimmick is created or asked for its flags.
const GimmickInfo& info() {
    return *GimmickInfo::getInstance();
}

}  // namespace

// Reads the same row as allocateFor, so the name matches the class that would be made; an unlisted
// id gives the plain class in both.
const char* MipoGimmick::factoryClassName(GimmickId id) {
    const gimmick_table::Row* row = gimmick_table::find(id);
    return row ? row->maker.className : "MipoGimmick";
}

// The result is a bare object that still needs one of the init functions. The class follows from
// the id as passed in, before convertGimmickId, and stays the same when a later transformation
// gives the object another id.
static MipoGimmick* allocateFor(GimmickId id) {
    const gimmick_table::Row* row = gimmick_table::find(id);
    return row && row->maker.make ? row->maker.make() : new MipoGimmick();
}

MipoGimmick* MipoGimmick::createWithGimmickId(GimmickId id) {
    return createWithVariables(id, 0, 0);
}

MipoGimmick* MipoGimmick::createWithVariables(GimmickId id, int mipoId, int value) {
    MipoGimmick* gimmick = allocateFor(id);
    if (!gimmick) return nullptr;
    // The init call is an argument, so it has finished before adopt receives the object and the
    // outcome.
    return adopt(gimmick, gimmick->initWithGimmickId(id, mipoId, value));
}

MipoGimmick* MipoGimmick::createWithGimmickForImageOnly(GimmickId id) {
    return createWithGimmickForImageOnly(id, 0);
}

// Takes the class from the table as usual, but the object is set up for display only:
// initWithVariables is not run.
MipoGimmick* MipoGimmick::createWithGimmickForImageOnly(GimmickId id, int mipoId) {
    MipoGimmick* gimmick = allocateFor(id);
    if (!gimmick) return nullptr;
    return adopt(gimmick, gimmick->initWithGimmickForImageOnly(id, mipoId));
}

// --- Init --------------------------------------------------------------------------------------------------------

bool MipoGimmick::init(GimmickId id) {
    // The transformations below call this again on a gimmick already in play, so whatever is added
    // here must bear being run more than once on the same object.
    if (!Node::init()) return false;
    setGimmickId(id);
    resetTargetedCount();
    // Hits start afresh with each new id, so a gimmick that changes kind does not carry over what
    // was left of its old count.
    deleteCount = info().getDeleteCount(id);
    return true;
}

bool MipoGimmick::initWithGimmickId(GimmickId id, int mipoId, int v) {
    const GimmickId converted = convertGimmickId(id);
    // For this kind v is itself a kind id and goes through the same conversion as the main id; for
    // other kinds v is not used here. It is stored before initWithVariables runs.
    if (converted == GIMMICK_COUNT_DOWN_BOX) value = convertGimmickId(v);
    if (!init(converted)) return false;
    return initWithVariables(converted, mipoId);
}

bool MipoGimmick::initWithGimmickForImageOnly(GimmickId id, int mipoId) {
    const GimmickId converted = convertGimmickId(id);
    if (!init(converted)) return false;
    setMipoId(mipoId, converted);
    mainPlayer = UiAnime::create();
    addChild(mainPlayer);
    // Needs the id set by init and the player created just above, since the motion name is
    // formatted from the first and played on the second.
    playMipoAnime(ANIME_STOP, 1, 0, -1);
    return true;
}

// --- Flags ----------------------------------------------------------------------------------------------------------

bool MipoGimmick::isOuter() const {
    return info().isOuterGimmick(gimmickId);
}

bool MipoGimmick::isBlocking() const {
    return info().isBlocking(gimmickId);
}

bool MipoGimmick::isMove() const {
    return info().isMoveGimmick(gimmickId);
}

// Taking the table's flags, a blocking outer such as 501 can go at once, while a non-blocking one
// such as 301 needs a piece in its cell. An inner gimmick is shielded by a blocking outer, so 201
// can be deleted under 301 but not under 501. The cell passed in is ignored in favour of mipoCell.
bool MipoGimmick::isDeletable(const MipoCell*) const {
    if (isNeverDeletable()) return false;
    if (isOuter()) return isBlocking() || (mipoCell && mipoCell->hasMipo());
    const MipoGimmick* outer = mipoCell ? mipoCell->getOuterGimmick() : nullptr;
    return !outer || !outer->isBlocking();
}

// An outer gimmick stays put whatever its move flag says, and a blocking outer holds down what
// lies beneath it.
bool MipoGimmick::isMovable() const {
    if (!isMove() || isOuter()) return false;
    const MipoGimmick* outer = mipoCell ? mipoCell->getOuterGimmick() : nullptr;
    return !outer || !outer->isBlocking();
}

// An outer gimmick that does not block leaves room for a piece in its cell, as 301 does and 501
// does not.
bool MipoGimmick::isFillable() const {
    return isOuter() && !isBlocking();
}

// Deleting a levelled gimmick leaves its lower level in the cell: 203 becomes 202, so there is no
// gap to fill.
bool MipoGimmick::isFillableOnDeleted() const {
    return !info().isLevelled(gimmickId);
}

bool MipoGimmick::isDeletableOnNeighborMipoDeletedNormal(int, const MipoCell*) const {
    return info().isDeletedByNeighbour(gimmickId);
}

// --- Occupant overrides
// -------------------------------------------------------------------------------------------------

void MipoGimmick::clearCell() {
    if (!mipoCell) return;
    // An outer gimmick occupies a slot of its own. Clearing the inner slot here would remove the
    // piece beneath it.
    if (isOuter()) {
        mipoCell->setOuterGimmick(nullptr);
        return;
    }
    // A gimmick may cover several cells, and each of them refers to it, so clearing mipoCell alone
    // would leave the others occupied. Null entries in the list are skipped.
    for (MipoCell* cell : getMipoCellList())
        if (cell) cell->setInnerGimmick(nullptr);
}

void MipoGimmick::playMipoUnselectable() {
    // A hole has no motion names, as getAnmName shows, so there is nothing to play.
    if (gimmickId == GIMMICK_HOLE) return;
    MipoBase::playMipoUnselectable();
    if (buttonPlayer) makeButton();
}

void MipoGimmick::playActiveSkillAnime(SkillType, int, Fn, int, int) {
    playMipoStop();
    playMipoEffect(ANIME_EFFECT_DELETE_OVER, 1, 0);
}

void MipoGimmick::deleteActionCallback(engine::AnimePlayer*) {
    // The callback may release the last other reference to this gimmick; keep holds it until the
    // call has returned.
    engine::RefPtr<MipoGimmick> keep(this);
    doCallback(FID_ON_DELETING);
}

void MipoGimmick::decrementCountOnDeleteFromCell() {
    // When all levels go at once the count is taken from the first level, so 203 is booked as 201;
    // otherwise it is booked under its present id.
    GameManager::getInstance()->getGameData()->decrementGimmickCount(
        getIsDeleteAllDecoFlg() ? info().getOrgGimmickId(gimmickId) : gimmickId);
}

void MipoGimmick::setSsbpData(EAnimeType type) {
    // The effect uses one data set common to all kinds, while the body and foreground use one per
    // kind, padded to five digits: 201 gives gi_00201. Players that do not exist are skipped.
    if (type == ANIME_EFFECT_DELETE_OVER) {
        if (effectPlayer) effectPlayer->setData("ch_puzzle");
        return;
    }
    const std::string key = printed("gi_%05d", gimmickId);
    if (mainPlayer) mainPlayer->setData(key);
    if (fgPlayer) fgPlayer->setData(key);
}

// The result refers to the member animeName, which the next call overwrites, as do endlessWait and
// twoStepDeleteName; copy it if it must last longer.
const std::string& MipoGimmick::getAnmName(EAnimeType type, int&) {
    if (gimmickId == GIMMICK_HOLE) {
        animeName.clear();
        return animeName;
    }
    auto named = [this](const char* pattern) { return printed(pattern, gimmickId); };
    const bool turned = isTurned();
    switch (type) {
        case ANIME_STOP:
        case ANIME_WAIT:
        case ANIME_HEADER_STOP:
        case ANIME_COUNT_DOWN:
            animeName = named("gi_%05d_wait/wait");
            break;
        case ANIME_APPEAR:
            animeName = named("gi_%05d_appear/appear");
            break;
        case ANIME_DELETE: {
            const bool all = getIsDeleteAllDecoFlg();
            // The mission is asked about the first level when everything is deleted, but the file
            // name keeps the present id: 203 asks about 201 and still plays from gi_00203_del.
            const GimmickId missionId = all ? info().getOrgGimmickId(gimmickId) : gimmickId;
            // An ongoing mission outranks the delete-all motion, and during a tutorial del_2 is
            // not chosen.
            if (!board_context::tutorialPlaying() && isMissionOngoing(missionId, mipoId))
                animeName = named("gi_%05d_del/del_2");
            else
                animeName = named(all ? "gi_%05d_del/del_all" : "gi_%05d_del/del_1");
            break;
        }
        case ANIME_TAP:
        case ANIME_STOP_GLOW:
            animeName = named("gi_%05d_wait/glow");
            break;
        case ANIME_TURN_1:
            animeName = named(turned ? "gi_%05d_turn/turn_l_1" : "gi_%05d_turn/turn_r_1");
            break;
        case ANIME_TURN_2:
            animeName = named(turned ? "gi_%05d_turn/turn_l_2" : "gi_%05d_turn/turn_r_2");
            break;
        case ANIME_LOCK:
            animeName = named("gi_%05d_wait/lock");
            break;
        case ANIME_EFFECT_DELETE_OVER:
            animeName = "ef_del_over/ef_del_over_01";
            break;
        case ANIME_DARK:
            animeName = named("gi_%05d_wait/dark");
            break;
        case ANIME_GROWTH:
            animeName = named("gi_%05d_growth/growth");
            break;
        case ANIME_FADE:
            animeName = named("gi_%05d_fade/fade");
            break;
        case ANIME_WARP_IN:
            animeName = named("gi_%05d_warp/in");
            break;
        case ANIME_WARP_OUT:
            animeName = named("gi_%05d_warp/out");
            break;
        case ANIME_ACTION:
            animeName = named("gi_%05d_act/act");
            break;
        case ANIME_BACK:
            animeName = named("gi_%05d_back/back");
            break;
        case ANIME_RETURN:
            animeName = named("gi_%05d_return/return");
            break;
        case ANIME_GIMMICK_CHANGE:
            animeName = named("gi_%05d_change/change");
            break;
        case ANIME_GIMMICK_CHANGE_WAIT:
            animeName = named("gi_%05d_change/change_wait");
            break;
        case ANIME_GIMMICK_CHANGE_STOP:
            animeName = named("gi_%05d_change/change_stop");
            break;
        // A type without a motion gives an empty name, not the one left from the previous call.
        default:
            animeName.clear();
    }
    return animeName;
}

// Here ANIME_APPEAR gets the wait motion too, unlike in getAnmName. On false neither loop nor
// animeName has been touched, so the caller can go on to choose a name itself.
bool MipoGimmick::endlessWait(EAnimeType type, int& loop) {
    switch (type) {
        case ANIME_STOP:
        case ANIME_WAIT:
        case ANIME_APPEAR:
        case ANIME_HEADER_STOP:
        case ANIME_COUNT_DOWN:
            loop = 0;
            animeName = printed("gi_%05d_wait/wait", gimmickId);
            return true;
        default:
            return false;
    }
}

// Ties the two delete types to del_1 and del_2 without looking at missions or the delete-all flag.
// On false animeName is left as it was.
bool MipoGimmick::twoStepDeleteName(EAnimeType type) {
    if (type != ANIME_DELETE && type != ANIME_DELETE_2) return false;
    animeName = printed(type == ANIME_DELETE ? "gi_%05d_del/del_1" : "gi_%05d_del/del_2", gimmickId);
    return true;
}

// --- Deletion and transformations
// --------------------------------------------------------------------------------------

void MipoGimmick::deleteGimmick(const Fn& completion, int delayFrames) {
    // Levels are consecutive ids, so 203 goes to 202, then to 201, which is not levelled and
    // really leaves the cell on the next deletion. The delete-all flag skips these steps.
    if (info().isLevelled(gimmickId) && !getIsDeleteAllDecoFlg()) {
        changeGimmick(gimmickId - 1, delayFrames, completion);
        return;
    }
    deleteFromCell(completion, delayFrames, false, 3);
}

bool MipoGimmick::reactToMoveEnd(const Fn& done) {
    // False means that done will not be called and the caller must carry on itself. While the flag
    // set by changeGimmick stands, a gimmick just lowered from 1302 to 1301 does not grow straight
    // back.
    if (info().getMoveEnd(gimmickId) != GimmickInfo::MOVE_END_GROW_BACK || getChangeGimmickIdFlg()) return false;
    returnOriginalGimmick(gimmickId + 1, done, 0);
    return true;
}

// The shared course of the four transformations: wait in the stop motion, play the given motion,
// then run whenDone through FID_ON_CHANGE. mainPlayer must exist by the time the delay ends, as it
// is used without a test.
void MipoGimmick::transform(EAnimeType type, int delayFrames, bool sound, Fn whenDone) {
    storeCallback(
        [this, whenDone = std::move(whenDone)] {
            // whenDone may take the gimmick out of its parent, as changeSuperMipo does, and the
            // object has to survive until it returns.
            engine::RefPtr<MipoGimmick> keep(this);
            whenDone();
        },
        FID_ON_CHANGE);
    playMipoAnime(ANIME_STOP, 1, 0, -1);
    CommonUtil::DelayFrame(
        this,
        [this, type, sound] {
            // Set after the delay, right before the motion starts, so that the stop motion started
            // above is not given this callback.
            mainPlayer->setEndCallback([this](engine::AnimePlayer*) { doCallback(FID_ON_CHANGE); });
            playMipoAnime(type, 1, 0, -1);
            if (sound) playDeleteSE(0, 3);
        },
        delayFrames);
}

void MipoGimmick::changeGimmick(GimmickId newId, int delayFrames, Fn completion) {
    transform(ANIME_DELETE, delayFrames, true, [this, newId, completion = std::move(completion)] {
        // init comes first because playMipoStop formats its motion from the new id; the flag is
        // set before completion so that the caller already sees it.
        init(newId);
        playMipoStop();
        setChangeGimmickIdFlg(true);
        if (completion) completion();
    });
}

// Differs from changeGimmick in playing ANIME_RETURN silently and in leaving the change flag
// alone, so growing back does not count as a change.
void MipoGimmick::returnOriginalGimmick(GimmickId id, Fn completion, int delayFrames) {
    transform(ANIME_RETURN, delayFrames, false, [this, id, completion = std::move(completion)] {
        init(id);
        playMipoStop();
        if (completion) completion();
    });
}

void MipoGimmick::switchGimmick(GimmickId id, Fn completion, int delayFrames) {
    transform(ANIME_GIMMICK_CHANGE, delayFrames, false, [this, id, completion = std::move(completion)] {
        init(id);
        playMipoStop();
        if (completion) completion();
    });
}

void MipoGimmick::changeSuperMipo(GimmickId newId, int delayFrames, Fn completion) {
    transform(ANIME_DELETE, delayFrames, true, [this, newId, completion = std::move(completion)] {
        int i = 0, j = 0;
        // The indices are read while the gimmick still has its cell, since clearCell comes next.
        // The cell is emptied before the event so that the new piece does not meet the old one
        // there; without a position no event is sent.
        const bool placed = cellIndex(i, j);
        clearCell();
        if (placed) EventManager::dispatchMatrixAddMipoEvent(newId, getMipoId(), i, j);
        if (completion) completion();
        // Unlike the other transformations this object is replaced, not given a new id, so it
        // leaves the scene last, after completion has run.
        removeFromParent();
    });
}

void MipoGimmick::playGrowth(Fn completion) {
    storeCallback(std::move(completion), FID_ON_APPEAR);
    mainPlayer->setEndCallback([this](engine::AnimePlayer*) {
        engine::RefPtr<MipoGimmick> keep(this);
        // The stop motion is started before the callback, so a motion that the callback starts is
        // not overwritten.
        playMipoStop();
        doCallback(FID_ON_APPEAR);
    });
    resetPosition();
    playMipoAnime(ANIME_GROWTH, 1, 0, -1);
}

void MipoGimmick::playAction(Fn completion) {
    storeCallback(std::move(completion), FID_ON_ACTION);
    mainPlayer->setEndCallback([this](engine::AnimePlayer*) {
        engine::RefPtr<MipoGimmick> keep(this);
        // Settles into the wait motion where playGrowth uses the stop, again ahead of the callback
        // so that the caller has the last word.
        playMipoAnime(ANIME_WAIT, 1, 0, -1);
        doCallback(FID_ON_ACTION);
    });
    playMipoAnime(ANIME_ACTION, 1, 0, -1);
}
