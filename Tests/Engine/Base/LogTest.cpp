// Where log lines go without a sink: warnings always reach the terminal, traces only while it is told to show
// them, and the log file keeps both, the warnings marked.
#include "Engine/Base/Log.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = std::filesystem::temp_directory_path() / ("engine-log-test-" + std::to_string(::getpid()) + ".log");
        std::filesystem::remove(path_);
        previous_ = engine::setLogSink(nullptr);
    }
    void TearDown() override {
        engine::setLogFile("");
        engine::setTracesOnTerminal(true);
        engine::setLogSink(previous_);
        std::filesystem::remove(path_);
    }
    // What the terminal shows of one trace and one warning.
    static std::string terminalOf(const char* trace, const char* warning) {
        ::testing::internal::CaptureStderr();
        engine::log("%s", trace);
        engine::warn("%s", warning);
        return ::testing::internal::GetCapturedStderr();
    }
    std::string fileText() const {
        std::ifstream in(path_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path path_;
    engine::LogSink previous_;
};

TEST_F(LogTest, TheTerminalShowsWarningsAndTheFileKeepsEverything) {
    ASSERT_TRUE(engine::setLogFile(path_.string()));
    engine::setTracesOnTerminal(false);
    EXPECT_EQ(terminalOf("send to a", "cannot open b"), "cannot open b\n");
    engine::setTracesOnTerminal(true);
    EXPECT_EQ(terminalOf("send to c", "cannot open d"), "send to c\ncannot open d\n");
    EXPECT_EQ(fileText(), "send to a\nwarning: cannot open b\nsend to c\nwarning: cannot open d\n");

    // A new file starts empty; closing it leaves the terminal alone.
    ASSERT_TRUE(engine::setLogFile(path_.string()));
    engine::setLogFile("");
    EXPECT_EQ(terminalOf("e", "f"), "e\nf\n");
    EXPECT_EQ(fileText(), "");
    EXPECT_FALSE(engine::setLogFile((path_ / "no-such-folder" / "x.log").string()));
}

TEST_F(LogTest, AProgramStartedWithoutStandardErrorKeepsEachLineOnceInTheFile) {
    int standardError = ::dup(STDERR_FILENO);
    ::close(STDERR_FILENO);
    bool opened = engine::setLogFile(path_.string());
    engine::warn("cannot open i");
    engine::setLogFile("");
    ::dup2(standardError, STDERR_FILENO);
    ::close(standardError);
    ASSERT_TRUE(opened);
    EXPECT_EQ(fileText(), "warning: cannot open i\n");
}

TEST_F(LogTest, ASinkHearsEveryLineAndNothingElseDoes) {
    ASSERT_TRUE(engine::setLogFile(path_.string()));
    std::vector<std::string> heard;
    engine::setLogSink([&heard](const std::string& line) { heard.push_back(line); });
    EXPECT_EQ(terminalOf("g", "h"), "");
    EXPECT_EQ(heard, (std::vector<std::string>{"g", "h"}));
    EXPECT_EQ(fileText(), "");
}

}  // namespace
