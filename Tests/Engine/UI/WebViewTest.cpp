/*
 * Drives one WebView, placed in the fixture's scene at a fixed offset, through loading, its
 * browser button and its drawing. SetUp replaces two process-wide settings, the file search paths
 * and the command that opens addresses, and TearDown puts the saved values back. That command is a
 * small shell script writing to a temporary folder, so a tap on the button is checked by reading a
 * file.
 */
#include "Engine/UI/WebView.h"

#include <gtest/gtest.h>

#include "Engine/Core/EngineFixture.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Platform/MainQueueWait.h"
#include "Engine/Platform/TempDir.h"
#include "Engine/Render/RenderTestSupport.h"
#include "Engine/Render/RenderTexture.h"

using engine::Application;
using engine::FileUtils;
using engine::WebView;

namespace {

class WebViewTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        savedPaths_ = FileUtils::getInstance().getSearchPaths();
        FileUtils::getInstance().setSearchPaths({MIPO_BUILD_DIR "/package/"});
        // Saved before it is replaced below. In that command sh takes the word after the script as
        // $0, the output file, so the address has to arrive as the next argument, $1.
        savedOpener_ = Application::getUrlOpener();
        // Stands in for the browser: writes the address it was given.
        Application::setUrlOpener({"/bin/sh", "-c", "printf '%s' \"$1\" > \"$0\"", dir / "opened"});
        view = WebView::create();
        view->setContentSize(engine::Size(600, 800));
        view->setPosition(engine::Vec2(75, 267));
        scene_->addChild(view);
    }
    void TearDown() override {
        Application::setUrlOpener(savedOpener_);
        FileUtils::getInstance().setSearchPaths(savedPaths_);
        EngineTest::TearDown();
    }
    // The offset must stay equal to the position given in SetUp: local (10, 20) is tapped at (85,
    // 287).
    void tapView(engine::Vec2 local) { tap(local + engine::Vec2(75, 267)); }
    std::string opened() { return FileUtils::getInstance().getStringFromFile(dir / "opened"); }

    testing_support::TempDir dir;
    WebView* view = nullptr;

private:
    std::vector<std::string> savedPaths_;
    std::vector<std::string> savedOpener_;
};

TEST_F(WebViewTest, AsksBeforeEveryNavigation) {
    std::vector<std::string> asked, finished;
    view->setOnShouldStartLoading([&](WebView*, const std::string& url) {
        asked.push_back(url);
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test.
        return url.rfind("https:", 0) == 0;
    });
    view->setOnDidFinishLoading([&](WebView*, const std::string& url) { finished.push_back(url); });

    view->loadURL("https://example.test/news?id=3");
    EXPECT_EQ(view->getURL(), "https://example.test/news?id=3");
    EXPECT_TRUE(finished.empty());  // the page finishes on a later frame
    frames(2);
    EXPECT_EQ(finished, (std::vector<std::string>{"https://example.test/news?id=3"}));

    // The callback answers false for this scheme, so the address and the count of finished pages
    // must stay as they were.
    view->loadURL("velgrin.mipomipo://help");
    frames(2);
    EXPECT_EQ(view->getURL(), "https://example.test/news?id=3");
    EXPECT_EQ(finished.size(), 1u);

    // A reload asks again, with the page that was kept and not the refused one.
    view->reload();
    frames(2);
    EXPECT_EQ(asked, (std::vector<std::string>{"https://example.test/news?id=3", "velgrin.mipomipo://help",
                                               "https://example.test/news?id=3"}));
    EXPECT_EQ(finished.size(), 2u);
}

TEST_F(WebViewTest, TheButtonOpensThePageInTheSystemBrowser) {
    EXPECT_FALSE(view->openInBrowser());  // no page yet
    view->loadURL("https://example.test/a page");
    engine::Rect button = view->getBrowserButtonRect();
    EXPECT_TRUE(engine::Rect(0, 0, 600, 800).containsPoint(button.origin));

    tapView(engine::Vec2(button.getMidX(), button.getMaxY() + 40));  // beside the button
    tapView(engine::Vec2(button.getMidX(), button.getMidY()));
    // The shell writes the file in a process of its own, so the test polls for up to five seconds.
    ASSERT_TRUE(testing_support::runMainQueueUntil([&] { return !opened().empty(); }, std::chrono::seconds(5)));
    EXPECT_EQ(opened(), "https://example.test/a page");
}

TEST_F(WebViewTest, ShowsTheAddressAndTheButton) {
    view->loadURL("https://example.test/news/2026/12/a-rather-long-page-name-that-must-wrap?player=12345&lang=zh");
    REQUIRE_RENDER_DEVICE(device);
    // At the origin the view's coordinates are also those of the 600 by 800 target, so the
    // button's rectangle can be used to pick pixels.
    view->setPosition(engine::Vec2(0, 0));
    engine::RefPtr<engine::RenderTexture> target = engine::RenderTexture::create(600, 800);
    ASSERT_TRUE(target->render(view));
    engine::RefPtr<engine::Image> image = target->newImage();
    engine::Rect button = view->getBrowserButtonRect();
    EXPECT_TRUE(enginetest::near(enginetest::pixelAt(*image, 5, 5), engine::Color4B(250, 246, 238, 255)));
    EXPECT_TRUE(enginetest::near(enginetest::pixelAt(*image, int(button.getMinX()) + 4, int(button.getMidY())),
                                 engine::Color4B(66, 133, 214, 255)));
    // Some letters of the address are drawn in the text colour's darkness.
    int dark = 0;
    for (int x = 0; x < 600; ++x) {
        // Counts over a band of 600 by 40 pixels; the background's red of 250 is well above the
        // limit of 150.
        for (int y = 420; y < 460; ++y) dark += enginetest::pixelAt(*image, x, y).r < 150;
    }
    EXPECT_GT(dark, 50);
}

}  // namespace
