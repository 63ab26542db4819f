// The fest point ranking with the reward the player's place would earn now, and the point-rank reward sets.
#include "Feature/Fest/FestPointRankingDialog.h"

#include <algorithm>

#include "Core/GameManager.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/FriendData.h"
#include "Data/Mast/EventFesDetailMast.h"
#include "Engine/Base/Readied.h"
#include "Feature/Fest/FestRows.h"
#include "Feature/Notice/BannerDialogs.h"
#include "Net/HttpInfo.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace {

// Shows the fest point ranking and, in a second dialog, the reward sets by place. Opening the
// ranking clears the shared row list, builds the page and requests the ranking; the update event
// then refills the rows from EventInfo and works out the reward box. The data source reads the
// same static rows, which hold borrowed pointers, so they are emptied with the dialog and rebuilt
// on each update.
constexpr const char* PAGE = "dlg_fes_cnt_ranking";
constexpr const char* REWARD_NOW = "set_fes_cnt_reward_now";

EventInfo* events() {
    return EventInfo::getInstance();
}

class FestPointRankingDataSource : public _ListDataSource {
public:
    engine::Size cellSizeForTable(engine::TableView*) override { return {festrows::CELL_WIDTH, festrows::CELL_HEIGHT}; }
    ssize_t numberOfCellsInTableView(engine::TableView*) override {
        return ssize_t(FestPointRankingDialog::rows().size());
    }
    std::string getDataKey() override { return "ui_menu_fes"; }
    std::string getAnmName(ssize_t index) override {
        // The own row gets a different motion, chosen by player id rather than by rank.
        const bool mine =
            GameManager::getInstance()->isMyPlayerId(FestPointRankingDialog::rows()[size_t(index)]->getPlayerId());
        return mine ? "set_user_cnt-rank/set_user_cnt-rank_own_scroll" : "set_user_cnt-rank/set_user_cnt-rank";
    }
    void getBtnVec(std::vector<std::string>& names) override { festrows::addProfileButton(names); }
    void playerSetting(UiAnime* row, ssize_t index) override {
        const FestPointRankingData* data = FestPointRankingDialog::rows()[size_t(index)];
        // The ranking entry holds the id, rank and points; the player's own details are looked up
        // separately by that id.
        festrows::showPlayer(row, events()->getFestPlayer(data->getPlayerId()));
        festrows::showRankAndScore(row, data->getRank(), data->getFesPoint(), "num_set_right:num_6digit_1");
    }
};

}  // namespace

// One static list serves the dialog and its data source, which has no pointer to the dialog. It
// does not own its entries.
std::vector<FestPointRankingData*>& FestPointRankingDialog::rows() {
    static std::vector<FestPointRankingData*> list;
    return list;
}

FestPointRankingDialog* FestPointRankingDialog::createWithEventId(const std::string& eventId) {
    return engine::readied(new FestPointRankingDialog(), &FestPointRankingDialog::initWithEventId, eventId);
}

FestPointRankingDialog::~FestPointRankingDialog() {
    // The static list outlives the dialog, so it is emptied here rather than left holding pointers
    // into EventInfo's data.
    rows().clear();
}

void FestPointRankingDialog::getButtonSettings(std::vector<ButtonResult>& buttons) {
    buttons.push_back({nullptr, "button_common:close2_1", RESULT_CANCEL});
}

ListLayer* FestPointRankingDialog::makeListLayer() {
    // The list needs the page part as its parent; without it no list is made, which is why list_
    // is tested before each use.
    UiAnime* page = player_ && player_->hasPart(PAGE) ? player_->playerOfPart(PAGE) : nullptr;
    if (!page) return nullptr;
    ListLayer* list =
        createListLayer(this, new FestPointRankingDataSource(), engine::ScrollView::Direction::Vertical, page);
    if (list) list->setBounceable(false);
    return list;
}

bool FestPointRankingDialog::initWithEventId(const std::string& id) {
    eventId = id;
    // Emptied before the list is built, so the data source reports no rows until the ranking
    // arrives.
    rows().clear();
    UiListBaseDialog::init();
    if (list_) scrollBar_ = ScrollBarView::createWithView(list_, ScrollBarView::VERTICAL_TRACK);
    if (UiAnime* page = player_ && player_->hasPart(PAGE) ? player_->playerOfPart(PAGE) : nullptr) {
        // Hidden until updateRewardNow has found a place and filled the box.
        page->setPartVisible(REWARD_NOW, false);
        page->makeButton("button_all:event_tuto_2", [this](UiPart*) {
            openDialogToFront(EventDetailDialog::createWithPage("ui_menu_fes", "set_fes_tuto/set_fes_tuto"), nullptr);
        });
        page->makeButton("button_fes_rankreward", [this](UiPart*) {
            openDialogToFront(FestPointRankingRewardDialog::createWithEventId(eventId), nullptr);
        });
    }
    // Registered before the request below goes out, so the update it leads to finds a listener.
    events_.addListener("event_UpdateFestPointRanking", [this](engine::EventCustom*) {
        updateList();
        updateRewardNow();
    });
    // The answer callback is empty because the listener above does the drawing.
    HttpInfo::getInstance()->reqFestPointRanking([](HttpData*) {}, eventId);
    return true;
}

void FestPointRankingDialog::updateList() {
    auto& list = rows();
    // Refilled from scratch, since the earlier pointers may belong to a ranking that has been
    // replaced. The table is reloaded next, and the scroll bar last, once the list has its new
    // rows.
    list.clear();
    for (const auto& row : events()->getFestPointRankingDataList()) list.push_back(row.get());
    if (list_) list_->reloadData();
    if (scrollBar_) scrollBar_->refresh();
}

// The reward box follows the player's place in the list, which two equal ranks do not share.
void FestPointRankingDialog::updateRewardNow() {
    UiAnime* page = player_ && player_->hasPart(PAGE) ? player_->playerOfPart(PAGE) : nullptr;
    if (!page) return;
    // Hidden first, so that each early return below leaves no outdated reward on screen.
    page->setPartVisible(REWARD_NOW, false);
    const auto& list = events()->getFestPointRankingDataList();
    auto mine = std::find_if(list.begin(), list.end(), [](const auto& row) {
        return GameManager::getInstance()->isMyPlayerId(row->getPlayerId());
    });
    // The position in the list counts from 0 and the place from 1: index 0 is place 1, and a
    // player who is not listed gets 0 and sees no reward. Two players tied at rank 3 on indexes 2
    // and 3 have places 3 and 4.
    const int place = mine == list.end() ? 0 : int(mine - list.begin()) + 1;
    if (place < 1) return;
    const EventFesDetailMast* term = events()->getCurrentFestDetailMast(eventId);
    if (!term || !events()->getFestData(term->fesTermId)) return;
    const int set = EventInfo::getFestPointRankToSet(place);
    // The box is shown just when the reward could be filled in for this event and set.
    if (page->hasPart(REWARD_NOW) &&
        CommonUtil::setFestPointRankingReward(page->playerOfPart(REWARD_NOW), eventId, set)) {
        page->setPartVisible(REWARD_NOW, true);
    }
}

void FestPointRankingDialog::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    auto* row = dynamic_cast<ListViewCell*>(cell);
    if (!row) return;
    const std::string button = row->tappedButton;
    // The button name is copied and then cleared, so a later touch on the same cell does not act
    // on it again.
    row->tappedButton.clear();
    const ssize_t index = cell->getIdx();
    // The index is checked against the current rows, as the list may have been refilled since the
    // cell was drawn.
    if (button != festrows::PROFILE_BUTTON || index < 0 || size_t(index) >= rows().size()) return;
    festrows::openProfile(this, rows()[size_t(index)]->getPlayerId());
}

FestPointRankingRewardDialog* FestPointRankingRewardDialog::createWithEventId(const std::string& eventId) {
    return engine::readied(new FestPointRankingRewardDialog(), &FestPointRankingRewardDialog::initWithEventId, eventId);
}

void FestPointRankingRewardDialog::getButtonSettings(std::vector<ButtonResult>& buttons) {
    buttons.push_back({nullptr, "button_common:close2_1", RESULT_CANCEL});
}

bool FestPointRankingRewardDialog::initWithEventId(const std::string& id) {
    eventId = id;
    BaseDialog::init();
    UiAnime* page =
        player_ && player_->hasPart("dlg_fes_cnt_reward") ? player_->playerOfPart("dlg_fes_cnt_reward") : nullptr;
    // A layout without these parts still opens the dialog, just with no sets filled in.
    if (!page || !page->hasPart("dlg_fes_cnt-reward_all")) return true;
    UiAnime* sets = page->playerOfPart("dlg_fes_cnt-reward_all");
    // Sets are numbered from 1 to SETS inclusive, not from 0.
    for (int set = 1; set <= SETS; ++set) CommonUtil::setFestPointRankingRewardNormal(sets, eventId, set);
    return true;
}
