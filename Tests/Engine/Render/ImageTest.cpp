/*
 * Builds small pictures in memory, encodes them as PNG or JPEG and decodes them again, checking
 * pixels, header bytes and refusals. Bad input is held to one contract throughout: a null image
 * and exactly one log line, counted by a capture that is opened just before the decoding. Valid
 * files are made first and then cut, damaged or patched, so a refusal can be put down to that one
 * change.
 */
#include "Engine/Render/Image.h"

#include <SDL2/SDL_image.h>

#include "Engine/Platform/TempDir.h"
#include "Engine/Render/PictureLimits.h"
#include "RenderTestSupport.h"

using namespace engine;

namespace {

// Width and height differ, so swapping them would show, and one corner pixel differs in colour and
// alpha, so a flip or a lost alpha would too.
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

// The colour type in the header says whether the file carries alpha (6) or colours alone (2).
TEST(Image, APngWithoutAlphaKeepsTheColoursAlone) {
    RefPtr<Image> image = sample();
    // 8 + 4 + 4 + 4 + 4 + 1 = 25, counted from 0.
    constexpr size_t COLOUR_TYPE = 25;  // 8 signature bytes, the chunk's length and name, width, height, depth
    std::vector<uint8_t> rgba = image->encodePNG(), rgb = image->encodePNG(false);
    ASSERT_GT(rgb.size(), COLOUR_TYPE);
    EXPECT_EQ(rgba[COLOUR_TYPE], 6);
    EXPECT_EQ(rgb[COLOUR_TYPE], 2);
    EXPECT_EQ(rgb, image->encodePNG(false));
    RefPtr<Image> back = Image::createWithData(rgb.data(), rgb.size());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getPixel(0, 0), Color4B(10, 20, 30, 255));
    EXPECT_EQ(back->getPixel(2, 1), Color4B(200, 100, 50, 255)) << "the colour stays, opaque";
}

TEST(Image, CorruptInputGivesNoImageAndOneLogLine) {
    std::vector<uint8_t> png = sample()->encodePNG();
    std::vector<uint8_t> cut(png.begin(), png.begin() + long(png.size() / 2));
    std::vector<uint8_t> damaged = png;
    // The signature and header chunk, 33 bytes, stay whole, so the damage lies past the header.
    // With the 12-byte end chunk a PNG holds at least 45 bytes, so the subtraction cannot wrap.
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
        // A new capture for each case, so that lines of an earlier one are not counted.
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
    // The surface borrows the image's pixels without copying them, so the image has to outlive it.
    // A row is 16 pixels of 4 bytes, hence the pitch of 64.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(flat->getData().data(), 16, 16, 32, 64, SDL_PIXELFORMAT_ABGR8888);
    testing_support::TempDir dir;
    std::string path = dir / "flat.jpg";
    ASSERT_EQ(IMG_SaveJPG(surface, path.c_str(), 90), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
    RefPtr<Image> back = Image::createWithFile(path);
    ASSERT_TRUE(back);
    // JPEG is lossy, so the colour may be off by a little; a pixel in the middle is compared.
    EXPECT_TRUE(enginetest::near(back->getPixel(8, 8), Color4B(200, 40, 40, 255), 6));
}

// A file that says it holds more pixels than any picture of the game is refused before it is decoded, like a
// corrupt one; the largest allowed still decodes.
TEST(Image, APictureLargerThanAnyOfTheGameIsRefusedBeforeDecoding) {
    const struct {
        int width, height;
        bool decodes;
    } cases[] = {
        {int(MAX_PICTURE_SIDE), 1, true},
        {int(MAX_PICTURE_SIDE) + 1, 1, false},
        {4097, 4096, false},
    };
    for (const auto& c : cases) {
        // Encoded before the capture opens, so only what decoding logs is counted.
        std::vector<uint8_t> png = Image::createBlank(c.width, c.height, Color4B(1, 2, 3, 255))->encodePNG();
        ASSERT_FALSE(png.empty());
        enginetest::LogCapture logs;
        RefPtr<Image> back = Image::createWithData(png.data(), png.size(), "large");
        EXPECT_EQ(back != nullptr, c.decodes) << c.width << "x" << c.height;
        if (!c.decodes) {
            EXPECT_EQ(logs.lines.size(), 1u);
        }
    }
    // A JPEG's size is read from its frame header: one that claims 60000 on a side is no picture.
    RefPtr<Image> flat = Image::createBlank(16, 16, Color4B(200, 40, 40, 255));
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(flat->getData().data(), 16, 16, 32, 64, SDL_PIXELFORMAT_ABGR8888);
    std::vector<uint8_t> jpeg(1 << 16);
    SDL_RWops* out = SDL_RWFromMem(jpeg.data(), int(jpeg.size()));
    // The 0 keeps the stream open after saving: its position, read next, is the length of the
    // JPEG, and the rest of the buffer is cut off.
    ASSERT_EQ(IMG_SaveJPG_RW(surface, out, 0, 90), 0) << IMG_GetError();
    jpeg.resize(size_t(SDL_RWtell(out)));
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    // The untouched file decodes, so the refusal below comes from the patched size alone.
    ASSERT_TRUE(Image::createWithData(jpeg.data(), jpeg.size(), "jpeg"));
    // Starts after the two-byte start marker and hops from segment to segment. A segment's length
    // counts its own two bytes but not its marker's: a length of 16 moves on by 18.
    size_t frame = 2;
    while (frame + 9 < jpeg.size() && !(jpeg[frame + 1] >= 0xc0 && jpeg[frame + 1] <= 0xc2))
        frame += 2 + size_t(jpeg[frame + 2] << 8 | jpeg[frame + 3]);
    ASSERT_LT(frame + 9, jpeg.size());
    // Height and width follow the marker, length and precision, at 5 and 7. 0xea60 is 234 * 256 +
    // 96 = 60000.
    for (size_t at : {frame + 5, frame + 7}) jpeg[at] = 0xea, jpeg[at + 1] = 0x60;
    enginetest::LogCapture logs;
    EXPECT_EQ(Image::createWithData(jpeg.data(), jpeg.size(), "jpeg"), nullptr);
    ASSERT_EQ(logs.lines.size(), 1u);
    // The size in the message shows that the header was read and refused for what it claims.
    EXPECT_NE(logs.lines[0].find("60000x60000"), std::string::npos) << logs.lines[0];
}
