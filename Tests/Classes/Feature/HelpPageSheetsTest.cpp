// The help pages (a gimmick's page, the dojo's rules, a numbered rules page) hold their pictures' sheet as one owner
// among others: a page that leaves and comes back holds it once and builds one page, and a page that goes lets go of
// its own hold only, so that the sheet and its frames stay with whoever else holds it.
#include <gtest/gtest.h>

#include <functional>

#include "Classes/UI/UiFixture.h"
#include "Core/ResourcesManager.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/UI/ScrollView.h"
#include "Feature/Dojo/DojoTutorialPageDialog.h"
#include "Feature/Profile/OptionTutorialDialogs.h"
#include "Game/Stage/GimmickTutorialDialog.h"

namespace {

int scrollViewsUnder(engine::Node* node) {
    int count = dynamic_cast<engine::ScrollView*>(node) ? 1 : 0;
    for (engine::Node* child : node->getChildren()) count += scrollViewsUnder(child);
    return count;
}

class HelpPageSheets : public uitest::UiScreen {
protected:
    void SetUp() override {
        uitest::UiScreen::SetUp();
        // The dojo's page leaves its project to its opener.
        engine::AnimeDataStore::getInstance().addData("ui/ui_menu_option.ssbp");
        director()->setUnusedSweep([] { engine::TextureCache::getInstance().sweepUnused(); });
    }
};

TEST_F(HelpPageSheets, APageHoldsItsSheetOnceAndLetsGoOfItsOwnHoldOnly) {
    const struct {
        const char* page;
        std::string sheet, frame;
        std::function<BaseDialog*()> make;
    } cases[] = {
        {"gimmick", GimmickTutorialPopupDialog::sheetOf(402), GimmickTutorialPopupDialog::frameName(402),
         [] { return GimmickTutorialPopupDialog::createWithGimmickId(402); }},
        {"dojo", DojoTutorialPageDialog::SHEET, DojoTutorialPageDialog::FRAME,
         [] { return DojoTutorialPageDialog::create(); }},
        {"rules", TutorialPages::sheetOf(3), "ui_tuto_003.png",
         [] { return OptionTutorialPageDialog::createWithPage(3); }},
    };
    engine::SpriteFrameCache& sheets = engine::SpriteFrameCache::getInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        const std::string plist = c.sheet + ".plist";
        HeldSheets other;
        other.hold(c.sheet);
        ASSERT_TRUE(sheets.isSheetHeld(plist));
        {
            engine::RefPtr<BaseDialog> page(c.make());
            ASSERT_TRUE(page);
            for (int entry = 0; entry < 2; ++entry) {
                dialogLayer_->addChild(page.get());
                frames(2);
                page->removeFromParent();
            }
            EXPECT_EQ(scrollViewsUnder(page.get()), 1) << "one page however often it entered";
        }
        frames(2);
        EXPECT_TRUE(sheets.isSheetHeld(plist)) << "the other owner's hold";
        EXPECT_NE(sheets.findSpriteFrame(c.frame), nullptr) << "its frames stay with the other owner";
        other.releaseAll();
        EXPECT_FALSE(sheets.isSheetHeld(plist)) << "the page held it once and let go of it once";
        frames(1);
        EXPECT_EQ(sheets.findSpriteFrame(c.frame), nullptr) << "swept once its last holder let go";
    }
}

}  // namespace
