// The board: the full 61-cell board while a rainbow sets off a chain of line and circle pieces across it. The
// figure is the game's and the engine's CPU time of a frame before anything reaches the renderer, p99 over
// every frame of the move, and the draw calls of the busiest frame on the real renderer.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "App/GameManager.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Base/Clock.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/View.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Render/RenderDevice.h"
#include "Engine/Render/SDL/SDLRenderDevice.h"
#include "Game/Mipo/Board/MipoMatrix.h"
#include "Tools/bench/Bench.h"
#include "Tools/bench/BoardStage.h"

using namespace engine;

namespace {

// Every piece is of the rainbow's kind but the specials its reach sets off, so one tap empties the board.
const char* const RAINBOW_CHAIN = R"(
    1 1 1 1 1 . . . .
    1 V 1 1 1 1 . . .
    1 1 1 O 1 1 1 . .
    1 1 1 1 1 H 1 1 .
    1 1 O 1 R 1 1 O 1
    . 1 1 H 1 1 1 1 1
    . . 1 1 1 O 1 1 1
    . . . 1 1 1 V 1 1
    . . . . 1 1 1 1 1
)";

struct Run {
    std::vector<double> frameSeconds;
    int maxDrawCalls = 0;
    bool settled = false;
};

// One rainbow tap on a fresh board, stepped frame by frame until the board waits for a tap again. With a
// device, each step is one frame of it, so its count of draw calls is that frame's.
Run playChain(Renderer& renderer, RenderDevice* device) {
    Random::seed(11);
    Clock::useSteppedTime(1'700'000'000'000);
    Director* director = Director::getInstance();
    director->setView(std::make_unique<HeadlessView>(Size(750, 1334), &renderer));
    director->getView()->setDesignResolutionSize(750, 1334, ResolutionPolicy::ShowAll);
    Scene* scene = Scene::create();
    Node* window = Node::create();
    scene->addChild(window);
    Node* inner = window;
    for (int k = 0; k < 3; ++k) {
        Node* container = Node::create();
        inner->addChild(container);
        inner = container;
    }
    window->setPosition(375, 667);
    board_stage::Stage stage;
    stage.lotted = {1};
    stage.moves = 30;
    board_stage::load(stage);
    MipoMatrix* board = MipoMatrix::createWithOnGameEndCallback([](EResultCode) {});
    inner->addChild(board);
    board_stage::place(board, RAINBOW_CHAIN);
    board->refreshGroup();
    board->setMatrixReady();
    board->setMainWndReady();
    director->runWithScene(scene);
    director->stepFrame(1.f / 60, true);

    Run run;
    board->mipoOnTapped(board->findMatrix(4, 4)->getMipo());
    for (int f = 0; f < 60 * 20; ++f) {
        if (device) device->beginFrame(Color4B(0, 0, 0, 255));
        run.frameSeconds.push_back(bench::secondsOf([&] { director->stepFrame(1.f / 60, true); }));
        if (device) {
            device->endFrame();
            run.maxDrawCalls = std::max(run.maxDrawCalls, renderer.getDrawCallCount());
        }
        if (board->getStatus() == MipoMatrix::STATUS_WAIT_TAP) {
            run.settled = true;
            break;
        }
    }
    director->reset();
    return run;
}

}  // namespace

BENCH_CASE("board rainbow chain") {
    Clock::useSteppedTime(1'700'000'000'000);
    std::filesystem::path package = bench::packageDir();
    FileUtils::getInstance().setSearchPaths({package.string() + "/"});
    bench::Result cpu, calls;
    for (const std::string& file : board_stage::boardProjects()) {
        if (AnimeDataStore::getInstance().addData(file).empty()) {
            cpu.skipped = calls.skipped = true;
            cpu.note = calls.note = "no " + file + " in the package beside the program";
            Clock::useRealTime();
            return {cpu, calls};
        }
    }

    // The chain is the same on every run, so each frame keeps its best of a few runs: what a busy machine
    // adds to a frame is not the game's.
    bench::NullRenderer null;
    Run timed = playChain(null, nullptr);
    for (int again = 1; again < 5; ++again) {
        Run next = playChain(null, nullptr);
        timed.settled = timed.settled && next.settled;
        for (size_t f = 0; f < std::min(timed.frameSeconds.size(), next.frameSeconds.size()); ++f)
            timed.frameSeconds[f] = std::min(timed.frameSeconds[f], next.frameSeconds[f]);
    }
    std::vector<double> sorted = timed.frameSeconds;
    std::sort(sorted.begin(), sorted.end());
    const double p99 = sorted.empty() ? 0 : sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)] * 1e3;
    char note[128];
    std::snprintf(note, sizeof note, "p99 of %zu frames of one chain, each its best of 5 runs%s", sorted.size(),
                  timed.settled ? "" : ", and the board never settled");
    cpu = bench::Result{timed.settled ? p99 : 1e9, 1.0, "ms", true, note};

    RenderDeviceOptions options;
    options.width = 750;
    options.height = 1334;
    std::string error;
    std::unique_ptr<SDLRenderDevice> device = SDLRenderDevice::open(options, &error);
    if (!device) {
        calls.skipped = true;
        calls.note = error;
    } else {
        Run drawn = playChain(device->getRenderer(), device.get());
        calls = bench::Result{double(drawn.maxDrawCalls), 30, "calls", true, "draw calls of the busiest frame"};
    }
    Clock::useRealTime();
    return {cpu, calls};
}
