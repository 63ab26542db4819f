// Banner pictures on a layout, the carousel's timed fade and end dates.
#include <gtest/gtest.h>

#include "Classes/Support/TinyHttpsServer.h"
#include "Classes/UI/UiFixture.h"
#include "Core/GameManager.h"
#include "Core/LocalizedManager.h"
#include "Data/Info/GameInfo.h"
#include "Data/Info/NoticeInfo.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Platform/MainQueueWait.h"
#include "Engine/Platform/TempDir.h"
#include "Engine/Render/Image.h"
#include "UI/LoadModalWnd.h"
#include "Util/CommonUtil.h"

namespace {

// Pack "bn": the holder, the date part and the expiry mark, null parts of one 10-frame motion, and two
// measure parts whose cells' pivots lie at the left ("ui_dummy_systemfont_1") and the right ("measure_right").
engine::AnimeProjectPtr bannerProject() {
    auto project = std::make_shared<engine::AnimeProject>();
    project->cellMaps = {{"ui_gifticon", "ui/texture/ui_gifticon.png", {512, 512}}};
    // The two cells cover the same area of the same picture and differ only in the pivot's x, 0
    // against 1, so a difference in alignment can come from nothing else.
    project->cells = {{"left", 0, {0, 0, 16, 16}, {16, 16}, {}, {0, 0.5f}},
                      {"right", 0, {0, 0, 16, 16}, {16, 16}, {}, {1, 0.5f}}};
    engine::AnimePack pack;
    pack.name = "bn";
    // The order of the names matters: the part kinds, the parent and the tracks below all go by
    // position in this list.
    for (const char* name : {"root", "ui_banner_shop_dummy", "ui_systemfont_date", "ui_txt_news_expire",
                             "ui_dummy_systemfont_1", "measure_right"}) {
        engine::AnimePart part;
        part.name = name;
        // The first part has no parent, and the others hang directly from it at index 0.
        part.parent = pack.parts.empty() ? -1 : 0;
        // Parts 0 to 3 are null parts; parts 4 and 5, the measure parts, show a cell.
        part.kind = pack.parts.size() < 4 ? engine::AnimePartKind::Null : engine::AnimePartKind::Cell;
        pack.parts.push_back(part);
    }
    engine::AnimeMotion motion;
    motion.name = "main";
    motion.frameCount = 10;
    motion.canvas = engine::Size(300, 100);
    // There is one track list for each part, in the same order. Only the two measure parts get a
    // key: part 4 shows cell 0, "left", and part 5 cell 1, "right".
    motion.tracks.resize(pack.parts.size());
    motion.tracks[4] = {{engine::AnimeAttr::Cell, {{0, {}, 0}}}};
    motion.tracks[5] = {{engine::AnimeAttr::Cell, {{0, {}, 1}}}};
    pack.motions = {motion};
    project->packs = {pack};
    return project;
}

// Each test starts with a fresh player already in the scene and a small readable picture, 8 by 4,
// in a temporary folder of its own. The scene owns the player; the fixture's pointer only refers
// to it.
class BannerTest : public uitest::UiScreen {
protected:
    void SetUp() override {
        UiScreen::SetUp();
        engine::AnimeDataStore::getInstance().addProject("banner_test", bannerProject());
        player = UiAnime::create("banner_test");
        player->play("bn/main", 0);
        scene_->addChild(player);
        engine::RefPtr<engine::Image> image(engine::Image::createBlank(8, 4, {200, 80, 80, 255}));
        ASSERT_TRUE(image->saveToFile(dir_ / "bn_01.png"));
        frames(1);
    }
    engine::Node* holder() { return player->getPart("ui_banner_shop_dummy"); }
    // Gives null while the date part carries no text, which the tests use to tell that a label was
    // cleared or never written.
    engine::Node* dateLabel() { return player->getPart("ui_systemfont_date")->getChildByName("ttflabel"); }
    void writeDate(const std::string& text) {
        player->setTTFText("ui_systemfont_date", text, engine::Label::GAME_FONT, 20, engine::Color3B(255, 255, 255));
    }

    testing_support::TempDir dir_;
    UiAnime* player = nullptr;
};

TEST_F(BannerTest, APictureIsShownAndAMissingFileReportsFalse) {
    EXPECT_TRUE(CommonUtil::setShopBanner(player, "", dir_ / "bn_01.png"));
    EXPECT_NE(holder()->getChildByName("banner"), nullptr);
    // The missing file does more than report false: the picture shown by the call before must go
    // too, so no old banner is left under a new request.
    EXPECT_FALSE(CommonUtil::setShopBanner(player, "", dir_ / "none.png"));
    EXPECT_EQ(holder()->getChildByName("banner"), nullptr);
}

// A fetched picture that cannot be shown, cut short or random, is removed so that the next showing fetches it
// again, wherever it is shown; one from outside the download folder stays.
TEST_F(BannerTest, AnUnreadableFetchedPictureIsRemoved) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string writable = files.getWritablePath();
    // The writable path is moved into the test's folder before the temporary directory is asked
    // for and created. It is put back at the end because the file utilities are shared by all
    // tests.
    files.setWritablePath(dir_.path());
    const std::string whole = files.getStringFromFile(dir_ / "bn_01.png");
    const std::string fetched = GameManager::getTmpDirectoryPath() + "bn_spoiled.png";
    files.createDirectory(GameManager::getTmpDirectoryPath());
    // The first sample is the front half of a real picture, so it begins like a valid file and
    // fails later. The second is 64 equal bytes that are no picture from the start.
    for (const std::string& bytes : {whole.substr(0, whole.size() / 2), std::string(64, '\x5a')}) {
        ASSERT_TRUE(files.writeStringToFile(bytes, fetched));
        EXPECT_FALSE(CommonUtil::setShopBanner(player, "", fetched));
        EXPECT_FALSE(files.isFileExist(fetched));
    }
    // The same unreadable bytes, but directly in the test's folder and not in the temporary
    // directory, so the file must survive the failed showing.
    ASSERT_TRUE(files.writeStringToFile(std::string(64, '\x5a'), dir_ / "other.png"));
    EXPECT_FALSE(CommonUtil::setShopBanner(player, "", dir_ / "other.png"));
    EXPECT_TRUE(files.isFileExist(dir_ / "other.png"));
    files.setWritablePath(writable);
}

TEST_F(BannerTest, ANewsBannerWritesItsTextAndMarksItsLastDay) {
    NoticeInfo* notice = NoticeInfo::getInstance();
    const std::string path = dir_ / "bn_01.png";
    const int64_t day = 86'400'000;
    GameManager::getInstance()->setServerTime(10 * day);
    const auto expiry = [this] { return player->getPart("ui_txt_news_expire")->isPartVisible(); };
    // The clock stands at day 10. An end at 11 days leaves exactly 86,400,000 ms and is not
    // marked; one millisecond less is, and so is an end already a day past. The marked row with an
    // empty text shows that the mark does not depend on a date text.
    const struct {
        std::string text;
        int64_t indexEnd;
        bool marked;
    } cases[] = {{"news", 11 * day, false}, {"", 11 * day - 1, true}, {"old", 9 * day, true}};
    for (const auto& c : cases) {
        notice->clearBannerData();
        notice->addBannerData(1, 3, "x", c.text, "", "", 0, c.indexEnd, 0, 0, 0);
        // The record gets the same path that the call below is given, which ties its text and end
        // time to this picture.
        notice->bannerDataList[0]->bannerPath = path;
        CommonUtil::setShopBanner(player, "", path);
        frames(1);
        EXPECT_EQ(expiry(), c.marked) << c.text;
        EXPECT_EQ(dateLabel() != nullptr, !c.text.empty()) << c.text;
    }
    // The last row left both a mark and a text behind, so this call has to clear them and not
    // merely refrain from setting them.
    notice->clearBannerData();
    CommonUtil::setShopBanner(player, "", path);
    frames(1);
    EXPECT_FALSE(expiry());  // no record, no mark
    EXPECT_EQ(dateLabel(), nullptr);
    GameManager::getInstance()->setServerTime(0);
}

TEST_F(BannerTest, DateTextsTakeTheirAlignmentFromTheMeasurePartsPivot) {
    NoticeInfo* notice = NoticeInfo::getInstance();
    const std::string path = dir_ / "bn_01.png";
    notice->clearBannerData();
    notice->addBannerData(1, 3, "x", "until May", "", "", 0, 0, 0, 0, 0);
    notice->bannerDataList[0]->bannerPath = path;
    // A missing label gives -1, which equals none of the anchors expected below, so it fails the
    // check without a null being followed.
    const auto anchorX = [this] { return dateLabel() ? dateLabel()->getAnchorPoint().x : -1.f; };
    CommonUtil::setShopBanner(player, "", path);
    EXPECT_FLOAT_EQ(anchorX(), 0);  // the default measure part lies left
    CommonUtil::setShopBanner(player, "", path, "measure_right");
    EXPECT_FLOAT_EQ(anchorX(), 1);
    // Here the date part itself serves as the measure part.
    CommonUtil::setShopBanner(player, "", path, "ui_systemfont_date");
    EXPECT_FLOAT_EQ(anchorX(), 0.5f);  // a null part has no pivot of its own: centred
    // The dialog's date goes back to the left and does not keep the centred anchor of the call
    // before.
    CommonUtil::setEndDateToDialog(player, 1580484600000LL);
    EXPECT_FLOAT_EQ(anchorX(), 0);
    notice->clearBannerData();
}

TEST_F(BannerTest, AFadeShowsThePictureForFiveAndAHalfSecondsThenCallsBack) {
    int ended = 0;
    CommonUtil::setShopBannerWithFade(player, "", dir_ / "bn_01.png", [&] { ++ended; });
    engine::Node* picture = holder()->getChildByName("banner");
    ASSERT_NE(picture, nullptr);
    // At 60 frames a second this is a quarter of a second, in the middle of the fade-in. The next
    // 300 frames reach 5.25 seconds, just before the end, and 60 more reach 6.25, just after it.
    frames(15);
    EXPECT_GT(picture->getOpacity(), 0);
    EXPECT_LT(picture->getOpacity(), 255);
    frames(60 * 5);
    EXPECT_EQ(ended, 0);
    frames(60);
    EXPECT_EQ(ended, 1);
    // The picture is looked up by name again, because the earlier pointer may not outlive its
    // removal from the holder.
    EXPECT_EQ(holder()->getChildByName("banner"), nullptr);
    // Without an end callback the picture still goes.
    CommonUtil::setShopBannerWithFade(player, "", dir_ / "bn_01.png", nullptr);
    frames(60 * 6);
    EXPECT_EQ(holder()->getChildByName("banner"), nullptr);
}

TEST_F(BannerTest, ANewPictureStopsTheOldStepButALateLabelRemovalIsHarmless) {
    std::vector<int> ended;
    // The endings are collected as a list and not as a count, so the checks show which sequences
    // ended and in what order.
    CommonUtil::setShopBannerWithFade(player, "", dir_ / "bn_01.png", [&] { ended.push_back(1); });
    frames(30);
    CommonUtil::setShopBannerWithFade(player, "", dir_ / "bn_01.png", [&] { ended.push_back(2); });
    frames(60 * 6);
    EXPECT_EQ(ended, std::vector<int>{2});  // the first step was stopped with its picture

    // No picture, so the second call does not stop the first sequence, which still ends with its callback;
    // a date text left on the part is cleared by each call.
    writeDate("first");
    CommonUtil::setShopBannerWithFade(player, "", dir_ / "none.png", [&] { ended.push_back(3); });
    frames(30);
    EXPECT_EQ(dateLabel(), nullptr);
    CommonUtil::setShopBannerWithFade(player, "", dir_ / "none.png", [&] { ended.push_back(4); });
    // The sequence without a picture that began half a second earlier also ends first: it is over
    // 5.5 seconds after its start, the other at 6 seconds on the same scale, and 6.5 have passed
    // by the end of this wait.
    frames(60 * 6);
    EXPECT_EQ(ended, (std::vector<int>{2, 3, 4}));
}

// A banner whose picture cannot be read still writes its date text; the next call frees that label while the
// first sequence, never stopped, still runs to its end step.
TEST_F(BannerTest, AnUnstoppedFadeEndsSafelyAfterItsLabelWasReplaced) {
    NoticeInfo* notice = NoticeInfo::getInstance();
    // The record names a file that does not exist, so the call writes a label but has no picture
    // whose removal could stop the sequence.
    const std::string path = dir_ / "none.png";
    notice->clearBannerData();
    notice->addBannerData(1, 3, "x", "until Friday", "", "", 0, 0, 0, 0, 0);
    notice->bannerDataList[0]->bannerPath = path;
    std::vector<int> ended;
    CommonUtil::setShopBannerWithFade(player, "", path, [&] { ended.push_back(1); });
    // Without a label here there would be nothing for the second call to replace, and the test
    // would prove nothing.
    ASSERT_NE(dateLabel(), nullptr);
    frames(30);
    CommonUtil::setShopBannerWithFade(player, "", path, [&] { ended.push_back(2); });
    frames(60 * 6);
    // Both callbacks arrive, the older first, although the label of the first sequence was gone
    // long before its end step.
    EXPECT_EQ(ended, (std::vector<int>{1, 2}));
    EXPECT_EQ(dateLabel(), nullptr);
    notice->clearBannerData();
}

TEST_F(BannerTest, TheSaleBannerIsFetchedOnlyForAnOpenSaleWithoutTheHideFlag) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string writable = files.getWritablePath();
    files.setWritablePath(dir_.path());
    const int64_t day = 86'400'000;
    GameManager::getInstance()->setServerTime(10 * day);
    GameInfo* game = GameInfo::getInstance();
    // Sales are kept in a shared object, so the list is emptied before the first check and again
    // at the end.
    game->clearSaleEventDataList();
    const auto shown = [this] { return player->getPart("ui_banner_shop_dummy")->isPartVisible(); };

    CommonUtil::setSaleShopBanner(player, 1, false);  // no sale
    frames(1);
    EXPECT_FALSE(shown());
    // The server hands out the fixture's own readable picture and lives until the end of the test,
    // past the fetch that needs it.
    testing_support::TinyHttpsServer server{{{"/bn_sale.png", files.getStringFromFile(dir_ / "bn_01.png")}}};
    // The sale runs from day 9 to day 11 and the clock stands at day 10, so it is open; from here
    // on only the hide flag can hold the banner back.
    game->addSaleEventData(1, 9 * day, 11 * day, 1, 1, 0, server.url("/bn_sale.png"));
    // The part is shown again first, so that finding it hidden afterwards is the work of the call
    // and not left over from the check before.
    player->setPartVisible("ui_banner_shop_dummy", true);
    CommonUtil::setSaleShopBanner(player, 1, true);  // hidden on request, nothing fetched
    frames(1);
    EXPECT_FALSE(shown());
    EXPECT_FALSE(LoadModalWnd::isShow());

    player->setPartVisible("ui_banner_shop_dummy", true);
    CommonUtil::setSaleShopBanner(player, 1, false);
    // The loading window is up as soon as the call returns, which tells that a fetch has begun.
    // The picture arrives later through the main queue, so the test runs that queue until the
    // holder has its banner.
    EXPECT_TRUE(LoadModalWnd::isShow());
    EXPECT_TRUE(testing_support::runMainQueueUntil([this] { return holder()->getChildByName("banner") != nullptr; }));
    frames(30);
    EXPECT_TRUE(shown());
    EXPECT_FALSE(LoadModalWnd::isShow());
    game->clearSaleEventDataList();
    GameManager::getInstance()->setServerTime(0);
    // The writable path is put back only now, when the fetch has finished and its picture is on
    // show.
    files.setWritablePath(writable);
}

TEST_F(BannerTest, EndDateOnTheUtcPlusNineCalendar) {
    // The expected text is in Traditional Chinese, so the language is set before any text is made.
    LocalizedManager::getInstance()->setCurrentLanguage(LocalizedManager::LANGUAGE_CHINESE_TRADITIONAL);
    const int64_t end = 1580484600000LL;  // 2020-01-31 15:30 UTC
    // Nine hours after 15:30 UTC is 00:30 on the next day, which here also crosses into February.
    // The result does not follow the usual tm conventions: the year is the full 2020 and not an
    // offset from 1900, and months count from 1. The weekday still counts from Sunday as 0, so 6
    // is Saturday.
    struct tm t = CommonUtil::getTime(end);
    EXPECT_EQ(t.tm_year, 2020);
    EXPECT_EQ(t.tm_mon, 2);
    EXPECT_EQ(t.tm_mday, 1);
    EXPECT_EQ(t.tm_wday, 6);
    EXPECT_EQ(CommonUtil::getEndDateText(end), "2020年2月1日（六） 00:30 結束");
    CommonUtil::setEndDateToDialog(player, end);
    // The cast is checked here first, which covers both a missing node and one of another type, so
    // the unchecked cast on the next line is valid.
    ASSERT_NE(dynamic_cast<engine::Label*>(dateLabel()), nullptr);
    EXPECT_EQ(static_cast<engine::Label*>(dateLabel())->getString(), "2020年2月1日（六） 00:30 結束");
}

}  // namespace
