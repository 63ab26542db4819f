// The tutorial's presentation on the real layouts: the focus mask and its hand, a button guide that lets only
// the guided button act, the talk dialog typing its balloons, skip-all, and the guide character's moves.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include "Classes/UI/MessageBoxDialog.h"
#include "Core/GameManager.h"
#include "Core/UserDefaultKey.h"
#include "Data/Info/GameData.h"
#include "Data/Info/TutorialInfo.h"
#include "Engine/Platform/UserDefault.h"
#include "UI/TutorialMipogamiDialog.h"
#include "UiFixture.h"

namespace {

using uitest::UiTest;

// A window with two buttons; step type 2001 guides the OK button.
class GuidedWindow : public uitest::MessageBoxDialog {
public:
    static GuidedWindow* create() { return engine::createWithInit<GuidedWindow>(); }
    // Adds no settings to the list, because init makes the window's two buttons itself.
    void getButtonSettings(std::vector<ButtonResult>&) override {}
    // Calls BaseDialog's init directly instead of going through MessageBoxDialog, then makes both
    // buttons on player_. Each callback keeps its own copy of the part pointer, which points to a
    // string literal and so stays valid as long as the button does.
    bool init() override {
        if (!BaseDialog::init()) return false;
        for (const char* part : {"button_common:ok", "button_common:cancel"}) {
            buttons_.push_back(player_->makeButton(
                part, [this, part](UiPart*) { taps.push_back(part); }, true));
        }
        return true;
    }
    // Sets kind for any number but gives a part for 2001 alone; any other number gets null.
    UiPart* getTutorialFocusPart(int number, int& kind) override {
        kind = FOCUS_ANIME_WIDE;
        return number == 2001 ? player_->spriteOfPart("button_common:ok") : nullptr;
    }
    // Records the step before it dispatches the end event, so the test can check both the type
    // that was passed and what the event releases.
    void buttonTutorialCallback(int stepType) override {
        advanced.push_back(stepType);
        EventManager::dispatch("event_TutorialEnd");
    }
    std::vector<std::string> taps;
    std::vector<int> advanced;
};

// Each test runs on a window already open on rootLayer_, with the tutorial services replaced by
// recorders. What the tutorial asks of the game lands in `log` in call order, so comparing the
// whole vector also proves that nothing else was asked.
class TutorialTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The skip-all flag lives in the user defaults, outside the fixture, and one test below
        // stores it. Without this line the tests after it would start with skip-all on.
        engine::UserDefault::getInstance()->deleteValueForKey(UserDefaultKey::TUTORIAL_SKIP_ALL);
        // Two chains: 501 leads to 502, and 10301 leads to 10305. Step 501 has two balloons, the
        // first of forty letters and the second of four, which gives both a long and a short text.
        // Step 502 is the button guide and has no text rows.
        const char* json = R"({
          "MastTutorial": [
            {"tutorialId": 501, "type": 201, "trigger": 0, "stage": 0, "nextId": 502},
            {"tutorialId": 502, "type": 2001, "trigger": 0, "stage": 0, "nextId": 0},
            {"tutorialId": 10301, "type": 201, "trigger": 1, "stage": 0, "nextId": 10305},
            {"tutorialId": 10305, "type": 201, "trigger": 0, "stage": 0, "nextId": 0}],
          "MastTutorialText": [
            {"tutorialId": 501, "seq": 0, "text": "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十",
             "animeType": 0, "mipogamiType": 11, "type": 0, "focusScaleX": 1, "focusScaleY": 1,
             "mipogamiPositionX": 0, "mipogamiPositionY": 0},
            {"tutorialId": 501, "seq": 1, "text": "按這裡！", "animeType": 1, "mipogamiType": 1, "type": 0,
             "focusScaleX": 1, "focusScaleY": 1, "mipogamiPositionX": 0, "mipogamiPositionY": 0},
            {"tutorialId": 10301, "seq": 0, "text": "你好", "animeType": 0, "mipogamiType": 11, "type": 0,
             "focusScaleX": 1, "focusScaleY": 1, "mipogamiPositionX": 0, "mipogamiPositionY": 0},
            {"tutorialId": 10305, "seq": 0, "text": "最後一步", "animeType": 0, "mipogamiType": 11, "type": 0,
             "focusScaleX": 1, "focusScaleY": 1, "mipogamiPositionX": 0, "mipogamiPositionY": 0}]
        })";
        rapidjson::Document doc;
        doc.Parse(json);
        // A fatal failure here skips the test body, so no test runs on half-filled tables.
        ASSERT_FALSE(doc.HasParseError());
        TutorialInfo* info = GameManager::getInstance()->getTutorialInfo();
        info->AddTutorialMastFromJson(doc);
        info->AddTutorialTextMastFromJson(doc);
        UiServices::Tutorial& tutorial = UiServices::get().tutorial;
        tutorial.sendLog = [this](int id) { log.push_back("log " + std::to_string(id)); };
        // The flag is kept in the entry's text, so a plain skip and an ending skip can be told
        // apart in `log`.
        tutorial.skip = [this](bool end) { log.push_back(end ? "skip end" : "skip"); };
        tutorial.forced = [this] { log.push_back("forced"); };
        tutorial.advance = [this] { log.push_back("advance"); };
        // The chain's own state stays out of these tests: its steps are this fixture's rows.
        tutorial.start = [](int) {};
        tutorial.currentId = [] { return 0; };
        UiServices::get().isTutorialPlaying = [] { return false; };
        // The event and dojo maps read steps and play talks of their own; the map another test left in play
        // is none of this one's.
        GameManager::getInstance()->getGameData()->setLastMapType(MapInfo::NORMAL);
        // Step 10305 is exempt even when skip-all is stored, which is why the first chain still
        // has a step to show after a skip.
        tutorial.isAutoSkip = [](int id) { return id != 10305 && UserDefaultKey::isTutorialSkipAll(); };
        window = GuidedWindow::create();
        rootLayer_->addChild(window);
        window->open(nullptr);
        // Twenty frames, a third of a second, let the window open before a test touches it.
        frames(20);
    }
    // The tables belong to the GameManager singleton and would outlive the test, so they are
    // emptied by hand. The base teardown then resets the services, whose lambdas hold this
    // fixture's pointer.
    void TearDown() override {
        GameManager::getInstance()->getTutorialInfo()->tutorialMastMap.clear();
        GameManager::getInstance()->getTutorialInfo()->tutorialTextMastMap.clear();
        UiTest::TearDown();
    }
    // Looks through the direct children of the dialog layer and gives null when no talk is open.
    // Call it again after a talk may have closed or been replaced, rather than keeping the old
    // pointer.
    TutorialMipogamiDialog* talk() {
        for (engine::Node* child : dialogLayer_->getChildren())
            if (auto* found = dynamic_cast<TutorialMipogamiDialog*>(child)) return found;
        return nullptr;
    }
    int countNamed(const std::string& name) {
        int n = 0;
        for (engine::Node* child : dialogLayer_->getChildren()) n += child->getName() == name;
        return n;
    }
    // A plain pointer; the window hangs in the tree as a child of rootLayer_.
    GuidedWindow* window = nullptr;
    std::vector<std::string> log;
};

TEST_P(TutorialTest, OneMaskAtATimeWithTheHoleSizedByKind) {
    BaseWnd::playFocus({0, 0}, 1, 1, BaseWnd::FOCUS_GUIDE_TAP);
    // Starts a second mask while the first still plays; the count of one below shows that it
    // replaces the first instead of stacking on it.
    BaseWnd::playFocus({100, 200}, 2, 1.1f, BaseWnd::FOCUS_GUIDE_HOLD);
    frames(2);
    EXPECT_EQ(countNamed(BaseWnd::FOCUS_PLAYER_NAME), 1);
    // The mask lies at -3, behind the talk dialog at -2 and the figure at -1.
    EXPECT_EQ(dialogLayer_->getChildByName(BaseWnd::FOCUS_PLAYER_NAME)->getLocalZOrder(), -3);
    float sx, sy;
    // Each row is a kind with the width and height scale it must give: kind 0 doubles the width
    // and adds a tenth to the height, while kind 3 gives a hole of no size.
    for (auto [kind, wantX, wantY] : {std::tuple{0, 2.f, 1.1f}, {1, 1.5f, 1.f}, {2, 1.f, 1.f}, {3, 0.f, 0.f}}) {
        BaseWnd::focusScale(kind, sx, sy);
        EXPECT_FLOAT_EQ(sx, wantX) << kind;
        EXPECT_FLOAT_EQ(sy, wantY) << kind;
    }
    BaseWnd::stopFocus();
    EXPECT_FALSE(BaseWnd::isPlayingFocus());
}

TEST_P(TutorialTest, AButtonGuideLetsOnlyTheGuidedButtonActAndMovesOn) {
    // Matches the type of row 502, and 2001 is the one number for which GuidedWindow names a part.
    UiServices::get().tutorial.currentType = [] { return 2001; };
    window->playTutorial(502);
    frames(60);
    EXPECT_TRUE(BaseWnd::isPlayingFocus());
    // picture returns false without a renderer, so this check needs one.
    EXPECT_TRUE(picture("tutorial_button_guide"));
    tapButton(window->getPlayer(), "button_common:cancel");
    EXPECT_TRUE(window->taps.empty());
    // One tap must do both things: run the button's own callback and pass the step on with its
    // type.
    tapButton(window->getPlayer(), "button_common:ok");
    EXPECT_EQ(window->taps, std::vector<std::string>{"button_common:ok"});
    EXPECT_EQ(window->advanced, std::vector<int>{2001});
    EXPECT_FALSE(BaseWnd::isPlayingFocus());
    // The chain's end gives every button its action back.
    tapButton(window->getPlayer(), "button_common:cancel");
    EXPECT_EQ(window->taps.size(), 2u);
}

TEST_P(TutorialTest, TheTalkTypesOutTapsShowAllThenAdvance) {
    window->playTutorial(501);
    frames(14);
    TutorialMipogamiDialog* dialog = talk();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLocalZOrder(), -2);
    auto* figure = dialogLayer_->getChildByName(BaseWnd::MIPOGAMI_PLAYER_NAME);
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->getLocalZOrder(), -1);
    // The skip button keeps its distance to the real top edge, tall screen or not.
    const float fromTop = director()->getWinSize().height -
                          dialog->getPlayer()->getPart("button_common:skip_1")->convertToWorldSpace({}).y;
    // 667 is half the design height of 1334, so a button 440 above the centre stands 227 below the
    // top edge. The tolerance of 1 allows for rounding.
    EXPECT_NEAR(fromTop, 667 - 440, 1);
    frames(20);
    ASSERT_TRUE(dialog->isTapable());
    // Leaves only the typing sounds to count. Since the count must equal the letters shown in
    // total, no letter may have appeared before this point.
    sounds.clear();
    frames(60 * 4);
    int shown = dialog->getShownLetters();
    // Four seconds are 240 frames, so the forty letters need about six frames each; the range
    // leaves room for the opening time.
    EXPECT_GE(shown, 36);
    EXPECT_LE(shown, 40);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 104), shown);
    EXPECT_TRUE(picture("tutorial_talk"));

    // A fresh balloon: a tap shows it all, the next tap advances.
    dialog->clearLabel();
    dialog->initLabel(dialog->getTutorialTextMast(0));
    // Three frames are far too few for forty letters, so the next tap surely meets a balloon that
    // is still typing.
    frames(3);
    tap({375, 600});
    EXPECT_EQ(dialog->getShownLetters(), dialog->getLetterCount());
    EXPECT_EQ(dialog->getIndex(), 0);
    tap({375, 600});
    EXPECT_EQ(dialog->getIndex(), 1);
    frames(60);
    tap({375, 600});
    frames(2);
    tap({375, 600});
    frames(40);
    // Asks the layer again, because `dialog` may not be used once the talk has closed.
    EXPECT_EQ(talk(), nullptr);
    EXPECT_EQ(dialogLayer_->getChildByName(BaseWnd::MIPOGAMI_PLAYER_NAME), nullptr);
    // One entry, although the talk took several taps: the move from balloon to balloon stays
    // inside the dialog, and the game is told once at the end.
    EXPECT_EQ(log, std::vector<std::string>{"advance"});
}

// A balloon's box is fitted to the lines its words make as it opens, before a letter shows, so that it does not
// grow as they type in: three lines fill the layout's box, one line a short box, each line inside it.
TEST_P(TutorialTest, TheBalloonBoxFitsItsLinesAsItOpens) {
    const size_t missesBefore = engine::MissLog::count();
    window->playTutorial(501);
    frames(15);
    TutorialMipogamiDialog* dialog = talk();
    ASSERT_NE(dialog, nullptr);
    UiAnime* balloon = nullptr;
    // The balloon is a player of its own beside the dialog's main player, so the main one has to
    // be ruled out.
    for (engine::Node* child : dialog->getChildren())
        if (auto* player = dynamic_cast<UiAnime*>(child); player && player != dialog->getPlayer()) balloon = player;
    ASSERT_NE(balloon, nullptr);
    auto boxHeight = [balloon] { return balloon->getPart("ui_dialog_talk")->getPartSize().height; };
    // Checks that the first `lines` text parts hold one label each and the rest none, then that
    // each label keeps more than 20 units from the box's foot and top. The ASSERT leaves only this
    // lambda, not the test.
    auto expectLinesInside = [balloon](int lines) {
        const auto box = worldBox(balloon->getPart("ui_dialog_talk"), true);
        for (int i = 1; i <= 3; ++i) {
            const auto& shown = balloon->spriteOfPart("systemfont_" + std::to_string(i))->getChildren();
            ASSERT_EQ(shown.size(), i <= lines ? 1u : 0u) << i;
            if (i > lines) continue;
            const auto line = worldBox(shown.front(), false);
            EXPECT_GT(line[1], box[1] + 20) << "line " << i << " stands inside the box";
            EXPECT_LT(line[3], box[3] - 20) << "line " << i << " stands inside the box";
        }
    };
    const float threeOpening = boxHeight();
    frames(20);
    ASSERT_TRUE(dialog->isTapable());
    // The same height as twenty frames earlier, so typing has not stretched the box.
    EXPECT_FLOAT_EQ(boxHeight(), threeOpening);
    expectLinesInside(3);

    // The next balloon moves: it closes and opens again round its one line.
    tap({375, 600});
    // The first tap completes the forty letters and this one moves on to the short balloon.
    tap({375, 600});
    frames(16);
    const float oneOpening = boxHeight();
    frames(30);
    EXPECT_FLOAT_EQ(boxHeight(), oneOpening);
    EXPECT_LT(oneOpening, threeOpening - 80);
    expectLinesInside(1);
    EXPECT_EQ(engine::MissLog::count(), missesBefore) << "the balloon is measured once its parts are made";
    // The result is not checked, so a run without a renderer passes here.
    picture("tutorial_one_line");
}

TEST_P(TutorialTest, SkipAllAsksFirstAndTheFirstChainJumpsToItsLastStep) {
    window->playTutorial(10301);
    frames(40);
    TutorialMipogamiDialog* dialog = talk();
    ASSERT_NE(dialog, nullptr);
    tapButton(dialog->getPlayer(), "button_common:skip_all_1");
    frames(20);
    // The question is expected as the last child of the layer; the cast gives null if something
    // else stands there.
    auto* confirm = dynamic_cast<TutorialSkipAllDialog*>(dialogLayer_->getChildren().back());
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(picture("tutorial_skip_all"));
    // The dialog's buttons sit in a nested player, so the tap has to go through that player rather
    // than the outer one.
    tapButton(confirm->getPlayer()->playerOfPart("dlg_skip_all:dlg_skip_all_1"), "button_common:cancel_1");
    frames(30);
    EXPECT_TRUE(dialog->isTapable());
    tapButton(dialog->getPlayer(), "button_common:skip_all_1");
    frames(20);
    // Fetched anew, since the first question was closed by its cancel button.
    confirm = dynamic_cast<TutorialSkipAllDialog*>(dialogLayer_->getChildren().back());
    ASSERT_NE(confirm, nullptr);
    tapButton(confirm->getPlayer()->playerOfPart("dlg_skip_all:dlg_skip_all_1"), "button_common:ok_1");
    frames(60);
    EXPECT_TRUE(UserDefaultKey::isTutorialSkipAll());
    // Accepting reports one forced skip, with no step log and no plain skip beside it.
    EXPECT_EQ(log, std::vector<std::string>{"forced"});
    // Step 10305 shows instead.
    ASSERT_NE(talk(), nullptr);
    EXPECT_EQ(talk()->getTutorial()->tutorialId, 10305);

    // With skip-all stored, starting the first chain logs 10303 and shows 10305.
    talk()->close(RESULT_CANCEL);
    frames(40);
    log.clear();
    window->startTutorial(10301);
    // isAutoSkip holds for 10301 but not for 10305, so the start is skipped and the last step
    // still opens. No frame is stepped in between: both the log and the talk must be there when
    // startTutorial returns.
    EXPECT_EQ(log, (std::vector<std::string>{"log 10303", "skip"}));
    ASSERT_NE(talk(), nullptr);
    EXPECT_EQ(talk()->getTutorial()->tutorialId, 10305);
}

// Runs each TEST_P above twice, at 750x1334 and 1080x2340, with the size as the end of the test's
// name.
INSTANTIATE_TEST_SUITE_P(Sizes, TutorialTest, UI_SIZES);

}  // namespace
