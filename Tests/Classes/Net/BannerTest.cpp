// Banners: lists by number with arrival order among equals, index and pop-up periods without their bounds, gacha
// banners from their start to their end, lookups by picture, the default gacha banner, the gacha carousel with a
// sale's banner first, and picture downloads that skip failures and cached files.
#include <gtest/gtest.h>

#include "Classes/Support/TinyHttpsServer.h"
#include "Core/GameManager.h"
#include "Core/JsonUtil.h"
#include "Data/Info/GameInfo.h"
#include "Data/Info/NoticeInfo.h"
#include "Engine/Base/Clock.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Platform/MainQueueWait.h"
#include "Engine/Platform/TempDir.h"
#include "Net/HttpInfo.h"
#include "Util/CommonUtil.h"

namespace {

// The tests work on process-wide singletons, so the fixture empties them both before and after
// each test. Otherwise banners left by one test would show up in the lists of the next.
class Banner : public ::testing::Test {
protected:
    void SetUp() override {
        // The periods in these tests lie as little as one millisecond around 5000, so the clock is
        // put on stepped time before the server time is set.
        engine::Clock::useSteppedTime(0);
        setNow(5000);
        clear();
    }
    void TearDown() override {
        clear();
        // Sale events live in GameInfo and are not covered by clear(), so they are removed here.
        // Left behind, they would put a sale's banner into a later carousel.
        GameInfo::getInstance()->clearSaleEventDataList();
        GameManager::getInstance()->setServerTime(0);
        engine::Clock::useRealTime();
    }
    static void setNow(int64_t ms) { GameManager::getInstance()->setServerTime(ms); }
    static void clear() {
        notice().clearBannerData();
        notice().clearGachaBannerData();
        notice().clearRecommendBannerData();
        notice().clearGachaBannerLoopData();
    }
    static NoticeInfo& notice() { return *NoticeInfo::getInstance(); }
    // A period left at its defaults runs from 0 to 0 and so never contains the server time of
    // 5000: such a banner is stored but appears in neither the index nor the pop-up list.
    static void addNews(int no, const std::string& url, int64_t indexStart = 0, int64_t indexEnd = 0,
                        int64_t popUpStart = 0, int64_t popUpEnd = 0, const std::string& popUp = "") {
        notice().addBannerData(no, 3, url, "text", popUp, "link", indexStart, indexEnd, popUpStart, popUpEnd, 1);
    }
};

std::vector<std::string> urlsOf(const std::vector<BannerData*>& banners) {
    std::vector<std::string> urls;
    urls.reserve(banners.size());
    for (const BannerData* banner : banners) urls.push_back(banner->bannerUrl);
    return urls;
}

// Number and address are joined into one string, so a single comparison checks the order, the
// number and the picture of each entry.
std::vector<std::string> carousel() {
    std::vector<std::string> entries;
    for (const auto& entry : NoticeInfo::getInstance()->gachaBannerLoopDataList)
        entries.push_back(std::to_string(entry->getGachaBannerNo()) + ":" + entry->getBannerUrl());
    return entries;
}

}  // namespace

TEST_F(Banner, ListsRunByNumberAndPeriodsExcludeTheirBounds) {
    // With the time at 5000, each row tests one side of a period. The index period of b1 (4000 to
    // 6000) contains it, but its pop-up period starts exactly at 5000 and does not count. For
    // a.png it is the other way round. b2 (4999 to 5001) is the narrowest period that still
    // contains 5000, and c.jpg ends exactly on it.
    addNews(2, "b1.png", 4000, 6000, 5000, 9000);
    addNews(5, "a.png", 5000, 9000, 4999, 5001, "https://cdn/pop_event.png");
    addNews(2, "b2.png", 4999, 5001);
    addNews(1, "c.jpg", 4000, 5000);
    std::vector<std::string> order;
    for (const auto& banner : notice().bannerDataList) order.push_back(banner->bannerUrl);
    // Numbers run downwards, 5, 2, 2, 1, and the two banners numbered 2 keep the order in which
    // they were added.
    EXPECT_EQ(order, (std::vector<std::string>{"a.png", "b1.png", "b2.png", "c.jpg"}));

    notice().makeBannerDataList();
    EXPECT_EQ(urlsOf(notice().indexBannerDataList), (std::vector<std::string>{"b1.png", "b2.png"}));
    EXPECT_EQ(urlsOf(notice().popupBannerDataList), (std::vector<std::string>{"a.png"}));

    const std::string folder = engine::FileUtils::getInstance().getWritablePath() + "pstmp/";
    const BannerData* a = notice().bannerDataList[0].get();
    EXPECT_EQ(a->bannerPath, folder + "a.png");
    EXPECT_EQ(a->popUpPath, folder + "pop_event.png");
    EXPECT_FALSE(a->flag);
    EXPECT_EQ(notice().bannerDataList[3]->bannerPath, "");  // no ".png", no picture to fetch
    // This lookup compares the whole local path, so the bare file name finds nothing.
    EXPECT_EQ(notice().getBannerDataFromBannerPath(folder + "b2.png")->indexStartDate, 4999);
    EXPECT_EQ(notice().getBannerDataFromBannerPath("b2.png"), nullptr);
    // The two keyword lookups search different pictures. The first looks at the banner picture,
    // the second at the pop-up picture, which is why "b1" succeeds here and gives null two lines
    // further down.
    EXPECT_EQ(notice().getBannerDataFromBannerKeyward("b1")->bannerUrl, "b1.png");
    EXPECT_EQ(notice().getBannerDataFromKeyward("pop_event")->bannerUrl, "a.png");
    EXPECT_EQ(notice().getBannerDataFromKeyward("b1"), nullptr);

    notice().addRecommendBannerData(1, 3, "r1.png", "l1", 0, 9000);
    notice().addRecommendBannerData(7, 3, "r7.png", "l7", 5000, 9000);
    notice().addRecommendBannerData(3, 3, "r3.png", "l3", 0, 9000);
    // Number 7 would come first, but its period starts exactly at 5000, so it is left out.
    EXPECT_EQ(urlsOf(notice().getValidRecommendBannerList()), (std::vector<std::string>{"r3.png", "r1.png"}));
    EXPECT_EQ(notice().recommendBannerDataList[0]->popUpUrl, "");

    // The index and pop-up lists hold plain pointers to entries that bannerDataList owns. They
    // have to be emptied together with it, or they would point to destroyed banners.
    notice().clearBannerData();
    EXPECT_TRUE(notice().indexBannerDataList.empty());
    EXPECT_TRUE(notice().popupBannerDataList.empty());
}

TEST_F(Banner, GachaBannersIncludeTheirStart) {
    EXPECT_EQ(notice().getGachaBannerData(), nullptr);
    // At 5000, g3 has just started and counts, while g4 has just ended and does not. This differs
    // from the index and pop-up periods, where the start is excluded as well. Of the two that
    // remain, the higher number, 3, is the current one.
    notice().addGachaBannerData(3, 1, 3, "g3.png", 5000, 6000);
    notice().addGachaBannerData(4, 1, 3, "g4.png", 4000, 5000);
    notice().addGachaBannerData(1, 2, 3, "g1.png", 0, 9000);
    EXPECT_EQ(notice().getGachaBannerData()->getGachaBannerNo(), 3);
    // An assertion that ends the test is needed here, because the next line reads the second
    // element.
    ASSERT_EQ(notice().getGachaBannerDataList().size(), 2u);
    EXPECT_EQ(notice().getGachaBannerDataList()[1]->getGachaBannerNo(), 1);

    notice().setDefaultGachaBannerData();
    // The default banner is returned although its end date is 0 and the time is 5000, so no period
    // is applied to it.
    const GachaBannerData* fallback = notice().getDefaultGachaBannerData();
    EXPECT_EQ(fallback->getBannerUrl(),
              GameInfo::getServerUrl() + "/rq7/notice/ev_banner/other/zhtw/bn_other_gachaget_news_s.png");
    EXPECT_EQ(fallback->getBannerPath(), CommonUtil::urlToPath(fallback->getBannerUrl()));
    EXPECT_EQ(fallback->getLangId(), 3);
    EXPECT_EQ(fallback->getEndDate(), 0);
}

TEST_F(Banner, TheCarouselShowsEachPictureOnceAndAnOpenSaleFirst) {
    // Numbers 9 and 6 share a picture. The carousel keeps it once, under the lower number and in
    // that number's place, which gives 8, 6 and not 9, 8. Number 5 has not started yet, and 7
    // belongs to the other gacha type.
    notice().addGachaBannerData(9, 1, 3, "same.png", 0, 9000);
    notice().addGachaBannerData(8, 1, 3, "other.png", 0, 9000);
    notice().addGachaBannerData(6, 1, 3, "same.png", 0, 9000);
    notice().addGachaBannerData(7, 2, 3, "coin.png", 0, 9000);
    notice().addGachaBannerData(5, 1, 3, "late.png", 6000, 9000);
    GameInfo::getInstance()->addSaleEventData(1, 0, 9000, 7, 1, 0, "sale7.png");
    GameInfo::getInstance()->addSaleEventData(2, 0, 9000, 8, 1, 0, "sale8.png");
    const struct {
        int gachaType;
        bool first, second;
        std::vector<std::string> entries;
    } cases[] = {
        {1, false, true, {"8:other.png", "6:same.png"}},
        {1, true, false, {"2147483647:sale7.png", "8:other.png", "6:same.png"}},
        {2, true, false, {"7:coin.png"}},
        {2, false, true, {"2147483647:sale8.png", "7:coin.png"}},
        {11, true, true, {}},
    };
    for (const auto& c : cases) {
        // Every call replaces the previous carousel. The last row proves it, since the row before
        // it leaves two entries.
        notice().makeGachaBannerLoopData(c.gachaType, c.first, c.second);
        EXPECT_EQ(carousel(), c.entries) << c.gachaType << c.first << c.second;
    }
    notice().makeGachaBannerLoopData(1, true, false);
    EXPECT_EQ(notice().getGachaBannerLoopData()->getBannerPath(), CommonUtil::urlToPath("sale7.png"));
    // After the rebuild the carousel holds sale7, 8 and 6 at positions 0 to 2. Position 3 and -1
    // are outside it and give null, and a call without an argument reads position 0.
    EXPECT_EQ(notice().getGachaBannerLoopData(2)->getGachaBannerNo(), 6);
    EXPECT_EQ(notice().getGachaBannerLoopData(3), nullptr);
    EXPECT_EQ(notice().getGachaBannerLoopData(-1), nullptr);
    notice().clearGachaBannerLoopData();
    EXPECT_EQ(notice().getGachaBannerLoopData(), nullptr);
}

TEST_F(Banner, PicturesAreFetchedOnceAndFailuresSkipped) {
    testing_support::TempDir dir;
    // The two gachaget pictures are offered because the download also fetches the default gacha
    // banner in both sizes, besides the pictures of the news banners.
    testing_support::TinyHttpsServer server{{{"/a.png", "picture a"},
                                             {"/rq7/notice/ev_banner/other/zhtw/bn_other_gachaget_news_s.png", "s"},
                                             {"/rq7/notice/ev_banner/other/zhtw/bn_other_gachaget_news_l.png", "l"}}};
    auto& files = engine::FileUtils::getInstance();
    const std::string writable = files.getWritablePath();
    // Downloads are written below the writable path, so it is pointed at an empty temporary
    // folder. A picture cached by an earlier run would otherwise change the request counts. This
    // path and the server address are global and are put back at the end.
    files.setWritablePath(dir.path());
    const std::string serverUrl = GameInfo::getServerUrl();
    GameInfo::changeServerUrl(server.url(""));

    addNews(1, server.url("/a.png"), 0, 0, 0, 0, server.url("/missing.png"));
    addNews(2, server.url("/a.png"), 0, 0, 0, 0, "https://cdn/none.jpg");
    std::vector<bool> results;
    notice().downloadBannerPng([&](bool ok) { results.push_back(ok); });
    ASSERT_TRUE(testing_support::runMainQueueUntil([&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector<bool>{true});  // the missing pop-up does not fail the set
    EXPECT_EQ(files.getStringFromFile(dir / "pstmp/a.png"), "picture a");
    EXPECT_EQ(files.getStringFromFile(dir / "pstmp/bn_other_gachaget_news_l.png"), "l");
    // Four requests: a.png once although two banners use it, missing.png, and the two default
    // gacha pictures. The .jpg pop-up gets no local path and is not requested.
    EXPECT_EQ(server.requests(), 4);

    // Only the picture that is still missing is asked for again.
    notice().downloadBannerPng([&](bool ok) { results.push_back(ok); });
    // The callback arrives through the main queue, so the test has to run that queue until the
    // second result is in.
    ASSERT_TRUE(testing_support::runMainQueueUntil([&] { return results.size() == 2; }));
    EXPECT_EQ(results.back(), true);
    EXPECT_EQ(server.requests(), 5);

    GameInfo::changeServerUrl(serverUrl);
    files.setWritablePath(writable);
}

TEST_F(Banner, TheBannerAnswersReplaceEachKind) {
    // Both old entries carry number 9, which the answer does not contain, so they would be noticed
    // if the reader added to the lists and did not replace them.
    addNews(9, "old.png");
    notice().addGachaBannerData(9, 1, 3, "old.png", 0, 9000);
    rapidjson::Document answer;
    JsonUtil::Parse(R"({"infoBannerList": [{"infoBannerNo": 3, "bannerUrl": "n3.png", "popUpUrl": "p3.png",
        "linkUrl": "l", "indexStartDate": 1, "indexEndDate": 1700000000002, "popUpStartDate": 3,
        "popUpEndDate": 4}, {"infoBannerNo": 4, "langId": 3, "bannerUrl": "n4.png", "bannerText": "t",
        "bannerType": 2}]})",
                    &answer);
    HttpData data;
    data.setReceivedData(&answer);
    HttpInfo::getInstance()->receiveGetInfoBannerList(&data);
    ASSERT_EQ(notice().bannerDataList.size(), 2u);
    const BannerData* first = notice().bannerDataList[0].get();
    // Number 4 is second in the answer but first in the list, because the reader files banners in
    // the same descending order.
    EXPECT_EQ(first->infoBannerNo, 4);
    EXPECT_EQ(first->bannerText, "t");
    EXPECT_EQ(first->bannerType, 2);
    // This date does not fit into 32 bits, so it has to be read as a 64-bit value. The same banner
    // has no langId in the answer, and the missing field becomes 0.
    EXPECT_EQ(notice().bannerDataList[1]->indexEndDate, 1'700'000'000'002);
    EXPECT_EQ(notice().bannerDataList[1]->langId, 0);
    EXPECT_TRUE(notice().gachaBannerDataList.empty());  // emptied though the answer has no list

    JsonUtil::Parse(R"({"recommendBannerList": [{"recommendBannerNo": 1, "langId": 3, "bannerUrl": "r.png",
        "linkUrl": "l", "indexStartDate": 0, "indexEndDate": 9000}]})",
                    &answer);
    data.setReceivedData(&answer);
    HttpInfo::getInstance()->receiveGetRecommendBannerList(&data);
    EXPECT_EQ(urlsOf(notice().getValidRecommendBannerList()), std::vector<std::string>{"r.png"});
}
