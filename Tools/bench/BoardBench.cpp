// The board: the full 61-cell board while a rainbow sets off a chain of line and circle pieces across it. The
// figures are the game's and the engine's main-thread CPU time of a frame before anything reaches the renderer,
// p99 over every frame of one chain; the draw calls of the busiest frame on the real renderer; and the whole
// drawn frame against the bare renderer making the same SDL calls in the same run, p50 to p50.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>

#include "Core/GameManager.h"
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
#include "Tools/bench/SdlCapture.h"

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
    std::vector<double> bareSeconds;  // the same frames drawn again by the bare renderer
    int maxDrawCalls = 0;
    bool settled = false;
};

// One rainbow tap on a fresh board, stepped by `frame` until the board waits for a tap again. `frame` steps the
// director once and adds what it timed to the run.
Run playChain(Renderer& renderer, const std::function<void(Director*, Run&)>& frame) {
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
        frame(director, run);
        if (board->getStatus() == MipoMatrix::STATUS_WAIT_TAP) {
            run.settled = true;
            break;
        }
    }
    director->reset();
    return run;
}

// `values` in seconds, the one at `p` in milliseconds.
double percentileMs(const std::vector<double>& values, double p) {
    return bench::percentile(values, p) * 1e3;
}

}  // namespace

BENCH_CASE("board rainbow chain") {
    Clock::useSteppedTime(1'700'000'000'000);
    std::filesystem::path package = bench::packageDir();
    FileUtils::getInstance().setSearchPaths({package.string() + "/"});
    bench::Result cpu, calls, whole;
    for (const std::string& file : board_stage::boardProjects()) {
        if (AnimeDataStore::getInstance().addData(file).empty()) {
            cpu.skipped = calls.skipped = whole.skipped = true;
            cpu.note = calls.note = whole.note = "no " + file + " in the package beside the program";
            Clock::useRealTime();
            return {cpu, calls, whole};
        }
    }

    bench::NullRenderer null;
    const Run chain = playChain(null, [](Director* director, Run& run) {
        const double start = bench::threadCpuMs();
        director->stepFrame(1.f / 60, true);
        run.frameSeconds.push_back((bench::threadCpuMs() - start) / 1e3);
    });
    char note[200];
    std::snprintf(note, sizeof note,
                  "p99 of the main thread's CPU a frame over the %zu frames of one chain; p50 %.3f ms, "
                  "worst %.3f ms%s",
                  chain.frameSeconds.size(), percentileMs(chain.frameSeconds, 0.5), percentileMs(chain.frameSeconds, 1),
                  chain.settled ? "" : ", and the board never settled");
    cpu = bench::Result{chain.settled ? percentileMs(chain.frameSeconds, 0.99) : 1e9, 1.0, "ms", true, note};

    RenderDeviceOptions options;
    options.width = 750;
    options.height = 1334;
    std::string error;
    std::unique_ptr<SDLRenderDevice> device = SDLRenderDevice::open(options, &error);
    if (!device) {
        calls.skipped = whole.skipped = true;
        calls.note = whole.note = error;
        Clock::useRealTime();
        return {cpu, calls, whole};
    }
    // Each frame is drawn whole (the step, the drawing and the GPU's work), then its SDL calls once more by
    // the bare renderer, so that a busy moment of the machine falls on both sides alike.
    SDL_Renderer* sdl = device->getSDLRenderer();
    const Run drawnChain = playChain(device->getRenderer(), [&](Director* director, Run& run) {
        bench::startCapture();
        run.frameSeconds.push_back(bench::secondsOf([&] {
            device->beginFrame(Color4B(0, 0, 0, 255));
            director->stepFrame(1.f / 60, true);
            device->endFrame();
            bench::waitForGpu(sdl);
        }));
        const std::vector<bench::SdlCall> frame = bench::stopCapture();
        run.maxDrawCalls = std::max(run.maxDrawCalls, device->getDrawCallCount());
        run.bareSeconds.push_back(bench::secondsOf([&] {
            bench::replay(sdl, frame);
            SDL_RenderPresent(sdl);
            bench::waitForGpu(sdl);
        }));
    });
    calls = bench::Result{double(drawnChain.maxDrawCalls), 30, "calls", true, "draw calls of the busiest frame"};
    const double drawnMs = percentileMs(drawnChain.frameSeconds, 0.5),
                 bareMs = percentileMs(drawnChain.bareSeconds, 0.5);
    std::snprintf(note, sizeof note,
                  "the frame drawn whole against the bare renderer replaying its calls, p50 to p50: %.2f ms (worst "
                  "%.2f) against %.2f ms (worst %.2f), %s",
                  drawnMs, percentileMs(drawnChain.frameSeconds, 1), bareMs, percentileMs(drawnChain.bareSeconds, 1),
                  device->getBackendName().c_str());
    whole = bench::Result{drawnChain.settled && bareMs > 0 ? drawnMs / bareMs : 1e9, 1.5, "x", true, note};
    Clock::useRealTime();
    return {cpu, calls, whole};
}
