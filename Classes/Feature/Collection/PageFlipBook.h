// The collection's two-page flip book: eight entries a spread, four on each half, turned by a swipe, by the
// edge tap areas or by the window's page slider. A single turn plays the flip with both spreads on it and
// rebuilds the book at rest when the flip ends; a longer jump rebuilds at once. The piece book and the room
// book differ in their layout names and in how a half fills its slots and how the swipe area takes touches.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Base/Ref.h"
#include "UI/UiAnime.h"

namespace engine {
class Touch;
}
class MipoListWnd;

namespace mplist {

// The parts and motions of one kind of book.
struct BookLayout {
    const char* restLeft;
    const char* restRight;
    const char* lowLeft;
    const char* lowRight;
    const char* highLeft;
    const char* highRight;
    const char* restMotion;
    const char* turnMotion;
    const char* returnMotion;
};

}  // namespace mplist

template <class Half>
class PageFlipBook : public UiAnime {
public:
    ~PageFlipBook() override { clear(); }

    void setVisible(bool visible) override {
        UiAnime::setVisible(visible);
        if (bookPlayer) bookPlayer->setVisible(visible);
    }
    void initWithPage(int page) {
        currentPage = page;
        make();
    }
    void make() { make(currentPage, currentPage, layout().restMotion, nullptr); }
    void make(int lowPage, int highPage, const std::string& motion, std::function<void()> endCallback);
    void flipPage(engine::Touch* touch);
    void gotoNextPage();
    void gotoPrevPage();
    void gotoPageRapid(int page);
    void clear() {
        halfRight1.reset();
        halfLeft1.reset();
        halfRight2.reset();
        halfLeft2.reset();
    }

    UiAnime* getBookPlayer() const { return bookPlayer.get(); }
    int getCurrentPage() const { return currentPage; }
    int getPageCount() const { return pageCount; }

    UiAnime* hostPlayer = nullptr;
    engine::RefPtr<UiAnime> bookPlayer;
    MipoListWnd* listWnd = nullptr;
    std::unique_ptr<Half> halfRight1, halfLeft1, halfRight2, halfLeft2;
    int currentPage = 0;
    int pageCount = 0;
    std::vector<UiPart*> pageButtons;

protected:
    bool initBook(UiAnime* host, MipoListWnd* wnd, int startPage);
    virtual const mplist::BookLayout& layout() const = 0;
    // The number of entries of the window's list this book shows.
    virtual int entryCount() const = 0;
    virtual void beforeRebuild() {}
    virtual std::unique_ptr<Half> makeHalf(UiAnime* player, int firstIndex, bool touchable) = 0;
    // Gives the swipe area its touch handlers.
    virtual void hookSwipeArea(UiPart* area) = 0;

private:
    void turn(int step);
    std::unique_ptr<Half> halfOn(const char* part, int firstIndex, bool touchable);
};
