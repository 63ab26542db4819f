// Where the collection's scene goes when its root window closes: the scene change it asks of the application.
#include <gtest/gtest.h>

#include <vector>

#include "Feature/Collection/MipoListScene.h"
#include "UI/ClearTextureCacheScene.h"
#include "UI/UiServices.h"

namespace {

using S = ClearTextureCacheScene;

TEST(CollectionSceneTest, TheCollectionGoesToTheMapOrTheGachaAndStaysOtherwise) {
    // A scene of -1 marks a result that must ask for no change at all.
    const struct {
        EResultCode result;
        int scene;
    } cases[] = {{RESULT_OK, S::SCENE_MAP},
                 {RESULT_CANCEL, S::SCENE_MAP},
                 {RESULT_GACHA, S::SCENE_GACHA},
                 {RESULT_COLLECTION, -1},
                 {RESULT_NEXT, -1}};
    for (const auto& c : cases) {
        std::vector<std::pair<int, int>> changes;
        // The hook is shared and refers to this round's list, so each round installs a new one
        // before closing the window.
        UiServices::get().flow.changeScene = [&changes](int scene, int code) { changes.emplace_back(scene, code); };
        MipoListScene::onWndClosed(c.result);
        if (c.scene == -1) {
            EXPECT_TRUE(changes.empty()) << c.result;
        } else {
            // Exactly one change is expected, with the code 0.
            EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{c.scene, 0}})) << c.result;
        }
    }
    // The last hook still refers to a list that no longer exists, so it must be removed before
    // another test can call it.
    UiServices::reset();
}

}  // namespace
