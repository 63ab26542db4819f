// Screen-layout arithmetic, the palette, pose tables, and text styles read from user data.
#include <gtest/gtest.h>

#include "UI/PartTextStyle.h"
#include "UI/UIManager.h"
#include "UiFixture.h"

namespace {

using uitest::UiScreen;

TEST(ScreenLayout, TheDisplayAndTheTopGapOnATallAndTheDesignScreen) {
    struct Case {
        engine::Size frame;
        float windowHeight, originY, gap;
    };
    // The frame is fitted whole, so the smaller scale rules: 1080 / 750 = 1.44 against 2340 / 1334
    // = 1.75. The height is then 2340 / 1.44 = 1625 units, and the 291 above 1334 are split into
    // 145.5 over and under the design area. The second frame has the design's own size, so nothing
    // is left over.
    for (const Case& c : {Case{{1080, 2340}, 1625, -145.5f, 145.5f}, Case{{750, 1334}, 1334, 0, 0}}) {
        auto view = std::make_unique<engine::HeadlessView>(c.frame);
        view->setDesignResolutionSize(750, 1334, engine::ResolutionPolicy::ShowAll);
        engine::Director::getInstance()->setView(std::move(view));
        // Has to follow the view change, so that the sizes below are measured on this case's view
        // and not kept from the one before.
        UIManager::forgetScreen();
        EXPECT_FLOAT_EQ(UIManager::getDisplayWindowSize().height, c.windowHeight);
        EXPECT_FLOAT_EQ(UIManager::getDisplayRect().origin.y, c.originY);
        EXPECT_FLOAT_EQ(UIManager::getTopPartGap().height, c.gap);
        EXPECT_FLOAT_EQ(UIManager::getTopPartGap().width, 0);
        // The scene's visible area is the whole screen: its top and bottom centres are the real edges.
        engine::RefPtr<engine::Node> node = engine::Node::create();
        // Offsets count from the middle of the edge: x is 375 + 10 = 385, and a negative y goes
        // down from the top.
        UIManager::setPositionTopCenter(node.get(), 10, -20);
        EXPECT_EQ(node->getPosition(), engine::Vec2(385, c.windowHeight - 20));
        UIManager::setPositionBottomCenter(node.get(), -350, 20);
        EXPECT_EQ(node->getPosition(), engine::Vec2(25, 20));
        EXPECT_FLOAT_EQ(UIManager::getCenterX(), 375);
    }
    // The view and the measured sizes are shared by the whole process, so both are dropped before
    // another test runs.
    engine::Director::getInstance()->reset();
    UIManager::forgetScreen();
}

TEST(ScreenLayout, PaletteAndPoses) {
    EXPECT_EQ(UIManager::getColor(3), engine::Color3B(179, 179, 20));
    // An index past either end of the palette reads as black.
    for (int outside : {6, -1}) EXPECT_EQ(UIManager::getColor(outside), engine::Color3B(0, 0, 0));
    int a, b, c;
    UIManager::getMipoSetAnimeType(0, a, b, c);
    EXPECT_EQ((std::vector<int>{a, b, c}), (std::vector<int>{37, 38, 38}));
    UIManager::getMipoWaitAnimeType(7, a, b, c);
    EXPECT_EQ((std::vector<int>{a, b, c}), (std::vector<int>{43, 44, 44}));
    UIManager::getMipoInbisibleAnimeType(3, a, b, c);
    EXPECT_EQ((std::vector<int>{a, b, c}), (std::vector<int>{30, 30, 30}));
    // Both calls pass no player, so the answer depends on the material id alone: 14 is refused and
    // 102 is accepted.
    EXPECT_FALSE(UIManager::changeGardeningMaterialIcon(nullptr, "icon", 14));
    EXPECT_TRUE(UIManager::changeGardeningMaterialIcon(nullptr, "icon", 102));
}

engine::AnimeUserData text(const std::string& value) {
    engine::AnimeUserData data;
    data.hasText = true;
    data.text = value;
    return data;
}

TEST(TextStyle, ReadsItsItemsFromUserData) {
    PartTextStyle style;
    // The colour is a palette index, the same 3 as in the palette test. Vertical alignment and
    // bold are not in the text, so the checks on them show the defaults, 1 and false.
    ASSERT_TRUE(style.initData(text("fontSize:24,fontColor:3,halign:left")));
    EXPECT_EQ(style.fontSize, 24);
    EXPECT_EQ(style.fontColor, engine::Color3B(179, 179, 20));
    EXPECT_EQ(style.halign, 0);
    EXPECT_EQ(style.valign, 1);
    EXPECT_FALSE(style.bold);

    // The same style is read a second time and keeps nothing from the first. A blank before a
    // number does no harm, a line break before an item is skipped, and a colour without a value
    // becomes black.
    ASSERT_TRUE(style.initData(text("halign: left,fontSize: 24,\nbold,fontColor,outlineSize:3,outlineColor:2")));
    EXPECT_EQ(style.halign, 1);  // a blank before the word is no alignment
    EXPECT_EQ(style.fontSize, 24);
    EXPECT_TRUE(style.bold);
    EXPECT_EQ(style.fontColor, engine::Color3B(0, 0, 0));
    EXPECT_EQ(style.outlineSize, 3);
    EXPECT_EQ(style.outlineColor, engine::Color3B(255, 81, 142));

    engine::AnimeUserData boxed = text("valign:bottom");
    boxed.hasRect = true;
    int rect[4] = {10, 10, 200, 40};
    // The last two numbers are a width and a height: 10, 10, 200, 40 gives 200 x 40, not the 190 x
    // 30 of two corners.
    std::copy(rect, rect + 4, boxed.rect);
    ASSERT_TRUE(style.initData(boxed));
    EXPECT_EQ(style.dimensions, engine::Size(200, 40));
    EXPECT_EQ(style.valign, 2);
    EXPECT_FALSE(style.initData(engine::AnimeUserData()));
    EXPECT_EQ(style.dimensions, engine::Size());  // read again from nothing: the defaults
}

class TextStyleOnParts : public UiScreen {};

TEST_F(TextStyleOnParts, TheFirstSizeStaysAndActionValuesPrintADash) {
    ASSERT_FALSE(engine::AnimeDataStore::getInstance().addData("ui/ui_menu_main.ssbp").empty());
    UiAnime* player = UiAnime::create("ui_menu_main");
    player->play("anm_dlg_system/dlg_system_xs_1", 1);
    scene_->addChild(player);
    frames(1);
    PartTextStyle style;
    style.fontSize = 30;
    style.partName = "root";
    // The first text makes the label at size 30. Later calls find this same label again, which is
    // why the size set below no longer counts while the alignment does.
    engine::Label* label = style.setTTFText(player, "first");
    ASSERT_NE(label, nullptr);
    style.fontSize = 12;
    style.fontColor = {200, 0, 0};
    style.halign = 2;
    // A negative value prints as a dash. Alignment 2 moves the anchor to the right edge, x = 1.
    EXPECT_EQ(style.setActionVal(player, -3), label);
    EXPECT_EQ(label->getString(), "-");
    EXPECT_FLOAT_EQ(label->getFontSize(), 30);
    EXPECT_EQ(label->getAnchorPoint().x, 1);
    style.setActionVal(player, 120);
    EXPECT_EQ(label->getString(), "120");
    EXPECT_EQ(style.setTTFText(nullptr, "x"), nullptr);
}

}  // namespace
