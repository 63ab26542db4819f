// The friends' ranking on the event last entered, in event rank order, with the event's name over the list.
#include "Feature/Event/EventRankingDialog.h"

#include <algorithm>

#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/FriendInfo.h"
#include "Data/Info/GameData.h"
#include "Engine/Render/Label.h"
#include "Feature/Friend/FriendListRows.h"
#include "Feature/Friend/FriendTabOffer.h"
#include "Feature/Friend/RankingDialog.h"
#include "Net/HttpInfo.h"
#include "UI/NumberSprite.h"
#include "Util/CommonUtil.h"
#include "Util/TextLook.h"

namespace {

// The dialog opens empty and fills itself when the friend list arrives: init drops the old friend
// data, asks for a new list, and each UPDATE_FRIEND event then runs updateList. That method
// filters FriendInfo's records down to those with progress on the last entered event, sorts them
// into the file-level rows and reloads the table. The data source draws its cells straight from
// those rows, so the rows and the own row's index must be final before a reload. Both are
// file-level state shared by the dialog and its data source, which is why init and the destructor
// reset them.
constexpr const char* FRAME_PART = "dlg_eventranking";
constexpr const char* CLOVER_BUTTON = "button_all:clover_send_1";
constexpr const char* PICTURE_BUTTON = "button_dummy_prof_icon";
const engine::Size ROW_SIZE(580, 120);

// The rows point into FriendInfo, which rebuilds them on every friend-list answer; the list is rebuilt with it.
std::vector<FriendData*> rows;
// The own row's place in `rows`, -1 while it is not listed; kept with the rows, so that a later opening never
// refreshes the row that held it last time.
long ownRowIndex = -1;

bool isMine(const std::string& playerId) {
    return GameManager::getInstance()->isMyPlayerId(playerId);
}

// Null means that there is no progress for this player on the last entered event; updateList uses
// that as its filter.
EventFriendData* progressOf(const FriendData* f) {
    return FriendInfo::getInstance()->getEventFriendData(GameData::getInstance()->getLastEventId(), f->getPlayerId());
}

// Null when the root or its frame part is missing, so callers that draw on the frame have to check
// it.
UiAnime* framePlayer(UiAnime* root) {
    return root && root->hasPart(FRAME_PART) ? root->playerOfPart(FRAME_PART) : nullptr;
}

class EventRankingDataSource : public _ListDataSource {
public:
    engine::Size cellSizeForTable(engine::TableView*) override { return ROW_SIZE; }
    ssize_t numberOfCellsInTableView(engine::TableView*) override { return ssize_t(rows.size()); }
    std::string getDataKey() override { return "ui_menu_friendranking"; }
    std::string getAnmName() override { return "set_user_2/set_user_eventranking"; }
    void getBtnVec(std::vector<std::string>& names) override {
        names.push_back(CLOVER_BUTTON);
        names.push_back(PICTURE_BUTTON);
    }
    void playerSetting(UiAnime* row, ssize_t index) override {
        const FriendData* f = rows[size_t(index)];
        const EventFriendData* e = progressOf(f);
        // A row without a player id or progress keeps the look of the bare layout, and the code
        // below may rely on e.
        if (f->getPlayerId().empty() || !e) return;
        const bool own = isMine(f->getPlayerId());
        if (own) ownRowIndex = long(index);
        showRankingPlayer(row, f, own);

        showFriendRankBadge(row, e->getRank());
        CommonUtil::SetNumberCellRight(row->playerOfPart("num_set_right:num_4digit_1"), e->getEventStageFlagCount(),
                                       NumberSprite::TYPE(4));
        // Nobody presents a clover to themselves, so the own row loses the button, while a friend
        // who cannot be given one now keeps it disabled.
        if (own) {
            row->setPartVisible(CLOVER_BUTTON, false);
        } else if (!FriendInfo::getInstance()->checkPresentClover(f->getPlayerId())) {
            disableCloverButton(row, CLOVER_BUTTON);
        }
    }
};

}  // namespace

// Missing progress counts as rank 0 and would sort before rank 1, though updateList lets no such
// row in. The tie rule is false for a row against itself, as std::sort requires. Ranks 2, 1 and an
// own 2 come out as 1, own 2, 2.
bool EventRankingDialog::compareEventFriendRank(const FriendData* a, const FriendData* b) {
    const EventFriendData* ea = progressOf(a);
    const EventFriendData* eb = progressOf(b);
    const int ra = ea ? ea->getRank() : 0;
    const int rb = eb ? eb->getRank() : 0;
    if (ra != rb) return ra < rb;
    return isMine(a->getPlayerId()) && !isMine(b->getPlayerId());
}

// The rows are borrowed from FriendInfo and outlive the dialog as file-level data, so they are
// dropped here.
EventRankingDialog::~EventRankingDialog() {
    rows.clear();
    ownRowIndex = -1;
}

void EventRankingDialog::getButtonSettings(std::vector<ButtonResult>& buttons) {
    buttons.push_back({nullptr, "button_common:close2_1", RESULT_CANCEL});
    buttons.push_back({FRAME_PART, "button_all:foot_search_1", RESULT_FRIEND_SEARCH});
}

bool EventRankingDialog::init() {
    if (!UiListBaseDialog::init()) return false;
    loadPieceProject(sheets_);
    if (UiAnime* frame = framePlayer(player_)) {
        friendCountLabel = addFriendCountLabel(frame);
        showEventName(frame);
    }
    // The listener stands before the request goes out. The request carries no callback of its own,
    // so this event is what fills the list.
    events_.addListener(GameEvent::UPDATE_FRIEND, [this](engine::EventCustom*) { updateList(); });
    for (const char* event : {GameEvent::UPDATE_PICTURE, GameEvent::UPDATE_TITLE_ID, GameEvent::UPDATE_USER_NAME}) {
        events_.addListener(event, [this](engine::EventCustom*) {
            // The index is -1 until the own row is listed, so a picture, title or name change
            // before the answer redraws nothing.
            if (list_ && ownRowIndex >= 0 && size_t(ownRowIndex) < rows.size()) list_->updateCellAtIndex(ownRowIndex);
        });
    }
    FriendInfo::getInstance()->clearFriendDataMap();
    // The map that owned these records has just been emptied, so the pointers into it go at once.
    rows.clear();
    ownRowIndex = -1;
    HttpInfo::getInstance()->reqFriendList(nullptr);
    if (list_) scrollBar_ = ScrollBarView::createWithView(list_, ScrollBarView::VERTICAL_TRACK);
    return true;
}

void EventRankingDialog::showEventName(UiAnime* frame) {
    const EventMast* event = EventInfo::getInstance()->getEventMast(GameData::getInstance()->getLastEventId());
    if (!event) return;
    const int size = CommonUtil::checkFontSize(frame, event->eventName, 21, "ui_dummy_systemfont_3");
    engine::Label* title = CommonUtil::MakeLabel(event->eventName, {0.5f, 0.5f}, float(size), text_look::INK);
    title->enableBold();
    frame->addChildNode("systemfont_event_title", title);
}

ListLayer* EventRankingDialog::makeListLayer() {
    ListLayer* list = createListLayer(this, new EventRankingDataSource(), engine::ScrollView::Direction::Vertical,
                                      framePlayer(player_));
    if (list) list->setBounceable(false);
    return list;
}

void EventRankingDialog::updateList() {
    rows.clear();
    for (const auto& [id, row] : FriendInfo::getInstance()->getFriendDataMap()) {
        if (progressOf(row.get())) rows.push_back(row.get());
    }
    std::sort(rows.begin(), rows.end(), compareEventFriendRank);
    // Searched only after the sort, because the index is the row's place in the sorted list.
    const auto own =
        std::find_if(rows.begin(), rows.end(), [](const FriendData* f) { return isMine(f->getPlayerId()); });
    ownRowIndex = own == rows.end() ? -1 : long(own - rows.begin());
    if (list_) list_->reloadData();
    if (scrollBar_) scrollBar_->refresh();
    // The rows come with the friend list's answer, so the panel follows them each time.
    fitFriendListToRows(list_, player_, framePlayer(player_));
    showFriendCount(friendCountLabel);
}

void EventRankingDialog::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    touchFriendRow(this, cell, rows, CLOVER_BUTTON, PICTURE_BUTTON);
}
