// The map's reward video: the sparkling button on each area page while the video can be watched, the offer,
// and the video itself, whose outcome the server hears of and whose reward the server chooses.
#include "Core/AudioManager.h"
#include "Core/EventManager.h"
#include "Core/GameManager.h"
#include "Core/LocalizedManager.h"
#include "Data/Info/NoticeInfo.h"
#include "Engine/Base/Log.h"
#include "Feature/Notice/UpdateDialog.h"
#include "Map/MapWnd.h"
#include "Net/HttpInfo.h"
#include "Platform/HalvexSdkInterface.h"
#include "UI/CommonDialog.h"
#include "UI/LoadModalWnd.h"
#include "UI/RewardVideoDialogs.h"
#include "Util/CommonUtil.h"

namespace {

// What the map-video bonus request tells the server about the video.
enum EMovieStatus : int { MOVIE_REWARDED = 0, MOVIE_OPENED = 1, MOVIE_NOT_REWARDED = 2, MOVIE_FAILED = 3 };

HalvexSdkInterface* sdk() {
    return HalvexSdkInterface::getInstance();
}

// A caller that needs no answer may leave the callback out. An empty function takes its place, so
// the request is always given one that can be called.
void reportMovie(EMovieStatus status, HttpInfo::Callback answered = nullptr) {
    if (!answered) answered = [](HttpData*) {};
    HttpInfo::getInstance()->reqMapMovieBonus(status, answered);
}

}  // namespace

// Can be called again for the same page: the earlier button is removed before the new one is made,
// so they do not pile up. A page whose layout has no "video_notice" part gets no button.
void MapWnd::makeVideoButton(int mapId) {
    auto found = areaPages.find(mapId);
    if (found == areaPages.end()) {
        engine::warn("MapWnd::makeVideoButton: no page %d", mapId);
        return;
    }
    mapPlayers& record = *found->second;
    UiAnime* page = record.pagePlayer;
    if (!page || !page->hasPart("video_notice")) return;
    if (record.videoButton) record.videoButton->removeFromParent();
    record.videoButton = UiAnime::create("ui_menu_main");
    record.videoButton->play("anm_eff_video_kira/eff_video", 0, 0);
    if (UiAnime* inner = record.videoButton->playerOfPart("anm_eff_video_kira_src:eff_vid_1")) {
        makeButtonScroll(inner, "button_dummy_video:dummy_video_1", [this] {
            if (isTapable()) onTapVideoButton();
        });
        // The visibility is fixed when the button is made. A video that becomes available or runs
        // out later does not change it here.
        record.videoButton->setVisible(sdk()->isRewardVideoMap());
    }
    if (UiPart* place = page->getNullPartSprite("video_notice")) place->addChild(record.videoButton);
    // The layout's own placeholders are hidden, since the live button now stands in their place.
    page->setPartVisible("dummy_video_notice", false);
    page->setPartVisible("dummy_video_notice_1", false);
}

void MapWnd::onTapVideoButton() {
    // A video could run into the maintenance, so within its last three minutes beforehand the
    // notice is shown and the offer is not.
    if (GameManager::getInstance()->getNoticeInfo()->isMaintenanceWithin3min()) {
        openDialogToFront(MaintenanceBeforeDialog::create(), nullptr);
        return;
    }
    engine::RefPtr<MapWnd> self(this);
    openDialogToFront(MapVideoDialog::create(), [self](EResultCode code) { self->onVideoOfferClosed(code); });
}

// Anything but RESULT_OK is a refusal and leaves the map as it was. The SDK is asked again here
// because time has passed since the button was drawn.
void MapWnd::onVideoOfferClosed(EResultCode code) {
    if (code != RESULT_OK) return;
    if (!sdk()->isRewardVideoMap()) {
        // The cooldown began while the offer was open.
        CommonDialog::showMessageDialog(getLocalizedString("LS_MSG_ERROR_MOVIE_TOO_SHORT_INTERVAL"),
                                        getLocalizedString("LS_TEXT_ERROR_MOVIE_TOO_SHORT_INTERVAL"),
                                        CommonDialog::TYPE_CLOSE, nullptr);
        GameManager::getInstance()->UpdatePlayerAdInfos();
        return;
    }
    // The buttons of all pages are hidden, not just the tapped one, because they all offer the
    // same video.
    for (const auto& [id, page] : areaPages) {
        if (page->videoButton) page->videoButton->setVisible(false);
    }
    playVideo();
}

// The loading window and the audio change made here are undone in onVideoDismissed. Both listeners
// are in place before the delayed start, so that neither the opening nor the dismissal can be
// missed.
void MapWnd::playVideo() {
    LoadModalWnd::open();
    AudioManager::getInstance()->beforePlayVideo();
    engine::RefPtr<MapWnd> self(this);
    getEventManager().addOneTimeListener(HalvexSdkInterface::EVENT_CONTENT_DISMISS, [self](engine::EventCustom* event) {
        // An event that carries no value counts as a video that was not watched.
        const engine::Value& value = EventManager::valueOf(event);
        self->onVideoDismissed(!value.isNull() && value.asBool());
    });
    getEventManager().addOneTimeListener(HalvexSdkInterface::EVENT_VIDEO_OPEN,
                                         [](engine::EventCustom*) { reportMovie(MOVIE_OPENED); });
    // The video starts half a second later, and the commodity id is read at that moment, not when
    // the delay is set.
    CommonUtil::Delay(
        this, [] { sdk()->rewardVideoMap(ECommodityId(GameManager::getInstance()->getMapVideoCommodityId())); }, 0.5f);
}

// The loading window and the sound are put right first, whatever the outcome. Then one of three
// reports goes out: MOVIE_FAILED when the video was not watched, MOVIE_NOT_REWARDED when it was
// watched but the SDK granted nothing, MOVIE_REWARDED otherwise.
void MapWnd::onVideoDismissed(bool watched) {
    LoadModalWnd::close();
    AudioManager::getInstance()->afterPlayVideo();
    if (!watched) {
        // Closing the error returns the game to the title screen.
        CommonDialog::showErrorMessage(getLocalizedString("LS_TEXT_ERROR_VIDEO_REWARD_CAPPED"),
                                       getLocalizedString("LS_TEXT_ERROR_MOVIE_TOO_SHORT_INTERVAL"));
        reportMovie(MOVIE_FAILED);
        return;
    }
    if (!sdk()->getIsVideoReceiveReward()) {
        CommonDialog::showMessageDialog(getLocalizedString("LS_TEXT_RECIEVE_VIDEO_REWARD_FAILED"),
                                        getLocalizedString("LS_TEXT_ERROR_MOVIE_TOO_SHORT_INTERVAL"),
                                        CommonDialog::TYPE_CLOSE, nullptr);
        reportMovie(MOVIE_NOT_REWARDED);
        return;
    }
    engine::RefPtr<MapWnd> self(this);
    // The reward dialog waits for the server's answer, because the commodity and the amount are
    // read from the manager only then. They are cleared when the dialog closes, after it has been
    // built from them.
    reportMovie(MOVIE_REWARDED, [self](HttpData*) {
        GameManager* manager = GameManager::getInstance();
        manager->UpdatePlayerAdInfos();
        self->openDialogToFront(MapVideoRewardDialog::createWithCommodityId(manager->getMapVideoCommodityId(),
                                                                            manager->getMapVideoAmount()),
                                [](EResultCode) { GameManager::getInstance()->clearMapMovieBonusData(); });
    });
}
