// The gimmick help: the index has one row per help kind of the stage in play, in order, with its button
// picture; a row opens its page over the index, a page without a picture stays empty and still closes, a
// short page gets no scroll bar, the index holds its rows' pictures while it is open and builds its list once,
// and the button pictures are loaded anew for every index.
#include <gtest/gtest.h>

#include "Classes/UI/UiFixture.h"
#include "Core/Printed.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/UI/ScrollView.h"
#include "Game/Stage/GimmickTutorialDialog.h"
#include "Tools/bench/BoardStage.h"
#include "UI/UiAnime.h"

namespace {

using uitest::UiScreen;

class GimmickHelpTest : public UiScreen {
protected:
    // A stage whose set-up rows name the gimmicks.
    void stageWith(std::initializer_list<int> ids) {
        board_stage::Stage stage;
        std::string rows;
        for (int id : ids)
            rows += std::string(rows.empty() ? "" : ", ") + R"({"stageId": 1, "gimmickId": )" + std::to_string(id) +
                    R"(, "mipoIndex": 0, "bossId": 0, "value": 0, "initialLeftIndex": 0, "initialRightIndex": 0,
                         "phase": 1})";
        stage.tables += R"(, "MastStageSet": [)" + rows + "]";
        board_stage::load(stage);
    }
    void TearDown() override {
        board_stage::loadTables("");
        UiScreen::TearDown();
    }
    GimmickTutorialIndexDialog* openIndex() {
        GimmickTutorialIndexDialog* index = GimmickTutorialIndexDialog::create();
        BaseDialog::openDialog(
            index, [this](EResultCode code) { codes.push_back(code); }, 2);
        frames(20);
        return index;
    }
    // The open page, wherever it stands.
    static GimmickTutorialPopupDialog* findPage(engine::Node* node) {
        return uitest::firstOfType<GimmickTutorialPopupDialog>(node);
    }
    std::vector<EResultCode> codes;
};

TEST_F(GimmickHelpTest, TheIndexListsTheStagesHelpKindsInOrderAndARowOpensItsPage) {
    stageWith({1, 142, 111, 402, 405, 2201, 10001});
    GimmickTutorialIndexDialog* index = openIndex();
    EXPECT_EQ(GimmickTutorialIndexDialog::rows(), (std::vector<GimmickId>{111, 402, 2201}));
    EXPECT_EQ(GimmickTutorialIndexDialog::buttonTextures().size(), 3u);
    ASSERT_NE(index->getIndexList(), nullptr);
    EXPECT_NE(index->getScrollBar(), nullptr);

    engine::TableViewCell* row = index->getIndexList()->cellAtIndex(1);
    ASSERT_NE(row, nullptr);
    index->tableCellTouched(index->getIndexList(), row);
    frames(20);
    GimmickTutorialPopupDialog* page = findPage(director()->getRunningScene());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getGimmickId(), 402);
    ASSERT_NE(page->getPageView(), nullptr);
    // The page is shorter than its area, so it shows whole and has no bar.
    EXPECT_EQ(page->getScrollBar(), nullptr);
    EXPECT_EQ(page->getPageView()->getContainer()->getPositionY(),
              page->getPageView()->getViewSize().height - page->getPageView()->getContainer()->getContentSize().height);
    engine::RefPtr<GimmickTutorialPopupDialog> keep(page);
    tapButton(page->getPlayer(), "button_common:close2_1");
    frames(30);
    EXPECT_EQ(page->getParent(), nullptr);
    EXPECT_NE(index->getParent(), nullptr);
}

// A stage of few help kinds has a panel of its rows (at least one row's room), the title and hint kept over them.
TEST_F(GimmickHelpTest, TheIndexsPanelEndsUnderItsRows) {
    constexpr float ROW = 98, VIEW = 840, PANEL = 1000;
    const struct {
        std::initializer_list<int> stage;
        size_t rows;
    } cases[] = {{{1, 111}, 1}, {{1, 142, 111, 402, 405, 2201}, 3}, {{1, 10001}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        stageWith(c.stage);
        GimmickTutorialIndexDialog* index = openIndex();
        ASSERT_EQ(GimmickTutorialIndexDialog::rows().size(), c.rows);
        ASSERT_NE(index->getIndexList(), nullptr);
        const float shown = std::max(float(c.rows), 1.f) * ROW;
        EXPECT_FLOAT_EQ(index->getIndexList()->getViewSize().height, shown);
        UiAnime* page = index->getPlayer()->playerOfPart(index->getLayoutName());
        EXPECT_FLOAT_EQ(page->getPart("panel")->getPartSize().height, PANEL - (VIEW - shown));
        EXPECT_GT(page->partToWorld("hint").y, index->getIndexList()->convertToWorldSpace({0, shown}).y)
            << "the hint stands over the rows";
        index->close(RESULT_OK);
        frames(30);
    }
}

// A page shorter than the area closes its panel up under the picture, which stays whole inside it, and the
// close button stays on the panel's corner.
TEST_F(GimmickHelpTest, APagesPanelEndsUnderItsPicture) {
    for (GimmickId id : {402, 111}) {
        SCOPED_TRACE(id);
        stageWith({id});
        openIndex();
        GimmickTutorialPopupDialog* page = GimmickTutorialPopupDialog::createWithGimmickId(id);
        BaseDialog::openDialog(page, nullptr, 2);
        frames(20);
        ASSERT_NE(page->getPageView(), nullptr);
        const auto picture = worldBox(page->getPageView()->getContainer(), false);
        const auto panel = worldBox(page->getPlayer()->playerOfPart(page->getLayoutName())->getPart("panel"), true);
        EXPECT_GT(picture[1], panel[1] + 10) << "the picture inside the panel";
        EXPECT_LT(picture[1], panel[1] + 70) << "no blank under the picture";
        EXPECT_LT(picture[3], panel[3] - 60) << "under the title";
        EXPECT_EQ(page->getScrollBar(), nullptr);
        const engine::Vec2 close = buttonCentre(page->getPlayer(), "button_common:close2_1");
        EXPECT_NEAR(close.y, panel[3], 40) << "the close button on the panel's top corner";
        page->close(RESULT_OK);
        frames(30);
    }
}

TEST_F(GimmickHelpTest, AStageWithoutGimmicksHasAnEmptyListWithItsBarAndAPageWithoutPictureStillCloses) {
    stageWith({1, 10001});
    GimmickTutorialIndexDialog* index = openIndex();
    EXPECT_TRUE(GimmickTutorialIndexDialog::rows().empty());
    EXPECT_NE(index->getScrollBar(), nullptr);

    GimmickTutorialPopupDialog* page = GimmickTutorialPopupDialog::createWithGimmickId(12345);
    BaseDialog::openDialog(
        page, [this](EResultCode code) { codes.push_back(code); }, 2);
    frames(20);
    EXPECT_EQ(page->getPageView(), nullptr);
    tapButton(page->getPlayer(), "button_common:close2_1");
    frames(30);
    EXPECT_EQ(codes, std::vector<EResultCode>{RESULT_OK});
}

TEST_F(GimmickHelpTest, ClosingTheIndexReleasesItsButtonPicturesAndTheNextIndexLoadsThemAgain) {
    stageWith({151, 1101});
    {
        engine::RefPtr<GimmickTutorialIndexDialog> index(openIndex());
        EXPECT_EQ(GimmickTutorialIndexDialog::buttonTextures().size(), 2u);
        tapButton(index->getPlayer(), "button_common:close2_1");
        frames(30);
    }
    frames(2);
    EXPECT_TRUE(GimmickTutorialIndexDialog::buttonTextures().empty());
    EXPECT_FALSE(engine::TextureCache::getInstance().hasTexture("ui/texture/ui_tuto_gi_01101_button.png"));
    openIndex();
    EXPECT_EQ(GimmickTutorialIndexDialog::rows(), (std::vector<GimmickId>{151, 1101}));
    EXPECT_EQ(GimmickTutorialIndexDialog::buttonTextures().size(), 2u);
}

// More kinds than the index shows: the rows out of view have no cell holding their pictures, and a sweep (as a
// page closing runs) must leave them to the index, which hands them to the rows it scrolls to.
TEST_F(GimmickHelpTest, TheIndexHoldsItsRowsPicturesThroughASweepAndBuildsItsListOnce) {
    stageWith({111, 151, 152, 161, 201, 202, 220, 231, 301, 302, 311, 401});
    GimmickTutorialIndexDialog* index = openIndex();
    ASSERT_GT(GimmickTutorialIndexDialog::rows().size(), 9u) << "more rows than the index shows";
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    cache.sweepUnused();
    frames(2);
    for (GimmickId id : GimmickTutorialIndexDialog::rows()) {
        SCOPED_TRACE(id);
        engine::Texture2D* held = GimmickTutorialIndexDialog::buttonTextures()[id].get();
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(cache.getTextureForKey(printed("ui/texture/ui_tuto_gi_%05d_button.png", id)), held)
            << "still the cache's picture, not freed and loaded again";
    }

    engine::RefPtr<GimmickTutorialIndexDialog> keep(index);
    engine::Node* parent = index->getParent();
    ListLayer* list = index->getIndexList();
    index->removeFromParent();
    parent->addChild(index);
    frames(2);
    EXPECT_EQ(index->getIndexList(), list) << "the same list after entering again";
}

}  // namespace
