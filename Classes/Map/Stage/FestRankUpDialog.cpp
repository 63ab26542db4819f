// The fest rank-up dialog at work: the term's ranking rows with the gap at the new rank, the player's own row
// and its move into place or the list's scroll under it, after which the close button takes taps.
#include "Map/Stage/FestRankUpDialog.h"

#include <algorithm>

#include "Core/GameManager.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/FriendData.h"
#include "Data/Info/GameData.h"
#include "Engine/Base/Readied.h"
#include "Engine/Core/Actions.h"
#include "Feature/Fest/FestRows.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace {

// Shows a rise in rank as a movement between the old and the new place. initWithRank checks the
// data, fills the own row, locks the close button and calls updateList, which copies the ranking
// into rows(), empties the entry of the new rank and starts one of three movements. The data
// source reads the same static rows(), so they must be filled before the list reloads. Each path
// ends in closingStep, which unlocks the button and the taps.
constexpr const char* CLOSE_BUTTON = "button_common:close2_1";
constexpr const char* LIST_PANEL = "dlg_fes_rankup:fes_rankup_1";
constexpr const char* OWN_ROW = "set_user_fesrank:set_user_fesr_1";
constexpr int MOVE_FRAMES = 60;
constexpr float EASE_RATE = 5;
constexpr float CLOSE_DELAY = 0.5f;

// Heights for ranks 1 to 5, best first, 118 apart.
const float TOP_ROW_Y[] = {263, 145, 27, -91, -209};
// Heights for ranks 95 to 99. The steps are not even, so they cannot be worked out from a row
// height.
const float BOTTOM_ROW_Y[] = {209, 91, -27, -151, -323};

EventInfo* events() {
    return GameManager::getInstance()->getEventInfo();
}

class FestRankUpDataSource : public _ListDataSource {
public:
    engine::Size cellSizeForTable(engine::TableView*) override {
        return {FestRankUpDialog::CELL_WIDTH, FestRankUpDialog::CELL_HEIGHT};
    }
    ssize_t numberOfCellsInTableView(engine::TableView*) override { return ssize_t(FestRankUpDialog::rows().size()); }
    std::string getDataKey() override { return "ui_menu_fes"; }
    std::string getAnmName(ssize_t index) override {
        // An emptied entry still counts as a row and gets the blank animation, which forms the
        // gap.
        return FestRankUpDialog::rows()[size_t(index)] ? "set_user_fesrank/set_user_fesrank"
                                                       : "set_user_fesrank/set_user_fesrank_blank";
    }
    void playerSetting(UiAnime* row, ssize_t index) override {
        const FestRankingData* data = FestRankUpDialog::rows()[size_t(index)].get();
        if (!data) return;
        festrows::showRankingRow(row, *data);
    }
};

}  // namespace

bool FestRankUpDialog::hasRankUpRows(const std::string& eventId, int term, int nowRank) {
    const FestData* fest = events()->getFestData(term);
    if (!fest || !events()->getMyFestRankingData(eventId)) return false;
    return std::any_of(fest->rankingDataList.begin(), fest->rankingDataList.end(),
                       [nowRank](const auto& row) { return row->getRank() == nowRank; });
}

std::vector<std::unique_ptr<FestRankingData>>& FestRankUpDialog::rows() {
    // One list for the whole program, reached by the data source without a pointer to the dialog.
    // The destructor empties it, so only one such dialog may be alive at a time.
    static std::vector<std::unique_ptr<FestRankingData>> list;
    return list;
}

float FestRankUpDialog::topRowY(int rank) {
    // Ranks outside the table take its nearest end: a player coming from rank 40 starts at the
    // fifth place, -209.
    return TOP_ROW_Y[std::clamp(rank, 1, 5) - 1];
}

float FestRankUpDialog::bottomRowY(int rank) {
    return BOTTOM_ROW_Y[std::clamp(rank, 95, 99) - 95];
}

FestRankUpDialog* FestRankUpDialog::createWithRank(int preRank, int nowRank) {
    return engine::readied(new FestRankUpDialog(), &FestRankUpDialog::initWithRank, preRank, nowRank);
}

FestRankUpDialog::~FestRankUpDialog() {
    rows().clear();
}

void FestRankUpDialog::getButtonSettings(std::vector<ButtonResult>& buttons) {
    buttons.push_back({nullptr, CLOSE_BUTTON, RESULT_OK});
}

ListLayer* FestRankUpDialog::makeListLayer() {
    // Without the panel there is no list; updateList then goes straight to closingStep, so the
    // dialog can still be closed.
    if (!player_ || !player_->hasPart(LIST_PANEL)) return nullptr;
    ListLayer* list = createListLayer(this, new FestRankUpDataSource(), engine::ScrollView::Direction::Vertical,
                                      player_->playerOfPart(LIST_PANEL));
    if (list) list->setBounceable(false);
    return list;
}

bool FestRankUpDialog::initWithRank(int pre, int now) {
    preRank = pre;
    nowRank = now;
    eventId = GameManager::getInstance()->getGameData()->getLastEventId();
    term = events()->getFestTermId(eventId);
    // A stage answer without the term's ranking, the own row or the new rank's row has nothing to show, and
    // the result goes on without a rank-up.
    if (!hasRankUpRows(eventId, term, now)) return false;
    if (!UiListBaseDialog::init()) return false;
    if (list_) scrollBar_ = ScrollBarView::createWithView(list_, ScrollBarView::VERTICAL_TRACK);

    if (UiAnime* own = getOwnRow()) {
        if (const FestRankingData* mine = events()->getMyFestRankingData(eventId)) {
            const FriendData* player = events()->getFestPlayer(mine->getPlayerId());
            festrows::showPlayer(own, player);
            if (player) CommonUtil::setTitleMedal(own, player->getTitleId());
            festrows::showRankAndScore(own, mine->getRank(), mine->getScore());
        }
    }
    // Must come before updateList, whose closing step is what enables the button again.
    if (player_->hasPart(CLOSE_BUTTON)) player_->enabledButton(CLOSE_BUTTON, false);
    // The rows move only under the dialog's own animation; taps still reach them.
    if (list_) list_->setTouchEnabled(false);
    updateList(true);
    if (scrollBar_) scrollBar_->refresh();
    return true;
}

UiAnime* FestRankUpDialog::getOwnRow() const {
    return player_ && player_->hasPart(OWN_ROW) ? player_->playerOfPart(OWN_ROW) : nullptr;
}

engine::Vec2 FestRankUpDialog::centred(ssize_t index) const {
    const float y = list_->getOffsetFromIndex(index).y;
    // With a row offset of 1200 and a view 600 high this gives -1200 - 60 + 300 = -960, which puts
    // the row's middle on the view's middle. Needs a list and a valid index.
    return {0, -y - CELL_HEIGHT / 2 + list_->getViewSize().height / 2};
}

engine::FiniteTimeAction* FestRankUpDialog::closingStep() {
    return engine::Sequence::create(engine::DelayTime::create(CLOSE_DELAY), engine::CallFunc::create([this] {
                                        if (player_->hasPart(CLOSE_BUTTON)) player_->enabledButton(CLOSE_BUTTON, true);
                                        // Once this is cleared, a later opened() no longer blocks
                                        // the taps.
                                        moving = false;
                                        setTapable(true);
                                    }));
}

void FestRankUpDialog::updateList(bool reload) {
    auto& list = rows();
    list.clear();
    if (const FestData* fest = events()->getFestData(term)) {
        for (const auto& row : fest->rankingDataList) {
            // Copies, because one entry is emptied below and the ranking held by EventInfo must
            // stay whole.
            auto copy = std::make_unique<FestRankingData>();
            copy->set(row->getPlayerId(), row->getRank(), row->getScore(), row->getStatus());
            list.push_back(std::move(copy));
        }
    }
    auto blank = std::find_if(list.begin(), list.end(), [this](const auto& row) { return row->getRank() == nowRank; });
    const ssize_t blankIndex = blank == list.end() ? -1 : ssize_t(blank - list.begin());
    // Frees the copy but keeps its slot, so the indexes of the other rows do not shift. From here
    // on an entry may be null.
    if (blank != list.end()) blank->reset();

    moving = true;
    setTapable(false);
    if (!list_) {
        runAction(closingStep());
        return;
    }
    if (reload) {
        list_->reloadData();
    } else {
        list_->updateData();
    }
    UiAnime* own = getOwnRow();
    const float seconds = CommonUtil::FrameToSec(MOVE_FRAMES);
    auto eased = [seconds](engine::Vec2 to) {
        return engine::EaseInOut::create(engine::MoveTo::create(seconds, to), EASE_RATE);
    };
    // Cuts the fraction towards zero: -100.7 becomes -100.
    auto atWholeY = [](engine::Vec2 offset) { return engine::Vec2{offset.x, float(int(offset.y))}; };

    // Near the top the list stands still and the own row moves: from rank 4 to 2 it slides from
    // -91 to 145.
    if (own && nowRank >= 1 && nowRank <= 3) {
        own->setPosition({0, topRowY(preRank)});
        list_->setContentOffset(atWholeY(centred(0)));
        own->runAction(engine::Sequence::create(eased({0, topRowY(nowRank)}), closingStep()));
        return;
    }
    // The same at the bottom, with the list held at its last row: from rank 98 to 96 the own row
    // goes from -151 to 91. An empty list has no last row to centre.
    if (own && nowRank >= 95 && preRank >= 97 && preRank <= 99 && !list.empty()) {
        own->setPosition({0, bottomRowY(preRank)});
        list_->setContentOffset(atWholeY(centred(ssize_t(list.size()) - 1)));
        own->runAction(engine::Sequence::create(eased({0, bottomRowY(nowRank)}), closingStep()));
        return;
    }
    // Otherwise the own row stays and the list scrolls under it to the gap; without a gap the
    // target is the present offset.
    const engine::Vec2 target = blankIndex >= 0 ? centred(blankIndex) : list_->getContentOffset();
    auto start =
        std::find_if(list.begin(), list.end(), [this](const auto& row) { return row && row->getRank() >= preRank; });
    if (start != list.end()) list_->setContentOffset(centred(ssize_t(start - list.begin())));
    list_->resume();
    list_->setContentOffsetWithAction(eased(target), [this] { runAction(closingStep()); });
}

void FestRankUpDialog::opened() {
    UiListBaseDialog::opened();
    // The movement was started during init, so it can still be running when the dialog has opened.
    if (moving) setTapable(false);
}

void FestRankUpDialog::updateData() {
    // Rebuilds the rows and plays the movement again from the old rank; the own row keeps the
    // texts set in initWithRank.
    updateList(true);
    if (scrollBar_) scrollBar_->refresh();
}

void FestRankUpDialog::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    // Forgets the button a tap landed on, so that a row reports none as pressed.
    if (auto* row = dynamic_cast<ListViewCell*>(cell)) row->tappedButton.clear();
}

void FestRankUpDialog::scrollViewDidScroll(engine::ScrollView*) {
    if (scrollBar_) scrollBar_->refresh();
}
