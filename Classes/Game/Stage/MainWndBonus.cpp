// The stage window's end-of-stage presentations that the board and the clear chain wait on. Until their
// animations are drawn, each goes straight on to what follows it, so no stage end is held up.
#include "Game/Stage/MainWnd.h"

void MainWnd::playFestScoreUpEffect(Fn done) {
    // TODO(PuzzleHeaderUI): the fest score bonus flying into the header's score.
    if (done) done();
}

void MainWnd::playScoreUpItemEffect(Fn done) {
    // TODO(PuzzleHeaderUI): the power drink's score bonus.
    if (done) done();
}

void MainWnd::playEventPointStageClear(Fn done) {
    // TODO(PuzzleHeaderUI): the event points of the clear.
    if (done) done();
}

void MainWnd::playEventPointGet(int gimmickId, const engine::Vec2& position) {
    // TODO(PuzzleHeaderUI): an event-point pop-up at the deleted gimmick.
    (void)gimmickId;
    (void)position;
}

void MainWnd::stopEventPoint(bool on) {
    // TODO(PuzzleHeaderUI): the event-point display lit or darkened.
    (void)on;
}

void MainWnd::playTapCountBonus(Fn callback, bool afterSpecial) {
    // TODO(PuzzleHeaderUI): the banner of the moves left turning into special pieces.
    (void)afterSpecial;
    if (callback) callback();
}

void MainWnd::playSuperMipoBonus(Fn callback) {
    if (callback) callback();
}

void MainWnd::playMoveBonus() {}

void MainWnd::playMoveBonusComplete(Fn callback) {
    if (callback) callback();
}
