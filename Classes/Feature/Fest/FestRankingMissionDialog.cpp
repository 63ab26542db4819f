// The fest's stage-point and fest-point missions side by side, their order by state, and taking one reward or
// all of them through the server.
#include "Feature/Fest/FestRankingMissionDialog.h"

#include <algorithm>

#include "Core/CommodityId.h"
#include "Core/EventManager.h"
#include "Core/GameManager.h"
#include "Core/LocalizedManager.h"
#include "Core/Printed.h"
#include "Core/ServerResultCode.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/PlayerInfo.h"
#include "Data/Info/RewardBagData.h"
#include "Data/Mast/EventRewardMast.h"
#include "Engine/Base/Readied.h"
#include "Feature/Event/EventEndDialog.h"
#include "Feature/Fest/FestPointRankingDialog.h"
#include "Feature/Gift/GiftDialogs.h"
#include "Feature/Notice/BannerDialogs.h"
#include "UI/CommonDialog.h"
#include "UI/NumberSprite.h"
#include "UI/RewardGetDialog.h"
#include "UI/RewardListDialogs.h"
#include "UI/UiAnime.h"
#include "UI/UiServices.h"
#include "Util/CommonUtil.h"
#include "Util/TextLook.h"

namespace {

// Lists two kinds of fest missions, takes one reward or several at once through the server, and
// then rebuilds both lists. The row data sits in one static State: updateListData fills it from
// EventInfo, and the data sources read it when the lists draw. Both ways of taking a reward meet
// in reqGetReward, pass through onAnswer and receiveReward, and end in a callback that shows what
// was got. Rewards taken while the dialog is open are kept in gotList, which the sorting and the
// row look consult. The destructor empties the shared rows and that list.
constexpr const char* PAGE = "dlg_fes_menu_mission";
constexpr const char* GET_BUTTON = "button_all:get_1";
constexpr int ENDED_CODES[] = {SERVER_EVENT_ENDED, SERVER_FEST_TERM_ENDED, SERVER_FEST_ENDED};

EventInfo* events() {
    return EventInfo::getInstance();
}

// List 0 counts the stage points, list 1 the fest points of the map's header.
EventData::EEventType subEventType(int list) {
    return list == 0 ? EventData::FEST_POINT_MISSION_2 : EventData::FEST_POINT_MISSION;
}

// All three parts have to match, as the same index may occur under another sub-event or box.
bool sameKey(const EventGetRewardData& a, const EventRewardData& b) {
    return a.getEventSubId() == b.getEventSubId() && a.getRewardBoxId() == b.getRewardBoxId() &&
           a.getIndex() == b.getIndex();
}

// Reaching the count exactly is enough: 500 points of 500 can be taken and 499 cannot. A reward
// already received does not qualify, whatever the points.
bool receivable(const EventRewardData& row) {
    return row.getReceivedReward() == 0 && row.getCurrentCount() >= row.getCount();
}

std::string missingText(int points) {
    return printed(getLocalizedString("LS_TEXT_FORMAT_FEST_RANKING_ACHIEVEMENT").c_str(), points);
}

struct StateLook {
    bool button, badge, effect, shade, none, done, failed;
};

// The row's state parts; a part left out keeps what the row's fresh player shows.
void showState(UiAnime* row, const EventRewardData& data, bool ended) {
    auto set = [row](const char* part, bool visible) { row->setPartVisible(part, visible); };
    // A row taken just now and one received earlier both show as done. They differ in the dark
    // cover, which is hidden here only for a row taken while this dialog is open.
    if (FestRankingMissionDialog::isGotNow(data) || data.getReceivedReward() == 1) {
        set(GET_BUTTON, false);
        set("ui_badge_clear", true);
        set("clear_eff", false);
        if (FestRankingMissionDialog::isGotNow(data)) set("ui_dialog_subbase_black", false);
        set("ui_mission_img_none", false);
        set("ui_mission_img_done", true);
        set("ui_mission_img_failed", false);
        return;
    }
    const bool short_ = data.getCurrentCount() < data.getCount();
    set(GET_BUTTON, !short_);
    set("ui_badge_clear", false);
    if (short_) set("clear_eff", false);
    set("ui_dialog_subbase_black", false);
    // At 300 of 500 points, a running sub-event leaves this part alone, while an ended one hides
    // it and shows the failed part. At 500 points the button stays even after the end, and the
    // failed part does not appear.
    if (!short_ || ended) set("ui_mission_img_none", false);
    set("ui_mission_img_done", false);
    set("ui_mission_img_failed", short_ && ended);
}

class FestRankingMissionDataSource : public _ListDataSource {
public:
    explicit FestRankingMissionDataSource(int list) : list_(list) {}

    engine::Size tableCellSizeForIndex(engine::TableView*, ssize_t index) override {
        // The complete row stands only at index 0. This flag and the null entry that
        // updateListData puts there have to go together, or the height would not fit the motion
        // that getAnmName picks.
        const bool completeRow = index == 0 && FestRankingMissionDialog::state().complete[size_t(list_)];
        return {FestRankingMissionDialog::ROW_WIDTH,
                completeRow ? FestRankingMissionDialog::COMPLETE_ROW_HEIGHT : FestRankingMissionDialog::ROW_HEIGHT};
    }
    ssize_t numberOfCellsInTableView(engine::TableView*) override { return ssize_t(rows().size()); }
    std::string getDataKey() override { return "ui_menu_fes"; }
    std::string getAnmName(ssize_t index) override {
        return rows()[size_t(index)] ? "set_fes_mission/set_fes_mission"
                                     : "set_fes_mission_complete/set_fes_mission_complete";
    }
    void getBtnVec(std::vector<std::string>& names) override { names.emplace_back(GET_BUTTON); }
    void playerSetting(UiAnime* row, ssize_t index) override {
        const EventRewardData* data = rows()[size_t(index)].get();
        // A null entry is the complete row, which has no reward or count to fill in.
        if (!data) return;
        const bool piece = data->getRewardCommodityId() == COMMODITY_PIECE;
        // The row carries two gift parts and uses one of them: COMMODITY_PIECE has its own, and
        // every other commodity shares the second. The one not used is hidden here.
        row->setPartVisible(piece ? "layout_set_gift:set_gift_3" : "layout_set_gift:set_gift_mipo_1", false);
        const char* used = piece ? "layout_set_gift:set_gift_mipo_1" : "layout_set_gift:set_gift_3";
        if (UiAnime* gift = row->hasPart(used) ? row->playerOfPart(used) : nullptr) {
            CommonUtil::changeGiftIcon(gift, data->getRewardCommodityId(), data->getRewardAmount(),
                                       data->getRewardParamId());
            gift->setFrame(0);
            gift->resumeAnime();
        }
        // A mission at 300 of 500 points gives 200 and a text with that number. Once the count is
        // reached the value is 0 or less, and no text is set.
        const int missing = data->getCount() - data->getCurrentCount();
        if (missing > 0) {
            row->setSystemText("ui_systemfont_1", missingText(missing), 22, text_look::INK,
                               engine::TextHAlignment::LEFT, engine::TextVAlignment::CENTER);
        }
        if (row->hasPart("num_set_right:num_6digit_1")) {
            CommonUtil::SetNumberCellRight(row->playerOfPart("num_set_right:num_6digit_1"), data->getCount(),
                                           NumberSprite::TYPE_4);
        }
        showState(row, *data, FestRankingMissionDialog::state().ended[size_t(list_)]);
    }

private:
    const std::vector<std::unique_ptr<EventRewardData>>& rows() const {
        return FestRankingMissionDialog::state().rows[size_t(list_)];
    }
    int list_;
};

}  // namespace

FestRankingMissionDialog::State& FestRankingMissionDialog::state() {
    // One State serves the whole program, so the data sources can read it without a pointer to the
    // dialog. It outlives each dialog, which is why the destructor has to clear the rows.
    static State shared;
    return shared;
}

bool FestRankingMissionDialog::isGotNow(const EventRewardData& row) {
    const auto& got = state().gotList;
    return std::any_of(got.begin(), got.end(), [&row](const EventGetRewardData& key) { return sameKey(key, row); });
}

// Gives 0 for taken just now or receivable, 1 for points still missing and 2 for received earlier.
// The just-taken test has to come first: after a refresh such a row also counts as received, and
// would otherwise drop from the top to the last group right after the tap.
int FestRankingMissionDialog::sortGroup(const EventRewardData& row) {
    if (isGotNow(row) || receivable(row)) return 0;
    return row.getReceivedReward() == 0 ? 1 : 2;
}

FestRankingMissionDialog* FestRankingMissionDialog::createWithEventId(const std::string& eventId) {
    return engine::readied(new FestRankingMissionDialog(), &FestRankingMissionDialog::initWithEventId, eventId);
}

FestRankingMissionDialog::~FestRankingMissionDialog() {
    // The lists go before the sources they read.
    for (ListLayer* list : lists_) {
        if (list) list->removeFromParent();
    }
    State& shared = state();
    for (auto& rows : shared.rows) rows.clear();
    shared.complete = {};
    shared.gotList.clear();
}

UiAnime* FestRankingMissionDialog::page() const {
    return player_ && player_->hasPart(PAGE) ? player_->playerOfPart(PAGE) : nullptr;
}

bool FestRankingMissionDialog::initWithEventId(const std::string& eventId) {
    // Rewards taken in an earlier opening must not count as just taken, or their rows would sort
    // to the top of the new dialog.
    state().gotList.clear();
    if (!UiListBaseDialog::init()) return false;
    UiAnime* page = this->page();
    if (!page) return true;
    const char* anchors[] = {"anc_list_item_1", "anc_list_item_2"};
    const char* areas[] = {"scroll_area_1", "scroll_area_2"};
    for (int list = 0; list < LISTS; ++list) {
        lists_[size_t(list)] =
            createListLayer(this, new FestRankingMissionDataSource(list), engine::ScrollView::Direction::Vertical,
                            anchors[list], areas[list], page);
        // The window keeps one data source; the two lists keep theirs here.
        sources_[size_t(list)].reset(dataSource_.release());
        if (ListLayer* layer = lists_[size_t(list)]) {
            layer->setBounceable(false);
            scrollBars_[size_t(list)] = ScrollBarView::createWithView(layer, ScrollBarView::VERTICAL_TRACK);
        }
    }
    eventId_ = eventId;
    updateListData(0);
    updateListData(1);
    PlayerData* me = GameManager::getInstance()->getMyPlayerData();
    CommonUtil::setFestMissionRewardTitle(page, eventId_, me ? me->getTitleIdList() : std::vector<int>());
    const EventData* fest = events()->getEventData(eventId_, EventData::RANKING_FEST);
    CommonUtil::setEndDateToDialog(page, fest ? fest->getEndDate() : 0);
    page->makeButton("button_all:get_all_1", [this](UiPart*) { reqGetAllReward(); });
    page->makeButton("button_all:event_tuto_2", [this](UiPart*) {
        openDialogToFront(EventDetailDialog::createWithPage(getDataKey(), "set_fes_tuto/set_fes_tuto"), nullptr);
    });
    player_->makeButton("button_fes_cnt_rank", [this](UiPart*) {
        openDialogToFront(FestPointRankingDialog::createWithEventId(eventId_), nullptr);
    });
    makeButtonWithResultCode(player_, "button_common:close2_1", RESULT_CANCEL);
    return true;
}

void FestRankingMissionDialog::updateListData(int list) {
    State& shared = state();
    auto& rows = shared.rows[size_t(list)];
    rows.clear();
    shared.complete[size_t(list)] = false;
    const EventData* sub = events()->getEventData(eventId_, subEventType(list));
    // Each list follows the end of its own sub-event.
    shared.ended[size_t(list)] = sub && sub->getEndDate() < GameManager::getInstance()->getRealCurrentTimeInMillisec();
    // Without the sub-event the list counts as not ended, shows 0 points and gets no rows.
    const int points = sub ? sub->getPoint() : 0;
    if (UiAnime* page = this->page()) {
        const char* part = list == 0 ? "num_set_right:num_7digit_1" : "num_set_right:num_7digit_2";
        if (page->hasPart(part)) CommonUtil::SetNumberCellRight(page->playerOfPart(part), points, NumberSprite::TYPE_4);
    }
    if (sub) {
        for (const EventRewardMast* mast : events()->getEventRewardMastList(eventId_, sub->getEventSubId())) {
            auto row = std::make_unique<EventRewardData>();
            row->setEventSubId(mast->eventSubId);
            row->setRewardBoxId(mast->rewardBoxId);
            row->setIndex(mast->index);
            row->setMissionText(mast->eventText);
            // Each row carries the points of the whole sub-event; the rows differ in the count
            // they need, so one gain in points can make several receivable.
            row->setCurrentCount(points);
            row->setCount(mast->needPoint);
            row->setRewardCommodityId(mast->commodityId);
            row->setRewardParamId(mast->paramId);
            row->setRewardAmount(mast->amount);
            const auto& got = sub->getAlreadyGetIndexList();
            const bool taken = std::any_of(
                got.begin(), got.end(), [mast](const AlreadyGetIndex& key) { return key.getIndex() == mast->index; });
            row->setReceivedReward(taken ? 1 : 0);
            rows.push_back(std::move(row));
        }
    }
    // Stable, so missions within a group keep the order of the mast list.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return sortGroup(*a) < sortGroup(*b); });
    // The check for empty is needed because all_of is true for an empty range, which would give a
    // list without missions a complete row.
    const bool allTaken = !rows.empty() && std::all_of(rows.begin(), rows.end(),
                                                       [](const auto& row) { return row->getReceivedReward() == 1; });
    if (allTaken) {
        shared.complete[size_t(list)] = true;
        // Goes in after the sort, whose comparison dereferences each row. Five taken missions thus
        // give six entries, and code that walks the rows has to expect null at the front.
        rows.insert(rows.begin(), nullptr);
    }
    ListLayer* layer = lists_[size_t(list)];
    if (!layer) return;
    // The rows in view stay where they were.
    layer->reloadDataKeepingTop();
}

void FestRankingMissionDialog::scrollViewDidScroll(engine::ScrollView* view) {
    for (int list = 0; list < LISTS; ++list) {
        if (lists_[size_t(list)] == view && scrollBars_[size_t(list)]) scrollBars_[size_t(list)]->refresh();
    }
}

void FestRankingMissionDialog::tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) {
    auto* row = dynamic_cast<ListViewCell*>(cell);
    if (!row || !isTapable()) return;
    const std::string button = row->tappedButton;
    row->tappedButton.clear();
    if (button != GET_BUTTON) return;
    const int list = table == lists_[1] ? 1 : 0;
    const auto& rows = state().rows[size_t(list)];
    const ssize_t index = cell->getIdx();
    if (index < 0 || size_t(index) >= rows.size() || !rows[size_t(index)]) return;
    const EventRewardData& data = *rows[size_t(index)];
    // A copy of the key goes with the request, since data refers to a row that updateListData
    // destroys when the answer is handled.
    const EventGetRewardData target(data.getEventSubId(), data.getRewardBoxId(), data.getIndex());
    const EventRewardMast* mast =
        events()->getEventRewardMast(eventId_, target.getEventSubId(), target.getRewardBoxId(), target.getIndex());
    if (!mast) return;
    // Copied as plain numbers, so the callback does not have to reach through the mast pointer
    // after the answer.
    const int commodity = mast->commodityId, amount = mast->amount, param = mast->paramId;
    // Captured by the callback, so the dialog stays alive until the answer has been handled.
    engine::RefPtr<FestRankingMissionDialog> self(this);
    reqGetReward({target}, [self, commodity, amount, param] {
        if (commodity == COMMODITY_MEDAL) {
            self->openDialogToFront(
                RewardBagGetListDialog::createWithRewardBagData({RewardBagData(commodity, param, amount)}), nullptr);
        } else {
            self->openDialogToFront(RewardGetToGiftboxDialog::createWithParamId(commodity, amount, param), nullptr);
        }
    });
}

void FestRankingMissionDialog::reqGetAllReward() {
    std::vector<EventGetRewardData> targets;
    PlayerData* me = GameManager::getInstance()->getMyPlayerData();
    // Gathers from both lists and passes over the null entry of a complete one. A commodity that
    // checkMultiGetItem turns down is left out, and without player data nothing is gathered, which
    // ends in the fail dialog below.
    for (const auto& rows : state().rows) {
        for (const auto& row : rows) {
            if (!row || !receivable(*row)) continue;
            if (!me || !me->checkMultiGetItem(row->getRewardCommodityId())) continue;
            targets.emplace_back(row->getEventSubId(), row->getRewardBoxId(), row->getIndex());
        }
    }
    if (targets.empty()) {
        openDialogToFront(GiftFailGetAllDialog::create(), nullptr);
        return;
    }
    engine::RefPtr<FestRankingMissionDialog> self(this);
    // The callback holds its own copy of targets, so the rewards requested are those gathered
    // before the question, even if the rows are rebuilt meanwhile.
    openDialogToFront(GiftAskGetAllDialog::create(), [self, targets](EResultCode code) {
        if (code != RESULT_OK) return;
        self->reqGetReward(targets, [self] {
            std::vector<RewardData*> shown;
            // The pointers are borrowed: received_ keeps ownership of the rewards, and the next
            // receiveReward clears them.
            for (const auto& reward : self->received_) shown.push_back(reward.get());
            self->openDialogToFront(RewardGetListToGiftboxDialog::createWithCommodityId(shown), nullptr);
        });
    });
}

void FestRankingMissionDialog::reqGetReward(const std::vector<EventGetRewardData>& targets,
                                            std::function<void()> done) {
    // Turned off before the request goes out, so tableCellTouched turns away a further tap on a
    // get button.
    setTapable(false);
    engine::RefPtr<FestRankingMissionDialog> self(this);
    HttpInfo::getInstance()->reqGetPointReward(
        [self, targets, done = std::move(done)](HttpData* answer) { self->onAnswer(answer, targets, done); }, eventId_,
        targets);
}

void FestRankingMissionDialog::onAnswer(HttpData* answer, const std::vector<EventGetRewardData>& targets,
                                        const std::function<void()>& done) {
    const int code = answer ? answer->_systemResultCode : 0;
    // Barred and ended answers leave before receiveReward, so neither marks a reward as taken. The
    // first leads to the normal map after its message, the second opens the event-end dialog.
    if (code == SERVER_FEST_BARRED) {
        CommonDialog::showMessageDialog(getLocalizedString("LS_MSG_FES_BAN"), getLocalizedString("LS_TEXT_FES_BAN"),
                                        CommonDialog::TYPE_CLOSE,
                                        [](EResultCode) { UiServices::get().flow.goToNormalMap(); });
        return;
    }
    if (std::find(std::begin(ENDED_CODES), std::end(ENDED_CODES), code) != std::end(ENDED_CODES)) {
        openDialogToFront(EventEndDialog::create(), nullptr);
        return;
    }
    // The order matters. receiveReward marks the items as taken and fills gotList, the two
    // rebuilds then read both, and done comes last because the take-all callback shows what is in
    // received_.
    receiveReward(targets);
    updateListData(0);
    updateListData(1);
    EventManager::dispatch("event_UpdateAreaMission");
    if (done) done();
}

void FestRankingMissionDialog::receiveReward(const std::vector<EventGetRewardData>& targets) {
    // Holds the latest take only, so the take-all dialog does not list rewards from an earlier
    // one.
    received_.clear();
    for (const EventGetRewardData& target : targets) {
        state().gotList.push_back(target);
        const EventRewardMast* mast =
            events()->getEventRewardMast(eventId_, target.getEventSubId(), target.getRewardBoxId(), target.getIndex());
        events()->addAlreadyItem(eventId_, target.getEventSubId(), target.getRewardBoxId(), target.getIndex());
        // A target without a mast record is still marked as taken above, but adds nothing to show.
        if (!mast) continue;
        auto same = std::find_if(received_.begin(), received_.end(), [mast](const auto& reward) {
            return reward->getCommodityId() == mast->commodityId && reward->getParamId() == mast->paramId;
        });
        // Rewards of the same commodity and parameter are added up: amounts of 3 and 5 become one
        // entry of 8, while a different parameter gets an entry of its own.
        if (same != received_.end()) {
            (*same)->setAmount((*same)->getAmount() + mast->amount);
        } else {
            received_.push_back(std::make_unique<RewardData>(mast->commodityId, mast->paramId, mast->amount));
        }
    }
}
