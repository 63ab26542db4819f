// The desktop entry: reads the options and settings, puts the data folder, the package, the window and the
// local server in place, hands over to the game's launch sequence and runs frames until the window closes.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "App/GameApplication.h"
#include "DesktopPlatform.h"
#include "DeviceSeed.h"
#include "Engine/Base/Log.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/MainQueue.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Platform/AudioEngine.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Platform/HttpClient.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/Render/WindowView.h"
#include "HostSettings.h"
#include "LocalServer/LocalServer.h"
#include "Scene/TitleScene.h"

namespace {

// The package folder is built beside the program's folder.
std::string packageFolder(const char* argv0) {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", error);
    if (error) exe = std::filesystem::absolute(argv0);
    return (exe.parent_path().parent_path() / "package").string() + "/";
}

const TitleWnd* findTitle(const engine::Node* node) {
    if (!node) return nullptr;
    if (const auto* wnd = dynamic_cast<const TitleWnd*>(node)) return wnd;
    for (const engine::Node* child : node->getChildren()) {
        if (const TitleWnd* wnd = findTitle(child)) return wnd;
    }
    return nullptr;
}

void scheduleShots(const HostSettings& settings) {
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    static const int target = 0;
    int index = 0;
    for (const std::string& shot : settings.shots) {
        const size_t colon = shot.find(':');
        if (colon == std::string::npos) continue;
        const float at = std::stof(shot.substr(0, colon));
        const std::string file = std::filesystem::absolute(shot.substr(colon + 1)).string();
        scheduler->schedule(
            [file](float) {
                if (!engine::RenderTexture::captureScreenToFile(file))
                    engine::warn("mipomipo: no picture for %s", file.c_str());
            },
            &target, 0, 0, at, false, "shot" + std::to_string(index++));
    }
    if (settings.tellFirstFrame) {
        // Due in the first frame's update; posted on, the line goes out at the start of the second, after the
        // first one was drawn.
        scheduler->schedule(
            [](float) {
                engine::MainQueue::post([] {
                    std::fputs("first frame\n", stdout);
                    std::fflush(stdout);
                });
            },
            &target, 0, 0, 0, false, "first frame");
        // Timed from the moment the title's last answer came off the network to the first frame on the screen
        // that shows the title taking taps with its prompt up: a player can tap from then on.
        engine::Director::getInstance()->setFramePresented([] {
            const TitleWnd* wnd = findTitle(engine::Director::getInstance()->getRunningScene());
            if (!wnd || !wnd->lastAnswerAt() || !wnd->takesTaps() || !wnd->showsPrompt()) return;
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - *wnd->lastAnswerAt())
                    .count();
            std::printf("title takes taps %.1f ms after its last answer\n", ms);
            std::fflush(stdout);
            engine::Director::getInstance()->setFramePresented(nullptr);
        });
    }
    if (settings.runSeconds > 0) {
        scheduler->schedule([](float) { engine::Director::getInstance()->end(); }, &target, 0, 0,
                            static_cast<float>(settings.runSeconds), false, "quit");
    }
}

}  // namespace

int main(int argc, char** argv) {
    ParsedArgs parsed = parseArgs(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.exitCode) {
        std::fputs(parsed.message.c_str(), *parsed.exitCode == 0 ? stdout : stderr);
        return *parsed.exitCode;
    }
    HostSettings settings = parsed.settings;
    seedRandomFromDevice();
    std::filesystem::create_directories(settings.dataDir);
    // The terminal hears what went wrong; the log file in the data folder keeps the whole trace.
    if (!engine::setLogFile(settings.logFilePath()))
        engine::warn("mipomipo: cannot write the log file %s", settings.logFilePath().c_str());
    engine::setTracesOnTerminal(settings.verbose);
    settings.loadOrCreateFile();

    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setWritablePath(settings.dataDir + "/game/");
    files.setDefaultResourceRootPath(packageFolder(argv[0]));

    // The window comes first: without a display there is no point starting the server. Its failure is
    // already logged, as one line.
    std::unique_ptr<engine::WindowView> window;
    if (settings.window) {
        engine::WindowOptions options;
        options.width = settings.windowWidth;
        options.height = settings.windowHeight;
        // The screens lay themselves out once, for the first size; a resize scales that picture to fit.
        options.keepAspect = true;
        // No frame waits for a whole page of pictures to go up; they show over the next few.
        options.spreadUploads = true;
        // Nor for a picture an animation first draws: it is decoded on the worker and shows once filed.
        engine::TextureCache::getInstance().setDrawsDecodeInBackground(true);
        std::string error;
        window = engine::WindowView::create(options, &error);
        if (!window) return 1;
    }

    localserver::LocalServer server;
    if (settings.serverUrl.empty()) {
        try {
            localserver::Options options;
            options.dataDir = settings.dataDir + "/server";
            options.veteranPlayer = settings.player == "veteran";
            // The resource packs that the build makes beside the game's files.
            options.resourceDir = packageFolder(argv[0]) + "packs";
            localserver::Started started = server.start(options);
            settings.serverUrl = started.baseUrl;
            if (settings.caFile.empty()) settings.caFile = started.certificate;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "mipomipo: the local server did not start: %s\n", e.what());
            return 1;
        }
    }
    if (!settings.caFile.empty()) engine::HttpClient::setDefaultCaFile(settings.caFile);
    DesktopPlatformOptions platform{settings.dataDir, settings.serverUrl, ""};
    platform.helpWebPage = settings.helpWebPage;
    installDesktopPlatform(platform);
    engine::log("mipomipo: server %s", settings.serverUrl.c_str());

    engine::Director* director = engine::Director::getInstance();
    if (window) {
        director->setView(std::move(window));
    } else {
        director->setView(std::make_unique<engine::HeadlessView>(
            engine::Size(static_cast<float>(settings.windowWidth), static_cast<float>(settings.windowHeight))));
    }
    director->setTextureSweep([] { engine::TextureCache::getInstance().sweep(); });
    director->setUnusedSweep([] { engine::TextureCache::getInstance().sweepUnused(); });

    GameApplication* app = GameApplication::getInstance();
    app->setAnalytics({settings.analyticsBaseUrl, settings.analyticsAppKey});
    director->setLifecycleHandlers([app] { app->applicationDidEnterBackground(); },
                                   [app] { app->applicationWillEnterForeground(); });
    app->applicationDidFinishLaunching();
    scheduleShots(settings);
    director->mainLoop();

    engine::AudioEngine::end();
    uninstallDesktopPlatform();
    server.stop();
    return 0;
}
