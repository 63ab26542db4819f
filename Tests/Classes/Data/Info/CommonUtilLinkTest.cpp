// Redirect answers, the help-centre switch and memory dumps.
#include <gtest/gtest.h>

#include "Data/Info/ConfigInfo.h"
#include "Engine/Platform/MainQueueWait.h"
#include "Engine/Platform/TaskPool.h"
#include "Util/CommonUtil.h"

namespace {

// An empty expected target means no redirect. The cases sit at the edges of the range: 399 still
// redirects, with or without a space after the colon, while 400 and 200 give nothing even though
// they carry a Location line. A status line without a code and plain garbage must end in the empty
// answer too.
TEST(RedirectTest, OnlyThreeHundredsWithALocationRedirect) {
    const std::pair<const char*, const char*> cases[] = {
        {"HTTP/1.1 302 Found\r\nLocation: https://help.example/a?b=1\r\n\r\n", "https://help.example/a?b=1"},
        {"HTTP/1.1 399 Odd\r\nLocation:https://x.example/\r\n", "https://x.example/"},
        {"HTTP/1.1 400 Bad\r\nLocation: https://x.example/\r\n", ""},
        {"HTTP/1.1 200 OK\r\nLocation: https://x.example/\r\n", ""},
        {"HTTP/1.1 301 Moved\r\n\r\n", ""},
        // Header names are case-free, and another header that ends in the name is not it.
        {"HTTP/2 302\r\nlocation: https://x.example/h2\r\n\r\n", "https://x.example/h2"},
        {"HTTP/1.1 302 Found\r\nX-Location: https://x.example/\r\n\r\n", ""},
        {"HTTP/2\r\n", ""},
        {"garbage", ""}};
    for (auto [headers, target] : cases) EXPECT_EQ(CommonUtil::redirectTarget(headers), target) << headers;
}

TEST(DumpTest, HeaderAndLinesOfHexAndCharacters) {
    std::vector<std::string> lines;
    // The lambda holds a reference to the local list, so the hook is emptied again before the test
    // returns; left in place, a later dump would write into a dead vector.
    CommonUtil::outside().deviceLog = [&](const std::string& line) { lines.push_back(line); };
    // The 18 bytes not listed are zero by the rules of the language. At 8 bytes a row, 20 bytes
    // make rows of 8, 8 and 4, which with the header gives the four lines expected below.
    unsigned char bytes[20] = {0x41, 0x0a};
    CommonUtil::dump(bytes, 20, 8);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].rfind("> ", 0), 0u);
    EXPECT_NE(lines[0].find(" len 20"), std::string::npos);
    EXPECT_NE(lines[1].find(" 41 0a 00 "), std::string::npos);
    EXPECT_NE(lines[1].find("A . . "), std::string::npos);
    // The prefix up to the first space is cut off, and the rest must match exactly: a short last
    // row is not padded, so its characters follow straight after the four hex pairs.
    EXPECT_EQ(lines[3].substr(lines[3].find(' ') + 1), "00 00 00 00 . . . . ");
    lines.clear();
    // A length of zero still logs the header, with no rows after it.
    CommonUtil::dump(bytes, 0, 8);
    EXPECT_EQ(lines.size(), 1u);
    CommonUtil::outside().deviceLog = nullptr;
}

// The switch is compared exactly and with case: a missing row, an empty value and "on" lead to the
// desk just as "OFF" does.
TEST(HelpCentreTest, TheWebPageOpensOnlyForOn) {
    std::vector<std::string> opened;
    CommonUtil::outside().openUrl = [&](const std::string& url) { opened.push_back(url); };
    CommonUtil::outside().openHelpDesk = [&] { opened.push_back("desk"); };
    CommonUtil::outside().helpWebPage = "https://help.example/";
    ConfigInfo* config = ConfigInfo::getInstance();
    const std::pair<const char*, const char*> cases[] = {
        {nullptr, "desk"}, {"OFF", "desk"}, {"on", "desk"}, {"", "desk"}, {"ON", "https://help.example/"}};
    for (auto [value, target] : cases) {
        // Emptying the config first keeps the value of the previous round from standing in for the
        // case that has no switch at all.
        config->clearAllConfig();
        if (value) config->addConfigData(ConfigInfo::ZENDESK_WEB, value);
        opened.clear();
        CommonUtil::openZendeskHelpCenter();
        EXPECT_EQ(opened, std::vector<std::string>{target}) << (value ? value : "no switch");
    }
    config->clearAllConfig();
    CommonUtil::outside() = {};
}

TEST(OpenUrlWithParamTest, AFailedTransferOpensNothing) {
    std::vector<std::string> opened;
    CommonUtil::outside().openUrl = [&](const std::string& url) { opened.push_back(url); };
    bool done = false;
    CommonUtil::openUrlWithParam("http://127.0.0.1:1/form", "a=1");
    // The empty task is queued after the transfer, and its completion callback ends the wait on
    // the main queue; only then is the list of opened pages looked at.
    engine::TaskPool::getInstance().enqueue([] {}, [&] { done = true; });
    EXPECT_TRUE(testing_support::runMainQueueUntil([&] { return done; }));
    EXPECT_TRUE(opened.empty());
    CommonUtil::outside() = {};
}

}  // namespace
