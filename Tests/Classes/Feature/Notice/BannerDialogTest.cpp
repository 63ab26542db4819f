// The banner dialogs' rules: which pages the game's web view loads itself, the pictures the recommendations
// download, the player's values put into a link once each, and the three-day hide of a news page.
#include <gtest/gtest.h>

#include "Classes/UI/UiFixture.h"
#include "Core/GameManager.h"
#include "Data/Info/BannerData.h"
#include "Data/Info/NoticeInfo.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Platform/TempDir.h"
#include "Engine/Platform/UserDefault.h"
#include "Feature/Notice/BannerDialogs.h"
#include "Feature/Notice/BannerListDialogs.h"
#include "Platform/CommonPlatform.h"
#include "UI/CommonDialog.h"
#include "UI/ListLayer.h"
#include "UI/UiServices.h"
#include "Util/CommonUtil.h"

namespace {

TEST(BannerPages, OnlyOwnFilesAndTheResourceServersPagesLoadInTheWebView) {
    struct Case {
        const char* url;
        const char* host;
        bool loads;
    } cases[] = {
        {"file:///data/news/page.html", "res.example.test", true},
        {"FILE:///data/news/page.html", "res.example.test", true},
        {"https://res.example.test/news/page.html", "res.example.test", true},
        // The words alone, in a path or a query, do not make a page the server's.
        {"https://other.test/file://page.html", "res.example.test", false},
        {"https://other.test/?go=res.example.test", "res.example.test", false},
        {"https://res.example.test.other.test/page.html", "res.example.test", false},
        {"https://res.example.test@other.test/page.html", "res.example.test", false},
        {"https://other.test?@res.example.test", "res.example.test", false},
        {"https://other.test#@res.example.test/x", "res.example.test", false},
        {"https://other.test\\@res.example.test/x", "res.example.test", false},
        {"https://res.example.test?page=1", "res.example.test", true},
        // Without a server host nothing outside passes.
        {"https://other.test/page.html", "", false},
    };
    for (const Case& c : cases) EXPECT_EQ(BannerBaseDialog::loadsInWebView(c.url, c.host), c.loads) << c.url;
    EXPECT_EQ(BannerBaseDialog::hostOf("https://res.example.test:8443/api"), "res.example.test:8443");
    EXPECT_EQ(BannerBaseDialog::hostOf("res.example.test/api"), "");
}

TEST(BannerPages, RecommendationsDownloadNoEmptyUrl) {
    BannerData a, b;
    a.bannerUrl = "https://res.test/r1.png";
    a.bannerPath = "/tmp/r1.png";
    b.bannerUrl = "https://res.test/r2.png";
    b.bannerPath = "/tmp/r2.png";
    b.popUpUrl = "";
    b.popUpPath = "/tmp/";
    auto pictures = RecommendDialog::downloadMap({&a, &b});
    EXPECT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures.count(""), 0u);
    EXPECT_EQ(pictures["https://res.test/r2.png"], "/tmp/r2.png");
    EXPECT_TRUE(RecommendDialog::downloadMap({}).empty());
}

TEST(BannerPages, EachTagOfALinkIsReplacedOnceAtItsFirstPlace) {
    std::string link = "https://res.test/?a={PLAYERID}&b={PLAYERID}";
    BannerBaseDialog::replaceUrlTag(link);
    const std::string id = GameManager::getInstance()->getMyPlayerId();
    EXPECT_EQ(link, "https://res.test/?a=" + id + "&b={PLAYERID}");
    // The stored link is what the next tap opens: replacing again takes the tag that is left.
    BannerBaseDialog::replaceUrlTag(link);
    EXPECT_EQ(link, "https://res.test/?a=" + id + "&b=" + id);
}

TEST(BannerPages, AHiddenPageStaysHiddenUntilItsStoredSecond) {
    const std::string url = "https://res.test/news/hidden_page.png";
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setStringForKey(BannerBaseDialog::createKey(url), "0");
    EXPECT_FALSE(BannerBaseDialog::isNotDisplay3DaysLeft(url));
    BannerBaseDialog::setNotDisplay3DaysLeft(url);
    EXPECT_TRUE(BannerBaseDialog::isNotDisplay3DaysLeft(url));
    int64_t nowSec = GameManager::getInstance()->getRealCurrentTimeInMillisec() / 1000;
    store->setStringForKey(BannerBaseDialog::createKey(url), std::to_string(nowSec));
    EXPECT_FALSE(BannerBaseDialog::isNotDisplay3DaysLeft(url));
    // The key is the page URL's hash in unsigned decimal.
    EXPECT_EQ(BannerBaseDialog::createKey(url), CommonUtil::createKey(url));
    store->setStringForKey(BannerBaseDialog::createKey(url), "0");
}

class BannerBackKey : public uitest::UiScreen {};

// A page of news or rules can be left by the back key even while a tutorial holds every other window.
TEST_F(BannerBackKey, TheBackKeyClosesAPageDuringATutorial) {
    UiServices::get().isTutorialPlaying = [] { return true; };
    engine::AnimeDataStore::getInstance().addData("ui/ui_menu_fes.ssbp");
    EventDetailDialog* page = EventDetailDialog::createWithPage("ui_menu_fes", "set_fes_tuto/set_fes_tuto");
    ASSERT_NE(page, nullptr);
    std::vector<int> codes;
    BaseDialog::openDialog(page, [&codes](EResultCode code) { codes.push_back(code); });
    frames(30);
    ASSERT_TRUE(page->isTapable());
    backKey();
    frames(30);
    EXPECT_EQ(codes, std::vector<int>{RESULT_CANCEL});
    EXPECT_TRUE(toasts.empty());
}

// A link that asks for the user key while the key's files fail their check is not opened: the player sees the
// login's error, and the link keeps its tags for a later tap.
TEST_F(BannerBackKey, ALinkWithTheKeyOfFilesThatFailTheirCheckShowsTheLoginError) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    testing_support::TempDir dir;
    const std::string previous = files.getWritablePath();
    files.setWritablePath(dir.path());
    auto reporter = CommonUtil::setErrorReporter([](const std::string&) {});
    GameManager::getInstance()->saveUserKey("key-A");
    files.removeFile(dir / "vrf");

    std::string link = "https://res.test/?k={USERKEY}";
    EXPECT_FALSE(BannerBaseDialog::replaceUrlTag(link));
    EXPECT_EQ(link, "https://res.test/?k={USERKEY}");
    frames(2);
    EXPECT_EQ(childrenOf<CommonDialog>(dialogLayer_).size(), 1u);

    // With the files whole again the key goes into the link.
    GameManager::getInstance()->deletePlayer();
    GameManager::getInstance()->saveUserKey("key-A");
    EXPECT_TRUE(BannerBaseDialog::replaceUrlTag(link));
    EXPECT_EQ(link, "https://res.test/?k=key-A");
    CommonUtil::setErrorReporter(reporter);
    files.setWritablePath(previous);
}

class BannerIndex : public uitest::UiScreen {
protected:
    struct Shown {
        float view, panel, rootY, closeY, listBottom;
    };
    // Opens the index over `count` banners, measures it and closes it again.
    Shown showAndClose(size_t count) {
        std::vector<BannerData> banners(count);
        std::vector<BannerData*>& index = NoticeInfo::getInstance()->indexBannerDataList;
        index.clear();
        for (BannerData& banner : banners) index.push_back(&banner);
        auto* dialog = BannerIndexDialog::create();
        EXPECT_NE(dialog, nullptr);
        BaseDialog::openDialog(dialog, nullptr);
        frames(30);
        Shown shown{};
        if (ListLayer* list = dialog->getList()) {
            UiAnime* page = dialog->getPlayer()->playerOfPart(dialog->getLayoutName());
            shown = {list->getViewSize().height, page->getPart("panel")->getPartSize().height,
                     dialog->getPlayer()->getPart("root")->getState().position.y,
                     buttonCentre(dialog->getPlayer(), "button_common:close").y, list->convertToWorldSpace({}).y};
        }
        if (!dialog->getList()) ADD_FAILURE() << "no list of " << count;
        tapButton(dialog->getPlayer(), "button_common:close");
        frames(30);
        index.clear();
        return shown;
    }
    void SetUp() override {
        UiScreen::SetUp();
        files.setWritablePath(dir.path());
        files.createDirectory(CommonPlatform::getTmpDirectoryPath());
    }
    void TearDown() override {
        files.setWritablePath(previous);
        UiScreen::TearDown();
    }
    engine::FileUtils& files = engine::FileUtils::getInstance();
    testing_support::TempDir dir;
    const std::string previous = files.getWritablePath();
};

// The index of one banner is a panel of one row with its close button under it, not a full-height panel with
// one row at its top; a long index scrolls in the layout's own panel.
TEST_F(BannerIndex, AShortIndexFitsItsPanelToItsRowsAndALongOneKeepsTheLayoutsSize) {
    const Shown many = showAndClose(8);
    const Shown one = showAndClose(1);
    EXPECT_FLOAT_EQ(one.view, 150);
    const float spare = many.view - one.view;
    EXPECT_GT(spare, 0);
    EXPECT_FLOAT_EQ(one.panel, many.panel - spare);
    EXPECT_FLOAT_EQ(one.rootY, many.rootY - spare / 2);
    // The button rises with the panel's bottom and stays clear under the row.
    EXPECT_NEAR(one.closeY, many.closeY + spare / 2, 0.5f);
    EXPECT_LT(one.closeY + 45, one.listBottom);
    EXPECT_LT(many.closeY + 45, many.listBottom);
}

}  // namespace
