// What a cell shows of its own: the carpet under it and, on the main goal cell, the goal that receives the
// walking pieces; and the changes that gimmicks make to a cell (cotton candy, macaron and jelly growing on it,
// the boss crushing it).
#include "Core/GimmickId.h"
#include "Core/Printed.h"
#include "Core/ResourcesManager.h"
#include "Engine/Base/Clock.h"
#include "Game/Mipo/Board/MipoCell.h"
#include "Game/Mipo/Board/MipoMatrix.h"
#include "Game/Mipo/Gimmick/MipoGimmick.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "Game/Mipo/Piece/MipoBoss.h"
#include "UI/UiAnime.h"

namespace {

// Builds the carpet and goal pictures and runs the timed changes of a cell. Goal display goes
// through playGoalAnime(), which derives the motion from the number of entries in `goaledMipoIds`
// and rebuilds `goalImages` from them on each call. Receiving, ascending and growing store their
// callback in the one `pendingCompletion` slot and run it when the animation reports back, so one
// such change has to finish before the next begins on the same cell. The selectable guide switches
// the same goal and carpet pictures between their dark and waiting motions.
const char* const CARPET_DATA = "gi_00101";
const char* const CARPET_PACK = "gi_00101_wait";
const char* const CARPET_RIM = "gi_00101_rim/rim";
const char* const CARPET_LIT = "part_0_wait";
const char* const CARPET_DARK = "part_0_dark";
const char* const GOAL_DATA = "gi_00001";
const char* const GOAL_WAIT_PACK = "gi_00001_wait";
const char* const GOAL_RECEIVE_PACK = "gi_00001_goal";
const char* const GOAL_ASCEND_PACK = "gi_00001_goal_out";
const char* const GOAL_INSIDE_PART = "gi_wait";
const char* const GOAL_WAIT_EMPTY = "wait_empty";
const char* const GOAL_DARK_EMPTY = "dark_empty";

// These values arrive as plain ints through playGoalAnime(int), so callers depend on the numbers.
enum EGoalAnime { GOAL_WAIT = 0, GOAL_DARK = 1, GOAL_RECEIVE = 2, GOAL_ASCEND = 3 };

void playCarpet(UiAnime* carpet, bool lit) {
    std::string name = CARPET_PACK;
    name.append("/").append(lit ? CARPET_LIT : CARPET_DARK);
    carpet->play(name, 1, 0);
    carpet->resumeAnime();
}

}  // namespace

// --- Carpet ----------------------------------------------------------------------------------------------------

void MipoCell::addCarpetAt(int i, int j) {
    // The texture is optional: without one, carpet and rim keep the pictures of their own data.
    engine::Texture2D* texture = ResourcesManager::getInstance()->getCarpetTexture();
    UiAnime* carpet = UiAnime::create(CARPET_DATA);
    if (texture) carpet->changeCellMapTexture(CARPET_DATA, texture);
    carpet->setPosition(MipoCellIndex::getPosition(i, j));
    if (board) board->addChild(carpet, 0);
    carpetPlayers.push_back(carpet);
    // A larger dark hexagon under every carpet: the carpets hide it inside the board, and round its outer cells
    // it is the board's thick rim.
    UiAnime* rim = UiAnime::create(CARPET_DATA);
    if (texture) rim->changeCellMapTexture(CARPET_DATA, texture);
    rim->setPosition(carpet->getPosition());
    rim->play(CARPET_RIM, 1, 0);
    rim->resumeAnime();
    if (board) board->addChild(rim, RIM_Z);
    rimPlayers.push_back(rim);
}

void MipoCell::addCarpetSprite() {
    addCarpetAt(index.i, index.j);
    // Border cells fill the missing front corners of the board.
    if (!leftFront && front) addCarpetAt(index.i + 1, index.j);
    if (!rightFront && front) addCarpetAt(index.i, index.j + 1);
    // Carpets get their first motion here, while the rims were already started in addCarpetAt()
    // and are not touched by later light changes.
    for (auto& carpet : carpetPlayers) playCarpet(carpet.get(), true);
}

void MipoCell::playCarpetSprite(bool lit) {
    for (auto& carpet : carpetPlayers) playCarpet(carpet.get(), lit);
}

// --- Goal ---------------------------------------------------------------------------------------------------------

std::string MipoCell::goalAnimeName(int type, size_t received) {
    const char* pack = nullptr;
    std::string motion;
    switch (type) {
        case GOAL_WAIT:
            pack = GOAL_WAIT_PACK;
            motion = received ? printed("wait_%d", int(received)) : GOAL_WAIT_EMPTY;
            break;
        case GOAL_DARK:
            pack = GOAL_WAIT_PACK;
            motion = received ? printed("dark_%d", int(received)) : GOAL_DARK_EMPTY;
            break;
        case GOAL_RECEIVE:
            pack = GOAL_RECEIVE_PACK;
            // There is no empty variant here, since goalMipottoMipo() records the new piece before
            // it asks for the name; the first piece plays goal_1.
            motion = printed("goal_%d", int(received));
            break;
        case GOAL_ASCEND:
            pack = GOAL_ASCEND_PACK;
            motion = "goal_out";
            break;
        default:
            return "";
    }
    std::string name = pack;
    name.append("/").append(motion);
    return name;
}

std::string MipoCell::getGoalAnimeName(int type) const {
    return goalAnimeName(type, goaledMipoIds.size());
}

// The goal is placed at index (0, 0) whatever this cell's own index is. Once `goalPlayer` is set,
// hasGoalPlayer() is true and the refill search treats the cell as the goal, so this has to follow
// initWithIndex(), which resets the player.
void MipoCell::setMainGoalCell() {
    goalPlayer = UiAnime::create(GOAL_DATA);
    goalPlayer->setPosition(MipoCellIndex::getPosition(0, 0));
    if (board) board->addChild(goalPlayer.get(), 1);
    playGoalAnime(GOAL_WAIT);
}

// Needs a standing goal, as `goalPlayer` is used unchecked. Old images are detached first and new
// ones created, so image pointers from before the call must not be kept.
void MipoCell::playGoalAnime(int type) {
    for (auto& image : goalImages) image->removeFromParent();
    goalImages.clear();
    goalPlayer->play(getGoalAnimeName(type), type == GOAL_WAIT ? 0 : 1, 0);
    UiAnime* holder = goalPlayer.get();
    if (type == GOAL_ASCEND) {
        // The goal's contents ride inside the ascent, in their own wait motion.
        if (UiAnime* inside = goalPlayer->playerOfPart(GOAL_INSIDE_PART)) {
            inside->playRange(getGoalAnimeName(GOAL_WAIT), 0, -1, 1, 0);
            // From here on the images are attached to the nested player; if the part is not found,
            // they hang on the goal player itself.
            holder = inside;
        }
    }
    // Part names count from 1 and the list from 0, so ch_dummy_1 carries the first id, which is
    // the piece received last.
    for (size_t k = 1; k <= goaledMipoIds.size(); ++k) {
        Mipo* image = Mipo::createWithMipoIdForImageOnly(goaledMipoIds[k - 1], GIMMICK_NORMAL, false);
        holder->addChildNode(printed("ch_dummy_%d", int(k)), image);
        goalImages.push_back(image);
    }
    goalPlayer->resumeAnime();
}

engine::Node* MipoCell::getGoalSprite() {
    return goalPlayer;
}

void MipoCell::goalMipottoMipo(int mipoId, Fn completion) {
    // Overwrites the previous callback even when `completion` is empty, so an old one, which stays
    // stored after its call, is not run again.
    pendingCompletion = std::move(completion);
    // Must precede playGoalAnime(), which reads the count and the ids. With 5 and 8 already
    // inside, receiving 3 gives 3, 5, 8 and the motion goal_3, with the newcomer on ch_dummy_1.
    goaledMipoIds.insert(goaledMipoIds.begin(), mipoId);
    goalPlayer->setEndCallback([this](engine::AnimePlayer*) { onCompleteGoalMipottoMipo(); });
    playGoalAnime(GOAL_RECEIVE);
}

void MipoCell::onCompleteGoalMipottoMipo() {
    // Cleared before the waiting motion starts, so that its end cannot be taken for the end of
    // another reception.
    goalPlayer->setEndCallback(nullptr);
    playGoalAnime(GOAL_WAIT);
    if (pendingCompletion) {
        // The callback may start another change on this cell, which assigns `pendingCompletion`;
        // the local copy keeps the running function alive through that.
        Fn done = pendingCompletion;
        done();
    }
}

void MipoCell::ascendMipottoMipo(Fn completion) {
    pendingCompletion = std::move(completion);
    // Lifts the goal above the board's other children for the ascent; it was added at order 1.
    goalPlayer->setLocalZOrder(1000000);
    goalPlayer->setEndCallback([this](engine::AnimePlayer*) { onCompleteAscendMipottoMipo(); });
    playGoalAnime(GOAL_ASCEND);
}

void MipoCell::onCompleteAscendMipottoMipo() {
    // The player is removed inside its own end callback, so it is kept until the call returns.
    engine::RefPtr<UiAnime> keep = goalPlayer;
    goalPlayer->setEndCallback(nullptr);
    goalPlayer->removeFromParent();
    // From now on hasGoalPlayer() is false, so the refill search no longer treats this cell as the
    // goal. This happens before the completion runs, which therefore already sees the goal gone.
    goalPlayer.reset();
    goalImages.clear();
    if (pendingCompletion) {
        Fn done = pendingCompletion;
        done();
    }
}

void MipoCell::turnAroundGoaledMipottoMipo() {
    if (!goaledMipoIds.empty()) playGoalAnime(GOAL_WAIT);
}

// --- Cell changes
// ------------------------------------------------------------------------------------------------------

MipoCell* MipoCell::getCellChangeCotton(const Condition& condition) {
    std::vector<MipoCell*> candidates;
    for (MipoCell* c : {front, back, leftFront, leftBack, rightBack, rightFront}) {
        if (!c || c->goalPlayer || c->isJuicerCell() || c->innerGimmick || c->boss) continue;
        if (c->mipo && isWalkingId(c->mipo->getGimmickId())) continue;
        if (c->outerGimmick && c->outerGimmick->isBlocking()) continue;
        if (!isNeighboring(c) || (condition && !condition(c))) continue;
        candidates.push_back(c);
    }
    if (candidates.empty()) return nullptr;
    // The early return above keeps the divisor from being zero. With three candidates, a random
    // value of 7 picks index 1.
    return candidates[static_cast<size_t>(engine::Random::next()) % candidates.size()];
}

// Expects a gimmick already added to the cell. The old piece stays until the growth calls back,
// and only then leaves if `pieceLeaves` is set. The callback captures this cell, which must still
// exist by then.
void MipoCell::growGimmick(MipoGimmick* gimmick, bool pieceLeaves, Fn completion) {
    pendingCompletion = std::move(completion);
    gimmick->playGrowth([this, pieceLeaves] {
        // `mipo` is looked up when the growth ends, not when it starts, so a piece that has gone
        // in the meantime is simply skipped.
        if (pieceLeaves && mipo) mipo->removeFromCell();
        if (pendingCompletion) {
            Fn done = pendingCompletion;
            done();
        }
    });
}

void MipoCell::changeMipoCotton(Fn completion) {
    MipoGimmick* cotton = MipoGimmick::createWithGimmickId(GIMMICK_COTTON_CANDY);
    addGimmick(cotton);
    cotton->resetPosition();
    growGimmick(cotton, true, std::move(completion));
}

// The board makes these, which also gives them its tap handler; a cell without a board makes them itself.
MipoGimmick* MipoCell::addBoardGimmick(GimmickId id) {
    if (board) return board->addGimmick(this, id);
    MipoGimmick* gimmick = MipoGimmick::createWithVariables(id, 0, 0);
    addGimmick(gimmick);
    return gimmick;
}

void MipoCell::changeMipoMacaron(Fn completion) {
    MipoGimmick* macaron = addBoardGimmick(GIMMICK_MACARON);
    macaron->resetPosition();
    growGimmick(macaron, true, std::move(completion));
}

void MipoCell::addGimmickJelly(Fn completion) {
    MipoGimmick* jelly = addBoardGimmick(GIMMICK_JELLY);
    jelly->resetPosition();
    // Passes false, so a piece on the cell stays when the jelly has grown.
    growGimmick(jelly, false, std::move(completion));
}

// Only starts the occupants' own crush reaction; the slots are not emptied here, and walls and the
// boss are left out.
void MipoCell::bossDeleteMipo() {
    if (mipo) mipo->playBossDelete();
    if (innerGimmick) innerGimmick->playBossDelete();
    if (outerGimmick) outerGimmick->playBossDelete();
}

// --- Selectable guide
// ----------------------------------------------------------------------------------------------------

void MipoCell::playSelectableGuide(const std::function<bool(MipoBase*)>& selectable) {
    everyWithoutWall([&](MipoBase* occupant) {
        if (!selectable(occupant)) occupant->playMipoUnselectable();
    });
    if (goalPlayer) {
        playGoalAnime(GOAL_DARK);
        // Has to come after playGoalAnime(), which replaces the images; dimming them earlier would
        // affect only the discarded ones.
        for (auto& image : goalImages) image->playMipoUnselectable();
    }
    playCarpetSprite(false);
}

void MipoCell::stopSelectableGuide(const std::function<bool(MipoBase*)>& selectable) {
    everyWithoutWall([&](MipoBase* occupant) {
        // Here the predicate names the occupants to restore, and an empty one restores them all.
        // The goal's images need no such call, because playGoalAnime() creates them anew.
        if (!selectable || selectable(occupant)) occupant->playMipoStop();
    });
    if (goalPlayer) playGoalAnime(GOAL_WAIT);
    playCarpetSprite(true);
}
