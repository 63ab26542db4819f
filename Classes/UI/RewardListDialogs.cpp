// The reward-list pop-ups: their row sources over the two shared stores, the list placed in the panel, and one
// dialog per kind, from rewards just received to a reward bag's contents.
#include "UI/RewardListDialogs.h"

#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Core/LocalizedManager.h"
#include "Core/Printed.h"
#include "Data/Info/EventData.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/EventStageInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/PlayerTypes.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Base/Readied.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "UI/MipoPicture.h"
#include "UI/NumberSprite.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"
#include "Util/TextLook.h"

namespace reward_list {

// The vector is built on the first call and given out by reference, so an init replaces all rows
// with one assignment and the data sources read that same vector. Only the pointers are copied,
// and each row fill follows them again, so the records are needed well after init has returned.
std::vector<RewardData*>& rewardStore() {
    static std::vector<RewardData*> store;
    return store;
}

// Holds copies, so unlike the other store the caller's list may go as soon as the dialog is made.
std::vector<RewardBagData>& rewardBagStore() {
    static std::vector<RewardBagData> store;
    return store;
}

}  // namespace reward_list

namespace {

constexpr const char* ICON_PART = "ui_gifticon_coin";
constexpr const char* AMOUNT_PART = "num_set_right:num_6digit_1";

// Compares with the last event's id, asked for anew on each call.
bool isEventPoint(int commodityId) {
    const std::string eventId = GameManager::getInstance()->getGameData()->getLastEventId();
    return EventInfo::getInstance()->isEventPointCommodityId(eventId, commodityId);
}

// The last event's points get a fixed cell; everything else, including medals and pieces, is left
// to changeItemIcon with its param id.
void setIcon(UiAnime* row, int commodityId, int paramId) {
    if (isEventPoint(commodityId)) {
        row->setPartCell(ICON_PART, "ui_gifticon", "ui_gifticon_eventpoint");
    } else {
        CommonUtil::changeItemIcon(row, ICON_PART, commodityId, paramId, true);
    }
}

// A row layout without the six-digit part simply shows no amount.
void setAmount(UiAnime* row, int amount) {
    if (engine::AnimePlayer* digits = row->getNestedPlayer(AMOUNT_PART, true))
        CommonUtil::SetNumberCellRight(digits, amount, NumberSprite::TYPE_4);
}

// The currency header counts to what the row gave.
void tellHeader(int commodityId) {
    // Only these three commodities have a header event here; a medal, a piece or event points send
    // nothing.
    switch (ECommodityId(commodityId)) {
        case COMMODITY_CLOVER:
            EventManager::dispatch(GameEvent::UPDATE_CLOVER);
            break;
        case COMMODITY_RUBY:
            EventManager::dispatch(GameEvent::UPDATE_RUBY);
            break;
        case COMMODITY_COIN:
            EventManager::dispatch(GameEvent::UPDATE_COIN);
            break;
        default:
            break;
    }
}

// Sent once per dialog, whatever the list holds. Clovers are not among them: their event comes
// only from tellHeader, when a row is filled.
void tellHeaderOfCurrencies() {
    EventManager::dispatch(GameEvent::UPDATE_COIN);
    EventManager::dispatch(GameEvent::UPDATE_RUBY);
}

// Dialog is deduced from the member pointer, so each dialog made this way must declare its own
// init. The address of an inherited one has the base class's type, and the base class would be
// deduced instead.
template <class Dialog, class List>
Dialog* make(const List& list, bool (Dialog::*init)(const List&)) {
    auto* dialog = new Dialog();
    // A failed init gives up the reference that came with new, so the half-made dialog is freed
    // and the caller gets null.
    if (!(dialog->*init)(list)) {
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

}  // namespace

ssize_t RewardGetListDataSource::numberOfCellsInTableView(engine::TableView*) {
    return ssize_t(reward_list::rewardStore().size());
}

// The index must lie within the store, since at() throws past its end, and no entry may be null.
// The header event goes out on every call, so a row that is filled again sends it again.
void RewardGetListDataSource::playerSetting(UiAnime* player, ssize_t index) {
    const RewardData* reward = reward_list::rewardStore().at(size_t(index));
    setIcon(player, reward->getCommodityId(), reward->getParamId());
    setAmount(player, reward->getAmount());
    if (tellsHeader()) tellHeader(reward->getCommodityId());
}

// Unlike the base version this has no cell for event points and sends no header event, because the
// rewards went into the gift box and not onto the player's balance.
void RewardGetListToGiftboxDataSource::playerSetting(UiAnime* player, ssize_t index) {
    const RewardData* reward = reward_list::rewardStore().at(size_t(index));
    CommonUtil::changeItemIcon(player, ICON_PART, reward->getCommodityId(), reward->getParamId(), true);
    setAmount(player, reward->getAmount());
}

ssize_t RewardBagListDataSource::numberOfCellsInTableView(engine::TableView*) {
    return ssize_t(reward_list::rewardBagStore().size());
}

// This choice must agree with the branches of playerSetting: the piece branch replaces "ch_0000_r"
// in the row, while the others work on the icon part.
std::string RewardBagListDataSource::getAnmName(ssize_t index) {
    const RewardBagData& entry = reward_list::rewardBagStore().at(size_t(index));
    return entry.commodityId == COMMODITY_PIECE ? "set_get_item/set_get_mipo" : "set_get_item/set_get_item";
}

void RewardBagListDataSource::playerSetting(UiAnime* player, ssize_t index) {
    const RewardBagData& entry = reward_list::rewardBagStore().at(size_t(index));
    if (entry.commodityId == COMMODITY_PIECE) {
        // Pictures start at param id 1. With 0 or less, or when no picture can be made, the row
        // keeps what its layout shows.
        engine::Sprite* piece = entry.paramId >= 1 ? mipo_picture::make("ch_0000_r", entry.paramId) : nullptr;
        if (piece) CommonUtil::ReplaceRef(player, "ch_0000_r", piece);
    } else if (entry.commodityId == COMMODITY_MEDAL) {
        // The id is padded to four digits: param id 7 gives "ui_medal_0007.png". The frame is
        // looked up first, so an unknown medal leaves the icon part as it was.
        const std::string frame = printed("ui_medal_%04d.png", entry.paramId);
        if (entry.paramId >= 1 && engine::SpriteFrameCache::getInstance().findSpriteFrame(frame)) {
            // The part's own cell is taken away before the medal is hung on it, so that the two
            // are not drawn together.
            player->setPartNoCell(ICON_PART);
            player->addChildNode(ICON_PART, engine::Sprite::createWithSpriteFrameName(frame));
        }
        player->resumeAnimeAt(0);
    } else {
        setIcon(player, entry.commodityId, entry.paramId);
    }
    setAmount(player, entry.amount);
    tellHeader(entry.commodityId);
}

// Null when the dialog has no player yet or its layout lacks the part; every caller has to check
// for it.
UiAnime* RewardListBaseDialog::getListAnchor() {
    const std::string part = getListAnchorPart();
    return player_ && player_->hasPart(part) ? player_->playerOfPart(part) : nullptr;
}

// The anchor is checked before the data source is made, so nothing is allocated for a layout
// without the part.
ListLayer* RewardListBaseDialog::makeListLayer() {
    UiAnime* anchor = getListAnchor();
    if (!anchor) return nullptr;
    return createListLayer(this, makeDataSource(), engine::ScrollView::Direction::Vertical, anchor);
}

// Every init fills its store before calling this, because the row count and contents are read from
// there. A missing list is no failure: the dialog still opens, without rows or scroll bar.
bool RewardListBaseDialog::initList() {
    if (!UiListBaseDialog::init()) return false;
    if (list_) {
        list_->setBounceable(false);
        // The OK under the rows comes up with the panel's foot.
        fitPanelToRows(getListAnchor(), 1, {}, {CLOSE_BUTTON});
        scrollBar_ = ScrollBarView::createWithView(list_, ScrollBarView::VERTICAL_TRACK);
    }
    return true;
}

// Without an anchor the text is dropped silently.
void RewardListBaseDialog::setListText(const std::string& text) {
    if (UiAnime* anchor = getListAnchor())
        anchor->addChildNode("systemfont_1", CommonUtil::MakeLabel(text, {0.5f, 0.5f}, 30, text_look::INK));
}

RewardGetListDialog* RewardGetListDialog::createWithCommodityId(const std::vector<RewardData*>& list) {
    return make(list, &RewardGetListDialog::initWithCommodityId);
}

// The header is told only after the list stands, so a failed init sends no closing events.
bool RewardGetListDialog::initWithCommodityId(const std::vector<RewardData*>& list) {
    reward_list::rewardStore() = list;
    if (!initList()) return false;
    tellHeaderOfCurrencies();
    return true;
}

GardenRewardGetListDialog* GardenRewardGetListDialog::createWithCommodityId(const std::vector<RewardData*>& list) {
    return make(list, &GardenRewardGetListDialog::initWithCommodityId);
}

// The garden's data source keeps its rows silent, so the header hears of coins and rubies only
// from the call at the end.
bool GardenRewardGetListDialog::initWithCommodityId(const std::vector<RewardData*>& list) {
    reward_list::rewardStore() = list;
    if (!initList()) return false;
    // What the garden gave is the player's already: not the gift box's title and note.
    if (UiAnime* anchor = getListAnchor()) {
        for (const char* part : {"title", "note"}) anchor->setPartVisible(part, false);
        for (const char* part : {"title_received", "note_received"}) anchor->setPartVisible(part, true);
    }
    tellHeaderOfCurrencies();
    return true;
}

RewardGetListToGiftboxDialog* RewardGetListToGiftboxDialog::createWithCommodityId(
    const std::vector<RewardData*>& list) {
    return make(list, &RewardGetListToGiftboxDialog::initWithCommodityId);
}

bool RewardGetListToGiftboxDialog::initWithCommodityId(const std::vector<RewardData*>& list) {
    reward_list::rewardStore() = list;
    return initList();
}

RewardBagListDialog* RewardBagListDialog::createWithRewardBagData(int kind, int number,
                                                                  const std::vector<RewardBagData>& list) {
    return engine::readied(new RewardBagListDialog(), &RewardBagListDialog::initWithRewardBagData, kind, number, list);
}

bool RewardBagListDialog::initWithRewardBagData(int kind, int number, const std::vector<RewardBagData>& list) {
    // Must be set before initList: the animation, the motion and the list anchor are all chosen by
    // kind_, and with its default of 0 a bag of kind 2 would get the other layout.
    kind_ = kind;
    reward_list::rewardBagStore() = list;
    // The dialog's own layout is in "ui_menu_main", but its rows come from "ui_menu_giftlist", so
    // that data is added before the list is built.
    engine::AnimeDataStore::getInstance().addData("ui/ui_menu_giftlist.ssbp");
    if (!initList()) return false;
    const bool eventMap = GameManager::getInstance()->getGameData()->isEventMap();
    // Off an event map 12 is shown as 12. On one, an id of 301 whose stage has number 5 is shown
    // as 5, and an id with no stage record is shown as it is.
    int shown = number;
    if (eventMap) {
        // On an event map the number is an event stage's id; the player knows the stage by its number.
        if (const EventStageMast* stage = EventStageInfo::getInstance()->getEventStageMast(number))
            shown = stage->stageNumber;
    }
    const char* key = "LS_MSG_FORMAT_REWARDBAG_NORMAL";
    // Kind 2 keeps the normal text even on an event map, and none of its parts are hidden. For
    // other kinds one of the two labels is hidden, and the text key is chosen even if the anchor
    // is missing.
    if (kind != 2) {
        UiAnime* anchor = getListAnchor();
        if (eventMap) {
            if (anchor) anchor->setPartVisible("ui_event_rewardbag_no", false);
            key = "LS_MSG_FORMAT_REWARDBAG_EVENT";
        } else if (anchor) {
            anchor->setPartVisible("ui_event_rewardbag_ev", false);
        }
    }
    setListText(printed(getLocalizedString(key), shown));
    return true;
}

RewardBagGetListDialog* RewardBagGetListDialog::createWithRewardBagData(const std::vector<RewardBagData>& list) {
    return make(list, &RewardBagGetListDialog::initWithRewardBagData);
}

bool RewardBagGetListDialog::initWithRewardBagData(const std::vector<RewardBagData>& list) {
    reward_list::rewardBagStore() = list;
    // The rows need this data here too, as the dialog itself is built from "ui_menu_main".
    engine::AnimeDataStore::getInstance().addData("ui/ui_menu_giftlist.ssbp");
    if (!initList()) return false;
    tellHeaderOfCurrencies();
    // Only a list of exactly one medal gets the title text; two medals or an empty list get the
    // general one. The size is tested first, so front() is never called on an empty list.
    const bool oneMedal = list.size() == 1 && list.front().commodityId == COMMODITY_MEDAL;
    setListText(getLocalizedString(oneMedal ? "LS_MSG_REWARDBAG_GET_TITLE" : "LS_MSG_REWARDBAG_GET"));
    return true;
}
