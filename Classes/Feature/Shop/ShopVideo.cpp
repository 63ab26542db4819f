// The shops' reward videos and question movie: playing them, telling the server how they went, and the reward.
#include "Feature/Shop/ShopVideo.h"

#include "Core/AudioManager.h"
#include "Core/EventManager.h"
#include "Core/GameManager.h"
#include "Core/JsonUtil.h"
#include "Core/LocalizedManager.h"
#include "Net/HttpInfo.h"
#include "Platform/HalvexSdkInterface.h"
#include "UI/BaseDialog.h"
#include "UI/CommonDialog.h"
#include "UI/LoadModalWnd.h"
#include "UI/RewardGetDialog.h"
#include "UI/RewardVideoDialogs.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace shop {
namespace {

// Runs a reward video from the tap to the reward window. playRewardVideo opens the overlay, pauses
// the audio, registers one-time listeners and starts the video after a delay; the dismiss event
// then leads to onVideoDismissed, which reports a failure or asks for the reward.
// makeQuestionMovieOffer puts a button and a question in front of the same flow. The callbacks
// hold references to the shop dialog, because the video and the server answer later.
constexpr const char* OFFER = "button_offer:offer_1";
constexpr const char* TOO_SHORT_TITLE = "LS_TEXT_ERROR_MOVIE_TOO_SHORT_INTERVAL";

HalvexSdkInterface* sdk() {
    return HalvexSdkInterface::getInstance();
}

void onVideoDismissed(engine::RefPtr<BaseDialog> shop, const RewardVideo& video, bool completed) {
    // The overlay and the audio are restored first, so every outcome below leaves the screen
    // usable.
    LoadModalWnd::close();
    AudioManager::getInstance()->afterPlayVideo();
    if (!completed) {
        // A video broken off leaves the ad state unknown: the game starts again from the title.
        CommonDialog::showErrorMessage(getLocalizedString("LS_TEXT_ERROR_VIDEO_REWARD_CAPPED"),
                                       getLocalizedString(TOO_SHORT_TITLE));
        HttpInfo::getInstance()->reqMapMovieBonus(3, nullptr);
        return;
    }
    // Watched to the end but not rewarded: the ad state is refreshed, the player is told, and the
    // server gets status 2.
    if (!sdk()->getIsVideoReceiveReward()) {
        GameManager::getInstance()->UpdatePlayerAdInfos();
        CommonDialog::showMessageDialog(getLocalizedString("LS_TEXT_RECIEVE_VIDEO_REWARD_FAILED"),
                                        getLocalizedString(TOO_SHORT_TITLE), CommonDialog::TYPE_CLOSE, nullptr);
        HttpInfo::getInstance()->reqMapMovieBonus(2, nullptr);
        return;
    }
    // The factory is copied because the answer may arrive after the listener that owns `video` is
    // gone.
    auto makeDialog = video.rewardDialog;
    // Moving the reference into the callback keeps the shop alive until the answer, so the reward
    // window can open over it.
    video.askReward([shop = std::move(shop), makeDialog](HttpData* answer) {
        const rapidjson::Value* body = answer ? answer->_receivedData : nullptr;
        const int commodityId = body ? JsonUtil::ExtractInt(*body, "commodityId", 0) : 0;
        const int amount = body ? JsonUtil::ExtractInt(*body, "amount", 0) : 0;
        if (makeDialog) shop->openDialogToFront(makeDialog(commodityId, amount), nullptr);
        GameManager::getInstance()->UpdatePlayerAdInfos();
    });
}

void playQuestionMovie(BaseDialog* shop) {
    // Differs from the other videos in its start call, its request and the gift box window.
    playRewardVideo(shop,
                    {[] { sdk()->rewardVideoQuestionMoive(); },
                     [](const HttpData::Callback& done) { HttpInfo::getInstance()->reqQuestionMovieAdBonus(0, done); },
                     [](int commodityId, int amount) -> BaseWnd* {
                         return RewardGetToGiftboxDialog::createWithCommodityId(commodityId, amount);
                     }});
}

}  // namespace

void playRewardVideo(BaseDialog* shop, RewardVideo video) {
    engine::RefPtr<BaseDialog> self(shop);
    LoadModalWnd::open();
    AudioManager::getInstance()->beforePlayVideo();
    EventManager& events = shop->getEventManager();
    events.addOneTimeListener(HalvexSdkInterface::EVENT_VIDEO_OPEN,
                              [](engine::EventCustom*) { HttpInfo::getInstance()->reqMapMovieBonus(1, nullptr); });
    // Copied before `video` is moved into the dismiss listener below; the delayed start still
    // needs it.
    auto start = video.start;
    // Both listeners are in place before the video starts, so neither event can be missed.
    events.addOneTimeListener(HalvexSdkInterface::EVENT_CONTENT_DISMISS,
                              [self, video = std::move(video)](engine::EventCustom* event) {
                                  const engine::Value& value = EventManager::valueOf(event);
                                  // An event without a value counts as a video not watched to the
                                  // end.
                                  onVideoDismissed(self, video, !value.isNull() && value.asBool());
                              });
    CommonUtil::Delay(
        shop,
        [start] {
            if (start) start();
        },
        0.5f);
}

void makeQuestionMovieOffer(BaseDialog* shop, UiAnime* content) {
    if (!content) return;
    content->setPartVisible("button_offer:offer_sale_1", false);
    content->setPartVisible(OFFER, sdk()->isRewardQuestionMovie());
    content->makeButton(OFFER, [shop, content](UiPart*) {
        if (!shop->isTapable()) return;
        // The offer disappears on the tap. It returns only when the question is declined and a
        // video is still available.
        content->setPartVisible(OFFER, false);
        engine::RefPtr<BaseDialog> self(shop);
        shop->openDialogToFront(MapVideoDialog::create(), [self, content](EResultCode code) {
            if (code != RESULT_OK) {
                content->setPartVisible(OFFER, sdk()->isRewardQuestionMovie());
            } else if (sdk()->isRewardQuestionMovie()) {
                playQuestionMovie(self.get());
            } else {
                CommonDialog::showMessageDialog(getLocalizedString("LS_MSG_ERROR_MOVIE_TOO_SHORT_INTERVAL"),
                                                getLocalizedString(TOO_SHORT_TITLE), CommonDialog::TYPE_CLOSE, nullptr);
            }
        });
    });
}

}  // namespace shop
