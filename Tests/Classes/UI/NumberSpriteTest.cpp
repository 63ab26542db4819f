// Numbers drawn by digit sprites (on a part of the message box) and by number cells (on the digit parts of
// the pause dialog's stage number).
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "Engine/Render/Image.h"
#include "Engine/Render/Label.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteFrame.h"
#include "Engine/Render/TextureCache.h"
#include "UI/NumberSprite.h"
#include "UI/NumberSpriteCell.h"
#include "UiFixture.h"

namespace {

using uitest::UiTest;

// Plays the message box in the middle of the window and steps 30 frames before each test body
// runs. Most tests hang a bare number on scene_ beside the player; the test of numbers on parts
// reaches its digits through the player instead.
class NumberSpriteTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The data has to be in the store before create can find it by the key that addData
        // returns. If this ASSERT fails, SetUp returns at once and gtest skips the test body, so
        // no test goes on with a null player.
        ASSERT_EQ(engine::AnimeDataStore::getInstance().addData("ui/ui_menu_main.ssbp"), "ui_menu_main");
        player = UiAnime::create("ui_menu_main");
        player->play("anm_dlg_system/dlg_system_xs_2", 1);
        player->setPosition(engine::Director::getInstance()->getWinSize().width / 2,
                            engine::Director::getInstance()->getWinSize().height / 2);
        scene_->addChild(player);
        frames(30);
    }
    UiAnime* player = nullptr;
};

// Which character each placed sprite shows: its frame's cell, looked up once for every known cell.
std::string charOf(engine::Sprite* sprite) {
    static const char* const NAMES[] = {"0",     "1",     "2",   "3",    "4",    "5",    "6",    "7",   "8",    "9",
                                        "coron", "comma", "dot", "mins", "mult", "perc", "plus", "sec", "slash"};
    // Index i here is the character for NAMES[i], so the two tables must keep the same order and
    // the 19 entries that the loop below counts: entry 10, "coron", reads as ":" and entry 13,
    // "mins", as "-".
    static const char* const SIGNS[] = {"0", "1", "2", "3", "4", "5", "6", "7",  "8", "9",
                                        ":", ",", ".", "-", "x", "%", "+", "\"", "/"};
    // Both sets of cells map to the same characters, so a test can read a number back without
    // knowing which set it was drawn from.
    for (const char* prefix : {"ui_num_b_", "ui_num_b2_"}) {
        for (int i = 0; i < 19; ++i) {
            engine::SpriteFrame* frame =
                engine::AnimePlayer::createCellFrame("ui_menu_main", "ui_num", prefix + std::string(NAMES[i]));
            if (frame && sprite->isFrameDisplayed(frame)) return SIGNS[i];
        }
    }
    // No known cell matched. The "?" ends up in the text that a test compares, so a wrong picture
    // shows as a mismatch there.
    return "?";
}

// Signs take no room, so the characters are read in the order they were placed (right to left).
std::string read(NumberSprite* number) {
    std::string text;
    for (int i = 0; i < number->getSpriteCount(); ++i) {
        // The sprites carry consecutive tags from FIRST_SPRITE_TAG in the order they were placed,
        // the rightmost character first.
        auto* sprite = number->getContainer()->getChildByTag<engine::Sprite>(NumberSprite::FIRST_SPRITE_TAG + i);
        // Inserting at the front turns the placing order into reading order: 1,234 is placed as 4
        // 3 2 , 1 and comes out as "1,234". A missing or hidden sprite within the count gives "?",
        // so a sprite count that is too high fails the comparison too.
        text.insert(0, sprite && sprite->isVisible() ? charOf(sprite) : std::string("?"));
    }
    return text;
}

TEST_P(NumberSpriteTest, LaysOutDigitsSignsAndSuffixFromRightToLeft) {
    NumberSprite* number = NumberSprite::create();
    scene_->addChild(number);
    struct Case {
        int value;
        unsigned options;
        int minDigits;
        const char* text;
    } cases[] = {
        {0, 0, 0, "0"},
        {0, 0, 3, "000"},
        {1234567, NumberSprite::OPT_THOUSANDS, 0, "1,234,567"},
        {-5, 0, 0, "-5"},
        {5, NumberSprite::OPT_MINUS, 0, "-5"},
        {42,
         NumberSprite::OPT_SLASH | NumberSprite::OPT_PLUS | NumberSprite::OPT_PERCENT | NumberSprite::OPT_SEC |
             NumberSprite::OPT_COLON,
         0, "/+42:\"%"},
        {7, 0, 0, "7"},  // shorter after longer: surplus hidden
    };
    // One number sprite goes through all the cases, so each case also checks that the flags,
    // padding and sprites of the case before leave no trace. For example, "000" needs the minimum
    // of 3 digits, and the next case sets it back to 0.
    for (const Case& c : cases) {
        number->setOptionFlags(c.options);
        number->setMinDigits(c.minDigits);
        number->setNumber(c.value, 0, "", engine::Color3B(255, 255, 255));
        EXPECT_EQ(read(number), c.text) << c.value;
    }
    // The last case shows a lone 7, so the width is that of one digit, 52, and the count is 1
    // although "1,234,567" had needed nine sprites earlier.
    EXPECT_EQ(number->getWidth(), 52);
    EXPECT_EQ(number->getSpriteCount(), 1);
}

TEST_P(NumberSpriteTest, SeparatorsSitRightOfAndBelowTheCursor) {
    NumberSprite* number = NumberSprite::create();
    scene_->addChild(number);
    number->setOptionFlags(NumberSprite::OPT_THOUSANDS);
    number->setNumber(1234, 0, "", engine::Color3B());
    // 4 3 2 at 0, -52, -104; the separator at -156 + 30, y -4; the 1 at -156 - 16.
    engine::Node* comma = number->getContainer()->getChildByTag(2 + 3);
    EXPECT_EQ(comma->getPosition(), engine::Vec2(-126, -4));
    // Index 4 is the fifth character placed, the 1. The separator moved the cursor by 16 and not
    // by a digit's 52, so the 1 stands at -156 - 16 = -172.
    EXPECT_EQ(number->getContainer()->getChildByTag(2 + 4)->getPositionX(), -172);
    // Four digits of 52 and one separator of 16 make 224.
    EXPECT_EQ(number->getWidth(), 52 * 4 + 16);
}

TEST_P(NumberSpriteTest, FractionsMillisecondsAndDecimals) {
    NumberSprite* number = NumberSprite::create();
    scene_->addChild(number);
    // Each side of the fraction keeps its own sign: the minus stands before the 3 or before the
    // 10, and neither is moved or cancelled.
    number->setNumberDenom(3, 10, engine::Color3B());
    EXPECT_EQ(read(number), "3/10");
    number->setNumberDenom(-3, 10, engine::Color3B());
    EXPECT_EQ(read(number), "-3/10");
    number->setNumberDenom(3, -10, engine::Color3B());
    EXPECT_EQ(read(number), "3/-10");
    // Milliseconds are cut to hundredths and not rounded: 999 gives 0.99 and not 1.00, 12345 gives
    // 12.34, and 5 gives 0.00. The hundredths keep their leading zero, as in 1.05.
    for (auto [ms, text] :
         std::vector<std::pair<int64_t, std::string>>{{1050, "1.05"}, {999, "0.99"}, {12345, "12.34"}, {5, "0.00"}}) {
        number->setMillisec(ms);
        EXPECT_EQ(read(number), text) << ms;
    }
    number->setDecimalWithNumType(NumberSprite::TYPE_1);
    // The second argument holds the decimals in thousandths. Two places are shown, so 1230 loses
    // its last digit, and its leading 1 does not carry into the 3: the text is 3.23.
    number->setNumber(3, 1230, "", engine::Color3B());
    EXPECT_EQ(read(number), "3.23");
}

TEST_P(NumberSpriteTest, SuffixCountsTowardsTheWidthAndAnEmptyOneHidesIt) {
    NumberSprite* number = NumberSprite::create();
    scene_->addChild(number);
    number->setNumber(12, 0, "pt", engine::Color3B(255, 255, 255));
    auto* label = number->getContainer()->getChildByTag<engine::Label>(NumberSprite::SUFFIX_TAG);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisible());
    EXPECT_GT(label->getContentSize().width, 0);
    // Two digits take 104, and the label's width is added after it has been cut to a whole number,
    // hence the cast.
    EXPECT_EQ(number->getWidth(), 104 + int(label->getContentSize().width));
    EXPECT_EQ(label->getPositionX(), 0);
    // An empty suffix hides the label and leaves it in the container, which is why the pointer
    // taken above can still be asked here. A hidden label must no longer count, so the width falls
    // back to 104.
    number->setNumber(12, 0, "", engine::Color3B());
    EXPECT_FALSE(label->isVisible());
    EXPECT_EQ(number->getWidth(), 104);
}

TEST_P(NumberSpriteTest, AlignmentMovesTheContainer) {
    NumberSprite* number = NumberSprite::create();
    scene_->addChild(number);
    number->setNumber(123, 0, "", engine::Color3B());
    number->setAlignment(NumberSprite::H_LEFT, NumberSprite::V_TOP);
    // The digits run leftwards from the container's origin, so aligning left pushes the container
    // right by the whole width, 3 * 52 = 156. Centring moves it by half of that, 78, and halves
    // the vertical shift from -72 to -36.
    EXPECT_EQ(number->getContainer()->getPosition(), engine::Vec2(156, -72));
    number->setAlignment(NumberSprite::H_CENTER, NumberSprite::V_CENTER);
    EXPECT_EQ(number->getContainer()->getPosition(), engine::Vec2(78, -36));
    number->setNumber(12345, 0, "", engine::Color3B());  // more sprites: aligned again
    // Five digits are 260 wide, half of which is 130. A container left at 78 would show that
    // setNumber had not applied the alignment again for the new width.
    EXPECT_EQ(number->getContainer()->getPosition(), engine::Vec2(130, -36));
}

TEST_P(NumberSpriteTest, NumbersOnPartsFadeWithTheirPart) {
    // The text parts belong to an animation nested in the message box, so the numbers are set on
    // that inner player and not on the fixture's own.
    UiAnime* texts = player->playerOfPart("dlg_system:dlg_system_xs_1");
    ASSERT_NE(texts, nullptr);
    texts->setNumber("systemfont_title", 2026, 0, NumberSprite::H_CENTER, NumberSprite::OPT_THOUSANDS, 9, 0);
    NumberSprite* number = texts->getNumberSprite("systemfont_title");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(read(number), "2,026");
    EXPECT_EQ(number->getSpareValue(), 9);
    // 61050 ms stays in seconds, 61.05, and does not turn into minutes. OPT_SEC adds the seconds
    // sign at the right end.
    texts->setMillisec("systemfont_7", 61050, 0, NumberSprite::H_CENTER, NumberSprite::OPT_SEC);
    EXPECT_EQ(read(texts->getNumberSprite("systemfont_7")), "61.05\"");
    texts->setNumberDenom("systemfont_8", 4, 5, 1, NumberSprite::H_CENTER);
    EXPECT_EQ(read(texts->getNumberSprite("systemfont_8")), "4/5");
    // The 340 thousandths show as two decimals, .34.
    texts->setNumber("systemfont_9", 12, 340, 2, NumberSprite::H_CENTER, 0, 0, 0);
    EXPECT_EQ(read(texts->getNumberSprite("systemfont_9")), "12.34");
    // The same part again reuses its digit sprite.
    texts->setNumber("systemfont_title", 5, 0, NumberSprite::H_CENTER, 0, 0, 0);
    // The same pointer must come back: a second sprite on this part would leave the old 2,026
    // under the new 5.
    EXPECT_EQ(texts->getNumberSprite("systemfont_title"), number);
    EXPECT_EQ(read(number), "5");
    frames(2);
    EXPECT_TRUE(picture("number_sprite"));
    // The opacity is set on the part alone. The number takes it over while the next frame is
    // stepped, so the check has to follow frames(1).
    texts->spriteOfPart("systemfont_title")->setOpacity(100);
    frames(1);
    EXPECT_EQ(number->getOpacity(), 100);
}

// A number set while its digits' picture is on its way in the background, as a screen's first draw asks for it,
// decodes no picture: each digit, made or changed meanwhile, shows the last number set once the picture has come.
TEST_P(NumberSpriteTest, ANumberSetWhileItsPictureIsOnItsWayDecodesNoneAndShowsOnceItHasCome) {
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    const std::string digits = engine::AnimePlayer::cellMapPicture(NumberSprite::DATA_KEY, NumberSprite::CELL_MAP);
    ASSERT_FALSE(digits.empty());
    NumberSprite* number = NumberSprite::create();
    scene_->addChild(number);
    // Drawing a 7 first leaves one digit sprite that already has a picture, so the steps below
    // cover both changing an existing sprite and making new ones.
    number->setNumber(7, 0, "", engine::Color3B());
    ASSERT_EQ(read(number), "7");
    // Dropping the texture and asking for it again in the background brings about the state under
    // test: the picture is requested but has not been delivered.
    cache.removeTextureForKey(digits);
    cache.addImageAsync(digits, nullptr);
    // The counter covers this thread alone, so the background decode does not raise it. It would
    // go up if setNumber loaded the picture itself rather than waiting for it.
    const uint64_t before = engine::Image::getDecodesOnThisThread();
    number->setNumber(1234, 0, "", engine::Color3B());  // the 7 changed, three made
    number->setNumber(5678, 0, "", engine::Color3B());  // all four changed again before it comes
    EXPECT_EQ(engine::Image::getDecodesOnThisThread(), before);
    // Waits for the requested picture to be delivered, so the result does not depend on how fast
    // the background work is. The digits must then show 5678, the last number set, and not the
    // 1234 they were first made for.
    cache.finishPending();
    frames(1);
    EXPECT_EQ(engine::Image::getDecodesOnThisThread(), before);
    EXPECT_EQ(read(number), "5678");
}

INSTANTIATE_TEST_SUITE_P(Sizes, NumberSpriteTest, UI_SIZES);

class NumberSpriteCellTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_EQ(engine::AnimeDataStore::getInstance().addData("ui/ui_pause_01_normal.ssbp"), "ui_pause_01_normal");
        player = UiAnime::create("ui_pause_01_normal");
        player->play("num_set_l/num_prepare_stage_1");
        player->setPosition(engine::Director::getInstance()->getWinSize().width / 2,
                            engine::Director::getInstance()->getWinSize().height / 2);
        scene_->addChild(player);
        // The first format names the front digits and the second the back layer. Each takes the
        // digit count and then the position, so the tens of a three-digit number are on
        // ui_num_w_3digit_2.
        cell = NumberSpriteCell::createWithFormat(player, "ui_num_w_%ddigit_%d", "ui_num_b_%ddigit_%d");
        ASSERT_NE(cell, nullptr);
        cell->numberType = NumberSprite::TYPE_5;
        player->addChild(cell);
    }
    // The visible front digits of a count layout, highest position first; "." for a hidden position.
    std::string digits(int count) {
        std::string text;
        // Position 1 holds the ones, so going down from count gives the digits in reading order:
        // for 42 position 2 gives "4" and position 1 gives "2".
        for (int p = count; p >= 1; --p) {
            std::string part = "ui_num_w_" + std::to_string(count) + "digit_" + std::to_string(p);
            engine::AnimePartSprite* sprite = player->getPart(part);
            if (!sprite || !sprite->isPartVisible()) {
                text += ".";
                continue;
            }
            // This local hides the fixture's member of the same name. The digit shown is the last
            // character of the cell's name.
            std::string cell = player->getProject()->cells[sprite->getCell()].name;
            text += cell.back();
        }
        return text;
    }
    UiAnime* player = nullptr;
    NumberSpriteCell* cell = nullptr;
};

TEST_P(NumberSpriteCellTest, ShowsTheValueOnItsCountLayoutAndHidesTheRest) {
    cell->setNumber(42);
    frames(1);
    EXPECT_EQ(digits(1), ".");
    // A value is shown on the layout with as many positions as it has digits. The other layouts
    // are read as well, because digits left visible there would overlap the number.
    EXPECT_EQ(digits(2), "42");
    EXPECT_EQ(digits(3), "...");
    cell->setNumber(305);
    frames(1);
    EXPECT_EQ(digits(2), "..");
    EXPECT_EQ(digits(3), "305");
    cell->setNumber(0);
    frames(1);
    // Zero still has one digit and uses the one-digit layout; it does not leave all layouts
    // hidden.
    EXPECT_EQ(digits(1), "0");
    EXPECT_EQ(digits(3), "...");
    EXPECT_TRUE(picture("number_cell"));
    // The back layer follows the front.
    EXPECT_TRUE(player->getPart("ui_num_b_1digit_1")->isPartVisible());
}

TEST_P(NumberSpriteCellTest, CountsOneStepAFrame) {
    std::vector<int> seen;
    cell->setCountNumber(1000);
    for (int i = 0; i < 10; ++i) {
        frames(1);
        // A value is noted when it differs from the one before. Ten frames for eight expected
        // values leave two spare, which would add entries if the count ran past 1000.
        if (seen.empty() || seen.back() != cell->getShownNumber()) seen.push_back(cell->getShownNumber());
    }
    // The steps shrink as the target comes near: 331 at first, then 231, 131 twice and 31 three
    // times. With 83 left, the rest is taken in one go.
    EXPECT_EQ(seen, (std::vector<int>{331, 562, 693, 824, 855, 886, 917, 1000}));
    seen.clear();
    // setNumber puts the start at 150 without counting, so the way down begins there: two steps of
    // 31 reach 88, and the last 88 go at once.
    cell->setNumber(150);
    cell->setCountNumber(0);
    for (int i = 0; i < 6; ++i) {
        frames(1);
        if (seen.empty() || seen.back() != cell->getShownNumber()) seen.push_back(cell->getShownNumber());
    }
    EXPECT_EQ(seen, (std::vector<int>{119, 88, 0}));
    // The sign of the argument carries over to the step, so one function serves counting up and
    // counting down.
    EXPECT_EQ(NumberSpriteCell::countStep(-10000), -3331);
    EXPECT_EQ(NumberSpriteCell::countStep(-3000), -1331);
    EXPECT_EQ(NumberSpriteCell::countStep(2000000), 333331);
}

TEST_P(NumberSpriteCellTest, NamesAndNegativeNumbers) {
    EXPECT_EQ(cell->getCellName("a_%ddigit_%d", 3, 2), "a_3digit_2");
    cell->nameMode = NumberSpriteCell::NAME_POSITION;
    EXPECT_EQ(cell->getCellName("a_%d", 3, 2), "a_2");
    // A mode that is neither of the two known ones gives an empty name, not a half-filled format.
    cell->nameMode = 5;
    EXPECT_EQ(cell->getCellName("a_%d", 3, 2), "");
    // The parts of this layout are named by count and position, so the mode has to go back before
    // setNumber looks them up.
    cell->nameMode = NumberSpriteCell::NAME_COUNT_AND_POSITION;
    cell->setNumber(-7);
    frames(1);
    EXPECT_TRUE(player->isAnimePaused());
    ASSERT_NE(cell->getMinusPlayer(), nullptr);
    EXPECT_TRUE(cell->getMinusPlayer()->isVisible());
    // The minus is a player of its own, 28 to the left of the digit on the back layer. It takes
    // its place from that part's current state, so a frame is stepped before the two are compared.
    EXPECT_FLOAT_EQ(cell->getMinusPlayer()->getPositionX(),
                    player->getPart("ui_num_b_1digit_1")->getState().position.x - 28);
    cell->setNumber(7);
    // Going back to a positive number puts the animation at frame 0 and hides the minus within
    // setNumber itself; no frame is stepped in between.
    EXPECT_EQ(player->getFrame(), 0);
    EXPECT_FALSE(cell->getMinusPlayer()->isVisible());
    EXPECT_EQ(NumberSpriteCell::createWithFormat(nullptr, "a", "b"), nullptr);
}

// TEST_P bodies run through this line, once for each entry of UI_SIZES.
INSTANTIATE_TEST_SUITE_P(Sizes, NumberSpriteCellTest, UI_SIZES);

}  // namespace
