// Buttons, check buttons, sliders, badges and gauges made from the parts of a real layout (the message
// box), pressed through the touch menu's hit testing.
#include <gtest/gtest.h>

#include "Engine/Core/EventDispatcher.h"
#include "Engine/Render/Label.h"
#include "UI/AnimeMenu.h"
#include "UiFixture.h"

namespace {

using uitest::UiScreen;

// Checks how a UiAnime turns layout parts into controls, by pressing them with simulated touches
// and reading back what fired, which sound was asked for and which look the part rests on. SetUp
// puts one playing layout on the scene; a test then makes its buttons, and touches travel from the
// view through the menu's hit testing to the callbacks. Callbacks made by `record` add their name
// to `fired`, while the base fixture gathers `sounds`. Frames are stepped between press and
// release where a changed look has to be read. The alignment test at the end needs no screen and
// works on a bare menu.
class UiAnimeTest : public UiScreen {
protected:
    void SetUp() override {
        UiScreen::SetUp();
        // The data must be loaded under this name before a player can be created from it; a
        // failure here skips the test body.
        ASSERT_EQ(engine::AnimeDataStore::getInstance().addData("ui/ui_menu_main.ssbp"), "ui_menu_main");
        player = UiAnime::create("ui_menu_main");
        player->play("anm_dlg_system/dlg_system_xs_2", 1);
        // The centre of the 750 by 1334 design screen, so that the buttons lie where touches can
        // reach them.
        player->setPosition(375, 667);
        scene_->addChild(player);
        // Half a second for the opening motion, so that the hit areas have come to rest before a
        // test asks for their centres.
        frames(30);
    }
    // Names the look by comparing the nested player's current frame with the frame of each label,
    // and gives "?" when it stands on none of them. The part must exist and hold a nested player.
    std::string look(const std::string& part) {
        engine::AnimePlayer* nested = player->spriteOfPart(part)->getNestedPlayer();
        for (const char* label : {"normal", "tap", "disable", "active"}) {
            if (nested->getFrame() == nested->getLabelFrame(label)) return label;
        }
        return "?";
    }
    UiAnime* player = nullptr;
    std::vector<std::string> fired;
    // The name is copied into the callback, which runs long after this call has returned.
    UiPart::Callback record(const std::string& name) {
        return [this, name](UiPart*) { fired.push_back(name); };
    }
};

TEST_F(UiAnimeTest, ATapFiresOnReleaseThenPlaysTheButtonSound) {
    player->makeButton("button_common:ok", [this](UiPart*) {
        fired.push_back("ok");
        // Runs inside the callback, so it catches a sound played too early, which a check after
        // the release could not tell apart.
        EXPECT_TRUE(sounds.empty());  // the sound follows the callback
    });
    engine::Vec2 at = buttonCentre(player, "button_common:ok");
    touchDown(at);
    frames(1);
    EXPECT_EQ(look("button_common:ok"), "tap");
    // Pressing changes the look but must not act yet; the action belongs to the release.
    EXPECT_TRUE(fired.empty());
    touchUp(at);
    frames(1);
    EXPECT_EQ(fired, std::vector<std::string>{"ok"});
    // 1 is the sound a button asks for when none was set.
    EXPECT_EQ(sounds, std::vector<int>{1});
    EXPECT_EQ(look("button_common:ok"), "normal");
}

TEST_F(UiAnimeTest, OneShotAndSilentButtons) {
    // The last argument makes the button one-shot: of the two taps below, only the first fires.
    player->makeButton("button_common:ok", record("ok"), true, true);
    player->makeButton("button_common:cancel", record("cancel"));
    // Sound 0 silences the button without stopping its action. The single sound at the end
    // therefore comes from the first tap on ok, and the refused second tap is silent too.
    player->playerOfPart("button_common:cancel")->setButtonSe(0);
    tapButton(player, "button_common:ok");
    tapButton(player, "button_common:ok");
    tapButton(player, "button_common:cancel");
    EXPECT_EQ(fired, (std::vector<std::string>{"ok", "cancel"}));
    EXPECT_EQ(sounds, std::vector<int>{1});
}

TEST_F(UiAnimeTest, SlidingOntoAnotherButtonFiresThatOne) {
    UiPart* seen = nullptr;
    // The last callback is told which button the finger slid onto, while the press is still held.
    player->makeButton("button_common:cancel", record("cancel"), true, false, nullptr,
                       [&seen](UiPart* next) { seen = next; });
    UiPart* ok = player->makeButton("button_common:ok", record("ok"));
    touchDown(buttonCentre(player, "button_common:cancel"));
    touchMove(buttonCentre(player, "button_common:ok"));
    EXPECT_EQ(seen, ok);
    touchUp(buttonCentre(player, "button_common:ok"));
    // The release counts for the button under the finger, so the one pressed first stays silent.
    EXPECT_EQ(fired, std::vector<std::string>{"ok"});
}

TEST_F(UiAnimeTest, ReleasingOverNothingFiresNothingAndRestoresTheLook) {
    player->makeButton("button_common:ok", record("ok"));
    touchDown(buttonCentre(player, "button_common:ok"));
    // A point near the screen's corner, away from both buttons, so the press ends over nothing.
    touchMove({20, 20});
    touchUp({20, 20});
    frames(1);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(look("button_common:ok"), "normal");
}

TEST_F(UiAnimeTest, DisabledButtonsAreNotHitButActionlessOnesTakeTheTouch) {
    // A window under the player would get a touch the menu leaves.
    int below = 0;
    auto* under = engine::EventListenerTouchOneByOne::create();
    // The comma expression counts the touch and then claims it. `below` thus tells how many
    // touches the menu let through.
    under->onTouchBegan = [&below](engine::Touch*, engine::Event*) { return ++below, true; };
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(under, 10);

    UiPart* ok = player->makeButton("button_common:ok", record("ok"));
    player->enabledButtonForce("button_common:ok", false);
    EXPECT_EQ(look("button_common:ok"), "disable");
    tapButton(player, "button_common:ok");
    // The disabled button is not hit, so the touch falls through to the listener and the count
    // goes from 0 to 1.
    EXPECT_EQ(below, 1);

    player->enabledButton("button_common:ok", true);
    // Takes away the action but leaves the button enabled: it still takes the touch, so `below`
    // stays at 1 and nothing fires.
    ok->setButtonAction(false);
    tapButton(player, "button_common:ok");
    EXPECT_EQ(below, 1);
    EXPECT_TRUE(fired.empty());
    // The listener holds a reference to the local `below`, so it has to go before the test
    // returns.
    director()->getEventDispatcher()->removeEventListener(under);
}

TEST_F(UiAnimeTest, OnlyTheFirstButtonSetsSwallowingAndTheLaterButtonWins) {
    player->makeButton("button_common:ok", record("ok"), true);
    player->makeButton("button_common:cancel", record("cancel"), false);
    // The first button asked for swallowing; the second one's false must not undo it.
    EXPECT_TRUE(player->getMenu()->getListener()->isSwallowTouches());
    // The same part made twice is listed twice; the later entry is tested first.
    player->makeButton("button_common:ok", record("ok again"));
    tapButton(player, "button_common:ok");
    EXPECT_EQ(fired, std::vector<std::string>{"ok again"});
}

TEST_F(UiAnimeTest, ASecondFingerAndAHiddenPlayerAreRefused) {
    player->makeButton("button_common:ok", record("ok"));
    player->makeButton("button_common:cancel", record("cancel"));
    touchDown(buttonCentre(player, "button_common:ok"), 1);
    // The second finger lands while the first holds a button. Its press and release are both
    // ignored, and the first finger's release still fires.
    touchDown(buttonCentre(player, "button_common:cancel"), 2);
    touchUp(buttonCentre(player, "button_common:cancel"), 2);
    touchUp(buttonCentre(player, "button_common:ok"), 1);
    EXPECT_EQ(fired, std::vector<std::string>{"ok"});

    // Hides the scene, not the player itself, so the menu has to look at its ancestors' visibility
    // too. The count stays at the 1 from the tap before.
    scene_->setVisible(false);
    tapButton(player, "button_common:ok");
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(UiAnimeTest, ATouchAreaLimitsTheButtons) {
    player->makeButton("button_common:ok", record("ok"));
    auto* area = engine::Node::create();
    // The area starts at the scene's corner and covers 100 by 100, which leaves the button outside
    // it. Grown to the full design size below, it lets the same tap through.
    area->setContentSize({100, 100});
    scene_->addChild(area);
    player->getMenu()->setTouchAreaNode(area);
    tapButton(player, "button_common:ok");
    EXPECT_TRUE(fired.empty());
    area->setContentSize({750, 1334});
    tapButton(player, "button_common:ok");
    EXPECT_EQ(fired.size(), 1u);
}

// Clearing from inside a callback must not destroy the button that is still running it. The
// pressed button stays listed while the other one goes, hence one button left afterwards.
TEST_F(UiAnimeTest, AButtonMayClearItsMenuInItsOwnCallback) {
    player->makeButton("button_common:cancel", record("cancel"));
    player->makeButton("button_common:ok", [this](UiPart*) {
        fired.push_back("ok");
        player->clearButton();
    });
    tapButton(player, "button_common:ok");
    ASSERT_EQ(player->getMenu()->getButtons().size(), 1u);
    tapButton(player, "button_common:cancel");
    EXPECT_EQ(fired, std::vector<std::string>{"ok"});
    player->removeButtonAll();
    // removeButtonAll drops the menu itself, unlike clearButton, after which the menu can still be
    // asked for its buttons.
    EXPECT_EQ(player->getMenu(), nullptr);
}

TEST_F(UiAnimeTest, TheClassSwitchStopsEveryMenuAndAMenuDescribesItself) {
    player->makeButton("button_common:ok", record("ok"));
    AnimeMenu::setAllButtonEnabled(false);
    tapButton(player, "button_common:ok");
    // The switch is shared by the whole class and would outlast this test, so it is turned on
    // again before the first check.
    AnimeMenu::setAllButtonEnabled(true);
    EXPECT_TRUE(fired.empty());
    tapButton(player, "button_common:ok");
    EXPECT_EQ(fired, std::vector<std::string>{"ok"});
    // The class switch is separate from a menu's own enabled state.
    EXPECT_TRUE(player->getMenu()->isEnabled());

    player->getMenu()->setTag(5);
    EXPECT_EQ(player->getMenu()->getDescription(), "<AnimeMenu | Tag = 5>");
}

TEST_F(UiAnimeTest, AForcedClearForgetsThePressedButtonToo) {
    player->makeButton("button_common:ok", record("ok"));
    player->makeButton("button_common:cancel", record("cancel"));
    engine::Vec2 at = buttonCentre(player, "button_common:ok");
    touchDown(at);
    // Cleared between press and release: the forced form does not spare the pressed button, so the
    // release finds nothing to fire. The menu remains, with an empty list.
    player->clearButtonForce();
    touchUp(at);
    EXPECT_TRUE(fired.empty()) << "the pressed button went with the others";
    EXPECT_TRUE(player->getMenu()->getButtons().empty());
}

TEST_F(UiAnimeTest, AnActiveButtonRestsOnItsActiveLookAndAFrameCanBeSet) {
    UiPart* ok = player->makeButton("button_common:ok", record("ok"));
    ok->setButtonActivate(true);
    EXPECT_EQ(look("button_common:ok"), "active");
    tapButton(player, "button_common:ok");
    // While active, the button comes back to "active" after a tap; only switching it off brings
    // "normal" back.
    EXPECT_EQ(look("button_common:ok"), "active") << "a release comes back to the active look";
    ok->setButtonActivate(false);
    EXPECT_EQ(look("button_common:ok"), "normal");

    engine::AnimePlayer* nested = ok->getNestedPlayer();
    const int tapFrame = nested->getLabelFrame("tap");
    // Returns the part it changed, or null for a name the layout does not have, so a caller can
    // tell whether the frame was set.
    EXPECT_EQ(player->setButtonFrame("button_common:ok", tapFrame), ok);
    EXPECT_EQ(nested->getFrame(), tapFrame);
    EXPECT_EQ(player->setButtonFrame("missing_part", 0), nullptr);
}

TEST_F(UiAnimeTest, ButtonsRebuiltWhileAFingerIsDownLetThePressEndInItsRelease) {
    player->makeButton("button_common:ok", record("old"));
    engine::Vec2 at = buttonCentre(player, "button_common:ok");
    touchDown(at);
    frames(1);
    ASSERT_EQ(look("button_common:ok"), "tap");
    // Swaps the buttons with the finger still down. The part is left on its "tap" look by a button
    // that no longer exists, and the release must still bring it back to "normal".
    player->removeButtonAll();
    player->makeButton("button_common:ok", record("new"));
    frames(1);
    touchUp(at);
    frames(1);
    EXPECT_TRUE(fired.empty());  // the button that was pressed is gone; the new one never saw the press
    EXPECT_EQ(look("button_common:ok"), "normal");
    tapButton(player, "button_common:ok");
    EXPECT_EQ(fired, std::vector<std::string>{"new"});
}

// Two parts share one control: the first is visible while it is on, the second while it is off.
// Starting from on, one tap swaps them and reports false.
TEST_F(UiAnimeTest, CheckButtonsSwitchTheirTwoParts) {
    std::vector<bool> states;
    player->makeCheckButton("button_common:ok", "button_common:cancel", true,
                            [&states](bool on) { states.push_back(on); });
    frames(1);
    EXPECT_TRUE(player->spriteOfPart("button_common:ok")->isPartVisible());
    EXPECT_FALSE(player->spriteOfPart("button_common:cancel")->isPartVisible());
    tapButton(player, "button_common:ok");
    frames(1);
    EXPECT_FALSE(player->spriteOfPart("button_common:ok")->isPartVisible());
    EXPECT_TRUE(player->spriteOfPart("button_common:cancel")->isPartVisible());
    EXPECT_EQ(states, std::vector<bool>{false});
}

TEST_F(UiAnimeTest, ASliderFollowsTheFingerFromItsWholeValue) {
    std::vector<std::pair<float, bool>> reports;
    // A range of 200 at a starting share of 0.5 gives the value 100. Reports carry the share from
    // 0 to 1, and whether the finger is still dragging.
    UiPart* knob = player->makeSlider("button_common:ok", "face", 200, 0.5f, [&reports](float f, bool dragging) {
        reports.push_back({f, dragging});
    });
    ASSERT_NE(knob, nullptr);
    auto* track = player->playerOfPart("button_common:ok");
    EXPECT_FLOAT_EQ(track->getSliderValue(), 100);
    engine::RefPtr<engine::Touch> touch(new engine::Touch());
    // The RefPtr has taken its own count, so this gives back the one from `new` and leaves the
    // RefPtr as the sole owner.
    touch->release();
    touch->setTouchInfo(1, {300, 500});
    // 150 to the right of the start would make 100 + 150 = 250, which is held at the upper end of
    // 200 and reported as 1.0.
    touch->moveTo({450, 500});
    knob->touchMoved(touch.get(), nullptr);
    knob->touchEnded(touch.get(), nullptr);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0], std::make_pair(1.0f, true));
    EXPECT_EQ(reports[1], std::make_pair(1.0f, false));
    EXPECT_FLOAT_EQ(track->getSliderValue(), 200);

    track->setSliderValue(100.7f);  // a drag starts from the whole value
    touch->setTouchInfo(1, {300, 500});
    touch->moveTo({310, 500});
    knob->touchEnded(touch.get(), nullptr);
    // The drag begins at 100, not 100.7, so ten further gives 110 / 200 = 0.55. No move came
    // before the release, so the release works out the value by itself.
    EXPECT_FLOAT_EQ(reports.back().first, 0.55f);
}

TEST_F(UiAnimeTest, GaugesAndTexts) {
    EXPECT_EQ(player->setSystemText("missing_part", "x", 20, {0, 0, 0}), nullptr);

    engine::Label* label = player->setSystemText("root", "hello", 24, {10, 20, 30}, engine::TextHAlignment::RIGHT,
                                                 engine::TextVAlignment::TOP);
    ASSERT_NE(label, nullptr);
    // Right and top alignment also move the label's anchor to its upper right corner, so that the
    // text grows away from that point.
    EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(1, 1));
    player->clearSystemText("root");
    // Clearing empties the string but keeps the label, which is why the pointer can still be read.
    EXPECT_EQ(label->getString(), "");
    engine::Label* ttf = player->setTTFText("root", "kept", engine::Label::GAME_FONT, 20, {0, 0, 0});
    ASSERT_NE(ttf, nullptr);
    player->clearTTFText("root");
    EXPECT_EQ(ttf->getString(), "");

    // A gauge shows n percent at frame n; this player's motion has four frames, so it stays below 4.
    UiAnime* gauge = player->playerOfPart("button_common:ok");
    // The negative percentage is held at 0 and so shows frame 0. The gauge must also stay paused,
    // or it would run on from the frame it was set to.
    for (auto [percent, frame] : {std::pair{2, 2}, {-5, 0}}) {
        gauge->setGauge(percent);
        EXPECT_EQ(gauge->getFrame(), frame) << percent;
        EXPECT_TRUE(gauge->isAnimePaused());
    }
}

TEST_F(UiAnimeTest, ClearingAPartsNodesKeepsItsChildPartsAndNestedPlayer) {
    // A part of the layout that holds other parts of it.
    engine::AnimePartSprite* holder = nullptr;
    for (int i = 0; i < player->getPartCount() && !holder; ++i) {
        engine::AnimePartSprite* part = player->getPartAt(i);
        // Finds a part with at least one other part among its children; the outer loop stops at
        // the first such part.
        for (engine::Node* child : part->getChildren()) {
            if (dynamic_cast<engine::AnimePartSprite*>(child)) holder = part;
        }
    }
    ASSERT_NE(holder, nullptr);
    const std::string name = holder->getPartName();
    ASSERT_NE(player->playerOfPart(name), nullptr);
    // A copy of the child list from before, so the final comparison covers both which children
    // stay and their order.
    const std::vector<engine::Node*> own = holder->getChildren();
    player->addChildNode(name, engine::Node::create(), 3);
    player->addChildNodeByName(name, engine::Node::create(), 4, "mark");
    ASSERT_EQ(holder->getChildren().size(), own.size() + 2);

    // Takes away the two added nodes alone; the layout's own child parts must survive, since the
    // player still animates them.
    player->removeAllChildNode(name);
    EXPECT_EQ(holder->getChildren(), own);
}

// Positions are centres measured from the menu's middle, with y upwards. The menu's size matters
// only for the grids, where it is shared among the buttons of a row or column.
TEST(AnimeMenuAlign, ColumnsRowsAndGridsCentreOnTheMenu) {
    AnimeMenu* menu = AnimeMenu::create();
    // Nothing else holds the menu here, as it is never added to a scene.
    engine::RefPtr<AnimeMenu> keep(menu);
    menu->setContentSize({300, 200});
    const engine::Size sizes[] = {{40, 20}, {60, 30}, {20, 10}};
    for (const engine::Size& size : sizes) {
        UiPart* part = UiPart::create();
        part->setContentSize(size);
        menu->addButton(part);
    }
    auto at = [menu](size_t i) { return menu->getButtons()[i]->getPosition(); };
    menu->alignItemsVertically();  // 20 + 30 + 10 and two gaps of 5: 70 high
    // The stack's top is at 70 / 2 = 35, so the first button, 20 high, has its centre at 25. The
    // second follows at 35 - 20 - 5 - 15 = -5.
    EXPECT_EQ(at(0), engine::Vec2(0, 25));
    EXPECT_EQ(at(1), engine::Vec2(0, -5));
    EXPECT_EQ(at(2), engine::Vec2(0, -30));
    menu->alignItemsHorizontallyWithPadding(10);  // 40 + 60 + 20 and two gaps of 10: 140 wide
    // The row starts at -70, and half of the first width puts its centre at -50. The second lies
    // at -70 + 40 + 10 + 30 = 10.
    EXPECT_EQ(at(0), engine::Vec2(-50, 0));
    EXPECT_EQ(at(1), engine::Vec2(10, 0));
    EXPECT_EQ(at(2), engine::Vec2(60, 0));
    menu->alignItemsInColumns({2, 1});  // rows 30 and 10 high; the first row's two share the 300 width
    // The rows and a gap of 5 make 45, so the top is at 22.5 and the first row's centre at 22.5 -
    // 15 = 7.5. Two buttons on a width of 300 get 150 each, with centres at -75 and 75.
    EXPECT_EQ(at(0), engine::Vec2(-75, 7.5f));
    EXPECT_EQ(at(1), engine::Vec2(75, 7.5f));
    EXPECT_EQ(at(2), engine::Vec2(0, -17.5f));
    menu->alignItemsInRows({1, 2});  // columns 40 and 60 wide; the second column's two share the 200 height
    // The columns and a gap of 5 make 105, so the left edge is at -52.5 and the first centre at
    // -32.5. The second column's centre is -52.5 + 40 + 5 + 30 = 22.5.
    EXPECT_EQ(at(0), engine::Vec2(-32.5f, 0));
    EXPECT_EQ(at(1), engine::Vec2(22.5f, 50));
    EXPECT_EQ(at(2), engine::Vec2(22.5f, -50));
    EXPECT_FALSE(menu->isOpacityModifyRGB());
}

}  // namespace
