// The update question is asked at most once per UTC+9 day, also across a restart, and its notices keep or
// give up the back key as their kinds say.
#include <gtest/gtest.h>

#include "../../UI/UiFixture.h"
#include "Core/GameManager.h"
#include "Core/UserDefaultKey.h"
#include "Engine/Platform/TempDir.h"
#include "Engine/Platform/UserDefault.h"
#include "Feature/Notice/UpdateDialog.h"

namespace {

// 2024-01-01 15:00:00 UTC, the start of 2024-01-02 in UTC+9.
constexpr int64_t JAN2_JST_S = 1704121200;

class UpdateAskTest : public uitest::UiScreen {
protected:
    void SetUp() override {
        UiScreen::SetUp();
        previous_ = engine::FileUtils::getInstance().getWritablePath();
        engine::FileUtils::getInstance().setWritablePath(dir_.path());
        engine::UserDefault::destroyInstance();
    }
    void TearDown() override {
        GameManager::getInstance()->setServerTime(0);
        engine::UserDefault::destroyInstance();
        engine::FileUtils::getInstance().setWritablePath(previous_);
        UiScreen::TearDown();
    }
    // Offers the update at that second and counts the questions on the dialog layer, closing them.
    int askAt(int64_t second) {
        GameManager::getInstance()->setServerTime(second * 1000);
        GameManager::updateAskDialog();
        frames(20);
        int asked = 0;
        for (engine::Node* child : dialogLayer_->getChildren()) {
            if (auto* dialog = dynamic_cast<UpdateAskDialog*>(child)) {
                ++asked;
                dialog->close(RESULT_CANCEL);
            }
        }
        frames(30);
        return asked;
    }

    testing_support::TempDir dir_;
    std::string previous_;
};

TEST_F(UpdateAskTest, TheQuestionComesOncePerDayAndAgainTheNextDay) {
    EXPECT_EQ(askAt(JAN2_JST_S - 3600), 1);
    EXPECT_EQ(askAt(JAN2_JST_S - 60), 0);  // the same UTC+9 day
    // The stored day boundary outlives the store being opened again, as after a restart.
    engine::UserDefault::destroyInstance();
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey(UserDefaultKey::UPDATE_ASK_KEY),
              std::to_string(JAN2_JST_S));
    EXPECT_EQ(askAt(JAN2_JST_S - 1), 0);
    EXPECT_EQ(askAt(JAN2_JST_S + 1), 1);  // the next day
}

TEST_F(UpdateAskTest, WithoutADownloadAddressTheStorePageSettingIsOpened) {
    UpdateDialog::setDefaultStorePage("https://store.invalid/page");
    GameManager::getInstance()->SetClientDownloadUrl("");
    EXPECT_EQ(UpdateDialog::storePageUrl(), "https://store.invalid/page");
    GameManager::getInstance()->SetClientDownloadUrl("https://download.invalid/app");
    EXPECT_EQ(UpdateDialog::storePageUrl(), "https://download.invalid/app");
    GameManager::getInstance()->SetClientDownloadUrl("");
}

TEST_F(UpdateAskTest, OnlyTheQuestionGivesWayToTheBackKey) {
    engine::RefPtr<UpdateDialog> update(UpdateDialog::create());
    engine::RefPtr<UpdateAskDialog> ask(UpdateAskDialog::create());
    engine::RefPtr<MaintenanceDialog> maintenance(MaintenanceDialog::create());
    ASSERT_TRUE(update && ask && maintenance);
    EXPECT_TRUE(update->getAndroidBackKeyDisable());
    EXPECT_TRUE(maintenance->getAndroidBackKeyDisable());
    EXPECT_FALSE(ask->getAndroidBackKeyDisable());
}

}  // namespace
