// The one-stage dialog's base at work: the stage's score ranking as a horizontal list, its scroll buttons and
// offsets, the profile and clover-present taps on rows, and the tap gate that waits for every pending step.
#include "Map/Stage/UiStageBaseDialog.h"

#include <algorithm>

#include "Core/GameManager.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/EventStageInfo.h"
#include "Data/Info/FestData.h"
#include "Data/Info/FriendInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/StageInfo.h"
#include "Data/Mast/StageMast.h"
#include "Engine/Core/ActionInterval.h"
#include "Engine/UI/EditBox.h"
#include "Feature/Friend/PresentDoneDialogs.h"
#include "Feature/Profile/ProfileDialogs.h"
#include "Map/Stage/StageRankingProfile.h"
#include "Net/HttpInfo.h"
#include "UI/NumberSprite.h"
#include "Util/CommonUtil.h"

namespace {

constexpr const char* CLOVER_BUTTON = "button_all:clover_send_1";
constexpr const char* PROFILE_BUTTON = "button_dummy_prof_icon";
constexpr const char* RECORD_ICON = "set_usericon:usericon_2";
constexpr const char* SCROLL_LEFT = "button_rank:rank_scroll_l_1";
constexpr const char* SCROLL_RIGHT = "button_rank:rank_scroll_r_1";

GameManager* manager() {
    return GameManager::getInstance();
}

// On an event map whose event is not a ranking fest the event stage tables hold the stage.
bool onEventStages() {
    GameData* game = manager()->getGameData();
    return game->isEventMap() && !manager()->getEventInfo()->isRankingFest(game->getLastEventId());
}

// A trial takes its number from the player data and needs no stage row. Otherwise the table that
// holds the stage is chosen first, and a stage it does not know raises an exception instead of
// showing a wrong number.
int shownStageNumber(int stageId, bool trial) {
    if (trial) return manager()->getMyPlayerData()->getTrialPlayerStageNo(stageId);
    StageMast* stage = onEventStages() ? manager()->getEventStageInfo()->getStageMast(stageId)
                                       : manager()->getStageInfo()->getStageMast(stageId);
    if (!stage) throw std::out_of_range("map::at");
    return stage->stageNumber;
}

}  // namespace

// The rows are static, so all dialogs and the data source share one list. It describes only the
// stage whose dialog was initialised or updated last.
std::vector<ScoreRankData>& UiStageBaseDialog::stageRankingRows() {
    static std::vector<ScoreRankData> rows;
    return rows;
}

std::vector<int>& UiStageBaseDialog::rewardRankSets() {
    static std::vector<int> sets;
    return sets;
}

bool UiStageBaseDialog::initWithStageId(int newStageId, ECreateCode code) {
    // Emptied before the base init, which may already build the list; otherwise rows of the
    // previously opened stage could appear in it.
    stageRankingRows().clear();
    rewardRankSets().clear();
    // The layout getters and the list read the stage id while the dialog is built.
    stageId = newStageId;
    if (!UiListBaseDialog::initWithCode(code)) return false;
    UiAnime* layout = getLayout();
    if (!layout) return false;

    // Fest and dojo layouts skip the stage number, and so does any layout without the number part.
    if (!isFestMode() && !isDojoMode() && layout->hasPart("num_set_l:num_prepare_stage_1")) {
        CommonUtil::SetNumberCellCenter(layout->getNestedPlayer("num_set_l:num_prepare_stage_1"),
                                        shownStageNumber(stageId, isTrialMode()), NumberSprite::TYPE_5);
    }

    // With a boss mission or a result still to be resent there is no ranking to wait for, so one
    // step remains. The return also skips the friend listener and the scroll buttons.
    if (manager()->hasBossMission(stageId) || isSendResultRetry()) {
        pendingStepCount = 1;
        hideRanking(layout);
        return true;
    }

    // pendingStepCount is the number of checkAndSetTappable calls needed before taps are accepted.
    // These modes request no ranking and wait for one call; the others wait for a second, made by
    // the ranking answer.
    if (isTrialMode() || isFestMode() || isDojoMode()) {
        pendingStepCount = 1;
    } else {
        pendingStepCount = 2;
        engine::RefPtr<UiStageBaseDialog> self(this);
        auto answered = [self](HttpData*) {
            // An answer after the dialog has gone, or while it closes, has no rows to fill: its project may be
            // freed by then.
            if (!self->isRunning() || self->isClosing()) return;
            // The rows are rebuilt before the step is counted off, so that the dialog does not
            // become tappable over an old list.
            self->updateList();
            self->checkAndSetTappable();
        };
        if (manager()->getGameData()->isEventMap()) {
            HttpInfo::getInstance()->reqEventStageScoreRanking(answered, stageId);
        } else {
            HttpInfo::getInstance()->reqStageScoreRanking(answered, stageId);
        }
    }

    // A change among the friends rebuilds the rows from the stored answer, without asking the
    // server again.
    getEventManager().addListener("event_UpdateFriend", [this](engine::EventCustom*) { updateList(); });
    if (isDojoMode()) return true;

    if (layout->hasPart("scroll_ranking")) {
        UiAnime* ranking = layout->playerOfPart("scroll_ranking");
        if (UiPart* left = ranking->makeButton(SCROLL_LEFT, [this](UiPart*) { scrollRanking(false); }))
            buttons_.push_back(left);
        if (UiPart* right = ranking->makeButton(SCROLL_RIGHT, [this](UiPart*) { scrollRanking(true); }))
            buttons_.push_back(right);
    }
    return true;
}

// Returning null means a dialog without a list, which is why the other methods test list_ before
// using it.
ListLayer* UiStageBaseDialog::makeListLayer() {
    // A boss stage shows no ranking.
    if (!isFestMode() && manager()->hasBossMission(stageId)) return nullptr;
    UiAnime* layout = getLayout();
    if (!layout || !layout->hasPart("scroll_ranking")) return nullptr;
    // The list layer keeps the source.
    ListDataSource* source =
        isFestMode() ? static_cast<ListDataSource*>(new RewardRankingDataSource()) : new StageRankingDataSource();
    return createListLayer(this, source, engine::ScrollView::Direction::Horizontal,
                           layout->playerOfPart("scroll_ranking"));
}

// Rebuilds the rows in display order: the world record, the monthly best, then the friends in the
// order of the answer. It can run repeatedly, since it starts by clearing the old rows.
void UiStageBaseDialog::updateList() {
    std::vector<ScoreRankData>& rows = stageRankingRows();
    rows.clear();
    StageInfo* stages = manager()->getStageInfo();
    auto addRecord = [&rows](const WorldRecordPlayerData* record, int type) {
        ScoreRankData row;
        // A record card is given rank 1, whatever place its holder has among the friends.
        row.set(type, record->getPlayerId(), record->getScore(), 1);
        row.setUserName(record->getUserName());
        rows.push_back(row);
    };
    if (const WorldRecordPlayerData* king = stages->worldRecordPlayer.get())
        addRecord(king, ScoreRankData::WORLD_RECORD);
    if (const WorldRecordPlayerData* best = stages->monthlyBestScorePlayer.get())
        addRecord(best, ScoreRankData::MONTHLY_BEST);
    UiAnime* layout = getLayout();
    // Only the two records have been added so far. Without either of them the ranking is hidden
    // and the friends are not added, even if the answer holds some.
    if (rows.empty()) {
        hideRanking(layout);
        return;
    }
    FriendInfo* friends = manager()->getFriendInfo();
    for (const auto& friendRow : stages->friendRankingList) {
        // A friend removed since the answer came is left out.
        if (!friends->getFriendData(friendRow->getPlayerId())) continue;
        ScoreRankData row;
        row.set(ScoreRankData::FRIEND, friendRow->getPlayerId(), friendRow->getScore(), friendRow->getRank());
        rows.push_back(row);
    }
    if (list_) {
        // Reloaded before the offset is set, since the position of the player's row must come from
        // the new rows.
        list_->reloadData();
        setOffsetMyScoreRight();
    }
}

void UiStageBaseDialog::hideRanking(UiAnime* layout) {
    if (!layout || !layout->hasPart("scroll_ranking")) return;
    layout->setPartVisible("scroll_ranking", false);
    rankingHidden();
}

// Shrinks the panel by the spare height and moves the parts named in below along with it. Nothing
// happens without a panel or with a spare of zero or less.
void UiStageBaseDialog::closePanelUp(UiAnime* plateOwner, float spare, std::vector<const char*> below) {
    if (!plateOwner || !plateOwner->hasPart("panel") || spare <= 0) return;
    fitPanelToSpare(spare, nullptr, {{plateOwner, {"panel"}, {}, {}}, {player_, {}, std::move(below), {}}});
    // The panel stands in a scaled frame inside the root (which may be popping open now): the root comes down by
    // half of what the panel lost, in the root's units.
    if (player_->hasPart("root")) {
        // The distance between two points one unit apart gives each part's scale in world units. A
        // pop-up scale on the root is contained in both values and cancels out in the quotient.
        const float panelScale = plateOwner->partToWorld("panel", {0, 1}).y - plateOwner->partToWorld("panel", {}).y;
        const float rootScale = player_->partToWorld("root", {0, 1}).y - player_->partToWorld("root", {}).y;
        // With a spare of 40, a panel scale of 0.8 and a root scale of 1, the root comes down by
        // 40 * 0.8 / 1 / 2 = 16.
        if (rootScale > 0) player_->setPartOffset("root", {0, -spare * panelScale / rootScale / 2});
    }
}

// Offsets are zero at the start of the list and negative further right. With a view of 300, cells
// of 100 and a row at 500 the result is -300, which puts the row at the right edge. A row at 100
// would give +100 and is held at 0.
float UiStageBaseDialog::myScoreRightOffset(float viewWidth, float rowPosition) {
    return std::min(viewWidth - rowPosition - RANKING_CELL_WIDTH, 0.f);
}

// One cell back towards the start, never past it: with cells of 100, an offset of -250 becomes
// -150 and one of -50 becomes 0.
float UiStageBaseDialog::scrollLeftOffset(float x) {
    return std::min(x + RANKING_CELL_WIDTH, 0.f);
}

// One cell onwards, but not past the end. With a view of 300, content of 1000 and cells of 100 the
// limit is -700, so -650 stops there instead of at -750. Content narrower than the view has the
// limit 0 and stays put.
float UiStageBaseDialog::scrollRightOffset(float x, float viewWidth, float contentWidth) {
    return std::max(x - RANKING_CELL_WIDTH, std::min(viewWidth - contentWidth, 0.f));
}

void UiStageBaseDialog::setOffsetMyScoreRight() {
    if (!list_) return;
    const std::vector<ScoreRankData>& rows = stageRankingRows();
    const std::string& me = manager()->getMyPlayerId();
    // The first match counts: a player who holds a record is brought to the record card, not to a
    // later row among the friends.
    auto mine = std::find_if(rows.begin(), rows.end(), [&me](const ScoreRankData& r) { return r.getPlayerId() == me; });
    if (mine == rows.end()) return;
    float position = list_->getOffsetFromIndex(ssize_t(mine - rows.begin())).x;
    list_->setContentOffset({myScoreRightOffset(list_->getViewSize().width, position), 0}, false);
}

void UiStageBaseDialog::scrollRanking(bool toRight) {
    if (!list_ || !isTapable()) return;
    // A scroll still running is stopped first, so that the target is computed from an offset that
    // no longer moves by itself.
    list_->clearAutoScroll();
    float x = list_->getContentOffset().x;
    float target =
        toRight ? scrollRightOffset(x, list_->getViewSize().width, list_->getContentSize().width) : scrollLeftOffset(x);
    list_->setContentOffsetInDuration({target, 0}, CommonUtil::FrameToSec(20));
}

// Taps open exactly when the count reaches 0. A call too many takes it below 0 and does not open
// them again, so the count set in initWithStageId must match the number of calls.
void UiStageBaseDialog::checkAndSetTappable() {
    if (--pendingStepCount == 0) setTapable(true);
}

void UiStageBaseDialog::setEnabledAllButtonAction(bool enabled) {
    for (UiPart* button : buttons_) button->setButtonAction(enabled);
    // Kept for tableCellTouched, which reads it when a row's clover button is tapped.
    buttonActionEnabled = enabled;
    if (!list_) return;
    if (enabled) {
        list_->resume();
    } else {
        list_->pause();
    }
}

void UiStageBaseDialog::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    if (!cell) return;
    auto* row = static_cast<ListViewCell*>(cell);
    // Taken out and cleared before any check, so that a tap refused now is not acted on at the
    // cell's next touch.
    std::string tapped = row->tappedButton;
    row->tappedButton.clear();
    const std::vector<ScoreRankData>& rows = stageRankingRows();
    if (!isTapable() || cell->getIdx() < 0 || size_t(cell->getIdx()) >= rows.size()) return;
    // Copied, because updateList can clear the shared rows while a dialog opened from here is
    // still in use.
    ScoreRankData data = rows[size_t(cell->getIdx())];
    // With button actions disabled, a tap on the clover button opens the profile instead. A tap on
    // neither button does nothing.
    if (tapped == CLOVER_BUTTON && buttonActionEnabled) {
        presentClover(data, cell);
    } else if (tapped == PROFILE_BUTTON || tapped == CLOVER_BUTTON) {
        openProfile(data);
    }
}

// Taps are locked during the request, and both the success and the failure callback unlock them.
// Only success shows the dialog and then greys out the row's button.
void UiStageBaseDialog::presentClover(const ScoreRankData& row, engine::TableViewCell* cell) {
    FriendData* friendData = manager()->getFriendInfo()->getFriendData(row.getPlayerId());
    if (!friendData) return;
    // The row is found again by its index: the cell may show another row by the time the answer comes.
    const ssize_t index = cell ? cell->getIdx() : -1;
    if (!isTapable()) return;
    setTapable(false);
    engine::RefPtr<UiStageBaseDialog> self(this);
    manager()->getFriendInfo()->reqPresentClover(
        friendData->getPlayerId(),
        [self, index] {
            self->setTapable(true);
            self->openDialogToFront(CloverPresentDoneDialog::create(), [self, index](EResultCode) {
                // The row may have no player by now, for instance when it is not on screen, and is
                // then left alone.
                if (UiAnime* shown = index >= 0 ? self->getDataSourcePlayer(index) : nullptr)
                    shown->enabledButtonForce(CLOVER_BUTTON, false);
            });
        },
        [self] { self->setTapable(true); });
}

// A record card qualifies only while its record is still stored, and a friend only while still in
// the friend list. Anything else gives NONE, and openProfile then opens nothing.
RankingProfile rankingProfileFor(const ScoreRankData& row) {
    StageInfo* stages = manager()->getStageInfo();
    const int type = row.getWorldRecordType();
    if (manager()->isMyPlayerId(row.getPlayerId())) return RankingProfile::OWN;
    if (type == ScoreRankData::MONTHLY_BEST && stages->monthlyBestScorePlayer) return RankingProfile::MONTHLY_BEST;
    if (type == ScoreRankData::WORLD_RECORD && stages->worldRecordPlayer) return RankingProfile::WORLD_RECORD;
    if (type == ScoreRankData::FRIEND && manager()->getFriendInfo()->getFriendData(row.getPlayerId()))
        return RankingProfile::FRIEND;
    return RankingProfile::NONE;
}

void UiStageBaseDialog::openProfile(const ScoreRankData& row) {
    const RankingProfile shown = rankingProfileFor(row);
    if (shown == RankingProfile::NONE) return;
    // The id is copied into the lambda, so the dialog can be made without touching the row again.
    const std::string playerId = row.getPlayerId();
    openDialogToFrontIfTapable(
        [shown, playerId]() -> BaseWnd* {
            StageInfo* stages = manager()->getStageInfo();
            switch (shown) {
                case RankingProfile::OWN:
                    return ProfileDialog::create();
                case RankingProfile::MONTHLY_BEST:
                    return ProfileOtherDialog::createWithSimplePlayerData(stages->monthlyBestScorePlayer.get());
                case RankingProfile::WORLD_RECORD:
                    return ProfileOtherDialog::createWithSimplePlayerData(stages->worldRecordPlayer.get());
                // Only FRIEND arrives here, since NONE returned earlier.
                default:
                    return ProfileFriendDialog::createWithFriendData(
                        manager()->getFriendInfo()->getFriendData(playerId));
            }
        },
        nullptr);
}

ssize_t StageRankingDataSource::numberOfCellsInTableView(engine::TableView*) {
    return ssize_t(UiStageBaseDialog::stageRankingRows().size());
}

std::string StageRankingDataSource::getAnmName(ssize_t index) {
    switch (UiStageBaseDialog::stageRankingRows()[size_t(index)].getWorldRecordType()) {
        case ScoreRankData::WORLD_RECORD:
            return "set_user_1/set_user_king";
        case ScoreRankData::MONTHLY_BEST:
            return "set_user_1/set_user_monthly";
        default:
            return "set_user_1/set_user_1";
    }
}

void StageRankingDataSource::getBtnVec(std::vector<std::string>& names, ssize_t index) {
    // The first row has no clover button: updateList always puts a record card there, because it
    // fills the list only when a record exists.
    if (index != 0) names.push_back(CLOVER_BUTTON);
    names.push_back(PROFILE_BUTTON);
}

void StageRankingDataSource::playerSetting(UiAnime* player, ssize_t index) {
    const ScoreRankData& row = UiStageBaseDialog::stageRankingRows()[size_t(index)];
    const bool own = manager()->isMyPlayerId(row.getPlayerId());
    FriendInfo* friends = manager()->getFriendInfo();
    const FriendData* friendData = friends->getFriendData(row.getPlayerId());

    // The friend list's name takes precedence over the name stored in the row. Friend rows are
    // added without a name, so theirs comes only from there.
    const std::string name = friendData ? friendData->getUserName() : row.getUserName();
    // A player who has not chosen a name yet shows no plate.
    player->setPartVisible("plate", !name.empty());
    if (!name.empty()) {
        // White in the bold face: thin cream letters blurred into the dark plate.
        engine::EditBox* box = CommonUtil::MakeEditBox(name, {0.5f, 0.5f}, 19, engine::Color3B::white());
        box->setFont(engine::Label::GAME_FONT_BOLD, 19);
        box->setEnabled(false);
        // As wide as the row's name plate, so that a long name is cut there.
        box->setContentSize({164, box->getContentSize().height});
        player->addChildNode("systemfont", box);
    }
    CommonUtil::SetNumberCellRight(player->getNestedPlayer("num_set_right:num_ranking_scor_1"), row.getScore(),
                                   NumberSprite::TYPE_4);
    StageInfo* stages = manager()->getStageInfo();
    // The crowned and the monthly cards show only the second icon, even when the record is the player's own,
    // so the picture goes there and not on the own-row icon those motions hide.
    if (row.getWorldRecordType() == ScoreRankData::WORLD_RECORD ||
        row.getWorldRecordType() == ScoreRankData::MONTHLY_BEST) {
        const WorldRecordPlayerData* record = row.getWorldRecordType() == ScoreRankData::WORLD_RECORD
                                                  ? stages->worldRecordPlayer.get()
                                                  : stages->monthlyBestScorePlayer.get();
        CommonUtil::setPicture(player, record, RECORD_ICON, nullptr, CommonUtil::FACEBOOK_FLG_OF_FRIEND, true);
        return;
    }

    CommonUtil::HideParts(player, "ui_badge_rank_%d", 1, 3);
    // Ranks beyond RANK_SHOWN_MAX are shown as that maximum, which limits the digits drawn.
    const int rank = std::min(row.getRank(), UiStageBaseDialog::RANK_SHOWN_MAX);
    // Ranks 1 to 3 show a badge in place of the number; every other rank, 0 included, is drawn as
    // a number.
    if (rank >= 1 && rank <= 3) {
        player->setPartVisible("ui_badge_rank_none", false);
        player->setPartVisible("num_set_center:num_rank_1", false);
        player->setPartVisible("ui_badge_rank_" + std::to_string(rank), true);
    } else {
        CommonUtil::SetNumberCellCenter(player->getNestedPlayer("num_set_center:num_rank_1"), rank,
                                        NumberSprite::TYPE_4);
    }
    // The two icons exclude each other: the player's own row keeps usericon_1 and loses the clover
    // button, while a friend's row keeps usericon_2.
    if (own) {
        player->setPartVisible(CLOVER_BUTTON, false);
        player->setPartVisible("set_usericon:usericon_2", false);
    } else {
        // A clover already presented in this period leaves the button greyed out.
        if (!friends->checkPresentClover(row.getPlayerId())) player->enabledButtonForce(CLOVER_BUTTON, false);
        player->setPartVisible("set_usericon:usericon_1", false);
    }
    if (friendData) CommonUtil::setPicture(player, friendData, nullptr);
}

ssize_t RewardRankingDataSource::numberOfCellsInTableView(engine::TableView*) {
    return ssize_t(UiStageBaseDialog::rewardRankSets().size());
}

// Each card stands for one reward set of the fest. The event id leads to the term, and the term to
// both the rewards and the player's standing.
void RewardRankingDataSource::playerSetting(UiAnime* player, ssize_t index) {
    const int set = UiStageBaseDialog::rewardRankSets()[size_t(index)];
    EventInfo* events = manager()->getEventInfo();
    const std::string eventId = manager()->getGameData()->getLastEventId();
    const int term = int(events->getFestTermId(eventId));
    CommonUtil::setFestRankReward(player, eventId, term, set);
    const FestData* fest = events->getFestData(term);
    // The badge marks the set that the player's present rank falls into. Without fest data for the
    // term no card is marked.
    player->setPartVisible("ui_fes_badge_rankgift", fest && EventInfo::getFestRankToSet(fest->getMyRank()) == set);
}
