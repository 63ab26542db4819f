// The options menu tells the map once that it has closed, whichever way it was left, and its tutorial steps
// point at the tutorial, profile and connect buttons.
#include <gtest/gtest.h>

#include "Classes/UI/UiFixture.h"
#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Feature/Option/OptionDialog.h"

namespace {

class OptionTest : public uitest::UiScreen {};

TEST_F(OptionTest, ClosingTheMenuTellsTheMapOnceByButtonOrBackKey) {
    for (const bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "back key" : "close button");
        int heard = 0;
        EventManager events;
        events.addListener(GameEvent::CLOSE_DIALOG_OPTION, [&heard](engine::EventCustom*) { ++heard; });
        engine::RefPtr<OptionDialog> menu(OptionDialog::create());
        ASSERT_NE(menu.get(), nullptr);
        std::vector<int> codes;
        BaseDialog::openDialog(
            menu.get(), [&codes](EResultCode code) { codes.push_back(code); }, 0);
        frames(60);
        EXPECT_EQ(heard, 0);
        if (byBackKey)
            backKey();
        else
            tapButton(menu->getPlayer(), "button_common:close2_1");
        frames(60);
        EXPECT_EQ(heard, 1);
        EXPECT_EQ(codes.size(), 1u);
        EXPECT_EQ(menu->getParent(), nullptr);
    }
}

TEST_F(OptionTest, TheTutorialStepsFocusTheirButtons) {
    engine::RefPtr<OptionDialog> menu(OptionDialog::create());
    ASSERT_NE(menu.get(), nullptr);
    UiAnime* buttons = menu->getPlayer()->playerOfPart(OptionDialog::MENU_LAYOUT);
    ASSERT_NE(buttons, nullptr);
    const std::pair<int, const char*> steps[] = {
        {2301, "button_all:opt_tutorial_1"}, {2302, "button_all:opt_profile_1"}, {2303, "button_all:opt_connect_1"}};
    for (const auto& [step, part] : steps) {
        int kind = -1;
        UiPart* focus = menu->getTutorialFocusPart(step, kind);
        ASSERT_NE(focus, nullptr) << step;
        EXPECT_EQ(focus, buttons->spriteOfPart(part)) << step;
        EXPECT_EQ(kind, BaseWnd::FOCUS_ANIME_MIDDLE);
    }
    int kind = -1;
    EXPECT_EQ(menu->getTutorialFocusPart(2304, kind), nullptr);
}

// The version text stands in the lower right corner, 26 points from the right edge and 50 above the bottom, on any
// screen shape, from a moment after the menu opens until it closes; a dialog over the menu covers it.
class OptionVersionTest : public uitest::UiTest {};

TEST_P(OptionVersionTest, TheVersionStandsInTheCornerAboveTheFooter) {
    engine::RefPtr<OptionDialog> menu(OptionDialog::create());
    ASSERT_NE(menu.get(), nullptr);
    BaseDialog::openDialog(menu.get(), nullptr, 0);
    frames(60);
    engine::Label* version = menu->getVersionLabel();
    ASSERT_NE(version, nullptr);
    EXPECT_TRUE(version->isVisible());
    const engine::Rect box = version->getBoundingBox();
    const engine::Vec2 corner = menu->convertToWorldSpace({box.getMaxX(), box.getMinY()});
    const engine::Vec2 origin = director()->getVisibleOrigin();
    const engine::Size visible = director()->getVisibleSize();
    EXPECT_NEAR(origin.x + visible.width - corner.x, 26, 1);
    EXPECT_NEAR(corner.y - origin.y, 50, 1);
    // It stays under a dialog over the menu, which is drawn above it.
    engine::RefPtr<OptionDialog> over(OptionDialog::create());
    menu->openDialogToFront(over.get(), nullptr);
    frames(60);
    EXPECT_TRUE(version->isVisible());
    EXPECT_GT(over->getLocalZOrder(), version->getLocalZOrder());
    over->close(RESULT_OK);
    frames(60);
    menu->close(RESULT_OK);
    frames(1);
    EXPECT_FALSE(version->isVisible());
    frames(60);
}

INSTANTIATE_TEST_SUITE_P(Sizes, OptionVersionTest, UI_SIZES);

}  // namespace
