// The board's calls into the stage play window, its header and its score pop-ups. A board placed without the
// window (tests, the scenario driver's board scene) still runs every chain: each call does nothing and runs its
// completion at once.
#include "Game/Mipo/Board/MipoMatrix.h"

#include "Game/Mipo/Board/MipoMatrixContext.h"

engine::Node* MipoMatrix::getEffectLayer() const {
    // TODO(MainWnd): MainWnd::getEffectLayer() of getMainWnd().
    return nullptr;
}

engine::Node* MipoMatrix::getHeaderUI() const {
    // TODO(MainWnd): MainWnd::getHeaderUI() of getMainWnd().
    return nullptr;
}

void MipoMatrix::wndClearLightEffect() {
    // TODO(MainWnd): MainWnd::clearLightEffect().
}

void MipoMatrix::wndPlayLightAlarm() {
    // TODO(MainWnd): MainWnd::playLightAlarm().
}

void MipoMatrix::wndTurnFlagAuto() {
    // TODO(MainWnd): MainWnd::turnFlagAuto().
}

void MipoMatrix::wndPlayTapCountBonus(Fn callback, bool afterSpecial) {
    // TODO(MainWnd): MainWnd::playTapCountBonus(callback, afterSpecial) runs the callback when it ends.
    callback();
}

void MipoMatrix::wndPlaySuperMipoBonus(Fn callback) {
    // TODO(MainWnd): MainWnd::playSuperMipoBonus(callback).
    callback();
}

void MipoMatrix::wndPlayMoveBonus() {
    // TODO(MainWnd): MainWnd::playMoveBonus().
}

void MipoMatrix::wndPlayMoveBonusComplete(Fn callback) {
    // TODO(MainWnd): MainWnd::playMoveBonusComplete(callback).
    callback();
}

void MipoMatrix::headerSetTapCount(int remaining) {
    // TODO(PuzzleHeaderUI): PuzzleHeaderUI::setTapCount(remaining).
}

void MipoMatrix::headerSetBossMoveCount(int count) {
    // TODO(PuzzleHeaderUI): PuzzleHeaderUI::setBossMoveCount(count).
}

void MipoMatrix::headerPlayMoveAlarm() {
    // TODO(PuzzleHeaderUI): PuzzleHeaderUI::playMoveAlarm().
}

void MipoMatrix::headerStopMoveAnime() {
    // TODO(PuzzleHeaderUI): PuzzleHeaderUI::stopMoveAnime().
}

void MipoMatrix::headerPlayMoveBonus() {
    // TODO(PuzzleHeaderUI): PuzzleHeaderUI::playMoveBonus().
}

void MipoMatrix::headerTurnMissionMipo() {
    // TODO(PuzzleHeaderUI): PuzzleHeaderUI::turnMissionMipo().
}

void MipoMatrix::headerPlayMissionUnlock(int phase) {
    // TODO(PuzzleHeaderUI): PuzzleHeaderUI::playMissionUnlock(phase).
}

bool MipoMatrix::headerIsMissionOK(int index) {
    // TODO(PuzzleHeaderUI): PuzzleHeaderUI::isMissionOK(index).
    return true;
}

int MipoMatrix::headerMissionPanelCount() {
    // TODO(PuzzleHeaderUI): the header's mission panel count.
    return 0;
}

void MipoMatrix::headerGetStarForcibly() {
    // TODO(PuzzleHeaderUI): PuzzleHeaderUI::getStarForcibly().
}

void MipoMatrix::headerPlayShuffleText() {
    // TODO(PuzzleHeaderUI): PuzzleHeaderUI::playShuffleText().
}

void MipoMatrix::headerPlayPerfectDeadEndText(Fn callback) {
    // TODO(PuzzleHeaderUI): PuzzleHeaderUI::playPerfectDeadEndText(callback) runs it when the banner ends.
    callback();
}

void MipoMatrix::headerGoalMipottoMipo(GimmickId id, int mipoId) {
    // TODO(PuzzleHeaderUI): PuzzleHeaderUI::goalMipottoMipo(id, mipoId).
}

void MipoMatrix::scoreStartScoreAnime(const engine::Vec2& pos) {
    // TODO(PuzzleScoreAnimeManager): PuzzleScoreAnimeManager::getInstance()->startScoreAnime(pos).
}

void MipoMatrix::scorePlayNormalScore(int score, const engine::Vec2& pos, int delayFrames) {
    // TODO(PuzzleScoreAnimeManager): playNormalScore(score, pos, delayFrames).
}

void MipoMatrix::scorePlayMipokoroBonus(int count, int bonus, const engine::Vec2& pos) {
    // TODO(PuzzleScoreAnimeManager): playMipokoroBonus(count, bonus, pos).
}

void MipoMatrix::scorePlayDrumBonus(int rate, const engine::Vec2& pos) {
    // TODO(PuzzleScoreAnimeManager): playDrumBonus(rate, pos).
}

void MipoMatrix::scorePlayComboBonus(int hits, int bonus, const engine::Vec2& pos) {
    // TODO(PuzzleScoreAnimeManager): playComboBonus(hits, bonus, pos).
}

void MipoMatrix::scorePlayResidualTapBonus(int score, const engine::Vec2& pos) {
    // TODO(PuzzleScoreAnimeManager): playResidualTapBonus(score, pos).
}

void MipoMatrix::scorePlayResidualTapBonus(int score) {
    // TODO(PuzzleScoreAnimeManager): playResidualTapBonus(score).
}

void MipoMatrix::scorePlayGoalMipottoMipoBonus(int score, const engine::Vec2& pos) {
    // TODO(PuzzleScoreAnimeManager): playGoalMipottoMipoBonus(score, pos) shows the number; the bonus itself
    // goes to the stage score as the manager sends it.
    if (!board_context::tutorialPlaying()) EventManager::dispatchAddScoreEvent(score, 0);
}

void MipoMatrix::scorePlayGoalJuicerBonus(int score, const engine::Vec2& pos) {
    // TODO(PuzzleScoreAnimeManager): playGoalJuicerBonus(score, pos) shows the number.
    if (!board_context::tutorialPlaying()) EventManager::dispatchAddScoreEvent(score, 0);
}
