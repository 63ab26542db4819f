// The notices over every window: how near the next maintenance is, ticker lines cut to length with each sale
// text announced once, the hand-over of lines to the window, and the sale texts of each kind of sale.
#include <gtest/gtest.h>

#include "Core/GameManager.h"
#include "Core/LocalizedManager.h"
#include "Data/Info/NoticeInfo.h"
#include "Engine/Base/Clock.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Platform/TempDir.h"
#include "Net/HttpInfo.h"

namespace {

// Drives the NoticeInfo singleton with a stepped clock and the server time pinned at 1,000,000 ms,
// so that spans and texts can be compared exactly. A line enters through addAnnouncData, waits in
// the announce list, and is moved by the test, as a window would, to the announcement list of
// lines on show. The singletons used here outlive a test, so what is changed in them is put back
// by TearDown or at the end of the test that changed it.
class NoticeTicker : public ::testing::Test {
protected:
    // The language in force is saved before it is replaced. Traditional Chinese matters to the
    // tests that set no language themselves: the sale test expects its 29-character cut, and the
    // sale texts are loaded from the zhtw table.
    void SetUp() override {
        engine::Clock::useSteppedTime(0);
        GameManager::getInstance()->setServerTime(1'000'000);
        language_ = LocalizedManager::getInstance()->getCurrentLanguage();
        LocalizedManager::getInstance()->setCurrentLanguage(LocalizedManager::LANGUAGE_CHINESE_TRADITIONAL);
        clear();
    }
    // The announced sale texts are emptied here separately because clear() leaves them alone; left
    // in place, they would keep a later test from queueing the same sale text.
    void TearDown() override {
        clear();
        notice().setAnnouncedSaleTextList({});
        LocalizedManager::getInstance()->setCurrentLanguage(language_);
        GameManager::getInstance()->setServerTime(0);
        engine::Clock::useRealTime();
    }
    // Empties both the waiting lines and the lines on show, and forgets the maintenance time.
    static void clear() {
        notice().clearAnnounceDataList();
        notice().clearAnnouncementDataList();
        notice().clearMaintenanceNoticeTime();
    }
    static NoticeInfo& notice() { return *NoticeInfo::getInstance(); }
    // Copies the messages of the waiting lines in queue order and takes nothing off the queue, so
    // a test can compare the whole queue at once.
    static std::vector<std::string> waiting() {
        std::vector<std::string> lines;
        for (const AnnounceData* line : notice().getAnnounceDataList()) lines.push_back(line->getMessage());
        return lines;
    }
    int language_ = 0;
};

// Repeats whole pieces, not bytes, so a multi-byte character is never split: 29 times the
// three-byte one gives 87 bytes.
std::string repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

}  // namespace

TEST_F(NoticeTicker, MaintenanceIsNearWithinItsSpan) {
    EXPECT_FALSE(notice().isMaintenanceWithin3min());  // none announced
    const int64_t now = 1'000'000;
    // Each span leaves out zero and includes its upper end: 180,000 ms ahead is still within three
    // minutes, 180,001 is not, and a time already passed is never near. Commodity 111 looks an
    // hour ahead, 110 half an hour, and 101 is not held back at any distance.
    const struct {
        int64_t ahead;
        bool in3min, oneHour, halfHour, other;
    } cases[] = {{0, false, false, false, false},        {1, true, true, true, false},
                 {180'000, true, true, true, false},     {180'001, false, true, true, false},
                 {1'800'000, false, true, true, false},  {1'800'001, false, true, false, false},
                 {3'600'000, false, true, false, false}, {3'600'001, false, false, false, false},
                 {-1, false, false, false, false}};
    for (const auto& c : cases) {
        notice().setMaintenanceNoticeTime(now + c.ahead);
        EXPECT_EQ(notice().isMaintenanceWithin3min(), c.in3min) << c.ahead;
        EXPECT_EQ(notice().isMaintenanceWithCommodityId(111), c.oneHour) << c.ahead;
        EXPECT_EQ(notice().isMaintenanceWithCommodityId(110), c.halfHour) << c.ahead;
        EXPECT_EQ(notice().isMaintenanceWithCommodityId(101), c.other) << c.ahead;
    }
    // 600,000 ms is exactly ten minutes, so a span of 10 just reaches it and a span of 9, or
    // 540,000 ms, falls short.
    notice().setMaintenanceNoticeTime(now + 600'000);
    EXPECT_TRUE(notice().isMaintenance(10));
    EXPECT_FALSE(notice().isMaintenance(9));
    // The span is taken as an int: 40,000 minutes wrap below zero.
    EXPECT_FALSE(notice().isMaintenance(40'000));
    // Set to 5 first, so that the -1 read below shows that clearing the time resets the display
    // minutes too.
    notice().setMaintenanceNoticeDispMin(5);
    notice().clearMaintenanceNoticeTime();
    EXPECT_EQ(notice().getMaintenanceNoticeTime(), 0);
    EXPECT_EQ(notice().getMaintenanceNoticeDispMin(), -1);
}

TEST_F(NoticeTicker, LinesAreCutByCharacters) {
    const std::string han = "\xE5\x92\xAA";  // one three-byte character
    // Language 1 keeps 29 characters and language 0 keeps 50. A text of just that length stays
    // whole; one character more is cut and gets the ellipsis, so 30 letters become 29 and the
    // mark.
    const struct {
        int language;
        std::string text;
        std::string message;
    } cases[] = {
        {1, repeat("a", 29), repeat("a", 29)},
        {1, repeat("a", 30), repeat("a", 29) + "\u2026"},
        {1, repeat(han, 30), repeat(han, 29) + "\u2026"},  // 87 bytes and the ellipsis
        {0, repeat("a", 50), repeat("a", 50)},
        {0, repeat("a", 51), repeat("a", 50) + "\u2026"},
    };
    for (const auto& c : cases) {
        LocalizedManager::getInstance()->setCurrentLanguage(c.language);
        notice().clearAnnounceDataList();
        notice().addAnnouncData(AnnounceData::NEWS, c.text);
        EXPECT_EQ(waiting(), std::vector<std::string>{c.message}) << c.language << " " << c.text.size();
    }
}

TEST_F(NoticeTicker, ASaleTextIsAnnouncedOnce) {
    // Longer than the 29-character cut, so the queued message and the remembered text differ: the
    // queue shows the cut line, while repeats are matched against the full text.
    const std::string longSale = repeat("s", 40);
    notice().addAnnouncData(AnnounceData::SALE, longSale);
    notice().addAnnouncData(AnnounceData::SALE, longSale);
    notice().addAnnouncData(AnnounceData::SALE, "sale 2h");
    notice().addAnnouncData(AnnounceData::SALE, "sale 1h");
    notice().addAnnouncData(AnnounceData::MISSION, "done");
    notice().addAnnouncData(AnnounceData::MISSION, "done");
    // A kind outside the named ones is still queued, but its animation name is empty.
    notice().addAnnouncData(7, "other");
    EXPECT_EQ(waiting(),
              (std::vector<std::string>{repeat("s", 29) + "\u2026", "sale 2h", "sale 1h", "done", "done", "other"}));
    EXPECT_EQ(notice().getAnnouncedSaleTextList(), (std::vector<std::string>{longSale, "sale 2h", "sale 1h"}));
    std::vector<std::string> motions;
    for (const AnnounceData* line : notice().getAnnounceDataList()) motions.push_back(line->getAnmName());
    EXPECT_EQ(motions, (std::vector<std::string>{"anm_announce_sale", "anm_announce_sale", "anm_announce_sale",
                                                 "anm_announce_mission", "anm_announce_mission", ""}));
    notice().clearAnnounceDataList();
    notice().addAnnouncData(AnnounceData::NEWS, "news");
    EXPECT_EQ(notice().getFrontAnnouncData()->getAnmName(), "anm_announce_news");
    // Clearing the queue does not forget what was announced.
    notice().addAnnouncData(AnnounceData::SALE, "sale 2h");
    EXPECT_EQ(waiting().size(), 1u);
}

TEST_F(NoticeTicker, AWindowTakesTheFrontLineAndShowsIt) {
    // With both lists empty the front line is null, and popping or removing does nothing.
    EXPECT_EQ(notice().getFrontAnnouncData(), nullptr);
    notice().popAnnouncData();
    notice().removeAnnouncement();
    notice().addAnnouncData(AnnounceData::NEWS, "first");
    notice().addAnnouncData(AnnounceData::NEWS, "second");
    for (int shown = 1; shown <= 2; ++shown) {
        // The front line is fetched before the pop, and the pop does not destroy it: the same
        // pointer is then handed to the list on show.
        AnnounceData* line = notice().getFrontAnnouncData();
        notice().popAnnouncData();
        notice().addAnnouncement(line);
        EXPECT_EQ(notice().getAnnouncementDataList().size(), static_cast<size_t>(shown));
    }
    EXPECT_EQ(notice().getFrontAnnouncData(), nullptr);
    // Removes the oldest line on show, so "second" is the one that stays.
    notice().removeAnnouncement();
    ASSERT_EQ(notice().getAnnouncementDataList().size(), 1u);
    EXPECT_EQ(notice().getAnnouncementDataList()[0]->getMessage(), "second");
}

TEST_F(NoticeTicker, SaleTextsOfEachKind) {
    testing_support::TempDir dir;
    auto& files = engine::FileUtils::getInstance();
    const auto paths = files.getSearchPaths();
    // Replaces the search paths instead of adding to them, so the string table can come only from
    // the temporary folder.
    files.setSearchPaths({dir.path()});
    files.createDirectory(dir / "localized/");
    std::string table;
    for (const char* key : {"SALE_RUBY", "SALE_COIN", "SALE_CLOVER5", "SALE_CLOVER1h", "SALE_CLOVERSHOP",
                            "SALE_CONTINUE", "SALE_START_ITEM", "SALE_PUZZLE_ITEM", "SALE_POBBINKA_GACHA",
                            "SALE_MIPOGAMI_GAChA", "SALE_OMAKE_GACHA", "SALE_MIPOMIPO_KUJI", "PACK_SALE_EVENT",
                            "PACK_SALE_STAGE", "PACK_SALE_SCORE", "PACK_SALE_COIN", "LIMIT_SALE_MIPO"}) {
        // Each text repeats its own key, so an expected value names the key that was picked:
        // SALE_RUBY with 3 hours reads "SALE_RUBY 3h".
        table += std::string("\"LS_TEXT_ANNOUNCE_") + key + "\" = \"" + key + " %dh\";\n";
    }
    files.writeStringToFile(table, dir / "localized/Localized_zhtw");
    ASSERT_TRUE(LocalizedManager::getInstance()->loadLocalizedString());

    // Targets 1 and 2 have a text for campaign 1 but not for the other value tried, and target 3
    // has one each for campaigns 0, 1 and 2. Targets 4 to 10 are given assorted campaigns and
    // still find their text; the unknown target 11 gives an empty one.
    const struct {
        int target, campaign;
        const char* text;
    } sales[] = {{1, 1, "SALE_RUBY 3h"},           {1, 0, ""},
                 {2, 1, "SALE_COIN 3h"},           {2, 2, ""},
                 {3, 1, "SALE_CLOVER5 3h"},        {3, 2, "SALE_CLOVER1h 3h"},
                 {3, 0, "SALE_CLOVERSHOP 3h"},     {3, 3, ""},
                 {4, 9, "SALE_CONTINUE 3h"},       {5, 0, "SALE_START_ITEM 3h"},
                 {6, 1, "SALE_PUZZLE_ITEM 3h"},    {7, 5, "SALE_POBBINKA_GACHA 3h"},
                 {8, 0, "SALE_MIPOGAMI_GAChA 3h"}, {9, 0, "SALE_OMAKE_GACHA 3h"},
                 {10, 0, "SALE_MIPOMIPO_KUJI 3h"}, {11, 1, ""}};
    for (const auto& s : sales) EXPECT_EQ(notice().getAnnounceSaleText(s.target, s.campaign, 3), s.text) << s.target;

    // The kind is found by a part of the pack id, wherever it stands. "xStagePackCoinPack" holds
    // two of them, and the stage text wins over the coin text.
    const std::pair<const char*, const char*> packs[] = {{"EventPack01", "PACK_SALE_EVENT 2h"},
                                                         {"xStagePackCoinPack", "PACK_SALE_STAGE 2h"},
                                                         {"ScorePack", "PACK_SALE_SCORE 2h"},
                                                         {"CoinPack3", "PACK_SALE_COIN 2h"},
                                                         {"RubyPack", ""}};
    for (const auto& [id, text] : packs) EXPECT_EQ(notice().getAnnouncePackSaleText(id, 2), text) << id;
    EXPECT_EQ(notice().getAnnounceLimitSaleText(1), "LIMIT_SALE_MIPO 1h");
    files.setSearchPaths(paths);
}

TEST_F(NoticeTicker, TheNoticeRequestGoesOutOnceADay) {
    HttpInfo* http = HttpInfo::getInstance();
    http->pause();           // requests are queued, never sent
    http->removeAllQueue();  // and none an earlier test left stands before ours
    // Zero stands for no request made yet, so the first call is let through.
    notice().lastNoticeRequestTime = 0;
    const int64_t hour = 3'600'000;
    // 14:00 UTC is 23:00 of the same day in UTC+9.
    const int64_t day = 20 * (24 * hour);
    GameManager::getInstance()->setServerTime(day + 14 * hour);
    std::vector<bool> results;
    const auto record = [&results](bool ok) { results.push_back(ok); };
    notice().reqNoticeData(record);
    ASSERT_EQ(http->queueSize(), 1u);
    EXPECT_EQ(http->front()->_protocolId, HttpProtocol::LOGIN_BONUS);
    // The login-bonus answer leads to the banner list.
    http->front()->execCallback();
    EXPECT_EQ(http->queueSize(), 2u);
    http->removeAllQueue();

    // 23:59 of the same day in UTC+9: the caller hears false at once and nothing is queued. It is
    // the only result so far, as the first request was dropped before its chain ended.
    GameManager::getInstance()->setServerTime(day + 14 * hour + 59 * int64_t(60'000));
    notice().reqNoticeData(record);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(http->queueSize(), 0u);
    GameManager::getInstance()->setServerTime(day + 15 * hour);  // midnight in UTC+9
    notice().reqNoticeData(record);
    EXPECT_EQ(http->queueSize(), 1u);
    http->removeAllQueue();
    // With the time back at zero, the same moment that was just used up lets a request through
    // again.
    notice().lastNoticeRequestTime = 0;
    notice().reqNoticeData(record);
    EXPECT_EQ(http->queueSize(), 1u);
    http->removeAllQueue();
    // The queue is emptied before sending resumes, so no request of this test goes out.
    http->restart();
    notice().lastNoticeRequestTime = 0;
}
