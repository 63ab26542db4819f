// Drawing: 300 turned sprites of one atlas against the bare renderer drawing the same quads.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>

#include "Engine/Base/Clock.h"
#include "Engine/Core/Node.h"
#include "Engine/Render/SDL/SDLRenderDevice.h"
#include "Engine/Render/Sprite.h"
#include "Tools/bench/Bench.h"
#include "Tools/bench/SdlCapture.h"

using namespace engine;

namespace {

constexpr int kSprites = 300;
constexpr int kWidth = 750, kHeight = 1334;

// Keeps what the scene would draw, to hand the bare renderer exactly the same quads.
class RecordingRenderer : public Renderer {
public:
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    // The texture and blend mode are dropped and all calls are joined into one mesh, which only
    // stands for the scene while its sprites share one atlas and one way of blending.
    void drawTriangles(Texture2D*, const Vertex* v, int count, const uint16_t* idx, int indexCount,
                       BlendMode) override {
        // Each call counts its indices from its own first vertex. With 4 vertices already kept,
        // index 2 of the next call becomes 6.
        int base = int(vertices.size());
        for (int i = 0; i < count; ++i) {
            // The engine's y grows upwards and SDL's downwards: y = 0 becomes 1334, the bottom
            // line of the picture.
            vertices.push_back(SDL_Vertex{{v[i].position.x, float(kHeight) - v[i].position.y},
                                          {v[i].color.r, v[i].color.g, v[i].color.b, v[i].color.a},
                                          {v[i].texCoord.x, v[i].texCoord.y}});
        }
        for (int i = 0; i < indexCount; ++i) indices.push_back(base + idx[i]);
    }
    void pushClipRect(const Rect&) override {}
    void popClipRect() override {}
    void flush() override {}
    int getDrawCallCount() const override { return 0; }
};

// An atlas of 16 coloured cells with soft edges, as the asset builder packs them.
RefPtr<Texture2D> makeAtlas() {
    RefPtr<Image> image = Image::createBlank(256, 256);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            // Cells are 64 pixels wide, four to a row, and cx and cy run from -32 to 31 around a
            // cell's middle. Pixel (70, 130) is in cell 9 at (-26, -30); 676 + 900 is over 841, so
            // it lies outside the disc and gets alpha 0.
            int cell = (y / 64) * 4 + x / 64, cx = x % 64 - 32, cy = y % 64 - 32;
            bool inside = cx * cx + cy * cy < 29 * 29;
            image->setPixel(
                x, y, Color4B(uint8_t(cell * 15), uint8_t(255 - cell * 10), uint8_t(120 + cell * 8), inside ? 255 : 0));
        }
    }
    return Texture2D::createWithImage(image);
}

}  // namespace

BENCH_CASE("render: 300 atlas sprites") {
    RenderDeviceOptions options;
    options.width = kWidth;
    options.height = kHeight;
    std::string error;
    std::unique_ptr<SDLRenderDevice> device = SDLRenderDevice::open(options, &error);
    // A machine that cannot open a device skips the case, with the device's error as the note, and
    // does not miss a budget.
    if (!device) {
        bench::Result skipped;
        skipped.skipped = true;
        skipped.note = error;
        return {skipped};
    }
    RefPtr<Texture2D> atlas = makeAtlas();
    RefPtr<Node> root = Node::create();
    // A fixed seed places the sprites alike in every run. The order of the draws below is part of
    // that: moving one changes the whole scene.
    Random::seed(7);
    for (int i = 0; i < kSprites; ++i) {
        int cell = i % 16;
        int row = cell / 4;
        // The atlas cells are taken in turn: sprite 25 uses cell 9, whose corner is at (64, 128).
        Sprite* sprite = Sprite::createWithTexture(atlas, Rect(float(cell % 4) * 64, float(row) * 64, 64, 64));
        sprite->setPosition(float(Random::next() % kWidth), float(Random::next() % kHeight));
        sprite->setRotation(float(Random::next() % 360));
        // Scales run from 0.8 to 1.19 in steps of a hundredth.
        sprite->setScale(0.8f + float(Random::next() % 40) / 100);
        root->addChild(sprite);
    }
    Renderer& renderer = device->getRenderer();
    SDL_Renderer* sdl = device->getSDLRenderer();

    RecordingRenderer recorder;
    // Visited once only, as the recorder adds to its lists and a second visit would double the
    // quads. The sprites do not move afterwards, so the record stays true for every frame.
    root->visit(recorder, AffineTransform::identity(), 255);
    SDL_Texture* texture = device->textureFor(*atlas);

    int drawCalls = 0;
    // Walks the node tree anew each time, so the cost of visiting and batching is in the engine's
    // figure, while the bare frame replays finished arrays. Both start with the same clear and end
    // with the same wait.
    auto engineFrame = [&] {
        device->beginFrame(Color4B(0, 0, 0, 255));
        root->visit(renderer, AffineTransform::identity(), 255);
        renderer.flush();
        // Read after the flush, so that what the flush sends is counted too. Each frame overwrites
        // the number, and the last one is reported.
        drawCalls = renderer.getDrawCallCount();
        bench::waitForGpu(sdl);
    };
    auto bareFrame = [&] {
        device->beginFrame(Color4B(0, 0, 0, 255));
        // SDL keeps the blend mode on the texture, so it is set in each frame and does not depend
        // on what was drawn before.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(sdl, texture, recorder.vertices.data(), int(recorder.vertices.size()),
                           recorder.indices.data(), int(recorder.indices.size()));
        bench::waitForGpu(sdl);
    };
    // Ten untimed frames of each kind keep the costs of first use out of the figures.
    for (int i = 0; i < 10; ++i) {
        engineFrame();
        bareFrame();
    }
    // Interleaved blocks, so that a busy moment of the machine falls on both sides alike.
    std::vector<double> engineTimes, bareTimes;
    for (int block = 0; block < 8; ++block) {
        for (int i = 0; i < 8; ++i) engineTimes.push_back(bench::secondsOf(engineFrame));
        for (int i = 0; i < 8; ++i) bareTimes.push_back(bench::secondsOf(bareFrame));
    }
    std::sort(engineTimes.begin(), engineTimes.end());
    std::sort(bareTimes.begin(), bareTimes.end());
    // Each side has 8 blocks of 8 frames, 64 times in all, and the sorted time at index 32 is
    // taken, so a few slow frames do not move the result.
    double engineMs = engineTimes[engineTimes.size() / 2] * 1000, bareMs = bareTimes[bareTimes.size() / 2] * 1000;

    bench::Result calls{double(drawCalls), 3, "calls", true, "draw calls for 300 sprites of one atlas"};
    char note[128];
    std::snprintf(note, sizeof note, "%.2f ms a frame against %.2f ms bare, %s", engineMs, bareMs,
                  device->getBackendName().c_str());
    bench::Result ratio{engineMs / bareMs, 1.5, "x", true, note};
    // Two separate budgets: at most 3 draw calls, and at most 1.5 times the bare frame's time.
    return {calls, ratio};
}
