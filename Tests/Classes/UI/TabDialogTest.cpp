// A dialog with three pages behind tabs, switched by real taps on the tab buttons.
#include <gtest/gtest.h>

#include "Engine/Render/LayerColor.h"
#include "UI/BaseTabDialog.h"
#include "UI/ExampleDialogs.h"
#include "UiFixture.h"

namespace {

using uitest::UiTest;

class CountingPage : public TabSubLayer {
public:
    static CountingPage* create(UiAnime* player) {
        auto* page = new CountingPage();
        if (!page->initWithPlayer(player)) {
            page->release();
            return nullptr;
        }
        page->autorelease();
        return page;
    }
    void changeTab() override { ++shown; }
    int shown = 0;
};

// The example tabs with pages that count how often they became current.
class FriendTabs : public ExampleTabDialog {
public:
    static FriendTabs* create() { return engine::createWithInit<FriendTabs>(); }
    TabSubLayer* makePage(int index) override {
        pages[index - 1] = CountingPage::create(getTabPlayer());
        return pages[index - 1];
    }
    CountingPage* pages[3] = {};
};

class TabDialogTest : public UiTest {
protected:
    bool shown(FriendTabs* dialog, const std::string& part) {
        return dialog->getTabPlayer()->spriteOfPart(part)->isPartVisible();
    }
    bool enabled(FriendTabs* dialog, const std::string& tab) {
        return dialog->getTabPlayer()->spriteOfPart(tab)->isEnabledButton();
    }
};

TEST_P(TabDialogTest, TapsSwitchPagesAndTheCurrentTabIsDisabled) {
    scene_->getChildren()[1]->addChild(engine::LayerColor::create({150, 215, 140, 255}), -1);
    FriendTabs* dialog = FriendTabs::create();
    BaseDialog::openDialog(dialog, nullptr);
    frames(20);
    EXPECT_FALSE(enabled(dialog, "tab_2"));
    EXPECT_TRUE(enabled(dialog, "tab_1") && enabled(dialog, "tab_3"));
    EXPECT_TRUE(shown(dialog, "page_2"));
    EXPECT_FALSE(shown(dialog, "page_1") || shown(dialog, "page_3"));
    EXPECT_EQ(dialog->pages[1]->shown, 1);
    picture("tabs_second");

    tapButton(dialog->getTabPlayer(), "tab_2");  // the current tab is not hit
    EXPECT_EQ(dialog->pages[1]->shown, 1);
    tapButton(dialog->getTabPlayer(), "tab_3");
    frames(1);
    EXPECT_TRUE(shown(dialog, "page_3"));
    EXPECT_FALSE(shown(dialog, "page_2"));
    EXPECT_EQ(dialog->pages[2]->shown, 1);
    picture("tabs_third");

    // A name that is no tab: every tab can be tapped and no page shows.
    dialog->changeTab("none");
    frames(1);
    for (const char* tab : {"tab_1", "tab_2", "tab_3"}) EXPECT_TRUE(enabled(dialog, tab)) << tab;
    for (const char* page : {"page_1", "page_2", "page_3"}) EXPECT_FALSE(shown(dialog, page)) << page;
}

// Each page's plate stands right under the tabs, and the panel ends right under the plate, with no blank band.
TEST_P(TabDialogTest, ThePagesPlateStandsUnderTheTabsAndThePanelEndsUnderIt) {
    FriendTabs* dialog = FriendTabs::create();
    BaseDialog::openDialog(dialog, nullptr);
    frames(20);
    UiAnime* tabs = dialog->getTabPlayer();
    const auto panel = worldBox(tabs->getPart("panel"), true);
    const auto tab = worldBox(tabs->playerOfPart("tab_1")->getPart("face"), true);
    for (const char* plate : {"inner_1", "inner_2", "inner_3"}) {
        SCOPED_TRACE(plate);
        const auto box = worldBox(tabs->getPart(plate), true);
        EXPECT_NEAR(box[3], tab[1], 6) << "the plate's top meets the tabs' foot";
        EXPECT_GT(box[1], panel[1] + 10) << "inside the panel";
        EXPECT_LT(box[1], panel[1] + 50) << "the panel ends under the plate";
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, TabDialogTest, UI_SIZES);

}  // namespace
