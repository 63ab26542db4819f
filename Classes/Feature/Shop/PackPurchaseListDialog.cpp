// The limited pack offers list: the rows of the packs on sale now, their contents and counters, and the timers
// that tick down their time left.
#include "Feature/Shop/PackPurchaseListDialog.h"

#include <algorithm>

#include "Core/CommodityId.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Core/LocalizedManager.h"
#include "Core/Printed.h"
#include "Core/ResourcesManager.h"
#include "Core/TutorialManager.h"
#include "Data/Info/PlayerTypes.h"
#include "Data/Info/PurchaseProductInfo.h"
#include "Engine/Base/Readied.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Feature/Shop/PackPurchaseRules.h"
#include "Feature/Shop/ShopParts.h"
#include "Platform/CommonPlatform.h"
#include "UI/NumberSpriteCell.h"
#include "UI/PartTextStyle.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"
#include "Util/TextLook.h"

namespace {

// Turns the catalogue's pack products into a scrolling list and keeps the clocks of its rows
// running. init() sorts the products, updateListData() filters them into shownPurchaseIds() and
// reloads the table, and the data source finds a row's pack by its index in that vector.
// playerSetting() fills the row and files its clock in timers() under the purchase id, where
// UPDATE_TIME ticks it. Both containers are shared by the whole process, so the destructor and
// onExit() check current() before they clear anything.
constexpr int SLOT_COUNT = 10;
// The slots stand in rows of five, 70 apart.
constexpr int SLOTS_PER_ROW = 5;
constexpr float SLOT_ROW_STEP = 70;
constexpr int EMPTY_SLOT_OPACITY = 76;
constexpr int DAYS_SHOWN_MAX = 99;
constexpr int TUTORIAL_CLOSE_STEP = 1001;
const engine::Color3B WHITE{255, 255, 255};

PurchaseProductInfo* catalogue() {
    return PurchaseProductInfo::getInstance();
}

int64_t nowMs() {
    return GameManager::getInstance()->getRealCurrentTimeInMillisec();
}

// The localized string is itself the format pattern, so each translation behind these keys needs a
// placeholder that fits one int.
std::string formatNumber(const char* key, int value) {
    return printed(getLocalizedString(key).c_str(), value);
}

// The kind as a plain int, because getAnmName() uses it as an index into its table of rows.
int packKind(int purchaseId) {
    return int(catalogue()->getPackType(catalogue()->getPurchaseProductMast(purchaseId)));
}

// The order keys of a pack's contents, for the single-content rule of the rows.
std::vector<int> contentOrders(int purchaseId) {
    std::vector<int> orders;
    for (const auto& line : catalogue()->packPurchaseProductCommodityMastMap.get(purchaseId))
        orders.push_back(line->order);
    return orders;
}

// Puts the event's picture on the emptied part. An event sheet without that picture leaves the row's own
// picture, so that the row never shows a hole.
void showEventPicture(UiAnime* row, const char* part, const std::string& frame) {
    if (!row->getPart(part) || !engine::SpriteFrameCache::getInstance().findSpriteFrame(frame)) return;
    row->removeAllChildNode(part);
    row->setPartNoCell(part);
    if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame)) row->addChildNode(part, sprite);
}

void fillContents(UiAnime* row, int purchaseId) {
    int coins = 0, rubies = 0, slot = 1;
    for (const auto& line : catalogue()->packPurchaseProductCommodityMastMap.get(purchaseId)) {
        // The break stands before the sums, so the totals cover just the contents that got a slot.
        if (slot > SLOT_COUNT) break;
        const int commodity = line->commodityId;
        // Paid coins and rubies count into the totals with the free ones.
        if (commodity == COMMODITY_COIN_PURCHASE || commodity == COMMODITY_COIN) coins += line->amount;
        if (commodity == COMMODITY_RUBY_PURCHASE || commodity == COMMODITY_RUBY) rubies += line->amount;
        const bool piece = commodity == COMMODITY_PIECE;
        const std::string goods = printed("set_otoku_goods_%d", slot), mipo = printed("set_otoku_mipo_%d", slot);
        // Each slot has two alternative parts, one for pieces and one for other goods. Both are
        // set every time, since a recycled row may still show the other one from its last pack.
        row->setPartVisible(piece ? goods : mipo, false);
        row->setPartVisible(piece ? mipo : goods, true);
        if (UiAnime* used = row->playerOfPart(piece ? mipo : goods)) {
            CommonUtil::changeGiftIcon(used, commodity, line->amount, line->paramId);
            used->resumeAnime();
        }
        ++slot;
    }
    // slot has run one past the last filled one: with 7 contents it stands at 8, used is 7, and
    // the loop below dims and empties slots 8 to 10.
    const int used = slot - 1;
    for (; slot <= SLOT_COUNT; ++slot) {
        // The base is a player of its own: the row's frames set the opacity of its parts, not of their players.
        if (UiAnime* base = row->playerOfPart(printed("ui_otoku_giftbase_%d", slot)))
            base->setOpacity(EMPTY_SLOT_OPACITY);
        row->setPartVisible(printed("set_otoku_goods_%d", slot), false);
        row->setPartVisible(printed("set_otoku_mipo_%d", slot), false);
    }
    // A pack that fills one row shows no empty second row under it: its row stands in the middle of the band.
    // A recycled row sets both again.
    const bool oneRow = used <= SLOTS_PER_ROW;
    if (row->hasPart("ui_otoku_slots_2")) row->setPartVisible("ui_otoku_slots_2", !oneRow);
    // With 5 contents the second row is hidden and the first shifts by -35, half the step of 70.
    // With 6 the second row shows and the first returns to offset 0.
    if (row->hasPart("ui_otoku_slots_1")) row->setPartOffset("ui_otoku_slots_1", {0, oneRow ? -SLOT_ROW_STEP / 2 : 0});
    // 500 paid and 100 free coins show as one 600. A total of 0 leaves its counter untouched.
    if (coins != 0) shop::showAmount(row, "num_6digit", coins);
    if (rubies != 0) shop::showAmount(row, "num_set_right:num_3digit_1", rubies);
}

void showValue(UiAnime* row, int purchaseId) {
    const PurchaseProductMast* product = catalogue()->getPurchaseProductMast(purchaseId);
    if (!product || !row->getPart("ui_systemfont_value")) return;
    PartTextStyle style;
    style.initPivotX(row, "ui_dummy_systemfont");
    style.fontSize = 18;
    style.fontColor = text_look::INK;
    style.setTTFText(row, "ui_systemfont_value",
                     shop::formatText("LS_TEXT_FORMAT_PACK_VALUE", CommonUtil::separate(product->originalYen)));
}

void showLimit(UiAnime* row, const PackSaleData& sale) {
    UiAnime* badge =
        row->getPart("badge_limit:badge_limit_1") ? row->playerOfPart("badge_limit:badge_limit_1") : nullptr;
    if (!badge) return;
    // A limit of 1 has a fixed text without a number. With a limit of 5 and 2 bought, the other
    // text gets 3.
    const std::string text = sale.getLimitCount() == 1
                                 ? getLocalizedString("LS_TEXT_FORMAT_PACK_LIMIT_1")
                                 : formatNumber("LS_TEXT_FORMAT_PACK_LIMIT_N", packlist::purchasesLeft(sale));
    PartTextStyle style;
    style.initPivotX(badge, "ui_systemfont_limit");
    style.fontSize = 22;
    style.fontColor = WHITE;
    style.setTTFText(badge, "ui_systemfont_limit", text);
}

void startTimer(UiAnime* row, int purchaseId) {
    if (!row->getPart("ui_otoku_datebase")) return;
    auto timer = std::make_unique<PackPurchaseTimer>();
    timer->setPurchaseId(purchaseId);
    if (row->getPart("num_time:num_time_mission_1")) {
        UiAnime* clock = row->playerOfPart("num_time:num_time_mission_1");
        NumberSpriteCell* cell = CommonUtil::SetNumberSpriteCell(clock, CommonUtil::NSC_TIME_MISSION, 0);
        if (cell) {
            // Six digits give two each to hours, minutes and seconds, so leading zeros stay when
            // little time is left.
            cell->minDigits = std::max(cell->minDigits, 6);
            // Hidden until update() has decided between the clock and the days text.
            cell->setVisible(false);
        }
        timer->setTimer(cell);
    }
    if (row->getPart("num_time:num_time_event_1")) {
        UiAnime* dayPlayer = row->playerOfPart("num_time:num_time_event_1");
        auto days = std::make_unique<PartTextStyle>();
        days->initPivotX(dayPlayer, "ui_dummy_systemfont");
        // The style outlives this function inside the timer, and update() later passes it a text
        // alone, so the part to write on is set here.
        days->partName = "ui_systemfont_data";
        days->fontSize = LocalizedManager::getInstance()->getCurrentLanguage() == 0 ? 18 : 21;
        days->fontColor = WHITE;
        days->setTTFText(dayPlayer, "ui_systemfont_data", "");
        timer->setDays(std::move(days));
    }
    auto& timers = PackPurchaseListDialog::timers();
    auto filed = timers.find(purchaseId);
    // An id that already has a clock keeps the old one; the new timer then dies at the end of this
    // function and its destructor takes the new cell off the row. For a rebuilt row to tick, its
    // old entry must be erased first, as updateListData() and tableCellWillRecycle() do.
    if (filed == timers.end()) filed = timers.emplace(purchaseId, std::move(timer)).first;
    // Updated at once, so the row need not wait for the next UPDATE_TIME to show its time.
    filed->second->update();
}

void showEventArt(UiAnime* row, int purchaseId, HeldSheets& sheets) {
    const PackSaleData* sale = catalogue()->getPackSaleData(purchaseId);
    const PackPurchaseProductMast* pack =
        sale ? catalogue()->getPackPurchaseProductMast(sale->getPackSaleId(), purchaseId) : nullptr;
    const std::string eventId = pack ? pack->eventId : std::string();
    if (eventId.empty()) return;
    // The sheet must be held before the two frame lookups. The holder belongs to the data source
    // and not to the row, so a recycled row does not let go of a sheet another row still draws
    // from.
    sheets.holdMissionEventWnd(eventId);
    showEventPicture(row, "ui_otoku_packtxt", "ui_" + eventId + "_otoku_packtxt.png");
    showEventPicture(row, "ui_otoku_img_pack", "ui_" + eventId + "_otoku_img_pack.png");
}

}  // namespace

// --- The clock of a row ------------------------------------------------------------------------------------

PackPurchaseTimer::~PackPurchaseTimer() {
    // Dropping the reference alone would leave the cell on the row, which may be reused for
    // another pack, so it is taken off explicitly.
    if (timer) timer->removeFromParent();
}

NumberSpriteCell* PackPurchaseTimer::getTimer() const {
    return timer.get();
}

void PackPurchaseTimer::setTimer(NumberSpriteCell* cell) {
    // The RefPtr shares ownership of the cell, so it can still be used here if the row goes first.
    timer = cell;
}

void PackPurchaseTimer::setDays(std::unique_ptr<PartTextStyle> style) {
    days = std::move(style);
}

void PackPurchaseTimer::update() {
    const PackSaleData* sale = catalogue()->getPackSaleData(purchaseId);
    // A sale that has left the catalogue counts as ended at time 0, which makes the time left
    // negative.
    const int64_t left = (sale ? sale->getEndDate() : 0) - nowMs();
    CommonUtil::TimeDecode(left, [&](int dayCount, int, int, int) {
        // Exactly one display is meant to speak at a time: from one full day on, the text shows
        // the days and the clock hides; below that the text is emptied. With 150 days left the
        // text says 99. Either display may be null, as not each row's look has both parts.
        if (dayCount > 0) {
            if (timer) timer->setVisible(false);
            if (days)
                days->setTTFText(formatNumber("LS_TEXT_FORMAT_REMAINING_DAY", std::min(dayCount, DAYS_SHOWN_MAX)));
            return;
        }
        if (timer) timer->setVisible(true);
        if (days) days->setTTFText("");
        if (!timer) return;
        // Less than one whole second hides the clock, ended sales included: 1500 ms still shows
        // one second, 999 ms shows nothing.
        if (left >= 1000) {
            timer->setNumber(int(CommonUtil::getTimeFormat(left / 1000)));
        } else {
            timer->setVisible(false);
        }
    });
}

// --- The rows -------------------------------------------------------------------------------------------

ssize_t PackPurchaseDataSource::numberOfCellsInTableView(engine::TableView*) {
    return ssize_t(PackPurchaseListDialog::shownPurchaseIds().size());
}

engine::Size PackPurchaseDataSource::tableCellSizeForIndex(engine::TableView*, ssize_t index) {
    const auto& ids = PackPurchaseListDialog::shownPurchaseIds();
    // The bounds are tested first, because the later conditions index the vector. Just NORMAL_1
    // rows are 230 high; other kinds, and an index without a product, get 304.
    const bool normal = index >= 0 && size_t(index) < ids.size() &&
                        catalogue()->getPurchaseProductMast(ids[size_t(index)]) &&
                        packKind(ids[size_t(index)]) == int(EProductPackType::NORMAL_1);
    return {PackPurchaseListDialog::ROW_WIDTH,
            normal ? PackPurchaseListDialog::NORMAL_ROW_HEIGHT : PackPurchaseListDialog::ROW_HEIGHT};
}

std::string PackPurchaseDataSource::getAnmName(ssize_t index) {
    // The position in this table is the numeric pack kind, so the order must follow the enum. A
    // kind outside the eight entries, 8 for example, takes the otoku_other row.
    static const char* const ROWS[] = {"set_otoku_normal/otoku_s",      "set_otoku_normal/otoku_m",
                                       "set_otoku_normal/otoku_l",      "set_otoku_limited/otoku_beginner",
                                       "set_otoku_event/otoku_event",   "set_otoku_limited/otoku_coin",
                                       "set_otoku_limited/otoku_stage", "set_otoku_limited/otoku_score"};
    const auto& ids = PackPurchaseListDialog::shownPurchaseIds();
    if (index < 0 || size_t(index) >= ids.size() || !catalogue()->getPurchaseProductMast(ids[size_t(index)])) return {};
    const int kind = packKind(ids[size_t(index)]);
    return kind >= 0 && size_t(kind) < std::size(ROWS) ? ROWS[kind] : "set_otoku_limited/otoku_other";
}

void PackPurchaseDataSource::playerSetting(UiAnime* row, ssize_t index) {
    const auto& ids = PackPurchaseListDialog::shownPurchaseIds();
    if (!row || index < 0 || size_t(index) >= ids.size()) return;
    const int purchaseId = ids[size_t(index)];
    if (catalogue()->packPurchaseProductCommodityMastMap.get(purchaseId).empty()) return;
    // The sale is looked up again although the ids were filtered before: it may have ended or sold
    // out since the last reload, and the row then stays unfilled and gets no clock.
    const PackSaleData* sale = catalogue()->getPackSaleDataForValidPeriod(purchaseId);
    if (!sale || packlist::isSoldOut(*sale)) return;
    row->setCascadeOpacityEnabled(true);
    fillContents(row, purchaseId);
    showValue(row, purchaseId);
    showLimit(row, *sale);
    startTimer(row, purchaseId);
    showEventArt(row, purchaseId, sheets_);
    // Restarted from frame 0 after the parts are set, since a reused row may have stopped at
    // another frame.
    row->resumeAnimeAt(0);
}

// --- The list dialog ------------------------------------------------------------------------------------

std::vector<int>& PackPurchaseListDialog::shownPurchaseIds() {
    static std::vector<int> ids;
    return ids;
}

std::map<int, std::unique_ptr<PackPurchaseTimer>>& PackPurchaseListDialog::timers() {
    // The map owns the clocks, so erasing an entry also takes its number cell off the row.
    static std::map<int, std::unique_ptr<PackPurchaseTimer>> running;
    return running;
}

PackPurchaseListDialog* PackPurchaseListDialog::create() {
    return engine::createWithInit<PackPurchaseListDialog>();
}

PackPurchaseListDialog* PackPurchaseListDialog::createWithPackSaleId(const std::string& packSaleId) {
    return engine::readied(new PackPurchaseListDialog(), &PackPurchaseListDialog::initWithPackSaleId, packSaleId);
}

// The list whose rows the process-wide state holds: the one made last.
PackPurchaseListDialog*& PackPurchaseListDialog::current() {
    static PackPurchaseListDialog* list = nullptr;
    return list;
}

PackPurchaseListDialog::~PackPurchaseListDialog() {
    // A list that goes after a newer one was made leaves the newer one's rows and clocks alone.
    if (current() != this) return;
    current() = nullptr;
    shownPurchaseIds().clear();
    // A list made but never shown filed the clocks of its rows too; they must not outlive the rows.
    timers().clear();
}

bool PackPurchaseListDialog::init() {
    // Claimed before anything else: from here on, an older list that closes leaves the shared rows
    // and clocks alone.
    current() = this;
    if (!UiListBaseDialog::init()) return false;
    if (list_) list_->setBounceable(false);
    products = catalogue()->getPurchaseProductMastByType(SHOP_TYPE, 0);
    std::vector<packlist::Offer> offers;
    for (PurchaseProductMast* product : products) {
        offers.push_back({product->purchaseId, packKind(product->purchaseId) == int(EProductPackType::BEGINNER),
                          catalogue()->getPackSaleData(product->purchaseId)});
    }
    // Beginner packs come first, then limited ones, then unlimited ones, then products without a
    // sale. Within a group the later end date stands higher, so a sale ending on the 20th goes
    // above one ending on the 10th; equal dates keep the catalogue's order because the sort is
    // stable.
    packlist::sortOffers(offers);
    products.clear();
    for (const packlist::Offer& offer : offers)
        products.push_back(catalogue()->getPurchaseProductMast(offer.purchaseId));

    // Makes the tap handler for a notice button. The tutorial is checked at the tap and not when
    // the button is made, so the buttons work again once the tutorial is over.
    auto legal = [this](void (*open)()) {
        return [this, open](UiPart*) {
            if (TutorialManager::getInstance()->isPlaying(TUTORIAL_PACK)) return;
            openZendeskArticle(open);
        };
    };
    if (UiAnime* layout = player_->playerOfPart(getLayoutName())) {
        layout->makeButton("button_all:shop_attention_1", legal(&CommonPlatform::openZendeskSpecifiedCommercial));
        layout->makeButton("button_all:shop_attention_2", legal(&CommonPlatform::openZendeskActFundSettlement));
    }
    // Needs the sorted products, and has to run before the panel is fitted to the rows below.
    updateListData();
    if (list_) {
        // A few offers take a panel of their height: the list's plate, the note and the notices' buttons
        // come up with its bottom.
        UiAnime* layout = player_->playerOfPart(getLayoutName());
        const float spare =
            fitPanelToRows(layout, 1, {"ui_txt_note", "button_all:shop_attention_1", "button_all:shop_attention_2"});
        if (spare > 0 && layout->hasPart("list_base")) {
            const engine::Size plate = layout->getPart("list_base")->getPartSize();
            // The plate loses the spare height and moves by half of it, which keeps its top edge
            // in place: 600 high with 100 spare becomes 500 high, shifted by 50.
            layout->setPartSize("list_base", {plate.width, plate.height - spare});
            layout->setPartOffset("list_base", {0, spare / 2});
        }
        scrollBar_ = ScrollBarView::createWithView(list_, ScrollBarView::VERTICAL_TRACK);
        if (TutorialManager::getInstance()->isPlaying(TUTORIAL_PACK)) list_->setTouchEnabled(false);
    }
    events_.addListener(GameEvent::UPDATE_TIME, [](engine::EventCustom*) {
        // update() neither files nor erases clocks, which this loop over the map relies on.
        for (auto& [id, timer] : timers()) timer->update();
    });
    return true;
}

bool PackPurchaseListDialog::initWithPackSaleId(const std::string& packSaleId) {
    if (!init()) return false;
    const PackSaleData* sale = catalogue()->getPackSaleData(packSaleId);
    if (!sale || !list_) return true;
    const auto& ids = shownPurchaseIds();
    // The search runs over the shown rows, not the catalogue, because a sale that is sold out or
    // over has no row. The list then opens unscrolled and init still succeeds.
    auto at = std::find(ids.begin(), ids.end(), sale->getPurchaseId());
    if (at == ids.end()) return true;
    const float rowY = list_->getOffsetFromIndex(at - ids.begin()).y;
    // Brings the row's top edge to the top of the view. With a view 800 high and the row at y
    // 1000, the offset is 800 - 304 - 1000 = -504; the row then starts at 496 and ends at 800.
    list_->setContentOffset({0, list_->getViewSize().height - ROW_HEIGHT - rowY}, false);
    return true;
}

ListLayer* PackPurchaseListDialog::makeListLayer() {
    UiAnime* layout = player_ ? player_->playerOfPart(getLayoutName()) : nullptr;
    // Without a layout there is no list, which is why the other methods test list_ before using
    // it.
    if (!layout) return nullptr;
    return createListLayer(this, new PackPurchaseDataSource(), engine::ScrollView::Direction::Vertical, layout);
}

void PackPurchaseListDialog::updateListData() {
    std::vector<packlist::Offer> offers;
    for (const PurchaseProductMast* product : products) {
        // The beginner flag can stay false, as it serves only the sorting that init() has already
        // done.
        if (product) offers.push_back({product->purchaseId, false, catalogue()->getPackSaleData(product->purchaseId)});
    }
    // The reload builds every row on screen again, each with a new clock; the old rows are told apart by
    // their index in the old list, which is about to go.
    timers().clear();
    // shownIds() keeps the incoming order but moves packs with a single content behind the others,
    // by rising order key. If a single pack with key 3, a mixed pack and a single pack with key 1
    // arrive in turn, the rows become mixed, 1, 3.
    shownPurchaseIds() = packlist::shownIds(offers, nowMs(), contentOrders);
    // Reloading comes last, because the data source answers from the new ids while the table
    // rebuilds.
    if (list_) list_->reloadData();
}

void PackPurchaseListDialog::tableCellWillRecycle(engine::TableView*, engine::TableViewCell* cell) {
    const ssize_t index = cell ? cell->getIdx() : -1;
    const auto& ids = shownPurchaseIds();
    if (index < 0 || size_t(index) >= ids.size()) return;
    // Takes the old cell off before the row serves another pack, and frees the id so that
    // startTimer() can file a new clock when this pack scrolls back into view.
    timers().erase(ids[size_t(index)]);
}

void PackPurchaseListDialog::onExit() {
    UiListBaseDialog::onExit();
    // Only the clocks go here; the ids stay until the destructor, so the table can still ask for
    // its rows.
    if (current() == this) timers().clear();
    EventManager::dispatch(GameEvent::UPDATE_PACK_BADGE);
}

UiPart* PackPurchaseListDialog::getTutorialFocusPart(int step, int& anime) {
    // Set before the check, so the caller gets a defined value even when no part is returned.
    anime = FOCUS_ANIME_MIDDLE;
    if (step != TUTORIAL_CLOSE_STEP || !player_) return nullptr;
    return player_->spriteOfPart("button_common:close2_1");
}
