// The occupant base: identity, drawing order, stored completions, the one playback procedure and the tap
// button. Motions are in MipoBaseMotion.cpp, deletion and change in MipoBaseDelete.cpp.
#include "Game/Mipo/Piece/MipoBase.h"

#include "Core/GameManager.h"
#include "Core/GimmickId.h"
#include "Data/Info/PlayerData.h"
#include "Engine/Base/Clock.h"
#include "Engine/Core/Actions.h"
#include "Game/Mipo/Board/BoardScreen.h"
#include "Game/Mipo/Gimmick/MipoGimmickMachines.h"
#include "Game/Mipo/Piece/MipoNotice.h"
#include "UI/UiAnime.h"
#include "UI/UiPart.h"
#include "Util/CommonUtil.h"

// Builds and drives one board occupant: it sets up the child players, picks and starts motions,
// keeps the drawing order in step with height, and turns touches on an invisible button into
// stored callbacks. Starting a motion records its kind in animeType, clears the old tap markers,
// resolves a motion name through the subclass, then runs the body and the optional foreground
// player from the same frame. The button is moved afterwards, because its offset depends on
// animeType. Longer sequences store a completion, which sets actionRunning; finishing takes the
// completion out, clears the flag and then calls it.
const std::vector<GimmickId> SUPER_MIPO_IDS = {10002, 10003, 10001, 20000};

const char* const MipoBase::FID_ON_POPUP = "Mipo::PopUp";
const char* const MipoBase::FID_ON_MOVE = "Mipo::Move";
const char* const MipoBase::FID_ON_CHANGE = "Mipo::ChangeMipo";
const char* const MipoBase::FID_ON_TURN = "Mipo::TurnAround";
const char* const MipoBase::FID_ON_DELETING = "Mipo::Deleting";
const char* const MipoBase::FID_ON_SHOOTOUT = "Mipo::ShootOut";
const char* const MipoBase::FID_ON_APPEAR = "Mipo::Appear";
const char* const MipoBase::FID_ON_MOVEFORDELETE = "Mipo::MoveForDelete";
const char* const MipoBase::FID_ON_ACTION = "Mipo::Action";

namespace {

// Tap markers stand over the header's panels and effects.
constexpr int NOTICE_Z = 1000;
const char* const SHADOW_PART = "ch_shadow";
const char* const BUTTON_MOTION = "layout_button_dummy/ch_dummy";
const char* const BUTTON_PART = "button_ch_dummy:ch_dummy_1";
const char* const BUTTON_DATA_KEY = "ch_all";
}  // namespace

// Only five of the ids get an empty entry here. The others need none: doCallback inserts a missing
// key as an empty function, and hasCallback reports a missing key as false.
MipoBase::MipoBase() {
    for (const char* id : {FID_ON_MOVE, FID_ON_CHANGE, FID_ON_TURN, FID_ON_DELETING, FID_ON_SHOOTOUT})
        namedCallbacks[id] = nullptr;
}

MipoBase::~MipoBase() {
    // The foreground player hangs on the board, not on this node, so it does not go away with the
    // children and must be detached and released by hand.
    if (fgPlayer) {
        fgPlayer->removeFromParent();
        fgPlayer->release();
        fgPlayer = nullptr;
    }
    unscheduleUpdate();
    for (engine::Node* node : tapNotices) node->release();
    tapNotices.clear();
}

// --- Identity -------------------------------------------------------------------------------------------

int MipoBase::getMipoId() const {
    // One field holds either a piece id or a boss number, told apart by gimmickId. A boss stored
    // with number 5 gives 0 here and 5 from getBossId; a piece stored with 5 gives the reverse.
    return gimmickId == GIMMICK_BOSS ? MIPO_ID_INVALID : mipoId;
}

int MipoBase::getBossId() const {
    return gimmickId == GIMMICK_BOSS ? mipoId : MIPO_ID_INVALID;
}

// Changing the kind this way drops the piece id as well. Use setItemGimmickId to keep the id, or
// setMipoId to set both.
void MipoBase::setGimmickId(GimmickId g) {
    gimmickId = g;
    mipoId = MIPO_ID_INVALID;
}

bool MipoBase::isSuperMipoId(GimmickId g) {
    return isSpecialPieceId(g) || isComboMipoId(g);
}

// Kinds outside the list score 0. A scoreUpSkillMipoId of -1 means no score skill is applied, so
// the plain score of the piece is read.
int MipoBase::getMipoScore() {
    if (gimmickId != GIMMICK_NORMAL && gimmickId != GIMMICK_WALKING_1 && gimmickId != GIMMICK_WALKING_2 &&
        gimmickId != GIMMICK_ITEM_SNOW_DRUM && gimmickId != GIMMICK_ITEM_RAINBOW_DRUM)
        return 0;
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    if (scoreUpSkillMipoId == -1) return player->getMipoScore(getMipoId());
    return player->getScoreUpSkillAppliedMipoScore(getMipoId(), scoreUpSkillMipoId);
}

// --- Init ------------------------------------------------------------------------------------------------

bool MipoBase::initWithVariables(GimmickId g, int id) {
    if (!Node::init()) return false;
    // The ids must be stored before playMipoStop at the end, which chooses the idle motion from
    // gimmickId. The players and the button must exist by then too, as that call plays on one and
    // rebuilds the other.
    mipoId = id;
    gimmickId = g;
    tapCallback = nullptr;
    selectCallback = nullptr;
    unselectCallback = nullptr;
    mipoCell = nullptr;
    mainPlayer = UiAnime::create();
    mainPlayer->setPosition(engine::Vec2());
    addChild(mainPlayer, 0);
    updateLocalZOrder(Z_REST);
    scheduleUpdate();
    effectPlayer = UiAnime::create();
    effectPlayer->setPosition(engine::Vec2());
    effectPlayer->setVisible(false);
    addChild(effectPlayer, 1);
    initButton();
    playMipoStop();
    return true;
}

// --- Drawing order ---------------------------------------------------------------------------------------

void MipoBase::updateLocalZOrder(int base) {
    // A greater y gives a smaller order, so occupants higher up are drawn behind lower ones. With
    // base 10000 and y 120 a plain piece gets 9880, a wall 9891 and a juicer 9870.
    const float y = mainPlayer ? mainPlayer->getPosition().y : 0.0f;
    // With a foreground player the occupant is split around its neighbours: at base 10000 and y
    // 120 the body gets 9870 and the foreground 9890, so a plain piece at the same height (9880)
    // is drawn between them.
    if (fgPlayer) {
        fgPlayer->setPosition(mainPlayer->getPosition());
        fgPlayer->setLocalZOrder(int(base - y) + 10);
        // While deleting, only the foreground rises. At y 120 it goes to 14890 while the body
        // stays at 9870.
        const int b = base == Z_DELETING ? Z_REST : base;
        setLocalZOrder(int(b - y) - 10);
        return;
    }
    if (isWall())
        setLocalZOrder(int(base - y) + 11);
    else if (isJuicer())
        setLocalZOrder(int(base - y) - 10);
    else
        setLocalZOrder(int(base - y));
}

// Gives the plain order for the player's current height without applying it, and leaves out the
// wall, juicer and foreground offsets of updateLocalZOrder.
int MipoBase::calcLocalZOrder(int base) const {
    return int(base - (mainPlayer ? mainPlayer->getPosition().y : 0.0f));
}

// Works from the cell instead of the player, so the result does not change while the player is
// moving. The 49 matches the lowering in calcPosition: for a large occupant on a cell at y 100 the
// player rests at 51, and both ways give 9949.
int MipoBase::calcZOrder() const {
    const float cellY = mipoCell ? positionOfCell(mipoCell).y : 0.0f;
    return int(Z_REST - cellY) + (isLargeGimmick() ? 49 : 0);
}

// Acts on the main player alone; the node's own visibility and that of the foreground, button and
// effect players stay as they are.
void MipoBase::setVisible(bool visible) {
    if (mainPlayer) mainPlayer->setVisible(visible);
}

void MipoBase::update(float dt) {
    if (flying) {
        flightTime += dt;
        const float t = flightTime;
        // The position is recomputed from the start point and total time, so frame lengths add no
        // drift. With an upward speed of 1000, after 0.1 s the height gained is 100 - 21 = 79.
        const engine::Vec2 p(flightStart.x + t * flightVelocity.x,
                             flightStart.y + t * flightVelocity.y + 0.5f * (t * (t * -4200.0f)));
        const float rotation = 0.5f * t * (t * flightSpin);
        for (UiAnime* player : {mainPlayer, fgPlayer}) {
            if (!player) continue;
            player->setPosition(p);
            player->setRotation(rotation);
        }
        // Over the last 0.201 s the scale runs linearly from 1 to 0.7. At 0.5695 s, s is 0.5 and
        // the scale is 0.5 + 0.35 = 0.85.
        if (t >= 0.469f) {
            const float s = (0.67f - t) / 0.201f;
            const float scale = s + (1 - s) * 0.7f;
            for (UiAnime* player : {mainPlayer, fgPlayer})
                if (player) player->setScale(scale);
        }
        if (t >= 0.67f) {
            // Cleared before the completion runs, so that a new flight started from inside it is
            // not cancelled here.
            flying = false;
            for (UiAnime* player : {mainPlayer, fgPlayer}) {
                if (!player) continue;
                player->setRotation(0);
                player->setScale(1);
            }
            // The completion may drop the last outside reference to this occupant; the local one
            // keeps it alive until the call returns.
            engine::RefPtr<MipoBase> keep(this);
            doCallback(FID_ON_SHOOTOUT);
        }
        return;
    }
    // The order is reworked only when the height has changed. This uses the resting base, so a
    // raised order set elsewhere lasts only until this check next sees a different y.
    if (mainPlayer && mainPlayer->getPosition().y != lastZOrderY) {
        lastZOrderY = mainPlayer->getPosition().y;
        updateLocalZOrder(Z_REST);
    }
}

// --- Position ----------------------------------------------------------------------------------------------

engine::Vec2 MipoBase::calcPosition() const {
    engine::Vec2 p = positionOfCell(mipoCell);
    if (isLargeGimmick()) p.y -= 49;
    return p;
}

// The button offset depends on the current motion, so this has to run again whenever animeType or
// the player's position changes.
void MipoBase::moveButtonTo(const engine::Vec2& mainPosition) {
    if (buttonPlayer) buttonPlayer->setPosition(mainPosition + engine::Vec2(0, getButtonSpriteOffsetY(animeType)));
}

void MipoBase::resetPosition() {
    mainPlayer->setPosition(calcPosition());
    mainPlayer->setRotation(0);
    moveButtonTo(mainPlayer->getPosition());
    if (fgPlayer) fgPlayer->setPosition(mainPlayer->getPosition());
}

void MipoBase::resetButtonPosition() {
    if (mainPlayer) moveButtonTo(mainPlayer->getPosition());
}

// Takes the position of the index as it is, without the 49 by which calcPosition lowers a large
// occupant.
void MipoBase::setPositionFromCellInfo(MipoCellIndex* index) {
    mainPlayer->setPosition(positionOf(index));
    mainPlayer->setRotation(0);
    moveButtonTo(mainPlayer->getPosition());
}

bool MipoBase::isTurned() {
    return GameManager::getInstance()->turnedAround != 0;
}

// --- Stored completions ------------------------------------------------------------------------------------

void MipoBase::storeCallback(Fn fn, const char* id) {
    // Replaces a completion already waiting under the same id without calling it.
    namedCallbacks[id] = std::move(fn);
    actionRunning = true;
}

void MipoBase::doCallback(const char* id) {
    // The function is taken out before it is called, so a second call for the same id finds
    // nothing and the function can store a successor under that id. Clearing actionRunning first
    // matters as well: if the function starts a new action, its flag stays set.
    Fn fn = std::exchange(namedCallbacks[id], nullptr);
    actionRunning = false;
    if (fn) fn();
}

bool MipoBase::hasCallback(const char* id) const {
    auto it = namedCallbacks.find(id);
    return it != namedCallbacks.end() && it->second;
}

// The callback runs on the call that brings the count to 0: with 2, the first doWaitCallback
// leaves 1 and returns, the second runs it. The count must be at least 1, since from 0 the first
// call gives -1 and nothing runs.
void MipoBase::storeWaitCallback(Fn fn, int count) {
    waitCallback = std::move(fn);
    waitCount = count;
    actionRunning = true;
}

void MipoBase::doWaitCallback() {
    if (--waitCount != 0) return;
    Fn fn = std::exchange(waitCallback, nullptr);
    actionRunning = false;
    if (fn) fn();
}

// --- Board attachment --------------------------------------------------------------------------------------

void MipoBase::removeFromCell() {
    // Leaving the cell or the parent may drop the last reference, and members are still used after
    // that, so one is held to the end.
    engine::RefPtr<MipoBase> keep(this);
    clearCell();
    if (fgPlayer) {
        fgPlayer->removeFromParent();
        fgPlayer->release();
        // Set to null so that the destructor does not release the same player twice.
        fgPlayer = nullptr;
    }
    removeFromParent();
}

void MipoBase::releaseAllShaderProgramState() {
    // The renderer keeps no per-player program state; nothing is held to release.
}

// --- Playback ----------------------------------------------------------------------------------------------

void MipoBase::playMipoAnime(EAnimeType type, int loop, int startFrame, int endFrame) {
    // A hole plays nothing, and its animeType, markers and button position stay untouched.
    if (gimmickId == GIMMICK_HOLE) return;
    animeType = type;
    // Markers last for one motion. The release here pairs with the retain in addTapNotice.
    for (engine::Node* node : tapNotices) {
        node->removeFromParent();
        node->release();
    }
    tapNotices.clear();
    for (UiAnime* player : {mainPlayer, fgPlayer}) {
        if (!player) continue;
        player->resetPartCells();
        player->resetPartVisibility();
    }
    setSsbpData(type);
    int l = loop;
    const std::string name = getAnmName(type, l);
    int s = startFrame;
    // An empty name starts no motion, but part cells are still changed and both players resume at
    // startFrame.
    if (!name.empty()) {
        s = playMipoAnimeCore(type, mainPlayer, name, l, startFrame, endFrame);
        if (fgPlayer) playMipoAnimeCore(type, fgPlayer, name, l, startFrame, endFrame);
    }
    changePartCell(type);
    // The body's frame is used for both players, which keeps the foreground in step with it.
    mainPlayer->resumeAnimeAt(s);
    if (fgPlayer) fgPlayer->resumeAnimeAt(s);
    resetButtonPosition();
}

int MipoBase::playMipoAnimeCore(EAnimeType, UiAnime* player, const std::string& name, int loop, int startFrame,
                                int endFrame) {
    if (!player) return startFrame;
    if (player->hasMotion(name)) {
        int& wait = player == fgPlayer ? fgWaitFrames : mainWaitFrames;
        // An end frame of -1 stands for the last frame: a motion of 60 frames ends at 59.
        if (endFrame == -1) endFrame = player->getProject()->motion(name)->frameCount - 1;
        player->playRange(name, startFrame, endFrame, loop, startFrame, wait);
        // Only the pieces' projects draw a shadow; a gimmick's has no such part.
        if (player->hasPart(SHADOW_PART)) player->setPartVisible(SHADOW_PART, shadowVisible);
    } else {
        // Whatever waits for this motion goes on as if it had ended.
        engine::RefPtr<UiAnime> held(player);
        // The captured reference keeps the player alive through the 30 frames until its end is
        // forced.
        CommonUtil::DelayFrame(
            this, [held] { held->forceEnd(); }, 30);
    }
    return startFrame;
}

// The end callback is set before the motion starts, replacing the previous one. The motion then
// plays once from first to last frame.
void MipoBase::playMipoAnime(EAnimeType type, PlayerCallback fn) {
    mainPlayer->setEndCallback(std::move(fn));
    playMipoAnime(type, 1, 0, -1);
}

void MipoBase::replayAnime() {
    // This must be a copy: getAnmName returns a reference to animeName and may rewrite it, so a
    // reference would always compare equal. The motion restarts only if the same kind now resolves
    // to another name.
    const std::string old = animeName;
    int l = 1;
    const std::string name = getAnmName(animeType, l);
    if (name == old) return;
    playMipoAnimeCore(animeType, mainPlayer, name, l, 0, -1);
    if (fgPlayer) playMipoAnimeCore(animeType, fgPlayer, name, l, 0, -1);
    changePartCell(animeType);
}

void MipoBase::playMipoGuide1() {
    // Without this, a callback left from an earlier motion would still be attached to the guide.
    mainPlayer->setEndCallback(nullptr);
    playMipoAnime(ANIME_GUIDE_1, 0, 0, -1);
    makeButton();
}

void MipoBase::playMipoGuide2() {
    mainPlayer->setEndCallback(nullptr);
    playMipoAnime(ANIME_GUIDE_2, 0, 0, -1);
    makeButton();
}

// Sways the main player for ever between its place and a point 8 to the side and 5 up, 40 frames
// each way. From (100, 200) it goes to (92, 205), or to (108, 205) when the board is turned.
void MipoBase::playFillGuide() {
    const engine::Vec2 p = mainPlayer->getPosition();
    const float d = CommonUtil::FrameToSec(40);
    const engine::Vec2 nudge(isTurned() ? p.x + 8 : p.x - 8, p.y + 5);
    mainPlayer->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveTo::create(d, nudge), engine::MoveTo::create(d, p))));
}

void MipoBase::stopFillGuide() {
    // The sway can be stopped anywhere along its path, so the position is reset afterwards. This
    // stops the main player's other actions too.
    mainPlayer->stopAllActions();
    resetPosition();
}

void MipoBase::playMipoTap(EAnimeType type) {
    mainPlayer->setEndCallback(nullptr);
    playMipoAnime(type, 1, 0, -1);
    makeButton();
}

void MipoBase::addTapNotice(engine::Node* node) {
    node->retain();
    tapNotices.push_back(node);
}

void MipoBase::playMipoTapNotice(GimmickId g) {
    MipoNotice* notice = MipoNotice::createWithGimmickMipoId(g, getMipoId());
    if (!notice) return;
    // Both positions are added because the player sits inside this node; the sum is in the
    // parent's space, as the conversion and the fallback below need.
    const engine::Vec2 local = getPosition() + mainPlayer->getPosition();
    engine::RefPtr<MipoNotice> keep(notice);
    // The marker stands on the stage header, over everything on the board; a board without its window keeps it.
    BoardHeader* header = BoardHeader::shown();
    if (header && getParent()) {
        header->pinNotice(notice, getParent()->convertToWorldSpace(local), NOTICE_Z);
    } else {
        notice->setPosition(local);
        if (getParent()) getParent()->addChild(notice, Z_CHANGING + 1000);
    }
    // The tap motion must come first: it clears all registered markers, and would remove this one
    // at once if it were already in the list.
    playMipoTap(ANIME_TAP);
    addTapNotice(notice);
}

void MipoBase::playMipoUnselectable() {
    actionRunning = false;
    mainPlayer->setEndCallback(nullptr);
    playMipoAnime(ANIME_DARK, 1, 0, -1);
}

bool MipoBase::isMissionOngoing(GimmickId g, int mipoId) {
    BoardHeader* header = BoardHeader::shown();
    return header && header->isMissionOngoing(g, mipoId);
}

// --- Tap button ----------------------------------------------------------------------------------------------

void MipoBase::initButton() {
    buttonPlayer = UiAnime::create(BUTTON_DATA_KEY);
    buttonPlayer->play(BUTTON_MOTION, 0, 0);
    addChild(buttonPlayer, 2);
}

void MipoBase::makeButton() {
    if (!buttonPlayer) return;
    buttonPlayer->clearButton();
    UiPart* sprite = buttonPlayer->makeButton(
        BUTTON_PART, [this](UiPart*) { onMipoTapped(); }, true, false, [this](UiPart* s) { onMipoSelected(s); },
        [this](UiPart* s) { onMipoUnSelected(s); });
    if (!sprite) return;
    // The touch hooks are copied when the button is built, so one set later takes effect only at
    // the next build. The tap, select and unselect callbacks are looked up when the event arrives.
    sprite->touchBegan = touchBeganCallback;
    sprite->touchMoved = touchMovedCallback;
    sprite->touchEnded = touchEndedCallback;
    sprite->endUnselectCallback = [this](UiPart* s) { onMipoEndUnSelected(s); };
    setDefaultSe();
}

void MipoBase::onMipoTapped() {
    if (!tapCallback) return;
    buttonSelected = false;
    engine::RefPtr<MipoBase> keep(this);
    // A copy is called, so the handler may replace or clear tapCallback while it runs.
    OccupantCallback fn = tapCallback;
    fn(this);
}

void MipoBase::onMipoSelected(UiPart*) {
    // Repeated select events are reported once, until a tap or an unselect clears the flag.
    if (buttonSelected) return;
    buttonSelected = true;
    if (selectCallback) {
        engine::RefPtr<MipoBase> keep(this);
        OccupantCallback fn = selectCallback;
        fn(this);
    }
}

void MipoBase::onMipoUnSelected(UiPart* sprite) {
    // Moving onto a sprite inside this occupant does not count as leaving it. A null sprite does.
    if (sprite && existSelfOnSprite(sprite)) return;
    buttonSelected = false;
    if (unselectCallback) {
        engine::RefPtr<MipoBase> keep(this);
        OccupantCallback fn = unselectCallback;
        fn(this);
    }
}

void MipoBase::onMipoEndUnSelected(UiPart*) {
    // If the touch ended while still within the occupant, the flag is set and the button is kept.
    if (buttonSelected) return;
    if (mainPlayer) mainPlayer->clearButton();
    makeButton();
}

// Climbs the parents from the given sprite. The occupant itself counts as a match, and null gives
// false.
bool MipoBase::existSelfOnSprite(const engine::Node* sprite) const {
    for (const engine::Node* n = sprite; n; n = n->getParent())
        if (n == this) return true;
    return false;
}

UiPart* MipoBase::getButtonSprite() const {
    return buttonPlayer ? buttonPlayer->spriteOfPart(BUTTON_PART) : nullptr;
}

void MipoBase::setDefaultSe() {
    UiPart* sprite = getButtonSprite();
    if (!sprite) return;
    if (auto* nested = dynamic_cast<UiAnime*>(sprite->getNestedPlayer())) nested->setButtonSe(0);
}

void MipoBase::playMipoStopWithMakeButton(OccupantCallback tapFn, OccupantCallback selectFn,
                                          OccupantCallback unselectFn) {
    playIdlePose();
    auto wrap = [this](OccupantCallback fn) -> ButtonCallback {
        // An empty callback must stay empty: wrapped, it would look callable and throw when
        // invoked.
        if (!fn) return nullptr;
        return [this, fn = std::move(fn)](UiPart*) {
            engine::RefPtr<MipoBase> keep(this);
            // The copy lives on the stack because the callback may rebuild the button and so
            // destroy the closure that holds fn.
            OccupantCallback call = fn;
            call(this);
        };
    };
    rebuildIdleButton(wrap(std::move(tapFn)), wrap(std::move(selectFn)), wrap(std::move(unselectFn)));
    actionRunning = false;
}

void MipoBase::playIdlePose() {
    mainPlayer->setEndCallback(nullptr);
    if (effectPlayer) effectPlayer->setEndCallback(nullptr);
    switch (gimmickId) {
        case GIMMICK_SODA_1_1:
        case GIMMICK_SODA_1_2:
        case GIMMICK_SODA_2_1:
        case GIMMICK_SODA_2_2:
        case GIMMICK_SODA_3_1:
        case GIMMICK_SODA_3_2:
        case GIMMICK_SODA_4_1:
        case GIMMICK_SODA_4_2:
        case GIMMICK_SPRING_OUT:
            playMipoAnime(ANIME_WAIT, 0, 0, -1);
            break;
        case GIMMICK_WALL_FIXED:
        case GIMMICK_WALL_PROTRUDE:
            if (auto* wall = dynamic_cast<MipoGimmickWallBase*>(this))
                wall->playDefaultWallAnime();
            else
                playMipoAnime(ANIME_STOP, 1, 0, -1);
            break;
        default:
            // A walking kind repeats its waiting motion only while it is on a cell and movable;
            // otherwise it takes the stop motion like the rest.
            if (isWalkingId(gimmickId) && mipoCell && isMovable())
                playMipoAnime(ANIME_WAIT, 0, 0, -1);
            else
                playMipoAnime(ANIME_STOP, 1, 0, -1);
    }
}

void MipoBase::rebuildIdleButton(ButtonCallback tap, ButtonCallback select, ButtonCallback unselect) {
    // With no motion name on the main player this returns before clearing, so an existing button
    // stays as it was.
    if (!buttonPlayer || mainPlayer->getMotionName().empty()) return;
    buttonPlayer->clearButton();
    UiPart* sprite =
        buttonPlayer->makeButton(BUTTON_PART, std::move(tap), true, false, std::move(select), std::move(unselect));
    if (!sprite) return;
    sprite->touchBegan = touchBeganCallback;
    sprite->touchMoved = touchMovedCallback;
    sprite->touchEnded = touchEndedCallback;
    setDefaultSe();
}

void MipoBase::playMipoStop() {
    // The standard handlers, given the sprite so that a move within the occupant is not an unselect.
    playIdlePose();
    rebuildIdleButton([this](UiPart*) { onMipoTapped(); }, [this](UiPart* s) { onMipoSelected(s); },
                      [this](UiPart* s) { onMipoUnSelected(s); });
    // Only the flag is cleared; completions still stored are neither called nor dropped.
    actionRunning = false;
}

void MipoBase::playMipoStopForImage() {
    playMipoStopWithMakeButton(nullptr, nullptr, nullptr);
}
