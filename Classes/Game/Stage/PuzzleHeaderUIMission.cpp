// The header's moves counter, its mission panels and the boss phases. The panels' counts are display only: the
// board keeps the real remaining counts in GameData, and waits for the panels' motions to say when a phase or
// the whole stage is done.
#include <algorithm>

#include "Core/AudioManager.h"
#include "Core/GameManager.h"
#include "Core/GimmickId.h"
#include "Core/Printed.h"
#include "Core/ResourcesManager.h"
#include "Core/TutorialManager.h"
#include "Data/Info/BossInfo.h"
#include "Data/Info/GameData.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Core/Actions.h"
#include "Game/Mipo/Gimmick/MipoGimmick.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "Game/Mipo/Piece/MipoBoss.h"
#include "Game/Stage/PuzzleHeaderUI.h"
#include "UI/GaugeSprite.h"
#include "UI/NumberSpriteCell.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace {

constexpr const char* MOVE_COUNTER_PART = "anm_puzzle_move:move_stop_1";
constexpr const char* MOVE_NUMBER_PART = "num_set_center:num_moves_1";
constexpr int PANEL_Z = 100;
constexpr int MISSION_NUMBER_Z = 10;
// The moves number changes at this cut: the first part of the plus motion shows the old count, the
// part from frame 26 the new one.
constexpr int MOVE_PLUS_SPLIT = 25;
constexpr int ALARM_MOVES = 5;
constexpr int PHASE_EVENT_DELAY_FRAMES = 50;

GameData* gameData() {
    return GameData::getInstance();
}

// Moves left are derived, not stored: a maximum of 20 with 16 used gives 4. Adding moves therefore
// raises the maximum and leaves tapCount alone.
int remainingMoves() {
    GameData* data = gameData();
    return data->getMaxTapCount() - data->tapCount;
}

// An index outside the mission list throws, so callers check theirs first.
const GameRuleMissionData& missionAt(size_t n) {
    return *gameData()->rule.getMissionList().at(n);
}

// The motion of a panel kind: normal panels, and the goal panels of walking pieces (11) and propeller ones (21).
std::string panelMotion(int gimmickId, PuzzleHeaderUI::EMissionAnimeType kind) {
    // Both tables are indexed by the enum's value, so their order must follow EMissionAnimeType.
    // The two OK names are also the ones isPanelDone compares with; renaming one here without
    // changing it there would keep missions from ever counting as done.
    static const char* const NORMAL[] = {"anm_sub_normal_active", "anm_sub_normal_get", "anm_sub_normal_OK",
                                         "anm_sub_normal_lock", "anm_sub_normal_unlock"};
    static const char* const GOAL[] = {"anm_sub_goal_active", "anm_sub_normal_get", "anm_sub_goal_OK",
                                       "anm_sub_goal_lock", "anm_sub_goal_unlock"};
    if (kind < 0 || kind > PuzzleHeaderUI::MISSION_UNLOCK) return {};
    // A walking mission has no get motion of its own, so MISSION_GET falls through to the normal
    // set. For this id MISSION_OK gives anm_sub_goal_eff/anm_sub_goal_OK.
    if (gimmickId == GIMMICK_WALKING_1 && kind != PuzzleHeaderUI::MISSION_GET)
        return std::string("anm_sub_goal_eff/") + GOAL[kind];
    if (gimmickId == GIMMICK_WALKING_2 && kind != PuzzleHeaderUI::MISSION_GET) {
        return std::string("anm_sub_goal_pr_eff/") + GOAL[kind];
    }
    return std::string("anm_sub_normal_eff/") + NORMAL[kind];
}

// A display-only occupant standing for a mission target in its panel.
MipoBase* missionImage(const GameRuleMissionData& mission) {
    const int g = mission.gimmickId;
    if (g == GIMMICK_NORMAL || g == GIMMICK_WALKING_1) return Mipo::createWithMipoIdForImageOnly(mission.mipoId);
    if (g == GIMMICK_WALKING_2) return Mipo::createWithMipoIdForImageOnly(mission.mipoId, 21);
    if (isSpecialPieceId(g)) return Mipo::createWithSuperMipoIdForImageOnly(g);
    return MipoGimmick::createWithGimmickForImageOnly(g);
}

// The picture of a deleted target on its way to the panel; none for the combined special pieces but 30004.
MipoBase* flyingImage(int gimmickId, int mipoId, int bossId) {
    if (gimmickId == GIMMICK_NORMAL || isItemPieceId(gimmickId)) {
        return Mipo::createWithMipoIdForImageOnly(mipoId, 11);
    }
    // Tested before the combined ids, so an id that is both special and combined still gets a
    // picture.
    if (isSpecialPieceId(gimmickId)) return Mipo::createWithSuperMipoIdForImageOnly(gimmickId, mipoId);
    if (gimmickId == GIMMICK_BOSS) return MipoBoss::createWithBossIdForImageOnly(bossId);
    if (isCombiId(gimmickId)) return nullptr;
    return MipoGimmick::createWithGimmickForImageOnly(gimmickId, mipoId);
}

// Accepts a null image and then leaves the part empty. Large gimmicks are shrunk to about two
// thirds to fit the panel.
void putImage(UiAnime* panel, const char* part, MipoBase* image) {
    if (!image) return;
    if (image->isLargeGimmick()) image->setScale(0.66f);
    panel->addChildNode(part, image);
}

engine::Vec2 worldOf(engine::Node* node) {
    return node->convertToWorldSpace(engine::Vec2());
}

}  // namespace

// --- Moves --------------------------------------------------------------------------------------------------------

UiAnime* PuzzleHeaderUI::getMovesCounter() const {
    return headerPlayer ? headerPlayer->playerOfPart(MOVE_COUNTER_PART) : nullptr;
}

// Every motion of the moves counter goes through here. Setting the end callback replaces the one
// before, so a new motion also drops whatever step the last one still had waiting. Without a
// counter nothing plays and the callback is not called.
void PuzzleHeaderUI::playMoveAnime(const std::string& motion, int loop, int firstFrame, int lastFrame, Fn callback) {
    UiAnime* counter = getMovesCounter();
    if (!counter) return;
    if (movesNumber) movesNumber->removeFromParent();
    movesNumber = nullptr;
    counter->setEndCallback([callback = std::move(callback)](engine::AnimePlayer*) {
        if (callback) callback();
    });
    // A last frame of -1 is the motion's own last frame.
    counter->playRange(motion, firstFrame, lastFrame, loop);
    // The number is built anew for each motion, after the motion has started, because it sits in a
    // part of the nested player. It reads GameData at this moment, so a change to the moves shows
    // up with the next motion or through setTapCount.
    movesNumber = CommonUtil::SetNumberCellCenter(counter->playerOfPart(MOVE_NUMBER_PART), remainingMoves(),
                                                  NumberSprite::TYPE_5);
    counter->resumeAnimeAt(firstFrame);
}

void PuzzleHeaderUI::setTapCount(int n) {
    if (movesNumber) movesNumber->setNumber(n);
}

void PuzzleHeaderUI::setBossMoveCount(int n) {
    if (bossMoveNumber) bossMoveNumber->setNumber(n);
}

void PuzzleHeaderUI::stopMoveAnime() {
    playMoveAnime("anm_puzzle_move/move_stop", 1, 0, -1, nullptr);
}

void PuzzleHeaderUI::playMoveAlarm() {
    playMoveAnime("anm_puzzle_move/move_alarm", 0, 0, -1, nullptr);
}

void PuzzleHeaderUI::playMoveBonus() {
    playMoveAnime("anm_puzzle_move/move_bonus", 1, 0, -1, nullptr);
}

void PuzzleHeaderUI::restOrAlarm() {
    // With 6 moves left the counter rests, with 5 it sounds the alarm.
    if (remainingMoves() > ALARM_MOVES) {
        stopMoveAnime();
    } else {
        playMoveAlarm();
    }
}

void PuzzleHeaderUI::continueGame() {
    if (remainingMoves() <= ALARM_MOVES) playMoveAlarm();
    // Looks again at the current phase, whose panels may all be done by now; while one is not,
    // this does nothing.
    checkPhaseAndDispatchEvent();
}

void PuzzleHeaderUI::playAddMove(int moves, int effectType) {
    // Only 2 and 3 are handled; with another value no moves are added.
    if (effectType == 2) {
        // Started before the maximum is raised, so the first half still shows the old count. With
        // 5 left and 3 gained it shows 5 up to frame 25, then the second half rebuilds the number
        // as 8 and ends in rest or alarm.
        playMoveAnime(ANIME_MOVE_PLUS, 1, 0, MOVE_PLUS_SPLIT, [this] {
            AudioManager::getInstance()->playSE(AudioManager::SE_TAPPLUS);
            playMoveAnime(ANIME_MOVE_PLUS, 1, MOVE_PLUS_SPLIT + 1, -1, [this] { restOrAlarm(); });
        });
        gameData()->maxTapCount += moves;
    } else if (effectType == 3) {
        // The moves count at once, but the counter shows them only when restOrAlarm rebuilds its
        // number at the split of the skill motion. A gain of 0 gets there immediately.
        gameData()->maxTapCount += moves;
        playSkillAnime(HEADER_ANIME_MOVES, moves, [this] {
            AudioManager::getInstance()->playSE(AudioManager::SE_TAPPLUS);
            restOrAlarm();
        });
    }
}

// --- Mission panels ---------------------------------------------------------------------------------------------

void PuzzleHeaderUI::dispMissionMipo() {
    GameData* data = gameData();
    const size_t count = data->rule.getMissionList().size();
    for (UiAnime* panel : panelPlayers) {
        if (panel && panel != bossPanelPlayer) panel->removeFromParent();
    }
    // The list must have its full length before the first panel is made:
    // makeNormalHeaderMissionPlayer works out a panel's place from the size and looks at the old
    // entry, which has to be null here.
    panelPlayers.assign(count, nullptr);
    // Indexed by mission, so that a stage mixing the boss and other missions still finds each panel's kind.
    panelKinds.assign(count, MISSION_ACTIVE);
    phaseBossIds.clear();
    for (size_t n = 0; n < count; ++n) {
        const GameRuleMissionData& mission = missionAt(n);
        if (mission.gimmickId == GIMMICK_BOSS) {
            UiAnime* panel = bossPanelPlayer;
            // In the challenge the boss panel holds two nested panels: the mission of phase 1
            // takes the active one, a later phase the locked one. Otherwise the boss panel itself
            // serves as the mission's panel.
            if (panel && data->getGreadFlagChallenge()) {
                panel = panel->playerOfPart(mission.phase == 1 ? "anm_sub_boss:anm_sub_boss_acti_1"
                                                               : "anm_sub_boss:anm_sub_boss_lock_1");
            }
            panelPlayers[n] = panel;
            if (panel)
                panel->changeCellMapTexture("ui_dummy_boss",
                                            ResourcesManager::getInstance()->getBossTexture(mission.bossId));
            // Kept by phase for the clear animations, which need the first and the second boss
            // together.
            phaseBossIds[mission.phase] = mission.bossId;
            continue;
        }
        headerPlayer->setPartVisible(printed("anm_sub_normal_%zu", n + 1), false);
        makeNormalHeaderMissionPlayer(int(n));
        // Phases 0 and 1 start open. Later ones stay locked until playMissionUnlock is called for
        // their phase.
        playMissionAnm(int(n), mission.phase < 2 ? MISSION_ACTIVE : MISSION_LOCK, nullptr);
    }
}

void PuzzleHeaderUI::makeNormalHeaderMissionPlayer(int n) {
    const size_t count = panelPlayers.size();
    if (UiAnime* old = panelPlayers.at(size_t(n))) old->removeFromParent();
    engine::AnimeDataStore::getInstance().addData("ui/ui_puzzle.ssbp");
    UiAnime* panel = UiAnime::create("ui_puzzle");
    // Places are numbered backwards: with 3 missions, mission 0 stands at anm_sub_normal_3 and
    // mission 2 at anm_sub_normal_1.
    const std::string place = printed("anm_sub_normal_%zu", count - size_t(n));
    panel->setPosition(headerPlayer->convertToNodeSpace(headerPlayer->partToWorld(place)));
    // Many missions share the panel: the placeholder's scale shrinks each one to fit.
    if (engine::AnimePartSprite* slot = headerPlayer->getPart(place)) panel->setScale(slot->getState().scale.x);
    headerPlayer->addChild(panel, PANEL_Z);
    panelPlayers[size_t(n)] = panel;
}

// Null when the index is out of range, or the panel is absent, has no motion yet or shows no
// number, as with done and walking missions. The pointer lasts only until the panel's next motion,
// which makes a new panel.
NumberSpriteCell* PuzzleHeaderUI::getMissionNsc(int n) {
    if (n < 0 || size_t(n) >= panelPlayers.size() || !panelPlayers[size_t(n)]) return nullptr;
    // A panel made anew plays nothing yet and has no parts.
    if (!panelPlayers[size_t(n)]->hasPart("num")) return nullptr;
    UiPart* sprite = panelPlayers[size_t(n)]->spriteOfPart("num");
    return sprite ? dynamic_cast<NumberSpriteCell*>(sprite->getChildByName("num")) : nullptr;
}

// Each motion gets a fresh panel; the old one goes with its number, pictures and end callback.
// Pointers taken from the panel before this call must not be used after it.
void PuzzleHeaderUI::playMissionAnm(int n, EMissionAnimeType kind, Fn callback) {
    panelKinds.at(size_t(n)) = kind;
    const GameRuleMissionData& mission = missionAt(size_t(n));
    // Read before the panel is replaced, so that the count on display carries over to the new one.
    // GameData supplies it only when no number was shown; its count can differ, as pieces may
    // still be flying to the panel.
    NumberSpriteCell* shown = getMissionNsc(n);
    const int count = shown ? shown->getTargetNumber() : gameData()->getMissionResidualCount(n);
    makeNormalHeaderMissionPlayer(n);
    UiAnime* panel = panelPlayers[size_t(n)];
    panel->setEndCallback([callback = std::move(callback)](engine::AnimePlayer*) {
        if (callback) callback();
    });
    const std::string motion = panelMotion(mission.gimmickId, kind);
    // An unknown kind leaves an empty panel without a motion, though the kind has been recorded.
    if (motion.empty()) return;
    // Only the active motion gets loop count 0. The others play once, and their end callbacks lead
    // on to the next motion or event.
    panel->play(motion, kind == MISSION_ACTIVE ? 0 : 1);
    for (const char* part : {"ch_status:glow_1", "ch_status:stop_1", "ch_status:dark_1", "ch_status:lock_1"}) {
        panel->setPartVisible(part, false);
    }
    if (kind != MISSION_OK && !isWalkingId(mission.gimmickId)) {
        panel->setPartVisible("num_mission_header_1", false);
        NumberSpriteCell* number = CommonUtil::MakeNumberSpriteCell(CommonUtil::NSC_MISSION_HEADER, count);
        if (number) {
            // The large digits fill the row's slots; the panel's part scales them down.
            number->numberType = NumberSprite::TYPE_5;
            number->setNumber(count);
            panel->addChildNodeByName("num", number, MISSION_NUMBER_Z, "num");
        }
    }
    replaceMissionAnmMipo(n);
}

void PuzzleHeaderUI::replaceMissionAnmMipo(int n) {
    const GameRuleMissionData& mission = missionAt(size_t(n));
    if (mission.gimmickId == GIMMICK_BOSS) return;
    UiAnime* panel = panelPlayers.at(size_t(n));
    if (!panel) return;
    // Cleared first, so that calling this again on the same panel does not stack pictures.
    for (const char* part : {"stop", "glow", "lock"}) panel->removeAllChildNode(part);
    const EMissionAnimeType kind = panelKinds.at(size_t(n));
    // Each part gets an image of its own, since a node can hang in only one place at a time.
    auto stop = [&] {
        MipoBase* image = missionImage(mission);
        putImage(panel, "stop", image);
        if (image) image->playMipoStop();
    };
    auto glow = [&] {
        MipoBase* image = missionImage(mission);
        putImage(panel, "glow", image);
        if (image) image->playMipoAnime(MipoBase::ANIME_STOP_GLOW, 1, 0, -1);
    };
    auto lock = [&] {
        MipoBase* image = missionImage(mission);
        putImage(panel, "lock", image);
        if (image) image->playMipoAnime(MipoBase::ANIME_LOCK, 1, 0, -1);
    };
    switch (kind) {
        case MISSION_ACTIVE:
        case MISSION_GET:
            stop();
            break;
        case MISSION_OK:
            stop();
            glow();
            break;
        case MISSION_LOCK:
            lock();
            break;
        // Unlocking moves from the locked picture to the open one, so all three parts must be
        // filled from the start.
        case MISSION_UNLOCK:
            stop();
            glow();
            lock();
            break;
    }
    // Goes on from the frame the panel had reached, so changing the pictures does not restart its
    // motion.
    panel->resumeAnimeAt(panel->getFrame());
}

void PuzzleHeaderUI::turnMissionMipo() {
    for (size_t n = 0; n < panelPlayers.size(); ++n) replaceMissionAnmMipo(int(n));
}

// A panel is done when the motion it holds is one of the two OK motions; neither GameData nor
// panelKinds is asked. The boss panel's anm_sub_boss_OK does not match, so boss missions report
// their end through their own animation callbacks.
bool PuzzleHeaderUI::isPanelDone(int n) const {
    if (n < 0 || size_t(n) >= panelPlayers.size() || !panelPlayers[size_t(n)]) return false;
    const std::string& motion = panelPlayers[size_t(n)]->getMotionName();
    return motion == "anm_sub_normal_OK" || motion == "anm_sub_goal_OK";
}

UiAnime* PuzzleHeaderUI::getPanelPlayer(int n) const {
    return n >= 0 && size_t(n) < panelPlayers.size() ? panelPlayers[size_t(n)] : nullptr;
}

PuzzleHeaderUI::EMissionAnimeType PuzzleHeaderUI::getPanelKind(int n) const {
    return panelKinds.at(size_t(n));
}

bool PuzzleHeaderUI::isMissionOK(int n) {
    // On a boss stage no mission counts as OK here, whatever its panel shows.
    if (gameData()->isBossMode()) return false;
    return isPanelDone(n);
}

bool PuzzleHeaderUI::isMissionOngoing(int n) {
    // An index outside the panels, such as a negative one for a target that is no mission, is not
    // ongoing.
    return n >= 0 && size_t(n) < panelPlayers.size() && !isPanelDone(n);
}

bool PuzzleHeaderUI::isMissionOngoing(GimmickId id, int mipoId) {
    return isMissionOngoing(gameData()->rule.getMissionIndex(id, mipoId));
}

// Completes the mission at once, without counting down. The phase is checked even if the target
// belongs to no mission.
void PuzzleHeaderUI::goalMipottoMipo(GimmickId id, int mipoId) {
    const int n = gameData()->rule.getMissionIndex(id, mipoId);
    if (n >= 0 && size_t(n) < panelPlayers.size()) playMissionAnm(n, MISSION_OK, nullptr);
    checkPhaseAndDispatchEvent();
}

// Sends a picture of the removed target to its panel; the count drops on arrival, not here.
// Nothing flies during a tutorial, for a target without a mission or for a panel already done. The
// position must be in the header's coordinates.
void PuzzleHeaderUI::playCountMipoEff(GimmickId gimmickId, int mipoId, int bossId, const engine::Vec2& position) {
    if (TutorialManager::getInstance()->isPlaying()) return;
    const int n = gameData()->rule.getMissionIndex(gimmickId, mipoId);
    if (n < 0 || size_t(n) >= panelPlayers.size() || isPanelDone(n)) return;
    MipoBase* image = flyingImage(gimmickId, mipoId, bossId);
    if (!image) return;
    image->setPosition(position);
    image->setScale(image->isLargeGimmick() ? 0.4f : 0.6f);
    addChild(image, 1);

    engine::Node* target = nullptr;
    // A boss picture aims at the boss's place in the header, because its mission entry may be a
    // panel nested inside the boss panel.
    if (gimmickId == GIMMICK_BOSS) {
        target = gameData()->getGreadFlagChallenge() && bossPanelPlayer
                     ? bossPanelPlayer->getParent()
                     : headerPlayer->spriteOfPart("ui_puzzel_boss_dummy");
    } else {
        target = panelPlayers[size_t(n)];
    }
    const engine::Vec2 lifted(position.x, position.y - 20);
    // Without a target the picture stays at the lifted point, but the arrival still runs and is
    // counted.
    const engine::Vec2 destination = target ? convertToNodeSpace(worldOf(target)) : lifted;
    const float fly = CommonUtil::FrameToSec(34);
    // The flight starts from the lifted point, so both relative moves are measured from there:
    // from (100, 300) it goes to (100, 280), and a target at (40, 500) means moves of -60 and 220.
    // Arrival comes after 40 frames, and the panel may have changed by then.
    image->runAction(engine::Sequence::create(
        engine::EaseSineInOut::create(engine::MoveTo::create(CommonUtil::FrameToSec(6), lifted)),
        engine::EaseSineIn::create(
            engine::Spawn::create(engine::MoveBy::create(fly, engine::Vec2(destination.x - lifted.x, 0)),
                                  engine::MoveBy::create(fly, engine::Vec2(0, destination.y - lifted.y)))),
        engine::CallFunc::create([this, n, gimmickId] { onMissionTargetArrived(n, gimmickId); }),
        engine::RemoveSelf::create()));
}

void PuzzleHeaderUI::onMissionTargetArrived(int n, GimmickId gimmickId) {
    if (gimmickId == GIMMICK_BOSS) {
        playBossMissionClearAnm();
        return;
    }
    // A piece landing while the get motion still plays does not start it again, but is counted
    // below all the same.
    if (panelKinds.at(size_t(n)) == MISSION_ACTIVE) {
        playMissionAnm(n, MISSION_GET, [this, n] { playMissionAnm(n, MISSION_ACTIVE, nullptr); });
    }
    // Several pieces can be in flight at once, so an earlier one may have completed the panel
    // already.
    if (isPanelDone(n)) return;
    // Must be fetched after the get motion has started, because that call replaced the panel and
    // its number.
    NumberSpriteCell* number = getMissionNsc(n);
    // A count of 3 becomes 2, and it does not fall below 0. A panel without a number counts as 0
    // left, so its first arrival completes it.
    const int left = number ? std::max(number->getTargetNumber() - 1, 0) : 0;
    if (number) number->setNumber(left);
    if (left != 0) return;
    playMissionAnm(n, MISSION_OK, nullptr);
    AudioManager::getInstance()->playSE(AudioManager::SE_MISSIONCOMPLETE);
    bool allDone = true;
    // The panel just finished passes too, since its OK motion was started above and isPanelDone
    // goes by the motion's name.
    for (size_t k = 0; k < panelPlayers.size(); ++k) allDone = allDone && isPanelDone(int(k));
    if (!allDone) {
        checkPhaseAndDispatchEvent();
        return;
    }
    // Replaces the empty callback set by playMissionAnm, so the stage ends only after the last OK
    // motion has been seen. The phase event is not sent in this case.
    panelPlayers[size_t(n)]->setEndCallback(
        [](engine::AnimePlayer*) { EventManager::dispatch("event_PuzzleHeaderMissionAllOK"); });
}

// Panels and missions share their index, so positions in the mission list serve directly as panel
// numbers.
std::vector<int> PuzzleHeaderUI::getPhaseUiIndex(int phase) {
    std::vector<int> indices;
    const auto& list = gameData()->rule.getMissionList();
    for (size_t n = 0; n < list.size(); ++n) {
        if (list[n]->phase == phase) indices.push_back(int(n));
    }
    return indices;
}

// A phase without missions counts as done.
bool PuzzleHeaderUI::isPhaseMissionOK() {
    for (int n : getPhaseUiIndex(gameData()->getMissionPhase())) {
        if (!isPanelDone(n)) return false;
    }
    return true;
}

void PuzzleHeaderUI::checkPhaseAndDispatchEvent() {
    // The test is made now and not repeated after the delay; the 50 frames leave time for the OK
    // motion to show.
    if (!isPhaseMissionOK()) return;
    CommonUtil::DelayFrame(
        this, [] { EventManager::dispatch("event_PuzzleHeaderMissionPhaseOK"); }, PHASE_EVENT_DELAY_FRAMES);
}

void PuzzleHeaderUI::playMissionUnlock(int phase) {
    AudioManager::getInstance()->playSE(AudioManager::SE_NEXTMISSION);
    // Boss stages get only the sound here; their next panel is opened by
    // onCompletePlayBossMissionClearAnm.
    if (gameData()->rule.hasBossMission()) return;
    for (int n : getPhaseUiIndex(phase)) {
        playMissionAnm(n, MISSION_UNLOCK, [this, n] { playMissionAnm(n, MISSION_ACTIVE, nullptr); });
    }
}

// --- Boss phases --------------------------------------------------------------------------------------------

void PuzzleHeaderUI::setBossTexture(const std::string& part, int bossId) {
    // A stage whose second phase has no boss of its own leaves that panel's picture as it is.
    if (!bossPanelPlayer || !GameManager::getInstance()->getBossInfo()->bossMastMap.find(bossId)) return;
    // Nested players belong to the motion being played, so callers start the motion first and set
    // the textures afterwards.
    if (UiAnime* nested = bossPanelPlayer->playerOfPart(part)) {
        nested->changeCellMapTexture("ui_dummy_boss", ResourcesManager::getInstance()->getBossTexture(bossId));
    }
}

// Reads the phase from GameData, which must still be the one just cleared. In the challenge, phase
// 1 plays the change to the second boss and swaps the score bar, and a later phase plays the final
// OK; otherwise the single boss panel plays its OK. All three ways end in the same callback.
void PuzzleHeaderUI::playBossMissionClearAnm() {
    if (!bossPanelPlayer) return;
    const int first = phaseBossIds.count(1) ? phaseBossIds[1] : 0;
    const int second = phaseBossIds.count(2) ? phaseBossIds[2] : 0;
    if (gameData()->getGreadFlagChallenge()) {
        if (gameData()->getMissionPhase() <= 1) {
            bossPanelPlayer->play("anm_sub_boss_2/anm_sub_boss_change", 1);
            setBossTexture("anm_sub_boss:anm_sub_boss_OK_1", first);
            setBossTexture("anm_sub_boss:anm_sub_boss_lock_1", second);
            setBossTexture("anm_sub_boss:anm_sub_boss_unlo_1", second);
            UiAnime* bar = UiAnime::create("ui_puzzle");
            headerPlayer->addChildNode("score_bar", bar);
            bar->setEndCallback([this](engine::AnimePlayer* played) {
                // The bar removes itself inside its own callback, so a reference is held until the
                // callback is through. The new gauge is put in before the bar goes, which leaves
                // no gap between them.
                engine::RefPtr<engine::AnimePlayer> keep(played);
                played->setEndCallback(nullptr);
                onCompletePlayBossScoreBarChangeAnm();
                played->removeFromParent();
            });
            bar->play("anm_score_bar/scorebar_change", 1);
        } else {
            bossPanelPlayer->play("anm_sub_boss_2/anm_sub_boss_OK_2", 1);
            setBossTexture("anm_sub_boss:anm_sub_boss_done_1", first);
            setBossTexture("anm_sub_boss:anm_sub_boss_acti_1", second);
            setBossTexture("anm_sub_boss:anm_sub_boss_OK_1", second);
        }
    } else {
        bossPanelPlayer->play("anm_sub_boss/anm_sub_boss_OK", 1);
        bossPanelPlayer->changeCellMapTexture("ui_dummy_boss", ResourcesManager::getInstance()->getBossTexture(first));
    }
    bossPanelPlayer->setEndCallback([this](engine::AnimePlayer*) { onCompletePlayBossMissionClearAnm(); });
}

void PuzzleHeaderUI::onCompletePlayBossMissionClearAnm() {
    bossPanelPlayer->setEndCallback(nullptr);
    // Only a first phase with a second boss behind it moves the panel on. In other cases it stays
    // on the last frame of its clear motion.
    if (gameData()->getMissionPhase() <= 1 && phaseBossIds.count(2)) {
        bossPanelPlayer->play("anm_sub_boss_2/anm_sub_boss_active_2", 0);
        setBossTexture("anm_sub_boss:anm_sub_boss_done_1", phaseBossIds[1]);
        setBossTexture("anm_sub_boss:anm_sub_boss_acti_1", phaseBossIds[2]);
    }
    // Sent last, after the phase has been read and the panel set, because a listener may move the
    // stage on to its next phase.
    EventManager::dispatch("event_PuzzleHeaderMissionPhaseOK");
}

void PuzzleHeaderUI::onCompletePlayBossScoreBarChangeAnm() {
    // The gauge of the first boss is replaced, not reused: the second one has another cell and
    // runs inverted.
    if (scoreGauge) scoreGauge->removeFromParent();
    scoreGauge = GaugeSprite::createWithCell("ui_puzzle", "ui_puzzle", "ui_score_bar3", "ui_score_bar_mask");
    if (scoreGauge) {
        scoreGauge->setInverted(true);
        headerPlayer->addChildNode("score_bar", scoreGauge);
    }
    // Without a second boss the numbers already shown stay as they are.
    if (!phaseBossIds.count(2)) return;
    makeBossNumbers(phaseBossIds[2]);
}
