// The boss: its motions from the boss project with the boss's own texture, the idle fidget, the tap count
// to its next move, the hit cells around it, and the move from lift-off through the board's relocation to
// the landing that crushes what stands under it.
#include "Game/Mipo/Piece/MipoBoss.h"

#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Core/GimmickId.h"
#include "Core/ResourcesManager.h"
#include "Data/Info/BossInfo.h"
#include "Data/Info/GameData.h"
#include "Engine/Base/Clock.h"
#include "Engine/Core/Actions.h"
#include "Game/Mipo/Board/MipoCell.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

const std::string MipoBoss::DATA_KEY = "gi_99999";

namespace {
// Must match the pack name, a slash and the motion name, because update compares the player's
// state with this very string.
const std::string STOP_MOTION = "gi_99999_wait/boss_stop";
}  // namespace

MipoBoss* MipoBoss::createWithBossId(int bossId) {
    auto* boss = new MipoBoss();
    return adopt(boss, boss->initWithBossId(bossId));
}

MipoBoss* MipoBoss::createWithBossIdForImageOnly(int bossId) {
    auto* boss = new MipoBoss();
    return adopt(boss, boss->initWithBossIdForImageOnly(bossId));
}

bool MipoBoss::initWithBossId(int bossId) {
    const BossMast* row = GameManager::getInstance()->getBossInfo()->bossMastMap.find(bossId);
    // Without a master row, hit points and move frequency keep the values they were constructed
    // with, and the boss is still created.
    if (row) {
        hitPoint = row->hitPoint;
        moveFreq = row->moveFreq;
    }
    moveCount = moveFreq;
    consecutiveHitCount = 0;
    isMoveing = false;
    hitInMove = false;
    if (!initWithVariables(GIMMICK_BOSS, bossId)) return false;
    // A hit during a move spares the count at one tap only: that tap lowers the flag, so the next
    // one resets the count unless another hit has raised it again.
    eventManager.addListener(GameEvent::MATRIX_TAP_BEGIN, [this](engine::EventCustom*) {
        // A move without a hit ends the run of consecutive hits at the next tap.
        if (hitInMove)
            hitInMove = false;
        else
            consecutiveHitCount = 0;
    });
    return true;
}

bool MipoBoss::initWithBossIdForImageOnly(int bossId) {
    if (!initWithVariables(GIMMICK_BOSS, bossId)) return false;
    // A picture needs no idle fidget, so updates are switched off. The tap listener and the
    // counters are left out as well.
    unscheduleUpdate();
    return true;
}

MipoBoss::~MipoBoss() {
    // The listeners capture this and must not outlive the boss.
    eventManager.removeAllListener();
}

void MipoBoss::update(float dt) {
    MipoBase::update(dt);
    // Compared with the stop motion's name without writing the name buffer, which keeps the last one played.
    if (mainPlayer->getPackName() + "/" + mainPlayer->getMotionName() != STOP_MOTION) return;
    // Two remainders out of w start the fidget: with w at 100, about 2 updates in 100 while the
    // boss is at rest. With w at 1 it never starts, and a w of 0 or less is turned away before the
    // modulo could divide by zero.
    const int r = engine::Random::next();
    const int w = GameManager::getInstance()->getGameData()->rule.getWaitParam();
    if (w <= 0 || (r % w != 1 && r % w != 2)) return;
    mainPlayer->setEndCallback([this](engine::AnimePlayer*) {
        playMipoAnime(ANIME_STOP, 1, 0, -1);
        playMipoStop();
        mainPlayer->setEndCallback(nullptr);
    });
    playMipoAnime(ANIME_WAIT, 1, 0, -1);
}

// Returns a reference to the member buffer, which the next call may overwrite, so a caller needing
// the name for longer must copy it. The loop count is left as given.
const std::string& MipoBoss::getAnmName(EAnimeType type, int&) {
    switch (type) {
        case ANIME_STOP:
        case ANIME_HEADER_STOP:
            animeName = STOP_MOTION;
            break;
        case ANIME_WAIT:
        case ANIME_APPEAR:
            animeName = "gi_99999_wait/boss_wait";
            break;
        case ANIME_DELETE:
            animeName = "gi_99999_hit/boss_hit";
            break;
        case ANIME_DELETE_2:
            animeName = "gi_99999_hit/boss_hit_loop";
            break;
        case ANIME_TAP:
            animeName = "gi_99999_wait/boss_glow";
            break;
        case ANIME_MOVE_1:
            animeName = "gi_99999_move/boss_move_1";
            break;
        case ANIME_MOVE_2:
            animeName = "gi_99999_move/boss_move_2";
            break;
        case ANIME_DARK:
            animeName = "gi_99999_wait/boss_dark";
            break;
        default:
            break;  // the previous motion plays again
    }
    return animeName;
}

void MipoBoss::setSsbpData(EAnimeType) {
    // All boss motions live in one project, so the type makes no difference.
    mainPlayer->setData(DATA_KEY);
}

void MipoBoss::changePartCell(EAnimeType) {
    // Without its master row the boss keeps the project's own picture.
    if (!GameManager::getInstance()->getBossInfo()->bossMastMap.find(getBossId())) return;
    if (engine::Texture2D* texture = ResourcesManager::getInstance()->getBossTexture(getBossId()))
        mainPlayer->changeCellMapTexture("gi_99999_dummy", texture);
}

void MipoBoss::decrementCountOnDeleteFromCell() {
    GameManager::getInstance()->getGameData()->decrementBossCount(getBossId());
}

// The boss is entered in four cells, and all of them have to let go of it. At the board's edge
// some neighbours may be null, hence the test.
void MipoBoss::clearCell() {
    if (!mipoCell) return;
    for (MipoCell* cell : {mipoCell, mipoCell->getRightFront(), mipoCell->getLeftFront(), mipoCell->getFront()})
        if (cell) cell->setBoss(nullptr);
}

void MipoBoss::popUp(Fn) {
    resetPosition();
    mainPlayer->setEndCallback([this](engine::AnimePlayer*) { playMipoStop(); });
    playMipoAnime(ANIME_APPEAR, 1, 0, -1);
    updateLocalZOrder();
}

void MipoBoss::playMipoTap(EAnimeType type) {
    // A pending end callback from a hit or an appear motion would otherwise switch this loop back
    // to the stop motion.
    mainPlayer->setEndCallback(nullptr);
    playMipoAnimeLoop(type);
    makeButton();
}

// Adds the ring around the boss to the cells it covers. Each outer cell is reached through a
// covered cell next to it: one behind, four on either side and one ahead, so at most ten are
// added.
std::vector<MipoCell*> MipoBoss::getHitCellList() const {
    std::vector<MipoCell*> cells = getMipoCellList();
    MipoCell* c = mipoCell;
    if (!c) return cells;
    // Existing is not enough for a candidate: it must also count as a neighbour of the covered
    // cell it is reached from.
    auto reach = [&cells](MipoCell* from, MipoCell* candidate) {
        if (from && candidate && from->isNeighboring(candidate)) cells.push_back(candidate);
    };
    reach(c, c->getBack());
    if (MipoCell* lf = c->getLeftFront())
        for (MipoCell* n : {lf->getBack(), lf->getLeftBack(), lf->getLeftFront(), lf->getFront()}) reach(lf, n);
    if (MipoCell* rf = c->getRightFront())
        for (MipoCell* n : {rf->getBack(), rf->getRightBack(), rf->getRightFront(), rf->getFront()}) reach(rf, n);
    if (MipoCell* f = c->getFront()) reach(f, f->getFront());
    return cells;
}

void MipoBoss::playDamage() {
    mainPlayer->setEndCallback([this](engine::AnimePlayer*) { playMipoStop(); });
    playMipoAnime(ANIME_DELETE, 1, 0, -1);
}

void MipoBoss::playDamageLoop() {
    // The test keeps repeated hits from starting the loop over from its first frame.
    if (animeType != ANIME_DELETE_2) playMipoAnime(ANIME_DELETE_2, 0, 0, -1);
}

// Runs as a chain: lift-off, liftStep, relocation, flight, landing, endStep. liftStep receives the
// rest of the move as a continuation and has to call it, or the boss stays in the air with
// isMoveing set.
void MipoBoss::move(LiftStep liftStep, Fn relocateStep, Fn endStep) {
    isMoveing = true;
    moveCount = moveFreq;
    storeCallback(
        [this, endStep = std::move(endStep)] {
            // Lowered before endStep, so that code sees a boss at rest and may start the next
            // action.
            isMoveing = false;
            playMipoStop();
            endStep();
        },
        FID_ON_MOVE);
    auto land = [this] {
        checkAndPlayLanding([this] {
            engine::RefPtr<MipoBoss> keep(this);
            doCallback(FID_ON_MOVE);
        });
    };
    playLiftUp([this, liftStep = std::move(liftStep), relocateStep = std::move(relocateStep), land] {
        liftStep([this, relocateStep, land] {
            // The landing waits for two things, the end of the board's refill and the end of the
            // boss's flight, in whichever order they come. The count and the listener are set up
            // before relocateStep, so an event sent during the relocation is not lost.
            landingWaitCount = 2;
            eventManager.addOneTimeListener(GameEvent::BOSS_MOVE_FILL_END, [land](engine::EventCustom*) { land(); });
            relocateStep();
            // Started after relocateStep, because playMove works out its target at the moment of
            // the call and needs the boss's new cell.
            playMove(land);
        });
    });
}

void MipoBoss::playLiftUp(const Fn& done) {
    mainPlayer->setEndCallback([done](engine::AnimePlayer*) { done(); });
    playMipoAnime(ANIME_MOVE_1, 1, 0, -1);
}

void MipoBoss::playMove(const Fn& done) {
    mainPlayer->runAction(
        engine::Sequence::create(engine::MoveTo::create(0.5f, calcPosition()), engine::CallFunc::create(done)));
}

// Called once by each of the two awaited ends. The first call takes the count from 2 to 1 and
// returns, the second reaches 0 and lands. The lock covers just the count, so the landing and its
// callbacks run without it.
void MipoBoss::checkAndPlayLanding(const Fn& done) {
    bool last = false;
    {
        std::lock_guard<std::mutex> lock(landingMutex);
        last = --landingWaitCount == 0;
    }
    if (last) playLanding(done);
}

void MipoBoss::playLanding(const Fn& done) {
    if (done) mainPlayer->setEndCallback([done](engine::AnimePlayer*) { done(); });
    playMipoAnime(ANIME_MOVE_2, 1, 0, -1);
    // The crush comes 0.33 s into the landing motion and does not wait for its end. The covered
    // cells are looked up at that moment, and entries off the board are skipped.
    CommonUtil::Delay(
        this,
        [this] {
            for (MipoCell* cell : getMipoCellList())
                if (cell) cell->bossDeleteMipo();
        },
        0.33f);
}
