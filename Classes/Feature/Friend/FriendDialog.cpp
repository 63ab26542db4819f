// Building the friend dialog: its tabs and pages, the offers asked for on opening, the own picture, the friend
// count and offer badge, and the profile a row opens.
#include "Feature/Friend/FriendDialog.h"
#include "Core/TutorialManager.h"

#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Core/Printed.h"
#include "Data/Info/FriendInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/NoticeInfo.h"
#include "Data/Info/TutorialInfo.h"
#include "Engine/Base/Readied.h"
#include "Engine/Base/Value.h"
#include "Engine/Render/Label.h"
#include "Feature/Friend/FriendTabInvite.h"
#include "Feature/Friend/FriendTabOffer.h"
#include "Feature/Friend/FriendTabSearch.h"
#include "Feature/Profile/ProfileDialogs.h"
#include "Net/HttpInfo.h"
#include "UI/UiListBaseDialog.h"
#include "Util/CommonUtil.h"
#include "Util/TextLook.h"

namespace {

// Opening runs initWithTabType, then init, which takes the tab player from the layout, builds the
// pages through createTab and asks the server for the offers. After that the dialog lives on
// events: friend count, badge, own picture and single pages are redrawn by listeners that read the
// shared info objects afresh. A page index ties everything together, since the button names, the
// page parts and the header parts are lists in the same order as the TAB_ values. The starting tab
// has to be stored before init, because createTab already switches to it. Each tab change also
// refits the panel that the pages share.
constexpr int EMPTY_PAGE_ROWS = 2;
const engine::Color3B BADGE_COLOR(255, 255, 255);
const char* const HEADER_PARTS[] = {"ui_dialog_parts_1", "ui_dialog_parts_2", "ui_dialog_parts_3", "ui_dialog_parts_4"};

// Falls back to the invite page for an index without a case of its own, which is how TAB_INVITE
// gets its page. createTab passes only 0 to 3.
TabSubLayer* makePage(int index, UiAnime* pagePlayer) {
    switch (index) {
        case FriendDialog::TAB_SEARCH:
            return FriendTabSearch::createWithPlayer(pagePlayer);
        case FriendDialog::TAB_APPLICATION:
            return FriendTabOffer::createWithPlayer(pagePlayer);
        case FriendDialog::TAB_APPROVAL:
            return FriendTabOffered::createWithPlayer(pagePlayer);
        default:
            return FriendTabInvite::createWithPlayer(pagePlayer);
    }
}

}  // namespace

// The order must follow the TAB_ values, as callers index the list by page. The names also serve
// as the keys under which getPage finds a page in getTabs(). The list is built on the first call
// and then kept, so a reference to it stays valid.
const std::vector<std::string>& FriendDialog::tabButtonNames() {
    static const std::vector<std::string> names{"button_friend_tab_search", "button_friend_tab_application",
                                                "button_friend_tab_approval", "button_friend_tab_invite"};
    return names;
}

// Same order as tabButtonNames(): createTab pairs the two by index, so entry 2 here belongs to
// entry 2 there.
const std::vector<std::string>& FriendDialog::pagePartNames() {
    static const std::vector<std::string> names{"dlg_friend_tab_1", "dlg_friend_tab_2", "dlg_friend_tab_3",
                                                "dlg_friend_tab_4"};
    return names;
}

FriendDialog* FriendDialog::create() {
    return createWithTabType(TAB_SEARCH);
}

FriendDialog* FriendDialog::createWithTabType(const BAT_TYPE& type) {
    return engine::readied(new FriendDialog(), &FriendDialog::initWithTabType, type);
}

// An index outside 0 to 3 falls back to the search tab; 7, for example, becomes 0. createTab uses
// tabType as a list index without checking it again, so the range is settled here, before init
// runs.
bool FriendDialog::initWithTabType(const BAT_TYPE& type) {
    tabType = type >= TAB_SEARCH && type <= TAB_INVITE ? type : TAB_SEARCH;
    return init();
}

bool FriendDialog::init() {
    if (!BaseTabDialog::init()) return false;
    loadPieceProject(sheets_);
    // createTab, the count label and the picture all work on this nested player, so it is set
    // before any of them.
    if (player_ && player_->hasPart("dlg_friend_tab")) setTabPlayer(player_->playerOfPart("dlg_friend_tab"));
    UiAnime* tabs = getTabPlayer();
    // The pages must exist before the offers are asked for, because the answer goes through
    // getTabs() and updates what it finds there.
    createTab();
    requestOffers();
    tabs->setPartVisible("ui_txt_friend_facebook", false);
    friendCountLabel = CommonUtil::MakeLabel("", {1, 0.5f}, 24, text_look::INK);
    tabs->addChildNode("systemfont_num_friend_mipomipo", friendCountLabel);
    BaseDialog::updateMaxFriendCountUpVisible(tabs, "ui_txt_friend_up");
    updateFriendCount();

    events_.addListener(GameEvent::UPDATE_FRIEND, [this](engine::EventCustom*) { updateFriendCount(); });
    const std::pair<const char*, BAT_TYPE> refreshes[] = {
        {GameEvent::FRIEND_DIALOG_REFRESH_TAB_SEARCH, TAB_SEARCH},
        {GameEvent::FRIEND_DIALOG_REFRESH_TAB_APPLICATION, TAB_APPLICATION},
        {GameEvent::FRIEND_DIALOG_REFRESH_TAB_APPROVAL, TAB_APPROVAL},
    };
    for (const auto& [event, page] : refreshes) {
        // The page index is copied into the listener, as the table it comes from is local to init.
        // The page itself is looked up when the event arrives, and an event for a page that was
        // not built does nothing.
        events_.addListener(event, [this, page = page](engine::EventCustom*) {
            if (TabSubLayer* shown = getPage(page)) shown->updateData();
        });
    }
    events_.addProfileDialogEventListener([this](const std::string& playerId) { openProfile(playerId); });

    showOwnPicture();
    tabs->makeButton("button_dummy_prof_icon", [this](UiPart*) {
        openDialogToFrontIfTapable([] { return static_cast<BaseWnd*>(ProfileDialog::create()); }, [](EResultCode) {});
    });
    events_.addListener(GameEvent::UPDATE_PICTURE, [this](engine::EventCustom*) { showOwnPicture(); });
    events_.addListener(GameEvent::UPDATE_TITLE_ID, [this](engine::EventCustom*) { showOwnPicture(); });
    return true;
}

// Both ways end in offerListArrived; they differ only in whether a friend list request goes first.
// The callbacks hold a weak reference and lock it on arrival, so an answer that comes after the
// dialog is gone changes nothing.
void FriendDialog::requestOffers() {
    if (!FriendInfo::getInstance()->getFriendDataMap().empty()) {
        HttpInfo::getInstance()->reqFriendOfferList([weak = weakSelf()](HttpData*) {
            if (engine::RefPtr<FriendDialog> self = weak.lock()) self->offerListArrived();
        });
        return;
    }
    // Nobody known yet: the friend list first, so the pages can tell friends from strangers.
    HttpInfo::getInstance()->reqFriendList([weak = weakSelf()](HttpData*) {
        // With the dialog gone, the second request is not sent either. The content of the friend
        // list answer is not looked at here; the offers are asked for whatever it brought.
        if (!weak.lock()) return;
        HttpInfo::getInstance()->reqFriendOfferList([weak](HttpData*) {
            if (engine::RefPtr<FriendDialog> self = weak.lock()) self->offerListArrived();
        });
    });
}

// Hides the invite button and its ribbon as createTab did, then has the built pages redraw,
// including those not on show, so that a later tab change finds them up to date.
void FriendDialog::offerListArrived() {
    UiAnime* tabs = getTabPlayer();
    tabs->setPartVisible("button_friend_tab_invite", false);
    tabs->setPartVisible("badge_ruby:badge_ruby_1", false);
    for (const auto& [name, page] : getTabs()) page->updateData();
}

// Reads the player's own record at each call, so the picture and title listeners need only call it
// again.
void FriendDialog::showOwnPicture() {
    CommonUtil::setPicture(getTabPlayer(), FriendInfo::getInstance()->getMyFriendData(), "set_usericon:usericon_1",
                           nullptr, CommonUtil::FACEBOOK_FLG_OF_FRIEND, true);
}

void FriendDialog::createTab() {
    UiAnime* tabs = getTabPlayer();
    for (int index = TAB_SEARCH; index <= TAB_INVITE; ++index) {
        const std::string& pagePart = pagePartNames()[size_t(index)];
        UiAnime* pagePlayer = tabs->hasPart(pagePart) ? tabs->playerOfPart(pagePart) : nullptr;
        // A page part the layout lacks gives no tab; getPage then returns null for that index.
        if (!pagePlayer) continue;
        makeTab(tabButtonNames()[size_t(index)], pagePart, makePage(index, pagePlayer));
    }
    // Only the button and its ribbon are hidden. The invite page itself has been built and stays
    // in getTabs().
    tabs->setPartVisible("button_friend_tab_invite", false);
    tabs->setPartVisible("badge_ruby:badge_ruby_1", false);
    changeTab(tabButtonNames()[size_t(tabType)]);
    // changeTab above may already have sent UPDATE_BADGE_COUNT when the dialog opens on the
    // received offers, before the listener below exists. This direct call draws the badge in any
    // case.
    updateBadgeOfferedFriendCount();
    events_.addListener(GameEvent::UPDATE_BADGE_COUNT,
                        [this](engine::EventCustom*) { updateBadgeOfferedFriendCount(); });
}

void FriendDialog::changeTab(const std::string& tabButtonName) {
    // The base class switches first, because fitPanelToPage works on getCurrentPage().
    BaseTabDialog::changeTab(tabButtonName);
    fitPanelToPage();
    UiAnime* tabs = getTabPlayer();
    // The four headers share one place, so they are cleared before one is shown. For
    // "button_friend_tab_approval" the loop stops at index 2 and shows "ui_dialog_parts_3"; a name
    // not in the list leaves no header shown.
    CommonUtil::HideParts(tabs, "ui_dialog_parts_%d", 1, 4);
    const auto& names = tabButtonNames();
    for (size_t index = 0; index < names.size(); ++index) {
        if (names[index] != tabButtonName) continue;
        tabs->setPartVisible(HEADER_PARTS[index], true);
        if (BAT_TYPE(index) != TAB_APPROVAL) return;
        // Looking at the received offers is what clears their badge.
        NoticeInfo* notices = NoticeInfo::getInstance();
        // With a count of 0 there is neither a request nor an event.
        if (notices->getBadgeCount(NoticeInfo::FRIEND) >= 1) {
            notices->reqCheckBadge();
            EventManager::dispatch(GameEvent::UPDATE_BADGE_COUNT, engine::Value(int(NoticeInfo::FRIEND)));
        }
        return;
    }
}

// Rows changing on a page out of sight must not resize the shared panel; that page is fitted when
// changeTab brings it up.
void FriendDialog::pageRowsChanged(TabSubLayer* page) {
    if (page == getCurrentPage()) fitPanelToPage();
}

void FriendDialog::fitPanelToPage() {
    UiAnime* tabs = getTabPlayer();
    // Back to the layout's panel first: the pages share it, and the last fit may have been another page's.
    fitPanelToSpare(0, player_, {{tabs, {"panel"}, {}, {}}});
    TabSubLayer* page = getCurrentPage();
    ListLayer* list = page ? page->getPageList() : nullptr;
    // Without a page or a list the panel keeps the layout's size restored above.
    if (!list) return;
    // Two rows at the least: an empty page's notice (a picture and a line) stands in that height.
    fitListPanelToRows(list, player_, EMPTY_PAGE_ROWS,
                       {{tabs, {"panel"}, {}, {}}, {page->getPlayer(), {"list_frame"}, {}, {"ui_txt_friend_nobody"}}});
}

// The range is checked before the index is used on the name list. Null means either a bad index or
// a page that createTab skipped, so callers have to test the result.
TabSubLayer* FriendDialog::getPage(const BAT_TYPE& type) const {
    if (type < TAB_SEARCH || type > TAB_INVITE) return nullptr;
    auto it = getTabs().find(tabButtonNames()[size_t(type)]);
    return it == getTabs().end() ? nullptr : it->second;
}

void FriendDialog::updateFriendCount() {
    // The label is made in init after createTab, so a call before that has nothing to write to.
    if (!friendCountLabel) return;
    FriendInfo* friends = FriendInfo::getInstance();
    // Friends first, limit second: 12 friends with room for 30 read "12/30".
    const std::string text = printed("%d/%d", friends->getGameFriendCount(), friends->getFriendMaxCount());
    friendCountLabel->setString(text);
}

// The last argument follows the count: 3 offers pass true, none pass false.
void FriendDialog::updateBadgeOfferedFriendCount() {
    const int count = NoticeInfo::getInstance()->getBadgeCount(NoticeInfo::FRIEND);
    getTabPlayer()->setBadge("badge_icon_new", count, BADGE_COLOR, count > 0);
}

// The player's own id leads to the own profile. Any other id is searched in offers sent, offers
// received, recommended players and search results, in that order, and the first record found is
// used. An id in none of them opens nothing.
void FriendDialog::openProfile(const std::string& playerId) {
    if (GameManager::getInstance()->isMyPlayerId(playerId)) {
        openDialogToFrontIfTapable([] { return static_cast<BaseWnd*>(ProfileDialog::create()); }, nullptr);
        return;
    }
    FriendInfo* friends = FriendInfo::getInstance();
    const SimplePlayerData* record = friends->getFriendOfferData(playerId);
    if (!record) record = friends->getFriendOfferedData(playerId);
    if (!record) record = friends->getRecommendPlayer(playerId);
    if (!record) record = friends->getSearchFriendData(playerId);
    if (!record) return;
    openDialogToFrontIfTapable(ProfileOtherDialog::createWithSimplePlayerData(record), nullptr);
}

// Taps are enabled before the early return, so an event map gets a usable dialog too; only the
// tutorial is left out there. Elsewhere the friend tutorial starts at each opening until it counts
// as completed.
void FriendDialog::opened() {
    setTapable(true);
    if (GameData::getInstance()->isEventMap()) return;
    if (!TutorialInfo::getInstance()->isCompletedTutorial(TutorialManager::TUTORIAL_FRIEND))
        startTutorial(TutorialManager::TUTORIAL_FRIEND);
}
