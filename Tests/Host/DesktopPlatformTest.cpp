// The desktop's activity, publisher library and analytics client: the video panel's look and its two ways out,
// the local account and its checked session, and a journal that never holds a token or the user key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "Classes/UI/NetFixture.h"
#include "Core/EventManager.h"
#include "Data/Info/ConfigInfo.h"
#include "DesktopActivity.h"
#include "DesktopPlatform.h"
#include "DesktopPublisherLogin.h"
#include "Engine/Platform/HttpClient.h"
#include "Engine/Render/LayerColor.h"
#include "Engine/Render/Scale9Sprite.h"
#include "Engine/Render/Sprite.h"
#include "HostJournal.h"
#include "LocalServer/LocalServer.h"
#include "Net/HXNativeOnlineLoginCallbackImpl.h"
#include "Net/HttpInfo.h"
#include "Net/NetServices.h"
#include "Platform/AnalyticsClient.h"
#include "Platform/CommonPlatform.h"
#include "Platform/HalvexSdkInterface.h"
#include "Platform/LocalNotification.h"
#include "Util/CommonUtil.h"

namespace {

// Runs the desktop platform against a local server shared by the suite. SetUp gives each test an
// empty journal, no saved account and fresh service hooks; TearDown undoes the platform and the
// certificate settings before the base fixture closes.
class DesktopPlatformTest : public nettest::ServerScreen {
protected:
    static void SetUpTestSuite() { startServer("mipo-host", "server"); }
    static void TearDownTestSuite() { stopServer(); }
    void SetUp() override {
        nettest::ServerScreen::SetUp();
        const localserver::Started started = started_;
        // The journal checks read the whole file, so lines left by an earlier test would be
        // counted as this one's.
        std::filesystem::remove(dir_ / HostJournal::FILE_NAME);
        std::filesystem::remove(dir_ / DesktopPublisherLogin::ACCOUNT_FILE);
        savedCa_ = engine::HttpClient::getDefaultCaFile();
        engine::HttpClient::setDefaultCaFile(started.certificate);
        // The default and the existing client instance are set separately, and TearDown puts the
        // one saved path back into both.
        engine::HttpClient::getInstance()->setSslVerification(started.certificate);
        installDesktopPlatform({dir_.string(), started.baseUrl, ""});
        // The reset comes before the hook is set, since it would otherwise wipe it. The hook only
        // counts, which lets a test wait for a sign-in to get through.
        NetServices::reset();
        NetServices::get().goToGameStartLoading = [this] { ++loadings_; };
    }
    void TearDown() override {
        uninstallDesktopPlatform();
        engine::HttpClient::setDefaultCaFile(savedCa_);
        engine::HttpClient::getInstance()->setSslVerification(savedCa_);
        HttpInfo::SERVER_URL = HttpInfo::serverUrl = "https://127.0.0.1:10443";
        NetServices::reset();
        nettest::ServerScreen::TearDown();
    }
    // Reads the file anew at each call; a missing file gives an empty text.
    std::string journal() const {
        std::ifstream in(dir_ / HostJournal::FILE_NAME);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Finds the button by name among the panel's direct children and taps its centre, converted to
    // world space. A failed ASSERT leaves only this helper, and the calling test runs on.
    void tapNamed(const char* name) {
        engine::Node* panel = director()->getRunningScene()->getChildByName(DesktopActivity::PANEL_NAME);
        ASSERT_NE(panel, nullptr);
        engine::Node* button = panel->getChildByName(name);
        ASSERT_NE(button, nullptr);
        const engine::Size size = button->getContentSize();
        tap(button->convertToWorldSpace({size.width / 2, size.height / 2}));
    }

    std::string savedCa_;
    // Adds up over a test, so a second sign-in is awaited as 2.
    int loadings_ = 0;
};

TEST_F(DesktopPlatformTest, AWatchedVideoIsRewardedAndAClosedOneIsNot) {
    EventManager listener;
    // An entry is the event's name without its first 18 characters, its integer value, and "+" if
    // a reward is flagged at that moment. "ContentDismiss1+" is thus a dismissal with value 1 and
    // a reward.
    std::vector<std::string> seen;
    for (const char* name : {HalvexSdkInterface::EVENT_VIDEO_OPEN, HalvexSdkInterface::EVENT_CONTENT_DISMISS})
        listener.addListener(name, [&seen, name](engine::EventCustom* e) {
            seen.push_back(std::string(name).substr(18) + std::to_string(EventManager::valueOf(e).asInt()) +
                           (HalvexSdkInterface::getInstance()->getIsVideoReceiveReward() ? "+" : ""));
        });
    HalvexSdkInterface::getInstance()->rewardVideoClover();
    frames(2);
    ASSERT_TRUE(DesktopActivity::isVideoShowing());
    picture("host_video_panel");
    {
        // Drawn in the style of the game's dialogs: the dim is its one flat box, and the card, its plate and the
        // buttons are nine-slices and pictures of the game's dialog and button sheets.
        engine::Node* panel = director()->getRunningScene()->getChildByName(DesktopActivity::PANEL_NAME);
        ASSERT_NE(panel, nullptr);
        int flat = 0, sliced = 0;
        for (engine::Node* child : panel->getChildren()) {
            // The backdrop hides the screen behind, as a playing video does.
            if (dynamic_cast<engine::LayerColor*>(child)) {
                EXPECT_EQ(child->getOpacity(), 255);
            }
            flat += dynamic_cast<engine::LayerColor*>(child) != nullptr;
            sliced += dynamic_cast<engine::Scale9Sprite*>(child) != nullptr;
        }
        EXPECT_EQ(flat, 1);
        EXPECT_EQ(sliced, 2);
        // The card closes round its buttons, its foot a little under them.
        engine::Node* card = nullptr;
        // Takes the first nine-slice found, so the card has to come before its plate among the
        // panel's children.
        for (engine::Node* child : panel->getChildren())
            if (!card && dynamic_cast<engine::Scale9Sprite*>(child)) card = child;
        ASSERT_NE(card, nullptr);
        const engine::Rect cardBox = card->getBoundingBox();
        for (const char* name : {DesktopActivity::WATCH_BUTTON, DesktopActivity::CLOSE_BUTTON}) {
            auto* button = dynamic_cast<engine::Sprite*>(panel->getChildByName(name));
            ASSERT_NE(button, nullptr) << name;
            EXPECT_NE(button->getTexture(), nullptr) << name;
            const engine::Rect box = button->getBoundingBox();
            // With the card's foot at 300, a button's foot has to lie strictly between 310 and
            // 340.
            EXPECT_GT(box.getMinY(), cardBox.getMinY() + 10) << name << " stands inside the card";
            EXPECT_LT(box.getMinY(), cardBox.getMinY() + 40) << name << ": the card ends under it";
        }
    }
    tapNamed(DesktopActivity::WATCH_BUTTON);
    // Turns the video's length into frames at sixty a second, with five more as a margin for the
    // panel to close.
    frames(static_cast<int>(DesktopActivity::VIDEO_SECONDS * 60) + 5);
    EXPECT_FALSE(DesktopActivity::isVideoShowing());
    EXPECT_EQ(seen, (std::vector<std::string>{"VideoOpen1", "ContentDismiss1+"}));

    // Cleared so that the second video is compared alone. Its dismissal must lack the "+", which
    // also shows that the first video's reward flag does not carry over.
    seen.clear();
    HalvexSdkInterface::getInstance()->rewardVideoGameStart();
    frames(2);
    tapNamed(DesktopActivity::CLOSE_BUTTON);
    frames(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"VideoOpen1", "ContentDismiss1"}));
    EXPECT_EQ(director()->getRunningScene()->getChildByName(DesktopActivity::PANEL_NAME), nullptr);
}

TEST_F(DesktopPlatformTest, TheLocalAccountSignsInAndPassesTheServersCheck) {
    HttpInfo info;
    info.reqLoginHxsdk();
    // The sign-in runs asynchronously; the loading hook from SetUp tells when it has got through.
    ASSERT_TRUE(until([this] { return loadings_ == 1; }));
    const std::string user = info.getChannelUserId();
    EXPECT_EQ(user.rfind("desktop-", 0), 0u) << user;
    EXPECT_EQ(info.getChannelId(), DesktopPublisherLogin::CHANNEL_ID);
    EXPECT_EQ(info.getLoginToken().size(), 32u);
    // Copied because the next sign-in replaces it. It is used to show that the session changed
    // and, at the end, that the journal does not hold it.
    const std::string token = info.getLoginToken();

    // The same account on the next start, with a new session.
    info.reqLoginHxsdk();
    ASSERT_TRUE(until([this] { return loadings_ == 2; }));
    EXPECT_EQ(info.getChannelUserId(), user);
    EXPECT_NE(info.getLoginToken(), token);

    info.logoutHxsdk();
    ASSERT_TRUE(until([&info] { return !info.isLoginHxsdk(); }));
    EXPECT_EQ(journal().find(token), std::string::npos);
}

// With the server's switch on, the help centre is the web page that the settings name, the built-in one unless
// they name another.
TEST_F(DesktopPlatformTest, TheWebHelpCentreOpensThePageOfTheSettings) {
    // A copy of the whole set of hooks, taken before openUrl is replaced, so that the last line
    // can restore it.
    const CommonUtil::Outside saved = CommonUtil::outside();
    std::vector<std::string> opened;
    CommonUtil::outside().openUrl = [&](const std::string& url) { opened.push_back(url); };
    ConfigInfo::getInstance()->addConfigData(ConfigInfo::ZENDESK_WEB, ConfigInfo::CONFIG_ON);
    // Opened under the options from SetUp, which name no page, so this one must give the built-in
    // address. The second call follows an install that names its own.
    CommonUtil::openZendeskHelpCenter();
    DesktopPlatformOptions options{dir_.string(), started_.baseUrl, ""};
    options.helpWebPage = "https://help.example/hc/";
    installDesktopPlatform(options);
    CommonUtil::openZendeskHelpCenter();
    EXPECT_EQ(opened, (std::vector<std::string>{HostSettings::HELP_WEB_PAGE, "https://help.example/hc/"}));
    // Were the built-in address empty, the comparison above could pass with an empty address
    // opened.
    EXPECT_FALSE(std::string(HostSettings::HELP_WEB_PAGE).empty());
    // The configuration is shared, so the switch must not stay on for later tests.
    ConfigInfo::getInstance()->clearAllConfig();
    CommonUtil::outside() = saved;
}

TEST_F(DesktopPlatformTest, TheJournalKeepsCallsButNoSecrets) {
    CommonPlatform::setCrashlyticsUserIdentifier("USER-KEY-123");
    CommonPlatform::setUserKeyToZendeskConfig("USER-KEY-123", "section", "article");
    CommonPlatform::setCrashlyticsLog("stageId", 12);
    LocalNotification::show("幸運草滿了", 600, 1);
    CommonPlatform::showShare("來玩吧", "https://example.test/");
    rapidjson::Document fields;
    // Puts secrets at the top level and inside a nested object, and an ordinary member beside the
    // nested one. The scrub must therefore go into objects and drop single members: "userKey" goes
    // while "kept" stays.
    fields.Parse(R"({"token":"T-1","nested":{"userKey":"K-1","kept":1},"providerToken":"P-1","sess":"S"})");
    HostJournal::get().write("test", "scrub", &fields);
    const std::string text = journal();
    // The first four are looked for by value. For "sess" the member's name is sought instead, as
    // its one-letter value could turn up anywhere in the text.
    for (const char* secret : {"USER-KEY-123", "T-1", "K-1", "P-1", "\"sess\""})
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;
    for (const char* kept : {"\"setUserIdentifier\"", "\"section\"", "\"stageId\"", "\"showLocalNotification\"",
                             "\"seconds\":600", "\"showShare\"", "\"kept\":1"})
        EXPECT_NE(text.find(kept), std::string::npos) << kept;
    // One object a line.
    std::istringstream lines(text);
    // The newline that ends the last object yields no extra empty line here, but a blank line
    // between objects would fail to parse.
    for (std::string line; std::getline(lines, line);) {
        rapidjson::Document d;
        d.Parse(line.c_str());
        EXPECT_TRUE(!d.HasParseError() && d.IsObject() && d.HasMember("kind")) << line;
    }
}

// The ids the desktop keeps for this device hold nothing of the player's: a file spoiled in any way gives an id
// in the form the desktop writes, made again where it can be, and never bytes of the spoiled file.
TEST_F(DesktopPlatformTest, ASpoiledDeviceIdIsMadeAgain) {
    // The size is compared first, so the iterators never run past a short text. The cast to
    // unsigned char matters because isxdigit is undefined for negative values, which spoiled bytes
    // can give.
    const auto isHex = [](const std::string& text, size_t from, size_t digits) {
        return text.size() >= from + digits &&
               std::all_of(text.begin() + std::ptrdiff_t(from), text.begin() + std::ptrdiff_t(from + digits),
                           [](char c) { return std::isxdigit((unsigned char)c); });
    };
    // Groups of 8, 4, 4, 4 and 12 hex digits with dashes at 8, 13, 18 and 23 make 36 characters.
    const auto isAdvertisingId = [&isHex](const std::string& id) {
        return id.size() == 36 && isHex(id, 0, 8) && id[8] == '-' && isHex(id, 9, 4) && id[13] == '-' &&
               isHex(id, 14, 4) && id[18] == '-' && isHex(id, 19, 4) && id[23] == '-' && isHex(id, 24, 12);
    };
    // Six characters of "apple.", 24 hex digits for the account, a dot at index 30 and 32 hex
    // digits of proof from index 31: 63 in all.
    const auto isSignIn = [&isHex](const std::string& token) {
        return token.size() == 6 + 24 + 1 + 32 && token.rfind("apple.", 0) == 0 && isHex(token, 6, 24) &&
               token[30] == '.' && isHex(token, 31, 32);
    };
    // The token comes through a callback, so this waits for it. On a timeout it records a failure
    // and returns an empty text, which isSignIn refuses as well.
    const auto signIn = [this] {
        std::string token;
        CommonPlatform::appleSignIn([&token](std::string t) { token = std::move(t); });
        EXPECT_TRUE(until([&token] { return !token.empty(); }));
        return token;
    };
    // The length is given because the bytes include a zero; without it the string would end after
    // ten of the 14.
    const std::string garbage("\xff\xfe\x01 a&b=\"c\x00\x7f\xe4\xb8", 14);
    // Bad bytes on both lines, an empty first line, 64 MiB of a valid hex digit that is wrong only
    // by its length, and "folder", which is a marker for the loop and not file content.
    const std::string ways[] = {garbage + "\n" + garbage, "\n" + garbage, std::string(size_t{64} << 20, '7'), "folder"};
    for (const std::string& way : ways) {
        for (const char* name : {"advertising-id", "analytics-device-id", "apple-account"}) {
            // remove_all also clears a folder with something in it, which a plain remove would
            // refuse. The "inside" folder below makes sure that the replaced file is such a case.
            std::filesystem::remove_all(dir_ / name);
            if (way == "folder")
                std::filesystem::create_directories(dir_ / name / "inside");
            else
                std::ofstream(dir_ / name, std::ios::binary) << way;
        }
        // Installing again stands for a new start of the desktop on the spoiled files.
        installDesktopPlatform({dir_.string(), started_.baseUrl, ""});
        const std::string adid = CommonPlatform::getAdvertisingIdentifier();
        // Only the first 40 characters go into the message, so that a 64 MiB text handed back by
        // mistake does not flood the output.
        EXPECT_TRUE(isAdvertisingId(adid)) << adid.substr(0, 40);
        const std::string device = AnalyticsClient::getDeviceId();
        EXPECT_TRUE(device.size() == 16 && isHex(device, 0, 16)) << device.substr(0, 40);
        const std::string token = signIn();
        EXPECT_TRUE(isSignIn(token)) << token.substr(0, 40);
        // Made again, the same ids come back at the next start.
        if (way != "folder") {
            installDesktopPlatform({dir_.string(), started_.baseUrl, ""});
            EXPECT_EQ(CommonPlatform::getAdvertisingIdentifier(), adid);
            EXPECT_EQ(AnalyticsClient::getDeviceId(), device);
            // The whole token is compared, so both the account and its proof must have been saved.
            EXPECT_EQ(signIn(), token);
        }
    }
    // A sign-in cut inside its proof keeps its account and gets a new proof.
    const std::string account = "apple.0123456789abcdef01234567";
    std::filesystem::remove_all(dir_ / "apple-account");
    // The file has the account on its first line and the proof on its second, here 4 of the 32
    // digits. Nothing is installed again before the sign-in, which has to read the file itself.
    std::ofstream(dir_ / "apple-account") << account << "\n0123";
    EXPECT_EQ(signIn().rfind(account + ".", 0), 0u);
    for (const char* name : {"advertising-id", "analytics-device-id", "apple-account"})
        std::filesystem::remove_all(dir_ / name);
}

// An event tracked once is kept in the data folder and not tracked again at the next start. A file spoiled in
// any way, grown past any list of names or random, is taken as nothing tracked and started again.
TEST_F(DesktopPlatformTest, AFirstEventIsTrackedOnceAndASpoiledListIsMadeAgain) {
    const auto file = dir_ / "analytics-first.txt";
    // Counts the quoted name in the journal's text, moving one character past each hit to find the
    // next.
    const auto tracked = [this] {
        const std::string text = journal();
        size_t count = 0;
        for (size_t at = text.find("\"trackFirst\""); at != std::string::npos; at = text.find("\"trackFirst\"", at + 1))
            ++count;
        return count;
    };
    const auto fileText = [&file] {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const rapidjson::Value none(rapidjson::kObjectType);
    const std::string garbage("\xff\xfe\x01 a&b=\"c\x00\x7f\xe4\xb8", 14);
    // Three of these name DEVICE_FIRST and are still to be taken as nothing tracked: one has a bad
    // second line, one lacks the closing newline, and one is followed by 64 MiB of newlines. A
    // partly good list is not salvaged.
    const std::string ways[] = {"", "DEVICE_FIRST\n" + garbage + "\n", "DEVICE_FIRST",
                                std::string(size_t{64} << 20, '7'),
                                "DEVICE_FIRST\n" + std::string(size_t{64} << 20, '\n')};
    for (const std::string& way : ways) {
        const std::string shown = way.substr(0, 20);
        // Removed for each way, so the count below starts from zero.
        std::filesystem::remove(dir_ / HostJournal::FILE_NAME);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << way;
        installDesktopPlatform({dir_.string(), started_.baseUrl, ""});
        AnalyticsClient::trackFirst("DEVICE_FIRST", none);
        // The repeat within one start must add nothing, leaving the count at 1.
        AnalyticsClient::trackFirst("DEVICE_FIRST", none);
        EXPECT_EQ(tracked(), 1u) << shown;
        const std::string kept = fileText();
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both texts, and the kept one
        // may be 64 MiB long.
        EXPECT_TRUE(kept == "DEVICE_FIRST\n") << shown << " became " << kept.size() << " bytes: " << kept.substr(0, 20);
        // The journal stays in place across this second start, so a count still at 1 means the
        // event was recognised from the file.
        installDesktopPlatform({dir_.string(), started_.baseUrl, ""});
        AnalyticsClient::trackFirst("DEVICE_FIRST", none);
        EXPECT_EQ(tracked(), 1u) << shown;
    }
    // A list in the form it is written is kept whole.
    std::filesystem::remove(dir_ / HostJournal::FILE_NAME);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "STAGE_FIRST\nDEVICE_FIRST\n";
    installDesktopPlatform({dir_.string(), started_.baseUrl, ""});
    // Asked in the other order than the file lists them, so a name must be found wherever it
    // stands.
    AnalyticsClient::trackFirst("DEVICE_FIRST", none);
    AnalyticsClient::trackFirst("STAGE_FIRST", none);
    EXPECT_EQ(tracked(), 0u);
    std::filesystem::remove(file);
}

TEST_F(DesktopPlatformTest, ToastsAreDrawnAndFade) {
    CommonPlatform::showToast("已複製");
    engine::Node* toast = director()->getRunningScene()->getChildByName(DesktopActivity::TOAST_NAME);
    ASSERT_NE(toast, nullptr);
    picture("host_toast");
    // The toast's time in frames at sixty a second, and five more for it to be removed from the
    // scene.
    frames(static_cast<int>(DesktopActivity::TOAST_SECONDS * 60) + 5);
    EXPECT_EQ(director()->getRunningScene()->getChildByName(DesktopActivity::TOAST_NAME), nullptr);
}

}  // namespace
