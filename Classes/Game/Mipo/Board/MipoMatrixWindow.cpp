// The board's calls into the stage play window, its header and its score pop-ups. A board placed without the
// window (tests, the scenario driver's board scene) still runs every chain: each call does nothing and runs its
// completion at once.
#include "Game/Mipo/Board/MipoMatrix.h"

#include "Game/Mipo/Board/BoardScreen.h"
#include "Game/Mipo/Score/PuzzleScoreAnimeManager.h"

namespace {

// Gives null both when there is no window and when the main window is of another type. Callers ask
// again each time and keep no pointer, so a window that comes or goes is noticed at the next call.
BoardWindow* windowOf(const MipoMatrix* board) {
    return dynamic_cast<BoardWindow*>(board->getMainWnd());
}

}  // namespace

// Callers must expect null, which is the answer for a board without a window.
engine::Node* MipoMatrix::getEffectLayer() const {
    BoardWindow* wnd = windowOf(this);
    return wnd ? wnd->getEffectLayer() : nullptr;
}

void MipoMatrix::wndClearLightEffect() {
    if (BoardWindow* wnd = windowOf(this)) wnd->clearLightEffect();
}

void MipoMatrix::wndPlayLightAlarm() {
    if (BoardWindow* wnd = windowOf(this)) wnd->playLightAlarm();
}

void MipoMatrix::wndTurnFlagAuto() {
    if (BoardWindow* wnd = windowOf(this)) wnd->turnFlagAuto();
}

// The callback runs by one path only: the window takes it over and the return keeps the line below
// from calling a moved-from function. It must not be empty, because the path without a window
// calls it unchecked.
void MipoMatrix::wndPlayTapCountBonus(Fn callback, bool afterSpecial) {
    if (BoardWindow* wnd = windowOf(this)) return wnd->playTapCountBonus(std::move(callback), afterSpecial);
    callback();
}

void MipoMatrix::wndPlaySuperMipoBonus(Fn callback) {
    if (BoardWindow* wnd = windowOf(this)) return wnd->playSuperMipoBonus(std::move(callback));
    callback();
}

// Has no callback, so nothing can wait on it; wndPlayMoveBonusComplete is the call that reports
// back.
void MipoMatrix::wndPlayMoveBonus() {
    if (BoardWindow* wnd = windowOf(this)) wnd->playMoveBonus();
}

void MipoMatrix::wndPlayMoveBonusComplete(Fn callback) {
    if (BoardWindow* wnd = windowOf(this)) return wnd->playMoveBonusComplete(std::move(callback));
    callback();
}

namespace {

// The header is looked up apart from the window, so either can be present without the other.
BoardHeader* header() {
    return BoardHeader::shown();
}

// The score calls below go to this manager directly and do not depend on the window or the header.
PuzzleScoreAnimeManager* scores() {
    return PuzzleScoreAnimeManager::getInstance();
}

}  // namespace

// Display only: the remaining count is worked out from GameData, so nothing is lost when no header
// is shown.
void MipoMatrix::headerSetTapCount(int remaining) {
    if (BoardHeader* h = header()) h->setTapCount(remaining);
}

void MipoMatrix::headerSetBossMoveCount(int count) {
    if (BoardHeader* h = header()) h->setBossMoveCount(count);
}

void MipoMatrix::headerPlayMoveAlarm() {
    if (BoardHeader* h = header()) h->playMoveAlarm();
}

void MipoMatrix::headerStopMoveAnime() {
    if (BoardHeader* h = header()) h->stopMoveAnime();
}

void MipoMatrix::headerPlayMoveBonus() {
    if (BoardHeader* h = header()) h->playMoveBonus();
}

void MipoMatrix::headerTurnMissionMipo() {
    if (BoardHeader* h = header()) h->turnMissionMipo();
}

void MipoMatrix::headerPlayMissionUnlock(int phase) {
    if (BoardHeader* h = header()) h->playMissionUnlock(phase);
}

// Without a header every mission counts as met, whatever the index, so a wait for a mission panel
// cannot hold up the board.
bool MipoMatrix::headerIsMissionOK(int index) {
    BoardHeader* h = header();
    return !h || h->isMissionOK(index);
}

// Zero without a header, so a loop over the panels has nothing to visit.
int MipoMatrix::headerMissionPanelCount() {
    BoardHeader* h = header();
    return h ? h->getMissionPanelCount() : 0;
}

void MipoMatrix::headerGetStarForcibly() {
    if (BoardHeader* h = header()) h->getStarForcibly();
}

void MipoMatrix::headerPlayShuffleText() {
    if (BoardHeader* h = header()) h->playShuffleText();
}

// The return matters here: the callback has been moved into the header, which now has the duty of
// running it.
void MipoMatrix::headerPlayPerfectDeadEndText(Fn callback) {
    if (BoardHeader* h = header()) {
        h->playPerfectDeadEndText(std::move(callback));
        return;
    }
    callback();
}

void MipoMatrix::headerGoalMipottoMipo(GimmickId id, int mipoId) {
    if (BoardHeader* h = header()) h->goalMipottoMipo(id, mipoId);
}

void MipoMatrix::scoreStartScoreAnime(const engine::Vec2& pos) {
    scores()->startScoreAnime(pos);
}

void MipoMatrix::scorePlayNormalScore(int score, const engine::Vec2& pos, int delayFrames) {
    scores()->playNormalScore(score, pos, delayFrames);
}

void MipoMatrix::scorePlayMipokoroBonus(int count, int bonus, const engine::Vec2& pos) {
    scores()->playMipokoroBonus(count, bonus, pos);
}

void MipoMatrix::scorePlayDrumBonus(int rate, const engine::Vec2& pos) {
    scores()->playDrumBonus(rate, pos);
}

void MipoMatrix::scorePlayComboBonus(int hits, int bonus, const engine::Vec2& pos) {
    scores()->playComboBonus(hits, bonus, pos);
}

void MipoMatrix::scorePlayResidualTapBonus(int score, const engine::Vec2& pos) {
    scores()->playResidualTapBonus(score, pos);
}

// Leaves the position to the manager, while the overload above passes one on.
void MipoMatrix::scorePlayResidualTapBonus(int score) {
    scores()->playResidualTapBonus(score);
}

void MipoMatrix::scorePlayGoalMipottoMipoBonus(int score, const engine::Vec2& pos) {
    scores()->playGoalMipottoMipoBonus(score, pos);
}

void MipoMatrix::scorePlayGoalJuicerBonus(int score, const engine::Vec2& pos) {
    scores()->playGoalJuicerBonus(score, pos);
}

void MipoMatrix::scorePlayOneHandBellScore(int score, const engine::Vec2& pos) {
    scores()->playOneHandBellScore(score, pos);
}
