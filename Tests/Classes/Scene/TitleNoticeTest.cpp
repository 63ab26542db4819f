// A title that goes away while its notice file is still on the way: the late answer reaches nobody, and the
// next title may fetch its own notice at once. The title keeps when its last answer arrived, and tells whether its
// start prompt is up where a player can see it.
#include <gtest/gtest.h>

#include <chrono>

#include "Classes/UI/NetFixture.h"
#include "Core/GameManager.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Platform/HttpClient.h"
#include "Engine/Render/TextureCache.h"
#include "LocalServer/LocalServer.h"
#include "Net/HttpData.h"
#include "Net/HttpInfo.h"
#include "Net/NetServices.h"
#include "Scene/TitleScene.h"
#include "UI/UiAnime.h"

namespace {

class TitleNotice : public nettest::ServerScreen {
protected:
    static void SetUpTestSuite() { startServer("mipo-title-notice"); }
    static void TearDownTestSuite() { stopServer(); }
    void SetUp() override {
        nettest::ServerScreen::SetUp();
        trustServerEverywhere();
        savedUrl_ = HttpInfo::MAINTANCE_URL;
        HttpInfo::MAINTANCE_URL = started_.baseUrl + localserver::LocalServer::MAINTENANCE_PATH;
        NetServices::reset();
    }
    void TearDown() override {
        HttpInfo::getInstance()->cancelRawRequest();
        HttpInfo::getInstance()->removeAllQueue();
        server_->clearFaults();
        HttpInfo::MAINTANCE_URL = savedUrl_;
        restoreTrust();
        NetServices::reset();
        nettest::ServerScreen::TearDown();
    }
    std::string savedUrl_;
};

TEST_F(TitleNotice, ATitleThatGoesAwayLeavesTheNextNoticeFetchFree) {
    // The first fetch hangs far longer than the test waits for the second, and that wait is long enough for a
    // loaded machine: only a fetch held behind the first one takes it.
    server_->injectFault(localserver::Fault::hang(60000).on(localserver::LocalServer::MAINTENANCE_PATH));
    engine::RefPtr<TitleWnd> title(TitleWnd::create());
    ASSERT_NE(title.get(), nullptr);
    rootLayer_->addChild(title.get());
    // The title asks for its notice a tenth of a second after it enters; the title goes once the server holds
    // that fetch, so that the hang is the title's and never the next fetch's.
    frames(30);
    ASSERT_TRUE(until([] { return server_->pendingFaultCount() == 0; }, 30)) << "the title's fetch never came";
    title->removeFromParent();

    bool answered = false;
    HttpInfo::getInstance()->requestRawInternal(HttpInfo::MAINTANCE_URL.c_str(), nullptr,
                                                [&](bool ok, const char*) { answered = ok; });
    EXPECT_TRUE(until([&] { return answered; }, 30)) << "the gone title's fetch still holds the raw request";
}

// The time a bench reads is the answer's arrival, not the callback's; and a prompt whose picture is still to come
// is not up, so the frame that shows the title taking taps is one a player can see.
TEST_F(TitleNotice, TheTitleKeepsItsAnswersArrivalAndShowsThePromptOnlyWithItsPicture) {
    const std::string picture = "ui/texture/ui_title.png";
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    engine::RefPtr<TitleWnd> title(TitleWnd::create());
    ASSERT_NE(title.get(), nullptr);
    HttpData banners;
    banners._arrivedAt = std::chrono::steady_clock::now() - std::chrono::seconds(2);
    title->onGetRecommendBannerList(&banners);
    ASSERT_TRUE(title->lastAnswerAt().has_value());
    EXPECT_TRUE(*title->lastAnswerAt() == banners._arrivedAt);

    cache.removeTextureForKey(picture);
    EXPECT_FALSE(title->showsPrompt()) << "its picture is still to come";
    ASSERT_NE(cache.addImage(picture), nullptr);
    EXPECT_TRUE(title->showsPrompt());
    title->setVisible(false);
    EXPECT_FALSE(title->showsPrompt()) << "the window is hidden";
}

// A prompt a player cannot see is not up: one faded out to nothing, anywhere above its face, or one under a hidden
// parent; nor is one whose picture a bad layout names outside its cell maps.
TEST_F(TitleNotice, APromptFadedOutHiddenAboveOrWithoutACellMapIsNotUp) {
    ASSERT_NE(engine::TextureCache::getInstance().addImage("ui/texture/ui_title.png"), nullptr);
    HttpData banners;
    auto openTitle = [&] {
        engine::RefPtr<TitleWnd> title(TitleWnd::create());
        if (title) title->onGetRecommendBannerList(&banners);
        return title;
    };
    engine::RefPtr<TitleWnd> title = openTitle();
    ASSERT_NE(title.get(), nullptr);
    engine::RefPtr<engine::Node> holder(engine::Node::create());
    holder->addChild(title.get());
    ASSERT_TRUE(title->showsPrompt());
    UiAnime* prompt = title->getPlayer()->playerOfPart("tapstart");
    ASSERT_NE(prompt, nullptr);
    engine::Node* face = prompt->getPart("prompt");
    ASSERT_NE(face, nullptr);
    for (engine::Node* faded : {face, static_cast<engine::Node*>(prompt), static_cast<engine::Node*>(holder.get())}) {
        faded->setOpacity(0);
        EXPECT_FALSE(title->showsPrompt()) << "faded out at " << faded->getName();
        faded->setOpacity(255);
    }
    holder->setVisible(false);
    EXPECT_FALSE(title->showsPrompt()) << "under a hidden parent";
    holder->setVisible(true);
    EXPECT_TRUE(title->showsPrompt());
    holder->removeAllChildren();

    engine::AnimeDataStore& store = engine::AnimeDataStore::getInstance();
    const engine::AnimeProjectPtr layout = store.getProject("ui_title");
    ASSERT_NE(layout, nullptr);
    const int faceCell = layout->cellIndex(layout->cellMapIndex("ui_title"), "ui_title_tapstart");
    ASSERT_GE(faceCell, 0);
    for (int map : {-1, 1 << 26}) {
        SCOPED_TRACE(map);
        auto bad = std::make_shared<engine::AnimeProject>(*layout);
        bad->cells[size_t(faceCell)].map = map;
        store.addProject("ui_title", bad);
        engine::RefPtr<TitleWnd> broken = openTitle();
        store.addProject("ui_title", layout);
        ASSERT_NE(broken.get(), nullptr);
        EXPECT_FALSE(broken->showsPrompt());
    }
}

}  // namespace
