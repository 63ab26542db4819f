// The friend ranking: its rows with last visit and clover, and clovers presented to all for a reward video.
#include "Feature/Friend/RankingDialog.h"

#include <algorithm>

#include "Core/AudioManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Core/LocalizedManager.h"
#include "Data/Info/FriendInfo.h"
#include "Data/Info/NoticeInfo.h"
#include "Engine/Render/Label.h"
#include "Feature/Friend/FriendListRows.h"
#include "Feature/Friend/FriendTabOffer.h"
#include "Feature/Friend/PresentDoneDialogs.h"
#include "Feature/Notice/UpdateDialog.h"
#include "Net/HttpInfo.h"
#include "Platform/HalvexSdkInterface.h"
#include "UI/LoadModalWnd.h"
#include "UI/RewardVideoDialogs.h"
#include "Util/CommonUtil.h"
#include "Util/TextLook.h"
#include "Util/TimeUnits.h"

namespace {

// The frame is a nested player inside the dialog's layout. Code that reaches into it checks
// hasPart first and works with null when the part is absent.
constexpr const char* FRAME_PART = "dlg_friend_ranking:dlg_frie_1";
constexpr const char* CLOVER_BUTTON = "button_all:clover_send_1";
constexpr const char* PICTURE_BUTTON = "button_dummy_prof_icon";
constexpr const char* VIDEO_BUTTON = "button_video_clover";
constexpr int ENGLISH = 0;
const engine::Size ROW_SIZE(580, 120);

// Borrowed pointers to the records in FriendInfo's friend map, rebuilt by updateList. The vector
// is shared at file level with the data source, so two open rankings would overwrite each other's
// rows.
std::vector<FriendData*> rows;
long ownRowIndex = 0;

bool isMine(const std::string& playerId) {
    return GameManager::getInstance()->isMyPlayerId(playerId);
}

class RankingDataSource : public _ListDataSource {
public:
    engine::Size cellSizeForTable(engine::TableView*) override { return ROW_SIZE; }
    ssize_t numberOfCellsInTableView(engine::TableView*) override { return ssize_t(rows.size()); }
    std::string getDataKey() override { return "ui_menu_friendranking"; }
    std::string getAnmName() override { return "set_user_2/set_user_ranking"; }
    void getBtnVec(std::vector<std::string>& names) override {
        names.push_back(CLOVER_BUTTON);
        names.push_back(PICTURE_BUTTON);
    }
    // A record without an id leaves its row unfilled. The player's own row stops after the badge
    // and flags: it shows neither a last visit nor a clover button.
    void playerSetting(UiAnime* row, ssize_t index) override {
        const FriendData* f = rows[size_t(index)];
        if (f->getPlayerId().empty()) return;
        const bool own = isMine(f->getPlayerId());
        if (own) ownRowIndex = long(index);
        showRankingPlayer(row, f, own);

        showFriendRankBadge(row, f->getRank());
        showStageFlagCounts(row, f);
        if (own) {
            row->setPartVisible(CLOVER_BUTTON, false);
            return;
        }
        row->addChildNode("systemfont_login", CommonUtil::MakeLabel(getLocalizedString("LS_TEXT_FRIEND_LOGIN"),
                                                                    {1, 0.5f}, 14, text_look::INK));
        const int64_t elapsed = GameManager::getInstance()->getRealCurrentTimeInMillisec() - f->getLastActiveDate();
        const float size = LocalizedManager::getInstance()->getCurrentLanguage() == ENGLISH ? 12 : 14;
        row->addChildNode("systemfont_days",
                          CommonUtil::MakeLabel(getLocalizedString(RankingDialog::lastActiveTextKey(elapsed)),
                                                {1, 0.5f}, size, text_look::INK));
        // The button stays visible but disabled when this friend cannot be given a clover now. The
        // check runs at each draw, so reloading the list is enough to show a clover as sent.
        if (!FriendInfo::getInstance()->checkPresentClover(f->getPlayerId())) disableCloverButton(row, CLOVER_BUTTON);
    }
};

}  // namespace

// Works on whole days, with the remainder dropped: 2 days 23 hours gives 2 and WITHIN_3DAYS,
// exactly 3 days gives WITHIN_7DAYS, and 14 days or more gives the last key. A negative time, when
// the friend's date is ahead of the clock used here, falls in the first group.
const char* RankingDialog::lastActiveTextKey(int64_t elapsedMs) {
    const int64_t days = elapsedMs / DAY_MS;
    if (days <= 0) return "LS_TEXT_FRIEND_WITHIN_1DAY";
    if (days <= 2) return "LS_TEXT_FRIEND_WITHIN_3DAYS";
    if (days <= 6) return "LS_TEXT_FRIEND_WITHIN_7DAYS";
    if (days <= 13) return "LS_TEXT_FRIEND_WITHIN_14DAYS";
    return "LS_TEXT_FRIEND_MORE_15DAYS";
}

// On equal ranks the player comes before the friends: with ranks 1, 2 and 2, the player's own 2 is
// listed second. Two friends of equal rank compare false both ways, which std::sort requires, and
// their order between themselves is not fixed.
bool RankingDialog::compareFriendRank(const FriendData* a, const FriendData* b) {
    if (a->getRank() != b->getRank()) return a->getRank() < b->getRank();
    return isMine(a->getPlayerId()) && !isMine(b->getPlayerId());
}

RankingDialog::~RankingDialog() {
    rows.clear();
}

void RankingDialog::getButtonSettings(std::vector<ButtonResult>& buttons) {
    buttons.push_back({nullptr, "button_common:close2_1", RESULT_CANCEL});
    buttons.push_back({FRAME_PART, "button_all:foot_search_1", RESULT_FRIEND_SEARCH});
}

bool RankingDialog::init() {
    if (!UiListBaseDialog::init()) return false;
    loadPieceProject(sheets_);
    UiAnime* frame = player_->hasPart(FRAME_PART) ? player_->playerOfPart(FRAME_PART) : nullptr;
    if (frame) {
        frame->setPartVisible("ui_txt_friend_facebook", false);
        friendCountLabel = addFriendCountLabel(frame);
    }
    // The listener is in place before the friend list is requested further down, so the event that
    // announces the list cannot be missed. It is what fills the rows, as the request itself is
    // given no callback.
    events_.addListener(GameEvent::UPDATE_FRIEND, [this](engine::EventCustom*) { updateList(); });
    for (const char* event : {GameEvent::UPDATE_PICTURE, GameEvent::UPDATE_TITLE_ID, GameEvent::UPDATE_USER_NAME}) {
        events_.addListener(event, [this](engine::EventCustom*) {
            if (list_ && size_t(ownRowIndex) < rows.size()) list_->updateCellAtIndex(ownRowIndex);
        });
    }
    // The rows point at the records of this map, so both are emptied together, before anything
    // draws from them again.
    FriendInfo::getInstance()->clearFriendDataMap();
    rows.clear();
    HttpInfo::getInstance()->reqFriendList(nullptr);
    if (UiPart* video = player_->makeButton(VIDEO_BUTTON, [this](UiPart*) { playCloverAllVideo(); }))
        buttons_.push_back(video);
    // Hidden until updateList has friends to judge by; isVideoButtonVisible decides from then on.
    player_->setPartVisible(VIDEO_BUTTON, false);
    if (list_) scrollBar_ = ScrollBarView::createWithView(list_, ScrollBarView::VERTICAL_TRACK);
    return true;
}

// With the frame missing, createListLayer is handed null. The result may be null too, which is why
// the uses of list_ check it.
ListLayer* RankingDialog::makeListLayer() {
    UiAnime* frame = player_->hasPart(FRAME_PART) ? player_->playerOfPart(FRAME_PART) : nullptr;
    ListLayer* list = createListLayer(this, new RankingDataSource(), engine::ScrollView::Direction::Vertical, frame);
    if (list) list->setBounceable(false);
    return list;
}

// The order matters: the rows are collected and sorted first, then the list reloads, and only then
// do the scroll bar and the panel adjust to the new number of rows.
void RankingDialog::updateList() {
    rows.clear();
    for (const auto& [id, row] : FriendInfo::getInstance()->getFriendDataMap()) rows.push_back(row.get());
    std::sort(rows.begin(), rows.end(), compareFriendRank);
    if (list_) list_->reloadData();
    if (scrollBar_) scrollBar_->refresh();
    // The friends come with the answer and go one by one, so the panel follows the rows each time.
    fitFriendListToRows(list_, player_, player_->hasPart(FRAME_PART) ? player_->playerOfPart(FRAME_PART) : nullptr,
                        {VIDEO_BUTTON});
    showFriendCount(friendCountLabel);
    player_->setPartVisible(VIDEO_BUTTON, isVideoButtonVisible());
}

// Both must hold: the video is on offer, and the store still allows the present to all. The answer
// changes once the clovers are out, so it is asked again after each list update and after the
// present.
bool RankingDialog::isVideoButtonVisible() {
    return HalvexSdkInterface::getInstance()->isRewardVideoCloverAll() &&
           FriendInfo::getInstance()->checkPresentCloverAll();
}

void RankingDialog::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    touchFriendRow(this, cell, rows, CLOVER_BUTTON, PICTURE_BUTTON);
}

// Close to maintenance the notice takes the place of the offer, and neither clovers nor video are
// started. Otherwise the player has to confirm with OK; closing the dialog any other way changes
// nothing.
void RankingDialog::playCloverAllVideo() {
    if (NoticeInfo::getInstance()->isMaintenanceWithin3min()) {
        openDialogToFront(MaintenanceBeforeDialog::create(), nullptr);
        return;
    }
    openDialogToFrontIfTapable(CloverAllVideoDialog::create(), [this](EResultCode code) {
        if (code == RESULT_OK) presentCloverAll();
    });
}

void RankingDialog::presentCloverAll() {
    // The clovers go out first; the video that follows only closes the overlay and tells of them.
    FriendInfo::getInstance()->reqPresentCloverAll([weak = weakSelf()] {
        if (engine::RefPtr<RankingDialog> self = weak.lock()) self->cloversPresentedToAll();
    });
}

// Covers the screen and readies the audio before the video begins; the dismiss event undoes both
// and then shows the notice. The listener is registered before the delayed start, so the dismissal
// cannot come too early for it, and it fires once, so a later video does not run it again.
void RankingDialog::cloversPresentedToAll() {
    LoadModalWnd::open();
    AudioManager::getInstance()->beforePlayVideo();
    events_.addOneTimeListener(GameEvent::IRON_SOURCE_ON_CONTENT_DISMISS, [this](engine::EventCustom*) {
        LoadModalWnd::close();
        AudioManager::getInstance()->afterPlayVideo();
        openDialogToFront(CloverPresentDoneDialog::create(), nullptr);
        GameManager::getInstance()->UpdatePlayerAdInfos();
    });
    // Redrawing asks checkPresentClover again for each visible friend, so the clover buttons
    // change now and do not wait for the video to end.
    if (list_) list_->reloadData();
    player_->setPartVisible(VIDEO_BUTTON, isVideoButtonVisible());
    // The video starts half a second later, after this method has returned with the overlay
    // already open.
    CommonUtil::Delay(
        this, [] { HalvexSdkInterface::getInstance()->rewardVideoCloverAll(); }, 0.5f);
}
