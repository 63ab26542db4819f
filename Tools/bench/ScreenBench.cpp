// The screens a player uses, drawn: each runs a short script of the driver on the real game against the local
// server, every frame drawn into a hidden window of the layout's size, and times each frame between `measure`
// and `measure-end`, the touches read at its start included. Each of those frames' SDL calls is then made again at
// once by the bare renderer (targets, clips, clears and composites included), so that the ratio shows what the game
// and the engine add to drawing. Pictures decoded on the main thread meanwhile are counted: such a frame waited.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "Engine/Core/Director.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/RenderDevice.h"
#include "Engine/Render/SDL/SDLRenderDevice.h"
#include "Tools/bench/Bench.h"
#include "Tools/bench/MeasuredScript.h"
#include "Tools/bench/SdlCapture.h"
#include "Tools/drive/Driver.h"

namespace {

// What one run measured, frame by frame.
struct Frames {
    std::vector<double> mainMs;   // main-thread CPU of the frame: the game, the engine and the GL calls
    std::vector<double> wholeMs;  // the frame until its pixels are drawn
    std::vector<double> bareMs;   // the bare replay of its calls until its pixels are drawn
    int mostCalls = 0;
    int mostWindowLayers = 0;
    // Pictures the main thread decoded in the measured frames, and the first frame that decoded one.
    uint64_t decodes = 0;
    int decodingFrames = 0;
    size_t firstDecodingFrame = 0;
    // The touches dispatched since the last frame: the game reads them as that frame starts.
    double touchCpuMs = 0, touchWallMs = 0;
    uint64_t touchDecodes = 0;
};

double wallMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

SDL_Renderer* sdlRenderer() {
    auto* device = dynamic_cast<engine::SDLRenderDevice*>(engine::RenderDevice::shared());
    return device ? device->getSDLRenderer() : nullptr;
}

// Dispatches a touch, and keeps its time and decodes for the frame that follows.
void measureTouch(const std::function<void()>& touch, Frames& frames) {
    const double wallStart = wallMs(), cpuStart = bench::threadCpuMs();
    const uint64_t decodesBefore = engine::Image::getDecodesOnThisThread();
    touch();
    frames.touchCpuMs += bench::threadCpuMs() - cpuStart;
    frames.touchWallMs += wallMs() - wallStart;
    frames.touchDecodes += engine::Image::getDecodesOnThisThread() - decodesBefore;
}

// Runs `frame`, times it, keeps its calls and times them again bare.
void measureFrame(const std::function<void()>& frame, Frames& frames) {
    SDL_Renderer* renderer = sdlRenderer();
    if (!renderer) {
        frame();
        return;
    }
    bench::startCapture();
    const double wallStart = wallMs(), cpuStart = bench::threadCpuMs();
    const uint64_t decodesBefore = engine::Image::getDecodesOnThisThread();
    frame();
    const double cpu = bench::threadCpuMs() - cpuStart + frames.touchCpuMs;
    const uint64_t decodes = engine::Image::getDecodesOnThisThread() - decodesBefore + frames.touchDecodes;
    bench::waitForGpu(renderer);
    const double whole = wallMs() - wallStart + frames.touchWallMs;
    frames.touchCpuMs = frames.touchWallMs = 0;
    frames.touchDecodes = 0;
    std::vector<bench::SdlCall> calls = bench::stopCapture();
    const double bareStart = wallMs();
    bench::replay(renderer, calls);
    SDL_RenderPresent(renderer);
    bench::waitForGpu(renderer);
    const double bare = wallMs() - bareStart;
    bench::releaseDeferred();
    // A frame that waited for a decode waited, whatever it drew.
    if (decodes > 0) {
        if (frames.decodingFrames++ == 0) frames.firstDecodingFrame = frames.mainMs.size() + 1;
        frames.decodes += decodes;
    }
    // A frame that drew nothing (a scene change) says nothing about drawing.
    if (calls.empty()) return;
    frames.mainMs.push_back(cpu);
    frames.wholeMs.push_back(whole);
    frames.bareMs.push_back(bare);
    int count = 0, windowLayers = 0, windowW = 0, windowH = 0;
    SDL_GetRendererOutputSize(renderer, &windowW, &windowH);
    for (const bench::SdlCall& call : calls) {
        if (call.kind == bench::SdlCall::Kind::Geometry || call.kind == bench::SdlCall::Kind::Copy) ++count;
        if (call.kind == bench::SdlCall::Kind::Target && call.texture) {
            int w = 0, h = 0;
            SDL_QueryTexture(call.texture, nullptr, nullptr, &w, &h);
            if (w >= windowW && h >= windowH) ++windowLayers;
        }
    }
    frames.mostCalls = std::max(frames.mostCalls, count);
    frames.mostWindowLayers = std::max(frames.mostWindowLayers, windowLayers);
}

struct Screen {
    const char* name;
    std::string script;
};

// A month of a veteran's gift box, the longest list a player has: the friends' clovers of every day, login and
// mission rewards, items, rubies of videos watched and pieces, in turn, put in by the server beside the veteran's own.
std::string monthOfGifts() {
    // KIND COMMODITY AMOUNT [PARAM [MAP [FROM]]], as the server's gift hook takes them.
    const char* const kinds[] = {"12 101 1 0 0 900000001",
                                 "1 511 500",
                                 "12 101 1 0 0 900000002",
                                 "2 512 5",
                                 "12 101 1 0 0 900000003",
                                 "2 301 1",
                                 "7 503 50",
                                 "2 302 1",
                                 "19 512 3",
                                 "2 303 1",
                                 "5 111 1"};
    constexpr int GIFTS = 190, PIECES = 28;
    std::string lines;
    for (int i = 0, kind = 0, piece = 0; i < GIFTS; ++i) {
        if (i % 4 == 3) {
            lines += "server gift 2 801 1 " + std::to_string(1 + piece++ % PIECES) + "\n";
        } else {
            lines += std::string("server gift ") + kinds[kind++ % std::size(kinds)] + "\n";
        }
    }
    return lines;
}

// Each script opens its screen unmeasured, then measures what a player does on it.
std::vector<Screen> screens() {
    return {
        {"stage",
         "launch veteran\n"
         "play-stage 1\n"
         "measure\n"
         "stage-moves largest 12\n"
         "measure-end\n"},
        // Back from stage 1, the map opens at its foot, its lowest two pages in view; each drag up it then brings
        // a page into view that the run has not shown.
        {"map",
         "launch veteran\n"
         "play-stage 1\n"
         "stage-play largest\n"
         "wait-stage-end 30\n"
         "wait-window MapWndNormal 30\n"
         "wait-window OvertakeHighScoreDialog 20\n"
         "wait 1\n"
         "tap button_common:close2_1\n"
         "wait-for button_common:close_1 20\n"
         "wait 1\n"
         "tap button_common:close_1\n"
         "wait-window OvertakeWorldRecordDialog 20\n"
         "wait 1\n"
         "tap button_common:close2_1\n"
         "wait 2\n"
         "check map-tapable == 1\n"
         "check map-scroll == 0\n"
         "measure\n"
         // The second area's page starts 400 points up the map, the third's 1734 and the top page 3068.
         "drag \"375,1200\" \"375,100\"\n"
         "check map-scroll < -400\n"
         "drag \"375,1200\" \"375,100\"\n"
         "check map-scroll < -1734\n"
         "drag \"375,1200\" \"375,100\"\n"
         "check map-scroll < -3068\n"
         "wait 1\n"
         "measure-end\n"},
        {"gifts", "log-in veteran\n" + monthOfGifts() +
                      "go-map\n"
                      "wait 1\n"
                      "tap button_all:foot_gift_1\n"
                      "wait-window GiftListDialog 20\n"
                      "wait-server\n"
                      "wait 1\n"
                      "measure\n"
                      "drag \"375,400\" \"375,1100\"\n"
                      "wait 2\n"
                      "drag \"375,400\" \"375,1100\"\n"
                      "wait 2\n"
                      "drag \"375,1100\" \"375,400\"\n"
                      "wait 2\n"
                      "measure-end\n"},
        {"gacha",
         "launch veteran\n"
         "log-in veteran\n"
         "go-map\n"
         "wait 1\n"
         "tap button_all:foot_gacha_1\n"
         "wait-window GachaWnd 20\n"
         "wait 3\n"
         "tap button_gacha_mipogami_1\n"
         "wait-window GachaConfirmDialog\n"
         "wait 1\n"
         "measure\n"
         "tap dlg_gacha:dlg_gacha_ruby_1/button_common:ok_1\n"
         "wait-server\n"
         "wait 8\n"
         "measure-end\n"},
    };
}

std::vector<bench::Result> measureScreen(const Screen& screen) {
    const std::string name = std::string(screen.name);
    Frames frames;
    drive::Options options;
    options.packageDir = bench::packageDir().string();
    options.drawn = true;
    // As in the game: a frame of a drag or a fling does not decode the pictures it asks for.
    options.decodeAtOnce = false;
    const int failed =
        bench::runMeasured(name, screen.script, options,
                           {[&frames](const std::function<void()>& frame) { measureFrame(frame, frames); },
                            [&frames](const std::function<void()>& touch) { measureTouch(touch, frames); }});
    bench::Result p99{0, 8, "ms", true, ""}, worst{0, 33, "ms", true, ""}, ratio{0, 1.5, "x", true, ""},
        calls{0, 30, "calls", true, ""}, layers{0, 0, "layers", true, ""}, decodes{0, 0, "decodes", true, ""};
    std::vector<bench::Result> results{p99, worst, ratio, calls, layers, decodes};
    if (failed != 0 || frames.mainMs.empty()) {
        for (bench::Result& r : results) {
            r.figure = 1e9;
            r.note = name + ": the script did not run to its end";
        }
        return results;
    }
    char note[256];
    std::snprintf(note, sizeof note, "%s: p99 of the main thread's CPU a frame, over %zu drawn frames; p50 %.2f ms",
                  name.c_str(), frames.mainMs.size(), bench::percentile(frames.mainMs, 0.5));
    results[0].figure = bench::percentile(frames.mainMs, 0.99);
    results[0].note = note;
    const auto slowest = std::max_element(frames.mainMs.begin(), frames.mainMs.end());
    results[1].figure = *slowest;
    std::snprintf(note, sizeof note, "%s: the worst frame's main-thread CPU, frame %zu of %zu", name.c_str(),
                  size_t(slowest - frames.mainMs.begin()) + 1, frames.mainMs.size());
    results[1].note = note;
    const double whole = bench::percentile(frames.wholeMs, 0.5), bare = bench::percentile(frames.bareMs, 0.5);
    results[2].figure = whole / bare;
    std::snprintf(note, sizeof note,
                  "%s: the frame until its pixels are drawn against the bare renderer replaying its calls, p50 to "
                  "p50: %.2f ms (p99 %.2f, worst %.2f) against %.2f ms (p99 %.2f, worst %.2f)",
                  name.c_str(), whole, bench::percentile(frames.wholeMs, 0.99), bench::percentile(frames.wholeMs, 1),
                  bare, bench::percentile(frames.bareMs, 0.99), bench::percentile(frames.bareMs, 1));
    results[2].note = note;
    results[3].figure = frames.mostCalls;
    results[3].note = name + ": draw calls and composites of the busiest frame";
    results[4].figure = frames.mostWindowLayers;
    results[4].note = name + ": window-sized layers drawn into in the frame with the most";
    results[5].figure = double(frames.decodes);
    if (frames.decodingFrames == 0) {
        results[5].note = name + ": pictures decoded on the main thread in the measured frames";
    } else {
        std::snprintf(note, sizeof note,
                      "%s: pictures decoded on the main thread in the measured frames, in %d of them, the first "
                      "near drawn frame %zu",
                      name.c_str(), frames.decodingFrames, frames.firstDecodingFrame);
        results[5].note = note;
    }
    return results;
}

}  // namespace

BENCH_CASE("screens: the stage in a chain, drawn") {
    return measureScreen(screens()[0]);
}
BENCH_CASE("screens: the map dragged up over pages never shown, drawn") {
    return measureScreen(screens()[1]);
}
BENCH_CASE("screens: the gift box of 200 gifts flung, drawn") {
    return measureScreen(screens()[2]);
}
BENCH_CASE("screens: the gacha roll, drawn") {
    return measureScreen(screens()[3]);
}
