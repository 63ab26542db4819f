// The friends who can be asked for clovers or for a locked area's key, those who may be asked now first, the
// most recently active next, and the ask itself.
#include "Feature/Friend/FriendAskDialog.h"

#include <algorithm>

#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Data/Info/FriendInfo.h"
#include "Engine/Base/Readied.h"
#include "Engine/Render/Label.h"
#include "Feature/Friend/FriendListRows.h"
#include "Feature/Friend/FriendTabOffer.h"
#include "Feature/Friend/PresentDoneDialogs.h"
#include "Net/HttpInfo.h"
#include "Util/CommonUtil.h"

namespace {

constexpr const char* FRAME_PART = "dlg_friend_ask:dlg_friend_a_1";
constexpr const char* PICTURE_BUTTON = "button_dummy_prof_icon";
const engine::Size ROW_SIZE(580, 120);

// Shared by the dialog and its data source: updateList() fills it, and the table reads its count
// and cells from it. The pointers are borrowed from FriendInfo's friend map, so the rows have to
// be rebuilt when that map changes.
std::vector<FriendData*> rows;
// 0 means asking for clovers; any other value is the id of the area whose key is asked for.
int askMapId = 0;

// The name the game's code knows this class by; no library uses it.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
class _AskListDataSource : public _ListDataSource {
public:
    virtual std::string getAskButtonName() = 0;
    virtual bool canAsk(const std::string& playerId) = 0;

    engine::Size cellSizeForTable(engine::TableView*) override { return ROW_SIZE; }
    ssize_t numberOfCellsInTableView(engine::TableView*) override { return ssize_t(rows.size()); }
    std::string getDataKey() override { return "ui_menu_friendask"; }
    void getBtnVec(std::vector<std::string>& names) override {
        names.push_back(getAskButtonName());
        names.push_back(PICTURE_BUTTON);
    }
    // The index is used unchecked and relies on numberOfCellsInTableView() reporting the size of
    // the same vector.
    void playerSetting(UiAnime* row, ssize_t index) override {
        const FriendData* f = rows[size_t(index)];
        showFriendPicture(row, f);
        CommonUtil::setTitleName(row, f->getTitleId());
        showFriendName(row, f->getUserName(), 220);
        CommonUtil::setOtomoMipo(row, f->getMyMipoIdList(), "ch_dummy_l-%d");
        // A friend who cannot be asked now stays listed, with only the ask button disabled.
        if (!canAsk(f->getPlayerId())) row->enabledButtonForce(getAskButtonName(), false);
    }
};

class AskCloverListDataSource : public _AskListDataSource {
public:
    std::string getAnmName() override { return "set_user_6/set_user_6_clover"; }
    std::string getAskButtonName() override { return "button_all:ask_friend_2"; }
    bool canAsk(const std::string& playerId) override {
        return FriendInfo::getInstance()->checkRequestClover(playerId);
    }
};

class AskBridgeListDataSource : public _AskListDataSource {
public:
    std::string getAnmName() override { return "set_user_6/set_user_6_bridge"; }
    std::string getAskButtonName() override { return "button_all:ask_friend_3"; }
    bool canAsk(const std::string& playerId) override {
        return FriendInfo::getInstance()->checkRequestMapUnlock(playerId, askMapId);
    }
};

// Repeats the test behind each data source's canAsk(), so that the sort order agrees with the
// buttons' state. A change to one has to be made in the other.
bool canAskNow(const std::string& playerId) {
    FriendInfo* friends = FriendInfo::getInstance();
    return askMapId == 0 ? friends->checkRequestClover(playerId) : friends->checkRequestMapUnlock(playerId, askMapId);
}

}  // namespace

FriendAskDialog* FriendAskDialog::create() {
    return createWithMapId(0);
}

FriendAskDialog* FriendAskDialog::createWithMapId(int mapId) {
    return engine::readied(new FriendAskDialog(), &FriendAskDialog::initWithMapId, mapId);
}

bool FriendAskDialog::initWithMapId(int mapId) {
    // Set first: the list base builds the data source of the mode.
    rows.clear();
    askMapId = mapId;
    loadPieceProject(sheets_);
    if (!UiListBaseDialog::initWithCode(0)) return false;
    if (list_) list_->setBounceable(false);
    UiAnime* frame = player_->hasPart(FRAME_PART) ? player_->playerOfPart(FRAME_PART) : nullptr;
    if (frame) {
        friendCountLabel = addFriendCountLabel(frame);
    }
    // Shows the friends already known at once. The listener is added before the request goes out,
    // so an update that follows from it finds the dialog listening.
    updateList();
    events_.addListener(GameEvent::UPDATE_FRIEND, [this](engine::EventCustom*) { updateList(); });
    HttpInfo::getInstance()->reqFriendList(nullptr);
    return true;
}

void FriendAskDialog::getButtonSettings(std::vector<ButtonResult>& buttons) {
    buttons.push_back({nullptr, "button_common:close2_1", RESULT_OK});
    buttons.push_back({FRAME_PART, "button_all:foot_search_1", RESULT_FRIEND_SEARCH});
}

// Reads askMapId to pick the data source, so the mode has to be set before the base class builds
// the list.
ListLayer* FriendAskDialog::makeListLayer() {
    UiAnime* frame = player_->hasPart(FRAME_PART) ? player_->playerOfPart(FRAME_PART) : nullptr;
    // One branch is cast to the base so that both arms of the conditional share a type; the other
    // then converts implicitly.
    _AskListDataSource* source =
        askMapId == 0 ? static_cast<_AskListDataSource*>(new AskCloverListDataSource()) : new AskBridgeListDataSource();
    ListLayer* list = createListLayer(this, source, engine::ScrollView::Direction::Vertical, frame);
    if (list) scrollBar_ = ScrollBarView::createWithView(list, ScrollBarView::VERTICAL_TRACK);
    return list;
}

// Rebuilds the rows from scratch, leaving out the local player. The order matters: the rows are
// sorted before the table reloads, and the scroll bar and panel are adjusted only after that.
void FriendAskDialog::updateList() {
    rows.clear();
    for (const auto& [id, row] : FriendInfo::getInstance()->getFriendDataMap())
        if (!GameManager::getInstance()->isMyPlayerId(id)) rows.push_back(row.get());
    if (player_->hasPart(FRAME_PART))
        player_->playerOfPart(FRAME_PART)->setPartVisible("ui_txt_friend_nobody", rows.empty());
    // Askable friends come first, then the later active date. With A not askable and active at 50,
    // B askable at 10 and C askable at 30, the order is C, B, A. Friends equal in both may land in
    // either order, as std::sort is not stable.
    std::sort(rows.begin(), rows.end(), [](const FriendData* a, const FriendData* b) {
        const bool askA = canAskNow(a->getPlayerId());
        const bool askB = canAskNow(b->getPlayerId());
        if (askA != askB) return askA;
        return a->getLastActiveDate() > b->getLastActiveDate();
    });
    if (list_) list_->reloadData();
    if (scrollBar_) scrollBar_->refresh();
    // The friends come with the answer, so the panel follows the rows each time.
    fitFriendListToRows(list_, player_, player_->hasPart(FRAME_PART) ? player_->playerOfPart(FRAME_PART) : nullptr);
    showFriendCount(friendCountLabel);
}

void FriendAskDialog::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    const std::string button = takeTappedButton(cell);
    const ssize_t index = cell->getIdx();
    // The cast also rejects a negative index: -1 becomes the largest size_t value, which is beyond
    // any row count.
    if (button.empty() || size_t(index) >= rows.size()) return;
    // Copied as a string, so the id stays valid for the request whatever happens to the rows
    // afterwards.
    const std::string playerId = rows[size_t(index)]->getPlayerId();
    // Passed as the last callback of both requests, it makes the dialog tappable again so the
    // player can retry. The weak reference turns it into a no-op once the dialog is gone.
    auto refused = [weak = weakSelf()] {
        if (engine::RefPtr<FriendAskDialog> self = weak.lock()) self->setTapable(true);
    };
    // These literals have to match the getAskButtonName() of the two data sources, since the
    // tapped button's name alone decides which request is sent.
    if (button == "button_all:ask_friend_2") {
        if (!isTapable()) return;
        // Locked before the request is sent, so a second tap while the answer is pending stops at
        // the check above and cannot send the ask twice.
        setTapable(false);
        FriendInfo::getInstance()->reqRequestClover(
            playerId,
            [weak = weakSelf(), index, button] {
                if (engine::RefPtr<FriendAskDialog> self = weak.lock()) self->askDone(index, button, true);
            },
            refused);
    } else if (button == "button_all:ask_friend_3") {
        if (!isTapable()) return;
        setTapable(false);
        FriendInfo::getInstance()->reqRequestMapUnlock(
            playerId, askMapId,
            [weak = weakSelf(), index, button] {
                if (engine::RefPtr<FriendAskDialog> self = weak.lock()) self->askDone(index, button, false);
            },
            refused);
    } else if (button == PICTURE_BUTTON) {
        // Opening a profile sends no ask from here, so this branch neither checks nor changes the
        // tappable state.
        openRowProfile(this, playerId);
    }
}

void FriendAskDialog::askDone(ssize_t index, const std::string& button, bool clover) {
    // Both arms are cast to BaseWnd because pointers to two different dialog classes have no
    // common type of their own.
    BaseWnd* notice = clover ? static_cast<BaseWnd*>(CloverRequestDoneDialog::create())
                             : static_cast<BaseWnd*>(MapUnlockRequestDoneDialog::create());
    openDialogToFront(notice, nullptr);
    // The row's player can be null, in which case only the notice is shown. Otherwise the button
    // is disabled directly, without reloading the list.
    if (UiAnime* row = getDataSourcePlayer(index)) row->enabledButtonForce(button, false);
}
