#include "Engine/Render/Image.h"

#include <SDL2/SDL_image.h>

#include "RenderTestSupport.h"

using namespace engine;

namespace {

RefPtr<Image> sample() {
    RefPtr<Image> image = Image::createBlank(3, 2, Color4B(10, 20, 30, 255));
    image->setPixel(2, 1, Color4B(200, 100, 50, 128));
    return image;
}

}  // namespace

TEST(Image, PngRoundTripKeepsEveryPixelAndGivesTheSameBytesTwice) {
    RefPtr<Image> image = sample();
    std::vector<uint8_t> first = image->encodePNG(), second = image->encodePNG();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
    RefPtr<Image> back = Image::createWithData(first.data(), first.size());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getWidth(), 3);
    EXPECT_EQ(back->getHeight(), 2);
    EXPECT_EQ(back->getData(), image->getData());
}

TEST(Image, CorruptInputGivesNoImageAndOneLogLine) {
    std::vector<uint8_t> png = sample()->encodePNG();
    std::vector<uint8_t> cut(png.begin(), png.begin() + long(png.size() / 2));
    std::vector<uint8_t> damaged = png;
    for (size_t i = 40; i < damaged.size() - 12; ++i) damaged[i] ^= 0x5a;  // keeps the end chunk
    const uint8_t jpegHead[] = {0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0};
    const std::string text = "not a picture at all";
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"truncated PNG", cut},
        {"damaged PNG", damaged},
        {"truncated JPEG", std::vector<uint8_t>(std::begin(jpegHead), std::end(jpegHead))},
        {"text", std::vector<uint8_t>(text.begin(), text.end())},
        {"empty", {}},
    };
    for (const Case& c : cases) {
        enginetest::LogCapture logs;
        EXPECT_EQ(Image::createWithData(c.bytes.data(), c.bytes.size(), c.what), nullptr) << c.what;
        EXPECT_EQ(logs.lines.size(), 1u) << c.what;
    }
    enginetest::LogCapture logs;
    EXPECT_EQ(Image::createWithFile("/nonexistent/picture.png"), nullptr);
    EXPECT_EQ(logs.lines.size(), 1u);
}

TEST(Image, DecodesJpeg) {
    // A JPEG written by the system's encoder from a flat picture decodes to about the same colour.
    RefPtr<Image> flat = Image::createBlank(16, 16, Color4B(200, 40, 40, 255));
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(flat->getData().data(), 16, 16, 32, 64, SDL_PIXELFORMAT_ABGR8888);
    std::string path = testing::TempDir() + "flat.jpg";
    ASSERT_EQ(IMG_SaveJPG(surface, path.c_str(), 90), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
    RefPtr<Image> back = Image::createWithFile(path);
    ASSERT_TRUE(back);
    EXPECT_TRUE(enginetest::near(back->getPixel(8, 8), Color4B(200, 40, 40, 255), 6));
}
