#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "Engine/Base/MissLog.h"
#include "Engine/Core/MainQueue.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Render/TextureCache.h"
#include "RenderTestSupport.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const char* kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
        <key>cell_a.png</key>
        <dict>
            <key>frame</key><string>{{2,2},{4,3}}</string>
            <key>offset</key><string>{0,0}</string>
            <key>rotated</key><false/>
            <key>sourceColorRect</key><string>{{1,0},{4,3}}</string>
            <key>sourceSize</key><string>{6,5}</string>
        </dict>
        <key>cell_b.png</key>
        <dict>
            <key>frame</key><string>{{8,2},{4,4}}</string>
            <key>offset</key><string>{0,0}</string>
            <key>rotated</key><false/>
            <key>sourceColorRect</key><string>{{0,0},{4,4}}</string>
            <key>sourceSize</key><string>{4,4}</string>
        </dict>
    </dict>
    <key>metadata</key>
    <dict>
        <key>format</key><integer>2</integer>
        <key>size</key><string>{16,8}</string>
        <key>textureFileName</key><string>sheet.png</string>
    </dict>
</dict>
</plist>
)";

// A folder of pictures and sheets on the search path, removed again afterwards.
class CacheTest : public testing::Test {
protected:
    void SetUp() override {
        // Tests run side by side, each in its own process with its own folder.
        dir_ = fs::path(testing::TempDir()) / ("render_cache_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "ui");
        savedPaths_ = FileUtils::getInstance().getSearchPaths();
        FileUtils::getInstance().setSearchPaths({dir_.string() + "/"});
        RefPtr<Image> atlas = Image::createBlank(16, 8, Color4B(0, 0, 255, 255));
        ASSERT_TRUE(atlas->saveToFile((dir_ / "ui/sheet.png").string()));
        write("ui/sheet.plist", kSheet);
        MissLog::clear();
    }
    void TearDown() override {
        SpriteFrameCache::getInstance().removeSpriteFrames();
        TextureCache::getInstance().removeAllTextures();
        FileUtils::getInstance().setSearchPaths(savedPaths_);
        AutoreleasePool::shared().drain();
        fs::remove_all(dir_);
        MissLog::clear();
    }
    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }

    fs::path dir_;
    std::vector<std::string> savedPaths_;
};

}  // namespace

TEST_F(CacheTest, TexturesAreSharedByNameAndSweptWhenUnused) {
    TextureCache& cache = TextureCache::getInstance();
    Texture2D* first = cache.addImage("ui/sheet.png");
    ASSERT_TRUE(first);
    EXPECT_EQ(cache.addImage("ui/sheet.png"), first);
    EXPECT_EQ(cache.getTextureForKey("ui/sheet.png"), first);
    EXPECT_EQ(first->getPixelsWide(), 16);

    RefPtr<Texture2D> held = cache.addImage(Image::createBlank(2, 2), "made");
    EXPECT_EQ(cache.addImage(Image::createBlank(4, 4), "made"), held.get()) << "a key keeps its first picture";
    AutoreleasePool::shared().drain();
    cache.removeUnusedTextures();
    EXPECT_FALSE(cache.hasTexture("ui/sheet.png"));
    EXPECT_TRUE(cache.hasTexture("made"));
    cache.removeTextureForKey("made");
    EXPECT_EQ(cache.getTextureCount(), 0u);
    EXPECT_EQ(held->getReferenceCount(), 1u) << "the texture outlives the cache entry while held";
}

TEST_F(CacheTest, MissingOrBrokenPicturesGiveNullAndAreRecorded) {
    std::vector<uint8_t> png = Image::createBlank(8, 8, Color4B(1, 2, 3, 255))->encodePNG();
    write("cut.png", std::string(png.begin(), png.begin() + long(png.size() / 2)));
    for (const char* name : {"nowhere.png", "cut.png"}) {
        enginetest::LogCapture logs;
        EXPECT_EQ(TextureCache::getInstance().addImage(name), nullptr) << name;
        EXPECT_EQ(logs.lines.size(), 1u) << name;
    }
    std::vector<Miss> misses = MissLog::all();
    ASSERT_EQ(misses.size(), 1u) << "a broken picture is not missing";
    EXPECT_EQ(misses[0].kind, "texture");
    EXPECT_EQ(misses[0].name, "nowhere.png");
}

TEST_F(CacheTest, AsyncAddAnswersOnALaterMainQueueRun) {
    Texture2D* got = nullptr;
    bool called = false;
    TextureCache::getInstance().addImageAsync("ui/sheet.png", [&](Texture2D* texture) {
        called = true;
        got = texture;
    });
    EXPECT_FALSE(called);
    MainQueue::runPending();
    EXPECT_TRUE(called);
    EXPECT_EQ(got, TextureCache::getInstance().getTextureForKey("ui/sheet.png"));
}

TEST_F(CacheTest, SheetsGiveFramesWithTrimAndTheirAtlas) {
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    ASSERT_TRUE(frames.addSpriteFramesWithFile("ui/sheet.plist"));
    EXPECT_TRUE(frames.isSpriteFramesWithFileLoaded("ui/sheet.plist"));
    SpriteFrame* a = frames.getSpriteFrameByName("cell_a.png");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->getRect(), Rect(2, 2, 4, 3));
    EXPECT_EQ(a->getOriginalSize(), Size(6, 5));
    // Colour rectangle {{1,0},{4,3}} in a 6x5 canvas: centre (3, 1.5) against (3, 2.5), y up.
    EXPECT_EQ(a->getOffset(), Vec2(0, 1));
    EXPECT_EQ(a->getTexture(), TextureCache::getInstance().getTextureForKey("ui/sheet.png"));

    EXPECT_EQ(frames.getSpriteFrameByName("cell_z.png"), nullptr);
    ASSERT_EQ(MissLog::count(), 1u);
    EXPECT_EQ(MissLog::all()[0].kind, "frame");

    RefPtr<SpriteFrame> kept = frames.findSpriteFrame("cell_b.png");
    AutoreleasePool::shared().drain();
    frames.removeUnusedSpriteFrames();
    EXPECT_EQ(frames.findSpriteFrame("cell_a.png"), nullptr);
    EXPECT_EQ(frames.findSpriteFrame("cell_b.png"), kept.get());
    // The sheet is read again for the frames it lost.
    ASSERT_TRUE(frames.addSpriteFramesWithFile("ui/sheet.plist"));
    EXPECT_NE(frames.findSpriteFrame("cell_a.png"), nullptr);
    frames.removeSpriteFramesFromFile("ui/sheet.plist");
    EXPECT_EQ(frames.getSpriteFrameCount(), 0u);
    EXPECT_FALSE(frames.isSpriteFramesWithFileLoaded("ui/sheet.plist"));
}

TEST_F(CacheTest, BadSheetsAddNothingAndLogOneLine) {
    std::string sheet = kSheet;
    std::string outside = sheet;
    outside.replace(outside.find("{{8,2},{4,4}}"), 13, "{{14,2},{4,4}}");
    std::string badRect = sheet;
    badRect.replace(badRect.find("{{8,2},{4,4}}"), 13, "{{8,2}");
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"truncated", sheet.substr(0, sheet.size() / 2)},
        {"not a plist", "<html><body/></html>"},
        {"no frames", "<plist><dict><key>metadata</key><dict/></dict></plist>"},
        {"cell outside the atlas", outside},
        {"cell without a rectangle", badRect},
    };
    for (const Case& c : cases) {
        write("ui/bad.plist", c.text);
        enginetest::LogCapture logs;
        EXPECT_FALSE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("ui/bad.plist", "ui/sheet.png")) << c.what;
        EXPECT_EQ(logs.lines.size(), 1u) << c.what;
        EXPECT_EQ(SpriteFrameCache::getInstance().getSpriteFrameCount(), 0u) << c.what;
        EXPECT_FALSE(SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded("ui/bad.plist")) << c.what;
    }
}
