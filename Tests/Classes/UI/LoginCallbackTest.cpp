// The publisher login: the check's address and answer, the kept identity, and what a failure and a logout
// leave behind; the game-server login modes.
#include <filesystem>

#include "Classes/Net/PlatformFixture.h"
#include "Classes/UI/NetFixture.h"
#include "Data/Info/PlayerData.h"
#include "Engine/Platform/HttpClient.h"
#include "LocalServer/LocalServer.h"
#include "Net/HXNativeOnlineLoginCallbackImpl.h"
#include "Net/HttpInfo.h"

namespace {

using platformtest::PlatformTest;
using Impl = HXNativeOnlineLoginCallbackImpl;

// Letters, digits and ~ . _ - pass unchanged, a space becomes a plus, and everything else turns
// into a percent sign with two capital hex digits. A character of two UTF-8 bytes therefore yields
// two such groups.
TEST(LoginCheck, ValuesAreEncodedByteByByte) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"a b&c", "a+b%26c"}, {"\xC3\xA9", "%C3%A9"}, {"~._-", "~._-"}, {"", ""}, {"A9/=", "A9%2F%3D"}};
    for (const Case& c : cases) EXPECT_EQ(Impl::urlEncode(c.in), c.out) << c.in;
}

TEST(LoginCheck, OnlyTheSevenLettersOfSuccessPassInAnyCase) {
    for (const char* body : {"SUCCESS", "Success", "success", "sUcCeSs"})
        EXPECT_TRUE(Impl::isCheckPassed(body)) << body;
    // The whole body has to match, so a trailing line break or one letter too few is refused like
    // any other answer.
    for (const char* body : {"success\n", "failure", "", "succes", "success!"})
        EXPECT_FALSE(Impl::isCheckPassed(body)) << body;
}

TEST(LoginCheck, TheAddressNamesAppChannelUserAndSession) {
    // The address is a global that other tests read too, so it is put back at the end. The check
    // in between is an EXPECT, which goes on after a failure, so the restoring line is still
    // reached.
    const std::string saved = CP_LOGIN_CHECK_URL;
    CP_LOGIN_CHECK_URL = "https://check.test/cp/user/paylog/checkLogin";
    HXNativeOnlineUser user;
    user.appId = "APP";
    user.channelId = "ch 1";
    user.channelUserId = "a b&c";
    user.loginToken = "t/k";
    EXPECT_EQ(Impl::makeCheckUrl(user),
              "https://check.test/cp/user/paylog/checkLogin?app=APP&sdk=ch+1&uin=a+b%26c&sess=t%2Fk");
    CP_LOGIN_CHECK_URL = saved;
}

// Logs in and fails through the installed callback and reads the outcome through a separate
// HttpInfo, so the identity has to be kept where both can reach it.
TEST_F(PlatformTest, ALoginIsKeptAtOnceAndAFailureForgetsIt) {
    HttpInfo info;
    EXPECT_FALSE(info.isLoginHxsdk());
    int titleResets = 0;
    NetServices::get().initTitleSceneState = [&titleResets] { ++titleResets; };
    HXNativeOnlineUser user;
    user.channelId = "desk";
    user.channelUserId = "u-1";
    user.loginToken = "sdk-token";
    user.appId = "APP";
    // The check goes nowhere here; the identity is kept before its answer.
    HXGameNativeInterface::getLoginCallback()->onLoginSuccess(&user, "");
    EXPECT_TRUE(info.isLoginHxsdk());
    EXPECT_EQ(info.getChannelId(), "desk");
    EXPECT_EQ(info.getChannelUserId(), "u-1");
    EXPECT_EQ(info.getLoginToken(), "sdk-token");
    // Set to something other than 0, so that the 0 read after the failure shows a reset and not a
    // value that was never touched.
    info.accountStatus = 1;
    HXGameNativeInterface::getLoginCallback()->onLoginFailed("1", "no");
    EXPECT_FALSE(info.isLoginHxsdk());
    EXPECT_EQ(info.getChannelUserId(), "");
    EXPECT_EQ(info.accountStatus, 0);
    EXPECT_EQ(titleResets, 1);
}

TEST_F(PlatformTest, ALogoutEmptiesTheQueueAndTheIdentity) {
    // Points at a port where no server is expected, so no request here can get a real answer; the
    // usual address is put back at the end.
    HttpInfo::serverUrl = "https://127.0.0.1:1";
    HttpInfo info;
    int cleared = 0;
    NetServices::get().clearBannerData = [&cleared] { ++cleared; };
    HXNativeOnlineUser user;
    user.channelUserId = "u-1";
    user.loginToken = "t";
    HXGameNativeInterface::getLoginCallback()->onLoginSuccess(&user, "");
    // The pause comes before the requests, so both are still waiting when the logout arrives. The
    // logout has to drop them and lift the pause as well, or later requests would stay stuck.
    info.pause();
    info.commonRequestProc(HttpProtocol::HANDSHAKE, nullptr, nullptr, false);
    info.commonRequestProc(HttpProtocol::HANDSHAKE, nullptr, nullptr, false);
    info.accountStatus = 2;
    HXGameNativeInterface::getLoginCallback()->onLogout("");
    EXPECT_EQ(info.queueSize(), 0u);
    EXPECT_FALSE(info.isPaused());
    EXPECT_FALSE(info.isLoginHxsdk());
    EXPECT_EQ(info.getChannelUserId(), "");
    EXPECT_EQ(info.accountStatus, 0);
    EXPECT_EQ(cleared, 1);
    HttpInfo::serverUrl = HttpInfo::SERVER_URL;
}

TEST_F(PlatformTest, LibraryLoginsPickTheModeAndRenewTheCallbacks) {
    HttpInfo info;
    std::vector<int> modes;
    // Stands in for the game-server login and notes the mode it was asked for.
    NetServices::get().reqLoginServer = [&modes](int mode, const std::string&, const std::string&, const std::string&) {
        modes.push_back(mode);
    };
    // Each of the three library logins installs a new callback object, and the interface and
    // HttpInfo must both hand out that same one. The mode belongs to the callback: calling
    // immediateLogin on each in turn gives 1, 2 and 3.
    info.reqLoginHxsdk();
    HXNativeOnlineLoginCallback* first = HXGameNativeInterface::getLoginCallback();
    EXPECT_EQ(first, info.getLoginCallback());
    info.getLoginCallback()->immediateLogin();
    info.reqLoginForceHxsdk();
    HXNativeOnlineLoginCallback* second = HXGameNativeInterface::getLoginCallback();
    EXPECT_NE(second, first);
    info.getLoginCallback()->immediateLogin();
    info.debugReqLoginHxsdk();
    EXPECT_NE(HXGameNativeInterface::getLoginCallback(), second);
    EXPECT_EQ(HXGameNativeInterface::getLoginCallback(), info.getLoginCallback());
    info.getLoginCallback()->immediateLogin();
    EXPECT_EQ(modes, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(publisher.logins, 3);

    // Without a kept token a logout asks nothing of the library.
    info.logoutHxsdk();
    EXPECT_EQ(publisher.logouts, 0);
    info.gotoUcenter();
    info.callCustomServiceApi("u-9", "1.0.3");
    ASSERT_EQ(publisher.set.size(), 2u);
    EXPECT_EQ(publisher.set[0], (std::pair<std::string, std::string>{"userCenter", ""}));
    EXPECT_EQ(publisher.set[1].second, R"({"gameRoleId":"u-9","gameVersion":"1.0.3"})");
}

// The check against the local server over TLS, as the desktop's library passes it.
class LoginCheckOverTls : public nettest::ServerScreen {
protected:
    static void SetUpTestSuite() { startServer("mipo-check"); }
    static void TearDownTestSuite() { stopServer(); }
    void SetUp() override {
        nettest::ServerScreen::SetUp();
        trustServerEverywhere();
        savedUrl_ = CP_LOGIN_CHECK_URL;
        CP_LOGIN_CHECK_URL = started_.baseUrl + localserver::LocalServer::LOGIN_CHECK_PATH;
        // The hook has to be installed after the reset, which would otherwise discard it.
        NetServices::reset();
        NetServices::get().goToGameStartLoading = [this] { ++loadings_; };
    }
    void TearDown() override {
        CP_LOGIN_CHECK_URL = savedUrl_;
        restoreTrust();
        // The hook holds this fixture, so it is dropped before the fixture goes away.
        NetServices::reset();
        nettest::ServerScreen::TearDown();
    }
    std::string savedUrl_;
    int loadings_ = 0;
};

TEST_F(LoginCheckOverTls, APassedCheckStartsTheGameAndAFailedOneLeavesTheTitle) {
    HttpInfo info;
    HXNativeOnlineUser user;
    user.appId = "APP";
    user.channelId = "desktop";
    user.channelUserId = "desktop-1";
    user.loginToken = "0123456789abcdef0123456789abcdef";
    HXGameNativeInterface::getLoginCallback()->onLoginSuccess(&user, "");
    ASSERT_TRUE(until([this] { return loadings_ == 1; }));

    // A session the check refuses leaves the title as it is, though the identity is kept.
    user.loginToken = "not-a-session";
    HXGameNativeInterface::getLoginCallback()->onLoginSuccess(&user, "");
    // The refusal has been heard once its answer has reached the callback, however slow the machine.
    ASSERT_GT(engine::HttpClient::getInstance()->pendingCount(), 0u);
    ASSERT_TRUE(until([] { return engine::HttpClient::getInstance()->pendingCount() == 0; }, 30));
    // These further frames give a game start that should not happen the time to show itself in the
    // count.
    frames(300);
    EXPECT_EQ(loadings_, 1);
    EXPECT_TRUE(info.isLoginHxsdk());
}

// Letting an account link go keeps the publisher's login: its logout would answer by going to the title, in
// the middle of the link step or the relink dialog that let the link go.
TEST_F(PlatformTest, LettingTheAccountLinkGoKeepsThePublisherLogin) {
    HttpInfo* http = HttpInfo::getInstance();
    http->reqLoginForceHxsdk();  // the game's own callbacks hear the library
    HXNativeOnlineUser user;
    user.channelUserId = "u-1";
    user.loginToken = "t";
    HXGameNativeInterface::getLoginCallback()->onLoginSuccess(&user, "");
    ASSERT_TRUE(http->isLoginHxsdk());
    PlayerData player;
    // Both the flag and the token are set, so the link is fully in place before it is let go.
    PlayerData::setApplelinkingFlag();
    GameManager::getInstance()->setAppleToken("apple");
    player.connectType = 3;
    // Clears the link's own state, the connect type and the Apple login, and must leave the
    // library alone: no logout is asked for and the identity stays.
    player.logoutCurrentConnect();
    EXPECT_EQ(player.connectType, 0);
    EXPECT_FALSE(PlayerData::isAppleLoggedIn());
    EXPECT_EQ(publisher.logouts, 0);
    EXPECT_TRUE(http->isLoginHxsdk());
    // This test works on the shared HttpInfo, so the kept identity would last beyond it; a
    // reported failure makes the callback forget it.
    HXGameNativeInterface::getLoginCallback()->onLoginFailed("", "");
}

}  // namespace
