// The sent and received friend offers pages: their rows, withdrawing a sent offer, accepting or refusing one.
#include "Feature/Friend/FriendTabOffer.h"

#include <vector>

#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Core/LocalizedManager.h"
#include "Core/ResourcesManager.h"
#include "Core/ServerResultCode.h"
#include "Data/Info/FriendInfo.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/UI/EditBox.h"
#include "Feature/Friend/FriendBaseDialog.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "Net/HttpData.h"
#include "Net/HttpInfo.h"
#include "UI/CommonDialog.h"
#include "UI/NumberSprite.h"
#include "Util/CommonUtil.h"

namespace {

// Runs the pages of sent and received friend offers and supplies row helpers that the other friend
// lists use too. Each page fills its own file-level vector from FriendInfo, and one data source
// class draws either kind of row from the vector it is given. A tap becomes a server request, and
// its answer first changes the tables in FriendInfo, then refreshes the page if it still exists,
// then tells other tabs through an event. Keeping that order matters, since the refresh reads the
// tables again.
const engine::Size ROW_SIZE(580, 120);
constexpr float NAME_WIDTH = 230;

// Pointers into FriendInfo's offer tables, not owned here. Deleting an offer from its table leaves
// them out of date until the page's fillRows runs again.
std::vector<SimplePlayerData*> sentRows;
std::vector<SimplePlayerData*> receivedRows;

// True only when data came back, the communication succeeded and the result was valid. A refusal
// by the server can still pass; the callers read it from _systemResultCode.
bool delivered(HttpData* data) {
    return data && data->_isCommSuccess && data->_isResultValid;
}

void showMessage(const char* message, const char* title) {
    CommonDialog::showMessageDialog(getLocalizedString(message), getLocalizedString(title), CommonDialog::TYPE_CLOSE,
                                    nullptr);
}

// Refills the vector in place, so a data source that holds a reference to it sees the new rows.
// The returned count decides whether the empty-list notice shows.
size_t fillFrom(std::vector<SimplePlayerData*>& rows, const FriendInfo::Table<SimplePlayerData>& table) {
    rows.clear();
    for (const auto& [id, player] : table) rows.push_back(player.get());
    return rows.size();
}

// Serves both pages: `received` selects the row layout and the buttons. The vector is held by
// reference and must outlive the source, which the file-level vectors do.
class OfferSource : public _ListDataSource {
public:
    OfferSource(std::vector<SimplePlayerData*>& rows, bool received) : rows_(rows), received_(received) {}
    engine::Size tableCellSizeForIndex(engine::TableView*, ssize_t) override { return ROW_SIZE; }
    engine::Size cellSizeForTable(engine::TableView*) override { return ROW_SIZE; }
    ssize_t numberOfCellsInTableView(engine::TableView*) override { return ssize_t(rows_.size()); }
    std::string getDataKey() override { return "ui_menu_frienddata"; }
    std::string getAnmName(ssize_t) override {
        return received_ ? "set_user_9/set_3_approval" : "set_user_9/set_2_application";
    }
    void getBtnVec(std::vector<std::string>& names, ssize_t) override {
        names.push_back("button_dummy_prof_icon");
        if (received_) {
            names.push_back("button_friend_approval_ok");
            names.push_back("button_friend_approval_no");
        } else {
            names.push_back("button_friend_application_del");
        }
    }
    void playerSetting(UiAnime* row, ssize_t index) override {
        const SimplePlayerData* player = rows_[size_t(index)];
        fillFriendRow(row, player);
        if (received_) {
            row->enabledButtonForce("button_friend_approval_ok", true);
            row->enabledButtonForce("button_friend_approval_no", true);
        } else {
            // The row may still be on screen after its offer has left the table, so the withdraw
            // button is on only while the offer is really there.
            const bool pending = FriendInfo::getInstance()->getFriendOfferData(player->getPlayerId()) != nullptr;
            row->enabledButtonForce("button_friend_application_del", pending);
        }
    }

private:
    std::vector<SimplePlayerData*>& rows_;
    bool received_;
};

// Reads and clears the button that the touch hit; empty for the row itself.
}  // namespace

// The caller's `sheets` holds the medal sheet, while the character project goes into the shared
// store and is added only if it is not loaded yet. Calling this for each dialog is therefore
// cheap.
void loadPieceProject(HeldSheets& sheets) {
    sheets.hold(ResourcesManager::MEDAL_SHEET);
    engine::AnimeDataStore& projects = engine::AnimeDataStore::getInstance();
    if (!projects.isLoaded(Mipo::CH_ALL_DATA_KEY)) projects.addData("ch/ch_all.ssbp");
}

void showFriendPicture(UiAnime* row, const SimplePlayerData* player) {
    if (!row || !player) return;
    CommonUtil::setPicture(row, player, nullptr);
}

void showFriendName(UiAnime* row, const std::string& name, float width) {
    CommonUtil::setUserName(row, name, {0, 0.5f}, 22);
    // The name box clips to its own size, which the common maker leaves at no width.
    UiPart* holder = row->spriteOfPart("systemfont_name");
    // A missing holder, a missing child or a child that is not an EditBox all end up as null, and
    // the name then keeps the size it was made with. Only the width changes.
    if (auto* box = holder ? dynamic_cast<engine::EditBox*>(holder->getChildByName("userName")) : nullptr)
        box->setContentSize({width, box->getContentSize().height});
}

void showPlateName(UiAnime* panel, const std::string& part, const std::string& name, int size, float width) {
    if (!panel || !panel->hasPart(part)) return;
    CommonUtil::setUserName(panel, part, name, {0.5f, 0.5f}, size);
    // A width of 0 or less asks for the plate's own width less 16, so a plate of 200 gives 184. If
    // the result is still not positive, the box is left alone.
    if (width <= 0) width = float(CommonUtil::getPartWidth(panel, "plate")) - 16;
    UiPart* holder = panel->spriteOfPart(part);
    auto* box = holder ? dynamic_cast<engine::EditBox*>(holder->getChildByName("userName")) : nullptr;
    if (box && width > 0) box->setContentSize({width, box->getContentSize().height});
}

void showFlagCount(UiAnime* row, const char* numberPart, int count, std::initializer_list<const char*> withIt) {
    if (count < 1) {
        row->setPartVisible(numberPart, false);
        for (const char* part : withIt) row->setPartVisible(part, false);
        return;
    }
    CommonUtil::SetNumberCellRight(row->playerOfPart(numberPart), count, NumberSprite::TYPE(4));
}

// Only an OK answer runs `refuse`; any other way of closing the question leaves the offer as it
// is.
void askRefuseOffer(const SimplePlayerData* player, std::function<void()> refuse) {
    BaseDialog::openDialog(
        FriendRefuseAskDialog::createWithData(player),
        [refuse = std::move(refuse)](EResultCode code) {
            if (code == RESULT_OK && refuse) refuse();
        },
        0);
}

// A record without a player id counts as empty, and the row is then left untouched.
void fillFriendRow(UiAnime* row, const SimplePlayerData* player) {
    if (!row || !player || player->getPlayerId().empty()) return;
    showFriendPicture(row, player);
    showFriendName(row, player->getUserName(), NAME_WIDTH);
    CommonUtil::setTitleName(row, player->getTitleId());
    CommonUtil::setOtomoMipo(row, player->getMyMipoIdList());
}

// Sends 1 for accept and 2 for refuse. This function belongs to no page, so its answer is handled
// even when the page that asked is gone; refreshSender is the caller's chance to update itself and
// may be empty.
void replyFriendOffer(const std::string& playerId, bool accept, const std::function<void()>& refreshSender) {
    HttpInfo::getInstance()->reqReplyFriendOffer(
        [playerId, accept, refreshSender](HttpData* data) {
            if (!delivered(data)) return;
            // With the friend list full, the offer stays in the table and can be answered again
            // once there is room.
            if (data->_systemResultCode == SERVER_FRIEND_LIMIT) {
                BaseDialog::openDialog(FriendUnableDialog::create(), nullptr, 0);
                return;
            }
            if (data->_systemResultCode == SERVER_FRIEND_NOT_FOUND) {
                showMessage("LS_MSG_FRIEND_OFFER_CANCELED", "LS_TEXT_FRIEND_OFFER");
                return;
            }
            FriendInfo* friends = FriendInfo::getInstance();
            if (accept) {
                // The offer's record supplies the data for both the dialog and the new friend, so
                // it must be read before deleteFriendOfferedData removes it below. If the record
                // is already gone, no friend is added.
                const SimplePlayerData* offer = friends->getFriendOfferedData(playerId);
                BaseDialog::openDialog(FriendFormationDialog::createWithData(offer), nullptr, 0);
                if (offer) friends->addFriendData(*offer);
                // Sent after the friend was added, so lists that rebuild on this event already
                // find the new friend.
                EventManager::dispatch(GameEvent::UPDATE_FRIEND);
            } else {
                BaseDialog::openDialog(FriendRefuseDoneDialog::create(), nullptr, 0);
            }
            friends->deleteFriendOfferedData(playerId);
            if (refreshSender) refreshSender();
            EventManager::dispatch(GameEvent::FRIEND_DIALOG_REFRESH_TAB_APPROVAL);
        },
        playerId, accept ? 1 : 2);
}

// The list and its scroll bar are made first, because updateData at the end fills the one and
// refreshes the other. The empty-list notice starts hidden and is set there from the actual row
// count.
bool FriendOfferPage::initWithPlayer(UiAnime* pagePlayer) {
    if (!TabSubLayer::initWithPlayer(pagePlayer)) return false;
    list = createListLayer(this, makeSource(), engine::ScrollView::Direction::Vertical, pagePlayer);
    if (list) {
        list->setBounceable(false);
        scrollBar = ScrollBarView::createWithView(list, ScrollBarView::VERTICAL_TRACK);
    }
    pagePlayer->setPartVisible("anc_list_item", true);
    pagePlayer->setPartVisible("ui_txt_friend_nobody", false);
    updateData();
    return true;
}

void FriendOfferPage::updateData() {
    updateList(true);
    if (scrollBar) scrollBar->refresh();
}

// fillRows comes first, since both ways of updating the list read the vector it fills. rowsChanged
// is called last, when the list and the notice already match the new rows.
void FriendOfferPage::updateList(bool reload) {
    const size_t rows = fillRows();
    if (list) {
        if (reload)
            list->reloadData();
        else
            list->updateData();
    }
    if (player_) player_->setPartVisible("ui_txt_friend_nobody", rows == 0);
    rowsChanged();
}

void FriendOfferPage::scrollViewDidScroll(engine::ScrollView*) {
    if (scrollBar) scrollBar->refresh();
}

FriendTabOffer* FriendTabOffer::createWithPlayer(UiAnime* pagePlayer) {
    return createTabPage<FriendTabOffer>(pagePlayer);
}

// The vector outlives the page, so its borrowed pointers are dropped here and do not linger until
// the next page opens.
FriendTabOffer::~FriendTabOffer() {
    sentRows.clear();
}

_ListDataSource* FriendTabOffer::makeSource() {
    return new OfferSource(sentRows, false);
}

size_t FriendTabOffer::fillRows() {
    return fillFrom(sentRows, FriendInfo::getInstance()->getFriendOfferDataMap());
}

// Taking the tapped button also clears it, so it is read once into a local. An empty name means
// the tap hit no button, and the index test covers a cell whose row has since gone.
void FriendTabOffer::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    const std::string button = takeTappedButton(cell);
    if (button.empty() || size_t(cell->getIdx()) >= sentRows.size()) return;
    const std::string playerId = sentRows[size_t(cell->getIdx())]->getPlayerId();
    if (button == "button_friend_application_del") {
        stopOffer(playerId);
    } else if (button == "button_dummy_prof_icon") {
        EventManager::dispatchProfileDialogEvent(playerId);
    }
}

// The id is copied into the callback because the row's record may no longer exist when the answer
// comes. A failed delivery changes nothing, and the offer stays listed.
void FriendTabOffer::stopOffer(const std::string& playerId) {
    HttpInfo::getInstance()->reqStopOffer(
        [weak = weakSelf(this), playerId](HttpData* data) {
            if (!delivered(data)) return;
            if (data->_systemResultCode == SERVER_FRIEND_NOT_FOUND)
                showMessage("LS_MSG_NOT_EXIST_FRIEND_DATA", "LS_TEXT_FRIEND_STOP_OFFER");
            else
                BaseDialog::openDialog(FriendCancelDialog::create(), nullptr, 0);
            // Gone on the server either way, so gone here too.
            FriendInfo::getInstance()->deleteFriendOfferData(playerId);
            // The page may have been closed while the request was running. The weak reference then
            // gives null and only the refresh is skipped; the offer is deleted and the event sent
            // all the same.
            if (engine::RefPtr<FriendTabOffer> self = weak.lock()) self->updateData();
            EventManager::dispatch(GameEvent::FRIEND_DIALOG_REFRESH_TAB_SEARCH);
        },
        playerId);
}

FriendTabOffered* FriendTabOffered::createWithPlayer(UiAnime* pagePlayer) {
    return createTabPage<FriendTabOffered>(pagePlayer);
}

FriendTabOffered::~FriendTabOffered() {
    receivedRows.clear();
}

_ListDataSource* FriendTabOffered::makeSource() {
    return new OfferSource(receivedRows, true);
}

size_t FriendTabOffered::fillRows() {
    return fillFrom(receivedRows, FriendInfo::getInstance()->getFriendOfferedDataMap());
}

void FriendTabOffered::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    const std::string button = takeTappedButton(cell);
    if (button.empty() || size_t(cell->getIdx()) >= receivedRows.size()) return;
    const SimplePlayerData* player = receivedRows[size_t(cell->getIdx())];
    // Copied before anything opens, since an answer or an update can rebuild the records while the
    // refusal question is still showing. Accepting sends the reply at once, refusing asks first.
    const std::string playerId = player->getPlayerId();
    if (button == "button_friend_approval_ok") {
        replyFriendOffer(playerId, true);
    } else if (button == "button_friend_approval_no") {
        askRefuseOffer(player, [this, playerId] { replyFriendOffer(playerId, false); });
    } else if (button == "button_dummy_prof_icon") {
        EventManager::dispatchProfileDialogEvent(playerId);
    }
}

// The leading :: is needed because this method has the same name as the free function and would
// otherwise hide it. Only the refresh depends on the page being alive, hence the weak reference.
void FriendTabOffered::replyFriendOffer(const std::string& playerId, const bool& accept) {
    ::replyFriendOffer(playerId, accept, [weak = weakSelf(this)] {
        if (engine::RefPtr<FriendTabOffered> self = weak.lock()) self->updateData();
    });
}
