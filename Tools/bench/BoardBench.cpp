// The board: the full 61-cell board while a rainbow sets off a chain of line and circle pieces across it. The
// figures are the game's and the engine's CPU time of a frame before anything reaches the renderer, p99 over
// every frame of the move; the draw calls of the busiest frame on the real renderer; and the whole drawn frame
// against the bare renderer making the same SDL calls in the same run.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <numeric>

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

constexpr int RUNS = 5;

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

// The chain is the same on every run, so each frame keeps its best of the runs: what a busy machine adds to a
// frame is not the game's.
std::vector<double> bestOfRuns(const std::vector<Run>& runs, std::vector<double> Run::*times) {
    std::vector<double> best = runs.front().*times;
    for (const Run& run : runs) {
        for (size_t f = 0; f < std::min(best.size(), (run.*times).size()); ++f)
            best[f] = std::min(best[f], (run.*times)[f]);
    }
    return best;
}

bool allSettled(const std::vector<Run>& runs) {
    return std::all_of(runs.begin(), runs.end(), [](const Run& run) { return run.settled; });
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
    std::vector<Run> runs;
    runs.reserve(RUNS);
    for (int i = 0; i < RUNS; ++i) {
        runs.push_back(playChain(null, [](Director* director, Run& run) {
            run.frameSeconds.push_back(bench::secondsOf([&] { director->stepFrame(1.f / 60, true); }));
        }));
    }
    std::vector<double> sorted = bestOfRuns(runs, &Run::frameSeconds);
    std::sort(sorted.begin(), sorted.end());
    const double p99 = sorted.empty() ? 0 : sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)] * 1e3;
    char note[128];
    std::snprintf(note, sizeof note, "p99 of %zu frames of one chain, each its best of %d runs%s", sorted.size(), RUNS,
                  allSettled(runs) ? "" : ", and the board never settled");
    cpu = bench::Result{allSettled(runs) ? p99 : 1e9, 1.0, "ms", true, note};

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
    runs.clear();
    for (int i = 0; i < RUNS; ++i) {
        runs.push_back(playChain(device->getRenderer(), [&](Director* director, Run& run) {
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
        }));
    }
    calls = bench::Result{double(runs.front().maxDrawCalls), 30, "calls", true, "draw calls of the busiest frame"};
    std::vector<double> drawn = bestOfRuns(runs, &Run::frameSeconds), bare = bestOfRuns(runs, &Run::bareSeconds);
    const double drawnMs = std::accumulate(drawn.begin(), drawn.end(), 0.0) * 1e3 / double(drawn.size());
    const double bareMs = std::accumulate(bare.begin(), bare.end(), 0.0) * 1e3 / double(bare.size());
    std::snprintf(note, sizeof note, "mean frame %.2f ms drawn whole against %.2f ms bare, %s", drawnMs, bareMs,
                  device->getBackendName().c_str());
    whole = bench::Result{allSettled(runs) ? drawnMs / bareMs : 1e9, 1.5, "x", true, note};
    Clock::useRealTime();
    return {cpu, calls, whole};
}
