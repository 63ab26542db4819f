// A cream eclair: a line of two to nine segments, each with a cream topping. A hit takes a segment's topping;
// when no topping is left on the line, every segment goes at once and the line counts once for the missions.
#include "Core/EventManager.h"
#include "Core/GameManager.h"
#include "Core/Printed.h"
#include "Data/Info/GameData.h"
#include "Data/Info/GimmickInfo.h"
#include "Engine/Core/Actions.h"
#include "Game/Mipo/Board/MipoCell.h"
#include "Game/Mipo/Gimmick/MipoGimmickMachines.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace {
const char* const CREAM_DATA = "gi_02100";
}  // namespace

// Sets up one segment. The id gives the line's length through either cream or eclair, and which of
// them is filled decides the direction. Returns false for an id that is no eclair.
bool MipoGimmickCreamEclair::initWithGimmickId(GimmickId id, int mipoId, int segment) {
    int cream = 0, eclair = 0;
    if (!GimmickInfo::getInstance()->isCreamEclairGimmick(id, cream, eclair)) return false;
    // The position in the line counts from 0 but the motion names count from 1, so segment 0 plays
    // the motions ending in _1. It is set before the base init so that a motion named in there
    // already has the right number.
    segmentKind = segment + 1;
    creamCount = 1;
    if (!MipoGimmick::initWithGimmickId(id, mipoId, segment)) return false;
    isRightFrontForm = eclair > 0;
    lineLength = isRightFrontForm ? eclair : cream;
    creamPlayer = UiAnime::create(CREAM_DATA);
    addChild(creamPlayer);
    return true;
}

// Walks from the head cell towards the right front or the left front, so the list is in line order
// and begins with the head. Without a head cell it is empty.
std::vector<MipoCell*> MipoGimmickCreamEclair::getCreamEclairCellList() const {
    std::vector<MipoCell*> cells;
    MipoCell* cell = headCell;
    // A line that would leave the board ends at the edge.
    for (int k = 0; k < lineLength && cell; ++k) {
        cells.push_back(cell);
        cell = isRightFrontForm ? cell->getRightFront() : cell->getLeftFront();
    }
    return cells;
}

// Looks up the segment that keeps the flags shared by the line. It gives null once the head has
// left its cell, so callers must check.
MipoGimmickCreamEclair* MipoGimmickCreamEclair::head() const {
    return headCell ? dynamic_cast<MipoGimmickCreamEclair*>(headCell->getInnerGimmick()) : nullptr;
}

// Adds up the toppings of the whole line, passing over cells that no longer hold a segment.
// Without a head cell a segment knows only its own.
int MipoGimmickCreamEclair::getAllCreamCount() const {
    if (!headCell) return creamCount;
    int sum = 0;
    for (MipoCell* cell : getCreamEclairCellList())
        if (auto* segment = dynamic_cast<MipoGimmickCreamEclair*>(cell->getInnerGimmick())) sum += segment->creamCount;
    return sum;
}

// The topping is counted off when the segment is targeted, before it is seen to go. That lets hits
// landing together on several segments already find the line's sum at 0.
void MipoGimmickCreamEclair::setDeleteTarget() {
    MipoGimmick::setDeleteTarget();
    if (creamCount >= 1) --creamCount;
}

void MipoGimmickCreamEclair::resetTargetedCount() {
    MipoGimmick::resetTargetedCount();
    // Gives back a topping that was only targeted; one that has really been taken stays gone.
    if (!isCreamRemoved) creamCount = 1;
}

void MipoGimmickCreamEclair::playDamage(int, int) {
    if (!actionRunning) playDeleteCream();
}

// Takes the topping and, when it was the line's last, sets off the deletion of every segment. The
// end is kept in deleteEndCallback and runs either after this hit or once the line is gone.
void MipoGimmickCreamEclair::deleteGimmick(const Fn& completion, int delayFrames) {
    // A bare segment has nothing left to lose; when its line goes, a segment that still had cream holds the
    // move until every cell of the line is free.
    if (isCreamRemoved) {
        if (completion) completion();
        return;
    }
    deleteCommonPreProc(completion);
    playDeleteCream(delayFrames, [this](engine::AnimePlayer* p) { deleteActionCallback(p); });
}

// Counts the line for the mission once. If the last two segments are hit together, both get here
// with a sum of 0; the flag on the head lets the first through and stops the second.
void MipoGimmickCreamEclair::decrementCountOnDeleteFromCell() {
    if (getAllCreamCount() != 0 || !headCell) return;
    MipoGimmickCreamEclair* first = head();
    if (!first || first->isMissionCounted) return;
    first->isMissionCounted = true;
    GameManager::getInstance()->getGameData()->decrementGimmickCount(MISSION_ID);
}

void MipoGimmickCreamEclair::playDeleteCream() {
    if (isCreamRemoved || !creamPlayer) return;
    isCreamRemoved = true;
    creamPlayer->play("gi_02100_del/del_1", 1);
    // The player stays a child and finishes its motion, but with the pointer cleared no later
    // motion, move or order change touches it.
    creamPlayer = nullptr;
}

// Plays the hit in steps: the delay, the topping with a short pause, then either the end of the
// whole line or the end of this hit alone.
void MipoGimmickCreamEclair::playDeleteCream(int delayFrames, PlayerCallback end) {
    deleteEndCallback = std::move(end);
    stopAllActions();
    mainPlayer->setEndCallback(nullptr);
    if (animeType != ANIME_DELETE) playMipoAnime(ANIME_STOP, 1, 0, -1);
    std::vector<engine::FiniteTimeAction*> steps;
    if (delayFrames >= 1) steps.push_back(engine::DelayTime::create(CommonUtil::FrameToSec(delayFrames)));
    if (!isCreamRemoved) {
        steps.push_back(engine::CallFunc::create([this] { playDeleteCream(); }));
        steps.push_back(engine::DelayTime::create(CommonUtil::FrameToSec(CREAM_PAUSE_FRAMES)));
    }
    // Decided now and not when the step runs, which works because targeting has already lowered
    // the counts. In a line of three with two bare segments, a hit on the third finds 0 and queues
    // the line's deletion.
    if (getAllCreamCount() == 0) {
        steps.push_back(engine::CallFunc::create([this] {
            // Several segments may queue this step, so the head is looked up only when it runs; it
            // may have left its cell by then.
            if (MipoGimmickCreamEclair* first = head()) first->playDeleteAllEclair();
        }));
    } else {
        steps.push_back(engine::DelayTime::create(CommonUtil::FrameToSec(HIT_END_FRAMES)));
        steps.push_back(engine::CallFunc::create([this] { runDeleteEnd(); }));
    }
    runAction(engine::Sequence::create(steps));
}

// The callback is taken out of the member before it is called, so it runs at most once however
// many paths lead here. A segment with nothing stored passes through unharmed, and the reference
// keeps it alive during the call.
void MipoGimmickCreamEclair::runDeleteEnd() {
    PlayerCallback end = std::exchange(deleteEndCallback, nullptr);
    engine::RefPtr<MipoBase> keep(this);
    if (end) end(nullptr);
}

// Called on the head, whose flag makes repeated calls from the other segments harmless. Bare
// segments are deleted along with the one just hit.
void MipoGimmickCreamEclair::playDeleteAllEclair() {
    if (isDeleteAllStarted) return;
    isDeleteAllStarted = true;
    for (MipoCell* cell : getCreamEclairCellList())
        if (auto* segment = dynamic_cast<MipoGimmickCreamEclair*>(cell->getInnerGimmick())) segment->playDeleteEclair();
}

// A segment already being deleted doesn't start over; it only hands back the end that may have
// been stored since.
void MipoGimmickCreamEclair::playDeleteEclair() {
    if (isEclairDeleteStarted) {
        runDeleteEnd();
        return;
    }
    isEclairDeleteStarted = true;
    mainPlayer->setEndCallback([this](engine::AnimePlayer*) { onLineDeleted(); });
    playMipoAnime(ANIME_DELETE, 1, 0, -1);
}

// Runs on every segment when its delete motion ends, but only the head reports the mission event,
// so one line gives one event.
void MipoGimmickCreamEclair::onLineDeleted() {
    engine::RefPtr<MipoBase> keep(this);
    mainPlayer->setEndCallback(nullptr);
    if (mipoCell && mipoCell == headCell) {
        engine::Vec2 at = mainPlayer->getPosition();
        const std::vector<MipoCell*> cells = getCreamEclairCellList();
        // The event is placed halfway between the two ends: players at (0, 0) and (120, 60) give
        // (60, 30). If either end has already left its cell, the head's own position is used. This
        // must come before clearCell, which would take the head out of the line.
        if (cells.size() >= 2) {
            MipoBase* first = cells.front()->getInnerGimmick();
            MipoBase* last = cells.back()->getInnerGimmick();
            if (first && last)
                at = (first->getMainPlayer()->getPosition() + last->getMainPlayer()->getPosition()) * 0.5f;
        }
        EventManager::dispatchDeleteMissionEvent(MISSION_ID, 0, 0, at);
    }
    clearCell();
    // The cell is cleared first, so the waiting move goes on with the cell free.
    runDeleteEnd();
    removeFromParent();
}

// The clearCell of the head empties only its own cell, so the other segments still find the line.
engine::Vec2 MipoGimmickCreamEclair::calcPosition() const {
    return positionOfCell(mipoCell);
}

void MipoGimmickCreamEclair::resetPosition() {
    MipoGimmick::resetPosition();
    // The topping is a separate player and doesn't follow the main one by itself.
    if (creamPlayer) creamPlayer->setPosition(mainPlayer->getPosition());
}

void MipoGimmickCreamEclair::updateLocalZOrder(int base) {
    const int z = calcLocalZOrder(base);
    setLocalZOrder(z);
    // Always one above the segment, so the topping stays on its own eclair whatever base is
    // passed.
    if (creamPlayer) creamPlayer->setLocalZOrder(z + 1);
}

// Only the delete-over effect uses the shared puzzle data. The topping isn't set here, as it was
// created with its own data.
void MipoGimmickCreamEclair::setSsbpData(EAnimeType type) {
    if (type == ANIME_EFFECT_DELETE_OVER) {
        if (effectPlayer) effectPlayer->setData("ch_puzzle");
        return;
    }
    const std::string key = printed("gi_%05d", dataId());
    if (mainPlayer) mainPlayer->setData(key);
    if (fgPlayer) fgPlayer->setData(key);
}

// Every line length shares one project; an unlisted kind plays the motion named last time again.
const std::string& MipoGimmickCreamEclair::getAnmName(EAnimeType type, int&) {
    const int id = dataId();
    switch (type) {
        case ANIME_STOP:
        case ANIME_WAIT:
        case ANIME_HEADER_STOP:
        case ANIME_FADE:
        case ANIME_COUNT_DOWN:
            animeName = printed("gi_%05d_wait_%d/wait", id, segmentKind);
            break;
        case ANIME_APPEAR:
            animeName = printed("gi_%05d_appear_%d/appear", id, segmentKind);
            break;
        case ANIME_DELETE:
            animeName = printed("gi_%05d_del_%d/del_1", id, segmentKind);
            break;
        case ANIME_TAP:
        case ANIME_STOP_GLOW:
            animeName = printed("gi_%05d_wait_%d/glow", id, segmentKind);
            break;
        case ANIME_EFFECT_DELETE_OVER:
            animeName = "ef_del_over/ef_del_over_01";
            break;
        case ANIME_DARK:
            animeName = printed("gi_%05d_wait_%d/dark", id, segmentKind);
            break;
        default:
            break;
    }
    return animeName;
}

void MipoGimmickCreamEclair::playMipoAnime(EAnimeType type, int loop, int startFrame, int endFrame) {
    playCreamAnime(type);
    MipoGimmick::playMipoAnime(type, loop, startFrame, endFrame);
}

// A tap lights only the topping; the other types go on to the segment as well. A bare segment
// therefore doesn't react to ANIME_TAP.
void MipoGimmickCreamEclair::playMipoTap(EAnimeType type) {
    playCreamAnime(type);
    if (type != ANIME_TAP) MipoGimmick::playMipoTap(type);
}

// Gives the topping the motion that goes with the segment's. Types without one, ANIME_DELETE among
// them, leave it playing what it was, since its removal belongs to playDeleteCream.
void MipoGimmickCreamEclair::playCreamAnime(EAnimeType type) {
    if (!creamPlayer) return;
    const char* motion = nullptr;
    switch (type) {
        case ANIME_STOP:
        case ANIME_WAIT:
            motion = "gi_02100_wait/wait";
            break;
        case ANIME_APPEAR:
            motion = "gi_02100_appear/appear";
            break;
        case ANIME_TAP:
        case ANIME_STOP_GLOW:
            motion = "gi_02100_wait/glow";
            break;
        case ANIME_LOCK:
            motion = "gi_02100_wait/lock";
            break;
        case ANIME_DARK:
            motion = "gi_02100_wait/dark";
            break;
        default:
            return;
    }
    creamPlayer->setEndCallback(nullptr);
    creamPlayer->play(motion, 1, 0, 0);
}
