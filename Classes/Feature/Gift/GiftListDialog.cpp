// The gift box: the list of gifts, receiving one or all through the server, replies and thank-you clovers, and
// the notice of each outcome.
#include "Feature/Gift/GiftListDialog.h"

#include <set>

#include "Core/CommodityId.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Core/LocalizedManager.h"
#include "Core/TutorialManager.h"
#include "Data/Info/FriendInfo.h"
#include "Data/Info/MapInfo.h"
#include "Data/Info/MipoInfo.h"
#include "Data/Info/NoticeInfo.h"
#include "Data/Info/PlayerTypes.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/EditBox.h"
#include "Feature/Collection/PowerUpDialog.h"
#include "Feature/Friend/PresentDoneDialogs.h"
#include "Feature/Gift/GiftDialogs.h"
#include "Feature/Gift/GiftRows.h"
#include "Feature/Notice/UpdateDialog.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "Platform/HalvexSdkInterface.h"
#include "UI/CommonDialog.h"
#include "Util/CommonUtil.h"
#include "Util/TextLook.h"

namespace {

constexpr float TITLE_WIDTH = 230;
// The side of a gift icon's canvas in its atlas.
constexpr float ICON_CANVAS = 80;
// Rows an empty box keeps for its picture and line.
constexpr int EMPTY_ROWS = 3;

// The list the rows show; it belongs to the player's gift box, which empties it with the box.
const std::vector<GiftboxData*>* shownList = nullptr;

// Requests with their own send button are not counted here. This test decides who may get a
// thank-you, both after a single gift and in the pass of get-all.
bool fromFriend(const GiftboxData& gift) {
    return gift.type == GiftRows::KIND_FRIEND_PRESENT || gift.type == GiftRows::KIND_REPLY_REQUEST;
}

// An id without a master record gives an empty name, so a row can ask for the name whatever its
// gift is.
std::string pieceNameOf(int mipoId) {
    const MipoMast* mast = GameManager::getInstance()->getMipoInfo()->getMipoMast(mipoId);
    return mast ? mast->mipoName : std::string();
}

}  // namespace

// --- Rows ------------------------------------------------------------------------------------------------

ssize_t GiftListDataSource::numberOfCellsInTableView(engine::TableView*) {
    // The pointer is null until a dialog's init has set it, and the count is then read from the
    // player's own list rather than from a copy.
    return shownList ? ssize_t(shownList->size()) : 0;
}

// A request row keeps the send button and shows neither icon nor amount; any other row keeps the
// get button, which is enabled by the gift's receivable flag. That flag is what onGetGiftFail
// clears to switch off refused keys.
void GiftListDataSource::playerSetting(UiAnime* player, ssize_t index) {
    const GiftboxData& gift = *shownList->at(size_t(index));
    const bool request = gift.type == GiftRows::KIND_REQUEST;
    if (request) {
        player->setPartVisible("button_all:get_1", false);
    } else {
        player->setPartVisible("button_all:send_1", false);
        player->enabledButton("button_all:get_1", gift.getReceivable());
    }

    const int64_t now = GameManager::getInstance()->getRealCurrentTimeInMillisec();
    player->addChildNode("systemfont_4", CommonUtil::MakeLabel(GiftRows::timeLeftText(gift.limitDate, now), {1, 0.5f},
                                                               18, text_look::INK));

    // The piece's picture is a named child, taken off before the gift's kind is looked at, so that
    // a picture put there by an earlier setting cannot lie over another gift's icon or be added
    // twice.
    player->removeChildNodeByName("ui_gifticon", "piece");
    if (request) {
        player->setPartVisible("ui_gifticon", false);
    } else if (gift.commodityId == COMMODITY_PIECE) {
        player->changeNullPart("ui_gifticon");
        // The scale is 80 divided by the picture's width: 160 wide gives 0.5, 40 wide gives 2. A
        // width of zero would divide by zero, so such a picture keeps its own scale. Without a
        // sprite the slot simply gets no child.
        if (engine::Sprite* piece = Mipo::makeMipoSpriteWithDirection(gift.mipoId, true)) {
            // The piece's picture takes an icon's canvas, so that it fills the slot as the other gifts' icons do.
            if (piece->getContentSize().width > 0) piece->setScale(ICON_CANVAS / piece->getContentSize().width);
            player->addChildNodeByName("ui_gifticon", piece, 0, "piece");
        }
    } else {
        CommonUtil::changeItemIcon(player, "ui_gifticon", gift.commodityId, gift.paramId, false);
    }
    player->setPartVisible("ui_medal_dummy", false);
    GiftRows::showSenderPicture(player, gift);

    const auto [title, second] = GiftRows::texts(gift, pieceNameOf(gift.mipoId));
    // A long title is cut at the button.
    engine::EditBox* box = CommonUtil::MakeEditBox(title, {0, 0.5f}, 18, text_look::INK);
    box->setContentSize({TITLE_WIDTH, box->getContentSize().height});
    player->addChildNode("systemfont_1", box);
    player->addChildNode("systemfont_2", CommonUtil::MakeLabel(second, {0, 0.5f}, 18, text_look::INK));
    if (!request)
        player->addChildNode("systemfont_3",
                             CommonUtil::MakeLabel(GiftRows::amountText(gift), {0, 0.5f}, 18, text_look::INK));
}

// --- The dialog ------------------------------------------------------------------------------------------

GiftListDialog* GiftListDialog::create() {
    return engine::createWithInit<GiftListDialog>();
}

// Before any dialog has set the list this returns a shared empty one, so callers need no null
// test. The reference leads into the player's gift box and its rows change with the box, so take
// it afresh after a fetch instead of keeping it.
const std::vector<GiftboxData*>& GiftListDialog::getShownList() {
    static const std::vector<GiftboxData*> none;
    return shownList ? *shownList : none;
}

bool GiftListDialog::init() {
    GiftRows::loadPictures();
    // The list must be set before the base init: makeListLayer calls askForRowPictures, which
    // walks shownList without a null test.
    shownList = &PlayerInfo::getInstance()->getGiftList();
    if (!UiListBaseDialog::init()) return false;
    UiAnime* layout = player_->playerOfPart(LAYOUT);
    if (layout) {
        // Both parts of the empty-box picture start hidden; updateListData decides about them once
        // the dialog has opened.
        layout->setPartVisible("ui_txt_giftbox_empty", false);
        layout->setPartVisible("ui_img_fail", false);
        UiPart* all = layout->makeButton(
            "button_all:get_all",
            [this](UiPart*) {
                if (!isTapable()) return;
                // The player data is asked first, so a box with nothing to take gets its refusal
                // without a question or a request. The same notice is used again when the server's
                // answer leaves the received list empty.
                if (!PlayerInfo::getInstance()->checkGetGiftAll()) {
                    openDialogToFront(GiftFailGetAllDialog::create(), nullptr);
                    return;
                }
                openDialogToFront(GiftAskGetAllDialog::create(), [this](EResultCode code) {
                    if (code == RESULT_OK) reqGetGiftAll();
                });
            },
            true, false);
        if (all) buttons_.push_back(all);
    }
    // Every change of the box reaches the rows through this event: receiving one gift, replying
    // and refetching all end by dispatching it, and none of them rebuilds the rows itself.
    events_.addListener(GameEvent::UPDATE_GIFT_BOX, [this](engine::EventCustom*) { updateListData(); });
    return true;
}

// Returns null when the layout is missing, which is why the other methods test list_ before they
// use it.
ListLayer* GiftListDialog::makeListLayer() {
    UiAnime* layout = player_ ? player_->playerOfPart(LAYOUT) : nullptr;
    if (!layout) return nullptr;
    askForRowPictures();
    ListLayer* list = createListLayer(this, new GiftListDataSource(), engine::ScrollView::Direction::Vertical, layout);
    if (!list) return nullptr;
    list->setBounceable(false);
    scrollBar_ = ScrollBarView::createWithView(list, ScrollBarView::VERTICAL_TRACK);
    return list;
}

// The rows are built before the tutorial starts, because getTutorialFocusPart looks for its button
// in a row of the list.
void GiftListDialog::opened() {
    updateListData();
    setTapable(true);
    TutorialManager* tutorial = TutorialManager::getInstance();
    if (tutorial->isPlaying()) playTutorial(tutorial->getStartedTutorialId());
}

// Besides redrawing, this empties the records of received and refused gifts. A notice that reads
// them, such as get-all's list or a key's waiting time, must therefore be made before
// UPDATE_GIFT_BOX is dispatched.
void GiftListDialog::updateListData() {
    PlayerInfo* players = PlayerInfo::getInstance();
    players->clearReceivedGiftList();
    players->clearReceiveFailGiftList();
    shownList = &players->getGiftList();
    askForRowPictures();
    if (UiAnime* layout = player_ ? player_->playerOfPart(LAYOUT) : nullptr) {
        layout->setPartVisible("ui_txt_giftbox_empty", shownList->empty());
        layout->setPartVisible("ui_img_fail", shownList->empty());
    }
    if (!list_) return;
    // The rows in view stay where they were when rows above them go.
    const engine::Vec2 offset = list_->getContentOffset();
    // The old height has to be read before updateData, which lays the content out anew.
    const float height = list_->getContainer()->getContentSize().height;
    list_->updateData();
    const float newHeight = list_->getContainer()->getContentSize().height;
    // The sum of offset and height stays the same, which holds the content's top edge in place.
    // With a height of 1000 and an offset of -300 the edge is at 700; after one row of 100 goes,
    // the offset becomes -300 + (1000 - 900) = -200, and -200 + 900 is 700 again.
    list_->setContentOffset({offset.x, offset.y + (height - newHeight)}, false);
    if (scrollBar_) scrollBar_->refresh();
    // A few gifts take a panel of their rows, as often as gifts come and go; an empty box keeps the room of its
    // picture and line, in the middle of the rows' place.
    fitListPanelToRows(
        list_, player_, EMPTY_ROWS,
        {{player_->playerOfPart(LAYOUT), {"panel"}, {"button_all:get_all"}, {"ui_img_fail", "ui_txt_giftbox_empty"}}});
}

// Runs when the list is made and again at each update. The set askedPictures_ remembers every file
// already asked for, so a later call asks only for pictures that new gifts bring. shownList must
// not be null here.
void GiftListDialog::askForRowPictures() {
    engine::AnimeDataStore& projects = engine::AnimeDataStore::getInstance();
    std::vector<std::string> files = projects.getTextures(getDataKey());
    for (const std::string& file : projects.getTextures(Mipo::CH_ALL_DATA_KEY)) files.push_back(file);
    for (const GiftboxData* gift : *shownList) {
        for (int id : GiftRows::piecesShown(*gift)) files.push_back(ResourcesManager::mipoFile(id));
    }
    for (const std::string& file : files) {
        if (askedPictures_.insert(file).second) ResourcesManager::askForPicture(file, rowPictures_);
    }
}

void GiftListDialog::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    auto* row = static_cast<ListViewCell*>(cell);
    const std::string hit = row->tappedButton;
    // The hit is cleared before the checks below, so a tap that is ignored now cannot be taken for
    // a hit at the next touch of the same cell.
    row->tappedButton.clear();
    if (!isTapable() || !shownList) return;
    const ssize_t index = cell->getIdx();
    // The cell's index may be older than the list, which can have become shorter since the row was
    // drawn.
    if (index < 0 || size_t(index) >= shownList->size()) return;
    // A copy: the box is emptied by the next fetch while notices about this gift are still open.
    const GiftboxData gift = *shownList->at(size_t(index));
    if (hit == "button_all:get_1") {
        // During the first map's tutorial the get button works for special gifts only, the same
        // kind that getTutorialFocusPart looks for first.
        if (TutorialManager::getInstance()->isPlaying(TutorialManager::TUTORIAL_MAP_FIRST) &&
            gift.type != GiftRows::KIND_SPECIAL)
            return;
        onGetTapped(gift);
    } else if (hit == "button_all:send_1") {
        onSendTapped(gift);
    }
}

// Taps are switched off first, so that a second tap cannot send another request while this one
// runs. A refusal the player data already knows takes the same way to its notice as one from the
// server, but without a request.
void GiftListDialog::onGetTapped(const GiftboxData& gift) {
    setTapable(false);
    PlayerInfo* players = PlayerInfo::getInstance();
    const EGiftResultCode local = players->checkGetGiftResultCode(gift.giftboxSeq);
    if (local != EGiftResultCode::RECEIVABLE) {
        onGetGiftFail(gift, local);
        return;
    }
    if (TutorialManager::getInstance()->isPlaying()) EventManager::dispatch(GameEvent::BUTTON_TAP_CALLBACK);
    // A power-up needs a piece chosen before the request is sent, so it leaves the common path
    // here, after the local check, and has its own handling of the answer.
    if (gift.commodityId == COMMODITY_POWERUP) {
        receivePowerUp(gift);
        return;
    }
    // The answer may come after the list was closed. The callback's RefPtr keeps the dialog alive
    // until then, and the gift is captured by value because the caller's copy is gone by that
    // time. The other requests here follow the same pattern.
    engine::RefPtr<GiftListDialog> self(this);
    players->reqGetGift(
        [self, gift](EGiftResultCode code) {
            if (code == EGiftResultCode::RECEIVABLE) {
                self->onGetGiftSucceed(gift, [](EResultCode) { EventManager::dispatch(GameEvent::UPDATE_GIFT_BOX); });
                return;
            }
            // The wait-limit notices read the refusal record, so they are made before it goes.
            self->onGetGiftFail(gift, code);
            PlayerInfo::getInstance()->clearReceiveFailGiftList();
        },
        gift.giftboxSeq);
}

// The reply is sent after the request gift's own answer. A request's kind does not pass
// fromFriend, so reqReplyGift takes its second path, where the send type picks the notice. The
// rows are updated when that notice closes.
void GiftListDialog::onSendTapped(const GiftboxData& gift) {
    setTapable(false);
    engine::RefPtr<GiftListDialog> self(this);
    PlayerInfo::getInstance()->reqGetGift(
        [self, gift](EGiftResultCode) {
            self->reqReplyGift(gift, [](EResultCode) { EventManager::dispatch(GameEvent::UPDATE_GIFT_BOX); });
        },
        gift.giftboxSeq);
}

void GiftListDialog::receivePowerUp(const GiftboxData& gift) {
    // The gift carries the piece chosen in the list; closing the list leaves the gift in the box.
    engine::RefPtr<GiftListDialog> self(this);
    openDialogToFront(PowerUpDialog::create(), [self, gift](EResultCode code) {
        if (code != RESULT_OK) {
            self->setTapable(true);
            return;
        }
        // The chosen piece is not passed along: onPowerUpReceived reads its id from the player
        // data, so nothing may reset that id before the answer has been handled.
        PlayerInfo::getInstance()->reqGetGift(
            [self, gift](EGiftResultCode result) { self->onPowerUpReceived(gift, result); }, gift.giftboxSeq);
    });
}

// Both outcomes end alike: the chosen piece is reset to 0, PLUS_BTN_ENABLE is dispatched and taps
// come back. After a refusal this happens at once, after a success only when the piece's display
// has closed.
void GiftListDialog::onPowerUpReceived(const GiftboxData& gift, EGiftResultCode code) {
    PlayerInfo* players = PlayerInfo::getInstance();
    if (code != EGiftResultCode::RECEIVABLE) {
        // The refusal must not stay behind, or the next gift received would be told as refused.
        players->clearReceiveFailGiftList();
        players->setPowerupMipoId(0);
        EventManager::dispatch(GameEvent::PLUS_BTN_ENABLE);
        setTapable(true);
        return;
    }
    setTapable(false);
    (void)gift;
    // The piece's raised skill is shown first; the box refreshes after it.
    engine::RefPtr<GiftListDialog> self(this);
    CommonUtil::onPowerupMipoSucceed(this, players->getPowerupMipoId(), [self](EResultCode) {
        PlayerInfo::getInstance()->setPowerupMipoId(0);
        EventManager::dispatch(GameEvent::UPDATE_GIFT_BOX);
        EventManager::dispatch(GameEvent::PLUS_BTN_ENABLE);
        self->setTapable(true);
    });
}

// A friend's map key can be answered without a further check, a friend's clover only while
// checkPresentClover allows it, and anything else not at all. onGetAllAnswered applies the same
// conditions in its loop, so a change here belongs there too.
bool GiftListDialog::isGiftReplayable(const GiftboxData& gift) {
    if (!fromFriend(gift)) return false;
    if (gift.commodityId == COMMODITY_MAP_KEY) return true;
    return gift.commodityId == COMMODITY_CLOVER && FriendInfo::getInstance()->checkPresentClover(gift.sendPlayerId);
}

// Whichever notice is shown, `done` is handed on to the last step. If the player chooses to reply,
// it waits for the reply's own notice; otherwise it runs when the first notice closes.
void GiftListDialog::onGetGiftSucceed(const GiftboxData& gift, const Done& done) {
    HalvexSdkInterface::SetLastEventReason("礼物获取");
    if (isGiftReplayable(gift)) {
        engine::RefPtr<GiftListDialog> self(this);
        openNotice(GiftGetPresentDialog::create(gift), [self, gift, done](EResultCode code) {
            if (code == RESULT_OK) {
                self->reqReplyGift(gift, done);
            } else if (done) {
                done(code);
            }
        });
        return;
    }
    if (gift.commodityId == COMMODITY_PIECE) {
        CommonUtil::onGetMipoCommon(this, gift.mipoId, done);
        return;
    }
    openNotice(GiftGetDialog::create(gift), done);
}

// Codes with a notice of their own are tested before the commodity, so an expired clover is told
// as expired and not as a clover limit. For most commodities the code then no longer matters; only
// map keys are told apart by it again. Returns whether a notice was opened.
bool GiftListDialog::onGetGiftFail(const GiftboxData& gift, EGiftResultCode code) {
    BaseWnd* notice = nullptr;
    ResultCallback then;
    const int commodity = gift.commodityId;
    if (code == EGiftResultCode::MAINTENANCE_BEFORE_END) {
        notice = MaintenanceBeforeDialog::create();
    } else if (code == EGiftResultCode::BOOK_RELEASED) {
        notice = AfterReleasingMipoBookDialog::create();
    } else if (code == EGiftResultCode::EXPIRED) {
        openExpiredDialog();
        return true;
    } else if (isBeforeItemCommodity(commodity) || isPuzzleItemCommodity(commodity)) {
        notice = GiftFailGetItemDialog::create();
    } else if (commodity == COMMODITY_ENDLESS_CLOVER_30 || commodity == COMMODITY_ENDLESS_CLOVER_60) {
        notice = GiftFailGetCloverEndlessDialog::create();
    } else if (commodity == COMMODITY_CLOVER) {
        notice = GiftFailGetCloverDialog::create();
    } else if (commodity == COMMODITY_MAP_KEY) {
        // Keys refused as already open or as too many switch off every other key of the same kind at once.
        auto disableKeys = [this](bool (GiftboxData::*which)() const) {
            // The flag is set on the box's own gifts, not on the copy passed in, so the redraw
            // below shows their get buttons disabled. The tapped key is included if it passes the
            // same test.
            for (GiftboxData* other : getShownList())
                if ((other->*which)()) other->setReceivable(false);
            if (list_) list_->updateData();
        };
        if (code == EGiftResultCode::MAP_ALREADY_UNLOCKED) {
            notice = GiftFailBridgeUnlockedDialog::create();
            disableKeys(&GiftboxData::isUnlockedAreaKey);
        } else if (code == EGiftResultCode::OVER_LIMIT) {
            notice = GiftFailBridgeOverflowDialog::create();
            disableKeys(&GiftboxData::isOverflowAreaKey);
        } else if (code == EGiftResultCode::MAP_KEY_WAIT || code == EGiftResultCode::MAP_KEY_WAIT_2) {
            // For a map key paramId is the map's id. An allow flag of 1 picks the notice for maps
            // that a video may open; any other value, or a map without a record, gets the plain
            // one.
            const MapMast* map = GameManager::getInstance()->getMapInfo()->getMapMast(gift.paramId);
            if (map && map->mapUnlockVideoAllowFlag == 1)
                notice = BeginnerGiftFailBridgeWaitLimitDialog::createWithGiftboxSeq(gift.giftboxSeq);
            else
                notice = GiftFailBridgeWaitLimitDialog::createWithGiftboxSeq(gift.giftboxSeq);
        }
    }
    if (!notice) {
        // A refusal without a notice of its own: the list is usable again and shows the box as it is.
        setTapable(true);
        return false;
    }
    openNotice(notice, std::move(then));
    return true;
}

void GiftListDialog::openExpiredDialog() {
    engine::RefPtr<GiftListDialog> self(this);
    openNotice(CommonDialog::createWithMessage(getLocalizedString("LS_MSG_GIFT_EXPIRED"),
                                               getLocalizedString("LS_TEXT_GIFT_BOX"), CommonDialog::TYPE_CLOSE),
               [self](EResultCode) {
                   // Taps stay off until the fresh box has arrived. refetch dispatches the update
                   // before it calls back, so the expired gift's old row can no longer be tapped
                   // when they return.
                   self->setTapable(false);
                   self->refetch([self] { self->setTapable(true); });
               });
}

void GiftListDialog::reqReplyGift(const GiftboxData& gift, const Done& done) {
    engine::RefPtr<GiftListDialog> self(this);
    FriendInfo* friends = FriendInfo::getInstance();
    // A clover from a friend is answered with a clover to the sender. Everything else, map keys
    // and requests included, goes through FriendInfo's general reply, which reports what kind of
    // thing was sent.
    if (gift.commodityId == COMMODITY_CLOVER && fromFriend(gift)) {
        friends->reqPresentCloverAsReply(
            gift.sendPlayerId, [self, done] { self->openNotice(CloverReplyDoneDialog::create(), done); }, true);
        return;
    }
    friends->reqReplyGift(gift, [self, done](PlayerToPlayerSendData::ESendType sendType) {
        const bool key = sendType == PlayerToPlayerSendData::REPLY_REQUEST_MAP_UNLOCK;
        // The two dialogs are different classes, so the conditional needs both pointers cast to
        // their common base.
        self->openNotice(key ? static_cast<BaseWnd*>(MapUnlockReplyDoneDialog::create())
                             : static_cast<BaseWnd*>(CloverReplyDoneDialog::create()),
                         done);
    });
}

void GiftListDialog::reqGetGiftAll() {
    setTapable(false);
    engine::RefPtr<GiftListDialog> self(this);
    // The callback ignores the response itself; onGetAllAnswered reads the outcome from the
    // player's received list.
    PlayerInfo::getInstance()->reqGetGiftAll([self](HttpData*) { self->onGetAllAnswered(); });
}

void GiftListDialog::onGetAllAnswered() {
    engine::RefPtr<GiftListDialog> self(this);
    // The refetch waits until the notice is closed, because the update it dispatches empties the
    // received list that the loop and the get-all notice work from.
    auto thenRefetch = [self](EResultCode) { self->refetch(nullptr); };
    const std::vector<GiftboxData*>& received = PlayerInfo::getInstance()->getReceivedGiftList();
    if (received.empty()) {
        openNotice(GiftFailGetAllDialog::create(), thenRefetch);
        return;
    }
    // Each friend gets at most one thank-you clover for a pass, however many gifts came from them.
    std::set<std::string> answered;
    FriendInfo* friends = FriendInfo::getInstance();
    for (const GiftboxData* gift : received) {
        // A sender is noted only after a reply has gone out. If a friend's clover may not be
        // answered but a key from the same friend follows, the key still earns the reply; two keys
        // and a clover from one friend earn one.
        if (!fromFriend(*gift) || answered.count(gift->sendPlayerId)) continue;
        const bool key = gift->commodityId == COMMODITY_MAP_KEY;
        const bool clover = gift->commodityId == COMMODITY_CLOVER && friends->checkPresentClover(gift->sendPlayerId);
        if (!key && !clover) continue;
        friends->reqPresentCloverAsReply(gift->sendPlayerId, nullptr, false);
        answered.insert(gift->sendPlayerId);
    }
    openNotice(GiftGetAllDialog::create(), thenRefetch);
}

// Taps are restored before `done` runs, since a handler such as the one for expired gifts switches
// them off again for its refetch.
void GiftListDialog::openNotice(BaseWnd* notice, ResultCallback done) {
    if (!notice) {
        // A notice that could not be made answers as if closed without a choice: no reply goes to a friend unseen.
        setTapable(true);
        if (done) done(RESULT_CANCEL);
        return;
    }
    openDialogToFront(notice, std::move(done));
}

// The update event goes out before `then`, so the continuation finds the rows already rebuilt. An
// empty `then` is allowed, as after get-all.
void GiftListDialog::refetch(std::function<void()> then) {
    engine::RefPtr<GiftListDialog> self(this);
    PlayerInfo::getInstance()->reqGetGiftboxList([self, then = std::move(then)](HttpData*) {
        EventManager::dispatch(GameEvent::UPDATE_GIFT_BOX);
        if (then) then();
    });
}

void GiftListDialog::setUpButtonTutorial(int step) {
    if (step != TutorialManager::TUTORIAL_GIFT_GET) return;
    engine::RefPtr<GiftListDialog> self(this);
    events_.addListener(
        GameEvent::CLOSE_DIALOG_GIFT_GET,
        [self](engine::EventCustom*) {
            // The tutorial's id is read when the event arrives, not at set-up, so the step played
            // is the one current after the gift's dialog has closed.
            TutorialManager* tutorial = TutorialManager::getInstance();
            if (tutorial->isPlaying()) self->playTutorial(tutorial->getStartedTutorialId());
        },
        true);
}

// `kind` is set before any return, so the caller gets a value even with a null part. For rows of
// the kinds present, special, special, the result is the get button of row 1.
UiPart* GiftListDialog::getTutorialFocusPart(int step, int& kind) {
    kind = FOCUS_ANIME_MIDDLE;
    if (step == TUTORIAL_CLOSE) return player_ ? player_->spriteOfPart("button_common:close2_1") : nullptr;
    if (step != TutorialManager::TUTORIAL_GIFT_GET || !list_) return nullptr;
    const std::vector<GiftboxData*>& rows = getShownList();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i]->type != GiftRows::KIND_SPECIAL) continue;
        // The first special gift decides: if its row has no player, the result is null and the
        // search does not go on to other rows.
        UiAnime* row = getDataSourcePlayer(ssize_t(i));
        return row ? row->spriteOfPart("button_all:get_1") : nullptr;
    }
    // Without a special gift the tutorial points at the list's first get button, if any.
    UiAnime* first = rows.empty() ? nullptr : getDataSourcePlayer(ssize_t(0));
    return first ? first->spriteOfPart("button_all:get_1") : nullptr;
}
