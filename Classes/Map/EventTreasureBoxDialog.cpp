// The treasure chest's track: the boxes built from the chest's rewards between a start and a goal marker, the
// state of the box to open next, its opening through the server, the reward pop-ups, and the slide to the next
// box. The event points are only a threshold here; opening a box takes none.
#include "Map/EventTreasureBoxDialog.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "Core/CommodityId.h"
#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Core/LocalizedManager.h"
#include "Core/Printed.h"
#include "Core/ServerResultCode.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/EventStageInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/PlayerInfo.h"
#include "Data/Info/PlayerTypes.h"
#include "Data/Mast/EventRewardMast.h"
#include "Engine/Base/Readied.h"
#include "Engine/Core/ActionEase.h"
#include "Engine/Core/ActionInterval.h"
#include "Engine/Render/Label.h"
#include "Feature/Event/EventEndDialog.h"
#include "Feature/Gift/GiftDialogs.h"
#include "Map/MapWndEventTreasure.h"
#include "Net/HttpData.h"
#include "Net/HttpInfo.h"
#include "Platform/HalvexSdkInterface.h"
#include "UI/CommonDialog.h"
#include "UI/NumberSprite.h"
#include "UI/NumberSpriteCell.h"
#include "UI/RewardGetDialog.h"
#include "Util/CommonUtil.h"

namespace {

// Shows a chest's reward boxes as a horizontal track and leads the player through opening them one
// by one. The track, the event day and the current index are file-level state, shared by the
// list's data source, the state check and the dialog. Set-up has a fixed order: build the track,
// find the current index, let the base class build the list, then sort and scroll. A tap runs
// through onTapBox, claimBox, reqGetReward, the opening motion and showClaimedReward to
// updateTreasureBox, which works out the next box and slides to it. Taps are locked from the
// accepted tap until the next box has settled.
constexpr const char* SCROLL_PART = "layout_scroll_treasure:scroll__1";
constexpr const char* TIME_PART = "num_time_treasure";
constexpr const char* STAGE_LABEL_PART = "systemfont";
// The result of checkGetItemResultCode for which showClaimedReward shows the overflow message
// instead of the reward.
constexpr int ROOM_OVERFLOW = 26;
constexpr int TIME_DIGITS = 6;
constexpr float HALF_DESIGN_WIDTH = 375;
// Half the width of ROW_SIZE, used with HALF_DESIGN_WIDTH to bring the middle of a box to the
// middle of the screen. It has to change together with the row width.
constexpr float HALF_ROW_WIDTH = 110;
constexpr float SLIDE_SECONDS = 0.5f;
constexpr float SLIDE_EASE_RATE = 5.0f;
// Wait between the next box settling and taps being accepted again.
constexpr float TAP_DELAY_SECONDS = 0.5f;
const engine::Size ROW_SIZE(220, 224);
const engine::Size START_SIZE(265, 224);
const engine::Size GOAL_SIZE(485, 224);

// A motion with once set plays a single time, so its end callback can carry the flow on; the
// others repeat until another state replaces them. The passing states open and replace show no
// text.
struct StateLook {
    const char* motion;
    bool once;
    std::vector<const char*> texts;
};
// By state: locked, tomorrow, open, end, ready, replace, short.
const StateLook LOOKS[] = {
    {"anm_treasure/locked", false, {STAGE_LABEL_PART}},
    {"anm_treasure/opened", false, {"ui_txt_event_treasure_tomorrow", TIME_PART}},
    {"anm_treasure/open", true, {}},
    {"anm_treasure/opened", false, {"ui_txt_event_treasure_end"}},
    {"anm_treasure/ready", false, {"ui_txt_event_treasure_tap"}},
    {"anm_treasure/replace", true, {}},
    {"anm_treasure/short", false, {"ui_txt_event_treasure_short"}},
};
// All texts a state can show. setTreasureText hides the whole set before it shows some, so a text
// newly used in LOOKS has to be added here too.
const char* const STATE_TEXTS[] = {"ui_txt_event_treasure_short",
                                   "ui_txt_event_treasure_end",
                                   "ui_txt_event_treasure_tomorrow",
                                   "ui_txt_event_treasure_tap",
                                   TIME_PART,
                                   STAGE_LABEL_PART};

// The track of the one open dialog; it outlives the dialog and is rebuilt at the next opening.
std::vector<std::unique_ptr<EventTreasureBoxData>> ownedBoxes;
// Plain pointers into ownedBoxes. Only this list is sorted, so the order of the owners says
// nothing about the track.
std::vector<EventTreasureBoxData*> boxes;
// The event day on which the dialog was opened. It is set once in initWithTreasureId and not moved
// on while the dialog is open.
int dayNumber = 0;
// The reward index of the box to open next, or GOAL_MARKER when none is left. It is not a position
// in boxes; boxAt and setOffsetTreasureBox do the search.
int currentIndex = 0;

EventInfo* events() {
    return EventInfo::getInstance();
}

// Finds an entry by its reward index, whatever its position, so it works before and after the
// sort. The markers are entries as well and can be found by their own index.
EventTreasureBoxData* boxAt(int index) {
    auto found = std::find_if(boxes.begin(), boxes.end(),
                              [index](EventTreasureBoxData* box) { return box->getIndex() == index; });
    return found == boxes.end() ? nullptr : *found;
}

// A marker is an ordinary entry without a reward, and the sort places it by its index alone.
void addMarker(int index, int treasureId) {
    auto marker = std::make_unique<EventTreasureBoxData>();
    marker->setIndex(index);
    marker->setRewardBoxId(treasureId);
    // The plain pointer has to be taken before the owner is moved away in the next step.
    boxes.push_back(marker.get());
    ownedBoxes.push_back(std::move(marker));
}

// A missing point sub-event counts as 0 points.
int pointsOf(const std::string& eventId) {
    EventData* sub = events()->getEventData(eventId, EventData::POINT);
    return sub ? sub->getPoint() : 0;
}

// Reads the file-level track directly and keeps no copy, so after a change to boxes a reload of
// the list is enough.
class TreasureBoxDataSource : public _ListDataSource {
public:
    engine::Size tableCellSizeForIndex(engine::TableView*, ssize_t index) override {
        EventTreasureBoxData* box = boxes.at(size_t(index));
        // The two markers are wider than a box, so positions cannot be had by multiplying an index
        // with one width; setOffsetTreasureBox asks the list for them.
        if (box->getIndex() == treasurebox::START_MARKER) return START_SIZE;
        if (box->getIndex() == treasurebox::GOAL_MARKER) return GOAL_SIZE;
        return ROW_SIZE;
    }
    engine::Size cellSizeForTable(engine::TableView*) override { return ROW_SIZE; }
    ssize_t numberOfCellsInTableView(engine::TableView*) override { return ssize_t(boxes.size()); }
    std::string getDataKey() override { return "ui_menu_main"; }
    std::string getAnmName(ssize_t index) override;
    void playerSetting(UiAnime* player, ssize_t index) override;
};

// The order of the checks decides the look. On day 3, box 4 is locked whatever else holds, box 2
// already received is opened, and box 3, if it is the current one, gets the set_1 look. Other
// boxes whose day has come get set_2_ready. Points play no part here.
std::string TreasureBoxDataSource::getAnmName(ssize_t index) {
    EventTreasureBoxData* box = boxes.at(size_t(index));
    if (box->getIndex() == treasurebox::START_MARKER) return "set_treasure_inside/txt_start";
    if (box->getIndex() == treasurebox::GOAL_MARKER) return "set_treasure_inside/txt_goal";
    if (dayNumber < box->getIndex()) return "set_treasure_inside/set_2_locked";
    if (box->getReceivedReward() != 0) return "set_treasure_inside/set_2_opened";
    if (box->getIndex() == currentIndex) return "set_treasure_inside/set_1_ready";
    return "set_treasure_inside/set_2_ready";
}

void TreasureBoxDataSource::playerSetting(UiAnime* player, ssize_t index) {
    EventTreasureBoxData* box = boxes.at(size_t(index));
    // Markers have neither a gift nor a point threshold to fill in.
    if (box->getIndex() == treasurebox::START_MARKER || box->getIndex() == treasurebox::GOAL_MARKER) return;
    bool piece = box->getRewardCommodityId() == COMMODITY_PIECE;
    // The layout holds both icon kinds, so the one not needed is hidden: pieces use
    // set_gift_mipo_1 and other goods use set_gift_3.
    player->setPartVisible(piece ? "layout_set_gift:set_gift_3" : "layout_set_gift:set_gift_mipo_1", false);
    if (UiAnime* icon =
            player->playerOfPart(piece ? "layout_set_gift:set_gift_mipo_1" : "layout_set_gift:set_gift_3")) {
        CommonUtil::changeGiftIcon(icon, box->getRewardCommodityId(), box->getRewardAmount(), box->getParamId());
    }
    if (UiAnime* digits = player->playerOfPart("num_set_right:num_3digit_1")) {
        // The number is the points needed for this box, not a price that is taken.
        CommonUtil::SetNumberCellRight(digits, box->getNeedPoint(), NumberSprite::TYPE_4);
    }
}

}  // namespace

namespace treasurebox {

// Takes the highest received index plus one, whatever the order of the list: {1, 3, 2} gives 4.
// The result may lie past the last reward; checkTreasureBoxState turns that into the goal. With
// nothing received the first reward's own index is used, so a track need not begin at 1.
int currentIndexOf(const std::vector<int>& receivedIndexes, int firstIndex) {
    if (receivedIndexes.empty()) return firstIndex;
    int highest = 0;
    for (int index : receivedIndexes) highest = std::max(highest, index);
    return highest + 1;
}

// The first condition that fails names the state, so the order matters. Box 4 on day 3 is TOMORROW
// even with enough points, and on day 4 with 40 of 50 points it is SHORT. The received flag comes
// last and separates END from READY.
State stateOf(const Facts& f) {
    if (!f.onTrack) return END;
    if (!f.hasReward || !f.stageCleared) return LOCKED;
    if (f.day < f.index) return TOMORROW;
    if (f.points < f.needPoint) return SHORT;
    return f.received ? END : READY;
}

}  // namespace treasurebox

int treasureBoxCurrentIndex() {
    return currentIndex;
}

// Besides returning the state it moves currentIndex, which the list's looks and the scroll
// position depend on. The track has to be built first, because an index without an entry in boxes
// counts as the goal.
int checkTreasureBoxState(const std::string& eventId, int treasureId) {
    EventData* sub = events()->getEventData(eventId, EventData::POINT);
    if (!sub) {
        // Without the point sub-event nothing can be opened, so the track is treated as finished.
        currentIndex = treasurebox::GOAL_MARKER;
        return treasurebox::END;
    }
    std::vector<int> received;
    for (const AlreadyGetIndex& got : sub->getAlreadyGetIndexList(treasureId)) received.push_back(got.getIndex());
    std::vector<EventRewardMast*> masters =
        events()->getEventRewardMastFromRewardBoxId(eventId, sub->getEventSubId(), treasureId);
    // A chest without rewards has nothing to open: it is at its goal.
    int first = masters.empty() ? treasurebox::GOAL_MARKER : masters.front()->index;
    // The starting index is that of the first reward in the order the master list gives, and it
    // counts only while nothing has been received.
    currentIndex = treasurebox::currentIndexOf(received, first);

    treasurebox::Facts facts;
    facts.onTrack = currentIndex != treasurebox::GOAL_MARKER && boxAt(currentIndex) != nullptr;
    // One past the last box has no entry: with boxes 1 to 5 all received the index is 6 and
    // becomes the goal here.
    if (!facts.onTrack) currentIndex = treasurebox::GOAL_MARKER;
    // Looked up only after currentIndex has been settled, as the facts below all describe that one
    // box.
    EventRewardMast* mast = events()->getEventRewardMast(eventId, sub->getEventSubId(), treasureId, currentIndex);
    PlayerStageData* record = EventStageInfo::getInstance()->getPlayerClearedStageData(treasureId);
    facts.hasReward = mast != nullptr;
    facts.stageCleared = record && record->star > 0;
    facts.day = dayNumber;
    facts.index = currentIndex;
    facts.points = sub->getPoint();
    // Without a reward the threshold is 0, but stateOf has answered LOCKED by then and does not
    // read it.
    facts.needPoint = mast ? mast->needPoint : 0;
    facts.received = events()->isAlreadyItem(eventId, sub->getEventSubId(), treasureId, currentIndex);
    return treasurebox::stateOf(facts);
}

EventTreasureBoxDialog* EventTreasureBoxDialog::createWithTreasureId(const std::string& eventId, int treasureId) {
    return engine::readied(new EventTreasureBoxDialog(), &EventTreasureBoxDialog::initWithTreasureId, eventId,
                           treasureId);
}

EventTreasureBoxDialog::~EventTreasureBoxDialog() = default;

bool EventTreasureBoxDialog::initWithTreasureId(const std::string& id, int treasure) {
    eventId = id;
    treasureId = treasure;
    EventData* sub = events()->getEventData(id, EventData::POINT);
    // Without the point sub-event or the chest's stage the chest cannot be shown.
    if (!sub || !EventStageInfo::getInstance()->getEventStageMast(treasure)) return false;
    // Needed by makeTreasureBoxDataList below, which looks the rewards up by this sub-event.
    eventSubId = sub->getEventSubId();
    dayNumber = treasure::eventDay(*sub);
    // The list is built in init, so the track has to be there first.
    makeTreasureBoxDataList();
    // Comes after the track is built, since it looks the box up there, and before the list is
    // built, since the row looks compare with currentIndex.
    checkTreasureBoxState(eventId, treasureId);
    if (!UiListBaseDialog::init()) return false;
    if (list_) list_->setBounceable(false);

    if (UiAnime* digits = player_->playerOfPart(TIME_PART)) {
        timeCell = CommonUtil::MakeNumberSpriteCell(digits, CommonUtil::NSC_TIME_DAILY, 0, TIME_DIGITS);
        if (timeCell) digits->addChild(timeCell);
    }
    // Fills the clock straight away so that it does not wait for the first UPDATE_TIME.
    updateTimeLeft();
    events_.addListener(GameEvent::UPDATE_TIME, [this](engine::EventCustom*) { updateTimeLeft(); });

    EventStageMast* stage = EventStageInfo::getInstance()->getEventStageMast(treasureId);
    // The text names the stage by its stageNumber, and by the chest's id if the stage has no
    // entry.
    const std::string label =
        printed(getLocalizedString("LS_MSG_FORMAT_LETS_CLEAR_STAGE").c_str(), stage ? stage->stageNumber : treasureId);
    player_->setTTFText(STAGE_LABEL_PART, label, engine::Label::GAME_FONT, 28, engine::Color3B(255, 255, 255));

    // Sorts the track and reloads the list. It has to precede the scroll, which turns the box's
    // place in the sorted track into an offset.
    updateListData();
    // An empty callback means a jump without a slide, so the dialog opens already at the current
    // box.
    setOffsetTreasureBox(nullptr);
    initTreasureBox();
    if (UiPart* close = player_->makeButton("button_common:close2_1", [this](UiPart*) {
            // The close button obeys the same lock as the box, so the dialog cannot be closed with
            // it while a reward is being fetched or shown.
            if (isTapable()) this->close(RESULT_OK);
        })) {
        buttons_.push_back(close);
    }
    return true;
}

// Time already past is shown as 0 instead of a negative number.
void EventTreasureBoxDialog::updateTimeLeft() {
    if (timeCell) timeCell->setNumber(int(std::max<int64_t>(CommonUtil::getTimeLeft(), 0)));
}

// The data source is handed over with the call, and it refers to boxes; that is why the track is
// built before the base class runs its init.
ListLayer* EventTreasureBoxDialog::makeListLayer() {
    UiAnime* scroll = player_ ? player_->playerOfPart(SCROLL_PART) : nullptr;
    return createListLayer(this, new TreasureBoxDataSource(), engine::ScrollView::Direction::Horizontal, scroll);
}

// Leaves the track unsorted, with both markers in front of the boxes. updateListData has to run
// before the order in boxes means anything.
void EventTreasureBoxDialog::makeTreasureBoxDataList() {
    // The plain pointers go first, so boxes does not point at entries already destroyed.
    boxes.clear();
    ownedBoxes.clear();
    addMarker(treasurebox::START_MARKER, treasureId);
    addMarker(treasurebox::GOAL_MARKER, treasureId);
    for (EventRewardMast* mast : events()->getEventRewardMastFromRewardBoxId(eventId, eventSubId, treasureId)) {
        auto box = std::make_unique<EventTreasureBoxData>();
        box->setEventSubId(mast->eventSubId);
        box->setRewardBoxId(mast->rewardBoxId);
        box->setIndex(mast->index);
        box->setEventText(mast->eventText);
        box->setNeedPoint(mast->needPoint);
        box->setRewardCommodityId(mast->commodityId);
        box->setParamId(mast->paramId);
        box->setRewardAmount(mast->amount);
        // A copy of the received state at building time. After a claim reqGetReward sets it on the
        // entry, as the track is not rebuilt while the dialog is open.
        box->setReceivedReward(events()->isAlreadyItem(eventId, mast->eventSubId, mast->rewardBoxId, mast->index));
        boxes.push_back(box.get());
        ownedBoxes.push_back(std::move(box));
    }
}

void EventTreasureBoxDialog::updateListData() {
    // The sort is done even when there is no list yet, and entries with the same index keep their
    // order.
    std::stable_sort(boxes.begin(), boxes.end(),
                     [](EventTreasureBoxData* a, EventTreasureBoxData* b) { return a->getIndex() < b->getIndex(); });
    if (!list_) return;
    // The offset is kept across the reload and put back without animation, so the following slide
    // starts from where the player was looking.
    engine::Vec2 offset = list_->getContentOffset();
    list_->reloadData();
    list_->setContentOffset(offset, false);
}

// Brings the current box to the middle, with a slide if a callback is given. After
// checkTreasureBoxState the current index is either a box on the track or the goal marker, so the
// search finds an entry.
void EventTreasureBoxDialog::setOffsetTreasureBox(std::function<void()> done) {
    if (!list_) return;
    auto found = std::find_if(boxes.begin(), boxes.end(),
                              [](EventTreasureBoxData* box) { return box->getIndex() == currentIndex; });
    if (found == boxes.end()) return;
    ssize_t position = found - boxes.begin();
    // The content moves left, so offsets are 0 or negative. A first box right behind the 265 wide
    // start marker gives 375 - 265 - 110 = 0, and the next, at 485, gives -220. The upper limit of
    // 0 keeps the start marker from being pulled away from the left edge.
    float x = std::min(0.f, HALF_DESIGN_WIDTH - list_->getOffsetFromIndex(position).x - HALF_ROW_WIDTH);
    if (!done) {
        list_->setContentOffset(engine::Vec2(x, 0), false);
        return;
    }
    // A scroll still running would compete with the new slide for the same offset.
    list_->stopAnimatedScroll();
    // The slide ends in the callback, which updateTreasureBox uses to change the box only once the
    // track stands still.
    list_->setContentOffsetWithAction(
        engine::EaseInOut::create(engine::MoveTo::create(SLIDE_SECONDS, engine::Vec2(x, 0)), SLIDE_EASE_RATE),
        std::move(done));
}

// Creates the player of the big box and gives it its first state. The state is worked out here
// from the track's entries rather than taken from checkTreasureBoxState, since the star condition
// differs.
void EventTreasureBoxDialog::initTreasureBox() {
    // Stays END when the current index is already the goal, where there is no box to look at.
    int state = treasurebox::END;
    if (currentIndex != treasurebox::GOAL_MARKER) {
        EventTreasureBoxData* box = boxAt(currentIndex);
        if (!box) return;
        PlayerStageData* record = EventStageInfo::getInstance()->getPlayerClearedStageData(treasureId);
        // The first look wants the three stars; a later check is content with any clear.
        if (!record || record->star != 3) {
            state = treasurebox::LOCKED;
        } else if (dayNumber < box->getIndex()) {
            state = treasurebox::TOMORROW;
        } else if (box->getReceivedReward() != 0) {
            state = treasurebox::END;
        } else if (pointsOf(eventId) < box->getNeedPoint()) {
            // The points are read fresh from the event data, while the threshold comes from the
            // track's entry.
            state = treasurebox::SHORT;
        } else {
            state = treasurebox::READY;
        }
    }
    boxPlayer = UiAnime::create("ui_menu_main");
    if (!boxPlayer) return;
    // Has to follow the creation of boxPlayer, because playTreasureBox does nothing without it.
    playTreasureBox(state);
    player_->setPartNoCell("treasure");
    player_->addChildNode("treasure", boxPlayer.get());
}

// Switches the big box to a state: its motion, its tap area and its texts. A given callback runs
// when the motion ends, so it belongs with the states that play once, OPEN and REPLACE.
void EventTreasureBoxDialog::playTreasureBox(int state, std::function<void()> done) {
    HalvexSdkInterface::SetLastEventReason("EventTreasureBoxDialog获取");
    // SHORT is the last state in LOOKS, so this check also keeps the table access below in range.
    if (!boxPlayer || state < 0 || state > treasurebox::SHORT) return;
    if (tapButton) {
        // The button is taken out of the dialog's list before the player drops it, so buttons_
        // does not keep a pointer to a removed button.
        buttons_.erase(std::remove(buttons_.begin(), buttons_.end(), tapButton), buttons_.end());
        boxPlayer->removeButtonAll();
        tapButton = nullptr;
    }
    if (done) {
        boxPlayer->setEndCallback([done = std::move(done)](engine::AnimePlayer*) { done(); });
    } else {
        // Clears the callback of an earlier state; otherwise it could run again at the end of this
        // motion.
        boxPlayer->setEndCallback(nullptr);
    }
    const StateLook& look = LOOKS[state];
    boxPlayer->play(look.motion, look.once ? 1 : 0, 0);
    // The tap area is made anew for each state because the handler carries the state it was made
    // for. onTapBox then ignores taps made in a state other than READY.
    tapButton = boxPlayer->makeButton("button_dummy_treasure", [this, state](UiPart*) { onTapBox(state); });
    if (tapButton) buttons_.push_back(tapButton);
    setTreasureText(state);
}

void EventTreasureBoxDialog::setTreasureText(int state) {
    // Hides the texts of the former state first, so a state with no texts of its own leaves the
    // place empty.
    for (const char* part : STATE_TEXTS) player_->setPartVisible(part, false);
    if (state < 0 || state > treasurebox::SHORT) return;
    for (const char* part : LOOKS[state].texts) player_->setPartVisible(part, true);
}

void EventTreasureBoxDialog::onTapBox(int state) {
    // The state comes from the moment the button was made, so the points are compared once more
    // below before anything is claimed.
    if (!isTapable() || state != treasurebox::READY) return;
    EventTreasureBoxData* box = boxAt(currentIndex);
    if (!box || pointsOf(eventId) < box->getNeedPoint()) return;
    // Locked before a question or request starts, so a second tap cannot claim the same box twice.
    setTapable(false);
    int index = box->getIndex();
    int commodity = box->getRewardCommodityId();
    // These two goods are claimed only after the player has agreed in a question dialog; other
    // rewards go straight to the claim.
    if (commodity == COMMODITY_ENDLESS_CLOVER_30 || commodity == COMMODITY_ENDLESS_CLOVER_60) {
        // The reference keeps this dialog alive until the answer arrives. The same is done for the
        // server's reply and the reward pop-ups.
        engine::RefPtr<EventTreasureBoxDialog> self(this);
        openDialogToFront(GiftGetCloverEndlessAskDialog::create(), [self, index](EResultCode code) {
            if (code == RESULT_OK) self->claimBox(index);
        });
        return;
    }
    claimBox(index);
}

// Checks the room, sends the claim and passes both the index and that result on to the pop-up
// step.
void EventTreasureBoxDialog::claimBox(int index) {
    EventTreasureBoxData* box = boxAt(index);
    if (!box) {
        // With no box to claim there is no later step to end the lock taken in onTapBox, so it is
        // ended here.
        setTapable(true);
        return;
    }
    // Asked before the request. The reply adds the reward to the player's goods, and a check after
    // that would measure the room left behind it rather than the room for it.
    int room = int(GameManager::getInstance()->getMyPlayerData()->checkGetItemResultCode(box->getRewardCommodityId(),
                                                                                         box->getRewardAmount()));
    engine::RefPtr<EventTreasureBoxDialog> self(this);
    reqGetReward({EventGetRewardData(eventSubId, treasureId, index)},
                 [self, index, room] { self->showClaimedReward(index, room); });
}

// Runs when the opening motion has ended. The three pop-ups are alternatives, and each goes on to
// updateTreasureBox when it closes.
void EventTreasureBoxDialog::showClaimedReward(int index, int room) {
    engine::RefPtr<EventTreasureBoxDialog> self(this);
    auto next = [self](EResultCode code) { self->updateTreasureBox(code); };
    EventTreasureBoxData* box = boxAt(index);
    // The overflow case comes first, so the reward's own pop-up does not appear for goods that
    // were not added here.
    if (room == ROOM_OVERFLOW || !box) {
        CommonDialog::showMessageDialog(getLocalizedString("LS_MSG_OVERFLOW_ITEM"),
                                        getLocalizedString("LS_TEXT_ACCEPT_ITEM"), CommonDialog::TYPE_CLOSE, next);
    } else if (box->getRewardCommodityId() == COMMODITY_PIECE) {
        // Pieces have a pop-up of their own, which needs only the param id.
        CommonUtil::onGetMipoCommon(this, box->getParamId(), next);
    } else {
        openDialogToFront(
            RewardGetDialog::createWithParamId(box->getRewardCommodityId(), box->getRewardAmount(), box->getParamId()),
            next);
    }
}

// Asks the server for the listed rewards, then brings the player's goods and the track up to date
// and plays the opening. done is not called on the reply itself but at the end of that motion.
void EventTreasureBoxDialog::reqGetReward(const std::vector<EventGetRewardData>& list, std::function<void()> done) {
    HalvexSdkInterface::SetLastEventReason("TreasureBox获取");
    setTapable(false);
    engine::RefPtr<EventTreasureBoxDialog> self(this);
    HttpInfo::getInstance()->reqEventGetReward(
        [self, list, done = std::move(done)](HttpData* data) {
            if (data && data->_systemResultCode == SERVER_EVENT_ENDED) {
                self->openDialogToFront(EventEndDialog::create(), nullptr);
                return;
            }
            // The server files a reward that finds no room (clovers over the cap) in the gift box, so only what
            // fits is added here.
            PlayerData* me = GameManager::getInstance()->getMyPlayerData();
            for (const EventGetRewardData& entry : list) {
                EventRewardMast* mast =
                    events()->getEventRewardMast(self->eventId, self->eventSubId, self->treasureId, entry.getIndex());
                // The room is checked again for each entry, because an entry added before it may
                // have used some up.
                if (mast && me->checkGetItemResultCode(mast->commodityId, mast->amount) == EGiftResultCode::RECEIVABLE)
                    me->addCommodity(mast->commodityId, mast->amount);
                for (EventTreasureBoxData* box : boxes) {
                    // Compares the sub-event as well as the index, as the same index can occur in
                    // another sub-event.
                    if (box->getEventSubId() == entry.getEventSubId() && box->getIndex() == entry.getIndex()) {
                        // Gives the row its opened look at the next reload, without building the
                        // track again.
                        box->setReceivedReward(1);
                    }
                }
            }
            // Sent after the goods and the track have been changed, so listeners read the new
            // state.
            EventManager::dispatch(GameEvent::UPDATE_EVENT_POINT);
            self->playTreasureBox(treasurebox::OPEN, done);
        },
        eventId, list);
}

// The way the pop-up was closed makes no difference, hence the unnamed parameter.
void EventTreasureBoxDialog::updateTreasureBox(EResultCode) {
    engine::RefPtr<EventTreasureBoxDialog> self(this);
    // With a delay of 0 the work is left to the scheduler and does not run inside the pop-up's own
    // closing callback.
    scheduleOnce(
        [self](float) {
            // Moves currentIndex to the next box. The reload after it needs the new value to pick
            // the row looks, and the slide needs it as its target.
            int state = checkTreasureBoxState(self->eventId, self->treasureId);
            self->updateListData();
            // Keeps taps and closing locked during the slide and the change of the box.
            self->setTapable(false);
            self->setOffsetTreasureBox([self, state] {
                // The last step on both ways: it shows the new state and starts the delay after
                // which taps count again.
                auto settle = [self, state] {
                    self->scheduleOnce([self](float) { self->setTapable(true); }, TAP_DELAY_SECONDS, "tap_again");
                    self->playTreasureBox(state);
                };
                // With nothing to open now, the box goes straight to its resting look. For LOCKED,
                // READY and SHORT a new box is brought in first.
                if (state == treasurebox::TOMORROW || state == treasurebox::END) {
                    settle();
                } else {
                    // REPLACE plays once, and its end runs settle, which puts the state worked out
                    // above on the new box.
                    self->playTreasureBox(treasurebox::REPLACE, settle);
                }
            });
        },
        0, "next_box");
}
