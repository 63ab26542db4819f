// Dialogs with pages behind tab buttons. Each page is a layer that works on the dialog's own player and
// takes no touches itself; switching shows the current page's part and disables its tab button.
#pragma once

#include <map>
#include <new>
#include <string>

#include "UI/BaseDialog.h"
#include "UI/ListLayer.h"

class TabSubLayer : public UIBaseLayer {
public:
    virtual bool initWithPlayer(UiAnime* player);
    virtual void updateData() {}
    // The page has become the current one.
    virtual void changeTab() {}
    // The page's list, for pages that hold one.
    virtual ListLayer* getPageList() const { return nullptr; }
    // Tells the dialog that the page's rows changed, once the page is on it.
    void rowsChanged();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override { return false; }

    const std::string& getShownPart() const { return shownPart_; }
    void setShownPart(const std::string& part) { shownPart_ = part; }

    ~TabSubLayer() override;

protected:
    // What a server answer's callback holds: the page goes with its dialog, which may close before the answer.
    template <typename Page>
    WeakRef<Page> weakSelf(Page* page) const {
        return {page, weakSource_};
    }

private:
    std::string shownPart_;
    WeakRefSource weakSource_;
};

// A page of the given kind started on its layout player; null when it cannot start.
template <class Page>
Page* createTabPage(UiAnime* pagePlayer) {
    auto* page = new (std::nothrow) Page();
    if (!page) return nullptr;
    if (page->initWithPlayer(pagePlayer)) {
        page->autorelease();
        return page;
    }
    page->release();
    return nullptr;
}

class BaseTabDialog : public BaseDialog {
public:
    // Makes the pages, registers each with makeTab, then shows the first with changeTab.
    virtual void createTab() = 0;
    virtual void changeTab(const std::string& tab);
    // A page's rows changed (an answer came, a row went); the current page's may want the panel fitted again.
    virtual void pageRowsChanged(TabSubLayer* page) {}
    void makeTab(const std::string& tab, const std::string& shownPart, TabSubLayer* page);

    // Takes every page off the dialog, before a new set of pages is made under the same tab buttons.
    void removeTabs();
    const std::map<std::string, TabSubLayer*>& getTabs() const { return tabs_; }
    void setTabPlayer(UiAnime* player) { tabPlayer_ = player; }
    UiAnime* getTabPlayer() const { return tabPlayer_ ? tabPlayer_ : player_; }
    // The page shown now; none before the first changeTab.
    TabSubLayer* getCurrentPage() const { return current_; }

private:
    std::map<std::string, TabSubLayer*> tabs_;  // pages are children of the dialog
    TabSubLayer* current_ = nullptr;
    UiAnime* tabPlayer_ = nullptr;
};
