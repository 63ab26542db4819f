// Texture families and pictures fetched by URL.
#include "Core/ResourcesManager.h"

#include <gtest/gtest.h>

#include "Core/EventManager.h"
#include "Engine/Base/Ref.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Platform/MainQueueWait.h"
#include "Engine/Platform/TempDir.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/TextureCache.h"
#include "Util/CommonUtil.h"

namespace {

// Runs each test against a temporary folder that is the sole search path and holds six small PNGs,
// so a texture can come only from names written here. The manager and the texture cache are
// singletons that outlive a test, so both are emptied before and after it.
class ResourcesManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Pictures that earlier tests loaded under these names would stand in for the folder's own.
        dropTextures();
        // Kept so that TearDown can put the shared search paths back; the next line replaces the
        // whole list.
        paths_ = files().getSearchPaths();
        files().setSearchPaths({dir_.path()});
        for (const char* name : {"ch/texture/ch_0005.png", "ch/texture/ch_0006.png", "ch/texture/ch_0006_b.png",
                                 "ui/ui_org_img_0004.png", "ui/ui_org_img_0005.png", "room/ro_0001.png"}) {
            std::string path = dir_ / name;
            // Cuts after the last slash, so "ch/texture/ch_0005.png" creates "ch/texture/" under
            // the folder before the image is saved.
            files().createDirectory(path.substr(0, path.rfind('/') + 1));
            engine::RefPtr<engine::Image> image(engine::Image::createBlank(4, 4, {9, 9, 9, 255}));
            // A failed write ends SetUp here; gtest then skips the test body but still runs
            // TearDown.
            ASSERT_TRUE(image->saveToFile(path));
        }
    }
    void TearDown() override {
        dropTextures();
        files().setSearchPaths(paths_);
    }
    // The manager's own records go first, then the cache. The last call also catches textures the
    // manager's unloads leave behind, such as ch_0006_b.png.
    static void dropTextures() {
        rm()->unloadAllMipoTexture();
        rm()->unloadOrgImgTexture();
        rm()->unloadAllRoomBgTexture();
        cache().removeAllTextures();
    }
    static engine::FileUtils& files() { return engine::FileUtils::getInstance(); }
    static engine::TextureCache& cache() { return engine::TextureCache::getInstance(); }
    static ResourcesManager* rm() { return ResourcesManager::getInstance(); }

    testing_support::TempDir dir_;
    std::vector<std::string> paths_;
};

TEST_F(ResourcesManagerTest, PieceFallsBackToThePlainFileAndKeepsItsFirstRecord) {
    // No ch_0005_b.png exists, so asking for the _b picture yields the plain texture.
    engine::Texture2D* five = rm()->getMipoTexture(5, true);
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(five, cache().getTextureForKey("ch/texture/ch_0005.png"));
    // The plain picture is loaded first and stays the recorded one for 6. The _b texture loaded
    // next is a separate cache entry, which the unload below does not reach.
    rm()->getMipoTexture(6, false);
    engine::Texture2D* sixB = rm()->getMipoTexture(6, true);
    ASSERT_NE(sixB, nullptr);
    rm()->unloadAllMipoTexture();
    EXPECT_FALSE(cache().hasTexture("ch/texture/ch_0005.png"));
    EXPECT_FALSE(cache().hasTexture("ch/texture/ch_0006.png"));
    EXPECT_TRUE(cache().hasTexture("ch/texture/ch_0006_b.png"));  // left to the sweep
    EXPECT_EQ(rm()->getMipoTexture(99, false), nullptr);
}

TEST_F(ResourcesManagerTest, SingleSlotsIgnoreTheIdUntilReleased) {
    engine::Texture2D* four = rm()->getOrgImgTexture(4);
    ASSERT_NE(four, nullptr);
    // The slot is already filled by 4, so asking for 5 returns the same texture and loads nothing
    // new.
    EXPECT_EQ(rm()->getOrgImgTexture(5), four);
    rm()->unloadOrgImgTexture();
    EXPECT_FALSE(cache().hasTexture("ui/ui_org_img_0004.png"));
    engine::Texture2D* five = rm()->getOrgImgTexture(5);
    EXPECT_EQ(five, cache().getTextureForKey("ui/ui_org_img_0005.png"));

    ASSERT_NE(rm()->loadRoomBgTexture(1), nullptr);
    // Unloading a room other than the loaded one must leave room 1 in the cache.
    rm()->unloadRoomBgTexture(2);
    EXPECT_TRUE(cache().hasTexture("room/ro_0001.png"));
    rm()->unloadRoomBgTexture(1);
    EXPECT_FALSE(cache().hasTexture("room/ro_0001.png"));
}

TEST_F(ResourcesManagerTest, ExternalImageAnnouncesCachedPicturesAtOnceAndFailuresLater) {
    const std::string url = "http://127.0.0.1:1/picture.png";
    const std::string key = CommonUtil::createKey(url);
    // Stored under the key derived from the URL, so the first request is answered without any
    // fetch.
    cache().addImage(engine::Image::createBlank(2, 2), key);
    EventManager holder;
    std::vector<bool> heard;
    holder.addListener(GameEvent::EXTERNAL_IMAGE_DOWNLOADED,
                       [&](engine::EventCustom* e) { heard.push_back(EventManager::valueOf(e).asBool()); });
    EXPECT_TRUE(rm()->getExternalImage(url));
    // Checked without running the main queue: the event for a cached picture arrives inside the
    // call itself.
    EXPECT_EQ(heard, std::vector<bool>{true});
    // Forced: the cached picture goes, and the fetch that fails is announced with false.
    EXPECT_FALSE(rm()->getExternalImage(url, true));
    EXPECT_FALSE(cache().hasTexture(key));
    // The failure arrives through the main queue, so the queue is run until the second event is
    // heard.
    EXPECT_TRUE(testing_support::runMainQueueUntil([&] { return heard.size() == 2; }));
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST(CreateKeyTest, HashesTheWholeTextIncludingItsTail) {
    // Exact values are pinned because cached pictures are found by this key: a changed hash would
    // no longer find them.
    EXPECT_EQ(CommonUtil::createKey("https://example.com/p/1.png"), "14430529076250494398");
    EXPECT_EQ(CommonUtil::createKey("12345678"), "10113836418918046885");
    EXPECT_NE(CommonUtil::createKey("a"), CommonUtil::createKey("b"));
}

}  // namespace
