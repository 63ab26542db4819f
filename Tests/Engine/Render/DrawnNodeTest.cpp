// Sprites, nine-slice sprites, colour layers, clipping and render textures, drawn offscreen and
// checked on a few pixels.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "Engine/Core/Director.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/View.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Platform/TempDir.h"
#include "Engine/Render/ClippingNode.h"
#include "Engine/Render/LayerColor.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/Scale9Sprite.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Render/TexturePixels.h"
#include "RenderTestSupport.h"

using namespace engine;
using enginetest::near;
using enginetest::pixelAt;

namespace {

// Opaque black is the default background in drawn(), so a pixel nothing covered reads as kBlack.
// kClear differs from it by alpha alone.
const Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255},
    kClear{0, 0, 0, 0}, kBlack{0, 0, 0, 255};

// Left half red, right half green; the top row blue.
RefPtr<Texture2D> quartered() {
    RefPtr<Image> image = Image::createBlank(4, 4, kRed);
    for (int y = 0; y < 4; ++y) {
        image->setPixel(2, y, kGreen);
        image->setPixel(3, y, kGreen);
    }
    // Painted last, so it overwrites both the red and the green columns. Image rows count down
    // from the top while nodes and pixelAt count up from the bottom, so at scale 10 this row 0 is
    // found at y 30 to 40.
    for (int x = 0; x < 4; ++x) image->setPixel(x, 0, kBlue);
    RefPtr<Texture2D> texture = Texture2D::createWithImage(image);
    // Without smoothing each texel scales up to one flat block with hard edges, so a sample inside
    // a block reads that texel's own colour and not a blend with its neighbour.
    texture->setAntiAlias(false);
    return texture;
}

// Renders the node alone into a fresh w by h target and reads it back, one unit to a pixel with
// the origin at the bottom left. A failed render is recorded as a test failure but does not stop
// the test, so the pixel checks after it still run.
RefPtr<Image> drawn(Node* node, int w, int h, Color4B clear = kBlack) {
    RefPtr<RenderTexture> target = RenderTexture::create(w, h);
    target->setClearColor(clear);
    EXPECT_TRUE(target->render(node));
    return target->newImage();
}

// With the anchor at the bottom-left corner, position is where the sprite starts and scale grows
// it right and up only. A 4-pixel texture placed at x 40 with scale 10 therefore covers x 40 to
// 80. Returns the sprite it was given so the call can sit inside addChild.
Sprite* placed(Sprite* sprite, float x, float y, float scale = 1) {
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setPosition(x, y);
    sprite->setScale(scale);
    return sprite;
}

}  // namespace

TEST(Sprite, DrawsItsRectFlippedTintedAndFaded) {
    REQUIRE_RENDER_DEVICE(device);
    RefPtr<Texture2D> texture = quartered();
    RefPtr<Node> root = Node::create();
    root->addChild(placed(Sprite::createWithTexture(texture), 0, 0, 10));  // 40x40 at the origin
    Sprite* flipped = placed(Sprite::createWithTexture(texture), 40, 0, 10);
    // The mirroring happens inside the sprite's own box, which stays at x 40 to 80: green now
    // fills 40 to 60 and red 60 to 80.
    flipped->setFlippedX(true);
    root->addChild(flipped);
    // The rectangle is in texture pixels counted from the top left. Starting at column 2 and row 1
    // leaves out the red half and the blue row, and the result covers x 80 to 100 and y 0 to 30.
    Sprite* cut = placed(Sprite::createWithTexture(texture, Rect(2, 1, 2, 3)), 80, 0, 10);  // green only
    // A tint multiplies channel by channel: green (0, 255, 0) times red (255, 0, 0) leaves zero in
    // all three.
    cut->setColor(Color3B{255, 0, 0});
    root->addChild(cut);
    Sprite* faded = placed(Sprite::createWithTexture(texture), 120, 0, 10);
    faded->setOpacity(128);
    root->addChild(faded);

    // Four slots of 40 pixels, one for each sprite, so no sprite overlaps another's samples.
    RefPtr<Image> out = drawn(root, 160, 40);
    EXPECT_TRUE(near(pixelAt(*out, 5, 5), kRed));
    EXPECT_TRUE(near(pixelAt(*out, 35, 5), kGreen));
    EXPECT_TRUE(near(pixelAt(*out, 5, 35), kBlue)) << "the picture's top row lands at the top";
    EXPECT_TRUE(near(pixelAt(*out, 45, 5), kGreen)) << "flipped";
    EXPECT_TRUE(near(pixelAt(*out, 75, 5), kRed)) << "flipped";
    // The content size is that of the cut rectangle, before the scale of 10.
    EXPECT_EQ(cut->getContentSize(), Size(2, 3));
    EXPECT_TRUE(near(pixelAt(*out, 85, 5), kBlack)) << "green tinted red is black";
    // Red 255 at opacity 128 gives 255 * 128 / 255 = 128 over black. The tolerance of 4 leaves
    // room for rounding in the blend.
    EXPECT_TRUE(near(pixelAt(*out, 125, 5), Color4B(128, 0, 0, 255), 4)) << "half faded over black";
}

TEST(Sprite, FramesPlaceTheirTrimmedPictureInTheUntrimmedBox) {
    REQUIRE_RENDER_DEVICE(device);
    RefPtr<Texture2D> texture = quartered();
    // The green right half, trimmed out of a 4x4 canvas where it sat on the right.
    RefPtr<SpriteFrame> frame = SpriteFrame::create(texture, Rect(2, 1, 2, 3), false, Vec2(1, -0.5f), Size(4, 4));
    // The offset runs from the centre of the canvas to the centre of the trimmed picture, y up:
    // (2, 2) + (1, -0.5) = (3, 1.5). A 2x3 picture centred there spans x 2 to 4 and y 0 to 3,
    // which at scale 10 is x 20 to 40 and y 0 to 30. The samples below fall left of it, inside it
    // and above it.
    Sprite* sprite = placed(Sprite::createWithSpriteFrame(frame), 0, 0, 10);
    // The size is the untrimmed canvas, not the 2x3 picture, so anchoring and layout do not shift
    // with how much was trimmed.
    EXPECT_EQ(sprite->getContentSize(), Size(4, 4));
    EXPECT_TRUE(sprite->isFrameDisplayed(frame));
    RefPtr<Image> out = drawn(sprite, 40, 40);
    EXPECT_TRUE(near(pixelAt(*out, 5, 5), kBlack));
    EXPECT_TRUE(near(pixelAt(*out, 25, 5), kGreen));
    EXPECT_TRUE(near(pixelAt(*out, 25, 35), kBlack)) << "trimmed top row";

    // A picture or frame name that cannot be found gives null, not an empty sprite, so callers
    // have to check before they use the result.
    EXPECT_EQ(Sprite::create("no/such/picture.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("no_such_frame.png"), nullptr);
}

TEST(Sprite, ThreeHundredSpritesOfOneAtlasAreOneDrawCall) {
    REQUIRE_RENDER_DEVICE(device);
    RefPtr<Texture2D> atlas = quartered();
    RefPtr<Node> root = Node::create();
    for (int i = 0; i < 300; ++i) {
        // Alternates between the left and right half of the one texture, so neighbouring sprites
        // differ in texture coordinates but not in texture.
        Sprite* sprite = Sprite::createWithTexture(atlas, Rect(float(i % 2) * 2, 0, 2, 4));
        int row = i / 30;
        sprite->setPosition(float(i % 30) * 10, float(row) * 10);
        // Each sprite gets its own angle as well as its own place, so the batch has to carry
        // transformed vertices; a transform set per draw would split it.
        sprite->setRotation(float(i));
        root->addChild(sprite);
    }
    Renderer& renderer = device->getRenderer();
    device->beginFrame(kBlack);
    root->visit(renderer, AffineTransform::identity(), 255);
    // Batched triangles may still be waiting, so the count is read only after the flush.
    renderer.flush();
    EXPECT_EQ(renderer.getDrawCallCount(), 1);
}

TEST(Scale9Sprite, KeepsCornersAndStretchesTheMiddle) {
    REQUIRE_RENDER_DEVICE(device);
    // 30x30: a 10-pixel red frame around a green centre.
    RefPtr<Image> image = Image::createBlank(30, 30, kRed);
    // Columns and rows 10 to 19 turn green, matching the cap insets Rect(10, 10, 10, 10) given
    // below.
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 20; ++x) image->setPixel(x, y, kGreen);
    RefPtr<Texture2D> texture = Texture2D::createWithImage(image);
    texture->setAntiAlias(false);
    Scale9Sprite* panel =
        Scale9Sprite::createWithSpriteFrame(SpriteFrame::create(texture, Rect(0, 0, 30, 30)), Rect(10, 10, 10, 10));
    panel->setAnchorPoint(Vec2(0, 0));
    // With caps of 10 on every side, 100x50 leaves 100 - 20 = 80 by 50 - 20 = 30 for the centre.
    panel->setPreferredSize(Size(100, 50));
    std::vector<Scale9Sprite::Slice> slices = panel->getSlices();
    // Stops the test here on a wrong count, since the lines below index up to slice 8.
    ASSERT_EQ(slices.size(), 9u);
    // Slices run left to right and top to bottom: 0 is the top left, 4 the centre, 8 the bottom
    // right. Content rectangles count y from the bottom, so the top row starts at 50 - 10 = 40,
    // while texture rectangles count it from the top, which puts slice 8 at (20, 20).
    EXPECT_EQ(slices[0].content, Rect(0, 40, 10, 10)) << "top-left corner keeps its size";
    EXPECT_EQ(slices[4].content, Rect(10, 10, 80, 30)) << "the centre takes the rest";
    EXPECT_EQ(slices[8].texture, Rect(20, 20, 10, 10));

    RefPtr<Image> out = drawn(panel, 100, 50);
    EXPECT_TRUE(near(pixelAt(*out, 5, 5), kRed));
    EXPECT_TRUE(near(pixelAt(*out, 50, 25), kGreen));
    // In the top edge, y 40 to 50, which stretches sideways only and so stays red. The next sample
    // does the same for the right edge, x 90 to 100.
    EXPECT_TRUE(near(pixelAt(*out, 50, 45), kRed));
    EXPECT_TRUE(near(pixelAt(*out, 94, 25), kRed));

    // Smaller than its caps, the caps shrink together and nothing is drawn twice.
    panel->setPreferredSize(Size(10, 10));
    // Two caps of 10 need 20 where only 10 is available. At full size they would overlap or stick
    // out, so each slice has to stay within 0 to 10 across.
    for (const auto& slice : panel->getSlices()) {
        EXPECT_GE(slice.content.getMinX(), 0);
        EXPECT_LE(slice.content.getMaxX(), 10);
    }
}

TEST(LayerColor, FillsItsSizeFromTheBottomLeft) {
    REQUIRE_RENDER_DEVICE(device);
    RefPtr<LayerColor> layer = LayerColor::create(Color4B(0, 0, 255, 255), 20, 10);
    // The position is the layer's bottom-left corner, not its centre, so 20x10 covers x 10 to 30
    // and y 10 to 20. The two black samples lie just left of that and just above it.
    layer->setPosition(10, 10);
    RefPtr<Image> out = drawn(layer, 40, 40);
    EXPECT_TRUE(near(pixelAt(*out, 15, 15), kBlue));
    EXPECT_TRUE(near(pixelAt(*out, 5, 15), kBlack));
    EXPECT_TRUE(near(pixelAt(*out, 15, 25), kBlack));
    // Opacity applies on top of the layer's own colour: at zero the same node leaves the
    // background untouched.
    layer->setOpacity(0);
    out = drawn(layer, 40, 40);
    EXPECT_TRUE(near(pixelAt(*out, 15, 15), kBlack));
}

TEST(ClippingNode, StencilSpritesCutByAlphaScaledAndInverted) {
    REQUIRE_RENDER_DEVICE(device);
    // A 2x1 stencil: left pixel alpha 100 (below half), right pixel alpha 200.
    RefPtr<Image> mask = Image::createBlank(2, 1, Color4B(255, 255, 255, 100));
    // As fractions the two alphas are 100 / 255 = 0.39 and 200 / 255 = 0.78, on either side of the
    // 0.5 threshold used below.
    mask->setPixel(1, 0, Color4B(255, 255, 255, 200));
    RefPtr<Texture2D> maskTexture = Texture2D::createWithImage(mask);
    maskTexture->setAntiAlias(false);
    // The colours expected over the stencil's left pixel, over its right pixel and beyond its box.
    struct Case {
        float threshold;
        bool inverted;
        Color4B left, right, outside;
    };
    // At 0.5 only the right pixel lets content through, and inverting swaps every area, the one
    // outside the stencil included. A threshold of 1 is a special case: it turns the alpha test
    // off, since compared literally neither 0.39 nor 0.78 would pass. At 0 both pixels pass by the
    // comparison itself.
    const Case cases[] = {
        {0.5f, false, kBlack, kRed, kBlack},
        {0.5f, true, kRed, kBlack, kRed},
        {1.0f, false, kRed, kRed, kBlack},  // the whole shape
        {0.0f, false, kRed, kRed, kBlack},
    };
    for (const Case& c : cases) {
        Sprite* stencil = Sprite::createWithTexture(maskTexture);
        stencil->setAnchorPoint(Vec2(0, 0));
        stencil->setScale(20);  // 40x20
        RefPtr<ClippingNode> clip = ClippingNode::create(stencil);
        clip->setAlphaThreshold(c.threshold);
        clip->setInverted(c.inverted);
        // The content is 20 wider than the 40-wide stencil, so x 40 to 60 shows what happens
        // outside the mask.
        clip->addChild(LayerColor::create(kRed, 60, 20));
        RefPtr<Image> out = drawn(clip, 60, 20);
        EXPECT_TRUE(near(pixelAt(*out, 10, 10), c.left)) << c.threshold << " " << c.inverted;
        EXPECT_TRUE(near(pixelAt(*out, 30, 10), c.right)) << c.threshold << " " << c.inverted;
        EXPECT_TRUE(near(pixelAt(*out, 50, 10), c.outside)) << c.threshold << " " << c.inverted;
    }
}

TEST(ClippingNode, AStencilReadFromAFileKeepsNoPixelsOnceItsMaskIsUp) {
    // The picture's own copy is sent up and its pixels let go; the mask is made from them read again, and they go
    // once more, unless the picture stays in memory twice for as long as it is drawn.
    REQUIRE_RENDER_DEVICE(device);
    testing_support::TempDir folder;
    const std::string file = folder.path() + "mask.png";
    RefPtr<Image> mask = Image::createBlank(2, 1, Color4B(255, 255, 255, 100));
    mask->setPixel(1, 0, Color4B(255, 255, 255, 200));
    ASSERT_TRUE(mask->saveToFile(file));
    // The texture is built from the file just written, so the pixels it starts with and those read
    // again later come from the same source.
    RefPtr<Texture2D> texture = Texture2D::createWithImage(Image::createWithFile(file));
    texture->setAntiAlias(false);
    // Records where the pixels can be read again. That is what allows them to be let go after
    // upload and still be there for building a mask.
    texturepixels::markFromFile(texture, file);
    AutoreleasePool::shared().drain();  // the texture alone holds the picture
    // The second round uses a new clip and stencil on the same texture, whose pixels are already
    // gone by then, so the mask has to be made from the file again and those pixels dropped again.
    for (int round = 0; round < 2; ++round) {
        Sprite* stencil = placed(Sprite::createWithTexture(texture), 0, 0, 20);  // 40x20
        RefPtr<ClippingNode> clip = ClippingNode::create(stencil);
        clip->setAlphaThreshold(0.5f);
        clip->addChild(LayerColor::create(kRed, 60, 20));
        RefPtr<Image> out = drawn(clip, 60, 20);
        EXPECT_TRUE(near(pixelAt(*out, 10, 10), kBlack)) << round;
        EXPECT_TRUE(near(pixelAt(*out, 30, 10), kRed)) << round;
        EXPECT_TRUE(texture->getImage()->getData().empty()) << "drawn " << round + 1 << " times";
    }
    // Ends the texture's tie to the file while the temporary folder is still in scope.
    texturepixels::forget(texture);
}

// An inverted mask in the middle of its content: the layers cover the stencil's box alone, so the content around
// it is drawn apart, and a half-clear content shows once everywhere, seams included, even off whole pixels.
TEST(ClippingNode, InvertedMaskShowsItsContentOnceAroundTheStencilBox) {
    REQUIRE_RENDER_DEVICE(device);
    LayerColor* stencil = LayerColor::create(kWhite, 10, 6);
    // The stencil spans x 10.7 to 20.7. Column 10 has its centre at 10.5, outside the stencil, yet
    // the box rounded out to whole pixels includes it, so that column has to be filled from inside
    // the box.
    stencil->setPosition(10.7f, 7.25f);  // its box takes pixel column 10, which the stencil leaves out
    RefPtr<ClippingNode> clip = ClippingNode::create(stencil);
    clip->setInverted(true);
    clip->addChild(LayerColor::create(Color4B(255, 0, 0, 128), 40, 20));
    RefPtr<Image> out = drawn(clip, 40, 20);
    // Half-clear red shows how often a pixel was painted: once gives 128, twice about 128 + 128 *
    // 127 / 255 = 192, and a gap 0. Both errors are far outside the tolerance of 4.
    const Color4B once(128, 0, 0, 255);
    // The first four points lie left, right, below and above, well clear of the box. The last
    // three sit on the seams: column 9 just outside the box, column 10 inside the box but not the
    // stencil, and column 21 just past the right edge.
    for (auto [x, y] : {std::pair{5, 10}, {35, 10}, {15, 2}, {15, 18}, {9, 10}, {10, 10}, {21, 10}}) {
        EXPECT_TRUE(near(pixelAt(*out, x, y), once, 4)) << x << "," << y;
    }
    EXPECT_TRUE(near(pixelAt(*out, 15, 10), kBlack)) << "inside the stencil";
}

// A renderer without layers: masks fall back to the stencil's box.
class ClipRecorder : public Renderer {
public:
    // Rectangles in world space, in the order pushed. Pops are not recorded, so a finished visit
    // still shows each clip it used.
    std::vector<Rect> clips;
    int triangles = 0;
    void drawTriangles(Texture2D*, const Vertex*, int, const uint16_t*, int count, BlendMode) override {
        // The count is of indices, three to a triangle, so a plain rectangle adds 2.
        triangles += count / 3;
    }
    void pushClipRect(const Rect& world) override { clips.push_back(world); }
    void popClipRect() override {}
    void flush() override {}
    int getDrawCallCount() const override { return 0; }
};

TEST(ClippingNode, WithoutLayersClipsToTheStencilBox) {
    LayerColor* stencil = LayerColor::create(kWhite, 20, 10);
    stencil->setPosition(5, 5);
    RefPtr<ClippingNode> clip = ClippingNode::create(stencil);
    clip->setPosition(100, 0);
    clip->addChild(LayerColor::create(kRed, 60, 60));
    ClipRecorder recorder;
    // The visit goes straight to the recorder, so this test needs no render device. The identity
    // transform makes world space the clip's parent space.
    clip->visit(recorder, AffineTransform::identity(), 255);
    ASSERT_EQ(recorder.clips.size(), 1u);
    // The stencil's own position is added to the clip's: (100, 0) + (5, 5) = (105, 5), with the
    // 20x10 size unchanged.
    EXPECT_EQ(recorder.clips[0], Rect(105, 5, 20, 10));
    EXPECT_EQ(recorder.triangles, 2) << "only the content is drawn, never the stencil";
}

TEST(ClippingNode, RectangleClipsInItsOwnSpace) {
    REQUIRE_RENDER_DEVICE(device);
    RefPtr<ClippingRectangleNode> clip = ClippingRectangleNode::create(Rect(0, 0, 10, 10));
    clip->setPosition(10, 10);
    // The rectangle follows the node's transform: 0 to 10 doubled and moved by 10 becomes 10 to 30
    // on screen, so 29 is inside and 31 outside. The 100x100 content reaches far past that, so
    // only the clip can end it there.
    clip->setScale(2);
    clip->addChild(LayerColor::create(kGreen, 100, 100));
    RefPtr<Image> out = drawn(clip, 40, 40);
    EXPECT_TRUE(near(pixelAt(*out, 15, 15), kGreen));
    EXPECT_TRUE(near(pixelAt(*out, 29, 29), kGreen));
    EXPECT_TRUE(near(pixelAt(*out, 31, 31), kBlack));
    EXPECT_TRUE(near(pixelAt(*out, 5, 5), kBlack));
    // With clipping off the same content shows at (35, 35), beyond the old edge at 30.
    clip->setClippingEnabled(false);
    out = drawn(clip, 40, 40);
    EXPECT_TRUE(near(pixelAt(*out, 35, 35), kGreen));
}

TEST(RenderTexture, WritesTheSamePngTwiceAndCapturesTheRunningScene) {
    REQUIRE_RENDER_DEVICE(device);
    RefPtr<Node> card = Node::create();
    card->addChild(LayerColor::create(Color4B(250, 200, 40, 255), 30, 20));
    Sprite* sprite = placed(Sprite::createWithTexture(quartered()), 5, 5, 3);
    // The turn puts the sprite's edges across the pixel grid, so the byte comparison covers
    // slanted edges as well as flat areas.
    sprite->setRotation(30);
    card->addChild(sprite);

    testing_support::TempDir folder;
    const std::string dir = folder.path();
    // Reads the whole file as raw bytes. A file that cannot be opened gives an empty vector, not
    // an error.
    auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    std::vector<std::vector<char>> files;
    for (int round = 0; round < 2; ++round) {
        // A new target each round, so equal files mean that both drawing and encoding repeat
        // exactly. At 40x30 it is larger than the 30x20 layer, which leaves an uncovered margin
        // for the transparency check.
        RefPtr<RenderTexture> target = RenderTexture::create(40, 30);
        ASSERT_TRUE(target->render(card));
        std::string path = dir + "card" + std::to_string(round) + ".png";
        ASSERT_TRUE(target->saveToFile(path));
        files.push_back(read(path));
    }
    // Two unreadable files would compare equal, so emptiness is ruled out first.
    ASSERT_FALSE(files[0].empty());
    EXPECT_EQ(files[0], files[1]);
    RefPtr<Image> back = Image::createWithFile(dir + "card0.png");
    ASSERT_TRUE(back);
    // Clear of the turned sprite: its 12x12 square reaches at most about 17 from its corner at (5,
    // 5), so no further than x 22.
    EXPECT_TRUE(near(pixelAt(*back, 28, 18), Color4B(250, 200, 40, 255)));
    EXPECT_TRUE(near(pixelAt(*back, 35, 25), kClear)) << "the picture keeps its transparency";

    Director* director = Director::getInstance();
    director->setView(std::make_unique<HeadlessView>(Size(60, 40)));
    // The design size equals the view size, so one scene unit is one pixel in the capture.
    director->getView()->setDesignResolutionSize(60, 40, ResolutionPolicy::ShowAll);
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(kBlue, 10, 10));
    director->runWithScene(scene);
    // The scene has to go through a frame before the screen is captured.
    director->stepFrame(1.f / 60, false);
    RefPtr<Image> screen = RenderTexture::captureScreen();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->getWidth(), 60);
    EXPECT_TRUE(near(pixelAt(*screen, 5, 5), kBlue));
    EXPECT_TRUE(near(pixelAt(*screen, 30, 30), kBlack));
    // The director is shared by the whole process, so the scene and the headless view are cleared
    // before other tests use it.
    director->reset();
}
