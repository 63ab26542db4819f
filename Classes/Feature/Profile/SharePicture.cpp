// A dialog's layout drawn offscreen into a picture file, saved to the gallery or shared, with the outcome told.
#include "Feature/Profile/SharePicture.h"

#include "Core/LocalizedManager.h"
#include "Engine/Base/Log.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/MainQueue.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Render/RenderTexture.h"
#include "Platform/CommonPlatform.h"
#include "Platform/HalvexSdkInterface.h"
#include "UI/BaseWnd.h"
#include "UI/CommonDialog.h"
#include "UI/LoadModalWnd.h"
#include "UI/UiAnime.h"

namespace share_picture {

namespace {

constexpr float SHARE_WAIT_SECONDS = 1;
// The one-second check is keyed on this, not on a dialog that may be gone by then.
const char SHARE_TIMER = 0;

void busy(BaseWnd* dialog) {
    dialog->setTapable(false);
    LoadModalWnd::open();
}

void idle(BaseWnd* dialog) {
    dialog->setTapable(true);
    LoadModalWnd::close();
}

void tell(const char* message, const char* title, BaseWnd::ResultCallback done = nullptr) {
    CommonDialog::showMessageDialog(getLocalizedString(message), getLocalizedString(title), CommonDialog::TYPE_CLOSE,
                                    std::move(done));
}

}  // namespace

ShareOutcome outcomeOf(int shareResult) {
    if (shareResult == NO_RESULT_YET) return ShareOutcome::PENDING;
    return shareResult == 0 ? ShareOutcome::SENT : ShareOutcome::FAILED;
}

const char* messageFor(ShareOutcome outcome) {
    switch (outcome) {
        case ShareOutcome::SENT:
            return "LS_MSG_WECHAT_FINISH";
        case ShareOutcome::FAILED:
            return "LS_MSG_WECHAT_FAIL";
        case ShareOutcome::PENDING:
            break;
    }
    return nullptr;
}

std::string pathOf(const std::string& file) {
    return engine::FileUtils::getInstance().getWritablePath() + file;
}

bool render(BaseWnd* dialog, engine::Node* content, int width, int height, const std::string& file) {
    engine::RefPtr<engine::RenderTexture> canvas = engine::RenderTexture::create(width, height);
    engine::RefPtr<engine::Node> held(content);
    if (!canvas || !content) return false;
    canvas->setClearColor({0, 0, 0, 255});
    content->setPosition(float(width) / 2, float(height) / 2);
    if (auto* player = dynamic_cast<UiAnime*>(content)) {
        player->pauseAnime();
        player->update(0);
    }
    const bool drawn = canvas->render(content);
    busy(dialog);
    // A picture for the gallery and for chats: colours alone, over the black it was cleared to.
    const bool written = drawn && canvas->saveToFile(file, false);
    if (!written) engine::warn("[share_picture] the picture %s was not written", file.c_str());
    // The overlay lifts on the next frame, as the save's own answer would.
    engine::RefPtr<BaseWnd> self(dialog);
    engine::MainQueue::post([self, canvas] { idle(self); });
    return written;
}

void save(BaseWnd* dialog, const std::string& file, std::function<void()> then, bool showMessage) {
    busy(dialog);
    engine::RefPtr<BaseWnd> self(dialog);
    CommonPlatform::saveImage(pathOf(file), [self, then = std::move(then), showMessage](bool ok) {
        // The gallery answers on the activity's thread; the dialog is touched only on the main thread.
        engine::MainQueue::post([self, then, showMessage, ok] {
            if (!ok) {
                tell("LS_MSG_PROFILE_SAVE_IMAGE_ERROR", "LS_TEXT_PROFILE_SAVE_IMAGE_ERROR");
            } else if (showMessage) {
                tell("LS_TEXT_SAVE_IMAGE_OK", "LS_TEXT_SAVE_IMAGE_OK", [then](EResultCode) {
                    if (then) then();
                });
            } else if (then) {
                then();
            }
            idle(self);
        });
    });
}

void shareToWeChat(BaseWnd* dialog, const std::string& file) {
    HalvexSdkInterface* sdk = HalvexSdkInterface::getInstance();
    // Until the platform answers, the result says so: a late or missing answer is not a success.
    sdk->SetShareResult(NO_RESULT_YET);
    CommonPlatform::ShareWithWeChat(getLocalizedString("LS_MSG_INVITE_TEXT"), pathOf(file));
    dialog->setTapable(false);
    engine::RefPtr<BaseWnd> self(dialog);
    // Timed apart from the dialog, so that the overlay lifts even when the dialog has closed meanwhile.
    engine::Director::getInstance()->getScheduler()->scheduleOnce(
        [self](float) {
            const ShareOutcome outcome = outcomeOf(HalvexSdkInterface::getInstance()->GetShareResult());
            const char* message = messageFor(outcome);
            if (message && self->getParent()) tell(message, message);
            idle(self);
        },
        &SHARE_TIMER, SHARE_WAIT_SECONDS, "share_result");
}

void makeButtons(BaseWnd* dialog, const std::string& file) {
    UiAnime* player = dialog->getPlayer();
    if (!player) return;
    if (player->hasPart("button_rendition:save_img_1")) {
        player->makeButton("button_rendition:save_img_1", [dialog, file](UiPart*) {
            if (dialog->isTapable()) save(dialog, file, nullptr, true);
        });
    }
    // The part keeps its old name; it shares to WeChat.
    if (player->hasPart("button_share_twitter")) {
        player->makeButton("button_share_twitter", [dialog, file](UiPart*) {
            if (dialog->isTapable())
                save(
                    dialog, file, [dialog, file] { shareToWeChat(dialog, file); }, false);
        });
    }
}

}  // namespace share_picture
