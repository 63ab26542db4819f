// The header's creation for each stage kind, the score counter, the flags along the gauge and the score-up
// badges. The moves and the missions are in PuzzleHeaderUIMission.cpp, the banners and the skill effects in
// PuzzleHeaderUIEffect.cpp.
#include "Game/Stage/PuzzleHeaderUI.h"

#include <algorithm>

#include "Core/AudioManager.h"
#include "Core/GameManager.h"
#include "Core/Printed.h"
#include "Data/Info/BossInfo.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/GameData.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/Readied.h"
#include "UI/GaugeSprite.h"
#include "UI/NumberSpriteCell.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"
#include "Util/TextLook.h"

PuzzleHeaderUI* PuzzleHeaderUI::_instance = nullptr;

namespace {

constexpr const char* DATA_KEY = "ui_puzzle";
constexpr const char* HEADER_PART = "layout_header";
constexpr int FLAG_Z = 35;
constexpr int BADGE_Y = -667;

GameData* gameData() {
    return GameData::getInstance();
}

// The project is registered with the store before the player is created, because create refers to
// it by key alone.
UiAnime* newPlayer() {
    engine::AnimeDataStore::getInstance().addData("ui/ui_puzzle.ssbp");
    return UiAnime::create(DATA_KEY);
}

// Throws for an unknown boss instead of returning null, so callers can use the reference without a
// check.
const BossMast& bossMast(int bossId) {
    const BossMast* boss = BossInfo::getInstance()->bossMastMap.find(bossId);
    if (!boss) throw std::out_of_range("boss " + std::to_string(bossId) + " has no master");
    return *boss;
}

}  // namespace

PuzzleHeaderUI* PuzzleHeaderUI::createWithPlayer(UiAnime* player) {
    return engine::readied(new PuzzleHeaderUI(), &PuzzleHeaderUI::initWithPlayer, player);
}

// The shared pointer is taken back only if it still names this header. If a newer header has
// already registered itself, destroying the old one must not unhook it.
PuzzleHeaderUI::~PuzzleHeaderUI() {
    if (_instance == this) {
        _instance = nullptr;
        setShown(nullptr);
    }
    flagPlayers.clear();
    panelPlayers.clear();
    panelKinds.clear();
    phaseBossIds.clear();
    listeners.removeAllListener();
}

// The panel players are let go already when the header leaves the scene, not first at destruction;
// the destructor's own clear then finds the list empty.
void PuzzleHeaderUI::onExit() {
    unscheduleUpdate();
    engine::Layer::onExit();
    panelPlayers.clear();
}

bool PuzzleHeaderUI::isRankingFest() const {
    EventInfo* events = EventInfo::getInstance();
    return events && events->isRankingFest(gameData()->getLastEventId());
}

// Builds the header for the stage kind, then the gauge, the score number, the flags or boss
// numbers, and last the listeners. It returns false if the window player, the header part or the
// gauge is missing, and in those cases no listener has been added and _instance is unchanged.
bool PuzzleHeaderUI::initWithPlayer(UiAnime* player) {
    if (!player || !engine::Layer::init()) return false;
    GameData* data = gameData();
    const GameRule& rule = data->rule;
    const size_t missions = rule.getMissionList().size();
    const int drinks = data->usePowerDrinkCount();
    const bool boss = rule.hasBossMission();
    windowPlayer = player;
    headerPlayer = player->playerOfPart(HEADER_PART);
    if (!headerPlayer) return false;
    std::string motion;

    // The fest is tested before the boss, so it decides the layout on its own. The number of
    // missions is part of the motion's name: two missions play layout_header_fes_2.
    if (isRankingFest()) {
        motion = printed("layout_header_fes/layout_header_fes_%zu", missions);
        headerPlayer->play(motion, 1);
        const bool bonus = EventInfo::getInstance()->isScoreBonusPoint();
        // The badge kind combines two facts: drinks and bonus give 1, drinks alone 2, the bonus
        // alone 3, and neither gives 0, which means no badge.
        const int kind = drinks > 0 ? (bonus ? 1 : 2) : (bonus ? 3 : 0);
        if (kind != 0) makeScoreUpBadge(kind, drinks, bonus);
    } else if (!boss) {
        motion = printed("layout_header_normal/layout_header_normal_%zu", missions);
        headerPlayer->play(motion, 1);
        if (drinks > 0) makeScoreUpBadge(2, drinks, false);
    } else if (data->getGreadFlagChallenge()) {
        // The two boss layouts take the panel at different parts. This one has sub_boss for it;
        // the other first has ui_puzzle_header_bossbase turned into a null part and its dummy
        // hidden.
        headerPlayer->play("layout_header_boss_2/layout_header_boss_2_1", 1);
        bossPanelPlayer = newPlayer();
        bossPanelPlayer->play("anm_sub_boss_2/anm_sub_boss_active_1", 0);
        headerPlayer->addChildNode("sub_boss", bossPanelPlayer);
    } else {
        headerPlayer->play("layout_header_boss/layout_header_boss", 1);
        headerPlayer->changeNullPart("ui_puzzle_header_bossbase");
        headerPlayer->setPartVisible("ui_puzzel_boss_dummy", false);
        bossPanelPlayer = newPlayer();
        bossPanelPlayer->play("anm_sub_boss/anm_sub_boss_active", 0);
        headerPlayer->addChildNode("ui_puzzle_header_bossbase", bossPanelPlayer);
    }

    CommonUtil::HideParts(headerPlayer, "eff_flag_get:flag_%d_get_1", 1, 3);
    CommonUtil::HideParts(headerPlayer, "eff_flag_fes_get:flag_%d_get_1", 1, 3);
    dispMissionMipo();
    stopMoveAnime();
    // No flag has been reached yet. addScore counts up from here, so this has to be 0 before the
    // first score arrives.
    shownFlags = 0;

    scoreGauge =
        GaugeSprite::createWithCell(DATA_KEY, DATA_KEY, boss ? "ui_score_bar2" : "ui_score_bar", "ui_score_bar_mask");
    if (!scoreGauge) return false;
    // With a boss the gauge stands for what is left of it, so the bar runs the other way round as
    // the score rises.
    if (boss) scoreGauge->setInverted(true);
    if (boss && data->getGreadFlagChallenge()) {
        headerPlayer->addChildNode("score_bar", scoreGauge);
    } else {
        CommonUtil::ReplaceRef(headerPlayer, "ui_score_bar", scoreGauge);
    }

    scoreNumber =
        CommonUtil::SetNumberCellRight(headerPlayer->playerOfPart("num_score_header"), 0, NumberSprite::TYPE_4);
    bannerPlayer = newPlayer();
    addChild(bannerPlayer);

    if (!boss) {
        if (scoreNumber) scoreNumber->setNumber(0);
        makeFlags();
    } else {
        // The first mission supplies the boss id, so a boss stage needs a mission list that is not
        // empty.
        makeBossNumbers(rule.getMissionList().front()->bossId);
    }

    // Registered after everything the handlers touch has been made, because an event may arrive as
    // soon as the listener is in place.
    listeners.addAddScoreEventListener([this](int score, int effectType) { playAddScore(score, effectType); });
    listeners.addAddMovesEventListener([this](int moves, int effectType) { playAddMove(moves, effectType); });
    listeners.addPlayAddScoreSkillEventListener([this](engine::Vec2 position) { playAddScoreSkill(position); });
    listeners.addPlaySkillFillMipoFixNumEventListener(
        [this](int mipoId, int num, bool change) { playSkillFillMipoFixNum(mipoId, num, change); });
    listeners.addDeleteMissionEventListener([this](int gimmickId, int mipoId, int bossId, engine::Vec2 position) {
        playCountMipoEff(gimmickId, mipoId, bossId, position);
    });

    headerPlayer->resumeAnime();
    // The header makes itself known only now that it is complete, so the shared pointer never
    // leads to one whose set-up failed.
    _instance = this;
    setShown(this);
    scheduleUpdate();
    return true;
}

// The kind is an index into MOTIONS, where 0 is an empty placeholder; callers pass 1 to 3.
void PuzzleHeaderUI::makeScoreUpBadge(int kind, int drinks, bool bonus) {
    static const char* const MOTIONS[] = {"", "anm_badge_scoreup/badge_double", "anm_badge_scoreup/badge_scoreup",
                                          "anm_badge_scoreup/badge_scoreup_fes"};
    scoreUpBadge = newPlayer();
    scoreUpBadge->play(MOTIONS[kind], 0);
    scoreUpBadge->setPositionY(BADGE_Y);
    windowPlayer->addChildNode(HEADER_PART, scoreUpBadge);
    // The kinds with drinks carry two pictures, and the one that does not fit is hidden: a single
    // drink leaves badge_scoreup_1 visible, more than one leaves badge_scoreup_2.
    if (kind == 1 || kind == 2)
        scoreUpBadge->setPartVisible(drinks == 1 ? "badge_scoreup_2" : "badge_scoreup_1", false);
    if (bonus) {
        const int shown = EventInfo::getInstance()->getFestScoreBonusIndex();
        // All five bonus pictures are in the motion, so every one except the current index is
        // switched off.
        for (int i = 1; i <= 5; ++i) {
            if (i != shown) scoreUpBadge->setPartVisible(printed("badge_scoreup_fes_%d", i), false);
        }
    }
}

// Sets one flag per star score along the gauge and files its player under the flag number, by
// which addScore and playFlagGet find it again. A stage without star scores gets no flags.
void PuzzleHeaderUI::makeFlags() {
    GameData* data = gameData();
    const std::vector<int>& stars = data->rule.getStarScoreList();
    if (stars.empty()) return;
    const float last = float(stars.back());
    const bool fest = isRankingFest();
    for (size_t n = 0; n < stars.size(); ++n) {
        // The first three scores are flags 1 to 3. The fourth becomes flag 5 in the rainbow
        // challenge and flag 4 otherwise, so a rainbow stage with four scores has no player under
        // 4.
        const int flag = n == 3 ? (data->getRainbowlagChallenge() ? 5 : 4) : int(n) + 1;
        const float s = float(stars[n]);
        UiAnime* player = newPlayer();
        // The last flag stands at 0.9 of the line. With scores of 1000, 2000 and 4000 the flags
        // stand at 0.225, 0.45 and 0.9 of it. addScore scales the gauge by the same 0.9, so the
        // two factors have to be changed together.
        player->setPosition(s * FLAG_LINE_W / last * 0.9f + FLAG_LINE_X, s * FLAG_LINE_H / last * 0.9f + FLAG_LINE_Y);
        headerPlayer->addChild(player, FLAG_Z);
        std::string motion;
        if (flag == 5) {
            motion = "eff_flag_get/flag_4_rainbow_stop";
        } else if (flag == 4) {
            motion = "eff_flag_get/flag_4_hign_stop";
        } else if (flag == 3) {
            motion = fest ? "eff_flag_fes_get/flag_3_stop"
                          : (data->isEventMap() ? "eff_flag_get/flag_3_ev_stop" : "eff_flag_get/flag_3_stop");
        } else {
            motion = printed(fest ? "eff_flag_fes_get/flag_%d_stop" : "eff_flag_get/flag_%d_stop", flag);
        }
        player->play(motion, 1);
        flagPlayers[flag] = player;
    }
}

// Puts the boss's hit points, move frequency and name into the header. The old move number and the
// old name label are removed first, so that a further call replaces them instead of drawing over
// them.
void PuzzleHeaderUI::makeBossNumbers(int bossId) {
    const BossMast& boss = bossMast(bossId);
    if (scoreNumber) scoreNumber->setNumber(boss.hitPoint);
    if (bossMoveNumber) bossMoveNumber->removeFromParent();
    bossMoveNumber = CommonUtil::SetNumberCellCenter(headerPlayer->playerOfPart("num_set_center:num_boss_move_1"),
                                                     boss.moveFreq, NumberSprite::TYPE_4);
    if (UiPart* sprite = headerPlayer->spriteOfPart("systemfont")) {
        sprite->removeAllChildren();
        engine::Label* name = CommonUtil::MakeLabel(boss.bossName, {0.5f, 0.5f}, 14, text_look::INK);
        name->enableBold();
        sprite->addChild(name);
    }
}

// Returns null for a flag the stage does not have; callers rely on this to skip it.
UiAnime* PuzzleHeaderUI::getFlagPlayer(int flag) const {
    auto it = flagPlayers.find(flag);
    return it == flagPlayers.end() ? nullptr : it->second;
}

// --- Score ----------------------------------------------------------------------------------------------------

void PuzzleHeaderUI::playAddScore(int amount, int effectType) {
    if (effectType == 0) {
        addScore(amount);
    } else if (effectType == 1) {
        playSkillAnime(HEADER_ANIME_SCORE, amount, [this, amount] { addScore(amount); });
    }
}

// Adds the score to the game data and brings the number, the flags and the gauge up to date. On a
// boss stage the number counts down the hit points and no flags are involved.
void PuzzleHeaderUI::addScore(int amount) {
    if (amount == 0) return;
    GameData* data = gameData();
    if (data->rule.hasBossMission()) {
        const int phase = data->getMissionPhase();
        // From the second phase on the score still contains the first boss's hit points. They are
        // subtracted so that the gauge starts anew: a score of 450 after a first boss of 300
        // counts as 150.
        const int before = phase <= 1 ? 0 : bossMast(phaseBossIds.at(1)).hitPoint;
        // The number's target is read and not the figure on screen, which may still be counting
        // down from the previous hit.
        const int left = scoreNumber ? scoreNumber->getTargetNumber() : 0;
        if (scoreNumber) scoreNumber->setCountNumber(std::max(left - amount, 0));
        // Only what the boss has left is scored: a hit of 200 on 120 remaining points adds 120 and
        // the number goes to 0, so the excess does not spill over into the next phase.
        const int score = data->addScore(std::min(amount, left));
        const int target = data->getTargetScore();
        if (target > 0) scoreGauge->setGauge(float(score - before) / float(target));
        return;
    }
    const int score = data->addScore(amount);
    // Only the display is capped; the game data keeps the full score, and the flags and the gauge
    // go by that.
    if (scoreNumber) scoreNumber->setCountNumber(std::min(score, MAX_SCORE_SHOWN));
    const int flags = data->getStarNum(score);
    bool played = false;
    // One large gain can pass several flags, so the loop catches up one at a time: from 0 to 2 it
    // plays flag 1 and then flag 2. A number without a player, such as 4 on a rainbow stage, is
    // counted but not played.
    while (shownFlags < flags) {
        const int before = shownFlags++;
        if (getFlagPlayer(shownFlags)) {
            playFlagGet(before);
            played = true;
        }
    }
    // Played once after the loop, so several flags reached together do not stack the sound.
    if (played) AudioManager::getInstance()->playSE(AudioManager::SE_BONUS);
    scoreGauge->setGauge(float(double(score) * 0.9 / double(data->getTargetScore())));
}

// Takes the number of flags reached before this one and plays flag before + 1; a value of 2 plays
// the third flag, which has its own fest and event motions. The player must exist, which addScore
// checks before the call.
void PuzzleHeaderUI::playFlagGet(int before) {
    const bool fest = isRankingFest();
    std::string motion;
    if (before == 4) {
        motion = "eff_flag_get/flag_4_rainbow_get";
    } else if (before == 3) {
        motion = "eff_flag_get/flag_4_high_get";
    } else if (before == 2) {
        motion = fest ? "eff_flag_fes_get/flag_3_get"
                      : (gameData()->isEventMap() ? "eff_flag_get/flag_3_ev_get" : "eff_flag_get/flag_3_get");
    } else {
        motion = printed(fest ? "eff_flag_fes_get/flag_%d_get" : "eff_flag_get/flag_%d_get", before + 1);
    }
    getFlagPlayer(before + 1)->play(motion, 1);
}

// Gives the first flag to a stage that was cleared without reaching any star score. It does
// nothing if a flag is already shown, the stage is not cleared or there is no first flag.
void PuzzleHeaderUI::getStarForcibly() {
    GameData* data = gameData();
    if (shownFlags != 0 || !data->checkGameClear()) return;
    UiAnime* first = getFlagPlayer(1);
    if (!first) return;
    first->play(isRankingFest() ? "eff_flag_fes_get/flag_1_get" : "eff_flag_get/flag_1_get", 1);
    AudioManager::getInstance()->playSE(AudioManager::SE_BONUS);
    const std::vector<int>& stars = data->rule.getStarScoreList();
    // The gauge is moved to the first flag's score instead of the real one, so that bar and flag
    // agree: a first score of 1000 with a target of 4000 sets it to 0.225. The list has an entry
    // here, because makeFlags creates flag 1 only from one.
    scoreGauge->setGauge(float(double(stars.front()) * 0.9 / double(data->getTargetScore())));
}
