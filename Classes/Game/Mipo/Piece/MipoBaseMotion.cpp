// Occupant motions: the appear pop, the refill route step by step along the flow (with warps, spring-outs and
// reserved waypoints), the pull into a deleting piece and the shoot-off flight. The model has already moved;
// these only bring the picture after it.
#include "Core/AudioManager.h"
#include "Engine/Base/Clock.h"
#include "Engine/Base/Log.h"
#include "Engine/Core/Actions.h"
#include "Game/Mipo/Board/MipoCell.h"
#include "Game/Mipo/Board/MipoFillWarpManager.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace {
// Time for a full step. Both move actions halve it: runMoveAction spends 0.2 s on the overshoot
// and 0.2 s on the way back, while a waypoint takes a single 0.2 s leg.
constexpr float STEP_SECONDS = 0.4f;
constexpr float EASE_RATE = 2.0f;
constexpr float BUMP = 10.0f;
constexpr float DEG_TO_RAD = 0.017453292f;
}  // namespace

void MipoBase::popUp(Fn fn) {
    // A wait of 0 to 6 frames, so that pieces appearing together do not pop in unison.
    popUp(std::move(fn), engine::Random::next() % 7);
}

void MipoBase::popUp(Fn fn, int waitFrames) {
    ENGINE_ASSERT(mainPlayer, "popUp needs the main player");
    storeCallback(
        [this, fn = std::move(fn)] {
            // The waits belong to the appear motion. They are zeroed before the stop motion
            // starts, which would otherwise be delayed as well.
            mainWaitFrames = 0;
            fgWaitFrames = 0;
            playMipoStop();
            if (fn) fn();
        },
        FID_ON_POPUP);
    resetPosition();
    mainWaitFrames = waitFrames;
    if (fgPlayer) fgWaitFrames = waitFrames;
    mainPlayer->setEndCallback([this](engine::AnimePlayer*) {
        // The callback can lead to the occupant's removal, hence the reference held around it.
        engine::RefPtr<MipoBase> keep(this);
        doCallback(FID_ON_POPUP);
    });
    playMipoAnime(ANIME_APPEAR, 1, 0, -1);
    updateLocalZOrder(Z_REST);
}

// Puts the picture ten cells upstream and lets move bring it in. For cell (3, 4) it starts at the
// position of (3, 14), or of (13, 4) when the board is turned. The occupant must already have its
// cell, which is read without a test.
void MipoBase::fillIn(MipoBase* other, const Fn& fn) {
    ENGINE_ASSERT(mainPlayer, "fillIn needs the main player");
    const MipoCellIndex& index = mipoCell->getIndex();
    const engine::Vec2 start = isTurned() ? MipoCellIndex::getPosition(index.i + 10, index.j)
                                          : MipoCellIndex::getPosition(index.i, index.j + 10);
    mainPlayer->setPosition(start);
    moveButtonTo(start);
    updateLocalZOrder(Z_REST);
    move(other, fn);
}

// Carries out one step of the route and is entered again when that step ends, until the picture
// stands on its cell and fn runs. Every entry decides afresh from the current position and
// reservations, so the route may change while the piece is under way.
void MipoBase::move(MipoBase* other, const Fn& fn) {
    ENGINE_ASSERT(mainPlayer, "move needs the main player");
    storeCallback(fn, FID_ON_MOVE);
    updateLocalZOrder(Z_REST);
    MipoCell* x = getMipoCell();
    const engine::Vec2 here = mainPlayer->getPosition();
    // An exact comparison, which holds only because the step actions finish by setting the exact
    // target.
    if (here == positionOfCell(x)) {
        engine::RefPtr<MipoBase> keep(this);
        doCallback(FID_ON_MOVE);
        return;
    }
    // Tries again one frame later, for when the next waypoint is taken or not yet known.
    auto retry = [this, other, fn] {
        CommonUtil::DelayFrame(
            this, [this, other, fn] { move(other, fn); }, 1);
    };
    auto* warps = MipoFillWarpManager::getInstance();
    if (warps->existRoutingWarpIn(x)) {
        MipoCell* w = warps->getRoutingWarpInCell(x);
        warps->pushMipoFillWillWarp(w, x);
        // The piece has reached the warp entrance, either by having reserved it or by standing on
        // it. It claims the entrance and warps instead of walking on.
        if (w == movingTmpCell || here == positionOfCell(w)) {
            setMovingTmpCell(w);
            playWarpInOut(other, w, fn);
            return;
        }
        MipoCell* n = warps->getMovableCellOnWillWarp(w, x);
        if (!n || n->getMovingTmpMipo()) {
            retry();
            return;
        }
        // Claiming the waypoint before the action starts makes other pieces see it as taken and
        // wait. The claim on the previous waypoint is released in the same call.
        setMovingTmpCell(n);
        runMoveActionWithoutPush(
            const_cast<MipoCellIndex*>(&n->getIndex()), [this, other, fn] { move(other, fn); }, STEP_SECONDS);
        return;
    }
    MipoCell* n = x;
    if (x->getMostBackWarpInCell()) {
        warps->pushMipoFillWillNotWarp(x);
        n = warps->getMovableCellOnWillNotWarp(x);
    }
    // No cell is open yet for a piece that has to pass in front of a warp, so it waits a frame.
    if (!n) {
        retry();
        return;
    }
    if (n == x) {
        // On the last leg the target is the piece's own cell, so no waypoint needs to stay
        // reserved and the pieces behind can advance.
        setMovingTmpCell(nullptr);
        runMoveAction(
            x, other,
            [this, other, fn, x] {
                MipoFillWarpManager::getInstance()->popMipoFillWillNotWarp(x);
                // Entered once more on arrival, where the position test at the top ends the route
                // and runs fn.
                move(other, fn);
            },
            STEP_SECONDS);
        return;
    }
    if (here == positionOfCell(n) || n->getMovingTmpMipo()) {
        retry();
        return;
    }
    setMovingTmpCell(n);
    runMoveActionWithoutPush(
        const_cast<MipoCellIndex*>(&n->getIndex()), [this, other, fn] { move(other, fn); }, STEP_SECONDS);
}

// Keeps both sides of the reservation in agreement: the old cell forgets this piece before the new
// one points to it. Null just releases, and passing the current cell again leaves it reserved.
void MipoBase::setMovingTmpCell(MipoCell* cell) {
    if (movingTmpCell) movingTmpCell->setMovingTmpMipo(nullptr);
    movingTmpCell = cell;
    if (cell) cell->setMovingTmpMipo(this);
}

void MipoBase::runMoveActionWithoutPush(MipoCellIndex* index, Fn then, float duration) {
    // The target is worked out now and captured by value, so the index pointer is not needed once
    // this call returns.
    const engine::Vec2 target = positionOf(index);
    std::vector<engine::FiniteTimeAction*> steps;
    steps.push_back(engine::EaseIn::create(engine::MoveTo::create(duration / 2, target), EASE_RATE));
    // Snaps any rounding left by the easing to the exact target. Without it, move could compare
    // unequal and repeat the step.
    steps.push_back(engine::CallFunc::create([this, target] {
        if (mainPlayer->getPosition() != target) {
            mainPlayer->setPosition(target);
            moveButtonTo(target);
        }
    }));
    if (then) steps.push_back(engine::CallFunc::create(std::move(then)));
    mainPlayer->runAction(engine::Sequence::create(steps));
}

void MipoBase::runMoveAction(MipoCell* cell, MipoBase*, Fn then, float duration) {
    const engine::Vec2 target = positionOfCell(cell);
    // The overshoot goes up and to one side, which is mirrored on a turned board: a target of
    // (100, 200) is approached through (90, 210), or (110, 210) when turned.
    const engine::Vec2 over(isTurned() ? target.x + BUMP : target.x - BUMP, target.y + BUMP);
    std::vector<engine::FiniteTimeAction*> steps;
    steps.push_back(engine::EaseIn::create(engine::MoveTo::create(duration / 2, over), EASE_RATE));
    steps.push_back(engine::CallFunc::create([this] {
        // The piece behind gets bumped as this one overshoots its cell.
        if (!mipoCell) return;
        if (MipoCell* back = mipoCell->getBackDirection())
            if (Mipo* behind = back->getMipo()) behind->playMipoPushed();
    }));
    steps.push_back(engine::EaseOut::create(engine::MoveTo::create(duration / 2, target), EASE_RATE));
    // Settles the picture on its cell before the follow-up runs, since that is usually move
    // checking the position.
    steps.push_back(engine::CallFunc::create([this] { resetPosition(); }));
    if (then) steps.push_back(engine::CallFunc::create(std::move(then)));
    mainPlayer->runAction(engine::Sequence::create(steps));
}

// A single direct move to the own cell, with no warps, reservations or callback.
void MipoBase::move(MipoBase* other, int frames) {
    ENGINE_ASSERT(mainPlayer, "move needs the main player");
    updateLocalZOrder(Z_REST);
    runMoveAction(mipoCell, other, nullptr, CommonUtil::FrameToSec(frames));
}

void MipoBase::playWarpInOut(MipoBase* other, MipoCell* w, Fn fn) {
    // When the warp-in motion ends, the reservation at the entrance is dropped and the picture
    // jumps to the paired cell, which becomes the claimed waypoint. The jump is not animated; the
    // warp-out motion then shows the piece there.
    mainPlayer->setEndCallback([this, other, w, fn = std::move(fn)](engine::AnimePlayer*) {
        MipoFillWarpManager::getInstance()->popMipoFillWillWarp(w, getMipoCell());
        if (w) {
            MipoCell* pair = w->getWarpPairCell();
            setMovingTmpCell(pair);
            if (pair) mainPlayer->setPosition(positionOfCell(pair));
        }
        playWarpOut(other, fn);
    });
    playMipoAnime(ANIME_WARP_IN, 1, 0, -1);
    AudioManager::getInstance()->playSE(AudioManager::SE_SODA, AudioManager::SE_SODA, true, false);
}

void MipoBase::playWarpOut(MipoBase* other, Fn fn) {
    mainPlayer->setEndCallback(
        [this, other, fn = std::move(fn)](engine::AnimePlayer*) { onCompletePlayWarpOut(other, fn); });
    playMipoAnime(ANIME_WARP_OUT, 1, 0, -1);
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): fn may live in the end callback that is cleared below
void MipoBase::onCompletePlayWarpOut(MipoBase* other, Fn fn) {
    engine::RefPtr<MipoBase> keep(this);
    mainPlayer->setEndCallback(nullptr);
    playMipoStop();
    // The warp just passed has to leave the route before move is called. Otherwise move would find
    // the same entrance again and send the piece back to it.
    MipoFillWarpManager::getInstance()->popRoutingWarpInCell(getMipoCell());
    move(other, fn);
}

void MipoBase::springOut(MipoBase* other, Fn fn) {
    const engine::Vec2 p = positionOfCell(mipoCell);
    mainPlayer->setPosition(p);
    moveButtonTo(p);
    updateLocalZOrder(Z_REST);
    mainPlayer->setVisible(false);
    mainPlayer->stop();
    mainPlayer->pauseAnime();
    mainPlayer->setFrame(0);
    // Drops the callback of an earlier motion so it cannot fire during the short wait below.
    mainPlayer->setEndCallback(nullptr);
    actionRunning = true;
    CommonUtil::Delay(
        this,
        [this, other, fn = std::move(fn)] {
            mainPlayer->setVisible(true);
            mainPlayer->stop();
            mainPlayer->pauseAnime();
            mainPlayer->setFrame(0);
            playMipoAnime(ANIME_WARP_OUT, 1, 0, -1);
            AudioManager::getInstance()->playSE(AudioManager::SE_SODA, AudioManager::SE_SODA, true, false);
            // Ends like an ordinary warp-out. The picture already stands on its cell, so the move
            // started from there normally completes at once and runs fn.
            mainPlayer->setEndCallback([this, other, fn](engine::AnimePlayer*) { onCompletePlayWarpOut(other, fn); });
        },
        0.1f);
}

void MipoBase::moveForDelete(const MipoCellIndex& index, const Fn& fn) {
    storeCallback(fn, FID_ON_MOVEFORDELETE);
    // Moves the picture alone, over 14 frames; the occupant's cell is not changed. The index is
    // read during this call, so the caller's reference need not outlive it.
    mainPlayer->runAction(engine::Sequence::create(
        engine::EaseIn::create(engine::MoveTo::create(CommonUtil::FrameToSec(14), positionOf(&index)), EASE_RATE),
        engine::CallFunc::create([this] {
            engine::RefPtr<MipoBase> keep(this);
            doCallback(FID_ON_MOVEFORDELETE);
        })));
}

void MipoBase::shootOut(Fn fn) {
    playMipoStop();
    flying = true;
    flightTime = 0;
    flightStart = mainPlayer->getPosition();
    storeCallback(std::move(fn), FID_ON_SHOOTOUT);
    // Separate statements fix the order of the three draws, which the order of evaluating function
    // arguments would not.
    const int a = engine::Random::next();
    const int b = engine::Random::next();
    const int c = engine::Random::next();
    // For non-negative draws the speed lies between 1400 and 2100 and the angle between 40 and 140
    // degrees, so the flight always starts upwards. With a remainder of 0 for the speed and 50 for
    // the angle, the velocity is about (0, 1400), straight up.
    const float speed = float(a % 701 + 1400);
    const float angle = float(b % 101 + 40) * DEG_TO_RAD;
    flightVelocity = engine::Vec2(speed * std::cos(angle), speed * std::sin(angle));
    // Between -50 and 50, so the piece may spin either way or not at all.
    flightSpin = float(c % 101 - 50);
    AudioManager::getInstance()->playSE(AudioManager::SE_MIPOANAJUMP, AudioManager::SE_MIPOANAJUMP, false, false);
    playMipoAnime(ANIME_FADE, 1, 0, -1);
}
