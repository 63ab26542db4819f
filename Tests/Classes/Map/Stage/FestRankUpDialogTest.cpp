// The fest rank-up dialog on the real "ui_menu_fes" project: the term's rows with a blank place at the new rank,
// the own row moving to its new place near the top, the list scrolling under it elsewhere, and the close button
// that waits for the move.
#include <gtest/gtest.h>

#include "Classes/Data/Info/LoadTables.h"
#include "Classes/UI/UiFixture.h"
#include "Core/GameManager.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/GameData.h"
#include "Map/Stage/FestRankUpDialog.h"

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
        // The term starts at 0 and counts only after it, whatever clock an earlier test left behind.
        GameManager::getInstance()->setServerTime(1'000'000);
        GameManager::getInstance()->setMyPlayerId("me");
    }
    void TearDown() override {
        EventInfo::getInstance()->clearFestRankingData();
        EventInfo::getInstance()->clearEventDataList();
        GameManager::getInstance()->getGameData()->setLastEventId("");
        GameManager::getInstance()->setMyPlayerId("");
        GameManager::getInstance()->setServerTime(0);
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

// A stage answer that lacks the term's ranking, the own row or the row of the new rank opens no dialog, so
// the result's chain goes on at once.
TEST_F(FestRankUpDialogTest, NoDialogWhenTheRankingLacksWhatItShows) {
    struct Case {
        const char* what;
        bool addTerm, addOwnRow;
        int nowRank;
    };
    for (const Case& c : {Case{"no term result", false, false, 2}, Case{"no own row", true, false, 2},
                          Case{"no row of the new rank", true, true, 7}}) {
        EventInfo::getInstance()->clearFestRankingData();
        if (c.addTerm) {
            FestData* term = EventInfo::getInstance()->addFestData(1, 0, 2);
            term->addFestRankingData("p1", 1, 9000, 1);
            term->addFestRankingData(c.addOwnRow ? "me" : "p2", 2, 8000, 1);
        }
        EXPECT_EQ(FestRankUpDialog::createWithRank(5, c.nowRank), nullptr) << c.what;
    }
}

}  // namespace
