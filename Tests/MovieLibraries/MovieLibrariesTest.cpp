// This program does not link the movie libraries, so what it maps of them is what the engine loaded for its
// decoders.
#include <gtest/gtest.h>
#include <malloc.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "Engine/UI/MovieLibraries.h"
#include "Engine/UI/VideoDecoder.h"

namespace {

using engine::VideoDecoder;

// The movie libraries this process has mapped, by file name.
std::vector<std::string> mappedMovieLibraries() {
    std::vector<std::string> found;
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        for (const char* name : {"/libavutil.so", "/libswscale.so", "/libavcodec.so", "/libavformat.so"}) {
            auto at = line.find(name);
            if (at == std::string::npos) continue;
            std::string file = line.substr(at + 1);
            if (found.empty() || found.back() != file) found.push_back(file);
        }
    }
    return found;
}

// Bytes the heap has handed out and not had back.
size_t heapInUse() {
    const struct mallinfo2 now = mallinfo2();
    return now.uordblks + now.hblkhd;
}

class MovieLibrariesTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(MIPO_TEST_MOVIE)) GTEST_SKIP() << "no test movie: no MPEG-4 encoder";
        ASSERT_TRUE(mappedMovieLibraries().empty()) << "loaded before any movie opened";
    }
    void TearDown() override { engine::setMovieLibraryNames(engine::installedMovieLibraries()); }

    std::unique_ptr<VideoDecoder> open(std::string& error) { return VideoDecoder::open(MIPO_TEST_MOVIE, error); }
    // Opens the movie, decodes its first picture and closes it, and with it the libraries.
    bool play() {
        std::string error;
        auto decoder = open(error);
        std::vector<uint8_t> rgba;
        return decoder && decoder->advanceTo(0, rgba);
    }
};

TEST_F(MovieLibrariesTest, LoadedWithTheFirstDecoderAndGoneAfterTheLast) {
    std::string error;
    auto first = open(error);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(mappedMovieLibraries().size(), 4u);
    auto second = open(error);
    ASSERT_TRUE(second) << error;

    std::vector<uint8_t> rgba;
    EXPECT_TRUE(first->advanceTo(0, rgba));
    EXPECT_EQ(rgba.size(), size_t(32 * 18 * 4));
    first.reset();
    EXPECT_EQ(mappedMovieLibraries().size(), 4u) << "closed while a decoder still plays";
    EXPECT_TRUE(second->advanceTo(0.5, rgba));
    second.reset();
    EXPECT_EQ(mappedMovieLibraries(), std::vector<std::string>{});

    // And loaded again for the next movie.
    auto again = open(error);
    ASSERT_TRUE(again) << error;
    EXPECT_TRUE(again->advanceTo(0, rgba));
}

// A player sees a movie at each roll and opening: a library that leaves blocks behind when it is let go would leave
// them at each.
TEST_F(MovieLibrariesTest, MovieAfterMovieHoldsNoMoreHeap) {
#if defined(__SANITIZE_ADDRESS__)
    // Its leak checker finds blocks left behind at exit instead; and the sanitizer adds an exit call of its own,
    // never freed, for each one a C++ library registers as it loads: ~5 KB a movie.
    GTEST_SKIP() << "the address sanitizer's allocator keeps its own figures";
#endif
    // The first twenty or so loads grow the loader's own lists, by ~50 KB in all, and then they stop.
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(play());
    const size_t before = heapInUse();
    constexpr int kMovies = 20;
    for (int i = 0; i < kMovies; ++i) ASSERT_TRUE(play());
    // A library that leaks as it goes leaves ~13 KB a movie; the loader's own lists take a few hundred bytes more.
    const long grown = long(heapInUse()) - long(before);
    EXPECT_LT(grown, kMovies * 2048L) << "held after " << kMovies << " movies";
    EXPECT_EQ(mappedMovieLibraries(), std::vector<std::string>{});
}

TEST_F(MovieLibrariesTest, ALibraryThatWillNotLoadOrLacksACallRefusesTheMovie) {
    const auto installed = engine::installedMovieLibraries();
    struct Case {
        const char* what;
        std::string codec;
        std::string reason;
    };
    const Case cases[] = {
        {"missing library", "libmipo-no-such-codec.so", "cannot load libmipo-no-such-codec.so"},
        // A real library that holds none of the codec's calls.
        {"missing call", installed.util, installed.util + " has no avcodec_alloc_context3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto names = installed;
        names.codec = c.codec;
        engine::setMovieLibraryNames(names);
        std::string error;
        EXPECT_FALSE(open(error));
        EXPECT_EQ(error.rfind(c.reason, 0), 0u) << error;
        // What loaded before the failure is let go with it.
        EXPECT_EQ(mappedMovieLibraries(), std::vector<std::string>{});
    }
    engine::setMovieLibraryNames(installed);
    std::string error;
    EXPECT_TRUE(open(error)) << error;
}

TEST_F(MovieLibrariesTest, DecodersOpenAndCloseOnSeveralThreadsAtOnce) {
    std::vector<std::thread> threads;
    std::vector<int> played(4, 0);
    for (int& count : played) {
        threads.emplace_back([this, &count] {
            for (int i = 0; i < 10; ++i)
                if (play()) ++count;
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(played, std::vector<int>(4, 10));
    EXPECT_EQ(mappedMovieLibraries(), std::vector<std::string>{});
}

}  // namespace
