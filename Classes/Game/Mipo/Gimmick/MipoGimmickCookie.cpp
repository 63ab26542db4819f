// The cookie of fifteen pieces over four cells: each hit breaks one piece off and flies it away, a number on
// the cookie tells how many are left, and the hit that takes the last pieces plays the final break.
#include "Core/EventManager.h"
#include "Core/Printed.h"
#include "Engine/Core/Actions.h"
#include "Game/Mipo/Board/MipoMatrixContext.h"
#include "Game/Mipo/Gimmick/MipoGimmickFamilies.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace {
constexpr int PIECE_STEP_FRAMES = 3;
const char* const DATA = "gi_01101";
}  // namespace

// A hit that the cookie survives. While an action is running the call does nothing at all, so
// neither the picture nor deleteCount changes; otherwise the pieces break and the cookie goes back
// to its stop motion when the delete motion ends.
void MipoGimmickCookie::playDamage(int hits, int delayFrames) {
    if (actionRunning) return;
    playDeleteCookie(hits, delayFrames, [this](engine::AnimePlayer*) { playMipoStop(); });
}

// Deletes the cookie by breaking off every piece it still has, so deleteCount must be read here,
// before playDeleteCookie lowers it. The steps handed to deleteCommonPreProc free the cell first
// and then report completion, so whoever waits finds the cell already cleared.
void MipoGimmickCookie::deleteGimmick(const Fn& completion, int delayFrames) {
    deleteCommonPreProc([this, completion] {
        EventManager::dispatchDeleteMissionEvent(gimmickId, getMipoId(), getBossId(), mainPlayer->getPosition());
        // Holds the gimmick alive through clearCell and the completion, since removeFromParent
        // still needs it afterwards.
        engine::RefPtr<MipoBase> keep(this);
        clearCell();
        if (completion) completion();
        removeFromParent();
    });
    playDeleteCookie(deleteCount, delayFrames, [this](engine::AnimePlayer* p) { deleteActionCallback(p); });
}

// Queues one step per hit and returns before any of them has run. The counts fall immediately,
// while the pieces break later as the sequence plays.
void MipoGimmickCookie::playDeleteCookie(int hits, int delayFrames, PlayerCallback end) {
    stopAllActions();
    // A callback left from an earlier motion must not fire during this hit, so it goes before any
    // new motion starts.
    mainPlayer->setEndCallback(nullptr);
    if (animeType != ANIME_DELETE) playMipoAnime(ANIME_STOP, 1, 0, -1);
    std::vector<engine::FiniteTimeAction*> steps;
    if (delayFrames > 0) steps.push_back(engine::DelayTime::create(CommonUtil::FrameToSec(delayFrames)));
    // The piece numbers come from the count before this hit. With fifteen pieces, 12 remaining and
    // 3 hits give 16 - 12 + i, which is pieces 4, 5 and 6.
    const int remaining = deleteCount;
    // The first piece alone waits for the end.
    const PlayerCallback firstEnd = std::move(end);
    for (int i = 0; i < hits; ++i) {
        const int piece = PIECES + 1 - remaining + i;
        if (i == 0) {
            steps.push_back(engine::CallFunc::create([this, firstEnd, piece] {
                mainPlayer->setEndCallback(firstEnd);
                // The delete motion has to start before the piece is broken, because the
                // single-piece overload returns at once unless animeType is ANIME_DELETE.
                playMipoAnime(ANIME_DELETE, 1, 0, -1);
                playDeleteCookie(piece);
            }));
        } else {
            // Later pieces follow at a fixed step: three hits break their pieces 0, 3 and 6 frames
            // after the delay.
            steps.push_back(engine::DelayTime::create(CommonUtil::FrameToSec(PIECE_STEP_FRAMES)));
            steps.push_back(engine::CallFunc::create([this, piece] { playDeleteCookie(piece); }));
        }
    }
    // Lowered while the sequence is still waiting, so changePartCell, when it runs for the delete
    // motion, shows just the pieces that outlive this hit: after 15 - 3 it starts from piece 4.
    deleteCount -= hits;
    targetedCount -= hits;
    if (!steps.empty()) runAction(engine::Sequence::create(steps));
}

// Breaks off a single piece, numbered from 1 to PIECES. It hides the piece on the cookie, sends a
// separate player flying from the same spot, and then either lowers the shown number or plays the
// final break.
void MipoGimmickCookie::playDeleteCookie(int piece) {
    if (animeType != ANIME_DELETE) return;
    // The shaking part of a piece is named after 01401 in the cookie's data.
    const std::string shake = printed("gi_01401_cookie:%02d_hit_1", piece);
    if (mainPlayer->hasPart(shake)) mainPlayer->setPartVisible(shake, false);

    UiAnime* flying = UiAnime::create(DATA);
    engine::Vec2 at = mainPlayer->getPosition();
    const std::string seat = printed("cookie_set_%d", piece);
    // The seat part's position is an offset from the main player, so the flying piece starts where
    // the piece sat. Data without that seat starts it at the cookie's own position.
    if (mainPlayer->hasPart(seat)) at += mainPlayer->getPart(seat)->getPosition();
    flying->setPosition(at);
    flying->setEndCallback([](engine::AnimePlayer* p) { p->removeFromParent(); });
    // On the parent, the flying piece can finish its motion after the cookie has removed itself;
    // as a child of the cookie it would go with it.
    if (getParent())
        getParent()->addChild(flying, calcLocalZOrder(Z_DELETING));
    else
        addChild(flying, Z_DELETING);
    flying->play(printed("gi_01101_cookie/%02d_del", piece), 1);

    // The last piece swaps the hit layers for the final break, with del_2 while a mission is going
    // on outside the tutorial and del_1 otherwise. It returns early because no number is left to
    // show.
    if (piece == PIECES) {
        setLocalZOrder(Z_DELETING);
        mainPlayer->setPartVisible("gi_01101_del_base:hit_1", false);
        mainPlayer->setPartVisible("gi_01101_del_cover:hit_1", false);
        const bool mission = isMissionOngoing() && !board_context::tutorialPlaying();
        for (const char* layer : {"del_base", "del_cover"}) {
            const std::string part = printed(mission ? "gi_01101_%s:del_2" : "gi_01101_%s:del_1", layer);
            const std::string motion = printed(mission ? "gi_01101_%s/del_2" : "gi_01101_%s/del_1", layer);
            mainPlayer->setPartVisible(part, true);
            if (engine::AnimePlayer* nested = mainPlayer->getNestedPlayer(part)) nested->playRange(motion, 0, -1, 1);
        }
        playDeleteSE(0, 3);
        return;
    }
    // The number follows the piece just broken and not deleteCount, which has already dropped for
    // the whole hit. Piece 4 of fifteen shows 11, piece 5 shows 10.
    if (engine::AnimePlayer* cover = mainPlayer->getNestedPlayer("gi_01101_del_cover:hit_1"))
        cover->setPartCell("cookie_num_15", DATA, printed("cookie_num_%02d", PIECES - piece));
}

const std::string& MipoGimmickCookie::getAnmName(EAnimeType type, int& loop) {
    if (type != ANIME_DELETE) return MipoGimmick::getAnmName(type, loop);
    animeName = "gi_01101_del_null/all_null";
    return animeName;
}

// Brings the parts in line with deleteCount. Pieces break in order from 1, so those left are the
// highest numbers, from PIECES + 1 - deleteCount up to PIECES.
void MipoGimmickCookie::changePartCell(EAnimeType type) {
    if (type == ANIME_DELETE) {
        for (const char* part : {"gi_01101_del_base:hit_1", "gi_01101_del_cover:hit_1"}) {
            mainPlayer->setPartVisible(part, true);
            if (engine::AnimePlayer* nested = mainPlayer->getNestedPlayer(part))
                nested->play(nested->getPackName() + "/" + nested->getMotionName(), 0);
        }
        if (deleteCount >= 1) {
            for (int k = PIECES + 1 - deleteCount; k <= PIECES; ++k) {
                const std::string part = printed("gi_01101_cookie:%02d_hit_1", k);
                mainPlayer->setPartVisible(part, true);
                if (engine::AnimePlayer* nested = mainPlayer->getNestedPlayer(part))
                    nested->play(nested->getPackName() + "/" + nested->getMotionName(), 1);
            }
        }
        return;
    }
    // Hides the pieces already lost: with 12 of fifteen left, that is 1 to 3. A full cookie skips
    // the loop.
    for (int k = 1; k <= PIECES - deleteCount; ++k)
        mainPlayer->setPartVisible(printed("gi_01101_cookie:%02d_stop_1", k), false);
    // The number is shown only for a cookie that stands in a cell; elsewhere both the number and
    // its base are hidden.
    if (mipoCell) {
        mainPlayer->setPartCell("cookie_num_15", DATA, printed("cookie_num_%02d", deleteCount));
    } else {
        mainPlayer->setPartVisible("cookie_num_base", false);
        mainPlayer->setPartVisible("cookie_num_15", false);
    }
}
