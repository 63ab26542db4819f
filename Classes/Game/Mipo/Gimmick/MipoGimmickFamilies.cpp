// Balloons, sodas, cotton candy, popcorn, boxes, the fortune cookie, the juicer and the doughnut: each family
// overrides the one or two rules of the plain gimmick that make it what it is.
#include "Game/Mipo/Gimmick/MipoGimmickFamilies.h"

#include "Core/EventManager.h"
#include "Core/GameManager.h"
#include "Core/GimmickId.h"
#include "Core/Printed.h"
#include "Data/Info/ConfigInfo.h"
#include "Data/Info/GameData.h"
#include "Engine/Base/Clock.h"
#include "Engine/Core/Actions.h"
#include "Engine/Render/Sprite.h"
#include "Game/Mipo/Board/MipoCell.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "UI/UIManager.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace {

// Supplies the deletion effects, motion names and picture parts that set these gimmicks apart from
// MipoGimmick. A deletion usually stores the caller's completion first, registers what must happen
// on deletion, and only then starts the motion, whose end callback leads on to the stored
// callbacks; that order must be kept, since some motions start within the same call. getAnmName
// chooses a motion from gimmickId and state such as win, and changePartCell adjusts the parts
// shown from count, value or fgPlayer, so those fields must be set before a motion starts.
// Popcorn, the fortune cookie and numbered boxes also draw from the shared random engine.
GameData* gameData() {
    return GameManager::getInstance()->getGameData();
}

// The point where the moves counter of the stage header stands, over the board's origin.
constexpr float MOVES_COUNTER_X = -288;
// Added to UIManager::getBottomY(), so the height follows the bottom of the screen: with a bottom
// of -600 the flight ends at y = 540.
constexpr float MOVES_COUNTER_Y_OVER_BOTTOM = 1140;
constexpr int BALLOON_FLIGHT_FRAMES = 30;
constexpr int BALLOON_DRAWN = 5;
constexpr int KERNEL_FLIGHT_FRAMES = 42;
// Counted from the start of the popcorn's delete motion, not from the call to deleteGimmick.
constexpr int KERNEL_DELAY_FRAMES = 18;
// The largest offset on each axis, in both directions, for a kernel that has no target.
constexpr int KERNEL_MISS_RANGE = 300;
constexpr int COUNT_DOWN_FRAMES = 30;

// A uniform draw from the engine's shared random engine, modulo `n`.
int drawIndex(int n) {
    // The result runs from 0 to n - 1, so n must be above zero; a zero would divide by zero.
    return static_cast<int>(engine::Random::next() % n);
}

// The engine's actions run on seconds, so frame counts are converted here before they enter a
// sequence.
engine::DelayTime* waitFrames(int frames) {
    return engine::DelayTime::create(CommonUtil::FrameToSec(frames));
}

}  // namespace

// --- Balloons --------------------------------------------------------------------------------------------------

GimmickId MipoGimmickBalloonMoveUp::drawBalloon(GimmickId first) {
    // The offset is 0 to 4, so the result is one of `first` to `first + 4`.
    return first + drawIndex(BALLOON_DRAWN);
}

// Only the generic balloon id is drawn at random. An id that already names a balloon passes
// through unchanged, which lets a stage fix the kind.
GimmickId MipoGimmickBalloonMoveUp::convertGimmickId(GimmickId id) {
    return id == GIMMICK_BALLOON ? drawBalloon(GIMMICK_BALLOON_FIRST) : id;
}

// The name is built in the member animeName because a reference is returned; a local string would
// be gone by the time the caller reads it. The next call that builds a name overwrites it. For a
// deletion `loop` keeps the caller's value.
const std::string& MipoGimmickBalloonMoveUp::getAnmName(EAnimeType type, int& loop) {
    if (type != ANIME_DELETE) return MipoGimmick::getAnmName(type, loop);
    animeName = printed("gi_%05d_del/del", gimmickId);
    return animeName;
}

// Puts the flight between the end of the delete motion and the FID_ON_DELETING callback, so
// whatever waits for the deletion also waits until the balloon has arrived.
void MipoGimmickBalloonMoveUp::deleteActionCallback(engine::AnimePlayer*) {
    playDeletedAnime([this] {
        // The callback may take this gimmick off its parent and drop the last reference. The local
        // reference keeps the object alive until the lambda returns.
        engine::RefPtr<MipoBase> keep(this);
        doCallback(FID_ON_DELETING);
    });
}

void MipoGimmickBalloonMoveUp::playDeletedAnime(Fn completion) {
    flyToMovesCounter(this, mainPlayer, std::move(completion));
}

// Static and given the node and player, so that a MipoGimmickBox holding a balloon id can use the
// same flight without deriving from the balloon class. The completion runs once, after the moves
// have been dispatched.
void MipoGimmickBalloonMoveUp::flyToMovesCounter(MipoBase* balloon, engine::Node* player, Fn completion) {
    balloon->unscheduleUpdate();
    // Raised before the flight starts, because the balloon crosses other pieces on its way to the
    // counter.
    balloon->setLocalZOrder(Z_DELETING);
    const float d = CommonUtil::FrameToSec(BALLOON_FLIGHT_FRAMES);
    const engine::Vec2 p = player->getPosition();
    const float bottom = UIManager::getBottomY();
    // Copied now and captured by value, so the moves awarded depend on the id at take-off and not
    // on the state of the balloon when it lands.
    const GimmickId id = balloon->getGimmickId();
    // Two relative moves run side by side: x at an even speed, y slowly at first and then faster,
    // which bends the path. Each distance is target minus start, so from x = 100 the player moves
    // by -388 and ends at -288.
    player->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveBy::create(d, engine::Vec2(MOVES_COUNTER_X - p.x, 0)),
                              engine::EaseSineIn::create(engine::MoveBy::create(
                                  d, engine::Vec2(0, bottom + MOVES_COUNTER_Y_OVER_BOTTOM - p.y)))),
        engine::CallFunc::create([id] {
            // Ids outside this family fly and complete as usual but add no moves.
            if (id >= GIMMICK_BALLOON_FIRST && id <= GIMMICK_BALLOON_LAST)
                EventManager::dispatchAddMovesEvent(id - 900, 2);
        }),
        engine::CallFunc::create(std::move(completion))));
}

// The same draw of five as for the other balloons, but starting from the key family's first id.
GimmickId MipoGimmickBalloonKey::convertGimmickId(GimmickId id) {
    return id == GIMMICK_BALLOON_KEY ? MipoGimmickBalloonMoveUp::drawBalloon(GIMMICK_BALLOON_KEY_FIRST) : id;
}

const std::string& MipoGimmickBalloonKey::getAnmName(EAnimeType type, int& loop) {
    if (type != ANIME_DELETE) return MipoGimmick::getAnmName(type, loop);
    animeName = printed("gi_%05d_del/del", gimmickId);
    return animeName;
}

// --- Sodas -----------------------------------------------------------------------------------------------------

const std::string& MipoGimmickSoda::getAnmName(EAnimeType type, int& loop) {
    // The appear motion is replaced by the resting one, so a soda is simply there when it enters
    // the board.
    return MipoGimmick::getAnmName(type == ANIME_APPEAR ? ANIME_STOP : type, loop);
}

// The main player under the pieces keeps the bottom of the soda, the foreground player over them the top.
void MipoGimmickSoda::changePartCell(EAnimeType) {
    // Without a foreground player the main player has to show the whole soda, so nothing is
    // hidden.
    if (!fgPlayer) return;
    CommonUtil::HideParts(mainPlayer,
                          {"gi_00111_ta_1", "gi_00111_ta_2", "gi_00111_ta_3", "effect_2", "effect_3", "effect_5"});
    CommonUtil::HideParts(fgPlayer, {"gi_00101", "effect_4", "gi_00111_ba_1", "gi_00111_ba_2", "gi_00111_ba_3"});
}

const std::string& MipoGimmickSpringOutSoda::getAnmName(EAnimeType type, int& loop) {
    return MipoGimmick::getAnmName(type == ANIME_APPEAR ? ANIME_STOP : type, loop);
}

void MipoGimmickSpringOutSoda::changePartCell(EAnimeType) {
    // The same split as in MipoGimmickSoda with this picture's own part names. Each list hides
    // what the other player keeps, so a part added to the picture needs a place in one of them or
    // it is drawn twice.
    if (!fgPlayer) return;
    CommonUtil::HideParts(mainPlayer,
                          {"gi_00161_ta_1", "gi_00161_ta_2", "gi_00161_ta_3", "gi_00161_effect_3", "gi_00161_effect_4",
                           "gi_00161_effect_5", "gi_00161_eff:eff_1", "gi_00161_eff:eff_2"});
    CommonUtil::HideParts(fgPlayer, {"gi_00161_ba_1", "gi_00161_ba_2", "gi_00161_ba_3", "gi_00161_effect_1",
                                     "gi_00161_effect_2", "gi_00161"});
}

// --- Cotton candy and popcorn ----------------------------------------------------------------------------------

void MipoGimmickCottonCandy::changePartCell(EAnimeType) {
    CommonUtil::HideParts(mainPlayer, {"ch_dummy"});
}

// The maker never rests: even a caller that asks for one loop gets its wait repeating.
const std::string& MipoGimmickCottonCandyMaker::getAnmName(EAnimeType type, int& loop) {
    if (endlessWait(type, loop)) return animeName;
    return MipoGimmick::getAnmName(type, loop);
}

// Must be called before the kernels are shot. The first action belongs to kernel 1, the second to
// kernel 2, and so on; entries past KERNELS are not run. The RefPtr keeps the occupant alive until
// its kernel lands.
void MipoGimmickPopcorn::addGimmickAction(MipoBase* occupant, Action action) {
    actions.emplace_back(engine::RefPtr<MipoBase>(occupant), std::move(action));
}

// The popcorn's completion waits for its own delete motion and for each of the three kernels.
void MipoGimmickPopcorn::deleteGimmick(const Fn& completion, int delayFrames) {
    // Four calls to doWaitCallback are expected: one from the popcorn's own deletion and one per
    // kernel. A kernel path that failed to report would leave the popcorn on the board and the
    // caller's completion unrun.
    storeWaitCallback(
        [this, completion] {
            // removeFromParent may release the last reference while this lambda is still running.
            engine::RefPtr<MipoBase> keep(this);
            if (completion) completion();
            removeFromParent();
        },
        KERNELS + 1);
    deleteCommonPreProc([this] {
        EventManager::dispatchDeleteMissionEvent(gimmickId, getMipoId(), getBossId(), mainPlayer->getPosition());
        // Hidden but not removed: the kernels are children of this node and are still in flight,
        // so removal waits for the fourth callback.
        mainPlayer->setVisible(false);
        clearCell();
        doWaitCallback();
    });
    playMipoAnime(ANIME_STOP, 1, 0, -1);
    // With a delay of 10 the delete motion starts at frame 10 and the kernels leave at frame 28.
    runAction(engine::Sequence::create(waitFrames(delayFrames), engine::CallFunc::create([this] {
                                           playDeleteSE(0, 3);
                                           deleteProc(0, true);
                                       }),
                                       waitFrames(KERNEL_DELAY_FRAMES),
                                       engine::CallFunc::create([this] { shootKernels(); })));
}

void MipoGimmickPopcorn::shootKernels() {
    const std::string data = printed("gi_%05d", gimmickId);
    const engine::Vec2 origin = mainPlayer->getPosition();
    for (int k = 1; k <= KERNELS; ++k) {
        UiAnime* kernel = UiAnime::create(data);
        addChild(kernel, Z_DELETING);
        // The parts are numbered one ahead of the kernels: kernel 1 starts from part 2, kernel 3
        // from part 4. If the part is missing, the kernel starts from the popcorn's own position.
        const std::string seat = printed("gi_01001_eff_%d", k + 1);
        engine::Vec2 start = origin;
        if (mainPlayer->hasPart(seat)) start += mainPlayer->getPart(seat)->getPosition();
        kernel->setPosition(start);
        const float flight = CommonUtil::FrameToSec(KERNEL_FLIGHT_FRAMES);
        // Kernels without an action of their own fly astray. With one action stored, kernel 1 hits
        // and kernels 2 and 3 miss, and each miss still reports to the wait counter when its
        // motion ends.
        if (static_cast<size_t>(k) > actions.size()) {
            kernel->setEndCallback([this](engine::AnimePlayer*) { doWaitCallback(); });
            kernel->play(printed("gi_01001_pop/pop_miss_%d", k), 1);
            // The draw gives 0 to 600, and subtracting 300 makes it -300 to 300 with both ends
            // included.
            const float x = static_cast<float>(drawIndex(2 * KERNEL_MISS_RANGE + 1) - KERNEL_MISS_RANGE);
            const float y = static_cast<float>(drawIndex(2 * KERNEL_MISS_RANGE + 1) - KERNEL_MISS_RANGE);
            kernel->runAction(engine::MoveBy::create(flight, engine::Vec2(x, y)));
            continue;
        }
        auto& [target, action] = actions[static_cast<size_t>(k - 1)];
        kernel->play(printed("gi_01001_pop/pop_%d", k), 1);
        // The target's position in the popcorn's space: both stand on the board.
        engine::Vec2 aim = target->getMainPlayer() ? target->getMainPlayer()->getPosition() : origin;
        // Goes through world space because the target's player position is relative to the target,
        // while the kernel moves in the popcorn's space. This needs both nodes to have a parent.
        if (target->getParent() && getParent()) aim = convertToNodeSpace(target->convertToWorldSpace(aim));
        // The lambda takes its own copy, since it runs only after the flight, long after this
        // reference into the vector has gone out of scope.
        Action run = action;
        kernel->runAction(
            engine::Sequence::create(engine::MoveTo::create(flight, aim), engine::CallFunc::create([this, run, kernel] {
                                         kernel->setVisible(false);
                                         // The action receives the popcorn's report as its
                                         // completion and has to call it, at once or later, or the
                                         // popcorn never finishes.
                                         run([this] { doWaitCallback(); });
                                     })));
    }
}

// --- Count-down box --------------------------------------------------------------------------------------------

GimmickId MipoGimmickBox::convertGimmickId(GimmickId id) {
    if (id == GIMMICK_BOX_FIRST) id = GIMMICK_COUNT_DOWN_BOX + drawIndex(9);
    if (id >= GIMMICK_COUNT_DOWN_BOX && id <= GIMMICK_BOX_LAST) {
        count = id - GIMMICK_BOX_FIRST;
        return GIMMICK_COUNT_DOWN_BOX;
    }
    if (id == GIMMICK_BALLOON) return MipoGimmickBalloonMoveUp::drawBalloon(GIMMICK_BALLOON_FIRST);
    return id;
}

// The numbered box is replaced by its content in the same cell, so the cell must not be refilled
// on its deletion.
bool MipoGimmickBox::isFillableOnDeleted() const {
    return gimmickId == GIMMICK_COUNT_DOWN_BOX ? false : MipoGimmick::isFillableOnDeleted();
}

bool MipoGimmickBox::isDeletableOnNeighborMipoDeletedNormal(int mipoId, const MipoCell* cell) const {
    if (gimmickId == GIMMICK_COUNT_DOWN_BOX || isBalloon()) return true;
    return MipoGimmick::isDeletableOnNeighborMipoDeletedNormal(mipoId, cell);
}

void MipoGimmickBox::deleteGimmick(const Fn& completion, int delayFrames) {
    if (gimmickId != GIMMICK_COUNT_DOWN_BOX) {
        MipoGimmick::deleteGimmick(completion, delayFrames);
        return;
    }
    // `value` names what comes out, and its kind decides whether the box turns into a special
    // piece or another gimmick. Either call takes over the delay and the completion.
    if (isSpecialPieceId(value))
        changeSuperMipo(value, delayFrames, completion);
    else
        changeGimmick(value, delayFrames, completion);
}

// A count of 3 becomes 2 and the box goes back to rest; a count of 1 becomes 0 and the box is
// deleted, with the completion handed on to that deletion. A count already at 0 or below also ends
// the box.
void MipoGimmickBox::playCountDown(Fn completion) {
    const int old = count;
    count = old - 1;
    Fn after;
    if (count == 0 || old < 1) {
        // Replaces whatever the box held, so a box that runs out gives this gimmick and not its
        // original content. It must be set before deleteGimmick and the opening motion read it.
        value = 231;
        after = [this, completion = std::move(completion)] { deleteGimmick(completion, 0); };
    } else {
        after = [this, completion = std::move(completion)] {
            playMipoAnime(ANIME_STOP, 1, 0, -1);
            if (completion) completion();
        };
    }
    // Drops a callback left from an earlier motion, which would otherwise fire when the count-down
    // motion ends. What follows here is timed by COUNT_DOWN_FRAMES instead.
    mainPlayer->setEndCallback(nullptr);
    playMipoAnime(ANIME_COUNT_DOWN, 1, 0, -1);
    CommonUtil::DelayFrame(this, std::move(after), COUNT_DOWN_FRAMES);
}

const std::string& MipoGimmickBox::getAnmName(EAnimeType type, int& loop) {
    if (type == ANIME_DELETE && (gimmickId == GIMMICK_COUNT_DOWN_BOX || isBalloon())) {
        animeName = printed("gi_%05d_del/del", gimmickId);
        return animeName;
    }
    return MipoGimmick::getAnmName(type, loop);
}

// A box that holds a balloon id ends like a balloon: it flies to the moves counter first and runs
// the deletion callback on arrival.
void MipoGimmickBox::deleteActionCallback(engine::AnimePlayer* player) {
    if (!isBalloon()) {
        MipoGimmick::deleteActionCallback(player);
        return;
    }
    MipoGimmickBalloonMoveUp::flyToMovesCounter(this, mainPlayer, [this] {
        engine::RefPtr<MipoBase> keep(this);
        doCallback(FID_ON_DELETING);
    });
}

void MipoGimmickBox::changePartCell(EAnimeType type) {
    if (gimmickId != GIMMICK_COUNT_DOWN_BOX) return;
    auto digit = [](int n) { return printed("ui_num_56_w_%d", n); };
    switch (type) {
        case ANIME_COUNT_DOWN: {
            UiAnime* counter = UiAnime::create("gi_00221");
            counter->play("gi_00221_count/down", 1);
            // playCountDown has already lowered count, so count + 1 is the old number and count
            // the new one. Going from 5 to 4, count is 4, and these two parts show 5 and 4.
            counter->setPartCell("ui_num_56_w_9", "gi_00221", digit(count + 1));
            counter->setPartCell("ui_num_56_w_8", "gi_00221", digit(count));
            if (mainPlayer->hasPart("count")) {
                mainPlayer->addChildNode("count", counter);
                // A node attached to a part moves with it, so the part's own offset is taken off
                // again to bring the counter back to the player's origin.
                counter->setPosition(-mainPlayer->getPart("count")->getPosition());
            } else {
                mainPlayer->addChild(counter);
            }
            addTapNotice(counter);
            break;
        }
        case ANIME_DELETE: {
            mainPlayer->setPartCell("ui_num_56_w_9", "gi_00221", digit(count));
            mainPlayer->setPartCell("ui_num_56_w_10", "gi_00221", digit(count));
            // The opening box shows what comes out of it.
            MipoBase* content = nullptr;
            // Special pieces below GIMMICK_COMBI_CROSS are drawn as pieces, and other positive
            // values as gimmicks. With a value of 0 no content is created and the box opens empty.
            if (isSuperMipoId(value) && value < GIMMICK_COMBI_CROSS)
                content = Mipo::createWithSuperMipoIdForImageOnly(value, getMipoId());
            else if (value > 0)
                content = MipoGimmick::createWithGimmickForImageOnly(value, getMipoId());
            if (content && mainPlayer->hasPart("gi_img_1")) {
                mainPlayer->addChildNode("gi_img_1", content);
                mainPlayer->setPartNoCell("gi_img_1");
                addTapNotice(content);
            }
            break;
        }
        case ANIME_STOP:
            if (mainPlayer->hasPart("count")) {
                engine::Sprite* number = engine::AnimePlayer::createCellSprite("gi_00221", "gi_00221", digit(count));
                if (number) {
                    mainPlayer->addChildNode("count", number);
                    addTapNotice(number);
                }
            }
            break;
        default:
            mainPlayer->setPartCell("ui_num_56_w_9", "gi_00221", digit(count));
    }
}

// --- Marshmallow box --------------------------------------------------------------------------------------------

bool MipoGimmickMarshmallowBox::isDeletable(const MipoCell*) const {
    // The box can be hit only while the mission still needs marshmallows. Once the remaining count
    // reaches 0, neighbouring deletions leave it alone too, as that rule calls this one.
    return gameData()->getMissionResidualCount(GIMMICK_MARSHMALLOW, -1) > 0;
}

bool MipoGimmickMarshmallowBox::isDeletableOnNeighborMipoDeletedNormal(int, const MipoCell* cell) const {
    return isDeletable(cell);
}

void MipoGimmickMarshmallowBox::decrementCountOnDeleteFromCell() {
    // Counts the marshmallow handed out, not the box, which stays on the board.
    gameData()->decrementGimmickCount(GIMMICK_MARSHMALLOW);
}

const std::string& MipoGimmickMarshmallowBox::getAnmName(EAnimeType type, int& loop) {
    if (endlessWait(type, loop)) return animeName;
    switch (type) {
        case ANIME_DELETE:
            animeName = printed("gi_%05d_del_1/del_1", gimmickId);
            return animeName;
        case ANIME_DELETE_2:
            animeName = printed("gi_%05d_del_2/del_1", gimmickId);
            return animeName;
        default:
            return MipoGimmick::getAnmName(type, loop);
    }
}

// The delay is ignored and the motion starts at once. Neither the cell is cleared nor the node
// removed, so the box can be hit again; removeGimmick is the path that takes it away.
void MipoGimmickMarshmallowBox::deleteGimmick(const Fn& completion, int) {
    storeWaitCallback(completion, 1);
    deleteCommonPreProc([this] {
        EventManager::dispatchDeleteMissionEvent(GIMMICK_MARSHMALLOW, getMipoId(), getBossId(),
                                                 mainPlayer->getPosition());
    });
    mainPlayer->setEndCallback([this](engine::AnimePlayer*) {
        engine::RefPtr<MipoBase> keep(this);
        // Cleared before the wait motion starts, so that the end of a later motion does not hand
        // out the marshmallow a second time.
        mainPlayer->setEndCallback(nullptr);
        doCallback(FID_ON_DELETING);
        playMipoAnime(ANIME_WAIT, 0, 0, -1);
        doWaitCallback();
    });
    playMipoAnime(ANIME_DELETE, 1, 0, -1);
}

// `order` serves both as the sound's order and as the delay in frames: a box with order 6 starts
// its motion six frames after the call. The cell is cleared before the completion runs, and the
// node leaves its parent last.
void MipoGimmickMarshmallowBox::removeGimmick(const Fn& completion, int order) {
    storeCallback(
        [this, completion] {
            engine::RefPtr<MipoBase> keep(this);
            clearCell();
            if (completion) completion();
            removeFromParent();
        },
        FID_ON_DELETING);
    playDeleteSE(order, 3);
    playMipoAnime(ANIME_STOP, 1, 0, -1);
    CommonUtil::DelayFrame(
        this,
        [this] {
            setLocalZOrder(Z_DELETING);
            mainPlayer->setEndCallback([this](engine::AnimePlayer* p) { deleteActionCallback(p); });
            // The second delete motion is the box's own disappearance; the first one only hands
            // out a marshmallow.
            playMipoAnime(ANIME_DELETE_2, 1, 0, -1);
        },
        order);
}

// --- Fortune cookie ---------------------------------------------------------------------------------------------

void MipoGimmickFortuneCookie::deleteGimmick(const Fn& completion, int delayFrames) {
    win = false;
    GameData* data = gameData();
    // No draw is made once a win has been counted, so later cookies give the normal coins until
    // that count is 0 again.
    if (data->getGimmickWinningCount() == 0) {
        const int p = ConfigInfo::getInstance()->getConfigNumberData(ConfigInfo::FORTUNE_COOKIE_HIT_PROB,
                                                                     DEFAULT_WIN_PROBABILITY);
        // The draw is 0 to 9999, so p = 400 wins on 0 to 399, which is 4 percent. A p of 0 never
        // wins and 10000 always does.
        if (drawIndex(10000) < p) {
            win = true;
            data->addGimmickWinningCount(1);
        }
    }
    data->addGimmickCoin(win ? WIN_COINS : NORMAL_COINS);
    // Comes last because the delete motions are named after `win`; started earlier, they could
    // show the result of the previous state.
    deleteFromCell(completion, delayFrames, false, 3);
}

void MipoGimmickFortuneCookie::decrementCountOnDeleteFromCell() {
    gameData()->decrementGimmickCount(gimmickId);
}

// Both stages of the break read the same `win`, so the second always matches the first.
const std::string& MipoGimmickFortuneCookie::getAnmName(EAnimeType type, int& loop) {
    if (type == ANIME_DELETE) {
        animeName = printed(win ? "gi_%05d_del_rare/del_1" : "gi_%05d_del_normal/del_1", gimmickId);
        return animeName;
    }
    if (type == ANIME_DELETE_2) {
        animeName = printed(win ? "gi_%05d_del_rare/del_2" : "gi_%05d_del_normal/del_2", gimmickId);
        return animeName;
    }
    return MipoGimmick::getAnmName(type, loop);
}

// --- Juicer -------------------------------------------------------------------------------------------------------

void MipoGimmickJuicer::deleteGimmick(const Fn& completion, int) {
    storeWaitCallback(completion, 1);
    deleteCommonPreProc([this] {
        playMipoAnime(ANIME_WAIT, 1, 0, -1);
        EventManager::dispatchDeleteMissionEvent(GIMMICK_FRUIT_JUICE, MIPO_ID_INVALID, MIPO_ID_INVALID,
                                                 mainPlayer->getPosition());
        doWaitCallback();
    });
    // With a delay of 0 the motion starts inside this call, so both callbacks above have to be
    // stored already.
    deleteProc(0, true);
}

// Unlike the common one, it plays no wait motion first and keeps its drawing order.
void MipoGimmickJuicer::deleteProc(int delayFrames, bool) {
    Fn start = [this] {
        mainPlayer->setEndCallback([this](engine::AnimePlayer* p) {
            // Cleared first because deleteActionCallback can start the wait motion, whose end
            // would otherwise run the deletion again.
            mainPlayer->setEndCallback(nullptr);
            deleteActionCallback(p);
        });
        playMipoAnime(ANIME_DELETE, 1, 0, -1);
    };
    if (delayFrames <= 0)
        start();
    else
        CommonUtil::DelayFrame(this, std::move(start), delayFrames);
}

// --- Doughnut -------------------------------------------------------------------------------------------------------

bool MipoGimmickDount::isDeletableOnNeighborMipoDeletedNormal(int mipoId, const MipoCell*) const {
    const Mipo* piece = mipoCell ? mipoCell->getMipoConst() : nullptr;
    return piece && piece->isEqualNormalMipoId(mipoId);
}

void MipoGimmickDount::changePartCell(EAnimeType) {
    // Hidden whether or not there is a foreground player. The lists further down then split the
    // remaining parts between the two players, so that the piece can sit between the back and the
    // front of the ring.
    CommonUtil::HideParts(mainPlayer, {"ch_dummy", "gi_00501_shadow"});
    if (!fgPlayer) return;
    CommonUtil::HideParts(
        mainPlayer, {"gi_img_1", "gi_glow_1", "effect_2", "effect_3", "effect_4", "effect_5", "gi_img_3", "gi_img_4"});
    CommonUtil::HideParts(fgPlayer, {"ch_dummy", "gi_00501_shadow", "gi_img_2", "gi_glow_2", "effect_1"});
}
