// How a gift or a reward was received: the received gift and its thank-you form, the get-all list, and the
// notice that an area key cannot be received yet, with the time left.
#include "Feature/Gift/GiftDialogs.h"

#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Core/LocalizedManager.h"
#include "Data/Info/PlayerInfo.h"
#include "Data/Info/PlayerTypes.h"
#include "Engine/Base/Readied.h"
#include "Engine/UI/EditBox.h"
#include "Feature/Gift/GiftRows.h"
#include "UI/NumberSpriteCell.h"
#include "Util/CommonUtil.h"
#include "Util/TextLook.h"

namespace {

// Shows received gifts: a single gift with its icon and amount, the form for sending thanks, the
// merged list of everything received, and the notice for a gift that must still wait.
// GiftBaseDialog does the shared filling and dispatches the event that fits a clover, ruby or coin
// gift; its subclasses change the layout, the buttons and the clover event through virtual
// methods. The get-all dialog merges the received gifts into a static list before its base is
// initialised, and its row source then reads that list by index.
bool isClover(int commodityId) {
    return commodityId == COMMODITY_CLOVER || commodityId == COMMODITY_ENDLESS_CLOVER_30 ||
           commodityId == COMMODITY_ENDLESS_CLOVER_60;
}

// The amount on the content's number place, as the reward pop-ups of the same project show it.
void showAmount(UiAnime* content, int amount) {
    // The layout's fixed-width number parts are hidden first, as the number cell added on the num
    // part replaces them. Contents differ in which widths they have, hence the hasPart() test.
    for (const char* part : {"num_set_right:num_6digit_1", "num_set_right:num_4digit_1", "num_set_right:num_2digit_1",
                             "num_set_right:num_1digit_1"})
        if (content->hasPart(part)) content->setPartVisible(part, false);
    if (UiPart* num = content->getNullPartSprite("num"))
        num->addChild(CommonUtil::MakeNumberSpriteCell(CommonUtil::NSC_RIGHT_9DIGIT, amount));
}

// The rows of the last get-all list, kept until the next one is made.
std::vector<std::unique_ptr<RewardData>>& receivedRows() {
    // Static because the row source has no link to the dialog and reads the rows by index.
    // Assigning a new list frees the old rows.
    static std::vector<std::unique_ptr<RewardData>> rows;
    return rows;
}

}  // namespace

// --- Rules --------------------------------------------------------------------------------------------------

std::vector<std::unique_ptr<RewardData>> giftrules::mergeReceived(
    const std::vector<GiftboxData*>& received, const std::function<void(int commodityId)>& onNewRow) {
    std::vector<std::unique_ptr<RewardData>> rows;
    for (const GiftboxData* gift : received) {
        RewardData* row = nullptr;
        for (auto& existing : rows) {
            // Rows are merged by commodity and parameter together: coins of 100 and 50 with the
            // same parameter become one row of 150, while the same commodity with another
            // parameter gets its own row. Rows keep the order in which their first gift came.
            if (existing->getCommodityId() == gift->commodityId && existing->getParamId() == gift->paramId) {
                row = existing.get();
                break;
            }
        }
        if (!row) {
            // A new row starts at 0, because the addition below runs for new and existing rows
            // alike and would otherwise count the first gift twice.
            rows.push_back(std::make_unique<RewardData>(gift->commodityId, gift->paramId, 0));
            row = rows.back().get();
            // Called once per new row and not per gift, so three merged coin gifts report coins
            // once. The callback may be empty.
            if (onNewRow) onNewRow(gift->commodityId);
        }
        row->setAmount(row->getAmount() + gift->number);
    }
    return rows;
}

int64_t giftrules::waitLimitTime(uint64_t intervalDate, int64_t now) {
    // Both times are in milliseconds. With 999 left, or with the date already past, the result is
    // 0; with 90500 left, getTimeFormat() is given 90 whole seconds.
    const int64_t left = int64_t(intervalDate) - now;
    return left < 1000 ? 0 : CommonUtil::getTimeFormat(left / 1000);
}

// --- The base -----------------------------------------------------------------------------------------------

UiAnime* GiftBaseDialog::getLayout() {
    const std::string name = getLayoutName();
    // Null covers a missing player, an empty layout name and a missing part, so callers need only
    // one test.
    if (!player_ || name.empty() || !player_->hasPart(name)) return nullptr;
    return player_->playerOfPart(name);
}

void GiftBaseDialog::dispatchPlayGetCloverEvent() {
    EventManager::dispatch(GameEvent::PLAY_GET_CLOVER);
}

bool GiftBaseDialog::initWithGiftData(const GiftboxData& gift) {
    // The gift is copied before BaseDialog::init(), so names and buttons chosen by gift_ can
    // already be answered during the base set-up, and the caller's object need not outlive the
    // dialog.
    gift_ = std::make_unique<GiftboxData>(gift);
    if (!BaseDialog::init()) return false;
    // Without a layout the icon and amount are skipped, but the dialog still opens and the events
    // below are still dispatched.
    if (UiAnime* content = getLayout()) {
        CommonUtil::changeItemIcon(content, "ui_gifticon", gift.commodityId, gift.paramId, true);
        showAmount(content, gift.number);
    }
    if (isClover(gift.commodityId)) {
        // A clover gift of the request kind dispatches nothing. The call is virtual, so
        // GiftGetPresentDialog sends its own clover event from here.
        if (gift.type != GiftRows::KIND_REQUEST) dispatchPlayGetCloverEvent();
    } else if (gift.commodityId == COMMODITY_RUBY) {
        EventManager::dispatch(GameEvent::PLAY_GET_RUBY);
    } else if (gift.commodityId == COMMODITY_COIN) {
        EventManager::dispatch(GameEvent::PLAY_GET_COIN);
    }
    return true;
}

// --- Received ------------------------------------------------------------------------------------------------

GiftGetDialog* GiftGetDialog::create(const GiftboxData& gift) {
    auto* dialog = new GiftGetDialog();
    dialog->gift_ = std::make_unique<GiftboxData>(gift);
    // A failed initialisation releases the new object and returns null; on success autorelease()
    // hands it over, so a caller that keeps the dialog must retain it.
    if (!dialog->initWithGiftData(gift)) {
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

std::string GiftGetDialog::getMotionName() {
    // The motion and the layout must be chosen by the same test, so that coins get both coin
    // versions. With no gift stored yet, the plain version is used.
    return gift_ && gift_->commodityId == COMMODITY_COIN ? "dlg_giftlist_get_coin" : "dlg_giftlist_get";
}

std::string GiftGetDialog::getLayoutName() {
    // The plain content is spelled with two l in the project.
    return gift_ && gift_->commodityId == COMMODITY_COIN ? "dlg_giftlist_get_coin" : "dlg_giftllist_get";
}

void GiftGetDialog::getButtonSettings(std::vector<ButtonResult>& rows) {
    // The row is given only a character pointer, so the text is kept in a member; the pointer of a
    // local string would dangle once this method returned.
    layoutName_ = getLayoutName();
    rows.push_back({layoutName_.c_str(), "button_common:ok_1", RESULT_OK});
}

void GiftGetDialog::closed() {
    // Dispatched on closing whichever gift was shown, so that listeners can carry on after the
    // pop-up.
    EventManager::dispatch(GameEvent::CLOSE_DIALOG_GIFT_GET);
}

GiftGetPresentDialog* GiftGetPresentDialog::create(const GiftboxData& gift) {
    return engine::readied(new GiftGetPresentDialog(), &GiftGetPresentDialog::initWithGiftData, gift);
}

void GiftGetPresentDialog::getButtonSettings(std::vector<ButtonResult>& rows) {
    rows.push_back({"dlg_giftlist_getsend", "button_all:send_1", RESULT_OK});
    // Both send buttons give the same result, so the caller cannot tell them apart;
    // initWithGiftData() hides this second one.
    rows.push_back({"dlg_giftlist_getsend", "button_all:send_2", RESULT_OK});
    rows.push_back({"dlg_giftlist_getsend", "button_common:cancel_1", RESULT_CANCEL});
}

void GiftGetPresentDialog::dispatchPlayGetCloverEvent() {
    EventManager::dispatch(GameEvent::PLAY_GET_CLOVER2);
}

bool GiftGetPresentDialog::initWithGiftData(const GiftboxData& gift) {
    // The base fills the icon and amount and dispatches the gift's event; only the sender's
    // picture and the message are added here.
    if (!GiftBaseDialog::initWithGiftData(gift)) return false;
    UiAnime* content = getLayout();
    // Without the content there is nothing to fill, but the base is ready, so this still counts as
    // success.
    if (!content) return true;
    GiftRows::showSenderPicture(content, gift);
    engine::EditBox* name = CommonUtil::MakeEditBox(
        GiftRows::formatted("LS_MSG_FORMAT_GIFT_REPAYMENT_0", gift.displayName), {0, 0.5f}, 22, text_look::INK);
    // Only the width is fixed, at 330; the height stays as MakeEditBox() made it.
    name->setContentSize({330, name->getContentSize().height});
    content->addChildNode("systemfont_1", name);
    content->addChildNode("systemfont_2", CommonUtil::MakeLabel(getLocalizedString("LS_MSG_FORMAT_GIFT_REPAYMENT_1"),
                                                                {0, 0.5f}, 22, text_look::INK));
    content->setPartVisible("button_all:send_2", false);
    return true;
}

// --- Everything received -----------------------------------------------------------------------------------

GiftGetAllDialog* GiftGetAllDialog::create() {
    return engine::createWithInit<GiftGetAllDialog>();
}

bool GiftGetAllDialog::init() {
    // The rows are merged before the base initialisation, because the row source takes its count
    // from them. For clover, ruby and coins the callback also asks for the displayed totals to be
    // updated, once for each merged row.
    receivedRows() = giftrules::mergeReceived(PlayerInfo::getInstance()->getReceivedGiftList(), [](int commodityId) {
        if (isClover(commodityId))
            EventManager::dispatch(GameEvent::UPDATE_CLOVER);
        else if (commodityId == COMMODITY_RUBY)
            EventManager::dispatch(GameEvent::UPDATE_RUBY);
        else if (commodityId == COMMODITY_COIN)
            EventManager::dispatch(GameEvent::UPDATE_COIN);
    });
    if (!UiListBaseDialog::init()) return false;
    if (list_) {
        // A few rows take a panel of their height, the OK under them.
        fitPanelToRows(player_->playerOfPart("dlg_giftget_list:dlg_giftget_l_1"), 1, {}, {"button_common:close2_1"});
        scrollBar_ = ScrollBarView::createWithView(list_, ScrollBarView::VERTICAL_TRACK);
    }
    return true;
}

ListLayer* GiftGetAllDialog::makeListLayer() {
    UiAnime* anchor = player_ ? player_->playerOfPart("dlg_giftget_list:dlg_giftget_l_1") : nullptr;
    // No list can be placed without its anchor part; init() then skips the panel fitting and the
    // scroll bar.
    if (!anchor) return nullptr;
    ListLayer* list =
        createListLayer(this, new GiftGetListDataSource(), engine::ScrollView::Direction::Vertical, anchor);
    if (!list) return nullptr;
    list->setBounceable(false);
    return list;
}

ssize_t GiftGetListDataSource::numberOfCellsInTableView(engine::TableView*) {
    return ssize_t(receivedRows().size());
}

void GiftGetListDataSource::playerSetting(UiAnime* player, ssize_t index) {
    // at() throws on an index outside the list, so the index must come from the count returned
    // above.
    const RewardData& row = *receivedRows().at(size_t(index));
    CommonUtil::changeItemIcon(player, "ui_gifticon_coin", row.getCommodityId(), row.getParamId(), true);
    if (engine::AnimePlayer* digits = player->getNestedPlayer("num_set_right:num_6digit_1", true))
        CommonUtil::SetNumberCellRight(digits, row.getAmount(), NumberSprite::TYPE_4);
}

// --- Questions and refusals -------------------------------------------------------------------------------

void GiftNoticeDialog::getButtonSettings(std::vector<ButtonResult>& rows) {
    rows.push_back({buttonLayout_, "button_common:ok_1", RESULT_OK});
    // OK is there in both cases; a dialog that asks a question gets a cancel button as well.
    if (asks_) rows.push_back({buttonLayout_, "button_common:cancel_1", RESULT_CANCEL});
}

GiftFailBridgeWaitLimitDialog* GiftFailBridgeWaitLimitDialog::createWithGiftboxSeq(uint64_t giftboxSeq) {
    return engine::readied(new GiftFailBridgeWaitLimitDialog(), &GiftFailBridgeWaitLimitDialog::initWithGiftboxSeq,
                           giftboxSeq);
}

BeginnerGiftFailBridgeWaitLimitDialog* BeginnerGiftFailBridgeWaitLimitDialog::createWithGiftboxSeq(
    uint64_t giftboxSeq) {
    return engine::readied(new BeginnerGiftFailBridgeWaitLimitDialog(),
                           &BeginnerGiftFailBridgeWaitLimitDialog::initWithGiftboxSeq, giftboxSeq);
}

bool GiftFailBridgeWaitLimitDialog::initWithGiftboxSeq(uint64_t giftboxSeq) {
    if (!BaseDialog::init()) return false;
    // The content part has the same name as the motion, so a subclass that changes the motion name
    // also changes which part is filled.
    const std::string motion = getMotionName();
    UiAnime* content = player_ && player_->hasPart(motion) ? player_->playerOfPart(motion) : nullptr;
    if (!content) return true;
    const GiftboxFailData* fail = PlayerInfo::getInstance()->getReceiveFailGiftData(giftboxSeq);
    // With no record of the refusal, or with no date in it, there is no time to show, so the
    // caption and the number are both hidden and the notice opens without them.
    if (!fail || fail->intervalDate == 0) {
        content->setPartVisible("ui_txt_time_bridge", false);
        content->setPartVisible("num_time:num_time_friend_1", false);
        return true;
    }
    const int64_t now = GameManager::getInstance()->getRealCurrentTimeInMillisec();
    if (content->hasPart("num_time:num_time_friend_1")) {
        UiAnime* place = content->playerOfPart("num_time:num_time_friend_1");
        timeCell_ = CommonUtil::SetNumberSpriteCell(place, CommonUtil::NSC_TIME_MISSION, 0);
        if (timeCell_) {
            timeCell_->minDigits = 6;
            timeCell_->setVisible(true);
            // The remaining time is worked out from the clock read above, and a wait that has run
            // out or has less than a second left shows as 0.
            timeCell_->setNumber(int(giftrules::waitLimitTime(fail->intervalDate, now)));
        }
    }
    return true;
}
