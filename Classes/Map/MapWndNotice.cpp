// The notices a map window shows before it becomes usable, once per login and per new day: login bonuses,
// the invitation campaign, offer-wall rewards, the friends' ranking, banners, the special campaign, an
// interstitial, the daily mission and the overtakes. Each link shows at most one kind of dialog and then
// starts the next; a dialog that cannot be made lets the chain go on at once.
#include <algorithm>
#include <cstdlib>

#include "Core/GameManager.h"
#include "Core/TutorialManager.h"
#include "Core/UserDefaultKey.h"
#include "Data/Info/GachaInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/MissionInfo.h"
#include "Data/Info/NoticeInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/StageResult.h"
#include "Data/Info/TutorialInfo.h"
#include "Engine/Platform/UserDefault.h"
#include "Feature/Event/SpecialEventDialogs.h"
#include "Feature/Friend/FriendDialog.h"
#include "Feature/Friend/FriendInviteDialog.h"
#include "Feature/Friend/RankingDialog.h"
#include "Feature/Mission/DailyMissionDialog.h"
#include "Feature/Notice/BannerListDialogs.h"
#include "Feature/Notice/LoginBonusDialog.h"
#include "Map/MapWnd.h"
#include "Platform/HalvexSdkInterface.h"

// Decides whether only the login bonus is shown. That is so without player data, before stage 1 is
// cleared, and on the normal map right after the first clear of stage 1. Coming back from stage 2
// gives the long chain.
bool MapWnd::isShortNoticeChain() {
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    if (!player || !player->getPlayerClearedStageData(1)) return true;
    return !GameData::getInstance()->isEventMap() && getLastPlayedStageId() == 1 &&
           getCreateCode() == StageResult::FIRST_CLEAR_NEWEST;
}

// Fetches the notices, then runs the short or the long chain. Both end in done, which frees the
// taps before it calls the caller's callback, so the caller finds a usable map.
void MapWnd::checkAndDispNotice(Callback callback) {
    GameManager::getInstance()->setShowNewsAtMap(0);
    bool shortChain = isShortNoticeChain();
    setTapable(false);
    engine::RefPtr<MapWnd> self(this);
    Callback done = [this, callback = std::move(callback)] {
        setTapable(true);
        if (callback) callback();
    };
    // The handler ignores the request's result flag: the chain runs after a failed request too,
    // with whatever NoticeInfo then holds. Holding self keeps the window alive until the answer
    // comes.
    NoticeInfo::getInstance()->reqNoticeData([this, self, shortChain, done](bool) {
        if (shortChain) {
            dispLoginBonusDialog(done);
        } else {
            longNoticeChain(done);
        }
    });
}

// Each link hands the next one its callback, so a chain step runs only when the one before has finished.
void MapWnd::longNoticeChain(Callback done) {
    // Built from the end backwards, since each step captures the one that follows it. Read from
    // the bottom up for the running order: login, invite, offer wall, ranking, banners and so on
    // to the overtakes. A new step must capture its successor and be captured by its predecessor.
    Callback overtake = [this, done = std::move(done)] { dispOvertake(done); };
    Callback daily = [this, overtake] {
        // The interstitial takes no callback, so the daily mission step follows at once without
        // waiting for it.
        showInterstitial();
        dispDailyMissionDialog(overtake);
    };
    Callback special = [this, daily] { dispSpecialEventDialog(daily); };
    Callback kotobuki = [this, special] { dispKotobukiShop(special, false); };
    Callback packNews = [this, kotobuki] { dispPackNewsDialog(kotobuki); };
    Callback banner = [this, packNews] { dispBannerDialog(packNews); };
    Callback ranking = [this, banner] { dispRankingDialog(banner); };
    Callback offerwall = [ranking] { GameManager::getInstance()->reqGetOfferwallRewardList(ranking); };
    Callback invite = [this, offerwall] { dispFriendInviteDialog(offerwall); };
    Callback login = [this, invite] { dispLoginBonusDialog(invite); };
    // The gacha lineup is requested before the first dialog, and the whole chain hangs on the
    // callback handed over here.
    GameManager::getInstance()->getGachaInfo()->getGachaLineup(login);
}

void MapWnd::dispLoginBonusDialog(const Callback& callback) {
    // Taps come back here even when no bonus is due. During a tutorial the bonus is passed over
    // and the chain goes on.
    setTapable(true);
    if (NoticeInfo::getInstance()->getLoginBonusGetFlag() && !TutorialManager::getInstance()->isPlaying()) {
        LoginBonusDialog::dispLoginBonusDialog(this, callback, false, false);
        return;
    }
    callback();
}

void MapWnd::dispFriendInviteDialog(Callback callback) {
    FriendInviteDialog::dispFriendInviteDialog(this, std::move(callback));
}

void MapWnd::dispRankingDialog(Callback callback) {
    RankingDialog* ranking = RankingDialog::create();
    if (!ranking) {
        callback();
        return;
    }
    engine::RefPtr<MapWnd> self(this);
    openDialogToFront(ranking, [self, callback = std::move(callback)](EResultCode code) {
        // The ranking can lead on to the friend dialog. The callback then waits for that second
        // dialog to close; on the other paths it runs as soon as the ranking is closed.
        FriendDialog* friends = code == RESULT_FRIEND_SEARCH ? FriendDialog::create() : nullptr;
        if (!friends) {
            callback();
            return;
        }
        self->openDialogToFront(friends, [callback](EResultCode) { callback(); });
    });
}

// Popup banners come first, and the walk through them takes care of the index list after the last
// one. The list is opened directly here only when there are no popups.
void MapWnd::dispBannerDialog(Callback callback) {
    const NoticeInfo* notices = NoticeInfo::getInstance();
    if (!notices->popupBannerDataList.empty()) {
        dispBannerDialog(0, std::move(callback));
        return;
    }
    if (!notices->indexBannerDataList.empty()) {
        openDialogToFront(BannerIndexDialog::create(), [callback](EResultCode) { callback(); });
        return;
    }
    callback();
}

// Shows one popup and calls itself with the next index when that closes. With three popups of
// which the second is hidden, page 0 opens, page 1 is skipped without a dialog, and page 2
// follows.
void MapWnd::dispBannerDialog(size_t index, Callback callback) {
    const auto& popups = NoticeInfo::getInstance()->popupBannerDataList;
    if (index >= popups.size()) {
        callback();
        return;
    }
    // The record may be replaced while its page is open, so what the chain needs is copied.
    const BannerData& banner = *popups[index];
    bool hidden = BannerBaseDialog::isNotDisplay3DaysLeft(banner.popUpUrl);
    // Worked out before the page opens, so closing it acts on the list's length as it was then.
    bool last = index + 1 == popups.size();
    engine::RefPtr<MapWnd> self(this);
    auto openIndex = [self, callback] {
        self->openDialogToFront(BannerIndexDialog::create(), [callback](EResultCode) { callback(); });
    };
    if (hidden) {
        if (last) {
            openIndex();
        } else {
            dispBannerDialog(index + 1, std::move(callback));
        }
        return;
    }
    openDialogToFront(
        BannerDialog::createWithLink(banner.popUpUrl, banner.linkUrl, banner.bannerText, banner.bannerType),
        [self, index, last, callback, openIndex](EResultCode) {
            if (!last) {
                self->dispBannerDialog(index + 1, callback);
            } else if (!NoticeInfo::getInstance()->indexBannerDataList.empty()) {
                openIndex();
            } else {
                callback();
            }
        });
}

void MapWnd::dispSpecialEventDialog(Callback callback) {
    GameManager* manager = GameManager::getInstance();
    int status = manager->getSpecialEventStatus();
    // Status 1 leads to the get dialog and status 2 to the end dialog; with any other value the
    // chain just goes on.
    if (status != 1 && status != 2) {
        callback();
        return;
    }
    // The status goes back first, so that the outcome shows once whatever happens to the dialog.
    manager->setSpecialEventStatus(0);
    setTapable(true);
    BaseWnd* dialog = status == 1 ? static_cast<BaseWnd*>(SpecialEventGetDialog::create())
                                  : static_cast<BaseWnd*>(SpecialEventEndDialog::create());
    engine::RefPtr<MapWnd> self(this);
    openDialogToFront(dialog, [self, callback = std::move(callback)](EResultCode) {
        // The taps given for this dialog are taken back before the next link starts.
        self->setTapable(false);
        callback();
    });
}

void MapWnd::showInterstitial() {
    HalvexSdkInterface* sdk = HalvexSdkInterface::getInstance();
    if (sdk->isInterstitial("After_Notice")) sdk->interstitialAfterNotice();
}

void MapWnd::dispDailyMissionDialog(Callback callback) {
    std::string until = engine::UserDefault::getInstance()->getStringForKey(UserDefaultKey::FIRST_TIME_KEY, "0");
    int64_t now = GameManager::getInstance()->getRealCurrentTimeInMillisec() / 1000;
    // The stored time is in seconds, hence the division by 1000 above. Until it is reached the
    // dialog is left out. A missing entry reads as "0", which holds nothing back.
    if (now < std::strtoll(until.c_str(), nullptr, 10)) {
        callback();
        return;
    }
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    const DailyMissionData* today = player ? &player->dailyMissionData : nullptr;
    // A mission counts as done only if it has a target: 3 of 3 skips the dialog, while a count of
    // 0 does not. The mission's tutorial must also be complete.
    if (!today || (today->count != 0 && today->currentCount >= today->count) ||
        !TutorialInfo::getInstance()->isCompletedTutorial(TutorialManager::TUTORIAL_DAILY_MISSION)) {
        callback();
        return;
    }
    DailyMissionDialog* dialog = DailyMissionDialog::create();
    if (!dialog) {
        callback();
        return;
    }
    openDialogToFront(dialog, [callback = std::move(callback)](EResultCode) { callback(); });
}

// Shows a waiting mission notice and then the pack notice. With no notice waiting, or no dialog
// made, it goes straight to the pack notice; a notice whose sequence number is 0 ends the method
// without either.
void MapWnd::checkAndDailyMissionNotice() {
    MissionInfo* missions = MissionInfo::getInstance();
    if (missions->noticeMap.empty()) {
        dispPackNoticeDialog([] {});
        return;
    }
    const DailyMissionData notice = missions->getNotice();
    if (notice.dailyMissionLotSeq == 0) return;
    // One notice an opening; the others wait for the next.
    DailyMissionDialog* dialog = DailyMissionDialog::createWithData(notice);
    if (!dialog) {
        dispPackNoticeDialog([] {});
        return;
    }
    engine::RefPtr<MapWnd> self(this);
    openDialogToFront(dialog, [self](EResultCode) { self->dispPackNoticeDialog([] {}); });
}

void MapWnd::dispPackNoticeDialog(const Callback& callback) {
    // The pack notice shows nothing from the map: both forms only go on.
    callback();
}
