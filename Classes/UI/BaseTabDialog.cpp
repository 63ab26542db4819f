// The tab pages' making and removal, and the switch that shows one page and disables its tab button.
#include "UI/BaseTabDialog.h"

bool TabSubLayer::initWithPlayer(UiAnime* player) {
    if (!UIBaseLayer::init()) return false;
    // The dialog's player: the page neither owns nor adds it.
    player_ = player;
    return true;
}

void TabSubLayer::rowsChanged() {
    if (auto* dialog = dynamic_cast<BaseTabDialog*>(getParent())) dialog->pageRowsChanged(this);
}

TabSubLayer::~TabSubLayer() {
    player_ = nullptr;
}

void BaseTabDialog::makeTab(const std::string& tab, const std::string& shownPart, TabSubLayer* page) {
    if (!page) return;
    tabs_[tab] = page;
    page->setShownPart(shownPart);
    if (UiAnime* player = getTabPlayer()) {
        player->makeButton(
            tab, [this, tab](UiPart*) { changeTab(tab); }, true, false);
    }
    addChild(page);
}

void BaseTabDialog::removeTabs() {
    for (auto& [tab, page] : tabs_) page->removeFromParent();
    tabs_.clear();
    current_ = nullptr;
}

void BaseTabDialog::changeTab(const std::string& name) {
    UiAnime* player = getTabPlayer();
    for (auto& [tab, page] : tabs_) {
        bool current = tab == name;
        if (player) {
            player->enabledButton(tab, !current);
            player->setPartVisible(page->getShownPart(), current);
        }
        if (!current) continue;
        current_ = page;
        page->changeTab();
    }
}
