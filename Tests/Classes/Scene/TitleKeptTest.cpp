// The title keeps the common animation projects loaded for every scene after it; each must be in the package,
// or the screens that draw from it (a draw's skip layer, the piece lists) find nothing.
#include <gtest/gtest.h>

#include "Classes/UI/UiFixture.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Scene/TitleScene.h"
#include "UI/ClearTextureCacheScene.h"

namespace {

class TitleKept : public uitest::UiScreen {
protected:
    void TearDown() override {
        ClearTextureCacheScene::forgetSsbpDataRetain();
        uitest::UiScreen::TearDown();
    }
};

TEST_F(TitleKept, EveryProjectTheTitleKeepsIsLoadedFromThePackage) {
    engine::AnimeDataStore& store = engine::AnimeDataStore::getInstance();
    engine::RefPtr<engine::Scene> title(TitleScene::createScene());
    for (const char* key :
         {"ui_num_all", "ui_dummy", "ui_menu_main", "ui_mplist", "ui_announce", "ch_all", "ch_menu", "ch_puzzle"}) {
        EXPECT_TRUE(ClearTextureCacheScene::isRetainSsbpData(key)) << key;
        EXPECT_TRUE(store.isLoaded(key)) << key;
    }
    EXPECT_TRUE(store.hasMotion("ui_dummy", "layout_button_dummy/dummy_all"));
}

}  // namespace
