// Which taps count, the bookkeeping of a counted tap, the press preview of what a tap would delete, and the
// list of tappable groups.
#include "Core/AudioManager.h"
#include "Core/EventManager.h"
#include "Core/GimmickId.h"
#include "Data/Info/ConfigInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/GameLogData.h"
#include "Data/Info/StageInfo.h"
#include "Data/Mast/TutorialStageSetMast.h"
#include "Engine/Core/ActionInstant.h"
#include "Engine/Core/ActionInterval.h"
#include "Game/Mipo/Board/DeleteMipoGroupInfo.h"
#include "Game/Mipo/Board/MipoCell.h"
#include "Game/Mipo/Board/MipoCountMap.h"
#include "Game/Mipo/Board/MipoGroup.h"
#include "Game/Mipo/Board/MipoMatrix.h"
#include "Game/Mipo/Board/MipoMatrixContext.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "Game/Mipo/Piece/MipoBoss.h"
#include "Util/CommonUtil.h"

namespace {
// A press must last this long before mipoOnSelected shows its preview; a release before then
// cancels the waiting actions, so a quick tap shows nothing.
constexpr float SELECT_DELAY_SECONDS = 0.3f;
constexpr int TUTORIAL_SELECT_FRAMES = 20;
// The alarm covers this many remaining taps and fewer. With 6 left before a counted tap and 5
// after it, the warning sound plays; from 5 to 4 only the header and light alarms are played
// again.
constexpr int ALARM_TAPS = 5;

bool isWalking(const MipoBase* occupant) {
    return isWalkingId(occupant->getGimmickId());
}
bool isRainbowCombination(GimmickId id) {
    return id == GIMMICK_COMBI_RAINBOW_CIRCLE || id == GIMMICK_COMBI_RAINBOW_LINE_V ||
           id == GIMMICK_COMBI_RAINBOW_LINE_H;
}
bool isPieceKind(const MipoBase* occupant) {
    return occupant->getGimmickId() == GIMMICK_NORMAL || occupant->isSuperMipo();
}
// Groups of a deletion are still going off. The stage window can hand the board its waiting status back before
// then, and a tap would start a second move that clears the records those groups still report to.
bool deletionRunning(DeleteMipoGroupInfoManager* manager) {
    return manager->getMainInfo().getLevelCount() > 0 || !manager->getExtraInfos().empty();
}
}  // namespace

// While pieces still fall, a second move would start a refill of its own over the one whose waves are counted.
bool MipoMatrix::isMoveRunning() const {
    return deletionRunning(deleteGroupInfoManager.get()) || isRefilling();
}

// The status alone is not enough, because it can already be back to waiting while groups or
// falling pieces of the last move are still at work.
bool MipoMatrix::isTurnable() const {
    return status == STATUS_WAIT_TAP && !isMoveRunning();
}

// Worked out from the two counters on every call and never stored, so acceptTap can compare the
// value on either side of registTap. A maximum of 30 with 25 taps used gives 5.
int MipoMatrix::remainingTaps() const {
    GameData* data = board_context::gameData();
    return data->getMaxTapCount() - data->tapCount;
}

// Drops the delayed steps queued by mipoOnSelected. Steps that have already run are not undone
// here; mipoOnUnSelected does that through guideInfo and the fill guide lists.
void MipoMatrix::stopSelectionActions() {
    for (const auto& action : selectionActions) stopAction(action.get());
    selectionActions.clear();
}

// Only rows of type 1 mark a cell, and both indices must match: a row with leftIndex 2 and
// rightIndex 3 marks the cell whose i is 2 and j is 3. An occupant without a cell is never marked.
bool MipoMatrix::isMarkedCell(int tutorialId, const MipoCell* cell) const {
    if (!cell) return false;
    for (const TutorialStageSetMast* row : board_context::tutorialRows(tutorialId))
        if (row->type == 1 && row->leftIndex == cell->getIndex().i && row->rightIndex == cell->getIndex().j)
            return true;
    return false;
}

// Step types 1 and 2 accept a resting occupant on a marked cell and remember it. Type 3 then
// accepts that same occupant only, compared by pointer, so it depends on an earlier step having
// stored one. Other step types refuse the tap.
bool MipoMatrix::tutorialTapCheck(MipoBase* occupant) {
    const int type = board_context::tutorialStepType();
    if (type == 1 || type == 2) {
        if (occupant->isActionRunning()) return false;
        if (!isMarkedCell(board_context::tutorialStepId(), occupant->getMipoCell())) return false;
        tutorialTappedMipo = occupant;
        return true;
    }
    if (type == 3) return occupant == tutorialTappedMipo;
    return false;
}

// The board's status decides who gets the tap. In the two target states the occupant goes straight
// to the callback, with no test of its kind, its group or a running move; the other accepted
// states need a piece that belongs to a listed group.
void MipoMatrix::mipoOnTapped(MipoBase* occupant) {
    switch (status) {
        case STATUS_WAIT_TAP:
            if (isMoveRunning()) return;
            // selectionShown refuses the tap that ends a long press: once the preview has
            // appeared, letting go must not spend a move.
            if (!occupant->isDeletable(nullptr) || !isPieceKind(occupant) || selectionShown) return;
            break;
        case STATUS_ITEM_TARGET:
            if (itemTargetCallback) itemTargetCallback(occupant);
            return;
        case STATUS_SKILL_TARGET:
            if (skillTargetCallback) skillTargetCallback(occupant);
            return;
        case STATUS_TUTORIAL:
            if (isMoveRunning()) return;
            if (!tutorialTapCheck(occupant) || !occupant->isDeletable(nullptr) || !isPieceKind(occupant)) return;
            break;
        default:
            return;
    }
    MipoCell* cell = occupant->getMipoCell();
    MipoGroup* group = getMipoGroup(cell);
    // A normal piece with no partner belongs to no group, so tapping it costs nothing and leaves
    // the status as it was.
    if (!group) return;
    acceptTap(occupant, group);
}

// Closes the board, charges the move, then starts the deletion. A group with several special
// pieces is first merged into the tapped cell and goes on in the callback below; any other group
// is deleted at once. The cell is read first because the garden drop at the end still needs it
// after the deletion has begun.
void MipoMatrix::acceptTap(MipoBase* occupant, MipoGroup* group) {
    MipoCell* cell = occupant->getMipoCell();
    // The group list is rebuilt during the move; the tap keeps its own group.
    engine::RefPtr<MipoGroup> keep(group);
    EventManager::dispatch("event_MatrixTapBegin");
    shuffledThisMove = false;
    stopHint();
    // From here mipoOnTapped falls into its default case, so a second tap is ignored while this
    // move runs.
    status = STATUS_MOVING;
    stopSelectionActions();

    GameData* data = board_context::gameData();
    const int before = remainingTaps();
    // Tutorial taps are free. Before and after are then equal, so the warning sound, which needs a
    // crossing of the limit, stays silent.
    if (!board_context::tutorialPlaying()) {
        data->registTap();
        goalArrivals = 0;
        headerSetTapCount(remainingTaps());
    }
    StageInfo::getInstance()->constructAddMipoIdsAtTap(0);

    const int after = remainingTaps();
    if (after > ALARM_TAPS) {
        wndClearLightEffect();
    } else {
        headerPlayMoveAlarm();
        wndPlayLightAlarm();
        if (before > ALARM_TAPS) AudioManager::getInstance()->playSE(AudioManager::SE_MOVESALERT);
    }

    if (data->rule.hasBossMission()) {
        if (MipoBoss* boss = getBoss()) {
            boss->decrementMoveCount();
            headerSetBossMoveCount(boss->getMoveCount());
        }
    }

    Mipo* piece = dynamic_cast<Mipo*>(occupant);
    if (group->hasMultiSuperMipo()) {
        combiBonus = group->getSuperMipoCombiBonus();
        // The log is taken before changeSuperMipoCombi runs, while the cell's piece still has its
        // own id; afterwards it carries the id of the combination.
        MipoCountMap map;
        group->aggregateToMapForSuperMipoCombi(&map, cell);
        Mipo* cellPiece = cell->getMipo();
        combiDeleteLog = map.makeDeleteLogWithoutScore(cellPiece->getGimmickId(), cellPiece->getMipoId());
        // The conversion and the rainbow changes end later, so this reference keeps the piece
        // alive until the last callback has used it.
        engine::RefPtr<Mipo> tapped(piece);
        group->changeSuperMipoCombi(
            [this, tapped](int rainbowMipoId) {
                Mipo* p = tapped.get();
                // Runs once the last piece has been changed, or at once when there was none to
                // change. The list is filled by changeByRainbow and must be emptied only after
                // deleteSuperMipoRainbow has read it.
                Fn finish = [this, tapped] {
                    deleteSuperMipoRainbow(rainbowDeleteList, tapped.get());
                    rainbowDeleteList.clear();
                };
                // The id is read after the conversion and so names the combination. The rainbow
                // kinds change other pieces first and delete in finish; the rest delete straight
                // away.
                switch (p->getGimmickId()) {
                    case GIMMICK_COMBI_RAINBOW_LINE_V:
                    case GIMMICK_COMBI_RAINBOW_LINE_H:
                        changeLineByRainbow(finish, rainbowMipoId);
                        break;
                    case GIMMICK_COMBI_RAINBOW_CIRCLE:
                        changeCircleByRainbow(finish, rainbowMipoId);
                        break;
                    case GIMMICK_COMBI_BIG_WAVE:
                        EventManager::dispatch("event_UseBigwave");
                        deleteMipoGroup(std::vector<MipoBase*>{p}, Fn(), false);
                        break;
                    default:
                        deleteMipoGroup(std::vector<MipoBase*>{p}, Fn(), false);
                        break;
                }
            },
            cell);
    } else {
        deleteMipoGroupOnTapped(piece);
    }

    const int drop = data->getGardeningMaterialDropTapCount();
    // The drop falls due on one exact tap: with a value of 7 it comes when tapCount reaches 7,
    // this tap included. Setting the value to 0 then fails the test for at least 1, so it is given
    // once.
    if (ConfigInfo::getInstance()->checkConfigON(ConfigInfo::GARDEN) && drop >= 1 && drop == data->tapCount) {
        data->setGardeningMaterialDropTapCount(0);
        const engine::Vec2 pos = cell->getIndex().getPosition();
        EventManager::dispatchGetGardeningMaterialDropEvent(static_cast<int>(pos.x), static_cast<int>(pos.y));
    }
}

void MipoMatrix::deleteMipoGroupOnTapped(Mipo* piece) {
    deleteMipoGroup(std::vector<MipoBase*>{piece}, Fn(), true);
}

void MipoMatrix::mipoOnSelected(MipoBase* occupant) {
    MipoCell* cell = occupant->getMipoCell();
    // Outside the waiting state, or on a walking occupant, a press previews only in a tutorial
    // step of type 11 and only on a marked cell.
    if (status != STATUS_WAIT_TAP || isWalking(occupant)) {
        if (!board_context::tutorialPlaying() || board_context::tutorialStepType() != 11) return;
        if (!isMarkedCell(board_context::tutorialStepId(), cell)) return;
        guideInfo->clear();
    }
    MipoGroup* group = getMipoGroup(cell);
    if (!group) return;
    stopHint();
    const GimmickId kind = scanGuideMipoGroup(cell->getMipo(), group);

    // The boss is passed to every select call if at least one previewed group hits it, and stays
    // null otherwise.
    MipoBoss* boss = nullptr;
    if (MipoBoss* b = getBoss()) {
        bool hit = false;
        guideInfo->forEachGroup([&](MipoGroup* g, MipoCell*) {
            if (!hit && g->checkHitBoss(b)) hit = true;
        });
        if (hit) boss = b;
    }
    // The occupant and each group can leave the board during the delay, so the actions hold
    // references of their own.
    engine::RefPtr<MipoBase> pressed(occupant);
    guideInfo->forEachGroup([&](MipoGroup* g, MipoCell* c) {
        engine::RefPtr<MipoGroup> held(g);
        auto* action = runAction(engine::Sequence::create(
            engine::DelayTime::create(SELECT_DELAY_SECONDS), engine::CallFunc::create([this, held, c, boss, pressed] {
                if (board_context::tutorialPlaying()) {
                    tutorialSelectedGroup = held.get();
                    EventManager::dispatch("event_TutorialOnSelectMipo");
                    // A tutorial preview closes by itself, one second and 20 frames after it
                    // appears. The release is forced because the status need not be waiting for a
                    // tap during a tutorial, and an unforced one would return early.
                    CommonUtil::Delay(
                        this,
                        [this, pressed] {
                            mipoOnUnSelected(pressed.get(), true);
                            EventManager::dispatch("event_TutorialOnSelectedMipo");
                        },
                        CommonUtil::FrameToSec(TUTORIAL_SELECT_FRAMES) + 1.0f);
                }
                held->select(c, boss);
                selectionShown = true;
            })));
        selectionActions.emplace_back(action);
    });
    // A rainbow combination is previewed by its reach alone, with no fill guide.
    if (!isRainbowCombination(kind)) {
        auto* action = runAction(engine::Sequence::create(engine::DelayTime::create(SELECT_DELAY_SECONDS),
                                                          engine::CallFunc::create([this] { playFillGuide(); })));
        selectionActions.emplace_back(action);
    }
}

// Waiting actions are stopped even when the rest is skipped, so a preview cannot appear after the
// board has moved on to another state. Without force, a preview already shown is then left as it
// is.
void MipoMatrix::mipoOnUnSelected(MipoBase* occupant, bool force) {
    stopSelectionActions();
    if (!force && (status != STATUS_WAIT_TAP || isWalking(occupant))) return;
    guideInfo->forEachGroup([](MipoGroup* g, MipoCell*) { g->unSelect(); });
    guideInfo->clear();
    for (MipoBase* m : fillGuideMipos) m->stopFillGuide();
    fillGuideMipos.clear();
    for (engine::Node* node : fillGuideNodes) node->removeFromParent();
    fillGuideNodes.clear();
    // The flag outlasts the release by one frame, so a tap reported for the same release still
    // finds it set and is refused.
    CommonUtil::DelayFrame(
        this, [this] { selectionShown = false; }, 1);
}

// Fills guideInfo with what a tap on the piece would delete and returns the kind that was scanned,
// which is the combination's when the group holds several special pieces. Nothing on the board is
// deleted.
GimmickId MipoMatrix::scanGuideMipoGroup(Mipo* piece, MipoGroup* group) {
    guideInfo->clear();
    GimmickId kind = piece->getGimmickId();
    const bool multi = group->hasMultiSuperMipo();
    if (multi) {
        kind = group->getGroupConvertGimmick();
        group->every([](MipoCell* c) { c->setProtectFlag(true); });
    }
    if (isRainbowCombination(kind)) {
        // The first rainbow piece in the group is the centre of the scan, wherever the press was;
        // the pressed piece stands in if there is none.
        Mipo* rainbow = piece;
        bool found = false;
        group->every([&](MipoCell* c) {
            if (!found && c->getMipo() && c->getMipo()->getGimmickId() == GIMMICK_RAINBOW) {
                rainbow = c->getMipo();
                found = true;
            }
        });
        MipoGroup* reach = MipoGroup::create();
        reach->scanRainbow(rainbow->getMipoCell(), cellList, false);
        guideInfo->add(rainbow->getMipoCell(), reach, 0);
    } else {
        scanMipoGroup(guideInfo.get(), piece->getMipoCell(), kind, true);
    }
    if (multi) {
        // All pieces merged by the combination are added to the first level's group, so the
        // preview covers them too and not just the result's reach.
        DeleteMipoGroupInfo::Level* level = guideInfo->getMipoGroupInfo(0);
        if (level && !level->empty()) {
            MipoGroup* first = level->front().group;
            group->every([first](MipoCell* c) { first->add(c); });
        }
    }
    // The flags were set for this scan only; left standing, they would carry over into the next
    // real move.
    resetProtectFlag();
    return kind;
}

// Rebuilds the list that getMipoGroup searches. Cells are taken in board order and skipped if a
// group already contains them, so three joined pieces give one group, started by the first. False
// means that no tap would count.
bool MipoMatrix::refreshGroup() {
    // The hinted group is one of these: its guide stops before it goes, or the next hint would stop a freed one.
    if (hintedGroup) hintedGroup->stopMipoGuide();
    hintedGroup = nullptr;
    for (MipoGroup* group : groups) group->release();
    groups.clear();
    for (MipoCell* cell : cellList) {
        Mipo* piece = cell->getMipo();
        if (!piece || !piece->isDeletable(nullptr)) continue;
        bool listed = false;
        for (MipoGroup* group : groups)
            if (group->contains(cell)) listed = true;
        if (listed) continue;
        MipoGroup* group = nullptr;
        // A special piece gets a group even when it stands alone, while a normal one needs
        // cell->isGrouped().
        if (piece->isSuperMipo()) {
            group = MipoGroup::create();
            group->scanGroupedSuperMipo(cell);
        } else if (piece->getGimmickId() == GIMMICK_NORMAL && cell->isGrouped()) {
            group = MipoGroup::create();
            group->scanGroupedNormalMipo(cell);
        }
        if (!group) continue;
        // The list holds plain pointers, so this retain is the board's claim on the group; the
        // release at the next rebuild pairs with it.
        group->retain();
        groups.push_back(group);
    }
    return !groups.empty();
}

// The result is borrowed: the next refreshGroup releases it, so a caller that goes on using it
// needs its own reference, as acceptTap takes.
MipoGroup* MipoMatrix::getMipoGroup(MipoCell* cell) const {
    for (MipoGroup* group : groups)
        if (group->contains(cell)) return group;
    return nullptr;
}

bool MipoMatrix::hasDeletableNormalMipo(const MipoCell* cell, int mipoId) const {
    const Mipo* piece = cell->getMipoConst();
    return piece && piece->isEqualNormalMipoId(mipoId) && piece->isDeletable(nullptr);
}

void MipoMatrix::resetProtectFlag() {
    for (MipoCell* cell : cellList) {
        cell->setProtectFlag(false);
        cell->resetTargetedCount();
    }
}
