// The friend search page: the recommended players or the one found by friend code, and the offers and replies
// sent from its rows.
#include "Feature/Friend/FriendTabSearch.h"

#include <vector>

#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Core/LocalizedManager.h"
#include "Core/ServerResultCode.h"
#include "Data/Info/FriendInfo.h"
#include "Data/Info/PlayerData.h"
#include "Engine/Render/Label.h"
#include "Engine/Render/Scale9Sprite.h"
#include "Feature/Friend/FriendBaseDialog.h"
#include "Feature/Friend/FriendTabOffer.h"
#include "Net/HttpData.h"
#include "Net/HttpInfo.h"
#include "UI/CommonDialog.h"
#include "UI/UiListBaseDialog.h"
#include "Util/CommonUtil.h"
#include "Util/TextLook.h"

namespace {

// A friend code, as the profile shows it, is six characters.
constexpr int FRIEND_CODE_LENGTH = 6;

// These two stand in for player ids, so the header and footer can sit in the same vector as the
// players. kindOf tests them before it asks the friend store about an id.
constexpr const char* HEADER_ID = "headerId";
constexpr const char* FOOTER_ID = "footerId";
const engine::Size HEADER_SIZE(580, 86);
const engine::Size FOOTER_SIZE(580, 200);
const engine::Size PLAYER_SIZE(580, 120);

// The vector owns nothing: its pointers lead to records held in FriendInfo's maps or to the two
// file-level rows below. Once one of those maps changes, the pointers can be stale until
// updateData refills the vector.
std::vector<SimplePlayerData*> rows;
SimplePlayerData headerRow;
SimplePlayerData footerRow;
// Set by playerSetting when the player's own row is drawn, and 0 until then. A refill can make the
// list shorter than this index, so its users compare it with rows.size() first.
long ownRowIndex = 0;

enum class RowKind { Header, Footer, SentOffer, ReceivedOffer, Player };

// The kind is worked out from the friend store at each call and kept nowhere, so a row changes its
// look as soon as it is redrawn after an offer is recorded or removed. The order decides: an id
// found among both the sent and the received offers counts as SentOffer.
RowKind kindOf(const SimplePlayerData* row) {
    const std::string id = row->getPlayerId();
    if (id == HEADER_ID) return RowKind::Header;
    if (id == FOOTER_ID) return RowKind::Footer;
    FriendInfo* friends = FriendInfo::getInstance();
    if (friends->getFriendOfferData(id)) return RowKind::SentOffer;
    if (friends->getFriendOfferedData(id)) return RowKind::ReceivedOffer;
    return RowKind::Player;
}

bool isMine(const std::string& playerId) {
    return GameManager::getInstance()->isMyPlayerId(playerId);
}

// Each per-row callback asks kindOf afresh, so size, animation and buttons agree as long as the
// store does not change between the calls. After a change in the store the list must be reloaded
// or the cell updated.
class SearchSource : public _ListDataSource {
public:
    // The three player kinds share the default: a header, two players and a footer take 86 + 120 +
    // 120 + 200 = 526 in height.
    engine::Size tableCellSizeForIndex(engine::TableView*, ssize_t index) override {
        switch (kindOf(rows[size_t(index)])) {
            case RowKind::Header:
                return HEADER_SIZE;
            case RowKind::Footer:
                return FOOTER_SIZE;
            default:
                return PLAYER_SIZE;
        }
    }
    engine::Size cellSizeForTable(engine::TableView*) override { return PLAYER_SIZE; }
    ssize_t numberOfCellsInTableView(engine::TableView*) override { return ssize_t(rows.size()); }
    std::string getDataKey() override { return "ui_menu_frienddata"; }
    std::string getAnmName(ssize_t index) override {
        switch (kindOf(rows[size_t(index)])) {
            case RowKind::Header:
                return "set_txt_frienddata/txt_recommend";
            case RowKind::Footer:
                return {};
            case RowKind::ReceivedOffer:
                return "set_user_9/set_3_approval";
            default:
                return "set_user_9/set_1_search";
        }
    }
    // playerSetting walks this same list, so a button added here without a branch there keeps its
    // default state. A SentOffer row still gets the application button, which playerSetting then
    // disables.
    void getBtnVec(std::vector<std::string>& names, ssize_t index) override {
        const RowKind kind = kindOf(rows[size_t(index)]);
        if (kind == RowKind::Header || kind == RowKind::Footer) return;
        names.push_back("button_dummy_prof_icon");
        if (kind == RowKind::ReceivedOffer) {
            names.push_back("button_friend_approval_ok");
            names.push_back("button_friend_approval_no");
        } else {
            names.push_back("button_friend_application");
        }
    }
    // Cells are filled from the store's present state, not from what was tapped. For a player who
    // already has an offer from here, getBtnVec names the picture and application buttons,
    // getFriendOfferData is not null, and the application button is drawn disabled.
    void playerSetting(UiAnime* row, ssize_t index) override {
        SimplePlayerData* player = rows[size_t(index)];
        const RowKind kind = kindOf(player);
        if (kind == RowKind::Header || kind == RowKind::Footer) return;
        FriendInfo* friends = FriendInfo::getInstance();
        const std::string id = player->getPlayerId();
        const bool mine = isMine(id);
        const SimplePlayerData* shown = player;
        if (mine) {
            ownRowIndex = long(index);
            row->setPartVisible("set_usericon:usericon_1", true);
            row->setPartVisible("set_usericon:usericon_2", false);
            // The player's own row prefers the record in the friend store and falls back on the
            // listed summary when there is none. The buttons below go on using the id of the
            // listed row.
            if (const FriendData* me = friends->getMyFriendData()) shown = me;
        }
        fillFriendRow(row, shown);
        std::vector<std::string> buttons;
        getBtnVec(buttons, index);
        for (const std::string& button : buttons) {
            if (button == "button_friend_application") {
                // An offer makes no sense to oneself or to a friend, so the button disappears
                // there. For other players it stays visible and is merely disabled while an offer
                // is pending.
                if (mine || friends->getFriendData(id)) {
                    row->setPartVisible(button, false);
                } else {
                    row->enabledButtonForce(button, friends->getFriendOfferData(id) == nullptr);
                }
            } else if (button == "button_friend_approval_ok" || button == "button_friend_approval_no") {
                row->enabledButtonForce(button, friends->getFriendOfferedData(id) != nullptr);
            }
        }
    }
};

// The result code is worth reading only after this holds: there is an answer, the communication
// succeeded and the result is valid. A null answer counts as not delivered.
bool delivered(HttpData* data) {
    return data && data->_isCommSuccess && data->_isResultValid;
}

void offerMessage(const char* message) {
    CommonDialog::showMessageDialog(getLocalizedString(message), getLocalizedString("LS_TEXT_FRIEND_OFFER"),
                                    CommonDialog::TYPE_CLOSE, nullptr);
}

}  // namespace

FriendTabSearch* FriendTabSearch::createWithPlayer(UiAnime* pagePlayer) {
    return createTabPage<FriendTabSearch>(pagePlayer);
}

// The ids go onto the file-level rows here, before updateData can list them. Without them kindOf
// would not recognise the two rows and would treat them as players.
FriendTabSearch::FriendTabSearch() {
    headerRow.setPlayerId(HEADER_ID);
    footerRow.setPlayerId(FOOTER_ID);
}

// The vector outlives the page, so it is emptied here and keeps no pointers into the store for the
// next page to find.
FriendTabSearch::~FriendTabSearch() {
    rows.clear();
}

// Builds the controls but fills no rows; that is left to updateData. The scroll bar is made from
// the list, so it exists only when the list does, and the other methods check both for null.
bool FriendTabSearch::initWithPlayer(UiAnime* pagePlayer) {
    if (!TabSubLayer::initWithPlayer(pagePlayer)) return false;
    pagePlayer->setPartVisible("ui_txt_friend_nobody", false);
    pagePlayer->makeButton("button_frienddata:close_id_1", [this](UiPart*) { clearSearch(); });
    pagePlayer->makeButton("button_frienddata:friend_searc_1", [this](UiPart*) { search(); });
    makeEditBox();
    list = createListLayer(this, new SearchSource(), engine::ScrollView::Direction::Vertical, pagePlayer);
    if (list) {
        list->setBounceable(false);
        scrollBar = ScrollBarView::createWithView(list, ScrollBarView::VERTICAL_TRACK);
    }
    pagePlayer->setPartVisible("anc_list_item", true);
    // These events concern the player's own picture, title or name, so a single cell is redrawn
    // and the scroll position stays as it is.
    for (const char* event : {GameEvent::UPDATE_PICTURE, GameEvent::UPDATE_TITLE_ID, GameEvent::UPDATE_USER_NAME}) {
        events_.addListener(event, [this](engine::EventCustom*) {
            if (list && size_t(ownRowIndex) < rows.size()) list->updateCellAtIndex(ownRowIndex);
        });
    }
    return true;
}

void FriendTabSearch::makeEditBox() {
    engine::Size size(120, 39);
    // The layout's placeholder part sets the width of the box when it is present; otherwise the
    // 120 above stands. The height is 39 either way.
    if (player_->hasPart("ui_dummy_systemfont_2"))
        size.width = float(CommonUtil::getPartWidth(player_, "ui_dummy_systemfont_2"));
    editBox = engine::EditBox::create(size, engine::Scale9Sprite::create("dummy.png"));
    editBox->setInputMode(engine::EditBoxInputMode::ASCII);
    editBox->setInputFlag(engine::EditBoxInputFlag::INITIAL_CAPS_ALL_CHARACTERS);
    editBox->setAnchorPoint({0, 0});
    editBox->setPosition({-4, -24});
    editBox->setMaxLength(FRIEND_CODE_LENGTH);
    editBox->setFont(engine::Label::GAME_FONT, 26);
    editBox->setFontColor(text_look::INK);
    editBox->setText(searchText);
    editBox->setPlaceholderFont(engine::Label::GAME_FONT, 26);
    editBox->setPlaceholderFontColor(text_look::INK);
    editBox->setPlaceHolder("");
    editBox->setContentSize(size);
    editBox->setDelegate(this);
    if (UiPart* holder = player_->spriteOfPart("systemfont_id")) holder->addChild(editBox);
}

// Keeps the text once editing ends. search() reads the box again itself, so it does not depend on
// this having run first.
void FriendTabSearch::editBoxEditingDidEnd(engine::EditBox* box) {
    searchText = box->getText();
}

// The box has to be emptied along with searchText, because search() copies the box's text back. No
// request is sent: with searchMode off, updateData shows the recommended players already in the
// store.
void FriendTabSearch::clearSearch() {
    searchText.clear();
    if (editBox) editBox->setText("");
    searchMode = false;
    updateData();
}

// searchMode is set before the request goes out, so the updateData run by the answer reads the
// search results and not the recommendations. The callback holds a weak reference, since the page
// may be gone by then; in that case it does nothing.
void FriendTabSearch::search() {
    if (editBox) searchText = editBox->getText();
    if (searchText.empty()) return;
    searchMode = true;
    HttpInfo::getInstance()->reqSearchFriend(
        [weak = weakSelf(this)](HttpData*) {
            if (engine::RefPtr<FriendTabSearch> self = weak.lock()) self->updateData();
        },
        searchText);
}

// Rebuilds the whole list from the store, so it has to run after any change to the maps it reads.
// With three recommended players and a connectType other than 1 the list holds header, three
// players and footer, five rows; with no recommendations and connectType 1 it is empty.
void FriendTabSearch::updateData() {
    rows.clear();
    FriendInfo* friends = FriendInfo::getInstance();
    if (searchMode) {
        for (const auto& [id, player] : friends->getSearchFriendDataMap()) rows.push_back(player.get());
        player_->setPartVisible("ui_txt_friend_nobody", friends->getSearchFriendDataMap().empty());
    } else {
        const auto& recommended = friends->getRecommendPlayerMap();
        if (!recommended.empty()) rows.push_back(&headerRow);
        for (const auto& [id, player] : recommended) rows.push_back(player.get());
        PlayerData* me = GameManager::getInstance()->getMyPlayerData();
        me->checkConnectState();
        // The footer leaves room under the last row for the account-link banner's place.
        if (me->connectType != 1) rows.push_back(&footerRow);
        // Hidden even when there are no recommendations: the notice belongs to a search without a
        // result and may still be showing from one.
        player_->setPartVisible("ui_txt_friend_nobody", false);
    }
    // The list must take over the new rows before the scroll bar is refreshed, as the bar follows
    // the list's content.
    if (list) list->reloadData();
    if (scrollBar) scrollBar->refresh();
    rowsChanged();
}

void FriendTabSearch::scrollViewDidScroll(engine::ScrollView*) {
    if (scrollBar) scrollBar->refresh();
}

// A tap that hit no button, or a cell whose index lies past the current rows, is ignored. The id
// is copied into a string because the refusal runs later, when the record behind `player` may
// already have been replaced.
void FriendTabSearch::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    const std::string button = takeTappedButton(cell);
    if (button.empty() || size_t(cell->getIdx()) >= rows.size()) return;
    SimplePlayerData* player = rows[size_t(cell->getIdx())];
    const std::string playerId = player->getPlayerId();
    if (button == "button_friend_application") {
        friendOffer(player, int(cell->getIdx()));
    } else if (button == "button_friend_approval_ok") {
        replyFriendOffer(playerId, true);
    } else if (button == "button_friend_approval_no") {
        askRefuseOffer(player, [this, playerId] { replyFriendOffer(playerId, false); });
    } else if (button == "button_dummy_prof_icon") {
        EventManager::dispatchProfileDialogEvent(playerId);
    }
}

// Changes just the cell on display and records nothing. When the row is next drawn, playerSetting
// decides the button again from the friend store.
void FriendTabSearch::disableOfferButton(int rowIndex) {
    if (!list) return;
    if (UiAnime* row = UiListBaseDialog::getDataSourcePlayer(list->cellAtIndex(rowIndex)))
        row->enabledButtonForce("button_friend_application", false);
}

// Runs in two steps: the server's answer picks a notice, and closing the notice for a sent offer
// records that offer. An answer that was not delivered ends it without a message and leaves the
// button enabled.
void FriendTabSearch::friendOffer(const SimplePlayerData* player, const int& rowIndex) {
    // A copy: the search answer or the offer list may replace the record before the notice closes.
    const SimplePlayerData target = *player;
    HttpInfo::getInstance()->reqSendOffer(
        [weak = weakSelf(this), target, rowIndex](HttpData* data) {
            if (!delivered(data)) return;
            // The notices and the offer record stand even when the page has gone with its dialog.
            engine::RefPtr<FriendTabSearch> self = weak.lock();
            switch (data->_systemResultCode) {
                // This refusal and the next concern the chosen player, so repeating the offer is
                // pointless and the button is disabled. The two limit cases further down leave it
                // enabled, and the offer can be tried again from the same row.
                case SERVER_FRIEND_ALREADY_OFFERED:
                    offerMessage("LS_MSG_ALREADY_FRIEND_OFFERED");
                    if (self) self->disableOfferButton(rowIndex);
                    return;
                case SERVER_FRIEND_NOT_FOUND:
                    offerMessage("LS_MSG_NOT_EXIST_FRIEND_DATA");
                    if (self) self->disableOfferButton(rowIndex);
                    return;
                case SERVER_FRIEND_LIMIT:
                    BaseDialog::openDialog(FriendUnableDialog::create(), nullptr, 0);
                    return;
                case SERVER_FRIEND_TARGET_LIMIT:
                    offerMessage("LS_MSG_OVER_TARGET_FRIEND_INFO_CNT");
                    return;
                default:
                    break;
            }
            BaseDialog::openDialog(
                FriendSendDialog::createWithData(&target),
                [weak, target, rowIndex](EResultCode) {
                    // The record goes in before the event is dispatched, so that a page refilling
                    // itself on the event finds the new offer. This happens when the notice
                    // closes, not when the answer comes.
                    FriendInfo::getInstance()->addFriendOfferData(target);
                    if (engine::RefPtr<FriendTabSearch> page = weak.lock()) page->disableOfferButton(rowIndex);
                    EventManager::dispatch(GameEvent::FRIEND_DIALOG_REFRESH_TAB_APPLICATION);
                },
                0);
        },
        target.getPlayerId());
}

// The leading :: selects the free function; without it the lookup would stop at this member, which
// takes two arguments. The page passes its own redraw as the callback, through a weak reference in
// case it has gone before the answer.
void FriendTabSearch::replyFriendOffer(const std::string& playerId, const bool& accept) {
    ::replyFriendOffer(playerId, accept, [weak = weakSelf(this)] {
        if (engine::RefPtr<FriendTabSearch> self = weak.lock()) self->updateData();
    });
}
