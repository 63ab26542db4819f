// A dialog with three pages behind tabs, switched by real taps on the tab buttons.
#include <gtest/gtest.h>

#include "Engine/Render/LayerColor.h"
#include "UI/BaseTabDialog.h"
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

class FriendTabs : public BaseTabDialog {
public:
    static FriendTabs* create() { return engine::createWithInit<FriendTabs>(); }
    bool initWithCode(ECreateCode code) override {
        if (!BaseTabDialog::initWithCode(code)) return false;
        setTabPlayer(player_->playerOfPart("dlg_tab:dlg_tab_1"));
        createTab();
        return true;
    }
    std::string getSsbpPath() override { return "ui/ui_tab_example.ssbp"; }
    std::string getDataKey() override { return "ui_tab_example"; }
    std::string getSsaeName() override { return "anm_dlg_tab"; }
    std::string getMotionName() override { return "dlg_tab"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        rows.push_back({nullptr, "button_common:close2_1", RESULT_CANCEL});
    }
    void createTab() override {
        for (int i = 1; i <= 3; ++i) {
            pages[i - 1] = CountingPage::create(getTabPlayer());
            makeTab("tab_" + std::to_string(i), "page_" + std::to_string(i), pages[i - 1]);
        }
        changeTab("tab_2");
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

INSTANTIATE_TEST_SUITE_P(Sizes, TabDialogTest, UI_SIZES);

}  // namespace
