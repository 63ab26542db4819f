// The download window's walking characters: which ones come and in what order.
#include <gtest/gtest.h>

#include <vector>

#include "Classes/UI/UiFixture.h"
#include "Engine/Base/Clock.h"
#include "Scene/DownloadWnd.h"

namespace {

class DownloadWndTest : public uitest::UiScreen {
protected:
    std::vector<int> charactersAt(int64_t ms) {
        engine::Clock::setNowMs(ms);
        engine::RefPtr<DownloadWnd> window(DownloadWnd::create());
        EXPECT_NE(window.get(), nullptr);
        return window ? window->getMipoIdList() : std::vector<int>();
    }
};

// The order is shuffled by the clock's second: the same second gives the same order whatever else drew random
// numbers meanwhile, and another second another order.
TEST_F(DownloadWndTest, TheCharactersAreShuffledByTheClocksSecond) {
    const int64_t start = 1'700'000'000'000;
    const std::vector<int> first = charactersAt(start);
    ASSERT_GT(first.size(), 8u) << "the title layout names more characters than the strip holds";
    for (int i = 0; i < 5; ++i) engine::Random::next();
    EXPECT_EQ(charactersAt(start + 999), first);
    bool another = false;
    for (int64_t second = 1; second <= 5 && !another; ++second) another = charactersAt(start + second * 1000) != first;
    EXPECT_TRUE(another);
}

}  // namespace
