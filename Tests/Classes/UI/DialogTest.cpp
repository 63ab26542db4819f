// Windows and dialogs on the real message-box layout: open, close once, the back key, dialogs over
// windows, the busy overlay and the wait dialog, pressed by real touches and stepped frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "Classes/Data/Info/LoadTables.h"
#include "Classes/UI/MessageBoxDialog.h"
#include "Core/GameManager.h"
#include "Core/ResourcesManager.h"
#include "Data/Info/NoticeInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/PlayerInfo.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Platform/TempDir.h"
#include "Engine/Render/Label.h"
#include "Engine/Render/LayerColor.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Render/TextureAtlas.h"
#include "Engine/Render/TextureCache.h"
#include "UI/CommonDialog.h"
#include "UI/LoadModalWnd.h"
#include "UI/UiServices.h"
#include "UiFixture.h"
#include "Util/TextLook.h"

namespace {

using uitest::UiScreen;
using uitest::UiTest;

// A dialog from tables: OK closes with 0, cancel with 1, and a text on the title part.
class TableDialog : public uitest::MessageBoxDialog {
public:
    static TableDialog* create() { return engine::createWithInit<TableDialog>(); }
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        rows.push_back({nullptr, "button_common:ok", RESULT_OK});
        rows.push_back({nullptr, "button_common:cancel", RESULT_CANCEL});
        rows.push_back({"no_such_part", "button_common:ok", RESULT_NEXT});
    }
    void getTextAreaSettings(std::vector<TextArea>& rows) override {
        rows.push_back({"dlg_system:dlg_system_xs_1", "systemfont_title", "table text"});
    }
};

// Tells when it is destroyed.
class WatchedDialog : public TableDialog {
public:
    // The destructor writes through this pointer, so the bool has to outlive the dialog. Until it
    // is set here gone_ is null, and a dialog destroyed earlier reports nothing.
    static WatchedDialog* create(bool* gone) {
        WatchedDialog* dialog = engine::createWithInit<WatchedDialog>();
        dialog->gone_ = gone;
        return dialog;
    }
    ~WatchedDialog() override {
        if (gone_) *gone_ = true;
    }

private:
    bool* gone_ = nullptr;
};

class WindowTest : public UiScreen {
protected:
    // Twenty frames carry the window past its opening, during which taps are ignored, so callers
    // get one that can be tapped. The code it closes with lands in codes.
    TableDialog* openRoot() {
        TableDialog* root = TableDialog::create();
        rootLayer_->addChild(root);
        root->open([this](EResultCode code) { codes.push_back(code); });
        frames(20);
        return root;
    }
    std::vector<int> codes;
};

TEST_F(WindowTest, TwoQuickTapsDeliverTheFirstCodeOnceAfterClosed) {
    TableDialog* dialog = openRoot();
    EXPECT_TRUE(dialog->isTapable());
    EXPECT_EQ(dialog->getButtons().size(), 2u);  // the row on a missing part makes none
    // Closing takes the dialog from its parent, which may drop the last reference; this one keeps
    // the object valid for the getParent check after that.
    engine::RefPtr<TableDialog> keep(dialog);
    // Cancel is 1 and OK is 0, so the list {1} below shows both that the first tap won and that
    // the second delivered nothing.
    tapButton(dialog->getPlayer(), "button_common:cancel");
    tapButton(dialog->getPlayer(), "button_common:ok");
    EXPECT_TRUE(codes.empty());  // not before the close animation
    EXPECT_TRUE(dialog->isClosing());
    frames(30);
    EXPECT_EQ(codes, std::vector<int>{1});
    EXPECT_EQ(dialog->getParent(), nullptr);
    // The open sound, then both buttons: the second still fires, but the box is closing already.
    EXPECT_EQ(sounds, (std::vector<int>{2, 1, 1}));
}

TEST_F(WindowTest, AClosedWindowTakesThePicturesOnlyItShowedWithItAtTheEndOfItsFrame) {
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    // Hands the director the sweep that the checks below depend on: it drops the textures that are
    // no longer in use.
    director()->setUnusedSweep([&cache] { cache.sweepUnused(); });
    // A page side of 1000 marks the pages made for this test, so pages that other pictures share
    // do not enter the count.
    const auto pagesOfTheTest = [] {
        const auto& live = engine::AtlasPage::livePages();
        return std::count_if(live.begin(), live.end(), [](engine::AtlasPage* page) { return page->getSide() == 1000; });
    };
    testing_support::TempDir dir;
    const std::string windowPicture = dir / "window.png", scenePicture = dir / "scene.png";
    ASSERT_TRUE(engine::Image::createBlank(200, 200, {9, 9, 200, 255})->saveToFile(windowPicture));
    ASSERT_TRUE(engine::Image::createBlank(300, 300, {200, 9, 9, 255})->saveToFile(scenePicture));
    // The sprite stays on the root layer for the whole test, so this picture is still in use when
    // the window's own goes.
    rootLayer_->addChild(engine::Sprite::create(scenePicture));
    // What the screen under it loaded to read later: the medals' sheet, and the stage's carpet.
    ResourcesManager* resources = ResourcesManager::getInstance();
    // No sprite made here shows these sheets; the holder is what keeps them, so it has to stay in
    // scope until the last checks.
    HeldSheets sheets;
    sheets.hold(ResourcesManager::MEDAL_SHEET);
    sheets.hold(ResourcesManager::getPuzzleBgSheet("001"));
    resources->loadCarpetTexture("001");

    TableDialog* dialog = TableDialog::create();
    dialogLayer_->addChild(dialog);
    dialog->open([this](EResultCode code) { codes.push_back(code); });
    // The window's picture is alone on a page of a side that no other picture uses.
    const int side = cache.getAtlasPageSide();
    // The side is changed just around the loading of this one picture and put back at once, so
    // nothing loaded later lands on such a page.
    cache.setAtlasPageSide(1000);
    dialog->addChild(engine::Sprite::create(windowPicture));
    cache.setAtlasPageSide(side);
    frames(20);
    ASSERT_TRUE(cache.getTextureForKey(windowPicture)->getAtlasPage());
    ASSERT_EQ(pagesOfTheTest(), 1);
    tapButton(dialog->getPlayer(), "button_common:ok");
    // Steps single frames so that the checks below see the very frame in which the code arrives; a
    // fixed longer run could hide a sweep that comes late. The limit of 60 turns a window that
    // never closes into a failed assertion and not an endless loop.
    for (int i = 0; i < 60 && codes.empty(); ++i) frames(1);
    ASSERT_EQ(codes, std::vector<int>{RESULT_OK});

    EXPECT_FALSE(cache.hasTexture(windowPicture)) << "in the frame it closed";
    EXPECT_EQ(pagesOfTheTest(), 0) << "its page with it";
    EXPECT_TRUE(cache.hasTexture(scenePicture));
    EXPECT_NE(engine::SpriteFrameCache::getInstance().findSpriteFrame("ui_medal_0001.png"), nullptr);
    ASSERT_NE(resources->getCarpetTexture(), nullptr);
    EXPECT_EQ(cache.getTextureForKey("gi/gi_00101_001.png"), resources->getCarpetTexture());

    // ResourcesManager is a singleton and would keep the carpet into later tests.
    resources->unloadCarpetTexture();
}

TEST_F(WindowTest, TapsDuringTheOpeningAreIgnored) {
    TableDialog* dialog = TableDialog::create();
    dialogLayer_->addChild(dialog);
    dialog->open([this](EResultCode code) { codes.push_back(code); });
    // Two frames leave the dialog in its opening. The tap is dropped, not kept for later: forty
    // frames on there is still no code, and the dialog takes taps.
    frames(2);
    tapButton(dialog->getPlayer(), "button_common:ok");
    frames(40);
    EXPECT_TRUE(codes.empty());
    EXPECT_TRUE(dialog->isTapable());
}

TEST_F(WindowTest, DialogsOverAWindowTakeTheFrontZAndItsTapability) {
    TableDialog* root = openRoot();
    // The dialog goes one above the child at 3, so to 4; the child at 1001 has no say in it.
    for (int z : {0, 3, 1001}) root->addChild(engine::Node::create(), z);
    TableDialog* first = TableDialog::create();
    std::vector<int> dialogCodes;
    root->openDialogToFront(first, [&dialogCodes](EResultCode code) { dialogCodes.push_back(code); });
    EXPECT_EQ(first->getLocalZOrder(), 4);
    EXPECT_FALSE(root->isTapable());
    frames(20);
    // The back key acts on the front window only: the window under it has a window over it.
    backKey();
    frames(30);
    EXPECT_EQ(dialogCodes, std::vector<int>{1});
    EXPECT_TRUE(codes.empty());
    EXPECT_TRUE(root->isTapable());
    EXPECT_TRUE(toasts.empty());

    TableDialog* second = TableDialog::create();
    TableDialog* third = TableDialog::create();
    root->openDialogToFront(second, nullptr);
    root->openDialogToFront(third, nullptr);
    EXPECT_EQ(root->getOpenedDialogCount(), 2);
    frames(20);
    second->close(RESULT_OK);
    frames(30);
    EXPECT_EQ(root->getOpenedDialogCount(), 1);
    EXPECT_TRUE(root->isTapable());  // one flag, not a count
}

// A dialog on the dialog layer can stand after the window that opened it has left: its answer still reaches the
// window, which goes once the answer has been heard. A dialog among the window's own children that someone else
// still holds finds the window gone, and its answer reaches nobody.
TEST_F(WindowTest, AWindowOutlivedByItsDialogHearsTheAnswerOrNothing) {
    std::vector<int> heard;
    bool openerGone = false;
    WatchedDialog* opener = WatchedDialog::create(&openerGone);
    rootLayer_->addChild(opener);
    opener->open(nullptr);
    frames(20);
    TableDialog* onLayer = TableDialog::create();
    // The qualified call takes BaseWnd's own openDialog, whatever a subclass declares. The last
    // argument makes dialogLayer_ the parent, so the dialog is not removed with the window that
    // opened it.
    opener->BaseWnd::openDialog(
        onLayer, [&heard](EResultCode code) { heard.push_back(code); }, 0, dialogLayer_);
    frames(20);
    opener->removeFromParent();
    frames(2);
    ASSERT_FALSE(openerGone) << "the dialog's answer keeps the window";
    tapButton(onLayer->getPlayer(), "button_common:cancel");
    frames(30);
    EXPECT_EQ(heard, std::vector<int>{1});
    frames(2);
    EXPECT_TRUE(openerGone);

    bool ownerGone = false;
    WatchedDialog* owner = WatchedDialog::create(&ownerGone);
    rootLayer_->addChild(owner);
    owner->open(nullptr);
    frames(20);
    // The reference keeps this dialog alive when its owner is destroyed together with its list of
    // children.
    engine::RefPtr<TableDialog> inside(TableDialog::create());
    owner->openDialogToFront(inside.get(), [&heard](EResultCode code) { heard.push_back(code); });
    frames(20);
    owner->removeFromParent();
    frames(2);
    EXPECT_TRUE(ownerGone) << "its own child does not keep it";
    // The dialog is back in the tree so that its close can run through the frames. Still only the
    // earlier 1 is heard: the RESULT_OK of this close goes nowhere.
    dialogLayer_->addChild(inside.get());
    inside->close(RESULT_OK);
    frames(30);
    EXPECT_EQ(heard, std::vector<int>{1});
}

TEST_F(WindowTest, WaitAndReOpenDoNotClose) {
    TableDialog* root = openRoot();
    root->wait();
    frames(30);
    EXPECT_EQ(root->getParent(), rootLayer_);
    root->setTapable(false);
    // reOpen gives the window its tapability back, but it cannot undo a close: after the two
    // closes below, the window still leaves with the first code, RESULT_NEXT.
    root->reOpen();
    frames(30);
    EXPECT_TRUE(root->isTapable());
    EXPECT_TRUE(codes.empty());
    root->close(RESULT_NEXT);
    root->close(RESULT_OK);
    root->reOpen();
    frames(30);
    EXPECT_EQ(codes, std::vector<int>{RESULT_NEXT});
}

TEST_F(WindowTest, TheBackKeyClosesTheFrontDialogOrToasts) {
    TableDialog* root = openRoot();
    root->setAndroidBackKeyDisable(true);
    backKey();
    EXPECT_EQ(toasts.size(), 1u);
    frames(10);  // input rests for 0.1 s after a back key
    root->setAndroidBackKeyDisable(false);
    backKey();
    frames(30);
    EXPECT_EQ(codes, std::vector<int>{RESULT_CANCEL});
}

TEST_F(WindowTest, ABusyOverlayNestsByReferencesAndRefusesTheBackKey) {
    LoadModalWnd::close();  // harmless without an open
    LoadModalWnd::open();
    ASSERT_TRUE(LoadModalWnd::isShow());
    EXPECT_EQ(LoadModalWnd::getCurrent()->getParent(), dialogLayer_);
    // The two opens are matched by the two closes below: the first close leaves the overlay up and
    // the second takes it away.
    LoadModalWnd::open();
    LoadModalWnd::close();
    EXPECT_TRUE(LoadModalWnd::isShow());  // within its first frame the second close removes it
    LoadModalWnd::close();
    EXPECT_FALSE(LoadModalWnd::isShow());

    // Here, with frames run after the first open, the overlay is gone after the second close
    // although it was opened three times, so opens and closes do not pair one to one once it has
    // been on screen.
    LoadModalWnd::open();
    frames(20);
    LoadModalWnd::open();
    LoadModalWnd::open();
    LoadModalWnd::close();
    EXPECT_TRUE(LoadModalWnd::isShow());
    backKey();
    EXPECT_EQ(toasts.size(), 1u);
    LoadModalWnd::close();
    EXPECT_FALSE(LoadModalWnd::isShow());
    EXPECT_TRUE(sounds.empty());  // the overlay is silent
}

TEST_F(WindowTest, AnArticleOpensOnceWhileTheBusyOverlayHoldsRepeatedTaps) {
    TableDialog* dialog = openRoot();
    int opened = 0;
    // The callbacks add 1, 10 and 100, so the total tells which of them ran: 1 and later 101 mean
    // that the second call, made while the overlay was up, was dropped and not put off.
    dialog->openZendeskArticle([&] { ++opened; });
    dialog->openZendeskArticle([&] { opened += 10; });
    EXPECT_FALSE(dialog->isTapable());
    EXPECT_TRUE(LoadModalWnd::isShow());
    frames(6);
    EXPECT_EQ(opened, 0);  // the opener waits a moment after the tap
    frames(12);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(dialog->isTapable());
    // The callback came between 6 and 18 frames after the tap. By frame 128, a little over two
    // seconds, the overlay has left and the dialog takes taps again, so the next article can open.
    frames(110);
    EXPECT_TRUE(dialog->isTapable());
    EXPECT_FALSE(LoadModalWnd::isShow());
    dialog->openZendeskArticle([&] { opened += 100; });
    frames(20);
    EXPECT_EQ(opened, 101);
}

TEST_F(WindowTest, TheFriendLimitHintShowsOnlyWhenTheNextAreaAllowsMore) {
    testing_support::loadTables(R"("MastMap": [{"mapId": 1, "maxGameFriendCount": 30},
        {"mapId": 2, "maxGameFriendCount": 40}, {"mapId": 3, "maxGameFriendCount": 40}])");
    engine::AnimeDataStore::getInstance().addData("ui/ui_menu_friendask.ssbp");
    UiAnime* frame = UiAnime::create("ui_menu_friendask");
    ASSERT_NE(frame, nullptr);
    frame->play("dlg_friend_a/dlg_friend_a_1", 1);
    scene_->addChild(frame);
    PlayerData* me = GameManager::getInstance()->getMyPlayerData();
    // With map 1 as the last, the next row allows 40 against 30, so the hint shows. Maps 2 and 3
    // both allow 40, so 2 hides it, as do 3, which has no next row, and 7, which has no row at
    // all.
    const std::pair<int, bool> cases[] = {{1, true}, {2, false}, {3, false}, {7, false}};
    for (const auto& [lastMap, shown] : cases) {
        // The part is set to the opposite first, so that the check fails if the update leaves it
        // alone.
        frame->setPartVisible("ui_txt_friend_up_2", !shown);
        me->lastUnlockedNormalMapId = lastMap;
        BaseDialog::updateMaxFriendCountUpVisible(frame, "ui_txt_friend_up_2");
        EXPECT_EQ(frame->getPart("ui_txt_friend_up_2")->isPartVisible(), shown) << lastMap;
    }
    me->lastUnlockedNormalMapId = 1;
    testing_support::loadTables("");
}

TEST_F(WindowTest, TheWaitDialogCountsDownAndClosesWithZeroOnce) {
    WaitDialog* dialog = WaitDialog::showMessageDialog([this](EResultCode code) { codes.push_back(code); });
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getSecond(), 5);
    // Three of the five seconds pass here, so no code may have come yet. The second run reaches
    // eight seconds, which covers the rest of the count and the closing, and the list shows that
    // the code came once.
    frames(60 * 3);
    EXPECT_GT(dialog->getSecond(), 0);
    EXPECT_TRUE(codes.empty());
    frames(60 * 5);
    EXPECT_EQ(codes, std::vector<int>{0});
}

TEST_F(WindowTest, TheWaitCountShowsEachOfItsDigits) {
    engine::RefPtr<WaitDialog> dialog(WaitDialog::showMessageDialog(nullptr));
    ASSERT_NE(dialog.get(), nullptr);
    frames(1);
    engine::AnimePlayer* digits = dialog->getPlayer()->playerOfPart("anm_wait_time")->getNestedPlayer("num_set_wait");
    ASSERT_NE(digits, nullptr);
    // Gives the name of the picture a digit part shows, or "-" when the part is missing, hidden or
    // has no cell. A negative cell is ruled out before the cast to size_t, which would turn it
    // into a huge index.
    const auto shown = [digits](const std::string& part) -> std::string {
        engine::AnimePartSprite* sprite = digits->getPart(part);
        if (!sprite || !sprite->isPartVisible() || sprite->getCell() < 0) return "-";
        return digits->getProject()->cells[size_t(sprite->getCell())].name;
    };
    EXPECT_EQ(shown("ui_num_w_1digit_1"), "ui_num_56_w_5");
    EXPECT_EQ(shown("ui_num_w_2digit_1"), "-");
    // Counts of two digits use other parts: for 12 the one-digit part is hidden, part 1 carries
    // the units, 2, and part 2 the tens, 1.
    dialog->setSecond(12);
    frames(1);
    EXPECT_EQ(shown("ui_num_w_1digit_1"), "-");
    EXPECT_EQ(shown("ui_num_w_2digit_1"), "ui_num_56_w_2");
    EXPECT_EQ(shown("ui_num_w_2digit_2"), "ui_num_56_w_1");
    EXPECT_EQ(dialog->getSecond(), 5);  // only the digits change
}

// The countdown notices over a window that runs the once-a-second check.
class MaintenanceTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The notice counts from the server's time, which an earlier test may have left anywhere.
        GameManager::getInstance()->setServerTime(engine::Clock::nowMs());
    }
    void TearDown() override {
        // The notice time sits in a singleton; left set, it could bring the banner up in a later
        // test that runs the check.
        NoticeInfo::getInstance()->clearMaintenanceNoticeTime();
        WindowTest::TearDown();
    }
    // Announces the maintenance `ms` ahead and lets a second pass; the text of the notice, if one shows.
    std::string noticeAt(BaseWnd* window, int64_t ms) {
        int64_t now = GameManager::getInstance()->getRealCurrentTimeInMillisec();
        NoticeInfo::getInstance()->setMaintenanceNoticeTime(now + ms);
        // 61 frames are just over a second, so the once-a-second check has had its turn.
        frames(61);
        UiAnime* ticker = window->getMaintenanceTicker();
        if (!ticker) return "";
        auto* label = dynamic_cast<engine::Label*>(
            ticker->playerOfPart("notice_maintenance")->spriteOfPart("systemfont_maintennance")->getChildren().back());
        std::string text = label ? label->getString() : "";
        frames(310);  // the notice ends and leaves
        EXPECT_EQ(window->getMaintenanceTicker(), nullptr);
        return text;
    }
};

TEST_F(MaintenanceTest, EachStepShowsOnceWithTheMinutesLeft) {
    TableDialog* root = openRoot();
    root->scheduleUpdate();
    // In the 60 step the text gives the whole minutes left, 45 for 45 minutes and 30 seconds. The
    // lower steps name the step itself: 4 minutes left reads 5, and 150000 ms, two and a half
    // minutes, reads 3.
    EXPECT_EQ(noticeAt(root, 45 * 60000 + 30000), "伺服器將在45分鐘後開始維護");
    EXPECT_EQ(noticeAt(root, 40 * int64_t(60000)), "");  // still the 60 step: shown already
    EXPECT_EQ(noticeAt(root, 30 * int64_t(60000)), "伺服器將在30分鐘後開始維護");
    // Twenty minutes still belong to the 30 step, which the line before has already shown.
    EXPECT_EQ(noticeAt(root, 20 * int64_t(60000)), "");
    EXPECT_EQ(noticeAt(root, 4 * int64_t(60000)), "伺服器將在5分鐘後開始維護");
    EXPECT_EQ(noticeAt(root, 150000), "伺服器將在3分鐘後開始維護");
    EXPECT_EQ(noticeAt(root, 50000), "伺服器將在1分鐘後開始維護");
    // Ten minutes after the start the announcement is forgotten.
    noticeAt(root, -600000);
    EXPECT_EQ(NoticeInfo::getInstance()->getMaintenanceNoticeTime(), 0);
}

TEST_F(MaintenanceTest, AWholeHourAheadReadsSixtyAndAnUntapableWindowWaits) {
    TableDialog* root = openRoot();
    root->scheduleUpdate();
    root->setTapable(false);
    EXPECT_EQ(noticeAt(root, 3600000), "");
    root->setTapable(true);
    // Calls the notice directly with a remaining time of exactly one hour, so that no passing time
    // shortens it to 59 minutes.
    root->playMaintenanceNotice(60, 3600000);
    ASSERT_NE(root->getMaintenanceTicker(), nullptr);
    auto* label = dynamic_cast<engine::Label*>(root->getMaintenanceTicker()
                                                   ->playerOfPart("notice_maintenance")
                                                   ->spriteOfPart("systemfont_maintennance")
                                                   ->getChildren()
                                                   .back());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "伺服器將在60分鐘後開始維護");
    // Letters count from 0: five characters stand before the number, so 5 is its "6" and 4 is the
    // character in front of it.
    EXPECT_EQ(label->getLetterColor(5), text_look::ACCENT);  // the minutes stand out
    EXPECT_NE(label->getLetterColor(4), text_look::ACCENT);
    frames(30);
    picture("maintenance_notice");
    // Dropped in, the banner stands over the currency header at the screen's top, above where an open dialog's
    // title ribbon starts.
    const auto banner =
        worldBox(root->getMaintenanceTicker()->playerOfPart("notice_maintenance")->getPart("banner"), true);
    const float top = director()->getWinSize().height;
    EXPECT_LT(banner[3], top);
    EXPECT_GT(banner[1], top - 130);
}

// A suspended player meets one notice however often the check runs, and its close leads back to the title.
TEST_F(WindowTest, ASuspendedPlayerSeesOneNoticeWhoseCloseLeadsToTheTitle) {
    PlayerInfo* info = PlayerInfo::getInstance();
    int titles = 0;
    // Replaces the service that leads to the title with a counter, so the test sees the call
    // without a change of scene.
    UiServices::get().goToTitle = [&titles] { ++titles; };
    EXPECT_TRUE(PlayerInfo::checkLoginStatus());
    engine::Node* layer = BaseDialog::getDialogLayer();
    EXPECT_EQ(layer->getChildByName(PlayerInfo::NOT_LOGIN_DIALOG_NAME), nullptr);

    info->setPenaltyStatus(PlayerInfo::SUSPENDED, 0);
    EXPECT_FALSE(PlayerInfo::checkLoginStatus());
    EXPECT_FALSE(PlayerInfo::checkLoginStatus());
    frames(20);
    std::vector<CommonDialog*> notices = childrenOf<CommonDialog>(layer);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0]->getName(), PlayerInfo::NOT_LOGIN_DIALOG_NAME);
    EXPECT_EQ(titles, 0);
    tapButton(notices[0]->getPlayer(), "button_common:close");
    frames(30);
    EXPECT_EQ(titles, 1);
    // The penalty would otherwise outlast the test and make later checkLoginStatus calls answer
    // false.
    info->clearPenaltyStatus();
}

TEST(MaintenanceSteps, RemainingTimeToStep) {
    // Each step includes its upper bound: 1800000 belongs to 30 and one millisecond more to 60. 0
    // means no notice, both at more than an hour ahead and in the ten minutes after the start. At
    // -600000 the answer turns to -1, the point at which the window's check forgets the
    // announcement.
    for (auto [remaining, step] : {std::pair<int64_t, int>{3600001, 0},
                                   {3600000, 60},
                                   {1800001, 60},
                                   {1800000, 30},
                                   {300000, 5},
                                   {180000, 3},
                                   {60000, 1},
                                   {1, 1},
                                   {0, 0},
                                   {-599999, 0},
                                   {-600000, -1}}) {
        EXPECT_EQ(BaseWnd::maintenanceNoticeMinutes(remaining), step) << remaining;
    }
}

class MessageTest : public UiTest {
protected:
    std::vector<int> codes;
    // Twenty frames bring the box past its opening, so that callers can tap it or measure it at
    // once.
    CommonDialog* show(const std::string& message, CommonDialog::TYPE type) {
        CommonDialog* dialog =
            CommonDialog::showMessageDialog(message, "通知", type, [this](EResultCode code) { codes.push_back(code); });
        frames(20);
        return dialog;
    }
};

// The title bar carries the title; a box asked without one has no bar.
TEST_P(MessageTest, AnEmptyTitleLeavesNoBlankTitleBar) {
    for (const char* title : {"通知", ""}) {
        CommonDialog* dialog =
            CommonDialog::showMessageDialog("要重新連動嗎？", title, CommonDialog::TYPE_OK_CANCEL, nullptr);
        frames(20);
        UiAnime* texts = dialog->getPlayer()->playerOfPart("dlg_system:dlg_system_xs_1");
        ASSERT_NE(texts, nullptr);
        UiPart* bar = texts->spriteOfPart("title_bar");
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->isVisible(), *title != '\0') << "title \"" << title << "\"";
        dialog->removeFromParent();
    }
}

TEST_P(MessageTest, OkAndCancelAreDeliveredOnce) {
    for (auto [part, code] : {std::pair{"button_common:ok", 0}, {"button_common:cancel", 1}}) {
        codes.clear();
        CommonDialog* dialog = show("要購買嗎？", CommonDialog::TYPE_OK_CANCEL);
        EXPECT_EQ(dialog->getMotion(), "dlg_system_xs_2");
        tapButton(dialog->getPlayer(), part);
        tapButton(dialog->getPlayer(), part);
        frames(30);
        EXPECT_EQ(codes, std::vector<int>{code}) << part;
    }
}

TEST_P(MessageTest, LinesChooseTheLayoutAndOnlySixAreShown) {
    struct Case {
        std::string message;
        CommonDialog::TYPE type;
        const char* motion;
        size_t lines;
    };
    // Up to three lines take the xs layout and more take the s one; the suffix is 1 for the close
    // type and 2 for the cast value 7, as for OK and cancel. The blank line in the second message
    // is dropped, which leaves 3. All eight lines of the last message stay in getLines, though
    // only six are shown.
    for (const Case& c : {Case{"", CommonDialog::TYPE_CLOSE, "dlg_system_xs_1", 0},
                          Case{"一\n\n二\n三", CommonDialog::TYPE_CLOSE, "dlg_system_xs_1", 3},
                          Case{"一\n二\n三\n四", CommonDialog::TYPE(7), "dlg_system_s_2", 4},
                          Case{"1\n2\n3\n4\n5\n6\n7\n8", CommonDialog::TYPE_CLOSE, "dlg_system_s_1", 8}}) {
        CommonDialog* dialog = show(c.message, c.type);
        EXPECT_EQ(dialog->getMotion(), c.motion) << c.message;
        EXPECT_EQ(dialog->getLines().size(), c.lines) << c.message;
        UiAnime* texts = dialog->getPlayer()->playerOfPart(c.lines <= 3 ? "dlg_system:dlg_system_xs_1"
                                                                        : "dlg_system:dlg_system_s_1");
        int shown = 0;
        // systemfont_7 to systemfont_12 are the six line slots; a line's label is a child of its
        // slot, so the children count the lines shown.
        for (int i = 7; i <= 12; ++i)
            shown += int(texts->spriteOfPart("systemfont_" + std::to_string(i))->getChildrenCount());
        EXPECT_EQ(shown, int(std::min<size_t>(c.lines, 6))) << c.message;
        dialog->close(RESULT_OK);
        frames(30);
    }
}

// A message shorter than its panel's lines leaves no blank lines under it: the panel ends as far under its last line
// as a full panel does, with the buttons as far over its bottom, and the panel's top keeps its title.
TEST_P(MessageTest, ThePanelEndsUnderTheLastLineWithTheButtonsUnderIt) {
    // Opens a box, measures it and closes it again. The result holds the last line's height over
    // the panel's bottom, the buttons' height over it, and the title bar's distance under the top.
    // Being distances, they compare between panels of different heights.
    const auto measure = [this](const std::string& message, CommonDialog::TYPE type) {
        CommonDialog* dialog = show(message, type);
        // An empty message has no lines, yet its panel is measured as if it had one, on slot 7.
        // The slot number 6 + lines allows at most six lines, as the slots end at 12.
        const size_t lines = std::max<size_t>(dialog->getLines().size(), 1);
        UiAnime* texts =
            dialog->getPlayer()->playerOfPart(lines <= 3 ? "dlg_system:dlg_system_xs_1" : "dlg_system:dlg_system_s_1");
        const auto panel = worldBox(texts->spriteOfPart("panel"), true);
        const float last = texts->partToWorld("systemfont_" + std::to_string(6 + lines)).y;
        const float title = texts->partToWorld("title_bar").y;
        const char* button = type == CommonDialog::TYPE_CLOSE ? "button_common:close" : "button_common:ok";
        const float buttons = buttonCentre(dialog->getPlayer(), button).y;
        dialog->close(RESULT_OK);
        frames(30);
        return std::array<float, 3>{last - panel[1], buttons - panel[1], panel[3] - title};
    };
    // Three lines fill the small panel and six the tall one. Each reference serves both button
    // types, so the close button and the OK and cancel pair must stand equally high over the
    // bottom.
    const std::array<float, 3> fullSmall = measure("一\n二\n三", CommonDialog::TYPE_CLOSE);
    const std::array<float, 3> fullTall = measure("1\n2\n3\n4\n5\n6", CommonDialog::TYPE_OK_CANCEL);
    struct Case {
        const char* message;
        CommonDialog::TYPE type;
        const std::array<float, 3>& full;
    };
    for (const Case& c :
         {Case{"一", CommonDialog::TYPE_CLOSE, fullSmall}, Case{"", CommonDialog::TYPE_CLOSE, fullSmall},
          Case{"一\n二", CommonDialog::TYPE_OK_CANCEL, fullSmall},
          Case{"1\n2\n3\n4", CommonDialog::TYPE_OK_CANCEL, fullTall},
          Case{"1\n2\n3\n4\n5", CommonDialog::TYPE_CLOSE, fullTall}}) {
        const std::array<float, 3> got = measure(c.message, c.type);
        EXPECT_NEAR(got[0], c.full[0], 0.5f) << "last line over the bottom, \"" << c.message << "\"";
        EXPECT_NEAR(got[1], c.full[1], 0.5f) << "buttons over the bottom, \"" << c.message << "\"";
        EXPECT_NEAR(got[2], c.full[2], 0.5f) << "title bar under the top, \"" << c.message << "\"";
    }
}

// Every dialog darkens what lies behind it as deeply as the art's mock-up does, the screen and a dialog opened
// before it alike, so that only the front dialog reads. The mock-up's dim keeps 0.40 of what is behind and adds a
// dusk of luminance 34 at 0.60.
TEST_P(MessageTest, EachDialogDimsTheScreenAndTheDialogBehindItAsTheMockUpDoes) {
    scene_->getChildren()[1]->addChild(engine::LayerColor::create({255, 255, 255, 255}), -1);
    const engine::Size win = director()->getWinSize();
    const auto luminance = [](engine::Vec2 at) { return float(luminanceAt(at)); };
    const auto expectMockUpDim = [](float before, float after, const char* what) {
        // For a white screen, 255, one dialog should leave 0.40 * 255 + 20.4 = 122.4, with 16.75
        // allowed either way. A second one brings 122.4 down to about 69.4.
        EXPECT_NEAR(after, 0.40f * before + 0.60f * 34, 0.05f * before + 4) << what << " (behind: " << before << ")";
    };
    const engine::Vec2 corner{win.width * 0.03f, win.height * 0.03f};
    const float bare = luminance(corner);
    // The reading is negative when nothing is rendered, and the brightness checks would then mean
    // nothing.
    if (bare < 0) GTEST_SKIP() << "no renderer";

    CommonDialog* below = show("1\n2\n3\n4\n5\n6", CommonDialog::TYPE_CLOSE);
    const float screenUnderOne = luminance(corner);
    expectMockUpDim(bare, screenUnderOne, "the screen under one dialog");
    CommonDialog* above = show("一", CommonDialog::TYPE_CLOSE);
    const float screenUnderTwo = luminance(corner);
    // A point of the first dialog's paper between the second's foot and its own, clear of its button.
    const auto panelOf = [](CommonDialog* dialog, const char* texts) {
        return worldBox(dialog->getPlayer()->playerOfPart(texts)->spriteOfPart("panel"), true);
    };
    const auto belowPanel = panelOf(below, "dlg_system:dlg_system_s_1");
    const auto abovePanel = panelOf(above, "dlg_system:dlg_system_xs_1");
    ASSERT_GT(abovePanel[1], belowPanel[1] + 60) << "the second dialog leaves the first one's foot in view";
    // Halfway between the two lower edges, which the check above keeps more than 60 apart, so the
    // point is over 30 from each.
    const engine::Vec2 paper{belowPanel[0] + 40, (abovePanel[1] + belowPanel[1]) / 2};
    const float paperUnderOne = luminance(paper);
    // The paper was read under the second dialog first; closing that one uncovers the same point
    // and gives its value without the second dim.
    above->close(RESULT_OK);
    frames(30);
    expectMockUpDim(luminance(paper), paperUnderOne, "the dialog under another");
    expectMockUpDim(screenUnderOne, screenUnderTwo, "the screen under two dialogs");
}

TEST_P(MessageTest, PicturesOfTheOpenBoxes) {
    // A bright screen behind, so that the dimming shows.
    scene_->getChildren()[1]->addChild(engine::LayerColor::create({150, 215, 140, 255}), -1);
    CommonDialog* small = show("確定要結束遊戲嗎？", CommonDialog::TYPE_OK_CANCEL);
    if (!picture("message_ok_cancel")) GTEST_SKIP() << "no renderer";
    // The touch is held without a release so that the pressed look can be taken. The release
    // further down completes the tap and closes the box before the long message opens.
    touchDown(buttonCentre(small->getPlayer(), "button_common:ok"));
    frames(1);
    picture("message_ok_pressed");
    touchUp(buttonCentre(small->getPlayer(), "button_common:ok"));
    frames(30);
    show(
        "伺服器維護中。\n維護結束後，請重新啟動遊戲。造成不便，敬請見諒。這是一段很長的說明文字，用來確認文字會自動換行"
        "而不會超出對話框的範圍。",
        CommonDialog::TYPE_CLOSE);
    picture("message_long");
    LoadModalWnd::open();
    frames(20);
    picture("busy_overlay");
    LoadModalWnd::close();
    WaitDialog::showMessageDialog(nullptr);
    frames(40);
    picture("wait_dialog");
}

// The MessageTest cases are parameterized and run once for each entry of UI_SIZES; without this
// line none of them would run.
INSTANTIATE_TEST_SUITE_P(Sizes, MessageTest, UI_SIZES);

}  // namespace
