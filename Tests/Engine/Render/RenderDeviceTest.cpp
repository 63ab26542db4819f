#include "Engine/Render/RenderDevice.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "Engine/Core/Director.h"
#include "Engine/Render/TexturePixels.h"
#include "Engine/Render/WindowView.h"

#include "RenderTestSupport.h"

using namespace engine;
using enginetest::drawRect;
using enginetest::near;
using enginetest::pixelAt;

namespace {

const Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kClear{0, 0, 0, 0};

RefPtr<Texture2D> solidTexture(Color4B color, int w = 4, int h = 4) {
    return Texture2D::createWithImage(Image::createBlank(w, h, color));
}

// Each listed pixel of a drawn picture is near its colour.
struct PixelIs {
    int x, y;
    Color4B colour;
};
void expectPixels(const Image& out, std::initializer_list<PixelIs> wanted) {
    for (const PixelIs& p : wanted) EXPECT_TRUE(near(pixelAt(out, p.x, p.y), p.colour)) << p.x << ", " << p.y;
}

// A device of its own on a hidden window of that size.
std::unique_ptr<RenderDevice> deviceOfSize(int width, int height) {
    RenderDeviceOptions options;
    options.width = width;
    options.height = height;
    return RenderDevice::create(options);
}

}  // namespace

TEST(RenderDevice, DrawsPlainAndTexturedQuadsWithYUp) {
    REQUIRE_RENDER_DEVICE(device);
    Renderer& r = device->getRenderer();
    // A picture whose top half is blue and bottom half green, to check which way up it lands.
    RefPtr<Image> picture = Image::createBlank(2, 2, kGreen);
    picture->setPixel(0, 0, kBlue);
    picture->setPixel(1, 0, kBlue);
    RefPtr<Texture2D> texture = Texture2D::createWithImage(picture);
    texture->setAntiAlias(false);

    ASSERT_TRUE(r.beginOffscreen(Size(40, 20), kClear));
    drawRect(r, Rect(0, 0, 20, 20), kRed);
    drawRect(r, Rect(20, 0, 20, 20), Color4B(255, 255, 255, 255), texture);
    RefPtr<Image> out = r.endOffscreen();
    ASSERT_TRUE(out);
    EXPECT_EQ(out->getWidth(), 40);
    EXPECT_EQ(out->getHeight(), 20);
    expectPixels(*out, {{5, 5, kRed}, {30, 15, kBlue}, {30, 4, kGreen}});
}

TEST(RenderDevice, BatchesRunsOfEqualTextureAndBlend) {
    REQUIRE_RENDER_DEVICE(device);
    Renderer& r = device->getRenderer();
    RefPtr<Texture2D> a = solidTexture(kRed), b = solidTexture(kBlue);
    struct Step {
        Texture2D* texture;
        BlendMode blend;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        int calls;
    };
    const Case cases[] = {
        {"one texture", {{a, BlendMode::Normal}, {a, BlendMode::Normal}, {a, BlendMode::Normal}}, 1},
        {"alternating textures", {{a, BlendMode::Normal}, {b, BlendMode::Normal}, {a, BlendMode::Normal}}, 3},
        {"blend change", {{a, BlendMode::Normal}, {a, BlendMode::Additive}}, 2},
        {"plain colour runs", {{nullptr, BlendMode::Normal}, {nullptr, BlendMode::Normal}, {a, BlendMode::Normal}}, 2},
    };
    for (const Case& c : cases) {
        device->beginFrame(kClear);
        for (const Step& step : c.steps) drawRect(r, Rect(0, 0, 8, 8), kRed, step.texture, step.blend);
        r.flush();
        EXPECT_EQ(r.getDrawCallCount(), c.calls) << c.what;
    }
    device->beginFrame(kClear);
    drawRect(r, Rect(0, 0, 8, 8), kRed, a);
    r.pushClipRect(Rect(0, 0, 4, 4));
    drawRect(r, Rect(0, 0, 8, 8), kRed, a);
    r.popClipRect();
    r.flush();
    EXPECT_EQ(r.getDrawCallCount(), 2) << "a draw that its clip cuts runs apart";
    device->beginFrame(kClear);
    r.pushClipRect(Rect(0, 0, 8, 8));
    drawRect(r, Rect(0, 0, 8, 8), kRed, a);
    r.popClipRect();
    drawRect(r, Rect(10, 0, 8, 8), kRed, a);
    r.flush();
    EXPECT_EQ(r.getDrawCallCount(), 1) << "a draw that fills its clip exactly is not cut by it";
    // Rows of a list, each a plate with a text box whose clip holds its line whole: such a clip ends no run.
    ASSERT_TRUE(r.beginOffscreen(Size(60, 20), kClear));
    const int rowsBefore = r.getDrawCallCount();
    for (float row = 0; row < 60; row += 20) {
        drawRect(r, Rect(row, 0, 18, 20), Color4B(255, 255, 255, 255), a);
        r.pushClipRect(Rect(row + 2, 2, 14, 16));
        drawRect(r, Rect(row + 4, 4, 10, 10), Color4B(255, 255, 255, 255), b);
        r.popClipRect();
    }
    r.flush();
    EXPECT_EQ(r.getDrawCallCount() - rowsBefore, 2) << "a run of plates and one of lines";
    RefPtr<Image> rows = r.endOffscreen();
    ASSERT_TRUE(rows);
    expectPixels(*rows, {{8, 8, kBlue}, {28, 8, kBlue}, {48, 8, kBlue}, {2, 18, kRed}, {22, 2, kRed}});
}

// A draw joins an earlier run of its picture across other pictures' draws that lie elsewhere, and keeps its place
// behind or in front of any that it overlaps. It joins the earliest such run: rows of a list, each a plate meeting
// the next edge to edge, with an icon of another picture on it and a frame of the plate's picture over the icon,
// take three calls however many rows there are, each row's plate, icon and frame joining the first row's.
TEST(RenderDevice, DrawsApartJoinTheirPicturesRunAndOverlapsKeepTheirOrder) {
    REQUIRE_RENDER_DEVICE(device);
    Renderer& r = device->getRenderer();
    RefPtr<Texture2D> red = solidTexture(kRed), blue = solidTexture(kBlue);
    const Color4B white(255, 255, 255, 255);
    ASSERT_TRUE(r.beginOffscreen(Size(60, 10), kClear));
    int callsBefore = r.getDrawCallCount();
    drawRect(r, Rect(0, 0, 10, 10), white, red);
    drawRect(r, Rect(20, 0, 10, 10), white, blue);
    drawRect(r, Rect(40, 0, 10, 10), white, red);  // apart from the blue: joins the first red
    r.flush();
    EXPECT_EQ(r.getDrawCallCount() - callsBefore, 2);
    drawRect(r, Rect(25, 0, 20, 10), white, blue);  // over the last red
    drawRect(r, Rect(35, 0, 20, 10), white, red);   // over that blue: drawn after it
    RefPtr<Image> out = r.endOffscreen();
    ASSERT_TRUE(out);
    expectPixels(*out, {{5, 5, kRed}, {22, 5, kBlue}, {30, 5, kBlue}, {42, 5, kRed}, {52, 5, kRed}});

    ASSERT_TRUE(r.beginOffscreen(Size(40, 80), kClear));
    callsBefore = r.getDrawCallCount();
    for (float y = 0; y < 80; y += 20) {
        drawRect(r, Rect(0, y, 40, 20), white, red);
        drawRect(r, Rect(4, y + 4, 12, 12), white, blue);
        drawRect(r, Rect(8, y + 8, 4, 4), white, red);
    }
    r.flush();
    EXPECT_EQ(r.getDrawCallCount() - callsBefore, 3) << "rows";
    RefPtr<Image> rows = r.endOffscreen();
    ASSERT_TRUE(rows);
    // Each row's icon shows round its frame and on its plate.
    for (int y = 0; y < 80; y += 20)
        expectPixels(*rows, {{10, y + 10, kRed}, {5, y + 5, kBlue}, {14, y + 14, kBlue}, {30, y + 10, kRed}});
}

// A draw that lies wholly outside the target or its clip shows nowhere: it costs no call, while one that reaches
// in by a pixel is drawn.
TEST(RenderDevice, DrawsOutsideTheTargetOrClipCostNoCall) {
    REQUIRE_RENDER_DEVICE(device);
    Renderer& r = device->getRenderer();
    RefPtr<Texture2D> red = solidTexture(kRed), blue = solidTexture(kBlue);
    const Color4B white(255, 255, 255, 255);
    struct Case {
        const char* what;
        Rect clip;  // empty: none
        Rect blue;
        int calls;
    };
    const Case cases[] = {
        {"right of the target", Rect(), Rect(45, 0, 10, 10), 1},
        {"left of the target", Rect(), Rect(-15, 5, 10, 10), 1},
        {"above the target", Rect(), Rect(0, 45, 10, 10), 1},
        {"below the target", Rect(), Rect(20, -30, 10, 10), 1},
        {"outside the clip", Rect(0, 0, 20, 40), Rect(25, 0, 10, 10), 1},
        {"reaching in by a pixel", Rect(), Rect(39, 30, 10, 10), 2},
        {"inside", Rect(0, 0, 20, 40), Rect(13, 32, 5, 5), 2},
        {"too thin to hold a pixel's centre", Rect(), Rect(20.6f, 0, 0.2f, 30), 1},
        {"thin, over a pixel's centre", Rect(), Rect(20.4f, 0, 0.2f, 30), 2},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(r.beginOffscreen(Size(40, 40), kClear));
        if (!c.clip.size.empty()) r.pushClipRect(c.clip);
        const int callsBefore = r.getDrawCallCount();
        drawRect(r, Rect(0, 0, 10, 10), white, red);
        drawRect(r, c.blue, white, blue);
        drawRect(r, Rect(0, 20, 10, 10), white, red);
        r.flush();
        EXPECT_EQ(r.getDrawCallCount() - callsBefore, c.calls) << c.what;
        if (!c.clip.size.empty()) r.popClipRect();
        RefPtr<Image> out = r.endOffscreen();
        ASSERT_TRUE(out);
        if (c.calls == 2) expectPixels(*out, {{int(c.blue.getMinX()), int(c.blue.getMinY()), kBlue}});
    }
}

TEST(RenderDevice, ClipRectsIntersectAndEmptyClipDrawsNothing) {
    REQUIRE_RENDER_DEVICE(device);
    Renderer& r = device->getRenderer();
    ASSERT_TRUE(r.beginOffscreen(Size(40, 40), kClear));
    r.pushClipRect(Rect(0, 0, 20, 40));
    r.pushClipRect(Rect(0, 10, 40, 10));
    drawRect(r, Rect(0, 0, 40, 40), kRed);
    r.popClipRect();
    r.pushClipRect(Rect(30, 30, 5, 5));  // outside the outer clip: empty
    drawRect(r, Rect(0, 0, 40, 40), kBlue);
    r.popClipRect();
    r.popClipRect();
    RefPtr<Image> out = r.endOffscreen();
    ASSERT_TRUE(out);
    expectPixels(*out, {{5, 15, kRed}, {5, 25, kClear}, {25, 15, kClear}, {32, 32, kClear}});
}

TEST(RenderDevice, MasksKeepContentInsideOrOutsideTheStencilWithinTheirBounds) {
    REQUIRE_RENDER_DEVICE(device);
    Renderer& r = device->getRenderer();
    // A stencil picture whose left half is nearly clear (alpha 100) and right half nearly solid (alpha 200).
    RefPtr<Image> stencil = Image::createBlank(2, 1, Color4B(255, 255, 255, 100));
    stencil->setPixel(1, 0, Color4B(255, 255, 255, 200));
    RefPtr<Texture2D> stencilTexture = Texture2D::createWithImage(stencil);
    stencilTexture->setAntiAlias(false);
    for (bool inverted : {false, true}) {
        ASSERT_TRUE(r.beginOffscreen(Size(40, 20), kBlue));
        ASSERT_TRUE(r.beginMaskStencil(0.5f, Rect(0, 0, 20, 20)));
        drawRect(r, Rect(0, 0, 20, 20), Color4B(255, 255, 255, 255), stencilTexture);
        r.beginMaskContent();
        drawRect(r, Rect(0, 0, 40, 20), kRed);
        r.endMask(inverted);
        RefPtr<Image> out = r.endOffscreen();
        ASSERT_TRUE(out);
        Color4B in = inverted ? kBlue : kRed, out_ = inverted ? kRed : kBlue;
        EXPECT_TRUE(near(pixelAt(*out, 15, 10), in)) << "solid half, inverted " << inverted;
        EXPECT_TRUE(near(pixelAt(*out, 5, 10), out_)) << "half-clear half, inverted " << inverted;
        EXPECT_TRUE(near(pixelAt(*out, 30, 10), kBlue)) << "outside the mask's bounds, inverted " << inverted;
    }
}

TEST(RenderDevice, TextureChangesAreUploadedAgain) {
    REQUIRE_RENDER_DEVICE(device);
    Renderer& r = device->getRenderer();
    RefPtr<Texture2D> texture = solidTexture(kRed);
    for (Color4B color : {kRed, kGreen}) {
        texture->updateWithImage(Image::createBlank(4, 4, color));
        ASSERT_TRUE(r.beginOffscreen(Size(8, 8), kClear));
        drawRect(r, Rect(0, 0, 8, 8), Color4B(255, 255, 255, 255), texture);
        RefPtr<Image> out = r.endOffscreen();
        ASSERT_TRUE(out);
        EXPECT_TRUE(near(pixelAt(*out, 4, 4), color));
    }
}

// Pixels changed in place in a rectangle go up to the GPU alone; pixels replaced whole go up whole.
TEST(RenderDevice, AChangeInPlaceUploadsItsRectangleAlone) {
    REQUIRE_RENDER_DEVICE(device);
    Renderer& r = device->getRenderer();
    RefPtr<Image> image = Image::createBlank(8, 8, kRed);
    RefPtr<Texture2D> texture = Texture2D::createWithImage(image);
    // The pixels sent up to draw the texture, and how many of the drawn ones are green.
    const auto draw = [device, &r, &texture](int64_t* uploaded, int* green) {
        const int64_t before = enginetest::uploadedPixels(device);
        ASSERT_TRUE(r.beginOffscreen(Size(8, 8), kClear));
        drawRect(r, Rect(0, 0, 8, 8), Color4B(255, 255, 255, 255), texture);
        RefPtr<Image> out = r.endOffscreen();
        ASSERT_TRUE(out);
        *uploaded = enginetest::uploadedPixels(device) - before;
        *green = 0;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) *green += near(pixelAt(*out, x, y), kGreen) ? 1 : 0;
        }
    };
    int64_t uploaded = 0;
    int green = 0;
    draw(&uploaded, &green);
    EXPECT_EQ(uploaded, 64);
    EXPECT_EQ(green, 0);
    for (int y = 6; y < 8; ++y) {
        for (int x = 5; x < 8; ++x) image->setPixel(x, y, kGreen);
    }
    texturepixels::changedInPlace(*texture, 5, 6, 3, 2);
    draw(&uploaded, &green);
    EXPECT_EQ(uploaded, 6);
    EXPECT_EQ(green, 6);
    // Two changes before a draw go up together, in the rectangle around both.
    image->setPixel(0, 0, kGreen);
    texturepixels::changedInPlace(*texture, 0, 0, 1, 1);
    image->setPixel(1, 1, kGreen);
    texturepixels::changedInPlace(*texture, 1, 1, 1, 1);
    draw(&uploaded, &green);
    EXPECT_EQ(uploaded, 4);
    EXPECT_EQ(green, 8);
    texture->updateWithImage(Image::createBlank(8, 8, kGreen));
    draw(&uploaded, &green);
    EXPECT_EQ(uploaded, 64);
    EXPECT_EQ(green, 64);
    // Nothing changed: nothing goes up.
    draw(&uploaded, &green);
    EXPECT_EQ(uploaded, 0);
}

// With uploads spread, a picture drawn on its own goes up a frame's share of rows at a time and shows once it is
// all up; a change in place on the way reaches the rows already sent.
TEST(RenderDevice, ASpreadingDeviceSendsABigPictureAShareAFrameAndShowsItWholeOnceUp) {
    REQUIRE_RENDER_DEVICE(shared);
    std::unique_ptr<SDLRenderDevice> device = enginetest::spreadingDevice();
    ASSERT_TRUE(device);
    Renderer& r = device->getRenderer();
    // Two and a half shares, in rows of 2048.
    constexpr int w = 2048, h = 1280;
    RefPtr<Image> image = Image::createBlank(w, h, kRed);
    RefPtr<Texture2D> texture = Texture2D::createWithImage(image);
    texture->setAntiAlias(false);
    // The picture's top left 8 x 8 pixels, drawn over 8 x 8.
    const auto topLeft = [&] {
        EXPECT_TRUE(r.beginOffscreen(Size(8, 8), kClear));
        const Color4B white(255, 255, 255, 255);
        const float u = 8.f / w, v = 8.f / h;
        Vertex quad[4] = {
            {{0, 0}, white, {0, v}}, {{8, 0}, white, {u, v}}, {{0, 8}, white, {0, 0}}, {{8, 8}, white, {u, 0}}};
        r.drawQuad(texture, quad);
        return RefPtr<Image>(r.endOffscreen());
    };
    int shownAt = -1, frame = 0;
    for (; frame < 6 && shownAt < 0; ++frame) {
        device->beginFrame(Color4B(0, 0, 0, 255));
        RefPtr<Image> out = topLeft();
        ASSERT_TRUE(out);
        EXPECT_LE(device->getUploadedPixelCount(), SDLRenderDevice::kPagePixelsPerFrame) << "frame " << frame;
        EXPECT_LE(device->getPagePixelCount(), SDLRenderDevice::kPagePixelsPerFrame) << "frame " << frame;
        if (!near(pixelAt(*out, 4, 4), kClear)) shownAt = frame;
        device->endFrame();
        if (frame == 0) {
            // The rows at the top are up by now; they turn green.
            for (int y = 0; y < 4; ++y) {
                for (int x = 0; x < 8; ++x) image->setPixel(x, y, kGreen);
            }
            texturepixels::changedInPlace(*texture, 0, 0, 8, 4);
        }
    }
    EXPECT_EQ(shownAt, 2) << "shown at once it is all up, in the third frame";
    device->beginFrame(Color4B(0, 0, 0, 255));
    RefPtr<Image> out = topLeft();
    ASSERT_TRUE(out);
    int green = 0, red = 0;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            green += near(pixelAt(*out, x, y), kGreen) ? 1 : 0;
            red += near(pixelAt(*out, x, y), kRed) ? 1 : 0;
        }
    }
    EXPECT_EQ(green, 32) << "the change made on the way shows";
    EXPECT_EQ(red, 32);
    EXPECT_EQ(device->getUploadedPixelCount(), 0) << "all of it was up";
    device->endFrame();
    texture = nullptr;
    device.reset();
    RenderDevice::setShared(shared);
}

// Resident memory of the process, in KB.
static long residentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return 0;
}

TEST(RenderDevice, FramesDrawnOneAfterAnotherHoldNoMemoryOnceShown) {
#if defined(__SANITIZE_ADDRESS__)
    // The address sanitizer keeps every freed block in quarantine for a while, so resident memory grows by
    // what the frames allocate and free, which says nothing of what they hold.
    GTEST_SKIP() << "resident memory is not measurable under the address sanitizer";
#endif
    REQUIRE_RENDER_DEVICE(shared);
    std::unique_ptr<RenderDevice> window = RenderDevice::create(RenderDeviceOptions{});
    ASSERT_TRUE(window);
    RenderDevice* device = window.get();
    RefPtr<Texture2D> texture = solidTexture(kGreen);
    const auto frames = [device, &texture](int count) {
        for (int i = 0; i < count; ++i) {
            device->beginFrame(kClear);
            drawRect(device->getRenderer(), Rect(0, 0, 8, 8), Color4B(255, 255, 255, 255), texture);
            device->endFrame();
        }
    };
    frames(200);
    const long before = residentKb();
    frames(4000);
    // The software driver kept about 5 KB of each frame it was not made to finish: 20 MB here.
    EXPECT_LT(residentKb() - before, 4096);
    window.reset();
    RenderDevice::setShared(shared);
}

TEST(RenderDevice, MapsDesignPointsToWindowPixels) {
    REQUIRE_RENDER_DEVICE(shared);
    std::unique_ptr<RenderDevice> device = deviceOfSize(64, 48);
    ASSERT_TRUE(device);
    EXPECT_EQ(device->getPixelWidth(), 64);
    // Two pixels a point, the design origin 4 pixels right of and 8 above the bottom-left corner.
    device->setDesignToPixels(Vec2(2, 2), Vec2(4, 8));
    device->beginFrame(kBlue);
    drawRect(device->getRenderer(), Rect(0, 0, 10, 5), kRed);
    RefPtr<Image> window = device->readWindowPixels();
    device->endFrame();
    ASSERT_TRUE(window);
    EXPECT_TRUE(near(pixelAt(*window, 5, 9), kRed));
    EXPECT_TRUE(near(pixelAt(*window, 23, 17), kRed));
    EXPECT_TRUE(near(pixelAt(*window, 25, 17), kBlue));
    EXPECT_TRUE(near(pixelAt(*window, 5, 19), kBlue));
    EXPECT_TRUE(near(pixelAt(*window, 3, 9), kBlue));
}

// A device opened and closed beside the shared one, as tests and tools do, leaves the shared one reading back what
// it drew and no more; before, its next target was bound in the other's context and the read overran the picture.
TEST(RenderDevice, ADeviceClosedBesideTheSharedOneLeavesItsReadBackWhole) {
    REQUIRE_RENDER_DEVICE(shared);
    Renderer& r = shared->getRenderer();
    const auto drawnOffscreen = [&r](Color4B colour) {
        if (!r.beginOffscreen(Size(8, 8), kClear)) return RefPtr<Image>();
        drawRect(r, Rect(0, 0, 4, 2), colour);
        return RefPtr<Image>(r.endOffscreen());
    };
    // Its layer is kept as a spare, so the read below makes no texture, which would have made its context current.
    ASSERT_TRUE(drawnOffscreen(kRed));
    for (int round = 0; round < 2; ++round) {
        {
            std::unique_ptr<RenderDevice> other = deviceOfSize(32, 32);
            ASSERT_TRUE(other);
            other->beginFrame(kBlue);
            RefPtr<Image> window = other->readWindowPixels();
            other->endFrame();
            ASSERT_TRUE(window);
            EXPECT_TRUE(near(pixelAt(*window, 4, 4), kBlue));
        }
        RefPtr<Image> out = drawnOffscreen(kGreen);
        ASSERT_TRUE(out);
        ASSERT_EQ(out->getWidth(), 8);
        ASSERT_EQ(out->getHeight(), 8);
        expectPixels(*out, {{0, 0, kGreen}, {3, 1, kGreen}, {4, 0, kClear}, {0, 2, kClear}, {7, 7, kClear}});
    }
}

// Nothing is drawn with depth and masks are layers, so a window holds neither a depth nor a stencil buffer; SDL
// asks for a 16-bit depth buffer unless told, 2 MB at the layout's size.
TEST(RenderDevice, AWindowHoldsNoDepthOrStencilBuffer) {
    REQUIRE_RENDER_DEVICE(shared);
    SDL_GL_ResetAttributes();  // SDL's own choice, as in a fresh process
    std::unique_ptr<RenderDevice> device = deviceOfSize(64, 48);
    ASSERT_TRUE(device);
    device->beginFrame(kBlue);  // the window bound, in its context
    int depth = -1, stencil = -1;
    ASSERT_EQ(SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth), 0) << SDL_GetError();
    ASSERT_EQ(SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil), 0) << SDL_GetError();
    EXPECT_EQ(depth, 0);
    EXPECT_EQ(stencil, 0);
    device->endFrame();
    device.reset();
    RenderDevice::setShared(shared);
}

// A layer given back waits a while for a mask or picture of its size and goes once no frame has taken it for that
// long, while the layers of a mask drawn every frame stay; before, a picture taken once, as a shot is, held its
// window-sized layer to the end.
TEST(RenderDevice, ALayerNoFrameTakesGoesAfterAWhile) {
    REQUIRE_RENDER_DEVICE(shared);
    std::unique_ptr<RenderDevice> made = deviceOfSize(64, 64);
    auto* device = dynamic_cast<SDLRenderDevice*>(made.get());
    if (!device) GTEST_SKIP() << "not the SDL back end";
    Renderer& r = device->getRenderer();
    const auto frames = [device, &r](uint64_t count, bool masked) {
        for (uint64_t i = 0; i < count; ++i) {
            device->beginFrame(kClear);
            if (masked && r.beginMaskStencil(1, Rect(0, 0, 16, 16))) {
                drawRect(r, Rect(0, 0, 16, 16), kRed);
                r.beginMaskContent();
                drawRect(r, Rect(0, 0, 32, 32), kGreen);
                r.endMask(false);
            }
            device->endFrame();
        }
    };
    const int64_t picture = 100 * 50, mask = 2 * 64 * 64;  // a mask's stencil and content, in steps of 64
    ASSERT_TRUE(r.beginOffscreen(Size(100, 50), kClear));
    ASSERT_TRUE(RefPtr<Image>(r.endOffscreen()));
    EXPECT_EQ(device->getSpareLayerPixelCount(), picture);
    frames(SDLRenderDevice::kSpareLayerFrames, true);
    EXPECT_EQ(device->getSpareLayerPixelCount(), picture + mask) << "the picture's layer still waits";
    frames(1, true);
    EXPECT_EQ(device->getSpareLayerPixelCount(), mask);
    frames(SDLRenderDevice::kSpareLayerFrames + 1, false);
    EXPECT_EQ(device->getSpareLayerPixelCount(), 0);
    made.reset();
    RenderDevice::setShared(shared);
}

namespace {
size_t gLargestSDLBlock = 0;
SDL_malloc_func gSDLMalloc = nullptr;
void* measuredSDLMalloc(size_t size) {
    gLargestSDLBlock = std::max(gLargestSDLBlock, size);
    return gSDLMalloc(size);
}
}  // namespace

// SDL reads a target into a copy of its own before it converts it into ours; read in bands, that copy is a band's
// and not a second picture's, and the bands land in order.
TEST(RenderDevice, APictureReadBackHoldsNoSecondCopyOfIt) {
    REQUIRE_RENDER_DEVICE(device);
    Renderer& r = device->getRenderer();
    ASSERT_TRUE(r.beginOffscreen(Size(256, 200), kClear));
    drawRect(r, Rect(0, 0, 256, 130), kRed);
    drawRect(r, Rect(0, 130, 256, 70), kBlue);
    SDL_calloc_func calloc = nullptr;
    SDL_realloc_func realloc = nullptr;
    SDL_free_func free = nullptr;
    SDL_GetMemoryFunctions(&gSDLMalloc, &calloc, &realloc, &free);
    gLargestSDLBlock = 0;
    SDL_SetMemoryFunctions(measuredSDLMalloc, calloc, realloc, free);
    RefPtr<Image> out = r.endOffscreen();
    SDL_SetMemoryFunctions(gSDLMalloc, calloc, realloc, free);
    ASSERT_TRUE(out);
    EXPECT_LE(gLargestSDLBlock, size_t(256) * 4 * 64);
    expectPixels(*out, {{0, 0, kRed}, {255, 129, kRed}, {0, 130, kBlue}, {255, 199, kBlue}, {128, 64, kRed}});
}

// Making a window and its renderer may hide and show it; the program has not been sent away for that, so the
// first events read leave the lifecycle handlers alone (the game would restart its opening movie). Nor does another
// window closed beside it, whose hiding is that window's.
TEST(RenderDevice, ANewWindowTellsOfNoTripToTheBackground) {
    REQUIRE_RENDER_DEVICE(shared);
    // As in a fresh process, where the first window is made before any renderer has chosen its GL profile.
    SDL_GL_ResetAttributes();
    WindowOptions options;
    options.width = 64;
    options.height = 48;
    std::unique_ptr<WindowView> view = WindowView::create(options);
    ASSERT_TRUE(view);
    std::string log;
    Director::getInstance()->setLifecycleHandlers([&] { log += "background "; }, [&] { log += "foreground "; });
    view->pollEvents();
    view->pollEvents();
    EXPECT_EQ(log, "");
    WindowView::create(options).reset();
    view->pollEvents();
    Director::getInstance()->setLifecycleHandlers(nullptr, nullptr);
    EXPECT_EQ(log, "");
}

// A window resized away from the frame's shape shows the whole frame, as large as fits, centred between bars.
TEST(WindowView, AKeptAspectFitsTheFrameWholeAndCentresIt) {
    struct Case {
        Size window;
        float scale, x, y;
    } cases[] = {
        {{750, 1334}, 1, 0, 0},     // unchanged
        {{750, 2000}, 1, 0, 333},   // taller: bars above and below
        {{1500, 1334}, 1, 375, 0},  // wider: bars left and right
        {{375, 667}, 0.5f, 0, 0},   // smaller, same shape
        {{1080, 2340}, 1.44f, 0, 209.52f},
    };
    for (const Case& c : cases) {
        const Letterbox box = fitFrame(Size(750, 1334), c.window);
        EXPECT_NEAR(box.scale, c.scale, 1e-4) << c.window.width << "x" << c.window.height;
        EXPECT_NEAR(box.offset.x, c.x, 0.01) << c.window.width << "x" << c.window.height;
        EXPECT_NEAR(box.offset.y, c.y, 0.01) << c.window.width << "x" << c.window.height;
    }
    EXPECT_EQ(fitFrame(Size(0, 0), Size(100, 100)).scale, 1);
}
