// The result of a finished dojo season with the reward it paid, and the table of every dan level's reward
// scrolled to the player's level.
#include "Feature/Dojo/DojoRewardDialogs.h"

#include <algorithm>

#include "Core/GameManager.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/PlayerData.h"
#include "Feature/Dojo/DojoParts.h"
#include "UI/NumberSprite.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace {

// Row heights as the table draws them: an ordinary row takes 90 and the completion row 120. The
// start position is worked out from START_STEP instead, so changing a height here leaves
// initialOffset as it was.
constexpr float CELL_WIDTH = 580;
constexpr float ROW_HEIGHT = 90;
constexpr float COMPLETE_ROW_HEIGHT = 120;
constexpr int NAME_FONT_SIZE = 22;
constexpr int RESULT_LEVEL_FONT_SIZE = 26;
constexpr int TABLE_FONT_SIZE = 32;

DojoInfo* dojo() {
    return DojoInfo::getInstance();
}

// A null player gives null just like a missing part, so calls can be chained: init looks up the
// page and then the user row inside it, and checks only the last result.
UiAnime* nestedOf(UiAnime* player, const std::string& part) {
    return player && player->hasPart(part) ? player->playerOfPart(part) : nullptr;
}

// The one row is filled from sharedResult and not from the dialog, so the result has to be stored
// there before the list draws.
class DojoGetRewardDataSource : public _ListDataSource {
public:
    engine::Size cellSizeForTable(engine::TableView*) override { return {CELL_WIDTH, ROW_HEIGHT}; }
    ssize_t numberOfCellsInTableView(engine::TableView*) override { return 1; }
    std::string getDataKey() override { return dojoparts::DATA_KEY; }
    std::string getAnmName(ssize_t) override { return "set_get_item/set_get_item"; }
    void playerSetting(UiAnime* row, ssize_t) override {
        const DojoInfo::DojoSeasonFinishResult& result = DojoGetRewardDialog::sharedResult();
        CommonUtil::changeItemIcon(row, "ui_gifticon_coin", result.commodityId, result.paramId, true);
        if (UiAnime* digits = nestedOf(row, "num_set_right:num_6digit_1"))
            CommonUtil::SetNumberCellRight(digits, result.amount, NumberSprite::TYPE_4);
    }
};

// At top rank the completion row takes index 0 and pushes each reward down by one; below top rank
// the index is the reward's own place. Count, height, layout name and filling all have to agree on
// this shift.
class DojoRankRewardDataSource : public _ListDataSource {
public:
    engine::Size tableCellSizeForIndex(engine::TableView*, ssize_t index) override {
        return {CELL_WIDTH, isCompleteRow(index) ? COMPLETE_ROW_HEIGHT : ROW_HEIGHT};
    }
    ssize_t numberOfCellsInTableView(engine::TableView*) override {
        // Ten rewards make ten rows, or eleven at top rank.
        return ssize_t(DojoRankRewardDialog::sharedRows().size()) + (dojo()->isMaxDojoRank() ? 1 : 0);
    }
    std::string getDataKey() override { return dojoparts::DATA_KEY; }
    std::string getAnmName(ssize_t index) override {
        return isCompleteRow(index) ? "set_dojo_reward_complete/set_dojo_reward_complete"
                                    : "set_dojo_reward/set_dojo_reward";
    }
    void playerSetting(UiAnime* row, ssize_t index) override {
        // The completion row has its own layout and nothing to fill in, so it leaves before the
        // index is turned into a reward.
        if (!row || isCompleteRow(index)) return;
        const auto& rewards = DojoRankRewardDialog::sharedRows();
        // At top rank row 3 shows rewards[2]; otherwise row 3 shows rewards[3]. The range check
        // below keeps an index outside the list from reading past it.
        const ssize_t at = dojo()->isMaxDojoRank() ? index - 1 : index;
        if (at < 0 || size_t(at) >= rewards.size()) return;
        const EventDojoLevelRewardMast* reward = rewards[size_t(at)];
        dojoparts::addLabel(row, "systemfont_dojo-rank", dojoparts::danText(reward->dojoLevel), TABLE_FONT_SIZE,
                            dojoparts::LIST_COLOR);
        CommonUtil::changeItemIcon(row, "ui_icon_coin", reward->commodityId, reward->paramId, true);
        if (UiAnime* digits = nestedOf(row, "num_set_right:num_5digit_1"))
            CommonUtil::SetNumberCellRight(digits, reward->amount, NumberSprite::TYPE_4);
        // The player's own level counts as reached: at level 5 the rows for levels 1 to 5 carry
        // the done mark and level 6 does not.
        const bool reached = dojo()->getDojoLevel() >= reward->dojoLevel;
        // All four parts are set in either case, so a row player that was filled for another level
        // before keeps none of its old marks.
        row->setPartVisible("ui_mission_img_done", reached);
        row->setPartVisible("ui_badge_clear", reached);
        row->setPartVisible("ui_dialog_subbase_black", reached);
        row->setPartVisible("ui_mission_img_none", !reached);
    }

private:
    // Asks for the rank on each call instead of keeping it, so the row count from the last reload
    // fits only while the rank stays the same.
    static bool isCompleteRow(ssize_t index) { return index == 0 && dojo()->isMaxDojoRank(); }
};

}  // namespace

// ---- The finished season's reward ----

DojoGetRewardDialog* DojoGetRewardDialog::create() {
    return engine::createWithInit<DojoGetRewardDialog>();
}

// One copy for the whole program, made at the first call. It outlives the dialog and keeps the
// last result until the next init overwrites it.
DojoInfo::DojoSeasonFinishResult& DojoGetRewardDialog::sharedResult() {
    static DojoInfo::DojoSeasonFinishResult result;
    return result;
}

void DojoGetRewardDialog::getButtonSettings(std::vector<ButtonResult>& buttons) {
    buttons.push_back({nullptr, dojoparts::CLOSE_BUTTON, RESULT_CANCEL});
}

// Without the page part there is no list, which is why init tests list_ before using it.
ListLayer* DojoGetRewardDialog::makeListLayer() {
    UiAnime* page = nestedOf(player_, "dlg_dojo_reward");
    if (!page) return nullptr;
    return createListLayer(this, new DojoGetRewardDataSource(), engine::ScrollView::Direction::Vertical, page);
}

// Refuses to open unless the flag marks a finished season. The result is copied into sharedResult
// before the base init, so it is in place by the time any row is built.
bool DojoGetRewardDialog::init() {
    const DojoInfo::DojoSeasonFinishResult& result = dojo()->getDojoSeasonFinishResult();
    if (!result.flag) return false;
    sharedResult() = result;
    if (!UiListBaseDialog::init()) return false;
    UiAnime* page = nestedOf(player_, "dlg_dojo_reward");
    // A missing page or user row skips this whole block, and the dialog still opens with whatever
    // else it has.
    if (UiAnime* user = nestedOf(page, "set_user_dojo-rank")) {
        dojoparts::showRankBadge(user, result.rank);
        const PlayerData* player = GameManager::getInstance()->getMyPlayerData();
        // The row holds a picture slot for others over the player's own; its empty frame would cover the picture.
        user->setPartVisible("set_usericon:usericon_2", false);
        CommonUtil::setPicture(user, player->playerId, player->pictureId, player->titleId, "set_usericon:usericon_1",
                               nullptr, 0, true);
        CommonUtil::setUserName(user, player->userName, {0, 0.5f}, NAME_FONT_SIZE);
        CommonUtil::setTitleName(user, player->titleId);
        CommonUtil::setOtomoMipo(user, player->myMipoData.getMyMipoIdList());
        dojoparts::addLabel(user, "systemfont_dojo-rank", dojoparts::danText(result.dojoLevel), RESULT_LEVEL_FONT_SIZE,
                            dojoparts::LIST_COLOR);
        CommonUtil::setDojoBelt(user, result.dojoLevel);
    }
    if (list_) {
        scrollBar_ = ScrollBarView::createWithView(list_, ScrollBarView::VERTICAL_TRACK);
        list_->reloadData();
    }
    // Refreshed after the reload, when the list has its row in place.
    if (scrollBar_) scrollBar_->refresh();
    return true;
}

// ---- The level reward table ----

DojoRankRewardDialog* DojoRankRewardDialog::create() {
    return engine::createWithInit<DojoRankRewardDialog>();
}

// The list holds bare pointers to the reward masters and nothing here deletes them. Each init
// replaces the whole list, so two of these dialogs would share the same rows.
std::vector<EventDojoLevelRewardMast*>& DojoRankRewardDialog::sharedRows() {
    static std::vector<EventDojoLevelRewardMast*> rows;
    return rows;
}

// Counts the rewards from the player's level to the end and moves down one step for each. With 10
// rewards, level 4 counts 7 and gives -581; level 1 counts all 10 and gives -830; top rank gives
// -120 - 830 = -950. A level far above the reward count turns the result positive (level 12 of 10
// gives 83), so the caller has to clamp it.
float DojoRankRewardDialog::initialOffset(int level, int rewardCount, bool topRank) {
    const int count = level == 1 || topRank ? rewardCount : rewardCount - level + 1;
    return (topRank ? TOP_RANK_BASE : 0) - float(count) * START_STEP;
}

void DojoRankRewardDialog::getButtonSettings(std::vector<ButtonResult>& buttons) {
    buttons.push_back({nullptr, dojoparts::CLOSE_BUTTON, RESULT_CANCEL});
}

ListLayer* DojoRankRewardDialog::makeListLayer() {
    UiAnime* page = nestedOf(player_, "dlg_dojo_rank-reward");
    if (!page) return nullptr;
    return createListLayer(this, new DojoRankRewardDataSource(), engine::ScrollView::Direction::Vertical, page);
}

bool DojoRankRewardDialog::init() {
    // Filled before the base init, because the data source takes both its row count and its
    // contents from here.
    sharedRows() = dojo()->getDojoRewardMastList();
    if (!UiListBaseDialog::init()) return false;
    // Without an active season the label is made from an empty event id.
    const EventData* season = EventInfo::getInstance()->getActiveDojoEventData();
    dojoparts::addLabel(nestedOf(player_, "dlg_dojo_rank-reward"), "systemfont_season",
                        dojoparts::seasonText(season ? season->getEventId() : std::string()), TABLE_FONT_SIZE,
                        dojoparts::LIST_COLOR);
    if (list_) {
        scrollBar_ = ScrollBarView::createWithView(list_, ScrollBarView::VERTICAL_TRACK);
        list_->reloadData();
        // Kept inside the list, so that a short table never opens on empty space.
        const float offset = initialOffset(dojo()->getDojoLevel(), int(sharedRows().size()), dojo()->isMaxDojoRank());
        // Set after reloadData, since the bounds depend on the filled content. Taking 0 into both
        // bounds keeps the lower one from exceeding the upper, which std::clamp requires. With a
        // minimum of -300, a wanted -581 becomes -300.
        list_->setContentOffset({0, std::clamp(offset, std::min(list_->minContainerOffset().y, 0.0f),
                                               std::max(list_->maxContainerOffset().y, 0.0f))},
                                false);
    }
    if (scrollBar_) scrollBar_->refresh();
    return true;
}
