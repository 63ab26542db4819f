// A settled fest term: the final ranking with the own row and lucky ranks, then the rewards it brought.
#include "Feature/Fest/FestRankResultDialog.h"

#include "Core/CommodityId.h"
#include "Core/EventManager.h"
#include "Core/GameManager.h"
#include "Core/LocalizedManager.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/FriendData.h"
#include "Data/Info/GameData.h"
#include "Engine/Base/Readied.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Feature/Fest/FestRows.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "UI/CommonDialog.h"
#include "UI/NumberSprite.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace {

// Shows a settled fest term in two list dialogs: the final ranking, and the rewards received. The
// ranking is read from EventInfo by term whenever the table asks, while the reward dialog first
// collects borrowed pointers into a static list that its data source reads. Both store their term
// or kind before init, because building the list depends on them. Taps on a ranking row travel as
// a profile event back to the dialog, which opens the profile.
constexpr const char* RESULT_PAGE = "dlg_fes_rankresult";

EventInfo* events() {
    return EventInfo::getInstance();
}

// The term's rows in the order the server sent them.
class FestRankUpDataSource : public _ListDataSource {
public:
    // Just the term is kept; the result is looked up anew on each call, so no pointer to it is
    // held between calls.
    explicit FestRankUpDataSource(int term) : term_(term) {}
    engine::Size cellSizeForTable(engine::TableView*) override { return {festrows::CELL_WIDTH, festrows::CELL_HEIGHT}; }
    ssize_t numberOfCellsInTableView(engine::TableView*) override { return ssize_t(rows().size()); }
    std::string getDataKey() override { return "ui_menu_fes"; }
    std::string getAnmName(ssize_t index) override { return festrows::rowMotion(rows()[size_t(index)]->getPlayerId()); }
    void getBtnVec(std::vector<std::string>& names) override { festrows::addProfileButton(names); }
    void playerSetting(UiAnime* row, ssize_t index) override {
        const FestRankingData& data = *rows()[size_t(index)];
        // Noted while the row is being drawn, so the dialog can later refresh this one cell. Until
        // the own row has been drawn, the index keeps its earlier value.
        if (GameManager::getInstance()->isMyPlayerId(data.getPlayerId())) FestRankResultDialog::ownRowIndex() = index;
        festrows::showRankingRow(row, data);
    }

    const std::vector<std::unique_ptr<FestRankingData>>& rows() const {
        // The function returns a reference, so the empty result has to be an object that outlives
        // the call.
        static const std::vector<std::unique_ptr<FestRankingData>> none;
        const FestData* result = events()->getFestData(term_);
        return result ? result->rankingDataList : none;
    }

private:
    int term_;
};

// Draws one row per entry of FestRewardGetListDialog::rewards(). The motion chosen in getAnmName
// and the picture set in playerSetting both depend on the commodity, so a new kind of reward with
// its own layout has to be handled in both.
class FestRewardListDataSource : public _ListDataSource {
public:
    engine::Size cellSizeForTable(engine::TableView*) override { return {580, 100}; }
    ssize_t numberOfCellsInTableView(engine::TableView*) override {
        return ssize_t(FestRewardGetListDialog::rewards().size());
    }
    std::string getDataKey() override { return "ui_menu_fes"; }
    std::string getAnmName(ssize_t index) override {
        const RewardData* reward = FestRewardGetListDialog::rewards()[size_t(index)];
        if (!reward) return std::string();
        return reward->getCommodityId() == COMMODITY_PIECE ? "set_get_item/set_get_mipo" : "set_get_item/set_get_item";
    }
    void playerSetting(UiAnime* row, ssize_t index) override {
        const RewardData* reward = FestRewardGetListDialog::rewards()[size_t(index)];
        if (!reward) return;
        const int commodity = reward->getCommodityId();
        const int param = reward->getParamId();
        if (commodity == COMMODITY_MEDAL) {
            // A medal without a positive id makes no sprite, and the row keeps the picture of its
            // layout.
            if (engine::Sprite* medal = param > 0 ? CommonUtil::makeMedalSprite(param) : nullptr) {
                // Earlier children and the part's own cell are taken away first, so the medal
                // neither covers the default icon nor piles up when the row is set up again.
                row->removeAllChildNode("ui_gifticon_coin");
                row->setPartNoCell("ui_gifticon_coin");
                row->addChildNode("ui_gifticon_coin", medal, 0);
                row->setFrame(0);
                row->resumeAnime();
            }
        } else if (events()->isEventPointCommodityId(GameData::getInstance()->getLastEventId(), commodity)) {
            row->setPartCell("ui_gifticon_coin", "ui_gifticon", "ui_gifticon_eventpoint");
        } else if (commodity == COMMODITY_PIECE) {
            if (param > 0) CommonUtil::ReplaceRef(row, "ch_0000_r", Mipo::makeMipoSprite("ch_0000_r", param));
        } else {
            CommonUtil::changeItemIcon(row, "ui_gifticon_coin", commodity, param, true);
        }
        if (row->hasPart("num_set_right:num_6digit_1")) {
            CommonUtil::SetNumberCellRight(row->playerOfPart("num_set_right:num_6digit_1"), reward->getAmount(),
                                           NumberSprite::TYPE_4);
        }
        // The events go out as a row is set up, not when the dialog opens, so a row that is set up
        // twice sends its event twice.
        if (commodity == COMMODITY_CLOVER) EventManager::dispatch(GameEvent::UPDATE_CLOVER);
        if (commodity == COMMODITY_RUBY) EventManager::dispatch(GameEvent::UPDATE_RUBY);
        if (commodity == COMMODITY_COIN) EventManager::dispatch(GameEvent::UPDATE_COIN);
    }
};

}  // namespace

// ---- The term's result ----

long& FestRankResultDialog::ownRowIndex() {
    // Static because the data source writes it without knowing the dialog, while the listeners in
    // initWithFestTerm read it.
    static long index = 0;
    return index;
}

FestRankResultDialog* FestRankResultDialog::createWithFestTerm(EventInfo::EFestTerm term) {
    return engine::readied(new FestRankResultDialog(), &FestRankResultDialog::initWithFestTerm, term);
}

void FestRankResultDialog::getButtonSettings(std::vector<ButtonResult>& buttons) {
    buttons.push_back({nullptr, "button_common:close2_1", RESULT_OK});
}

bool FestRankResultDialog::initWithFestTerm(const EventInfo::EFestTerm& festTerm) {
    eventId = GameData::getInstance()->getLastEventId();
    // Set before init, since makeListLayer hands the term to the data source.
    term = festTerm;
    if (!init()) return false;
    // A friend change can touch many rows, so the whole list is reloaded; the events below concern
    // the player's own picture, title and name, and refresh just the own cell.
    events_.addListener(GameEvent::UPDATE_FRIEND, [this](engine::EventCustom*) { updateList(true); });
    for (const char* name : {GameEvent::UPDATE_PICTURE, GameEvent::UPDATE_TITLE_ID, GameEvent::UPDATE_USER_NAME}) {
        events_.addListener(name, [this](engine::EventCustom*) {
            if (list_) list_->updateCellAtIndex(ownRowIndex());
        });
    }
    // The receiving end of the event that tableCellTouched sends.
    events_.addProfileDialogEventListener([this](const std::string& playerId) { onProfileTapped(playerId); });
    if (list_) scrollBar_ = ScrollBarView::createWithView(list_, ScrollBarView::VERTICAL_TRACK);
    if (UiAnime* page = player_->hasPart(RESULT_PAGE) ? player_->playerOfPart(RESULT_PAGE) : nullptr) {
        // The separate own row at the top of the page is not used here; the player's row appears
        // within the list.
        page->setPartVisible("set_user_own_top", false);
        CommonUtil::setFestRankLucky(page, eventId, term);
    }
    updateData();
    return true;
}

void FestRankResultDialog::onProfileTapped(const std::string& playerId) {
    festrows::openProfile(this, playerId);
}

ListLayer* FestRankResultDialog::makeListLayer() {
    // Also covers a player_ that is null; the dialog then has no list, and updateList does
    // nothing.
    UiAnime* page = player_ && player_->hasPart(RESULT_PAGE) ? player_->playerOfPart(RESULT_PAGE) : nullptr;
    if (!page) return nullptr;
    ListLayer* list =
        createListLayer(this, new FestRankUpDataSource(term), engine::ScrollView::Direction::Vertical, page);
    if (list) list->setBounceable(false);
    return list;
}

void FestRankResultDialog::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    auto* row = dynamic_cast<ListViewCell*>(cell);
    if (!row) return;
    const std::string button = row->tappedButton;
    // Cleared once copied, so that the next touch starts without a button name.
    row->tappedButton.clear();
    const FestData* result = events()->getFestData(term);
    const ssize_t index = cell->getIdx();
    // The result is fetched again at the tap, so both its presence and the index are checked
    // against what it holds now.
    if (button != festrows::PROFILE_BUTTON || !result || index < 0 || size_t(index) >= result->rankingDataList.size())
        return;
    // Sent as an event instead of opening the profile directly, so the profile opens through
    // onProfileTapped.
    EventManager::dispatchProfileDialogEvent(result->rankingDataList[size_t(index)]->getPlayerId());
}

void FestRankResultDialog::scrollViewDidScroll(engine::ScrollView*) {
    if (scrollBar_) scrollBar_->refresh();
}

void FestRankResultDialog::updateList(bool reload) {
    if (!list_) return;
    // True rebuilds the table through reloadData; false goes through the list's own updateData.
    if (reload) {
        list_->reloadData();
    } else {
        list_->updateData();
    }
}

void FestRankResultDialog::updateData() {
    updateList(true);
    if (scrollBar_) scrollBar_->refresh();
}

// ---- The rewards received ----

std::vector<RewardData*>& FestRewardGetListDialog::rewards() {
    static std::vector<RewardData*> list;
    return list;
}

// For the rewards of one term, filtered by kind; createWithRank2 takes the point ranking rewards
// instead, which belong to no term.
FestRewardGetListDialog* FestRewardGetListDialog::createWithRank(const EventInfo::EFestTerm& term, const int& rank,
                                                                 const int& kind) {
    return engine::readied(new FestRewardGetListDialog(), &FestRewardGetListDialog::initWithRank, term, rank, kind);
}

FestRewardGetListDialog* FestRewardGetListDialog::createWithRank2(const int& rank, const int& kind) {
    return engine::readied(new FestRewardGetListDialog(), &FestRewardGetListDialog::initWithRank2, rank, kind);
}

// The name serves as the motion and also as the name of the page part in makeListLayer and build,
// so kind has to be set before either runs. Any kind other than LUCKY and POINT_RANKING gets the
// rank reward page.
std::string FestRewardGetListDialog::getMotionName() {
    switch (kind) {
        case LUCKY:
            return "dlg_fesreward-lucky_get";
        case POINT_RANKING:
            return "dlg_fesreward-cnt_get";
        default:
            return "dlg_fesreward_get";
    }
}

void FestRewardGetListDialog::getButtonSettings(std::vector<ButtonResult>& buttons) {
    buttons.push_back({nullptr, "button_common:close2_1", RESULT_OK});
}

ListLayer* FestRewardGetListDialog::makeListLayer() {
    const std::string page = getMotionName();
    if (!player_ || !player_->hasPart(page)) return nullptr;
    ListLayer* list = createListLayer(this, new FestRewardListDataSource(), engine::ScrollView::Direction::Vertical,
                                      player_->playerOfPart(page));
    if (list) list->setBounceable(false);
    return list;
}

bool FestRewardGetListDialog::initWithRank(const EventInfo::EFestTerm& festTerm, const int& festRank,
                                           const int& listKind) {
    eventId = GameData::getInstance()->getLastEventId();
    term = festTerm;
    kind = listKind;
    auto& list = rewards();
    list.clear();
    // Without a result for the term the list stays empty, and the dialog is still built.
    if (FestData* result = events()->getFestData(term)) {
        for (const auto& reward : result->getRewardDataList) {
            // A rank list other than lucky shows the rank rewards.
            const int wanted = kind == LUCKY ? LUCKY : RANK;
            if (reward->getRewardType() != wanted) continue;
            // A medal granted without an amount is one medal; the player learns it was changed into rubies.
            if (reward->getCommodityId() == COMMODITY_MEDAL && reward->getAmount() == 0) {
                // This changes the reward in the shared data, not a copy. Opening the same rewards
                // again finds an amount of 1 and leaves medalFlag alone, so the message is tied to
                // the first showing.
                reward->setAmount(1);
                medalFlag = false;
            }
            list.push_back(reward.get());
        }
    }
    return build(festRank);
}

bool FestRewardGetListDialog::initWithRank2(const int& festRank, const int& listKind) {
    eventId = GameData::getInstance()->getLastEventId();
    // The point ranking is not split by term. Its rewards are taken whole, with no filter by type,
    // and kind just selects the page.
    term = EventInfo::NONE;
    kind = listKind;
    auto& list = rewards();
    list.clear();
    for (const auto& reward : events()->getFestPointRankingGetRewardDataList()) {
        if (reward->getCommodityId() == COMMODITY_MEDAL && reward->getAmount() == 0) {
            // The same rule as in initWithRank: an amount of 0 becomes 1, and the cleared flag
            // makes opened() show the message.
            reward->setAmount(1);
            medalFlag = false;
        }
        list.push_back(reward.get());
    }
    return build(festRank);
}

bool FestRewardGetListDialog::build(int festRank) {
    rank = festRank;
    // Runs after the callers have filled rewards() and set kind, because init builds the list from
    // them.
    if (!init()) return false;
    UiAnime* page = player_->hasPart(getMotionName()) ? player_->playerOfPart(getMotionName()) : nullptr;
    if (page && page->hasPart("set_rank")) festrows::showRank(page->playerOfPart("set_rank"), rank);
    if (list_) {
        // The order matters: the rows are brought up to date, the panel is fitted to them, and the
        // scroll bar is created last, on the list as it then stands.
        list_->updateData();
        fitPanelToRows(page, 1, {"note"}, {"button_common:close2_1"});
        scrollBar_ = ScrollBarView::createWithView(list_, ScrollBarView::VERTICAL_TRACK);
    }
    return true;
}

void FestRewardGetListDialog::opened() {
    UiListBaseDialog::opened();
    // A false flag means a medal without an amount was found while the list was filled. The
    // message waits until the base class has handled the opening, so it comes after the reward
    // list and not before it.
    if (!medalFlag) {
        CommonDialog::showMessageDialog(getLocalizedString("LS_MSG_CHANGE_RUBY"),
                                        getLocalizedString("LS_TEXT_CHANGE_RUBY"), CommonDialog::TYPE_CLOSE, nullptr);
    }
}

void FestRewardGetListDialog::closed() {
    // The list is static and its entries are borrowed, so they are dropped at closing and not kept
    // for the next dialog.
    rewards().clear();
    UiListBaseDialog::closed();
}
