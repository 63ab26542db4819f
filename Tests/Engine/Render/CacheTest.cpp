#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <thread>

#include <unistd.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "Engine/Base/Log.h"
#include "Engine/Base/MissLog.h"
#include "Engine/Core/MainQueue.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Platform/TaskPool.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Render/TextureAtlas.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/Render/TexturePixels.h"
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

#ifdef __GLIBC__
// The bytes the allocator has handed out, mapped blocks among them.
size_t heldBytes() {
    const struct mallinfo2 now = mallinfo2();
    return now.uordblks + now.hblkhd;
}
#endif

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
    // What the driver does before each frame.
    static void waitForWorker() {
        while (TaskPool::getInstance().pendingCount() > 0) std::this_thread::yield();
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

#ifdef __GLIBC__
namespace {
void* volatile heldBlock = nullptr;  // so that no allocation below is optimised away

// Says where blocks of `big` and half that come from and go to, in a process whose heap has no free blocks that
// large yet.
[[noreturn]] void reportWhereBlocksGo(size_t big) {
    TextureCache::getInstance();
    // A big block freed would raise the size from which the allocator maps blocks on their own, so that the next
    // page copies and pictures would live in its heap and stay resident after they are freed.
    heldBlock = std::malloc(size_t(24) << 20);
    std::free(heldBlock);
    const size_t before = mallinfo2().hblkhd;
    heldBlock = std::malloc(big);
    const size_t held = mallinfo2().hblkhd;
    std::free(heldBlock);
    const size_t after = mallinfo2().hblkhd;
    const size_t heapBefore = mallinfo2().arena;
    heldBlock = std::malloc(big / 2);
    const size_t half = mallinfo2().hblkhd, heapHeld = mallinfo2().arena;
    std::free(heldBlock);
    const size_t heapAfter = mallinfo2().arena;
    std::fprintf(stderr, "big: %s, freed: %s; half: %s, freed: %s\n", held >= before + big ? "mapped" : "heap",
                 after + big <= held ? "returned" : "kept", half == before ? "heap" : "mapped",
                 heapHeld < heapBefore + big / 2 ? "(not from the top)"
                 : heapAfter == heapHeld         ? "kept"
                                                 : "returned");
    std::exit(0);
}
// Says whether a block of `bytes` gets memory of its own and whether that goes back to the system once freed.
[[noreturn]] void reportWhereABlockGoes(size_t bytes) {
    TextureCache::getInstance();
    const size_t before = mallinfo2().hblkhd;
    heldBlock = std::malloc(bytes);
    const size_t held = mallinfo2().hblkhd;
    std::free(heldBlock);
    std::fprintf(stderr, "%s, %s\n", held >= before + bytes ? "mapped" : "heap",
                 mallinfo2().hblkhd + bytes <= held ? "returned" : "kept");
    std::exit(0);
}
}  // namespace

TEST(CacheDeathTest, ABlockAsBigAsAPageCopyGoesBackToTheSystemWhenFreedAndSmallerOnesStayInTheHeap) {
    // In a process of its own, so that no free block of the heap left by other tests can serve them. Memory
    // reused from the heap is resident already, where a block mapped afresh faults a page at a time: a smaller
    // block freed at the heap's top stays there for the next.
#if defined(__SANITIZE_ADDRESS__)
    // The address sanitizer brings an allocator of its own, which the heap's settings do not reach.
    GTEST_SKIP() << "the heap's settings do not reach the address sanitizer's allocator";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(reportWhereBlocksGo(TextureCache::kOwnMappingBytes), ::testing::ExitedWithCode(0),
                "big: mapped, freed: returned; half: heap, freed: kept");
}

TEST(CacheDeathTest, ThePixelsOfAPictureOfAMegabyteOrMoreGoBackToTheSystemWhenFreed) {
    // Left in the heap, a picture's pixels, its slot waiting for its page and the renderer's copy of it stay
    // resident under whatever was allocated after them.
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the heap's settings do not reach the address sanitizer's allocator";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        const char* what;
        size_t bytes;
    } blocks[] = {
        {"a picture of 512 x 512", size_t(512) * 512 * 4},
        {"a page of letters", size_t(1024) * 1024 * 4},
        {"a backdrop the size of the layout", size_t(750) * 1334 * 4},
        {"a page copy 256 rows high", size_t(4096) * 256 * 4},
    };
    for (const auto& block : blocks) {
        EXPECT_EXIT(reportWhereABlockGoes(block.bytes), ::testing::ExitedWithCode(0), "^mapped, returned\n$")
            << block.what;
    }
}
#endif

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

TEST_F(CacheTest, AsyncAddsDecodeInTheBackgroundAndAnswerOnceFiled) {
    TextureCache& cache = TextureCache::getInstance();
    std::vector<std::string> answers;
    const auto answer = [&answers](const std::string& who) {
        return [&answers, who](Texture2D* texture) {
            answers.push_back(who + (texture ? " " + std::to_string(texture->getPixelsWide()) : " none"));
        };
    };
    cache.addImageAsync("ui/sheet.png", answer("first"));
    cache.addImageAsync("ui/sheet.png", answer("second"));
    cache.addImageAsync("nowhere.png", answer("missing"));
    EXPECT_FALSE(cache.hasTexture("ui/sheet.png")) << "nothing is decoded while asking";
    EXPECT_EQ(cache.getPendingCount(), 1u) << "two asks share one decode";
    ASSERT_EQ(MissLog::count(), 1u);
    EXPECT_EQ(MissLog::all()[0].name, "nowhere.png");

    cache.finishPending();
    EXPECT_EQ(answers, (std::vector<std::string>{"first 16", "second 16"}));
    EXPECT_EQ(cache.getPendingCount(), 0u);
    Texture2D* filed = cache.getTextureForKey("ui/sheet.png");
    ASSERT_TRUE(filed);
    EXPECT_EQ(cache.addImage("ui/sheet.png"), filed);

    // A missing picture and one already filed answer at the next main-queue run, never inside the call.
    cache.addImageAsync("ui/sheet.png", answer("filed"));
    EXPECT_EQ(answers.size(), 2u);
    MainQueue::runPending();
    EXPECT_EQ(answers, (std::vector<std::string>{"first 16", "second 16", "missing none", "filed 16"}));
}

TEST_F(CacheTest, ADecodeCountsOnTheThreadThatWaitedForIt) {
    TextureCache& cache = TextureCache::getInstance();
    std::vector<uint8_t> png = Image::createBlank(8, 8, Color4B(1, 2, 3, 255))->encodePNG();
    for (const char* name : {"a.png", "b.png", "c.png"}) write(name, std::string(png.begin(), png.end()));
    const uint64_t before = Image::getDecodesOnThisThread();

    // In the background the worker decodes: filing and answering on this thread decode nothing.
    cache.addImageAsync("a.png", nullptr);
    cache.finishPending();
    ASSERT_TRUE(cache.hasTexture("a.png"));
    EXPECT_EQ(Image::getDecodesOnThisThread(), before);

    // There and then: a picture added at once, and one asked for in the background while decodes are made at once.
    // One already filed costs nothing.
    EXPECT_TRUE(cache.addImage("b.png"));
    EXPECT_TRUE(cache.addImage("b.png"));
    cache.setDecodeAtOnce(true);
    cache.addImageAsync("c.png", nullptr);
    cache.setDecodeAtOnce(false);
    cache.finishPending();
    EXPECT_EQ(Image::getDecodesOnThisThread(), before + 2);

    // Another thread's decodes are its own.
    uint64_t onOther = 0;
    std::thread other([&onOther] {
        Image decoded;
        decoded.initWithFile(FileUtils::getInstance().fullPathForFilename("a.png"));
        onOther = Image::getDecodesOnThisThread();
    });
    other.join();
    EXPECT_EQ(onOther, 1u);
    EXPECT_EQ(Image::getDecodesOnThisThread(), before + 2);
}

TEST_F(CacheTest, DecodedPicturesAreFiledABoundedSliceAtATime) {
    TextureCache& cache = TextureCache::getInstance();
    std::vector<uint8_t> png = Image::createBlank(8, 8, Color4B(1, 2, 3, 255))->encodePNG();
    write("a.png", std::string(png.begin(), png.end()));
    write("b.png", std::string(png.begin(), png.end()));
    write("cut.png", std::string(png.begin(), png.begin() + long(png.size() / 2)));
    std::vector<std::string> answered;
    for (const char* name : {"a.png", "cut.png", "b.png"}) {
        cache.addImageAsync(name, [&answered, name](Texture2D* texture) {
            answered.push_back(std::string(name) + (texture ? "" : " none"));
        });
    }
    // Wait for the worker without filing, then file one 8 x 8 picture's worth a slice.
    while (TaskPool::getInstance().pendingCount() > 0) std::this_thread::yield();
    cache.fileDecoded(8 * 8 * 4);
    EXPECT_EQ(answered, (std::vector<std::string>{"a.png"}));
    cache.fileDecoded(8 * 8 * 4);
    EXPECT_EQ(answered, (std::vector<std::string>{"a.png", "cut.png none", "b.png"}))
        << "a picture that cannot be decoded takes no room in the slice";
    EXPECT_TRUE(cache.hasTexture("b.png"));
    EXPECT_FALSE(cache.hasTexture("cut.png"));
}

TEST_F(CacheTest, ADecodeThatThrowsAnswersNoneAndThePicturesAfterItStillCome) {
    TextureCache& cache = TextureCache::getInstance();
    std::vector<uint8_t> png = Image::createBlank(8, 8, Color4B(1, 2, 3, 255))->encodePNG();
    for (const char* name : {"a.png", "b.png"}) write(name, std::string(png.begin(), png.end()));
    cache.setDecoder([](const std::string& full, Image& into) {
        if (full.ends_with("/a.png")) throw std::bad_alloc();  // as a large picture on a device short of memory
        return into.initWithFile(full);
    });
    for (bool atOnce : {false, true}) {
        SCOPED_TRACE(atOnce ? "decoded at once" : "decoded in the background");
        cache.setDecodeAtOnce(atOnce);
        std::vector<std::string> answered;
        for (const char* name : {"a.png", "b.png"}) {
            cache.addImageAsync(name, [&answered, name](Texture2D* texture) {
                answered.push_back(std::string(name) + (texture ? "" : " none"));
            });
        }
        // The frames the director steps; a worker stopped for good would leave the second waiting.
        for (int frame = 0; frame < 20 && answered.size() < 2; ++frame) {
            waitForWorker();
            cache.fileDecoded();
        }
        ASSERT_EQ(answered, (std::vector<std::string>{"a.png none", "b.png"}));
        cache.finishPending();  // returns, with nothing left
        EXPECT_EQ(cache.getPendingCount(), 0u);
        EXPECT_FALSE(cache.hasTexture("a.png"));
        EXPECT_TRUE(cache.hasTexture("b.png"));
        cache.removeAllTextures();
    }
    cache.setDecodeAtOnce(false);
    cache.setDecoder(nullptr);
}

// Whatever throws around a decode, its picture is answered once and the pictures after it still come, each once: the
// warning of a decode that failed, or the hand-over to the worker (as out of memory), for a while or for good.
TEST_F(CacheTest, WhateverThrowsAroundADecodeEachAskIsAnsweredOnceAndThePicturesAfterItStillCome) {
    TextureCache& cache = TextureCache::getInstance();
    std::vector<uint8_t> png = Image::createBlank(8, 8, Color4B(1, 2, 3, 255))->encodePNG();
    const std::vector<std::string> names{"a.png", "b.png", "c.png"};
    for (const auto& name : names) write(name, std::string(png.begin(), png.end()));
    cache.setDecoder([](const std::string& full, Image& into) {
        if (full.ends_with("/a.png")) throw std::bad_alloc();
        return into.initWithFile(full);
    });
    const struct {
        const char* throwing;
        bool warning;
        int failedHandOvers;  // -1: every one
    } cases[] = {
        {"the warning of the failed decode", true, 0},
        {"the first two hand-overs to the worker", false, 2},
        {"every hand-over to the worker", false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.throwing);
        const LogSink before = setLogSink([&c](const std::string& line) {
            if (c.warning && line.find("cannot decode") != std::string::npos) throw std::runtime_error("log full");
        });
        std::atomic<int> handOvers{0};
        cache.setWorker([&handOvers, &c](std::function<void()> decode) {
            if (c.failedHandOvers < 0 || handOvers++ < c.failedHandOvers) throw std::bad_alloc();
            TaskPool::getInstance().enqueue(std::move(decode));
        });
        std::vector<std::string> answered;
        for (const auto& name : names) {
            cache.addImageAsync(
                name, [&answered, name](Texture2D* texture) { answered.push_back(name + (texture ? "" : " none")); });
        }
        const std::vector<std::string> expected{"a.png none", "b.png", "c.png"};
        // The frames the director steps: a worker marked busy for good would leave the others waiting, checked
        // before the wait for every picture, which would then never return. A worker that is never given a picture
        // leaves them all to that wait.
        if (c.failedHandOvers >= 0) {
            for (int frame = 0; frame < 20 && answered.size() < names.size(); ++frame) {
                waitForWorker();
                cache.fileDecoded();
            }
            ASSERT_EQ(answered, expected);
        }
        cache.finishPending();
        for (int frame = 0; frame < 3; ++frame) {
            waitForWorker();
            cache.fileDecoded();
            MainQueue::runPending();
        }
        EXPECT_EQ(answered, expected) << "each once";
        EXPECT_EQ(cache.getPendingCount(), 0u);
        EXPECT_TRUE(cache.hasTexture("c.png"));
        cache.setWorker(nullptr);
        setLogSink(before);
        cache.removeAllTextures();
    }
    cache.setDecoder(nullptr);
}

// Pictures of a megabyte each, asked for at once as the map asks for its next pages' pictures. They stand on their
// own, so that the pages take no room of their own.
class ManyPicturesTest : public CacheTest {
protected:
    static constexpr int kCount = 20, kSide = 512;
    static constexpr size_t kPicture = size_t(kSide) * kSide * 4;
    void SetUp() override {
        CacheTest::SetUp();
        savedSide_ = TextureCache::getInstance().getAtlasPageSide();
        TextureCache::getInstance().setAtlasPageSide(0);
        std::vector<uint8_t> png = Image::createBlank(kSide, kSide, Color4B(9, 8, 7, 255))->encodePNG();
        for (int i = 0; i < kCount; ++i) {
            names_.push_back("ui/page" + std::to_string(i) + ".png");
            write(names_.back(), std::string(png.begin(), png.end()));
        }
    }
    void TearDown() override {
        TextureCache::getInstance().finishPending();
        TextureCache::getInstance().setAtlasPageSide(savedSide_);
        CacheTest::TearDown();
    }
    void ask(const std::string& name, std::shared_ptr<const void> asker = nullptr) {
        TextureCache::getInstance().addImageAsync(
            name,
            [this, name](Texture2D* texture) {
                answers_.push_back(name);
                textures_.push_back(texture);
            },
            std::move(asker));
    }
    int savedSide_ = 0;
    std::vector<std::string> names_, answers_;
    std::vector<Texture2D*> textures_;
};

TEST_F(ManyPicturesTest, TheWorkerDecodesABoundedAmountAheadOfTheFilingAndEachIsAnsweredOnceInOrder) {
    TextureCache& cache = TextureCache::getInstance();
    for (const auto& name : names_) ask(name);
    EXPECT_EQ(cache.getPendingCount(), size_t(kCount)) << "the pictures waiting their turn count";
    EXPECT_TRUE(cache.isDecoding(names_.back()));

    int frames = 0;
    size_t peak = 0;
    while (answers_.size() < names_.size() && frames < 4 * kCount) {
        waitForWorker();
        peak = std::max(peak, cache.getDecodedBytes());
        ASSERT_LE(cache.getDecodedBytes(), TextureCache::kAheadBytes + kPicture) << "frame " << frames;
        cache.fileDecoded();
        ++frames;
    }
    EXPECT_EQ(answers_, names_);
    EXPECT_GE(peak, TextureCache::kSliceBytes) << "the worker keeps a whole slice ready for each frame";
    EXPECT_LE(frames, int(kCount * kPicture / TextureCache::kSliceBytes) + 1);
    for (int more = 0; more < 3; ++more) {
        waitForWorker();
        cache.fileDecoded();
        MainQueue::runPending();
    }
    EXPECT_EQ(answers_.size(), names_.size()) << "none is answered twice";
    EXPECT_EQ(cache.getPendingCount(), 0u);
    EXPECT_EQ(cache.getDecodedBytes(), 0u);
    for (size_t i = 0; i < names_.size(); ++i) {
        EXPECT_EQ(textures_[i], cache.getTextureForKey(names_[i])) << names_[i];
    }
}

TEST_F(ManyPicturesTest, ASecondAskSharesAPictureWaitingItsTurnAndFinishingReleasesTheWaiting) {
    TextureCache& cache = TextureCache::getInstance();
    for (const auto& name : names_) ask(name);
    waitForWorker();
    ASSERT_LE(cache.getDecodedBytes(), TextureCache::kAheadBytes + kPicture) << "the last ones wait undecoded";
    ask(names_.back());
    EXPECT_EQ(cache.getPendingCount(), size_t(kCount)) << "the second ask waits for the same decode";

    cache.finishPending();
    std::vector<std::string> expected = names_;
    expected.push_back(names_.back());
    EXPECT_EQ(answers_, expected);
    ASSERT_EQ(textures_.size(), expected.size());
    EXPECT_TRUE(textures_.back());
    EXPECT_EQ(textures_[kCount - 1], textures_.back());
    EXPECT_EQ(cache.getPendingCount(), 0u);
    MainQueue::runPending();
    EXPECT_EQ(answers_.size(), expected.size());
}

// The map asks for its next pages' pictures, then the player leaves for a stage: what only the map wanted is not
// decoded nor filed in the stage's frames, and what the new scene wants still comes.
TEST_F(ManyPicturesTest, ASceneChangeDropsWhatOnlyAGoneAskerWantedAndAnswersEachAskOnce) {
    TextureCache& cache = TextureCache::getInstance();
    for (bool all : {false, true}) {
        SCOPED_TRACE(all ? "every texture removed" : "the scene-change sweep");
        answers_.clear();
        textures_.clear();
        auto gone = std::make_shared<int>(), staying = std::make_shared<int>();
        for (const auto& name : names_) ask(name, gone);
        ask(names_[kCount - 2], staying);
        ask(names_[kCount - 1]);  // no asker to see: it lasts
        waitForWorker();
        const size_t ahead = cache.getDecodedBytes() / kPicture;  // the worker is idle at the bound
        ASSERT_GT(ahead, 1u);
        ASSERT_LT(ahead, size_t(kCount - 2));

        gone.reset();
        if (all) {
            cache.removeAllTextures();
        } else {
            cache.sweep();
        }
        const std::vector<std::string> waitingAlone(names_.begin() + long(ahead), names_.end() - 2);
        EXPECT_EQ(answers_, waitingAlone) << "those waiting their turn are answered at once";
        EXPECT_TRUE(std::all_of(textures_.begin(), textures_.end(), [](Texture2D* t) { return !t; }));
        EXPECT_EQ(cache.getPendingCount(), ahead + 2);
        EXPECT_FALSE(cache.isDecoding(names_[ahead]));
        ask(names_[0], staying);  // decoded before the sweep and wanted again after it

        cache.finishPending();
        for (int more = 0; more < 3; ++more) {
            waitForWorker();
            cache.fileDecoded();
            MainQueue::runPending();
        }
        EXPECT_EQ(cache.getPendingCount(), 0u);
        EXPECT_EQ(cache.getDecodedBytes(), 0u);
        for (int i = 0; i < kCount; ++i) {
            const bool wanted = i == 0 || i >= kCount - 2;
            EXPECT_EQ(cache.hasTexture(names_[i]), wanted) << names_[i];
            const auto asks = std::count(answers_.begin(), answers_.end(), names_[i]);
            EXPECT_EQ(asks, wanted ? 2 : 1) << names_[i] << " is answered once for each ask";
        }
        cache.removeAllTextures();
    }
}

// The map is flung past a page it was reading ahead: the pictures only that page wanted leave the queue at once,
// answered none, and the pictures of the page now coming into view are the next the worker decodes.
TEST_F(ManyPicturesTest, PicturesWhoseAskerGoesWithinASceneLeaveTheQueueAndThoseStillWantedGoFirst) {
    TextureCache& cache = TextureCache::getInstance();
    std::mutex mutex;
    std::vector<std::string> decoded;
    std::atomic<bool> go{false};
    cache.setDecoder([&](const std::string& full, Image& into) {
        while (!go) std::this_thread::yield();  // the first picture keeps the worker, so that the rest wait
        {
            std::lock_guard lock(mutex);
            decoded.push_back(full.substr(full.find("ui/")));
        }
        return into.initWithFile(full);
    });
    constexpr int kPassed = 10;
    auto passed = std::make_shared<int>(), coming = std::make_shared<int>();
    for (int i = 0; i < kPassed; ++i) ask(names_[i], passed);
    for (int i = kPassed; i < kCount; ++i) ask(names_[i], coming);
    ask(names_[1], passed);  // a second ask of the same picture, answered once too

    passed.reset();
    cache.dropUnwanted();
    std::vector<std::string> waitingAlone(names_.begin() + 1, names_.begin() + kPassed);
    waitingAlone.insert(waitingAlone.begin(), names_[1]);  // a picture's asks are answered together
    EXPECT_EQ(answers_, waitingAlone) << "those waiting their turn are answered at once";
    EXPECT_EQ(cache.getPendingCount(), size_t(1 + kCount - kPassed)) << "the worker's picture and the page coming";

    go = true;
    cache.finishPending();
    std::vector<std::string> expected{names_[0]};
    expected.insert(expected.end(), names_.begin() + kPassed, names_.end());
    EXPECT_EQ(decoded, expected) << "none of those dropped is decoded; the page coming is, in the order asked";
    for (int i = 0; i < kCount; ++i) {
        EXPECT_EQ(cache.hasTexture(names_[i]), i >= kPassed) << names_[i] << ": the worker's picture is not filed";
        EXPECT_EQ(std::count(answers_.begin(), answers_.end(), names_[i]), i == 1 ? 2 : 1) << names_[i];
    }
    for (size_t i = 0; i < answers_.size(); ++i) {
        const bool stillWanted = std::find(names_.begin() + kPassed, names_.end(), answers_[i]) != names_.end();
        EXPECT_EQ(textures_[i] != nullptr, stillWanted) << answers_[i];
    }
    cache.setDecoder(nullptr);
    cache.removeAllTextures();
}

#ifdef __GLIBC__
// Freeing a picture's worth of pixels can hand the top of the heap back to the system page by page, a few ms in the
// frame that uploaded it: they are freed off the main thread, by a pool of their own that no decode holds up.
TEST_F(CacheTest, APicturesPixelsLetGoAreFreedOffTheMainThread) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's allocator keeps its own figures";
#endif
    TextureCache& cache = TextureCache::getInstance();
    const int wide = cache.getAtlasPageSide() / 2, high = 64;  // too wide for a shared page
    ASSERT_TRUE(Image::createBlank(wide, high, Color4B(0, 255, 0, 255))->saveToFile((dir_ / "ui/wide.png").string()));
    Texture2D* own = cache.addImage("ui/wide.png");
    ASSERT_TRUE(own && !own->getAtlasPage());
    const size_t bytes = size_t(wide) * high * 4;

    // The releaser is kept busy until the pixels are let go, so that what is freed at once is what the main
    // thread frees itself.
    std::atomic<bool> go{false};
    TaskPool& releaser = TaskPool::getReleaser();
    releaser.enqueueDetached([&go] {
        while (!go) std::this_thread::yield();
    });
    const size_t before = heldBytes();
    ASSERT_TRUE(texturepixels::letGo(*own));
    EXPECT_TRUE(own->getImage()->getData().empty()) << "the picture holds no pixels at once";
    EXPECT_GT(heldBytes() + bytes / 2, before) << "the main thread freed them";
    go = true;
    while (releaser.pendingCount() > 0) std::this_thread::yield();
    EXPECT_LT(heldBytes() + bytes / 2, before) << "the releaser freed them";
}

// A picture decoded and then not filed, its asker gone by the scene change or the picture added at once meanwhile,
// lets its pixels go as a filed one does: up to the read-ahead's worth would otherwise be freed in the frames right
// after a scene change.
TEST_F(ManyPicturesTest, ThePixelsOfAPictureDecodedAndNotFiledAreFreedOffTheMainThread) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's allocator keeps its own figures";
#endif
    TextureCache& cache = TextureCache::getInstance();
    const struct {
        const char* notFiled;
        bool swept;
    } cases[] = {{"its asker gone at the sweep", true}, {"added at once meanwhile", false}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].notFiled);
        const std::string& name = names_[i];
        auto asker = std::make_shared<int>();
        ask(name, asker);
        waitForWorker();
        ASSERT_EQ(cache.getDecodedBytes(), kPicture);
        Texture2D* atOnce = nullptr;
        if (cases[i].swept) {
            asker.reset();
            cache.sweep();
        } else {
            ASSERT_TRUE(atOnce = cache.addImage(name));
        }
        std::atomic<bool> go{false};
        TaskPool& releaser = TaskPool::getReleaser();
        releaser.enqueueDetached([&go] {
            while (!go) std::this_thread::yield();
        });
        const size_t before = heldBytes();
        // A frame's filing, and what the frame lets go of after it: the worker's finished task among them.
        cache.fileDecoded();
        MainQueue::runPending();
        ASSERT_EQ(answers_.size(), i + 1);
        EXPECT_EQ(textures_.back(), atOnce);
        EXPECT_EQ(cache.getTextureForKey(name), atOnce);
        EXPECT_EQ(cache.getDecodedBytes(), 0u);
        EXPECT_GT(heldBytes() + kPicture / 2, before) << "the main thread freed them";
        go = true;
        while (releaser.pendingCount() > 0) std::this_thread::yield();
        EXPECT_LT(heldBytes() + kPicture / 2, before) << "the releaser freed them";
    }
}
#endif

TEST_F(CacheTest, AFilePicturesPixelsGoOnceOnTheGpuOrAPageAndComeBackFromItsFile) {
    REQUIRE_RENDER_DEVICE(device);
    TextureCache& cache = TextureCache::getInstance();
    // Too wide for a shared page, so it stands on its own.
    const int wide = cache.getAtlasPageSide() / 2;
    ASSERT_TRUE(Image::createBlank(wide, 4, Color4B(0, 255, 0, 255))->saveToFile((dir_ / "ui/wide.png").string()));
    const auto drawn = [device](Texture2D* texture) {
        Renderer& r = device->getRenderer();
        if (!r.beginOffscreen(Size(8, 8), Color4B(0, 0, 0, 0))) return Color4B(0, 0, 0, 0);
        enginetest::drawRect(r, Rect(0, 0, 8, 8), Color4B(255, 255, 255, 255), texture);
        RefPtr<Image> out = r.endOffscreen();
        return out ? enginetest::pixelAt(*out, 4, 4) : Color4B(0, 0, 0, 0);
    };
    const auto holdsPixels = [](Texture2D* texture) { return !texture->getImage()->getData().empty(); };

    Texture2D* small = cache.addImage("ui/sheet.png");
    ASSERT_TRUE(small && small->getAtlasPage());
    EXPECT_FALSE(holdsPixels(small)) << "the page holds them";
    EXPECT_EQ(small->getPixelsWide(), 16);
    EXPECT_TRUE(enginetest::near(drawn(small), Color4B(0, 0, 255, 255)));
    // Nor does the page keep them in memory once they are on the GPU; a renderer that loses its copy of the page
    // (as one made anew) fills it from the file again.
    AtlasPage* page = small->getAtlasPage();
    EXPECT_TRUE(page->getTexture()->getImage()->getData().empty());
    auto* backend = dynamic_cast<TextureBackend*>(device);
    ASSERT_TRUE(backend);
    backend->forgetTexture(*page->getTexture());
    EXPECT_TRUE(enginetest::near(drawn(small), Color4B(0, 0, 255, 255))) << "its copy made afresh";
    EXPECT_FALSE(holdsPixels(small));

    Texture2D* own = cache.addImage("ui/wide.png");
    ASSERT_TRUE(own && !own->getAtlasPage());
    EXPECT_TRUE(holdsPixels(own)) << "until it is uploaded";
    EXPECT_TRUE(enginetest::near(drawn(own), Color4B(0, 255, 0, 255)));
    EXPECT_FALSE(holdsPixels(own));
    EXPECT_EQ(own->getPixelsWide(), wide);
    own->setAntiAlias(false);  // uploads it again
    EXPECT_TRUE(enginetest::near(drawn(own), Color4B(0, 255, 0, 255))) << "read again from the file";
    EXPECT_FALSE(holdsPixels(own));

    // Pixels made in memory, or held by someone else too, stay.
    RefPtr<Image> kept = Image::createBlank(4, 4, Color4B(255, 0, 0, 255));
    Texture2D* made = cache.addImage(Image::createBlank(4, 4, Color4B(255, 0, 0, 255)), "made");
    Texture2D* alsoHeld = cache.addImage(kept, "also held");
    for (Texture2D* texture : {made, alsoHeld}) {
        EXPECT_TRUE(enginetest::near(drawn(texture), Color4B(255, 0, 0, 255)));
        EXPECT_TRUE(holdsPixels(texture));
    }
}

TEST_F(CacheTest, OnlyPicturesOfAQuarterPageOrLessEachWayThatFitAPagesRowsShareOne) {
    TextureCache& cache = TextureCache::getInstance();
    const int quarter = cache.getAtlasPageSide() / 4;
    const int tallest = AtlasPage::kMostRows - 2 * AtlasPage::kPadding;
    struct Case {
        const char* name;
        int w, h;
        bool shared;
    };
    const Case cases[] = {
        {"ui/square.png", quarter, std::min(quarter, tallest), true},
        {"ui/tall.png", 8, tallest + 1, false},  // a page's rows do not hold it with its padding
        {"ui/wide.png", quarter + 1, 8, false},
        {"ui/screen.png", 752, 1336, false},  // a screen-sized backdrop that a page would still hold
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Image::createBlank(c.w, c.h, Color4B(0, 0, 255, 255))->saveToFile((dir_ / c.name).string()));
        Texture2D* texture = cache.addImage(c.name);
        ASSERT_TRUE(texture) << c.name;
        EXPECT_EQ(texture->getAtlasPage() != nullptr, c.shared) << c.name;
    }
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

TEST_F(CacheTest, AHeldSheetKeepsItsFramesThroughAWindowsSweepTillItsLastHolderLetsGo) {
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    TextureCache& cache = TextureCache::getInstance();
    const auto load = [&](bool hold) {
        ASSERT_TRUE(frames.addSpriteFramesWithFile("ui/sheet.plist"));
        if (hold) frames.holdSheet("ui/sheet.plist");
        AutoreleasePool::shared().drain();
    };
    const auto loaded = [&] { return frames.findSpriteFrame("cell_a.png") && cache.hasTexture("ui/sheet.png"); };

    // Two holders: the first letting go leaves the frames to the second.
    load(true);
    load(true);
    EXPECT_FALSE(frames.releaseSheet("ui/sheet.plist"));
    cache.sweepUnused();
    EXPECT_TRUE(loaded()) << "held still, with the atlas its frames hold";
    EXPECT_TRUE(frames.releaseSheet("ui/sheet.plist")) << "the last hold";
    EXPECT_TRUE(loaded()) << "until the sweep";
    cache.sweepUnused();
    EXPECT_FALSE(loaded());
    EXPECT_FALSE(frames.isSpriteFramesWithFileLoaded("ui/sheet.plist"));
    EXPECT_FALSE(frames.releaseSheet("ui/sheet.plist")) << "nothing left to let go";
    load(false);
    cache.sweepUnused();
    EXPECT_FALSE(loaded()) << "read again, held by nobody";

    // A scene change takes the unused frames of a held sheet too; its holder still holds it when it is read again.
    load(true);
    cache.sweep();
    EXPECT_FALSE(loaded());
    load(false);
    cache.sweepUnused();
    EXPECT_TRUE(loaded());
    EXPECT_TRUE(frames.releaseSheet("ui/sheet.plist"));
    cache.sweepUnused();
    EXPECT_FALSE(loaded());
}

// Whether a sheet lists a frame is read from its text: the atlas is neither decoded nor loaded to answer, and one
// that is not there answers no.
TEST_F(CacheTest, ASheetsFrameListIsAnsweredWithoutItsAtlas) {
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    std::string elsewhere = kSheet;
    elsewhere.replace(elsewhere.find("sheet.png"), 9, "gone.png");
    write("ui/elsewhere.plist", elsewhere);
    write("ui/broken.plist", std::string(kSheet).substr(0, 200));
    struct Case {
        const char* plist;
        const char* frame;
        bool listed;
    } cases[] = {
        {"ui/sheet.plist", "cell_b.png", true},      {"ui/sheet.plist", "cell_z.png", false},
        {"ui/elsewhere.plist", "cell_a.png", false},  // its atlas is not there
        {"ui/broken.plist", "cell_a.png", false},    {"ui/none.plist", "cell_a.png", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frames.sheetListsFrame(c.plist, c.frame), c.listed) << c.plist << " " << c.frame;
        EXPECT_EQ(TextureCache::getInstance().getTextureCount(), 0u) << c.plist;
        EXPECT_FALSE(frames.isSpriteFramesWithFileLoaded(c.plist));
    }
    EXPECT_EQ(MissLog::count(), 0u) << "a question, not a miss";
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
