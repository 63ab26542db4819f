// A new start of the app on the header's screen: what the last run counted in the header starts again, as the
// root manager forgets everything in every layer.
#include <gtest/gtest.h>

#include <memory>

#include "Classes/UI/HeaderFixture.h"
#include "Core/GameManager.h"
#include "Data/Info/PlayerData.h"
#include "UI/MapHeaderUI.h"

namespace {

class NewStartHeaderTest : public uitest::HeaderScreen {};

TEST_F(NewStartHeaderTest, TheAdvertisingRefreshCountsItsMinuteFromANewStart) {
    int refreshes = 0;
    UiServices::get().game.updatePlayerAdInfos = [&refreshes] { ++refreshes; };
    MapHeaderUI* bar = header();
    MapHeaderMiniUI::resetAdRefreshTime();
    bar->update(50);
    // What the last run counted does not bring the first refresh of the next one forward.
    GameManager::getInstance()->forgetAll();
    player = nullptr;
    bar->update(20);
    EXPECT_EQ(refreshes, 0);
    bar->update(41);
    EXPECT_EQ(refreshes, 1);
    UiServices::get().game.updatePlayerAdInfos = [] {};
}

}  // namespace
