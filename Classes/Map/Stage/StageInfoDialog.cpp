// The stage dialog's building: the layout of the play's kind, the buttons, the stage's missions and looks, the
// companions and skill gauge, the star flag, the best score and rank, and the reward, event and fest boosts.
#include "Map/Stage/StageInfoDialog.h"

#include <algorithm>

#include "Core/AudioManager.h"
#include "Core/CommodityId.h"
#include "Core/GameManager.h"
#include "Core/GimmickId.h"
#include "Core/LocalizedManager.h"
#include "Core/Printed.h"
#include "Core/TutorialManager.h"
#include "Data/Info/DojoInfo.h"
#include "Data/Info/EventData.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/EventStageInfo.h"
#include "Data/Info/EventTutorialInfo.h"
#include "Data/Info/FestData.h"
#include "Data/Info/GameData.h"
#include "Data/Info/GameInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/StageInfo.h"
#include "Data/Info/TutorialInfo.h"
#include "Data/Mast/MipoSkillMast.h"
#include "Data/Mast/StageMast.h"
#include "Data/Mast/StageMissionMast.h"
#include "Data/Mast/TutorialMast.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Base/Readied.h"
#include "Feature/Dojo/DojoParts.h"
#include "Feature/Notice/BannerDialogs.h"
#include "Game/Mipo/Gimmick/MipoGimmick.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "Game/Mipo/Piece/MipoBoss.h"
#include "Game/Mipo/Skill/MipoSkillManager.h"
#include "Map/Stage/StageInfoVideoDialogs.h"
#include "UI/GaugeSprite.h"
#include "UI/NumberSprite.h"
#include "UI/UIManager.h"
#include "UI/UiServices.h"
#include "Util/CommonUtil.h"

namespace {

GameManager* manager() {
    return GameManager::getInstance();
}

GameData* game() {
    return manager()->getGameData();
}

// Looks at the last event id, not at isFestMode(), so the file and key getters below follow the
// event last entered, even in a dialog of another kind.
bool lastEventIsRankingFest() {
    return manager()->getEventInfo()->isRankingFest(game()->getLastEventId());
}

// Event maps keep their stage records in EventStageInfo, other maps in the player's own data. The
// answer may be null, so users test it before they read star or score.
PlayerStageData* stageRecord(int stageId) {
    if (game()->isEventMap()) return manager()->getEventStageInfo()->getPlayerStageData(stageId);
    return manager()->getMyPlayerData()->getPlayerStageData(stageId);
}

// Names initWithStageId through the dialog's own type. The method is virtual, so the trial and
// dojo forms run their override, which calls the common building first.
template <typename Dialog>
Dialog* createFor(int stageId) {
    return engine::readied(new Dialog(), &Dialog::initWithStageId, stageId);
}

// The mission rows kinds that show a piece and can change to the lotted one.
constexpr int MISSION_NONE = -1;

// Pads the id to five digits: id 12 gives "gi/gi_00012.ssbp". removeSsbp cuts the same path back
// to "gi_00012" to release the data.
std::string gimmickSsbpPath(int gimmickId) {
    return printed("gi/gi_%05d.ssbp", gimmickId);
}

}  // namespace

StageInfoDialog* StageInfoDialog::createWithStageId(int stageId) {
    return createFor<StageInfoDialog>(stageId);
}

TrialStageInfoDialog* TrialStageInfoDialog::createWithStageId(int stageId) {
    return createFor<TrialStageInfoDialog>(stageId);
}

FestStageInfoDialog* FestStageInfoDialog::createWithStageId(int stageId) {
    return createFor<FestStageInfoDialog>(stageId);
}

DojoStageInfoDialog* DojoStageInfoDialog::createWithStageId(int stageId) {
    return createFor<DojoStageInfoDialog>(stageId);
}

// --- Layout getters ----------------------------------------------------------------------------------------

std::string StageInfoDialog::getSsbpPath() {
    // The fest test comes before the dojo test, so a ranking fest as last event wins on a dojo
    // map. getDataKey must ask the same questions in the same order, or the loaded file and the
    // key would name different projects.
    if (lastEventIsRankingFest()) return "ui/ui_menu_stage_02_fes.ssbp";
    if (game()->isDojoMap()) return "ui/ui_menu_stage_03_dojo.ssbp";
    return "ui/ui_menu_stage_01_normal.ssbp";
}

// Also the key under which showSkillGauge finds its cells, so a wrong key costs the gauge as well
// as the layout.
std::string StageInfoDialog::getDataKey() {
    if (lastEventIsRankingFest()) return "ui_menu_stage_02_fes";
    if (game()->isDojoMap()) return "ui_menu_stage_03_dojo";
    return "ui_menu_stage_01_normal";
}

std::string StageInfoDialog::getSsaeName() {
    return manager()->hasBossMission(stageId) ? "anm_dlg_prepare_boss" : "anm_dlg_prepare";
}

namespace {

// The great flag challenge exists on the ordinary map alone; event and dojo maps are ruled out
// before the stage id is looked up in StageInfo.
bool challengeable(int stageId) {
    return !game()->isEventMap() && !game()->isDojoMap() &&
           manager()->getStageInfo()->isChallengeableGreatFlag(stageId);
}

}  // namespace

// Only a boss stage has the second, challenge form of the motion; a challengeable stage without a
// boss keeps "dlg_prepare_normal". getLayout makes the same choice, and the two must stay in step.
std::string StageInfoDialog::getMotionName() {
    if (!manager()->hasBossMission(stageId)) return "dlg_prepare_normal";
    return challengeable(stageId) ? "dlg_prepare_boss_2" : "dlg_prepare_boss";
}

// Finds the nested player that holds the stage's parts. For boss stages the part is named
// "dlg_stage_prepare_boss", not "dlg_prepare_boss" like the motion. Null, when there is no player
// or no such part, makes initWithStageId fail.
UiAnime* StageInfoDialog::getLayout() {
    if (!player_) return nullptr;
    std::string part = "dlg_prepare_normal";
    if (manager()->hasBossMission(stageId))
        part = challengeable(stageId) ? "dlg_stage_prepare_boss_2" : "dlg_stage_prepare_boss";
    return player_->hasPart(part) ? player_->playerOfPart(part) : nullptr;
}

// The trial form has a single layout, with or without a boss. A null answer stops the building, as
// in the base form.
UiAnime* TrialStageInfoDialog::getLayout() {
    return player_ && player_->hasPart("dlg_prepare_trial") ? player_->playerOfPart("dlg_prepare_trial") : nullptr;
}

UiAnime* FestStageInfoDialog::getLayout() {
    return player_ && player_->hasPart("dlg_prepare_fes") ? player_->playerOfPart("dlg_prepare_fes") : nullptr;
}

UiAnime* DojoStageInfoDialog::getLayout() {
    return player_ && player_->hasPart("dlg_prepare_dojo") ? player_->playerOfPart("dlg_prepare_dojo") : nullptr;
}

// The dojo chooses the stage when the play starts; the dialog shows the season and the dan it is played for.
bool DojoStageInfoDialog::initWithStageId(int stageId) {
    // The common building sets layout, which the labels and the belt below are put on, so it has
    // to succeed first.
    if (!StageInfoDialog::initWithStageId(stageId)) return false;
    if (const EventData* season = manager()->getEventInfo()->getActiveDojoEventData())
        dojoparts::addLabel(layout, "dojo_season", dojoparts::seasonText(season->getEventId()), 30,
                            dojoparts::PAPER_COLOR);
    // The level text gets the level as it is, while the belt gets at least 0: a level of -1 is
    // passed to setDojoBelt as 0.
    const int level = manager()->getDojoInfo()->getDojoLevel();
    dojoparts::showLevel(layout, level);
    CommonUtil::setDojoBelt(layout, std::max(level, 0));
    return true;
}

bool TrialStageInfoDialog::initWithStageId(int stageId) {
    if (!StageInfoDialog::initWithStageId(stageId)) return false;
    // Has to follow the common building, which sets this flag to false; set earlier, it would be
    // lost and the play would not count as a trial.
    game()->setIsTrialStage(true);
    return true;
}

// --- Building ----------------------------------------------------------------------------------------------

namespace {

// What the dialog of each kind of play shows besides what every one shows.
struct KindLook {
    bool missions;    // the stage's missions
    bool stageMarks;  // the turn and hard marks of the stage row, the best score and the rank
    bool flagLooks;   // the rainbow and great flag looks of a stage played for them
    bool festParts;   // the fest term, the bonus info and the score-up gauge
};

// Picks the row of looks for a kind. The rows are static, so the reference stays valid after the
// call. A trial has no kind of its own and gets the normal row.
const KindLook& lookOf(StageInfoDialog::PlayKind kind) {
    static const KindLook NORMAL = {true, true, true, false};
    static const KindLook FEST = {true, true, false, true};
    static const KindLook DOJO = {false, false, false, false};
    switch (kind) {
        case StageInfoDialog::PlayKind::FEST:
            return FEST;
        case StageInfoDialog::PlayKind::DOJO:
            return DOJO;
        default:
            return NORMAL;
    }
}

}  // namespace

// Builds the whole dialog in a fixed order: the trial flag, the facts of the stage, the layout,
// then the buttons and the looks that hang on them. False means that the base refused the stage or
// that the layout part is absent; nothing after that point has run then, so layout must not be
// used.
bool StageInfoDialog::initWithStageId(int newStageId) {
    if (!UiStageBaseDialog::initWithStageId(newStageId, 0)) return false;
    game()->setIsTrialStage(false);
    const PlayKind kind = playKind();
    // Read once and handed on, so that the steps below agree on the record, the boss and the
    // frontier.
    const StageFacts facts = readStageFacts(kind);
    layout = getLayout();
    if (!layout) return false;
    noteOpenSale();
    makeCloseAndPlayButtons();
    initItemButton(facts.stage);
    showVideoOffer(facts.frontier);
    showSkipTicket(facts.record);
    // Comes before the missions and the companions, which create pieces drawn from these projects.
    loadPieceProjects();
    showStageLooks(kind, facts);
    showCompanions();
    showSkillGauge();
    showStarFlag(facts.record);
    // Must run before showScoreAndRank: it hides the rank digits and labels that setRank turns on,
    // so in the other order a fest rank would vanish again. Its answer also keeps the best score
    // from being drawn where the boost note stands.
    const bool boosted = showRewardBoost();
    if (lookOf(kind).stageMarks) showScoreAndRank(facts, boosted);
    showEventBoost();
    if (lookOf(kind).festParts) showFestBonus();
    return true;
}

// Trial and retry forms have no kind of their own: a trial counts as NORMAL, and a retry form
// takes the kind of the class it derives from.
StageInfoDialog::PlayKind StageInfoDialog::playKind() {
    if (isFestMode()) return PlayKind::FEST;
    return isDojoMode() ? PlayKind::DOJO : PlayKind::NORMAL;
}

// Fields that a kind does not fill keep their defaults, and the later steps rely on that: null for
// no record or stage row, 0 for no fest score or rank.
StageInfoDialog::StageFacts StageInfoDialog::readStageFacts(PlayKind kind) {
    StageFacts facts;
    switch (kind) {
        case PlayKind::FEST:
            // A fest leaves record null, so the star flag shows as not cleared and the score comes
            // from the ranking data instead.
            facts.stage = manager()->getStageInfo()->getStageMast(stageId);
            if (const FestRankingData* mine = manager()->getEventInfo()->getMyFestRankingData(game()->getLastEventId());
                mine && mine->getStatus() != 0) {
                // Copied only from an entry whose status is not 0. Otherwise both stay 0, which
                // showScoreAndRank takes as no fest result.
                facts.festScore = mine->getScore();
                facts.festRank = mine->getRank();
            }
            break;
        case PlayKind::DOJO:
            facts.record = stageRecord(stageId);
            // Makes showVideoOffer choose the moves-up item. The stage row stays null here, as the
            // dojo's looks use no turn or hard marks.
            facts.frontier = true;
            break;
        case PlayKind::NORMAL: {
            facts.record = stageRecord(stageId);
            facts.boss = manager()->hasBossMission(stageId);
            facts.stage = manager()->getStageMast(stageId);
            const int progress = game()->isEventMap() ? manager()->getEventStageInfo()->getProgressStageId()
                                                      : manager()->getMyPlayerData()->getProgressStageId();
            // True for the one stage the player has progressed to, counted separately for event
            // maps and the ordinary map.
            facts.frontier = stageId == progress;
            break;
        }
    }
    return facts;
}

// Keeps the sale's seq rather than the pointer, so the sale open now can later be told from
// another one without holding on to its data. The target type is virtual, so a derived dialog can
// look for another sort of sale.
void StageInfoDialog::noteOpenSale() {
    SaleEventData* sale = GameInfo::getInstance()->getOpenSaleEventData(getTargetType());
    saleEventSeqAtOpen = sale ? sale->getSeq() : 0;
    isSaleOpen = sale != nullptr;
}

void StageInfoDialog::makeCloseAndPlayButtons() {
    // The close button lies in the nested layout, the play button in the dialog's own player. A
    // button that could not be made is left out of buttons_, so the list holds no null.
    if (UiPart* close = layout->makeButton("button_common:close_1", [this](UiPart*) { onTapClose(); }))
        buttons_.push_back(close);
    // Copied into the callback by value, so the tap plays the stage the dialog was built for.
    const int playStage = stageId;
    if (UiPart* play =
            player_->makeButton("button_all:play_1", [this, playStage](UiPart*) { onTapPlayButton(playStage); }))
        buttons_.push_back(play);
}

// The next stage to clear offers the moves-up item for a video, a cleared one the score-up item where the
// layout has its place.
void StageInfoDialog::showVideoOffer(bool frontier) {
    // Part a-4 is the place of the moves-up item and a-1 that of score-up. Where both could show,
    // the unused one is hidden so that a single offer remains.
    if (frontier) {
        player_->setPartVisible("anm_button_item_a-1", false);
        makeVideoButton(player_->playerOfPart("anm_button_item_a-4"), COMMODITY_ITEM_MOVES_UP);
    } else if (player_->hasPart("anm_button_item_a-1")) {
        player_->setPartVisible("anm_button_item_a-4", false);
        makeVideoButton(player_->playerOfPart("anm_button_item_a-1"), COMMODITY_ITEM_SCORE_UP);
    } else {
        // The layout has no score-up place, so even a stage that is not the next one to clear
        // falls back to moves-up.
        makeVideoButton(player_->playerOfPart("anm_button_item_a-4"), COMMODITY_ITEM_MOVES_UP);
    }
}

// The button needs an ordinary map, a ticket flag of at least 1 and an uncleared stage, which is
// one with no record or with a star of 0. In all other cases the part is hidden, since it would
// otherwise stand there without a callback.
void StageInfoDialog::showSkipTicket(const PlayerStageData* record) {
    // A retry dialog restarts the play in progress; a skip there would end it behind the stage screen's back.
    if (!game()->isEventMap() && !isSendResultRetry() && manager()->getMyPlayerData()->getSkipTicketFlag() >= 1 &&
        (!record || record->star == 0)) {
        const int playStage = stageId;
        if (UiPart* skip =
                player_->makeButton("button_skip-ticket", [this, playStage](UiPart*) { onTapSkipTicket(playStage); }))
            buttons_.push_back(skip);
    } else {
        player_->setPartVisible("button_skip-ticket", false);
    }
}

// The pieces' projects stay loaded from the title on; a dialog opened without it loads them itself.
void StageInfoDialog::loadPieceProjects() {
    // Loads only what is absent. These two names never enter gimmickSsbpPaths, so removeSsbp
    // leaves them loaded for the other screens.
    engine::AnimeDataStore& projects = engine::AnimeDataStore::getInstance();
    if (!projects.isLoaded("ch_all")) projects.addData("ch/ch_all.ssbp");
    if (!projects.isLoaded("ch_puzzle")) projects.addData("ch/ch_puzzle.ssbp");
}

void StageInfoDialog::showStageLooks(PlayKind kind, const StageFacts& facts) {
    const KindLook& look = lookOf(kind);
    // boss is read for a normal play alone, so fest and dojo dialogs take this branch whatever the
    // stage's missions are.
    if (!facts.boss) CommonUtil::HideParts(layout, "sub_normal_%d", 1, 4);
    if (look.missions) showMissions();
    if (look.festParts) {
        CommonUtil::setFestTerm(layout, manager()->getEventInfo()->getFestTermId(game()->getLastEventId()));
    } else if (look.flagLooks) {
        // Rainbow is asked first: a stage that qualifies for both looks gets the rainbow one. That
        // look also swaps the parts strip, while the great flag look swaps the stage panel only.
        if (isRainbowFlagMode()) {
            layout->setPartVisible("ui_dialog_stage_a", false);
            layout->setPartVisible("ui_dialog_parts_stage", false);
            layout->setPartVisible("ui_dialog_stage_rainbow", true);
            layout->setPartVisible("ui_dialog_parts_stage_rainbow", true);
        } else if (isGreatFlagMode()) {
            layout->setPartVisible("ui_dialog_stage_a", false);
            layout->setPartVisible("ui_dialog_stage_high", true);
        }
    }
    if (look.stageMarks && facts.stage) {
        const StageMast* stage = facts.stage;
        // Each test hides a mark, so the one left is the answer: mode 0 leaves mark b, mode 1
        // leaves mark a, mode 2 leaves neither. The hard mark stays for difficulty 1 alone.
        if (stage->turnMode == 0 || stage->turnMode == 2) layout->setPartVisible("ui_turn_dlgimg_a", false);
        if (stage->turnMode == 1 || stage->turnMode == 2) layout->setPartVisible("ui_turn_dlgimg_b", false);
        if (stage->difficulty != 1) layout->setPartVisible("ui_img_hardmode", false);
    }
}

void StageInfoDialog::showSkillGauge() {
    PlayerData* player = manager()->getMyPlayerData();
    skillGauge =
        GaugeSprite::createWithCell(getDataKey(), "ui_common", "ui_puzzle_skillguage", "ui_puzzle_skillguage_mask");
    if (skillGauge) {
        // Points are counted to 100 and the gauge runs from 0 to 1, so 45 points fill it to 0.45.
        // The effect below starts at 100 points, when the gauge is full.
        skillGauge->setGauge(float(player->activeSkillPoint) / 100.0f);
        // The part is turned into a null part before the gauge is hung on it, so that it serves as
        // the gauge's place. Without a gauge it is left as it is.
        layout->changeNullPart("ui_puzzle_skillguage");
        layout->addChildNode("ui_puzzle_skillguage", skillGauge);
    }
    layout->setPartVisible("eff_skillbar_prepare", player->activeSkillPoint > 99);
}

void StageInfoDialog::showStarFlag(const PlayerStageData* record) {
    // All flags go off first and exactly one comes on below. Of the two base parts, an uncleared
    // stage loses the cleared one and a cleared stage the plain one.
    CommonUtil::HideParts(layout, "ui_flag_prepare_%d", 1, 3);
    if (!record || record->star == 0) {
        layout->setPartVisible("ui_flag_base_clear", false);
        return;
    }
    layout->setPartVisible("ui_flag_base", false);
    const int s = record->star;
    // Stars 4 and 5 have fixed flags, and 3 has a second form for event maps. Other values build
    // the name from the number: star 2 gives "ui_flag_prepare_2".
    std::string flag = s == 3   ? (game()->isEventMap() ? "ui_flag_prepare_3_ev" : "ui_flag_prepare_3")
                       : s == 4 ? "ui_flag_prepare_4"
                       : s == 5 ? "ui_flag_prepare_rainbow"
                                : "ui_flag_prepare_" + std::to_string(s);
    layout->setPartVisible(flag, true);
}

// A stage reward event doubles or triples the first clear's reward; its note takes the place of the score and
// the rank. Answers whether it shows.
bool StageInfoDialog::showRewardBoost() {
    // Both stay false on an event map, without a valid reward event, on a stage already cleared,
    // and for a factor other than 2 or 3. The score and rank then keep their place.
    bool boost2 = false;
    bool boost3 = false;
    if (!game()->isEventMap()) {
        if (const StageRewardEventData* reward = manager()->getStageInfo()->getValidStageRewardEventData();
            reward && !manager()->getMyPlayerData()->getPlayerClearedStageData(stageId)) {
            boost2 = reward->getTimesCount() == 2;
            boost3 = reward->getTimesCount() == 3;
        }
    }
    player_->setPartVisible("badge_reward_boost_2", false);
    player_->setPartVisible("badge_reward_boost_3", false);
    layout->setPartVisible("ui_txt_reward_boost_2", boost2);
    layout->setPartVisible("ui_txt_reward_boost_3", boost3);
    if (boost2 || boost3) {
        for (const char* part : {"num_set_right_num_9digit_1", "ui_txt_num_empty_2", "ui_txt_result_bestscore",
                                 "ui_txt_result_worldrank", "ui_txt_num_empty_1"})
            layout->setPartVisible(part, false);
    }
    // Runs with or without a boost: the rank's digits and labels start hidden, and setRank or the
    // ranking listener turns on the ones that apply.
    for (const char* part :
         {"num_set_right:num_7digit_1", "num_set_right:num_7digit_2", "ui_txt_num_rank", "ui_txt_num_rank_out"})
        layout->setPartVisible(part, false);
    return boost2 || boost3;
}

// The best score of a cleared stage with the world rank once the server tells it, or the player's fest score
// and rank, or neither.
void StageInfoDialog::showScoreAndRank(const StageFacts& facts, bool boosted) {
    const PlayerStageData* record = facts.record;
    // A boosted stage or one without a star skips this branch. The fest branch below needs a score
    // and a rank that are both other than 0.
    if (record && !boosted && record->star >= 1) {
        CommonUtil::SetNumberCellRight(layout->getNestedPlayer("num_set_right:num_9digit_1"), record->score,
                                       NumberSprite::TYPE_4);
        layout->setPartVisible("ui_txt_num_empty_2", false);
        // The world rank is not known while the dialog is built, so the empty mark stays until the
        // ranking event arrives. One answer is enough, hence a listener that fires once.
        getEventManager().addOneTimeListener("event_UpdateRanking", [this](engine::EventCustom*) {
            const int rank = manager()->getStageInfo()->worldRank;
            // The rank field has seven digits: 9999999 is still drawn, while 10000000 or the
            // unknown rank -1 shows the out-of-range label instead.
            if (rank == -1 || rank > 9999999) {
                layout->setPartVisible("ui_txt_num_rank_out", true);
            } else {
                setRank(rank);
            }
            layout->setPartVisible("ui_txt_num_empty_1", false);
        });
    } else if (facts.festRank != 0 && facts.festScore != 0) {
        CommonUtil::SetNumberCellRight(layout->getNestedPlayer("num_set_right:num_9digit_1"), facts.festScore,
                                       NumberSprite::TYPE_4);
        layout->setPartVisible("ui_txt_num_empty_2", false);
        setRank(facts.festRank);
        layout->setPartVisible("ui_txt_num_empty_1", false);
    } else {
        layout->setPartVisible("num_set_right:num_9digit_1", false);
    }
}

// Without its ranking strip the panel closes round the items: it loses the strip's band, from under the items'
// note to the band's foot, and the play button and the skip ticket come up with its bottom.
void StageInfoDialog::rankingHidden() {
    // Asks getLayout() instead of using the layout field, so it works even if it is called before
    // that field is set.
    UiAnime* panel = getLayout();
    UiAnime* ranking = panel ? panel->playerOfPart("scroll_ranking") : nullptr;
    if (!ranking || !ranking->hasPart("band") || !panel->hasPart("ui_txt_item_select")) return;
    // Gives the height of a part's lower edge in the panel's coordinates. The two parts belong to
    // different players, so both go through world space before they can be compared.
    auto bottomOf = [panel](UiAnime* owner, const char* part) {
        const float half = owner->getPart(part)->getPartSize().height / 2;
        return panel->convertToNodeSpace(owner->partToWorld(part, {0, -half})).y;
    };
    // With the note's lower edge at y -100 and the band's at -340, 240 units are spare. Zero or
    // less means that the band does not reach below the note, and the panel keeps its size.
    const float spare = bottomOf(panel, "ui_txt_item_select") - bottomOf(ranking, "band");
    if (spare <= 0) return;
    closePanelUp(panel, spare, {"button_all:play_1", "button_skip-ticket"});
}

// A point event that boosts this stage shows its factor, up to 9.
void StageInfoDialog::showEventBoost() {
    // Hidden up front, so the early return for a stage without a boost leaves no badge behind.
    player_->setPartVisible("badge_event_boost", false);
    const EventData* event =
        manager()->getEventInfo()->getEventData(game()->getLastEventId(), EventData::EEventType::POINT);
    const auto* ext = event ? event->getExtInfo(stageId) : nullptr;
    if (!ext) return;
    // A value of 12 is shown as 9, the largest factor the badge has a picture for.
    const int v = std::min(ext->getValue(), 9);
    player_->setPartVisible("badge_event_boost", true);
    // The badge's part is drawn with the 3 already, so only other factors exchange the cell: 5
    // takes "ui_txt_point_boost_5".
    if (v != 3)
        player_->playerOfPart("badge_event_boost")
            ->setPartCell("ui_txt_point_boost_3", "ui_event_txt", "ui_txt_point_boost_" + std::to_string(v));
}

void StageInfoDialog::showFestBonus() {
    if (UiPart* info = player_->makeButton("button_bonus_info", [this](UiPart*) { onTapBonusInfo(); }))
        buttons_.push_back(info);
    EventInfo* events = manager()->getEventInfo();
    player_->setPartVisible("badge_bonus_balloon", events->balloonBonusCount > 0);
    // Remembers what the gauge shows, so that update() redraws it only on a change. It must be set
    // before the updates are scheduled.
    shownScoreBonusPoint = events->scoreBonusPoint;
    setScoreupBonusGauge(shownScoreBonusPoint);
    scheduleUpdate();
}

// The bonus page lives in a project that this dialog does not otherwise need, so it is loaded on
// the first tap, before the page is created.
void StageInfoDialog::onTapBonusInfo() {
    if (!isTapable()) return;
    engine::AnimeDataStore& projects = engine::AnimeDataStore::getInstance();
    if (!projects.isLoaded("ui_menu_option")) projects.addData("ui/ui_menu_option.ssbp");
    openDialogToFront(EventDetailDialog::createWithPage("ui_menu_option", "set_tuto_bonus/set_tuto_bonus"), nullptr);
}

void StageInfoDialog::showMissions() {
    const auto* rows = manager()->getStageMissionMast(stageId);
    if (!rows) return;
    // The row count goes along with each index because the mission parts are chosen by both: the
    // second of three rows is passed as n = 3, i = 1.
    const int n = int(rows->size());
    engine::AnimeDataStore& store = engine::AnimeDataStore::getInstance();
    for (int i = 0; i < n; ++i) {
        const StageMissionMast& row = *(*rows)[size_t(i)];
        const int kind = row.gimmickId;
        // Normal and walking rows show piece 0 at first; playMissionChange later puts the lotted
        // piece in its place. Walking rows use the goal parts and carry no count.
        if (kind == GIMMICK_NORMAL) {
            CommonUtil::changeMissionMipo(layout, "sub_normal/sub_normal", n, i, Mipo::createWithMipoIdForImageOnly(0),
                                          row.count);
        } else if (kind == GIMMICK_WALKING_1) {
            CommonUtil::changeMissionMipottoMipo(layout, "sub_goal/sub_goal", n, i,
                                                 Mipo::createWithMipoIdForImageOnly(0));
        } else if (kind == GIMMICK_WALKING_2) {
            CommonUtil::changeMissionMipottoMipo(layout, "sub_goal/sub_goal", n, i,
                                                 Mipo::createWithMipoIdForImageOnly(0, GIMMICK_WALKING_2));
        } else if (isSpecialPieceId(kind)) {
            CommonUtil::changeMissionMipo(layout, "sub_normal/sub_normal", n, i,
                                          Mipo::createWithSuperMipoIdForImageOnly(kind), row.count);
        } else if (kind == GIMMICK_BOSS) {
            // The path is noted and its data loaded before the boss is created from it. Every load
            // adds one entry, repeats included, so removeSsbp makes as many removals as there were
            // loads.
            gimmickSsbpPaths.push_back(gimmickSsbpPath(GIMMICK_BOSS));
            store.addData(gimmickSsbpPaths.back());
            CommonUtil::changeMissionBoss(layout, MipoBoss::createWithBossIdForImageOnly(row.bossId), row.phase);
        } else if (kind != MISSION_NONE) {
            gimmickSsbpPaths.push_back(gimmickSsbpPath(kind));
            store.addData(gimmickSsbpPaths.back());
            CommonUtil::changeMissionMipo(layout, "sub_normal/sub_normal", n, i,
                                          MipoGimmick::createWithGimmickForImageOnly(kind), row.count);
        }
    }
}

void StageInfoDialog::showCompanions() {
    CommonUtil::ChangeRefEmpty(layout, "ch_dummy_%d", 1, 3, "ui_common");
    CommonUtil::HideParts(layout, "ch_shadow_%d", 1, 3);
    CommonUtil::HideParts(layout, "ui_badge_noskill_%d", 1, 3);
    PlayerData* player = manager()->getMyPlayerData();
    const std::vector<int> ids = player->myMipoData.getMyMipoIdList();
    // Open slots and chosen pieces are counted apart. With myMipoCount 2 and one id, slots 1 and 2
    // lose their lock, slot 1 gets its piece, slot 2 stays empty and slot 3 keeps the lock.
    const int slots = std::min(player->myMipoCount, 3);
    for (int k = 1; k <= slots; ++k) {
        const std::string n = std::to_string(k);
        layout->setPartVisible("ui_attendant_lock_" + n, false);
        if (size_t(k) > ids.size()) continue;
        Mipo* piece = Mipo::createWithMipoIdForImageOnly(ids[size_t(k - 1)]);
        if (!piece) continue;
        layout->changeNullPart("ch_dummy_" + n);
        layout->addChildNode("ch_dummy_" + n, piece);
        layout->setPartVisible("ch_dummy_" + n, true);
        // A skill the stage does not allow is marked on its piece; other refusals are no property of the stage.
        const PlayerMipoData* owned = player->getPlayerMipoData(ids[size_t(k - 1)]);
        UnusableSkillError error{};
        // A piece without owned data or without an active skill counts as usable, so it gets no
        // mark.
        const bool usable =
            !owned || !owned->activeSkillMast ||
            MipoSkillManager::getInstance()->isUsableActiveSkill(stageId, owned->activeSkillMast->skillId, error);
        // Only error values 0 to 3 put the mark on. The cast to unsigned turns a negative value
        // into a huge one, which keeps it out of that range too.
        layout->setPartVisible("ui_badge_noskill_" + n, !usable && unsigned(error) < 4);
    }
}

// True when the flags of the stage's whole map are completed, not just this stage's. Event maps
// answer before the lookup; on other maps a stage id without a row throws std::out_of_range
// instead of answering false.
bool StageInfoDialog::isGreatFlagMode() {
    if (game()->isEventMap()) return false;
    StageMast* stage = manager()->getStageInfo()->getStageMast(stageId);
    if (!stage) throw std::out_of_range("map::at");
    return manager()->getMyPlayerData()->isFlagCompleted(stage->mapId);
}

bool StageInfoDialog::isRainbowFlagMode() {
    return !game()->isEventMap() && manager()->getEventInfo()->isRainbowFlagChallengeStage(stageId);
}

// English has its own digit set and shows no rank label; other languages show the label with the
// first set. Only the chosen parts are turned on, so both sets must have been hidden before, as
// showRewardBoost does.
void StageInfoDialog::setRank(int rank) {
    std::string part = "num_set_right:num_7digit_1";
    if (LocalizedManager::getInstance()->getCurrentLanguage() == LocalizedManager::LANGUAGE_ENGLISH) {
        part = "num_set_right:num_7digit_2";
    } else {
        layout->setPartVisible("ui_txt_num_rank", true);
    }
    layout->setPartVisible(part, true);
    CommonUtil::SetNumberCellRight(layout->getNestedPlayer(part), rank, NumberSprite::TYPE_4);
}

// Does nothing in a layout without the gauge part, so it may be called for any form of the dialog.
void StageInfoDialog::setScoreupBonusGauge(int value) {
    if (player_ && player_->hasPart("set_fes_scoreup-bonus"))
        UIManager::setScoreupBonusGauge(player_->playerOfPart("set_fes_scoreup-bonus"), value, false);
}

void StageInfoDialog::update(float) {
    EventInfo* events = manager()->getEventInfo();
    // The bonus falls by one point a second from the moment it was last checked. With 120 points
    // checked 45500 ms ago, 45 whole seconds have passed and 75 points remain; it stops at 0. The
    // stored points are not changed, so each frame counts from the same start.
    const int64_t elapsed = (manager()->getRealCurrentTimeInMillisec() - events->scoreBonusPointCheckDate) / 1000;
    const int remaining = int(std::max<int64_t>(events->scoreBonusPoint - elapsed, 0));
    if (remaining == shownScoreBonusPoint) return;
    shownScoreBonusPoint = remaining;
    setScoreupBonusGauge(remaining);
}

// Swaps the mission pieces for the lotted ones with an animation. The answer tells whether at
// least one row changed, so a stage with only boss or gimmick missions gives false and makes no
// sound.
bool StageInfoDialog::playMissionChange() {
    const auto* rows = manager()->getStageMissionMast(stageId);
    if (!rows || rows->empty()) return false;
    const int n = int(rows->size());
    const std::vector<int> ids = manager()->getStageInfo()->getMissionMipoId();
    bool changed = false;
    for (int i = 0; i < n; ++i) {
        const StageMissionMast& row = *(*rows)[size_t(i)];
        const int kind = row.gimmickId;
        if (kind != GIMMICK_NORMAL && kind != GIMMICK_WALKING_1 && kind != GIMMICK_WALKING_2) continue;
        // The ids are matched by row, not by the count of changing rows: with normal, boss and
        // walking rows, ids 0 and 2 are used. A row past the end of the list asks for piece -1.
        const int id = size_t(i) < ids.size() ? ids[size_t(i)] : -1;
        Mipo* piece =
            Mipo::createWithMipoIdForImageOnly(id, kind == GIMMICK_WALKING_2 ? GIMMICK_WALKING_2 : GIMMICK_NORMAL);
        if (piece) {
            piece->playMipoAnime(MipoBase::ANIME_MISSION_CHANGE, 1, 0, -1);
            // Lets a fade of the piece reach its child sprites as well.
            piece->setCascadeOpacityEnabled(true);
        }
        if (kind == GIMMICK_NORMAL) {
            CommonUtil::playChangeMissionMipo(layout, n, i, piece, row.count);
        } else {
            CommonUtil::playChangeMissionMipottoMipo(layout, n, i, piece);
        }
        changed = true;
    }
    // Played once after the loop, however many rows changed.
    if (changed) AudioManager::getInstance()->playSE(AudioManager::SE_CHANGE);
    return changed;
}

// --- Life ---------------------------------------------------------------------------------------------------

void StageInfoDialog::opened() {
    TutorialMast* tutorial = game()->isEventMap() ? manager()->getEventTutorialInfo()->getTutorialMast(1, stageId)
                                                  : manager()->getTutorialInfo()->getTutorialMast(1, stageId);
    // Taps are settled before a tutorial may take over, since both tutorial branches below can
    // follow at once.
    checkAndSetTappable();
    UiServices& services = UiServices::get();
    // The service is a callback that may be unset, so it is tested before it is called. A tutorial
    // already running is carried on here, ahead of the stage's own one.
    if (services.isTutorialPlaying && services.isTutorialPlaying()) {
        playTutorial(services.tutorial.currentId());
        return;
    }
    if (!tutorial) return;
    const bool done = game()->isEventMap()
                          ? manager()->getEventTutorialInfo()->isCompletedTutorial(tutorial->tutorialId)
                          : manager()->getTutorialInfo()->isCompletedTutorial(tutorial->tutorialId);
    // A finished tutorial is not started again, so reopening the dialog stays quiet.
    if (!done) startTutorial(tutorial->tutorialId);
}

void StageInfoDialog::closed() {
    // Gives up the currency set aside for chosen items, whichever way the dialog was closed.
    manager()->getMyPlayerData()->clearResurvedCurrency();
}

void StageInfoDialog::cleanup() {
    // The base cleans up first, and only then is the gimmick data behind the mission pieces
    // released.
    UiStageBaseDialog::cleanup();
    removeSsbp();
}

// Data is loaded by path but removed by bare name, so "gi/gi_00012.ssbp" is cut to "gi_00012". The
// list is emptied at the end, so a second call removes nothing. Derived dialogs that must leave
// the data loaded override this and only empty the list.
void StageInfoDialog::removeSsbp() {
    engine::AnimeDataStore& store = engine::AnimeDataStore::getInstance();
    for (const std::string& path : gimmickSsbpPaths) {
        size_t slash = path.find_last_of('/');
        if (slash == std::string::npos) slash = path.find_last_of('\\');
        std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        const size_t dot = name.find_last_of('.');
        if (dot != std::string::npos) name = name.substr(0, dot);
        store.removeData(name);
    }
    gimmickSsbpPaths.clear();
}

void StageInfoDialog::onTapClose() {
    if (!isTapable()) return;
    if (useBeforeItemInfo.videoCommodityId == COMMODITY_NONE) {
        close(RESULT_CANCEL);
        return;
    }
    // An item earned by video would be lost: ask first.
    engine::RefPtr<StageInfoDialog> self(this);
    openDialogToFront(StageInfoVideoCancelDialog::create(), [self](EResultCode code) {
        if (code == RESULT_OK) self->close(RESULT_CANCEL);
    });
}

// --- Tutorial hooks ------------------------------------------------------------------------------------------

void StageInfoDialog::setUpButtonTutorial(int stepType) {
    // Steps 2102 to 2105 stand for item slots 0 to 3: step 2104 refreshes slot 2.
    if (stepType >= 2102 && stepType <= 2105) updateItemNumber(stepType - 2102);
}

// Slots count from 0 but their parts from 1, so step 2104 points at "button_item:item_a-3_1". kind
// is set even when no part is returned, and only the play button's step 2101 asks for the wide
// form.
UiPart* StageInfoDialog::getTutorialFocusPart(int stepType, int& kind) {
    kind = FOCUS_ANIME_SMALL;
    if (stepType == 2101) {
        kind = FOCUS_ANIME_WIDE;
        return player_->spriteOfPart("button_all:play_1");
    }
    if (stepType >= 2102 && stepType <= 2105)
        return layout->spriteOfPart("button_item:item_a-" + std::to_string(stepType - 2101) + "_1");
    return nullptr;
}

void StageInfoDialog::buttonTutorialCallback(int stepType) {
    TutorialManager* tutorials = TutorialManager::getInstance();
    // Advances first, so the tutorial read below is the one that is current after the step. Only
    // the item steps play on from here; after the play button's step the dialog does nothing more.
    tutorials->advanceTutorial();
    if (stepType >= 2102 && stepType <= 2105) {
        if (TutorialMast* current = tutorials->getCurrentTutorial()) playTutorial(current->tutorialId);
    }
}
