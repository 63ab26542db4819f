// The page views of the banner dialogs, their links and the three-day store of hidden news pages.
#include "Feature/Notice/BannerDialogs.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "Core/CommodityId.h"
#include "Core/GameManager.h"
#include "Core/LocalizedManager.h"
#include "Core/Printed.h"
#include "Core/UserDefaultKey.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/GameInfo.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Platform/UserDefault.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/UI/ScrollView.h"
#include "Engine/UI/WebView.h"
#include "Platform/CommonPlatform.h"
#include "UI/CommonDialog.h"
#include "UI/ListLayer.h"
#include "UI/LoadModalWnd.h"
#include "UI/ScrollBarView.h"
#include "Util/CommonUtil.h"

namespace {

// Builds the pages of the banner dialogs and decides where their links open. The init functions
// store the address, link and label; onEnter then calls the virtual showPage, and the picture,
// event and motion pages all meet in initScrollView. A tap on the link button fills the player's
// values into the link and hands it to openURL. The news page's check travels through doNotShow to
// closed, which stores an end time under a key made from the page's address, and
// isNotDisplay3DaysLeft reads it back.
constexpr const char* LINK_BUTTON = "button_dummy_news:news_l_1";
constexpr const char* CHECK_ON = "button_common:check_1";
constexpr const char* CHECK_OFF = "button_common:check_empty_1";

// Gives the file name of an address: "a/b.png" becomes "b.png", a name without a slash comes back
// whole, and an address ending in a slash gives "".
std::string lastSegment(const std::string& url) {
    size_t slash = url.rfind('/');
    return slash == std::string::npos ? url : url.substr(slash + 1);
}

// The scheme of a URL in lower case, "" when it has none.
std::string schemeOf(const std::string& url) {
    size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return {};
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme) {
        // A colon further on, in a path or a query, is no scheme mark: "a/b:c" fails on the slash
        // and gives "". The cast is needed because isalnum and tolower are undefined for negative
        // char values.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
        c = char(std::tolower(static_cast<unsigned char>(c)));
    }
    return scheme;
}

bool hasFrame(const std::string& name) {
    return engine::SpriteFrameCache::getInstance().findSpriteFrame(name) != nullptr;
}

// Takes a fresh dialog whose init has already run. A failed one is released at once and the caller
// gets null; a good one is autoreleased, so the caller has to attach or retain it before the pool
// is drained.
template <class Dialog>
Dialog* created(Dialog* dialog, bool ok) {
    if (!ok) {
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

}  // namespace

// --- The base -------------------------------------------------------------------------------------------

bool BannerBaseDialog::init() {
    return initWithUrl("");
}

bool BannerBaseDialog::initWithUrl(const std::string& url) {
    if (!BaseDialog::init()) return false;
    pageUrl = url;
    // Worked out once here, for the web view's check of each page it is about to load.
    serverHost = hostOf(GameInfo::getServerUrl());
    return true;
}

bool BannerBaseDialog::initWithLink(const std::string& url, const std::string& link, const std::string& label,
                                    int newKind) {
    linkUrl = link;
    labelText = label;
    kind = newKind;
    return initWithUrl(url);
}

// A port or a user name before an "@" stays in the result; loadsInWebView strips the user name
// itself.
std::string BannerBaseDialog::hostOf(const std::string& url) {
    size_t start = url.find("://");
    if (start == std::string::npos) return {};
    start += 3;
    // The authority ends where the path, the query or the fragment begins, as a browser reads it.
    size_t end = url.find_first_of("/?#\\", start);
    return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool BannerBaseDialog::loadsInWebView(const std::string& url, const std::string& host) {
    // Only the page's own scheme and host count: the same words in a path or a query do not.
    if (schemeOf(url) == "file") return true;
    // An address without "://" has an empty host too, so without this line it would equal an empty
    // server host and load.
    if (host.empty()) return false;
    std::string own = hostOf(url);
    // What stands before the last "@" is user info: "server@other" is a page of "other", not of
    // "server".
    size_t at = own.rfind('@');
    if (at != std::string::npos) own = own.substr(at + 1);
    // The match is exact, port included; a subdomain counts as another host.
    return own == host;
}

// Null while there is no player or when it lacks the part that the subclass names, so callers test
// the result.
UiAnime* BannerBaseDialog::layoutPart() {
    return player_ ? player_->playerOfPart(getLayoutName()) : nullptr;
}

void BannerBaseDialog::onEnter() {
    NoTutorialBaseDialog::onEnter();
    showPage();
}

void BannerBaseDialog::showPage() {
    if (pageUrl.empty()) {
        initIndexView();
        return;
    }
    // An address with any other extension leaves the dialog without page content.
    std::string extension = engine::FileUtils::getFileExtension(pageUrl);
    if (extension == ".html") {
        initWebView();
    } else if (extension == ".png") {
        initPngView();
    }
}

// The check is read only at closing, so one ticked and then unticked stores nothing.
void BannerBaseDialog::closed() {
    if (doNotShow) setNotDisplay3DaysLeft(pageUrl);
}

void BannerBaseDialog::initWebView() {
    UiAnime* layout = layoutPart();
    UiPart* area = layout ? layout->spriteOfPart("scroll_area") : nullptr;
    if (!area) return;
    webView = engine::WebView::create();
    if (!webView) return;
    // Anchored at its top left corner, the view hangs down from anc_list_item.
    webView->setAnchorPoint(engine::Vec2(0, 1));
    webView->setContentSize(area->getPartSize());
    webView->setPosition(engine::Vec2(0, 0));
    // Copied so that the callback needs no pointer to the dialog.
    std::string host = serverHost;
    // True lets the view load the address itself; false stops it, after the address was handed to
    // the system. The filter is set before loadURL so that it is in place for the first page.
    webView->setOnShouldStartLoading([host](engine::WebView*, const std::string& url) {
        if (loadsInWebView(url, host)) return true;
        engine::Application::openURL(url);
        return false;
    });
    layout->addChildNode("anc_list_item", webView);
    webView->loadURL(pageUrl);
}

void BannerBaseDialog::initPngView() {
    // The picture must already lie in the temporary folder under the address's last segment, as
    // nothing is downloaded here. Without the file the page stays empty, with no label and no link
    // button.
    std::string file = CommonPlatform::getTmpDirectoryPath() + lastSegment(pageUrl);
    engine::FileUtils& files = engine::FileUtils::getInstance();
    if (!files.isFileExist(file)) return;
    engine::Sprite* picture = engine::Sprite::create(file);
    // A file that is no picture is a broken download: the next one starts fresh.
    if (!picture) files.removeFile(file);
    // Also called with a null picture: the scroll area is then empty, but the link button is still
    // made.
    initScrollView(picture);
    UiAnime* layout = layoutPart();
    if (labelText.empty() || !layout) return;
    // Maintenance news carries its label as a centred node on a part of its own; other pages write
    // it into the date text.
    if (pageUrl.find("ui_maintenance_news") != std::string::npos) {
        layout->addChildNode("ui_systemfont_maintenance_news",
                             CommonUtil::MakeLabel(labelText, engine::Vec2(0.5f, 0.5f), 30, {255, 81, 142}));
    } else {
        layout->setSystemText("ui_systemfont_date", labelText, 28, {255, 255, 255});
    }
}

// Puts the content into a vertical scroll view at the top of scroll_area and makes the link
// button. Content may be null, in which case 600 by 700 stands in for its size. A layout without
// scroll_area gets no scroll view but can still get the button.
void BannerBaseDialog::initScrollView(engine::Node* content) {
    UiAnime* layout = layoutPart();
    UiPart* area = layout ? layout->spriteOfPart("scroll_area") : nullptr;
    if (area) {
        engine::Size view = area->getPartSize();
        engine::Size size = content ? content->getContentSize() : engine::Size(600, 700);
        // The view is narrowed to the content, not widened: an area of 640 with a picture of 600
        // gives 600.
        if (view.width > size.width) view.width = size.width;
        if (content) {
            content->setAnchorPoint(engine::Vec2(0, 1));
            content->setCascadeOpacityEnabled(true);
        }
        scrollView = engine::ScrollView::create(view, content);
        scrollView->setDirection(engine::ScrollView::Direction::Vertical);
        scrollView->setBounceable(false);
        scrollView->setDelegate(this);
        // Moved down by its own height, so that its top edge meets the anchor part.
        scrollView->setPosition(engine::Vec2(0, -view.height));
        // Touches go on to the nodes below, such as the link button.
        scrollView->setSwallowTouches(false);
        scrollView->setCascadeOpacityEnabled(true);
        layout->addChildNode("anc_list_item", scrollView);
        if (content) content->setPosition(engine::Vec2(0, size.height));
        // Starts at the top. Content of 1000 in a view of 700 gets the offset -300; content of 400
        // gets +300, which lifts it to the upper edge.
        scrollView->setContentOffset(engine::Vec2(0, -(size.height - view.height)));
        if (size.height > view.height)
            scrollBar = ScrollBarView::createWithView(scrollView, ScrollBarView::VERTICAL_TRACK);
    }
    if (linkUrl.empty() || !layout) return;
    engine::RefPtr<BannerBaseDialog> self(this);
    layout->makeButton(
        LINK_BUTTON,
        [self](UiPart*) {
            // A drag that ends on the button also arrives here as a tap. It is dropped and the
            // flag cleared, so that the next tap counts.
            if (self->touchMoved) {
                self->touchMoved = false;
                return;
            }
            if (!self->isTapable()) return;
            // Taps stay off under the loading window for two seconds, so a quick second tap does
            // not open the link again. The timer ends both, whether or not the link could be
            // filled in.
            self->setTapable(false);
            LoadModalWnd::open();
            self->scheduleOnce(
                [self](float) {
                    LoadModalWnd::close();
                    self->setTapable(true);
                },
                2.0f, "link_lock");
            // The tags are filled into the member itself, so a later tap on a link with one of
            // each finds them already replaced.
            if (replaceUrlTag(self->linkUrl)) openURL(self->linkUrl);
        },
        false);
}

void BannerBaseDialog::scrollViewDidScroll(engine::ScrollView* view) {
    touchMoved = view->isTouchMoved();
    // The bar is made after the scroll view and only for content taller than it, so scroll events
    // can come without one.
    if (scrollBar) scrollBar->refresh();
}

bool BannerBaseDialog::replaceUrlTag(std::string& url) {
    auto replaceOnce = [&url](const std::string& tag, const std::string& value) {
        size_t at = url.find(tag);
        if (at != std::string::npos) url.replace(at, tag.size(), value);
    };
    GameManager* manager = GameManager::getInstance();
    std::string userKey;
    // The key is read only for a link that asks for it, so damaged account files do not block
    // other links. It is read before the first replacement, which is why a failure leaves the link
    // whole.
    if (url.find("{USERKEY}") != std::string::npos) {
        try {
            userKey = manager->loadUserKey();
        } catch (const LoadUserKeyError&) {
            // The account files failed their check: no login can succeed either, so say so as the login does.
            CommonDialog::showErrorMessage(getLocalizedString("LS_MSG_LOGIN_ERROR"),
                                           getLocalizedString("LS_TEXT_LOGIN_ERROR"));
            return false;
        }
    }
    replaceOnce("{PLAYERID}", manager->getMyPlayerId());
    replaceOnce("{USERKEY}", userKey);
    replaceOnce("{ADID}", CommonPlatform::getAdvertisingIdentifier());
    return true;
}

void BannerBaseDialog::openURL(const std::string& url) {
    std::string scheme = schemeOf(url);
    if (scheme == "http" || scheme == "https" || scheme == "file") {
        engine::Application::openURL(url);
        return;
    }
    // For an app scheme, the part before "?http" is tried first; if that fails, the text after the
    // question mark is opened as a web address. Without a fallback, substr(0, npos) passes the
    // whole link and a failure opens nothing.
    size_t fallback = url.find("?http");
    if (CommonPlatform::openScheme(url.substr(0, fallback))) return;
    if (fallback != std::string::npos) engine::Application::openURL(url.substr(fallback + 1));
}

std::string BannerBaseDialog::createKey(const std::string& url) {
    return CommonUtil::createKey(url);
}

bool BannerBaseDialog::isNotDisplay3DaysLeft(const std::string& url) {
    // A page with no stored time reads as "0", which is long past, so it is shown.
    std::string until = engine::UserDefault::getInstance()->getStringForKey(createKey(url), "0");
    int64_t untilSec = std::strtoll(until.c_str(), nullptr, 10);
    // Compared in whole seconds: with 1000 stored, the page is hidden at 999999 ms and shown again
    // from 1000000 ms.
    return GameManager::getInstance()->getRealCurrentTimeInMillisec() / 1000 < untilSec;
}

void BannerBaseDialog::setNotDisplay3DaysLeft(const std::string& url) {
    // Must use the same createKey as the reader, and store a decimal number of seconds, since the
    // reader parses it with strtoll.
    engine::UserDefault::getInstance()->setStringForKey(createKey(url), UserDefaultKey::get3DaysLeftStringInSec());
}

// --- The news page with its check ------------------------------------------------------------------------

BannerDialog* BannerDialog::createWithLink(const std::string& url, const std::string& link, const std::string& label,
                                           int kind) {
    auto* dialog = new BannerDialog();
    return created(dialog, dialog->initWithLink(url, link, label, kind));
}

bool BannerDialog::initWithLink(const std::string& url, const std::string& link, const std::string& label,
                                int newKind) {
    if (!BannerBaseDialog::initWithLink(url, link, label, newKind)) return false;
    UiAnime* layout = layoutPart();
    if (!layout) return true;
    // The base call above has just set kind. Any value but 0 hides the check's four parts; 0 makes
    // the check, which starts unticked.
    if (kind != 0) {
        for (const char* part : {"ui_check_base", CHECK_ON, CHECK_OFF, "ui_txt_news_off"}) {
            layout->setPartVisible(part, false);
        }
    } else {
        layout->makeCheckButton(CHECK_ON, CHECK_OFF, false, [this](bool on) { doNotShow = on; });
    }
    return true;
}

BannerPopupDialog* BannerPopupDialog::createWithLink(const std::string& url, const std::string& link,
                                                     const std::string& label, int kind) {
    auto* dialog = new BannerPopupDialog();
    return created(dialog, dialog->BannerBaseDialog::initWithLink(url, link, label, kind));
}

// --- Event rules -----------------------------------------------------------------------------------------

BannerEventDialog* BannerEventDialog::createWithEventId(const std::string& eventId) {
    auto* dialog = new BannerEventDialog();
    return created(dialog, dialog->initWithEventId(eventId));
}

bool BannerEventDialog::initWithEventId(const std::string& id) {
    eventId = id;
    return BannerBaseDialog::init();
}

void BannerEventDialog::showPage() {
    std::string frame = "ui_" + eventId + "_tuto.png";
    // This override skips the choice by extension; a frame missing from the cache leaves the
    // dialog without a picture.
    if (!engine::SpriteFrameCache::getInstance().findSpriteFrame(frame)) return;
    if (engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(frame)) initScrollView(picture);
}

EventDetailDialog* EventDetailDialog::createWithPage(const std::string& dataKey, const std::string& page) {
    auto* dialog = new EventDetailDialog();
    return created(dialog, dialog->initWithPage(dataKey, page));
}

bool EventDetailDialog::initWithPage(const std::string& dataKey, const std::string& page) {
    // An empty key falls back to the dialog's own animation data.
    pageDataKey = dataKey.empty() ? getDataKey() : dataKey;
    return initWithUrl(page);
}

void EventDetailDialog::showPage() {
    pagePlayer = UiAnime::create(pageDataKey);
    if (!pagePlayer) return;
    // Here pageUrl holds the name of a motion, not an address.
    pagePlayer->play(pageUrl, 1);
    pagePlayer->setCascadeOpacityEnabled(true);
    // initScrollView measures its content by the content size, so the canvas size has to be set
    // before that call.
    pagePlayer->setContentSize(pagePlayer->getCanvasSize());
    initScrollView(pagePlayer);

    EventInfo* events = EventInfo::getInstance();
    std::string eventId = GameData::getInstance()->getLastEventId();
    int festMedal = 0;
    for (EventFesRankingRewardMast* row : events->getFestRankingRewardList(eventId, 1, 1, 1)) {
        // The first medal whose picture is loaded wins: paramId 12 needs "ui_medal_0012.png". Rows
        // without a frame are passed over, and 0 remains when none fits.
        if (row->commodityId == COMMODITY_MEDAL && hasFrame(printed("ui_medal_%04d.png", row->paramId))) {
            festMedal = row->paramId;
            break;
        }
    }
    showMedal(festMedal, 1);
    int eventMedal = 0;
    // An event may have no reward list; eventMedal then stays 0 and the second medal is hidden.
    if (const auto* rewards = events->getEventRewardMastList(eventId)) {
        for (const auto& row : *rewards) {
            if (row->commodityId == COMMODITY_MEDAL && hasFrame(printed("ui_medal_%04d.png", row->paramId))) {
                eventMedal = row->paramId;
                break;
            }
        }
    }
    showMedal(eventMedal, 2);
}

// Parts are numbered by `which`, so 1 works on ui_medal_0000_1. A motion without that part is left
// alone, and paramId 0 means there is no medal to show.
void EventDetailDialog::showMedal(int paramId, int which) {
    std::string medalPart = printed("ui_medal_0000_%d", which);
    if (!pagePlayer->hasPart(medalPart)) return;
    if (paramId == 0) {
        for (const char* format : {"ui_fes_medal_base_%d", "ui_medal_0000_%d", "ui_fes_txt_medal_r_%d"}) {
            pagePlayer->setPartVisible(printed(format, which), false);
        }
        return;
    }
    pagePlayer->changeNullPart(medalPart);
    if (engine::Sprite* medal = engine::Sprite::createWithSpriteFrameName(printed("ui_medal_%04d.png", paramId))) {
        pagePlayer->addChildNode(medalPart, medal);
    }
}
