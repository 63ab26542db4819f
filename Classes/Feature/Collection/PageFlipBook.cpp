// The rebuild and page turns shared by the piece book and the room book.
#include "Feature/Collection/PageFlipBook.h"

#include "Core/AudioManager.h"
#include "Engine/Core/Touch.h"
#include "Feature/Collection/BgListBook.h"
#include "Feature/Collection/MipoListRules.h"
#include "Feature/Collection/MipoListWnd.h"
#include "Feature/Collection/MplistBook.h"
#include "UI/AnimeMenu.h"
#include "Util/CommonUtil.h"

namespace {

// The book's parts on the player that make() creates. A tap area becomes a button only while there
// is a page on its side, and the arrow of that side is shown or hidden by the same test.
constexpr char BOOK_DATA_KEY[] = "ui_mplist";
constexpr char SWIPE_AREA[] = "button_mplist:book_area_flick_1";
constexpr char TAP_PREV[] = "button_mplist:book_area_tap_1";
constexpr char TAP_NEXT[] = "button_mplist:book_area_tap_2";
constexpr char ARROW_PREV[] = "anm_menu_arrow:menu_arrow_l";
constexpr char ARROW_NEXT[] = "anm_menu_arrow:menu_arrow_r";

}  // namespace

// Has to run on a finished object, since make() and the page count go through the pure virtual
// layout() and entryCount(). A null host still succeeds, but no book is built. With a host, the
// window must not be null, because make() reports the page to it unchecked. The start page is
// taken as given, with no check against the page count.
template <class Half>
bool PageFlipBook<Half>::initBook(UiAnime* host, MipoListWnd* wnd, int startPage) {
    if (!UiAnime::init()) return false;
    hostPlayer = host;
    if (hostPlayer) hostPlayer->removeAllChildren();
    listWnd = wnd;
    pageCount = mplist::pageCount(entryCount());
    currentPage = startPage;
    make();
    return true;
}

// Looks the part up on the book player of the moment, so it serves only after make() has created
// that player. A layout part that is absent gives a null half, so the half members can be null
// even in a built book.
template <class Half>
std::unique_ptr<Half> PageFlipBook<Half>::halfOn(const char* part, int firstIndex, bool touchable) {
    UiAnime* player = bookPlayer->playerOfPart(part);
    return player ? makeHalf(player, firstIndex, touchable) : nullptr;
}

// Equal pages build the book at rest with two touchable halves. Different pages build a turn, with
// four halves that take no touches. The old book goes first in either case, so pointers to its
// player, halves or buttons do not outlast this call.
template <class Half>
void PageFlipBook<Half>::make(int lowPage, int highPage, const std::string& motion, std::function<void()> endCallback) {
    beforeRebuild();
    if (bookPlayer) {
        // These are plain pointers to parts of the old player, so they are dropped before it is.
        pageButtons.clear();
        // The halves let go of their pictures while the slots that carry them still exist.
        clear();
        bookPlayer->removeFromParent();
        bookPlayer.reset();
    }
    // The list can grow while the window is open (the garden gives rooms), so the spreads are counted anew.
    pageCount = mplist::pageCount(entryCount());
    if (!hostPlayer) return;
    bookPlayer = UiAnime::create(BOOK_DATA_KEY);
    if (endCallback)
        bookPlayer->setEndCallback([endCallback = std::move(endCallback)](engine::AnimePlayer*) { endCallback(); });
    bookPlayer->play(motion, 1, 0);
    hostPlayer->addChild(bookPlayer.get());
    bookPlayer->setVisible(isVisible());

    const mplist::BookLayout& names = layout();
    // Pages count from 0 and each starts at a multiple of the spread. With eight entries a spread,
    // page 2 begins at entry 16 on the left half and at entry 20 on the right.
    const int perSpread = mplist::PAGE_SIZE, perHalf = mplist::PAGE_SIZE / 2;
    if (lowPage == highPage) {
        halfLeft1 = halfOn(names.restLeft, perSpread * lowPage, true);
        halfRight1 = halfOn(names.restRight, perSpread * lowPage + perHalf, true);
        // The window counts pages from 1, so page 0 here is shown as 1.
        listWnd->setPage(lowPage + 1, true);
    } else {
        halfLeft2 = halfOn(names.highLeft, perSpread * highPage, false);
        halfRight2 = halfOn(names.highRight, perSpread * highPage + perHalf, false);
        halfLeft1 = halfOn(names.lowLeft, perSpread * lowPage, false);
        halfRight1 = halfOn(names.lowRight, perSpread * lowPage + perHalf, false);
        CommonUtil::ChangeRefEmpty(bookPlayer.get(), "ui_num_w_now_%d", 1, 2, "ui_dummy_common");
        CommonUtil::ChangeRefEmpty(bookPlayer.get(), "ui_num_w_max_%d", 1, 2, "ui_dummy_common");
        listWnd->setPage(mplist::pageShownDuringFlip(lowPage, highPage, currentPage), true);
    }

    if (bookPlayer->hasPart(SWIPE_AREA)) {
        if (UiPart* area = bookPlayer->makeButton(SWIPE_AREA, nullptr, true)) {
            hookSwipeArea(area);
            pageButtons.push_back(area);
        }
    }
    // During a turn currentPage is already the destination, so the arrows fit the page being
    // turned to. With three pages, page 0 has only the next arrow and page 2 only the previous
    // one. An empty book has neither, since 0 < -1 fails.
    const bool hasPrev = currentPage > 0, hasNext = currentPage < pageCount - 1;
    bookPlayer->setPartVisible(ARROW_PREV, hasPrev);
    if (hasPrev && bookPlayer->hasPart(TAP_PREV)) {
        if (UiPart* tap = bookPlayer->makeButton(TAP_PREV, [this](UiPart*) { gotoPrevPage(); }))
            pageButtons.push_back(tap);
    }
    bookPlayer->setPartVisible(ARROW_NEXT, hasNext);
    if (hasNext && bookPlayer->hasPart(TAP_NEXT)) {
        if (UiPart* tap = bookPlayer->makeButton(TAP_NEXT, [this](UiPart*) { gotoNextPage(); }))
            pageButtons.push_back(tap);
    }
    // The pictures and their buttons lie above the book's own areas, so that they take a touch first.
    if (AnimeMenu* menu = bookPlayer->getMenu()) menu->setLocalZOrder(-1);
    // The motion was started before the halves and buttons were in place, so it is put back to its
    // first frame and set running once the book is complete.
    bookPlayer->setFrame(0);
    bookPlayer->resumeAnime();
}

// The direction comes from the x where the touch began, its present x and the page's place in the
// book. Zero means that no page is turned.
template <class Half>
void PageFlipBook<Half>::flipPage(engine::Touch* touch) {
    if (!touch) return;
    const int step = mplist::flipDirection(touch->getStartLocation().x, touch->getLocation().x, currentPage, pageCount);
    if (step) turn(step);
}

// Does no range check: the tap buttons exist only where a neighbour page does, and other callers
// have to see to it themselves. currentPage changes before make(), which reads it for the arrows
// and the page shown. Going back from page 3 gives currentPage 2 and low 2, so pages 2 and 3 are
// built with the return motion. When that ends, make() builds page 2 at rest.
template <class Half>
void PageFlipBook<Half>::turn(int step) {
    AudioManager::getInstance()->playSE(AudioManager::SE_PAGE);
    const int old = currentPage;
    currentPage = old + step;
    const int low = step > 0 ? old : currentPage;
    const mplist::BookLayout& names = layout();
    make(low, low + 1, step > 0 ? names.turnMotion : names.returnMotion, [this] { make(); });
    listWnd->setSliderValue(currentPage + 1);
}

template <class Half>
void PageFlipBook<Half>::gotoNextPage() {
    turn(1);
}

template <class Half>
void PageFlipBook<Half>::gotoPrevPage() {
    turn(-1);
}

// From page 2, a call for 3 turns pages 2 and 3 forward, a call for 1 turns pages 1 and 2 back,
// and a call for 5 rebuilds at rest without a motion. The slider is not set here, unlike in
// turn(). A call for the current page does nothing, not even the sound.
template <class Half>
void PageFlipBook<Half>::gotoPageRapid(int page) {
    if (page == currentPage) return;
    AudioManager::getInstance()->playSE(AudioManager::SE_PAGE);
    const int old = currentPage;
    currentPage = page;
    const mplist::BookLayout& names = layout();
    if (page > old + 1 || page < old - 1) {
        make();
    } else if (page > old) {
        make(page - 1, page, names.turnMotion, [this] { make(); });
    } else {
        make(page, page + 1, names.returnMotion, [this] { make(); });
    }
}

// The member bodies live in this source file, so a book with another kind of half needs its own
// line here or it will not link.
template class PageFlipBook<MplistBookHalf>;
template class PageFlipBook<BgListBookHalf>;
