// The item earned by a reward video in the stage dialog: the offer on the progress stage (moves-up) or on an
// older stage (score-up), the confirmation, the bonus registered with the server before the video, and on a
// reward the slot that turns into its video slot, with a short gain effect.
#include <memory>

#include <rapidjson/document.h>

#include "Core/AudioManager.h"
#include "Core/CommodityId.h"
#include "Core/EventManager.h"
#include "Core/GameManager.h"
#include "Core/LocalizedManager.h"
#include "Data/Info/CommodityInfo.h"
#include "Data/Info/NoticeInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Mast/CommodityMast.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Feature/Notice/UpdateDialog.h"
#include "Map/Stage/StageInfoDialog.h"
#include "Map/Stage/StageInfoVideoDialogs.h"
#include "Net/HttpInfo.h"
#include "Platform/HalvexSdkInterface.h"
#include "UI/CommonDialog.h"
#include "UI/LoadModalWnd.h"
#include "Util/CommonUtil.h"

namespace {

GameManager* manager() {
    return GameManager::getInstance();
}

// Looked up at the moment of use, which lets the delayed start in playVideo call it without
// capturing anything.
HalvexSdkInterface* sdk() {
    return HalvexSdkInterface::getInstance();
}

bool maintenanceSoon() {
    return manager()->getNoticeInfo()->isMaintenanceWithin3min();
}

}  // namespace

// Score-up has its own part, and any other commodity falls through to the moves-up part, so
// callers pass one of these two. videoButtonPart makes the same choice and must stay in step with
// it.
std::string StageInfoDialog::offerPart(ECommodityId commodity) const {
    return int(commodity) == COMMODITY_ITEM_SCORE_UP ? "anm_button_item_a-1" : "anm_button_item_a-4";
}

std::string StageInfoDialog::videoButtonPart(ECommodityId commodity) const {
    return int(commodity) == COMMODITY_ITEM_SCORE_UP ? "button_video_item:item_a-1_1" : "button_video_item:item_a-4_1";
}

// Both conditions can change while the dialog is open, so this is asked again each time the offer
// is shown, not remembered.
bool StageInfoDialog::isVideoButtonVisible() {
    return sdk()->isRewardVideoGameStart() && !maintenanceSoon();
}

// The offer needs a fitting item that is usable here: moves-up reads usable[3] and score-up
// usable[0]. Trial mode never qualifies.
void StageInfoDialog::makeVideoButton(UiAnime* offer, ECommodityId commodity) {
    const bool eligible =
        !isTrialMode() && ((int(commodity) == COMMODITY_ITEM_MOVES_UP && useBeforeItemInfo.usable[3]) ||
                           (int(commodity) == COMMODITY_ITEM_SCORE_UP && useBeforeItemInfo.usable[0]));
    // Both offer parts are hidden, not just the one for this commodity, so no offer is left
    // standing when the dialog shows none.
    if (!offer || manager()->getMyPlayerData()->getClearedStageId() < VIDEO_ITEM_MIN_CLEARED_STAGE || !eligible) {
        player_->setPartVisible("anm_button_item_a-1", false);
        player_->setPartVisible("anm_button_item_a-4", false);
        return;
    }
    // Availability alone decides whether the button is built. Coming maintenance only hides the
    // whole offer at the end, through isVideoButtonVisible.
    const bool available = sdk()->isRewardVideoGameStart();
    offer->setPartVisible(videoButtonPart(commodity), available);
    if (available) {
        if (UiPart* button = offer->makeButton(videoButtonPart(commodity),
                                               [this, commodity](UiPart*) { onTapVideoOffer(commodity); }))
            buttons_.push_back(button);
    }
    player_->setPartVisible(offerPart(commodity), isVideoButtonVisible());
}

// The checks made when the offer was drawn are repeated here, since a video may have run out or
// maintenance come near by the time of the tap. Maintenance is tested first and so wins when both
// apply.
void StageInfoDialog::onTapVideoOffer(ECommodityId commodity) {
    if (maintenanceSoon()) {
        openDialogToFront(MaintenanceBeforeDialog::create(), nullptr);
        return;
    }
    if (!sdk()->isRewardVideoGameStart()) {
        CommonDialog::showMessageDialog(getLocalizedString("LS_TEXT_RECIEVE_VIDEO_REWARD_FAILED"),
                                        getLocalizedString("LS_TEXT_ERROR_MOVIE_TOO_SHORT_INTERVAL"),
                                        CommonDialog::TYPE_CLOSE, nullptr);
        // The server hears of the refused view.
        HttpInfo::getInstance()->reqMapMovieBonus(2, nullptr);
        return;
    }
    // The offer is hidden while the question is open. Declining brings it back only if
    // isVideoButtonVisible still holds then.
    player_->setPartVisible(offerPart(commodity), false);
    engine::RefPtr<StageInfoDialog> self(this);
    openDialogToFront(StageInfoVideoDialog::createWithCommodityId(int(commodity)), [self, commodity](EResultCode code) {
        if (code == RESULT_OK && sdk()->isRewardVideoGameStart()) {
            self->playVideo(commodity);
        } else if (code != RESULT_OK) {
            self->player_->setPartVisible(self->offerPart(commodity), self->isVideoButtonVisible());
        }
    });
}

// The steps form a chain: the server's answer opens the modal and prepares the audio, the
// dismissal listener is registered, and the video starts half a second later. onVideoDismissed
// undoes the modal and the audio.
void StageInfoDialog::playVideo(ECommodityId commodity) {
    engine::RefPtr<StageInfoDialog> self(this);
    HttpInfo::getInstance()->reqItemMovieBonus(commodity, [self, commodity](HttpData*) {
        LoadModalWnd::open();
        AudioManager::getInstance()->beforePlayVideo();
        // Registered before the delayed start, so that a dismissal cannot arrive unheard. It is a
        // one-time listener, and each video played registers its own.
        self->getEventManager().addOneTimeListener(
            HalvexSdkInterface::EVENT_CONTENT_DISMISS, [self, commodity](engine::EventCustom* event) {
                // An event without a value counts as no reward, the same as a value of 0.
                const engine::Value& value = EventManager::valueOf(event);
                self->onVideoDismissed(commodity, !value.isNull() && value.asInt() != 0);
            });
        CommonUtil::Delay(
            self.get(), [] { sdk()->rewardVideoGameStart(); }, 0.5f);
    });
}

// The modal and the audio are restored before the reward is looked at, because a video broken off
// early must release them too.
void StageInfoDialog::onVideoDismissed(ECommodityId commodity, bool rewarded) {
    LoadModalWnd::close();
    AudioManager::getInstance()->afterPlayVideo();
    if (!rewarded) return;
    CommodityInfo* commodities = manager()->getCommodityInfo();
    if (const CommodityMast* mast = commodities->getCommodityMast(int(commodity))) {
        // The slot is the commodity's index within its type. An index outside 0 to SLOT_COUNT - 1
        // would overrun the per-slot arrays below, so it changes no slot.
        const int64_t slot = commodities->getCommodityIndexInType(mast);
        if (slot >= 0 && slot < SLOT_COUNT) {
            // Units chosen before the reward go back first, so that the start charges only what it sends.
            UseBeforeItemInfo& info = useBeforeItemInfo;
            while (info.useCount[size_t(slot)] > 0) {
                // The count is lowered and the second choice reopened before unselectItem runs, so
                // it sees the slot's new state. The loop ends with the count at 0.
                --info.useCount[size_t(slot)];
                info.secondSelectable[size_t(slot)] = true;
                unselectItem(slot);
            }
            // The slot and the commodity are recorded before the buttons and the text are
            // refreshed, so that both refreshes meet the finished state.
            info.videoItemIndex = slot;
            info.videoCommodityId = int(commodity);
            updateItemButtonFromVideo(slot);
            // The text is rewritten only when it already describes this slot; a text about another
            // item stays.
            if (int64_t(itemTextIndex) == slot) setItemText(slot);
        }
        // Set before the properties are filled, since change_reason is read back from it below.
        HalvexSdkInterface::SetLastEventReason("关前广告奖励道具");
        auto properties = std::make_unique<rapidjson::Document>();
        properties->SetObject();
        auto& a = properties->GetAllocator();
        properties->AddMember("item_type", int(commodity), a);
        properties->AddMember("item_id", int(commodity), a);
        properties->AddMember("item_name", "ItemName", a);
        properties->AddMember("change_num", 1, a);
        properties->AddMember("after_num", 1, a);
        // Passing the allocator makes rapidjson copy the string. Without the copy the document
        // could keep a pointer into a temporary.
        properties->AddMember("change_reason", rapidjson::Value(HalvexSdkInterface::GetLastEventReason().c_str(), a),
                              a);
        // The document is handed over here, so neither it nor its allocator may be used
        // afterwards.
        HalvexSdkInterface::ThinkingTrackWrap("item_get", std::move(properties));
    }
    getVideoItemEffect(commodity);
    if (int(commodity) == COMMODITY_ITEM_SCORE_UP || int(commodity) == COMMODITY_ITEM_MOVES_UP) {
        // The watch button goes away once the reward is granted, so the same offer cannot be
        // tapped again in this dialog.
        if (UiAnime* offer = player_->playerOfPart(offerPart(commodity)))
            offer->setPartVisible(videoButtonPart(commodity), false);
        manager()->UpdatePlayerAdInfos();
    }
}

// Swaps the slot's ordinary buttons for the video one. The looks are set back to normal as well,
// so that a button does not keep the look of an earlier choice.
void StageInfoDialog::updateItemButtonFromVideo(int64_t slot) {
    const std::string first = slotPart("button_item:item_a-%zd_1", slot);
    layout->setPartVisible(first, false);
    if (UiPart* button = slotButton(itemButtons, slot)) button->showLook("normal");
    // Only a slot marked in videoUsable goes on to the video parts, where video_2 is shown in
    // place of video_1.
    if (!useBeforeItemInfo.videoUsable[size_t(slot)]) return;
    layout->setPartVisible(slotPart("button_item:item_a-%zd_2", slot), false);
    if (UiPart* button = slotButton(itemSecondButtons, slot)) button->showLook("normal");
    layout->setPartVisible(slotPart("button_item:item_a-%zd_video_1", slot), false);
    layout->setPartVisible(slotPart("button_item:item_a-%zd_video_2", slot), true);
    if (UiPart* button = slotButton(itemVideoButtons, slot)) button->showLook("normal");
}

// Taps are locked from here until done runs, so every way out of this method has to reach done. It
// holds a reference to the dialog, which therefore outlives the effect.
void StageInfoDialog::getVideoItemEffect(ECommodityId commodity) {
    setTapable(false);
    engine::RefPtr<StageInfoDialog> self(this);
    auto done = [self] { self->setTapable(true); };
    const char* name = int(commodity) == COMMODITY_ITEM_MOVES_UP   ? "add_item_a-4"
                       : int(commodity) == COMMODITY_ITEM_SCORE_UP ? "add_item_a-1"
                                                                   : nullptr;
    // A commodity without a gain motion unlocks the dialog at once.
    if (!name) {
        done();
        return;
    }
    engine::AnimeDataStore::getInstance().addData("ui/ui_menu_stage_video.ssbp");
    UiAnime* effect = UiAnime::create("ui_menu_stage_video");
    addChild(effect, 1000);
    // Set before the motion is played, so that even a very short effect finds its callback and
    // unlocks the dialog.
    effect->setEndCallback([done](engine::AnimePlayer* player) {
        done();
        player->removeFromParent();
    });
    const std::string motion = std::string("anm_achieve_item/") + name;
    if (effect->hasMotion(motion)) {
        effect->play(motion, 1, 0);
    } else {
        effect->forceEnd();
    }
}
