// The dojo level rankings of this season and the last: the rows in rank order, their badges and a profile a tap
// away.
#include "Feature/Dojo/DojoRankingDialog.h"

#include <algorithm>

#include "Core/GameManager.h"
#include "Data/Info/DojoInfo.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/FriendData.h"
#include "Feature/Dojo/DojoParts.h"
#include "Feature/Fest/FestRows.h"
#include "Feature/Profile/ProfileDialogs.h"
#include "UI/NumberSprite.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace {

// Collects pointers to the ranking records that DojoInfo holds, sorts them and draws one table
// cell for each. The base class does the shared work, while the two subclasses supply the source
// list, the player lookup, the season offset and the static vector behind rows(). The data source
// and the tap handler both index that same vector, so a cell number means the same record when
// drawn and when tapped. The vector does not own the records, so its pointers are good only while
// DojoInfo keeps them.
constexpr float CELL_WIDTH = 580;
constexpr float CELL_HEIGHT = 120;
constexpr int LEVEL_FONT_SIZE = 26;
constexpr int TITLE_FONT_SIZE = 32;

bool isMine(const std::string& playerId) {
    return GameManager::getInstance()->isMyPlayerId(playerId);
}

// Keeps no rows of its own: each call asks the dialog for its current vector, so after the rows
// change a reloadData is enough. The dialog pointer is not owned and must stay valid as long as
// the table uses this source.
class DojoRankingDataSource : public _ListDataSource {
public:
    explicit DojoRankingDataSource(DojoRankingBaseDialog* dialog) : dialog(dialog) {}
    engine::Size cellSizeForTable(engine::TableView*) override { return {CELL_WIDTH, CELL_HEIGHT}; }
    ssize_t numberOfCellsInTableView(engine::TableView*) override { return ssize_t(dialog->rows().size()); }
    std::string getDataKey() override { return dojoparts::DATA_KEY; }
    std::string getAnmName(ssize_t index) override {
        const DojoRankingData* row = at(index);
        // An index outside the rows gives a null row, which falls to the plain animation before
        // any player id is read.
        return row && isMine(row->getPlayerId()) ? "set_user_dojo-rank/set_user_dojo-rank_own"
                                                 : "set_user_dojo-rank/set_user_dojo-rank";
    }
    void getBtnVec(std::vector<std::string>& names) override { names.emplace_back(dojoparts::PROFILE_BUTTON); }
    void playerSetting(UiAnime* player, ssize_t index) override {
        const DojoRankingData* row = at(index);
        if (!row || !player) return;
        const FriendData* record = dialog->playerOf(row->getPlayerId());
        dojoparts::showRankBadge(player, row->getRank());
        // The row holds a picture slot for others over the player's own; its empty frame would cover the picture.
        if (isMine(row->getPlayerId())) player->setPartVisible(festrows::OTHER_ICON, false);
        festrows::showPlayer(player, record);
        dojoparts::addLabel(player, "systemfont_dojo-rank", dojoparts::danText(row->getDojoLevel()), LEVEL_FONT_SIZE,
                            dojoparts::LIST_COLOR);
        CommonUtil::setDojoBelt(player, row->getDojoLevel());
    }

private:
    const DojoRankingData* at(ssize_t index) const {
        const auto& rows = dialog->rows();
        // The sign is tested before the cast, since a negative index cast to size_t would turn
        // into a huge number. Callers must expect null.
        return index >= 0 && size_t(index) < rows.size() ? rows[size_t(index)] : nullptr;
    }
    DojoRankingBaseDialog* dialog;
};

std::string activeDojoId() {
    // Without an active season the id is empty, so the title can still be built.
    const EventData* season = EventInfo::getInstance()->getActiveDojoEventData();
    return season ? season->getEventId() : std::string();
}

}  // namespace

DojoRankingBaseDialog::~DojoRankingBaseDialog() = default;

void DojoRankingBaseDialog::sortRows(std::vector<DojoRankingData*>& rows) {
    // Ranks 3 (another player), 3 (own) and 1 come out as 1, own 3, other 3. Two own rows or two
    // foreign rows of equal rank compare false both ways, as std::sort requires, and their order
    // among themselves is not fixed.
    std::sort(rows.begin(), rows.end(), [](const DojoRankingData* a, const DojoRankingData* b) {
        if (a->getRank() != b->getRank()) return a->getRank() < b->getRank();
        return isMine(a->getPlayerId()) && !isMine(b->getPlayerId());
    });
}

bool DojoRankingBaseDialog::init() {
    if (!UiListBaseDialog::init()) return false;
    // The vector is static and shared by the dialogs of one class, so it is emptied before
    // filling; otherwise rows of an earlier opening could show up again.
    std::vector<DojoRankingData*>& list = rows();
    list.clear();
    for (const auto& row : sourceRows()) list.push_back(row.get());
    sortRows(list);
    if (list_) {
        scrollBar_ = ScrollBarView::createWithView(list_, ScrollBarView::VERTICAL_TRACK);
        // The base init ran before the rows were filled, so the table has to read its count and
        // cells again now that they are complete and sorted.
        list_->reloadData();
    }
    if (scrollBar_) scrollBar_->refresh();
    UiAnime* page = player_ && player_->hasPart(getMotionName()) ? player_->playerOfPart(getMotionName()) : nullptr;
    // For the running season the round text is used as it is. Only a shifted season goes through
    // the number conversion, so an offset of -1 turns round "8" into "7".
    const std::string season = seasonOffset() == 0 ? dojoparts::seasonText(activeDojoId())
                                                   : dojoparts::seasonText(activeDojoId(), seasonOffset());
    // The page may be null here; addLabel then does nothing, and an override of decorate has to
    // check for it as well.
    dojoparts::addLabel(page, "systemfont_season", season, TITLE_FONT_SIZE, dojoparts::LIST_COLOR);
    decorate(page);
    return true;
}

void DojoRankingBaseDialog::getButtonSettings(std::vector<ButtonResult>& buttons) {
    buttons.push_back({nullptr, dojoparts::CLOSE_BUTTON, RESULT_CANCEL});
}

ListLayer* DojoRankingBaseDialog::makeListLayer() {
    UiAnime* page = player_ && player_->hasPart(getMotionName()) ? player_->playerOfPart(getMotionName()) : nullptr;
    if (!page) return nullptr;
    ListLayer* list =
        createListLayer(this, new DojoRankingDataSource(this), engine::ScrollView::Direction::Vertical, page);
    if (list) list->setBounceable(false);
    return list;
}

void DojoRankingBaseDialog::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    auto* row = dynamic_cast<ListViewCell*>(cell);
    if (!row) return;
    // Copied and cleared before the checks that may return early, so a button name from this touch
    // cannot be taken for part of the next one.
    const std::string button = row->tappedButton;
    row->tappedButton.clear();
    const ssize_t index = cell->getIdx();
    // Touches on the row outside the picture button end here, as does an index that no longer fits
    // the rows.
    if (button != dojoparts::PROFILE_BUTTON || index < 0 || size_t(index) >= rows().size()) return;
    const std::string playerId = rows()[size_t(index)]->getPlayerId();
    // The own profile has its own dialog and needs no FriendData, so this is decided before the
    // lookup, which may find nothing.
    if (isMine(playerId)) {
        openDialogToFrontIfTapable([] { return static_cast<BaseWnd*>(ProfileDialog::create()); }, nullptr);
        return;
    }
    const FriendData* record = playerOf(playerId);
    // A ranked player without a filed profile stays in the list, but a tap on the picture opens
    // nothing.
    if (!record) return;
    openDialogToFrontIfTapable(
        [record] { return static_cast<BaseWnd*>(ProfileFriendDialog::createWithFriendData(record)); }, nullptr);
}

DojoRankingDialog* DojoRankingDialog::create() {
    return engine::createWithInit<DojoRankingDialog>();
}

// One vector for all dialogs of this class, apart from the one in PastDojoRankingDialog, so
// opening either ranking leaves the rows of the other alone.
std::vector<DojoRankingData*>& DojoRankingDialog::sharedRows() {
    static std::vector<DojoRankingData*> list;
    return list;
}

FriendData* DojoRankingDialog::playerOf(const std::string& playerId) const {
    return DojoInfo::getInstance()->getDojoPlayer(playerId);
}

const std::vector<std::unique_ptr<DojoRankingData>>& DojoRankingDialog::sourceRows() const {
    return DojoInfo::getInstance()->dojoRankingDataList;
}

void DojoRankingDialog::decorate(UiAnime* page) {
    // The number is the fixed SHOWN_RANKS, not the count of rows, so it reads 10 even when fewer
    // players are listed.
    if (page && page->hasPart("num_set_right:num_3digit_1"))
        CommonUtil::SetNumberCellRight(page->playerOfPart("num_set_right:num_3digit_1"), SHOWN_RANKS,
                                       NumberSprite::TYPE_4);
}

PastDojoRankingDialog* PastDojoRankingDialog::create() {
    return engine::createWithInit<PastDojoRankingDialog>();
}

std::vector<DojoRankingData*>& PastDojoRankingDialog::sharedRows() {
    static std::vector<DojoRankingData*> list;
    return list;
}

// Must look in the same season's store as sourceRows below, or last season's rows would be matched
// with the running season's players.
FriendData* PastDojoRankingDialog::playerOf(const std::string& playerId) const {
    return DojoInfo::getInstance()->getPreDojoPlayer(playerId);
}

const std::vector<std::unique_ptr<DojoRankingData>>& PastDojoRankingDialog::sourceRows() const {
    return DojoInfo::getInstance()->preDojoRankingDataList;
}
