#include "Engine/Platform/Application.h"

#include <gtest/gtest.h>

#include "Engine/Base/Log.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Platform/MainQueueWait.h"
#include "Engine/Platform/TempDir.h"

using engine::Application;
using engine::FileUtils;

TEST(Application, OpensUrlsAsOneArgumentWithoutAShell) {
    testing_support::TempDir dir;
    const auto saved = Application::getUrlOpener();
    // The stand-in handler writes its one argument; a shell between would have split or run parts of it.
    Application::setUrlOpener({"/bin/sh", "-c", "printf '%s|%s' \"$1\" \"$#\" > \"$0\"", dir / "seen"});
    const std::string url = "https://example.test/a b?x='1'&y=\"2\";touch $(echo bad)`id`";
    ASSERT_TRUE(Application::openURL(url));
    ASSERT_TRUE(testing_support::runMainQueueUntil(
        [&] { return FileUtils::getInstance().getStringFromFile(dir / "seen").find('|') != std::string::npos; },
        std::chrono::seconds(5)));
    EXPECT_EQ(FileUtils::getInstance().getStringFromFile(dir / "seen"), url + "|1");
    EXPECT_EQ(FileUtils::getInstance().listFiles(dir.path()), (std::vector<std::string>{"seen"}));

    // A handler that cannot start fails the call, and its log line keeps the link's key out.
    Application::setUrlOpener({dir / "no-such-handler"});
    std::vector<std::string> lines;
    const engine::LogSink previous = engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    EXPECT_FALSE(Application::openURL("https://example.test/page?key=SECRETKEY"));
    engine::setLogSink(previous);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].find("SECRETKEY"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("https"), std::string::npos) << lines[0];
    Application::setUrlOpener(saved);
    EXPECT_EQ(Application::getUrlOpener(), (std::vector<std::string>{"xdg-open"}));
}
