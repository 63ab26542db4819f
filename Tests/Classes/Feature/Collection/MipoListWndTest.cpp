// The collection window and its rooms: a room dropped onto the room counts as a change of formation, a room
// tapped in the book leaves the room in use as it was, a touch begun while the window took none sets no room,
// a room list rebuilt by the garden keeps the chosen order and the knob its new page count, and the room book
// finds no room under a touch during a flip but does at rest, and the saved-formation list loads only a filled
// slot.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/Data/Info/LoadTables.h"
#include "Classes/UI/UiFixture.h"
#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Data/Info/GardeningInfo.h"
#include "Data/Info/PlayerData.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Core/Touch.h"
#include "Feature/Collection/BgListBook.h"
#include "Feature/Collection/MipoListSaveDataDialog.h"
#include "Feature/Collection/MipoListWnd.h"
#include "UI/NumberSpriteCell.h"

namespace {

using testing_support::loadTables;

// Pieces 1 to 12; a higher id comes earlier in the book, so the sorted room list runs against id order.
std::string tables() {
    std::string rows;
    for (int id = 1; id <= 12; ++id) {
        if (!rows.empty()) rows += ",";
        rows += R"({"mipoId": )" + std::to_string(id) + R"(, "mipoName": "P", "dispOrder": )" +
                std::to_string(20 - id) + R"(, "mipoGrade": 1, "baseScore": 100, "maxLv": 20, "maxSkillLv": 1})";
    }
    return R"("MastMipo": [)" + rows + "]";
}

class MipoListWndTest : public uitest::UiScreen {
protected:
    void SetUp() override {
        uitest::UiScreen::SetUp();
        loadTables(tables());
        auto player = std::make_unique<PlayerData>();
        player->addPlayerMipoData(1, 1, 1, 0, false, 0, 0);
        player->addPlayerMipoData(2, 1, 1, 1, false, 0, 0);
        player->myMipoCount = 3;
        GameManager::getInstance()->setMyPlayerData(std::move(player));
        // The default room and rooms 1 to 7 fill one spread; room 3 is in use. Rooms an earlier test's player
        // owned go first, as a row that is already there is kept as it stands.
        garden().clearMipoBackgroundDataMap();
        garden().addMipoBackgroundData(0, false, 0);
        for (int id = 1; id <= 7; ++id) garden().addMipoBackgroundData(id, id == 3, 1000 + id);
        for (const char* file : {"ui/ui_mplist.ssbp", "ui/ui_menu_main.ssbp", "ch/ch_all.ssbp"})
            engine::AnimeDataStore::getInstance().addData(file);
    }
    void TearDown() override {
        window.reset();
        garden().clearMipoBackgroundDataMap();
        GameManager::getInstance()->clearMyPlayerData();
        uitest::UiScreen::TearDown();
    }
    static GardeningInfo& garden() { return *GameManager::getInstance()->getGardeningInfo(); }

    void openRoomBook() {
        window = MipoListWnd::create();
        ASSERT_NE(window, nullptr);
        rootLayer_->addChild(window.get());
        window->open(nullptr);
        frames(30);
        window->changeBook();
        frames(5);
        ASSERT_EQ(window->getBookMode(), 1);
        book = window->getRoomBook();
        ASSERT_NE(book, nullptr);
    }
    // The centre of slot n (1 to 4) of the left page of the room book at rest, in the world.
    engine::Vec2 roomSlot(int n) const {
        UiAnime* book = bookPlayer();
        EXPECT_NE(book, nullptr);
        if (!book) return {};
        UiAnime* half = book->playerOfPart("set_mplist_book_half_bg_l");
        UiPart* slot = half ? half->spriteOfPart("set_mplist_bg_" + std::to_string(n)) : nullptr;
        EXPECT_NE(slot, nullptr);
        return slot ? slot->convertToWorldSpace({}) : engine::Vec2();
    }
    UiAnime* bookPlayer() const { return book ? book->getBookPlayer() : nullptr; }
    // Presses at `from`, holds past the drag delay, moves to `to` and lifts there.
    void holdDrag(engine::Vec2 from, engine::Vec2 to) {
        touchDown(from);
        frames(20);
        touchMove((from + to) * 0.5f);
        frames(2);
        touchMove(to);
        frames(2);
        touchUp(to);
        frames(5);
    }
    // The page count the knob shows, and how many counts it carries.
    std::pair<int, int> knobCount() const {
        UiAnime* slider = window->getPlayer()->playerOfPart("slider_page");
        UiAnime* knob = slider ? slider->playerOfPart("button_mplist_page:page_1") : nullptr;
        UiAnime* digits = knob ? knob->playerOfPart("num_set_right:num_page_2") : nullptr;
        if (!digits) return {-1, -1};
        int shown = -1, cells = 0;
        for (engine::Node* child : digits->getChildren()) {
            if (auto* cell = dynamic_cast<NumberSpriteCell*>(child)) {
                shown = cell->getTargetNumber();
                ++cells;
            }
        }
        return {shown, cells};
    }
    std::vector<int> roomOrder() const {
        std::vector<int> ids;
        for (const MipoBackgroundData* room : window->getBgList()) ids.push_back(room->getMipoId());
        return ids;
    }

    engine::RefPtr<MipoListWnd> window;
    BgListBook* book = nullptr;
};

TEST_F(MipoListWndTest, ARoomDroppedOnTheRoomIsSetAndCountsAsAChangedFormation) {
    openRoomBook();
    // Slot 2 of the first spread holds the room that comes right after the default one.
    const int room = roomOrder().at(1);
    ASSERT_NE(room, 3);
    EXPECT_FALSE(window->isFormationChanged());
    holdDrag(roomSlot(2), {375, 950});
    EXPECT_EQ(garden().getSettingBackgroundId(), room);
    // The garden and leaving send the formation only when it changed, and the room is part of it.
    EXPECT_TRUE(window->isFormationChanged());
}

TEST_F(MipoListWndTest, ARoomTappedInTheBookLeavesTheRoomInUse) {
    openRoomBook();
    const int room = roomOrder().at(1);
    ASSERT_NE(room, 3);
    // The upper row lies above the line 30 below "inside", from which the book hangs.
    tap(roomSlot(2));
    frames(5);
    EXPECT_EQ(garden().getSettingBackgroundId(), 3);
    EXPECT_FALSE(window->isFormationChanged());
}

TEST_F(MipoListWndTest, ATouchBegunWhileTheWindowTookNoneSetsNoRoom) {
    openRoomBook();
    const engine::Vec2 from = roomSlot(2), to{375, 950};
    window->setTapable(false);
    touchDown(from);
    frames(20);
    window->setTapable(true);
    touchMove(to);
    frames(2);
    touchUp(to);
    frames(5);
    EXPECT_EQ(garden().getSettingBackgroundId(), 3);
    EXPECT_FALSE(window->isFormationChanged());
}

TEST_F(MipoListWndTest, ARoomWonInTheGardenKeepsTheOrderAndReachesANewSpread) {
    openRoomBook();
    EXPECT_EQ(knobCount(), std::make_pair(1, 1));
    EXPECT_EQ(roomOrder(), (std::vector<int>{0, 7, 6, 5, 4, 3, 2, 1}));
    garden().addMipoBackgroundData(9, false, 2000);
    EventManager::dispatch(GameEvent::UPDATE_BACKGROUND_DATA);
    frames(5);
    // The rebuilt list is in the book's order, not in id order, so a touch takes the room drawn under it.
    EXPECT_EQ(roomOrder(), (std::vector<int>{0, 9, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(window->getPageCount(1), 2);
    EXPECT_EQ(book->getPageCount(), 2);
    EXPECT_EQ(knobCount(), std::make_pair(2, 1));
    // Back to the piece book and again: the knob carries one count, the book's own.
    window->changeBook();
    window->changeBook();
    frames(5);
    EXPECT_EQ(knobCount(), std::make_pair(2, 1));
}

TEST_F(MipoListWndTest, TheRoomBookFindsNoRoomDuringAFlipAndFindsItAtRest) {
    for (int id = 8; id <= 12; ++id) garden().addMipoBackgroundData(id, false, 1000 + id);
    openRoomBook();
    ASSERT_EQ(book->getPageCount(), 2);
    const engine::Vec2 restSlot = roomSlot(1);
    engine::RefPtr<engine::Touch> touch(new engine::Touch());
    touch->release();
    touch->setTouchInfo(1, restSlot);
    book->gotoNextPage();
    frames(3);
    // Mid-flip the halves at rest are gone: nothing to find, and nothing measured that would stay wrong.
    EXPECT_EQ(book->getBackgroundId(touch.get()), -1);
    frames(60);
    ASSERT_EQ(book->getCurrentPage(), 1);
    EXPECT_EQ(book->getBackgroundId(touch.get()), roomOrder().at(8));
}

// A book slot's score-up badges stand on the slot's score plate, clear of its border.
TEST_F(MipoListWndTest, ABookSlotsScoreBadgesStayOnItsPlate) {
    UiAnime* slot = UiAnime::create("ui_mplist");
    slot->play("set_mipo/set_mipo", 1, 0);
    rootLayer_->addChild(slot);
    frames(1);
    const auto plate = worldBox(slot->getPart("ui_mplist_scorebase_1"), true);
    for (const char* badge : {"badge_score_double", "badge_score_150"}) {
        ASSERT_FALSE(slot->getPart(badge)->getChildren().empty()) << badge;
        const auto text = worldBox(slot->getPart(badge)->getChildren().front(), false);
        EXPECT_GT(text[0], plate[0] + 4) << badge;
        EXPECT_LT(text[2], plate[2] - 4) << badge << " ends at " << text[2] << ", the plate at " << plate[2];
    }
}

// Loading: an empty slot takes no tap and the list stays open; a filled one closes it with its deck. Saving:
// an empty slot is chosen at once.
TEST_F(MipoListWndTest, TheLoadListTakesOnlyAFilledSlot) {
    GameManager::getInstance()->getMyPlayerData()->setMipoDeckData(1, 3, 1, 2, 0);
    for (const bool save : {false, true}) {
        engine::RefPtr<MipoListSaveDataDialog> list(MipoListSaveDataDialog::createWithSave(save));
        ASSERT_TRUE(list);
        int closedWith = -1;
        BaseDialog::openDialog(list.get(), [&closedWith](EResultCode code) { closedWith = int(code); });
        frames(40);
        UiAnime* slots = list->getPlayer()->playerOfPart(save ? "dlg_save_list_save" : "dlg_save_list_load");
        ASSERT_NE(slots, nullptr);
        tapButton(slots, "button_save_list_2");
        frames(40);
        if (save) {
            EXPECT_EQ(closedWith, int(RESULT_OK));
            EXPECT_EQ(list->getSelectedDeckId(), 2);
            continue;
        }
        EXPECT_EQ(closedWith, -1) << "an empty slot closed the load list";
        EXPECT_EQ(list->getSelectedDeckId(), 0);
        tapButton(slots, "button_save_list_1");
        frames(40);
        EXPECT_EQ(closedWith, int(RESULT_OK));
        EXPECT_EQ(list->getSelectedDeckId(), 1);
    }
}

}  // namespace
