// The fest ranking and the fest rank rewards, a tab per term each: a term's ranking with the own row scrolled
// into view and the reward of the rank held, and the reward sets of every rank band and the lucky ranks.
#include "Feature/Fest/FestRankingDialog.h"

#include <algorithm>
#include <array>

#include "Core/EventManager.h"
#include "Core/GameManager.h"
#include "Core/LocalizedManager.h"
#include "Core/ServerResultCode.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/FriendInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/PlayerData.h"
#include "Data/Mast/EventFesDetailMast.h"
#include "Engine/Base/Readied.h"
#include "Feature/Fest/FestPointRankingDialog.h"
#include "Feature/Fest/FestRows.h"
#include "Feature/Notice/BannerDialogs.h"
#include "Feature/Profile/ProfileDialogs.h"
#include "Net/HttpInfo.h"
#include "UI/CommonDialog.h"
#include "UI/UiAnime.h"
#include "UI/UiServices.h"
#include "Util/CommonUtil.h"

namespace {

// Shows a fest's ranking and its rank rewards as two tabbed dialogs for the last event, with one
// page per term. The ranking dialog sends a request and builds its pages when an event reports the
// update, while the reward dialog builds them within init. Ranking rows are read from the fest
// data in EventInfo whenever a list asks for them. A tap on a row travels as a profile event to
// the dialog, which picks the profile to open. The index of the own row lies in a static map that
// the data source fills and the page reads.
constexpr const char* RANKING_PLAYER = "dlg_fes_ranking";
constexpr const char* REWARD_PLAYER = "dlg_fes_rankreward";
constexpr const char* REWARD_NOW = "set_fes_reward_now";
// The own row stands this far above the bottom of the view once scrolled to.
constexpr float OWN_ROW_MARGIN = 260;
// Friend statuses of a fest player: friends, and those the player may ask.
constexpr int FRIEND_STATUSES[] = {2, 3};
constexpr int OFFERABLE_STATUSES[] = {1, 4};

constexpr int RANK_REWARD_SETS = 7;

// The index is the term less one, so term 2 is entry 1 here and in the two page arrays below. The
// three must keep the same order, because changeTab turns a position in this array back into a
// term.
const std::array<std::string, 3> TAB_BUTTONS = {"button_fes_tab:fes_tab_a", "button_fes_tab:fes_tab_b",
                                                "button_fes_tab:fes_tab_c"};
const std::array<std::string, 3> RANKING_PAGES = {"dlg_fes_tab_ranking_a", "dlg_fes_tab_ranking_b",
                                                  "dlg_fes_tab_ranking_c"};
const std::array<std::string, 3> REWARD_PAGES = {"dlg_fes_tab_rankreward_a", "dlg_fes_tab_rankreward_b",
                                                 "dlg_fes_tab_rankreward_c"};

EventInfo* events() {
    return EventInfo::getInstance();
}

std::string lastEventId() {
    return GameData::getInstance()->getLastEventId();
}

template <size_t N>
bool oneOf(const int (&values)[N], int value) {
    return std::find(std::begin(values), std::end(values), value) != std::end(values);
}

// The reward of the rank that the player holds in the running term, on its box.
void showRewardNow(UiAnime* player, const std::string& eventId) {
    // The running term, its fest data or the box on the page can be missing, and then the box is
    // left as it is. The rank goes through getFestRankToSet because the reward is looked up by set
    // of ranks and not by single rank.
    const EventFesDetailMast* term = events()->getCurrentFestDetailMast(eventId);
    const FestData* result = term ? events()->getFestData(term->fesTermId) : nullptr;
    if (!result || !player->hasPart(REWARD_NOW)) return;
    CommonUtil::setFestRankReward(player->playerOfPart(REWARD_NOW), eventId, term->fesTermId,
                                  EventInfo::getFestRankToSet(result->getMyRank()));
}

// A term's rows, in the order the server sent them.
class FestRankingDataSource : public _ListDataSource {
public:
    explicit FestRankingDataSource(int term) : term_(term) {}
    engine::Size cellSizeForTable(engine::TableView*) override { return {festrows::CELL_WIDTH, festrows::CELL_HEIGHT}; }
    ssize_t numberOfCellsInTableView(engine::TableView*) override { return ssize_t(rows().size()); }
    std::string getDataKey() override { return "ui_menu_fes"; }
    std::string getAnmName(ssize_t index) override { return festrows::rowMotion(rows()[size_t(index)]->getPlayerId()); }
    void getBtnVec(std::vector<std::string>& names, ssize_t) override { festrows::addProfileButton(names); }
    void playerSetting(UiAnime* row, ssize_t index) override {
        const FestRankingData& data = *rows()[size_t(index)];
        // Setting up the own row also records where it stands. The page uses this index to redraw
        // that single row when the picture, title or name changes.
        if (GameManager::getInstance()->isMyPlayerId(data.getPlayerId())) FestRankingTab::ownRowIndex()[term_] = index;
        festrows::showRankingRow(row, data);
    }

private:
    // Looks the fest data up on each call, so a reload picks up newer rows without a new data
    // source. With no data for the term it returns a static empty vector, as a reference to a
    // local one would dangle, and the list counts 0 rows.
    const std::vector<std::unique_ptr<FestRankingData>>& rows() const {
        static const std::vector<std::unique_ptr<FestRankingData>> none;
        const FestData* result = events()->getFestData(term_);
        return result ? result->rankingDataList : none;
    }
    int term_;
};

}  // namespace

// ---- The shared base ----

const std::string& FestRankingBaseDialog::tabButton(int term) {
    // Clamped before indexing, so a term outside 1 to 3 still names a tab: 0 becomes 1 and gives
    // entry 0, and 5 becomes 3 and gives entry 2.
    return TAB_BUTTONS[size_t(std::clamp(term, 1, 3) - 1)];
}

void FestRankingBaseDialog::getButtonSettings(std::vector<ButtonResult>& rows) {
    rows.push_back({nullptr, "button_common:close2_1", RESULT_OK});
}

void FestRankingBaseDialog::listenOwnPicture(UiAnime* player) {
    auto show = [player](engine::EventCustom*) {
        festrows::showPicture(player, FriendInfo::getInstance()->getMyFriendData(), festrows::OWN_ICON);
    };
    events_.addListener(GameEvent::UPDATE_PICTURE, show);
    events_.addListener(GameEvent::UPDATE_TITLE_ID, show);
}

// ---- The ranking ----

FestRankingDialog* FestRankingDialog::createWithTabType(const EventInfo::EFestTerm& term) {
    return engine::readied(new FestRankingDialog(), &FestRankingDialog::initWithTabType, term);
}

bool FestRankingDialog::initWithTabType(const EventInfo::EFestTerm& term) {
    // Has to be set before init runs, since the tabs open on initialTerm. With no term running,
    // NONE becomes term 3 here.
    initialTerm = termOrLast(term);
    return init();
}

bool FestRankingDialog::init() {
    eventId = lastEventId();
    if (!BaseTabDialog::init()) return false;
    UiAnime* page = player_->playerOfPart(RANKING_PLAYER);
    if (!page) return true;
    setTabPlayer(page);
    // The reward box stays hidden until changeTab has checked the term, the status and the own
    // rank, though showRewardNow already fills it below.
    page->setPartVisible(REWARD_NOW, false);
    listenOwnPicture(page);
    events_.addProfileDialogEventListener([this](const std::string& playerId) { onProfileTapped(playerId); });
    page->makeButton("button_fes_rankreward", [this](UiPart*) {
        openDialogToFront(FestRankingRewardDialog::createWithTabType(EventInfo::EFestTerm(shownTerm)), nullptr);
    });
    page->makeButton("button_all:event_tuto_2", [this](UiPart*) {
        openDialogToFront(EventDetailDialog::createWithPage("ui_menu_fes", "set_fes_tuto/set_fes_tuto"), nullptr);
    });
    player_->makeButton("button_fes_cnt_rank", [this](UiPart*) {
        openDialogToFront(FestPointRankingDialog::createWithEventId(eventId), nullptr);
    });
    PlayerData* me = GameManager::getInstance()->getMyPlayerData();
    CommonUtil::setFestHighRankRewardTitle(page, eventId, me ? me->getTitleIdList() : std::vector<int>());
    showRewardNow(page, eventId);
    // The tabs stand once the ranking has answered, and again after every later answer.
    events_.addListener("event_UpdateFestRanking", [this](engine::EventCustom*) { createTab(); });
    engine::RefPtr<FestRankingDialog> self(this);
    // The listener above is in place before the request goes out, so the update cannot be missed.
    // This callback deals only with a barred player, who gets a message and then goes to the
    // normal map; building the pages is left to the event.
    HttpInfo::getInstance()->reqFestRanking(
        [](HttpData* answer) {
            if (!answer || answer->_systemResultCode != SERVER_FEST_BARRED) return;
            CommonDialog::showMessageDialog(getLocalizedString("LS_MSG_FES_BAN"), getLocalizedString("LS_TEXT_FES_BAN"),
                                            CommonDialog::TYPE_CLOSE,
                                            [](EResultCode) { UiServices::get().flow.goToNormalMap(); });
        },
        eventId);
    return true;
}

void FestRankingDialog::createTab() {
    UiAnime* page = getTabPlayer();
    // A later answer builds the pages anew; the earlier ones go with their lists.
    removeTabs();
    for (int term = EventInfo::TERM_1; term <= EventInfo::TERM_3; ++term) {
        const std::string& part = RANKING_PAGES[size_t(term - 1)];
        UiAnime* pagePlayer = page->hasPart(part) ? page->playerOfPart(part) : nullptr;
        if (!pagePlayer) continue;
        makeTab(tabButton(term), part, FestRankingTab::createWithPlayer(pagePlayer, term));
    }
    // Each rebuild ends on the initial term, so a later answer brings the dialog back to that tab
    // even if another one was open.
    changeTab(tabButton(initialTerm));
}

// Switches the page through the base class, then decides afresh whether the reward box shows. The
// box is hidden first, so an unknown tab name, which leaves early, cannot keep the box of the tab
// before.
void FestRankingDialog::changeTab(const std::string& tab) {
    BaseTabDialog::changeTab(tab);
    UiAnime* page = getTabPlayer();
    page->setPartVisible(REWARD_NOW, false);
    const int running = termOrLast(events()->getFestTermId(eventId));
    const int status = events()->getFestStatus(eventId);
    const FestRankingData* mine = events()->getMyFestRankingData(eventId);
    const bool ranked = mine && mine->getStatus() == 1;
    auto found = std::find(TAB_BUTTONS.begin(), TAB_BUTTONS.end(), tab);
    if (found == TAB_BUTTONS.end()) return;
    // Position plus one gives the term, so fes_tab_b at position 1 is term 2. The rank-reward
    // button opens its dialog on this term.
    shownTerm = int(found - TAB_BUTTONS.begin()) + 1;
    // All three conditions must hold. With term 2 running, tabs a and c hide the box, and tab b
    // shows it only if the fest status is ENTERED and the own ranking data has status 1.
    page->setPartVisible(REWARD_NOW, shownTerm == running && status == EventInfo::ENTERED && ranked);
}

// Chooses the profile by who was tapped. The own id is tested first, as the own profile needs no
// fest player data. Friend status 2 or 3 opens the friend profile, 1 or 4 the fest profile of
// another player, and any other value the plain one.
void FestRankingDialog::onProfileTapped(const std::string& playerId) {
    if (GameManager::getInstance()->isMyPlayerId(playerId)) {
        openDialogToFrontIfTapable([] { return ProfileDialog::create(); }, nullptr);
        return;
    }
    // A row without a fest profile opens nothing.
    const FriendData* player = events()->getFestPlayer(playerId);
    if (!player) return;
    if (oneOf(FRIEND_STATUSES, player->getFriendStatus())) {
        openDialogToFrontIfTapable([player] { return ProfileFriendDialog::createWithFriendData(player); }, nullptr);
    } else if (oneOf(OFFERABLE_STATUSES, player->getFriendStatus())) {
        openDialogToFrontIfTapable([player] { return ProfileOtherFestDialog::createWithSimplePlayerData(player); },
                                   nullptr);
    } else {
        openDialogToFrontIfTapable([player] { return ProfileOtherDialog::createWithSimplePlayerData(player); },
                                   nullptr);
    }
}

// ---- The rank rewards ----

FestRankingRewardDialog* FestRankingRewardDialog::createWithTabType(const EventInfo::EFestTerm& term) {
    return engine::readied(new FestRankingRewardDialog(), &FestRankingRewardDialog::initWithTabType, term);
}

bool FestRankingRewardDialog::initWithTabType(const EventInfo::EFestTerm& term) {
    initialTerm = termOrLast(term);
    return init();
}

bool FestRankingRewardDialog::init() {
    eventId = lastEventId();
    if (!BaseTabDialog::init()) return false;
    UiAnime* page = player_->playerOfPart(REWARD_PLAYER);
    if (!page) return true;
    setTabPlayer(page);
    createTab();
    listenOwnPicture(page);
    showRewardNow(page, eventId);
    return true;
}

void FestRankingRewardDialog::createTab() {
    UiAnime* page = getTabPlayer();
    for (int term = EventInfo::TERM_1; term <= EventInfo::TERM_3; ++term) {
        const std::string& part = REWARD_PAGES[size_t(term - 1)];
        UiAnime* pagePlayer = page->hasPart(part) ? page->playerOfPart(part) : nullptr;
        if (!pagePlayer) continue;
        makeTab(tabButton(term), part, FestRankRewardTab::createWithPlayer(pagePlayer, term));
    }
    changeTab(tabButton(initialTerm));
}

// ---- A term's ranking page ----

std::unordered_map<int, long>& FestRankingTab::ownRowIndex() {
    static std::unordered_map<int, long> indexes;
    return indexes;
}

FestRankingTab* FestRankingTab::createWithPlayer(UiAnime* player, int term) {
    return engine::readied(new FestRankingTab(),
                           [&](FestRankingTab* page) { return page->initWithPlayer(player, term); });
}

FestRankingTab::~FestRankingTab() {
    // The list and the notice hang on the dialog's page player, which outlives a page of an earlier answer.
    if (list_) list_->removeFromParent();
    if (notice_) notice_->removeFromParent();
}

// Keeps a reference in notice_ besides adding it to the page player, so the destructor can take it
// off again. If the notice cannot be made, the page goes without it.
void FestRankingTab::showNotice(const std::string& motion) {
    notice_ = UiAnime::create("ui_menu_fes");
    if (!notice_) return;
    notice_->play(motion, 1, 0);
    player_->addChild(notice_.get());
}

// Gives the page one of three looks: not started, aggregating, or the ranking list. Both notices
// return true with list_ still null, so methods that use the list have to check it first.
bool FestRankingTab::initWithPlayer(UiAnime* player, int term) {
    if (!TabSubLayer::initWithPlayer(player)) return false;
    term_ = term;
    eventId_ = lastEventId();
    const int running = events()->getFestTermId(eventId_);
    // With term 2 running, only page 3 stops here, while pages 1 and 2 go on to the checks below.
    if (running < term) {
        showNotice("dlg_fes_tab_ranking/tab_ranking_none");
        player->setPartVisible("anc_list_item", false);
        return true;
    }
    if (events()->getFestStatus(eventId_) == EventInfo::AGGREGATING && running == term) {
        showNotice("dlg_fes_tab_ranking/tab_ranking_aggregate");
        player->setPartVisible("anc_list_item", false);
        return true;
    }
    list_ = createListLayer(this, new FestRankingDataSource(term), engine::ScrollView::Direction::Vertical);
    if (list_) {
        list_->setBounceable(false);
        scrollBar_ = ScrollBarView::createWithView(list_.get(), ScrollBarView::VERTICAL_TRACK);
    }
    player->setPartVisible("anc_list_item", true);
    player->setPartVisible("ui_txt_friend_nobody", false);
    // The list has to be loaded before scrolling, because scrollToMyPos asks it for the offset of
    // a row.
    updateData();
    scrollToMyPos();
    // A friend change can concern other players' rows and reloads the whole list, while the three
    // events below concern the own row alone and redraw just that cell.
    events_.addListener(GameEvent::UPDATE_FRIEND, [this](engine::EventCustom*) { updateList(true); });
    for (const char* name : {GameEvent::UPDATE_PICTURE, GameEvent::UPDATE_TITLE_ID, GameEvent::UPDATE_USER_NAME}) {
        events_.addListener(name, [this](engine::EventCustom*) {
            if (list_) list_->updateCellAtIndex(ownRowIndex()[term_]);
        });
    }
    return true;
}

void FestRankingTab::updateList(bool reload) {
    if (!list_) return;
    if (reload) {
        list_->reloadData();
    } else {
        list_->updateData();
    }
}

void FestRankingTab::updateData() {
    updateList(true);
    if (scrollBar_) scrollBar_->refresh();
}

void FestRankingTab::scrollToMyPos() {
    const FestData* result = events()->getFestData(term_);
    if (!result || !list_) return;
    const auto& rows = result->rankingDataList;
    // Searches the data and does not use ownRowIndex, which is written only when the own row is
    // set up. A player who is not in the ranking leaves the scroll position alone.
    auto mine = std::find_if(rows.begin(), rows.end(), [](const auto& row) {
        return GameManager::getInstance()->isMyPlayerId(row->getPlayerId());
    });
    if (mine == rows.end()) return;
    const float y = list_->getOffsetFromIndex(ssize_t(mine - rows.begin())).y;
    // Subtracts the cell height, the row's offset and the margin from the view height. For
    // example, a view of 900, a cell of 100 and an offset of 400 give 900 - 100 - 400 - 260 = 140.
    list_->setScrollPosition({0, list_->getViewSize().height - festrows::CELL_HEIGHT - y - OWN_ROW_MARGIN});
}

void FestRankingTab::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    auto* row = dynamic_cast<ListViewCell*>(cell);
    if (!row) return;
    // Copied and cleared at once, so the name from this tap is not taken for a later one.
    const std::string button = row->tappedButton;
    row->tappedButton.clear();
    const FestData* result = events()->getFestData(term_);
    if (button != festrows::PROFILE_BUTTON || !result) return;
    const ssize_t index = cell->getIdx();
    // The cell keeps only an index, so it is checked against the present rows before use, in case
    // the fest data has changed since the cell was drawn.
    if (index < 0 || size_t(index) >= result->rankingDataList.size()) return;
    EventManager::dispatchProfileDialogEvent(result->rankingDataList[size_t(index)]->getPlayerId());
}

void FestRankingTab::scrollViewDidScroll(engine::ScrollView*) {
    if (scrollBar_) scrollBar_->refresh();
}

// ---- A term's reward page ----

FestRankRewardTab* FestRankRewardTab::createWithPlayer(UiAnime* player, int term) {
    return engine::readied(new FestRankRewardTab(),
                           [&](FestRankRewardTab* page) { return page->initWithPlayer(player, term); });
}

FestRankRewardTab::~FestRankRewardTab() {
    if (sets_) sets_->removeFromParent();
}

bool FestRankRewardTab::initWithPlayer(UiAnime* player, int term) {
    if (!TabSubLayer::initWithPlayer(player)) return false;
    term_ = term;
    sets_ = UiAnime::create("ui_menu_fes");
    if (!sets_) return true;
    sets_->play("dlg_fes_tab_rankreward_all/tab_rankreward", 1, 0);
    // The sets of the ranks 1, 2, 3, 4-10, 11-25, 26-50 and 51-99, then the lucky ranks.
    const std::string eventId = lastEventId();
    for (int set = 1; set <= RANK_REWARD_SETS; ++set) {
        // Sets are numbered from 1, unlike array entries, so the loop runs from 1 to 7 inclusive.
        CommonUtil::setFestRankRewardNormal(sets_.get(), eventId, term, set);
    }
    CommonUtil::setFestRankRewardLucky(sets_.get(), eventId, term);
    player->addChild(sets_.get());
    return true;
}
