// A share to WeChat tells its outcome a second after it was asked for, and only an answer the platform has
// given by then: a missing or late answer says nothing, a refusal says so, and a dialog closed meanwhile hears
// nothing. Whatever the answer, the overlay lifts and the dialog takes taps again.
#include <gtest/gtest.h>

#include <optional>

#include "Classes/UI/UiFixture.h"
#include "Core/LocalizedManager.h"
#include "Engine/Core/MainQueue.h"
#include "Engine/Core/Node.h"
#include "Engine/Platform/ActivityBridge.h"
#include "Engine/Platform/FileUtils.h"
#include "Feature/Profile/SharePicture.h"
#include "Platform/CommonPlatform.h"
#include "Platform/HalvexSdkInterface.h"
#include "UI/CommonDialog.h"
#include "UI/LoadModalWnd.h"

namespace {

class SharePictureTest : public uitest::UiScreen {
protected:
    void SetUp() override {
        UiScreen::SetUp();
        CommonPlatform::registerEntryPoints();
        engine::ActivityBridge::registerMethod(CommonPlatform::getClassName(), "ShareWithWeChat",
                                               [this](const engine::ActivityBridge::Arguments&) {
                                                   ++asked;
                                                   return engine::Value();
                                               });
    }
    void TearDown() override {
        engine::MainQueue::runPending();
        engine::ActivityBridge::unregisterClass(CommonPlatform::getClassName());
        UiScreen::TearDown();
    }

    // The platform's answer, as the activity sends it: true for sent.
    static void answer(bool sent) {
        engine::ActivityBridge::callEntryPoint(CommonPlatform::entryPointName("nativeWeiXinShareResultCallback"),
                                               {engine::Value(sent)});
        engine::MainQueue::runPending();
    }

    // The text of the message box on screen, or none.
    std::optional<std::string> shownMessage() {
        for (engine::Node* child : dialogLayer_->getChildren()) {
            auto* box = dynamic_cast<CommonDialog*>(child);
            if (!box) continue;
            std::string text;
            for (const std::string& line : box->getLines()) text += line;
            return text;
        }
        return std::nullopt;
    }

    void runSeconds(float seconds) { frames(int(seconds * 60)); }

    int asked = 0;
};

TEST_F(SharePictureTest, OnlyAnAnswerGivenWithinTheSecondIsTold) {
    struct Case {
        const char* name;
        std::optional<bool> answerAtHalfSecond;
        std::optional<bool> answerAfterTheSecond;
        const char* told;  // a text key, or none
    } cases[] = {
        {"sent", true, std::nullopt, "LS_MSG_WECHAT_FINISH"},
        {"refused", false, std::nullopt, "LS_MSG_WECHAT_FAIL"},
        {"no answer", std::nullopt, std::nullopt, nullptr},
        {"late answer", std::nullopt, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A success left by the share before must not stand for this one.
        HalvexSdkInterface::getInstance()->SetShareResult(0);
        engine::RefPtr<BaseDialog> dialog(CommonDialog::createWithMessage("卡片", "卡片", CommonDialog::TYPE_CLOSE));
        dialogLayer_->addChild(dialog.get());
        dialog->open(nullptr);
        runSeconds(1);
        asked = 0;
        share_picture::shareToWeChat(dialog.get(), "ProfileCard.png");
        EXPECT_EQ(asked, 1);
        EXPECT_FALSE(dialog->isTapable());
        EXPECT_TRUE(LoadModalWnd::isShow());
        runSeconds(0.5f);
        if (c.answerAtHalfSecond) answer(*c.answerAtHalfSecond);
        runSeconds(0.6f);
        if (c.answerAfterTheSecond) answer(*c.answerAfterTheSecond);
        frames(2);
        EXPECT_FALSE(LoadModalWnd::isShow());
        EXPECT_TRUE(dialog->isTapable());
        // The card's own box is in the layer too; the told message is the other one.
        dialog->removeFromParent();
        const std::optional<std::string> told = shownMessage();
        if (c.told) {
            EXPECT_EQ(told.value_or("none"), getLocalizedString(c.told));
        } else {
            EXPECT_FALSE(told.has_value()) << told.value_or("");
        }
        for (engine::Node* child : std::vector<engine::Node*>(dialogLayer_->getChildren())) child->removeFromParent();
        frames(2);
    }
}

TEST_F(SharePictureTest, ADialogClosedBeforeTheSecondHearsNothingButTheOverlayStillLifts) {
    HalvexSdkInterface::getInstance()->SetShareResult(0);
    engine::RefPtr<BaseDialog> dialog(CommonDialog::createWithMessage("卡片", "卡片", CommonDialog::TYPE_CLOSE));
    dialogLayer_->addChild(dialog.get());
    dialog->open(nullptr);
    runSeconds(1);
    share_picture::shareToWeChat(dialog.get(), "ProfileCard.png");
    answer(true);
    dialog->removeFromParent();
    runSeconds(1.2f);
    EXPECT_FALSE(LoadModalWnd::isShow());
    EXPECT_FALSE(shownMessage().has_value());
}

// The picture goes to the gallery and to chats as colours alone: the PNG's header names colour type 2, no alpha.
TEST_F(SharePictureTest, ThePictureIsWrittenWithoutAlpha) {
    engine::RefPtr<BaseDialog> dialog(CommonDialog::createWithMessage("卡片", "卡片", CommonDialog::TYPE_CLOSE));
    dialogLayer_->addChild(dialog.get());
    ASSERT_TRUE(share_picture::render(dialog.get(), engine::Node::create(), 16, 8, "Alpha.png"));
    const std::string bytes = engine::FileUtils::getInstance().getStringFromFile(share_picture::pathOf("Alpha.png"));
    ASSERT_GT(bytes.size(), 25u);
    EXPECT_EQ(bytes[25], 2);
    frames(2);
}

}  // namespace
