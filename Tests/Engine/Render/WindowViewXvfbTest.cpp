// The real desktop window under a virtual X server: a click made with xdotool reaches a touch
// listener at the right design point, Escape arrives as the back key on release, and a resize
// reaches the view's frame size. The window runs
// in a child process of this test binary, so the offscreen driver of the other tests stays untouched.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "Engine/Core/Director.h"
#include "Engine/Core/EventDispatcher.h"
#include "Engine/Core/EventListener.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Touch.h"
#include "Engine/Render/WindowView.h"
#include "RenderTestSupport.h"

using namespace engine;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// The window side gives its window this title and the test side searches for it by name, so both
// have to read the one constant.
constexpr const char* kTitle = "mipomipo-window-test";
// The environment variable that picks the role of the process. When it is set, WindowSide runs and
// takes its value as the path of the result file; when it is unset, the outer test goes on
// instead.
constexpr const char* kChildFlag = "MIPO_WINDOW_TEST_RESULT";

// Tries the PATH entries in order for an executable file of that name. An unset PATH counts as
// empty and gives false, and empty entries are skipped: "/bin::/opt" tries /bin and /opt.
bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string paths = path ? path : "";
    size_t start = 0;
    while (start <= paths.size()) {
        size_t end = paths.find(':', start);
        std::string dir = paths.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!dir.empty() && access((fs::path(dir) / program).c_str(), X_OK) == 0) return true;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return false;
}

// Returns the pid, or -1 when the program cannot be started; the caller has to reap the child.
// With stdoutFile both output streams go to that file, without it the child shares the parent's.
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv = {},
            const std::string& stdoutFile = "") {
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The extra entries go in front of the inherited ones because getenv takes the first match, so
    // a DISPLAY passed in wins over one already set.
    std::vector<std::string> envStrings(extraEnv);
    for (char** e = environ; *e; ++e) envStrings.push_back(*e);
    std::vector<char*> envp;
    envp.reserve(envStrings.size() + 1);
    // The pointers are taken only once envStrings is full, as a later push_back could move the
    // strings and leave them dangling.
    for (std::string& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!stdoutFile.empty()) {
        posix_spawn_file_actions_addopen(&actions, 1, stdoutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Comes after the open, so that descriptor 2 copies the new descriptor 1 and errors land
        // in the same file.
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    }
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// The exit status, or -1 when it did not end in time (it is then killed).
int waitFor(pid_t pid, std::chrono::milliseconds limit) {
    auto deadline = Clock::now() + limit;
    int status = 0;
    while (Clock::now() < deadline) {
        // With WNOHANG waitpid returns 0 while the child still runs. A child ended by a signal
        // gives -1, the same as one that ran out of time.
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

// Waits up to 10 seconds for the program and puts the first line of its output in out. Calls share
// one file per process and overwrite it, so they must not overlap. Error text goes there too, so
// out is only meaningful when the status is 0.
int run(const std::vector<std::string>& args, const std::vector<std::string>& env, std::string* out = nullptr) {
    std::string file = testing::TempDir() + "xdotool-" + std::to_string(getpid()) + ".out";
    pid_t pid = spawn(args, env, file);
    if (pid < 0) return -1;
    int status = waitFor(pid, std::chrono::seconds(10));
    if (out) {
        std::ifstream in(file);
        std::getline(in, *out);
    }
    return status;
}

}  // namespace

// The window's side, run only as the child of the test below.
TEST(WindowViewXvfb, WindowSide) {
    const char* resultPath = std::getenv(kChildFlag);
    if (!resultPath) GTEST_SKIP() << "runs only inside the window test";
    WindowOptions options;
    options.title = kTitle;
    options.width = 200;
    options.height = 200;
    std::unique_ptr<WindowView> view = WindowView::create(options);
    // Status 3 means no window, 4 below means input that did not arrive. _Exit passes it straight
    // to the parent, without gtest's summary or static destructors.
    if (!view) std::_Exit(3);
    Director* director = Director::getInstance();
    director->setView(std::move(view));
    director->getView()->setDesignResolutionSize(100, 100, ResolutionPolicy::ShowAll);

    Vec2 touchedAt(-1, -1);
    bool touched = false, back = false;
    Scene* scene = Scene::create();
    auto* touch = EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [&](Touch* t, Event*) {
        touchedAt = t->getLocation();
        return true;
    };
    touch->onTouchEnded = [&](Touch*, Event*) { touched = true; };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, scene);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&](KeyCode code, Event*) { back = back || code == KeyCode::Back; };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
    director->runWithScene(scene);

    // Shorter than the 25 seconds the test side keeps sending, so a window that misses its input
    // can still write its result and exit by itself.
    auto deadline = Clock::now() + std::chrono::seconds(20);
    auto resized = [&] { return director->getView()->getFrameSize() == Size(300, 240); };
    bool told = false;
    while (!(touched && back && resized()) && Clock::now() < deadline) {
        director->getView()->pollEvents();
        director->stepFrame(1.f / 60, true);
        // The marker stays empty, its existence is the whole message, and told keeps it from being
        // written again.
        if (touched && back && !told) {
            // The other side resizes only now, so that the click lands in the window as it was.
            std::ofstream marker(std::string(resultPath) + ".input");
            told = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Size frame = director->getView()->getFrameSize(), design = director->getWinSize();
    // The temporary stream closes at the end of the statement, which matters because _Exit would
    // not flush it. The test side reads the seven values back in this order.
    std::ofstream(resultPath) << touchedAt.x << " " << touchedAt.y << " " << touched << " " << back << " "
                              << frame.width << " " << frame.height << " " << design.width << "\n";
    std::_Exit(touched && back && resized() ? 0 : 4);
}

TEST(WindowViewXvfb, ClickEscapeAndResizeReachTheGame) {
    if (std::getenv(kChildFlag)) GTEST_SKIP();
    if (!onPath("Xvfb") || !onPath("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed";
    // Starting from the pid keeps parallel runs mostly apart, and the loop then climbs past
    // sockets in use: pid 1234 starts at 90 + 34 = 124.
    int number = 90 + int(getpid() % 400);
    while (fs::exists("/tmp/.X11-unix/X" + std::to_string(number))) ++number;
    std::string display = ":" + std::to_string(number);
    pid_t server = spawn({"Xvfb", display, "-screen", "0", "400x400x24", "-nolisten", "tcp"}, {}, "/dev/null");
    ASSERT_GT(server, 0);
    auto ready = Clock::now() + std::chrono::seconds(10);
    while (!fs::exists("/tmp/.X11-unix/X" + std::to_string(number)) && Clock::now() < ready) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::vector<std::string> env = {"DISPLAY=" + display};

    std::string result = testing::TempDir() + "window_test_result-" + std::to_string(getpid());
    // A marker left by an earlier process with the same pid would make the loop below skip the
    // click and go straight to the resize.
    fs::remove(result);
    fs::remove(result + ".input");
    pid_t window =
        spawn({"/proc/self/exe", "--gtest_filter=WindowViewXvfb.WindowSide"},
              {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11", std::string(kChildFlag) + "=" + result}, result + ".log");
    ASSERT_GT(window, 0);
    std::string id;
    // --sync waits for the window to show, and the time limit in run ends that wait if it never
    // does.
    int found = run({"xdotool", "search", "--sync", "--onlyvisible", "--name", kTitle}, env, &id);
    int status = -1;
    if (found == 0 && !id.empty()) {
        // Input sent while the window is still settling can be lost, so each step is sent again
        // until the window side has seen it: first the click and Escape, then the resize.
        auto deadline = Clock::now() + std::chrono::seconds(25);
        while (status < 0 && Clock::now() < deadline) {
            if (!fs::exists(result + ".input")) {
                // No window manager is started on this server, so the focus is set by hand; the
                // Escape below goes to whichever window holds it.
                run({"xdotool", "windowfocus", "--sync", id}, env);
                // Screen (50, 150) of a 200-pixel window showing 100 design points is design (25, 25).
                run({"xdotool", "mousemove", "--window", id, "50", "150", "click", "1"}, env);
                run({"xdotool", "key", "Escape"}, env);
            } else {
                run({"xdotool", "windowsize", id, "300", "240"}, env);
            }
            int code = 0;
            // 25 polls of 20 ms leave the window about half a second to react before the step is
            // sent again, and stop early once it exits.
            for (int i = 0; i < 25 && status < 0; ++i) {
                if (waitpid(window, &code, WNOHANG) == window) status = WIFEXITED(code) ? WEXITSTATUS(code) : -2;
                if (status < 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
    }
    if (status == -1) status = waitFor(window, std::chrono::seconds(2));
    kill(server, SIGTERM);
    waitFor(server, std::chrono::seconds(5));
    // Checked only after both processes are gone, because a failed ASSERT leaves the function at
    // once and would skip that cleanup.
    ASSERT_EQ(found, 0) << "the window never appeared";

    float x = 0, y = 0, frameW = 0, frameH = 0, designW = 0;
    int touched = 0, back = 0;
    std::ifstream(result) >> x >> y >> touched >> back >> frameW >> frameH >> designW;
    std::ifstream log(result + ".log");
    std::string windowLog((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    ASSERT_EQ(status, 0) << "the window side said:\n" << windowLog;
    EXPECT_TRUE(touched);
    EXPECT_TRUE(back);
    EXPECT_NEAR(x, 25, 1);
    // 150 pixels down from the top is 50 up from the bottom, and 50 / 2 = 25; without the flip y
    // would be 75.
    EXPECT_NEAR(y, 25, 1);
    EXPECT_EQ(frameW, 300);
    EXPECT_EQ(frameH, 240);
    // The scale is the smaller of 300 / 100 = 3 and 240 / 100 = 2.4, and 300 / 2.4 = 125.
    EXPECT_EQ(designW, 125) << "show-all widens the 100-point design to the 300 x 240 window";
}
