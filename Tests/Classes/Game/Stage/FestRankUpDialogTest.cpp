// The fest rank-up dialog on the real "ui_menu_fes" project: the term's rows with a blank place at the new rank,
// the own row moving to its new place near the top, the list scrolling under it elsewhere, and the close button
// that waits for the move.
#include <gtest/gtest.h>

#include "App/GameManager.h"
#include "Classes/Data/Info/LoadTables.h"
#include "Classes/UI/UiFixture.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/GameData.h"
#include "Game/Stage/FestRankUpDialog.h"

namespace {

class FestRankUpDialogTest : public uitest::UiScreen {
protected:
    void SetUp() override {
        uitest::UiScreen::SetUp();
        testing_support::loadTables(R"("MastEventFesDetail": [{"eventId": "fes", "fesTermId": 1, "startDate": 0}])");
        EventInfo* events = EventInfo::getInstance();
        events->clearEventDataList();
        events->clearFestRankingData();
        events->addEventData("fes", 1, EventData::RANKING_FEST, 0, 4'000'000'000'000, 0, 0, 0, 0, false, {}, {});
        GameManager::getInstance()->getGameData()->setLastEventId("fes");
        GameManager::getInstance()->setMyPlayerId("me");
    }
    void TearDown() override {
        EventInfo::getInstance()->clearFestRankingData();
        EventInfo::getInstance()->clearEventDataList();
        GameManager::getInstance()->getGameData()->setLastEventId("");
        GameManager::getInstance()->setMyPlayerId("");
        testing_support::loadTables("");
        uitest::UiScreen::TearDown();
    }
    // Eight ranked rows of the running term, the player's own at `myRank`.
    FestRankUpDialog* open(int preRank, int myRank) {
        FestData* term = EventInfo::getInstance()->addFestData(1, 0, myRank);
        for (int rank = 1; rank <= 8; ++rank) {
            const std::string id = rank == myRank ? "me" : "p" + std::to_string(rank);
            term->addFestRankingData(id, rank, 10000 - rank * 100, 1);
        }
        FestRankUpDialog* dialog = FestRankUpDialog::createWithRank(preRank, myRank);
        EXPECT_NE(dialog, nullptr);
        if (dialog) BaseDialog::openDialog(dialog, [this](EResultCode code) { closedWith = code; });
        frames(1);
        return dialog;
    }
    int closedWith = -1;
};

TEST_F(FestRankUpDialogTest, TheNewRankIsABlankPlaceAndCloseWaitsForTheMove) {
    FestRankUpDialog* dialog = open(7, 5);
    ASSERT_NE(dialog, nullptr);
    const auto& rows = FestRankUpDialog::rows();
    ASSERT_EQ(rows.size(), 8u);
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i] == nullptr, i == 4) << i;
    frames(20);
    EXPECT_FALSE(dialog->isTapable());
    tapButton(dialog->getPlayer(), "button_common:close2_1");
    frames(20);
    EXPECT_EQ(closedWith, -1);
    // 60 frames of scrolling, then half a second.
    frames(100);
    EXPECT_TRUE(dialog->isTapable());
    tapButton(dialog->getPlayer(), "button_common:close2_1");
    frames(30);
    EXPECT_EQ(closedWith, RESULT_OK);
}

TEST_F(FestRankUpDialogTest, NearTheTopTheOwnRowMovesFromItsOldPlaceToItsNewOne) {
    FestRankUpDialog* dialog = open(4, 2);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getOwnRow()->getPositionY(), FestRankUpDialog::topRowY(4));
    frames(120);
    EXPECT_EQ(dialog->getOwnRow()->getPositionY(), FestRankUpDialog::topRowY(2));
    EXPECT_EQ(FestRankUpDialog::topRowY(2), 145);
    // Ranks past the tables' ends take their last place.
    EXPECT_EQ(FestRankUpDialog::topRowY(9), -209);
    EXPECT_EQ(FestRankUpDialog::bottomRowY(99), -323);
    EXPECT_TRUE(dialog->isTapable());
}

}  // namespace
