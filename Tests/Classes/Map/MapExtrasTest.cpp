// The minimap's rows, the rolling lottery's objects, dialog kinds and texts, and a reward bag's count-down.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <vector>

#include "../UI/UiFixture.h"
#include "Core/GameManager.h"
#include "Data/Info/MipoInfo.h"
#include "Data/Info/PlayerInfo.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/LayerColor.h"
#include "Map/EventButtonInfo.h"
#include "Map/MapBagButton.h"
#include "Map/MinimapDialog.h"
#include "Map/RollingUtil.h"
#include "UI/NumberSpriteCell.h"
#include "Util/CommonUtil.h"

namespace {

// rowsFor takes the area ids from low to high and gives the rows from the top down, with -1 for
// the dojo and 0 for a dot line. Dots stand between rows and not at the ends, so n rows need n - 1
// dots and a lone area gets none.
TEST(MinimapRows, RunFromTheLastAreaDownWithTheDojoOnTopAndDotsBetween) {
    EXPECT_EQ(minimap::rowsFor({1, 2, 3}, true), (std::vector<int>{-1, 0, 3, 0, 2, 0, 1}));
    EXPECT_EQ(minimap::rowsFor({1, 2, 3}, false), (std::vector<int>{3, 0, 2, 0, 1}));
    EXPECT_EQ(minimap::rowsFor({1}, false), (std::vector<int>{1}));
    // Heights go by row code. The seven rows of {1, 2, 3} with the dojo come to 120 + 3 * 20 + 3 *
    // 100 = 480.
    EXPECT_FLOAT_EQ(minimap::rowHeight(-1), 120);
    EXPECT_FLOAT_EQ(minimap::rowHeight(0), 20);
    EXPECT_FLOAT_EQ(minimap::rowHeight(2), 100);
}

// The row code is decided first: -1 and 0 get their own motions whatever the other values are, so
// the dojo's 0 of 0 flags does not read as complete. For an area the lock comes before the flags:
// 10 of 10 still shows the lock while it is closed. Once open, 9 of 10 is normal and 10 of 10 is
// high.
TEST(MinimapRows, AnAreaLooksHighOnceEveryStageHasItsThreeFlags) {
    struct Case {
        int row;
        bool unlocked;
        int flags, stages;
        const char* motion;
    } cases[] = {
        {-1, false, 0, 0, "set_minimap/set_area_dojo"}, {0, true, 0, 0, "set_minimap/set_dot"},
        {3, false, 10, 10, "set_minimap/set_lock"},     {2, true, 9, 10, "set_minimap/set_area_normal"},
        {2, true, 10, 10, "set_minimap/set_area_high"},
    };
    for (const Case& c : cases) EXPECT_EQ(minimap::rowMotion(c.row, c.unlocked, c.flags, c.stages), c.motion) << c.row;
}

TEST(RollingResults, ObjectsAndDialogKindsFollowTheResultKind) {
    struct Case {
        int commodityId;
        bool rare;
        const char* object;
        MipokorogashiResultDialog::EResultType type;
    } cases[] = {
        {511, false, "ui_rolling_object_coin", MipokorogashiResultDialog::OTHER},
        {901, false, "ui_rolling_object_letter", MipokorogashiResultDialog::LETTER},
        {1101, false, "ui_rolling_object_item", MipokorogashiResultDialog::GARDEN},
        {511, true, "ui_rolling_object_coin", MipokorogashiResultDialog::RARE},
        // The event's own result is never shown as the rare one.
        {911, true, "ui_rolling_object_event", MipokorogashiResultDialog::EVENT},
        // An ordinary item has no object picture of its own.
        {301, false, "", MipokorogashiResultDialog::OTHER},
    };
    for (const Case& c : cases) {
        // The commodity alone differs between the results; the rare flag goes to resultTypeOf and
        // not to the picture, so a rare coin keeps the coin object and changes its dialog kind.
        RollingResult result{1, c.commodityId, 1, 0};
        EXPECT_EQ(RollingUtil::GetRollingItemPath(result), c.object) << c.commodityId;
        EXPECT_EQ(MipokorogashiResultDialog::resultTypeOf(result, c.rare), c.type) << c.commodityId;
    }
    // Without a result the path is picked at random. The fixed seed keeps the fifty picks
    // repeatable, and none of them may be the event's object.
    engine::Random::seed(7);
    for (int i = 0; i < 50; ++i) EXPECT_NE(RollingUtil::GetRollingItemPath(), "ui_rolling_object_event");
}

class MinimapRowTest : public uitest::UiScreen {};

// The dojo's row stands on a plate like the areas' rows, and its name reads dark on it where the dialog's
// pale ground would swallow a light one.
TEST_F(MinimapRowTest, TheDojoNameStandsReadableOnItsPlate) {
    engine::AnimeDataStore::getInstance().addData("ui/ui_menu_main.ssbp");
    // The dialog's panel, as pale as the plates.
    rootLayer_->addChild(engine::LayerColor::create({255, 248, 232, 255}, 750, 1334));
    // Half of 750 by 1334, so the layer is centred on the root's origin. It is added before the
    // row and so lies behind it.
    rootLayer_->getChildren().back()->setPosition(-375, -667);
    UiAnime* row = UiAnime::create("ui_menu_main");
    row->play("set_minimap/set_area_dojo", 1, 0);
    rootLayer_->addChild(row);
    // The parts' boxes are read after a frame has run, so that the motion has placed them.
    frames(1);
    UiAnime* button = row->playerOfPart("button_dojo_minimap");
    ASSERT_TRUE(button && button->hasPart("plate") && row->hasPart("txt_dojo"));
    ASSERT_FALSE(row->getPart("txt_dojo")->getChildren().empty());
    // The name is a child hung on txt_dojo, so that child is measured and not the part. The four
    // checks below want it strictly inside the plate on every side.
    const auto name = worldBox(row->getPart("txt_dojo")->getChildren().front(), false);
    const auto plate = worldBox(button->getPart("plate"), true);
    EXPECT_GT(name[0], plate[0]);
    EXPECT_GT(name[1], plate[1]);
    EXPECT_LT(name[2], plate[2]);
    EXPECT_LT(name[3], plate[3]);

    // The placement checks above have already run by now, so without a renderer just the
    // brightness check is skipped.
    engine::RefPtr<engine::Image> screen = engine::RenderTexture::captureScreen();
    if (!screen) GTEST_SKIP() << "no renderer";
    // Within the name's box the ground is most of the pixels and the strokes the darkest.
    std::vector<int> light;
    // Starting one pixel in leaves out the edge pixels that the box covers in part. World units
    // serve directly as pixels here, so the capture has to have the same scale as the world.
    for (int y = int(name[1]) + 1; y < int(name[3]); ++y)
        for (int x = int(name[0]) + 1; x < int(name[2]); ++x) {
            // The box counts y from the bottom and the image from the top: in a picture 1334 high,
            // y 100 is row 1233.
            engine::Color4B c = screen->getPixel(x, screen->getHeight() - 1 - y);
            // The weights add up to 1000, so the brightness stays within 0 to 255. The panel's
            // 255, 248, 232 gives 248.
            light.push_back((299 * c.r + 587 * c.g + 114 * c.b) / 1000);
        }
    ASSERT_FALSE(light.empty());
    std::sort(light.begin(), light.end());
    // After sorting, the middle value is the ground as long as the strokes cover less than half of
    // the box, and the first is the darkest stroke. On a ground of 248 the darkest pixel must be
    // 127 or less; a light name would leave the two values close together.
    const int ground = light[light.size() / 2];
    const int strokes = light.front();
    EXPECT_GT(ground - strokes, 120) << "ground " << ground << ", strokes " << strokes;
}

class RollingDialogTest : public uitest::UiScreen {};

TEST_F(RollingDialogTest, AResultTextKeepsItsFirstFiveLines) {
    rapidjson::Document doc;
    // In the raw string each \n is still two characters; the JSON parser turns them into line
    // breaks, which makes six lines. The letter id 5 is the one asked for below with commodity
    // 901.
    doc.Parse(R"({"MastMipogamiLetterText":[{"mipogamiLetterId":5,"type":1,"text":"a\nb\nc\nd\ne\nf","weight":1}]})");
    GameManager::getInstance()->getMipoInfo()->AddMipogamiLetterTextMastFromJson(doc);
    engine::AnimeDataStore::getInstance().addData("ui/ui_rolling.ssbp");
    UiAnime* player = UiAnime::create("ui_rolling");
    player->play("anm_dlg_rolling/dlg_rolling_letter", 1, 0);
    // The letter's text follows the line of what was found: seven lines, of which five show.
    EXPECT_EQ(RollingUtil::SetResultLabel(player, 901, 5, 0).size(), 5u);
    // The returned count alone would not show where the lines went; this checks that the fifth one
    // hangs on its own part.
    EXPECT_EQ(player->spriteOfPart("systemfont_5")->getChildren().size(), 1u);
    // A commodity without a master still says what was found, on one line.
    UiAnime* other = UiAnime::create("ui_rolling");
    other->play("anm_dlg_rolling/dlg_rolling_other", 1, 0);
    EXPECT_EQ(RollingUtil::SetResultLabel(other, 99999, 3, 0).size(), 1u);
    // The second line's part stays empty, so the single line has not spilled over.
    EXPECT_TRUE(other->spriteOfPart("systemfont_2")->getChildren().empty());
}

TEST_F(RollingDialogTest, AResultTheDrawDidNotSendOpensNoDialog) {
    PlayerInfo* info = PlayerInfo::getInstance();
    // The results live in a shared object. Emptying it first leaves exactly one result, at index
    // 0, so 1 is the first index past the end; emptying it again afterwards keeps the coin out of
    // other tests.
    info->clearRollingResult();
    info->addRollingResult(1, 511, 300, 0);
    EXPECT_EQ(MipokorogashiResultDialog::createWithIndex(1), nullptr);
    EXPECT_EQ(MipokorogashiResultDialog::createWithIndex(-1), nullptr);
    info->clearRollingResult();
}

// The sale button has no count-down, day text or nested button; each remaining time leaves it as it was, while
// an event button next to it counts down on its own parts.
TEST_F(RollingDialogTest, TheSaleButtonCountsNothingDownWhateverTimeIsLeft) {
    engine::AnimeDataStore::getInstance().addData("ui/ui_menu_main.ssbp");
    const int64_t now = GameManager::getInstance()->getRealCurrentTimeInMillisec();
    // Three days left, one hour left, and an end one second ago. Both buttons started a second
    // before now, so the end alone decides their state.
    for (int64_t left : {int64_t(3) * 86400000, int64_t(3600000), int64_t(-1000)}) {
        UiAnime* salePlayer = UiAnime::create("ui_menu_main");
        salePlayer->playRange("anm_button_special/button_wait_special", 0, 0, 1);
        rootLayer_->addChild(salePlayer);
        EventButtonInfo sale(EventButtonInfo::KOTOBUKI, "", now - 1000, now + left, salePlayer, nullptr);
        EXPECT_FALSE(sale.makeButton());
        // update() has to cope with a button that makeButton refused, whose name is still empty.
        sale.update();
        EXPECT_TRUE(sale.getButtonName().empty()) << left;
        EXPECT_FALSE(sale.getGetItem()) << left;

        UiAnime* eventPlayer = UiAnime::create("ui_menu_main");
        eventPlayer->playRange("anm_eventbutton/button_act", 0, 0, 1);
        rootLayer_->addChild(eventPlayer);
        EventButtonInfo event(EventButtonInfo::MISSION_EVENT, "001", now - 1000, now + left, eventPlayer, nullptr);
        event.makeButton();
        event.update();
        // The name is read after makeButton and leads to the nested player that carries the end
        // text.
        UiAnime* inner = eventPlayer->playerOfPart(event.getButtonName());
        ASSERT_TRUE(inner && inner->hasPart("ui_txt_event_end"));
        frames(1);
        // The end text shows in the third pass alone, where the end has passed.
        EXPECT_EQ(inner->getPart("ui_txt_event_end")->isPartVisible(), left < 0) << left;
        salePlayer->removeFromParent();
        eventPlayer->removeFromParent();
    }
}

class MapBagTest : public uitest::UiScreen {
protected:
    // A bag whose cells stand on their own digit players, as on the map.
    void make(int64_t leftMs) {
        engine::AnimeDataStore::getInstance().addData("ui/ui_menu_main.ssbp");
        UiAnime* player = UiAnime::create("ui_menu_main");
        player->play("ma_rewardbag/wait_stage", 0, 0);
        rootLayer_->addChild(player);
        MapBagButton& bag = bag_;
        bag.setPlayer(player);
        UiAnime* time = player->playerOfPart("num_time:num_time_mission_1");
        UiAnime* day = player->playerOfPart("num_time:num_time_event_1");
        // An ASSERT leaves its function without a value, so make has to stay void and hands the
        // bag over through bag_.
        ASSERT_TRUE(time && day);
        bag.timeCell = CommonUtil::MakeNumberSpriteCell(time, CommonUtil::NSC_TIME_MISSION, 0, 6);
        bag.dayCell = CommonUtil::MakeNumberSpriteCell(day, CommonUtil::NSC_TIME_FLAG, 0, 2);
        ASSERT_TRUE(bag.timeCell && bag.dayCell);
        time->addChild(bag.timeCell);
        day->addChild(bag.dayCell);
        bag.setEndDate(GameManager::getInstance()->getRealCurrentTimeInMillisec() + leftMs);
        // This comes last because it works on the cells and the end date set above; the test reads
        // the outcome without running a frame.
        bag.update();
    }
    // One bag serves all the cases of a test; make gives it a new player, new cells and a new end
    // date each time.
    MapBagButton bag_;
};

TEST_F(MapBagTest, CountsDaysThenHoursMinutesAndSecondsAndHidesAtTheLastSecond) {
    // 51 hours show as 2 days, the odd 3 hours being dropped, and 150 days stop at 99. Under a day
    // the clock is hours * 10000 + minutes * 100 + seconds, so 5:06:07 is 50607. 999 ms hold no
    // whole second, which hides everything; the -1 there is not compared.
    struct Case {
        int64_t leftMs;
        bool dayShown, timeShown, bagShown;
        int number;
    } cases[] = {
        {(2 * 24 + 3) * 3600000LL, true, false, true, 2},
        {150LL * 24 * 3600000, true, false, true, 99},
        {(5 * 3600 + 6 * 60 + 7) * 1000LL, false, true, true, 50607},
        {1000, false, true, true, 1},
        {999, false, false, false, -1},
    };
    for (const Case& c : cases) {
        MapBagButton& bag = bag_;
        make(c.leftMs);
        EXPECT_EQ(bag.dayCell->isVisible(), c.dayShown) << c.leftMs;
        EXPECT_EQ(bag.timeCell->isVisible(), c.timeShown) << c.leftMs;
        EXPECT_EQ(bag.getPlayer()->isVisible(), c.bagShown) << c.leftMs;
        // A hidden cell's number is left open, so each number is checked just where its cell
        // shows.
        if (c.dayShown) {
            EXPECT_EQ(bag.dayCell->getTargetNumber(), c.number);
        }
        if (c.timeShown) {
            EXPECT_EQ(bag.timeCell->getTargetNumber(), c.number);
        }
        // Takes the cells away with their player, so the next case starts on an empty layer.
        bag.getPlayer()->removeFromParent();
    }
}

}  // namespace
