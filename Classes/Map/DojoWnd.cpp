// The dojo's map window: its buttons, the season, dan level, clears needed and reward, the guide, a rank-up
// or a finished season shown on opening, the ranking and reward dialogs and the rules page.
#include "Map/DojoWnd.h"

#include <algorithm>
#include <cstdio>

#include "Core/AudioManager.h"
#include "Core/CommodityId.h"
#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Core/TutorialManager.h"
#include "Data/Info/DojoInfo.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/EventStageInfo.h"
#include "Data/Info/FriendInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/TutorialInfo.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Base/Clock.h"
#include "Engine/Base/Readied.h"
#include "Feature/Dojo/DojoParts.h"
#include "Feature/Dojo/DojoRankingDialog.h"
#include "Feature/Dojo/DojoRankupDialog.h"
#include "Feature/Dojo/DojoRecordDialog.h"
#include "Feature/Dojo/DojoRewardDialogs.h"
#include "Feature/Dojo/DojoTutorialPageDialog.h"
#include "Feature/Fest/FestRows.h"
#include "Platform/CommonPlatform.h"
#include "UI/NumberSprite.h"
#include "UI/UIManager.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"
#include "Util/TextLook.h"

namespace {

// Runs the dojo's map window on top of MapWnd. Opening reads the active season first, because its
// id, end date and play status steer the layout, labels and guide, and only then lets the base
// class build the menu that the rest fills in. Once open, the window starts the dojo tutorial if
// it is still due and shows the certificate of a finished season. Levels and clears stay in
// DojoInfo: one event opens the rank-up dialog and another redraws the figures, so the old level
// can stand until the update comes.
constexpr int GUIDE_WAITS = 4;

DojoInfo* dojo() {
    return DojoInfo::getInstance();
}

// Gives null for a missing player as well as a missing part, so callers can test the result in one
// if.
UiAnime* nestedOf(UiAnime* player, const std::string& part) {
    return player && player->hasPart(part) ? player->playerOfPart(part) : nullptr;
}

}  // namespace

DojoWnd::~DojoWnd() = default;

DojoWnd* DojoWnd::createWithCode(ECreateCode code) {
    return engine::readied(new DojoWnd(), &DojoWnd::initWithCode, code);
}

// Depends on dojoPlayStatus, which initWithCode therefore sets before the base init. Any status
// other than the two named here gets the layout of a dojo not yet open.
std::string DojoWnd::getMenuName() {
    switch (dojoPlayStatus) {
        case DojoInfo::PLAYABLE:
            return "map_dojo/dojo";
        case DojoInfo::TOP_LEVEL:
            return "map_dojo/dojo_after";
        default:
            return "map_dojo/dojo_before";
    }
}

bool DojoWnd::initWithCode(ECreateCode code) {
    // Without an active season the event id is empty and the end date 0, and the play status is
    // still asked for with that empty id.
    const EventData* season = EventInfo::getInstance()->getActiveDojoEventData();
    setEventId(season ? season->getEventId() : std::string());
    dojoEndDate = season ? season->getEndDate() : 0;
    dojoPlayStatus = dojo()->getDojoPlayStatus(getEventId());

    events_.addListener(GameEvent::DOJO_RANK_UP, [this](engine::EventCustom*) { checkRankUp(); });
    events_.addListener(GameEvent::DOJO_RANK_UP_UPDATE, [this](engine::EventCustom*) { updateDojoInfo(); });
    CommonPlatform::setCrashlyticsLog("EventId", getEventId());
    initPlayer(getDataKey(), "anm_layout_fade", "layout_fade");

    // The dojo counts as an event button, so that the row beside the map does not add it again.
    eventButtons.push_back(std::make_unique<EventButtonInfo>(4, getEventId(), 0, 0, nullptr, nullptr));
    // The dojo's entry was put at the end, so the list is sorted to run from the earliest start
    // date to the latest.
    std::sort(eventButtons.begin(), eventButtons.end(),
              [](const auto& a, const auto& b) { return a->getStartDate() < b->getStartDate(); });

    MapWnd::initWithCode(code);
    // Without a menu there is nothing to fill, yet the window still counts as set up. Code below
    // this line may use menuPlayer unchecked.
    if (!menuPlayer) return true;
    menuPlayer->setPartVisible("button_normalmap", true);
    initButton();
    if (UiAnime* background = nestedOf(menuPlayer, "map_dojo_bg"))
        UIManager::fillScreenHeight(background, "hall", getDataKey(), "ui_dojo", "ui_dojo_bg", 2);
    showLabels();

    // A rank-up waiting for its dialog still shows the level before it, with one clear to go.
    const bool rankUp = dojo()->isRankUp();
    const int level = rankUp ? dojo()->getPreDojoLevel() : dojo()->getDojoLevel();
    // DOJO_LEVEL_NONE is not counted up from: a player without a level aims at level 1, while one
    // at level 4 aims at 5.
    const int next = level == DojoInfo::DOJO_LEVEL_NONE ? 1 : level + 1;
    // If the next level asks for 10 clears and 7 are counted, 3 are left to show.
    showLevelFigures(level, rankUp ? 1 : dojo()->getNextLevelStepCount(next) - dojo()->getDojoLevelStepCount());

    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    dojoparts::showOwnPicture(menuPlayer, player->pictureId);
    CommonUtil::setTitleMedal(menuPlayer, player->titleId);
    showGuide();
    return true;
}

void DojoWnd::initButton() {
    makeHubButton(menuPlayer, "button_normalmap", [this] {
        AudioManager::getInstance()->changeBgm(AudioManager::BGM_MAP, true);
        close(RESULT_NORMAL_MAP);
    });
    // The footer is optional, so its buttons are set up only when it exists, unlike those of the
    // menu, which initWithCode has checked.
    if (footerPlayer) {
        makeHubButton(footerPlayer, "button_footer_dojorank", [this] { openDojoRankingDialog(); });
        footerPlayer->setPartVisible("button_footer_dojorank", true);
    }
    // The reward button stands in the hall; a footer that has one of its own shows it too.
    const bool footerReward = footerPlayer && footerPlayer->hasPart("button_dojo_reward");
    makeHubButton(menuPlayer, "button_dojo_reward", [this] { openDojoRankRewardDialog(); });
    if (footerReward) footerPlayer->setPartVisible("button_dojo_reward", true);
    makeHubButton(menuPlayer, "button_dojo_stage", [this] {
        // The season is looked up at the press rather than remembered from the opening, so a press
        // after it has ended opens nothing.
        if (EventInfo::getInstance()->getActiveDojoEventData()) dispDojoStageDialog(0);
    });
    if (footerReward) footerPlayer->setPartVisible("button_dojo_reward", true);
    makeHubButton(menuPlayer, "button_dummy_mipogami", [this] { openRulesPage(); });
    makeHubButton(menuPlayer, "button_common_info", [this] { openRulesPage(); });
    // With no past records the button is hidden and gets no callback, so the list dialog is not
    // opened empty from here.
    if (dojo()->dojoRecordDataList.empty()) {
        menuPlayer->setPartVisible("button_dojo_past-certificate", false);
    } else {
        makeHubButton(menuPlayer, "button_dojo_past-certificate",
                      [this] { openDialogToFront(DojoRecordlistDialog::create(), nullptr); });
    }
}

void DojoWnd::openRulesPage() {
    // The data is added to the store before the page is created, so that it is there for the page
    // to use; keep this order.
    engine::AnimeDataStore::getInstance().addData("ui/ui_menu_option.ssbp");
    openDialogToFront(DojoTutorialPageDialog::create(), nullptr);
}

void DojoWnd::showLabels() {
    // The season text hangs on the nested background and is left out if the layout has none, while
    // the end date goes on the menu itself.
    if (UiAnime* background = nestedOf(menuPlayer, "map_dojo_bg")) {
        // The season is the board's title, in white on its wood.
        text_look::onPlate(dojoparts::addLabel(background, "systemfont_season", dojoparts::seasonText(getEventId()), 32,
                                               engine::Color3B::white()));
    }
    dojoparts::addLabel(menuPlayer, "systemfont_time", CommonUtil::getDojoEndDateText(dojoEndDate), 26,
                        {255, 255, 255});
}

// Shared by the opening and by updateDojoInfo. The level is the one shown on the belt, but the
// reward is that of the level after it; with no such reward the amount reads 0 and the icon is
// left as it is.
void DojoWnd::showLevelFigures(int level, int clearsNeeded) {
    const int next = level == DojoInfo::DOJO_LEVEL_NONE ? 1 : level + 1;
    const EventDojoLevelRewardMast* reward = dojo()->getNextReward(next);
    if (UiAnime* rewardSet = nestedOf(menuPlayer, "num_set_dojo-reward")) {
        dojoparts::showNumber(rewardSet, "num_set_right:num_5digit_1", reward ? reward->amount : 0, false,
                              NumberSprite::TYPE_4);
        if (reward) CommonUtil::changeItemIcon(rewardSet, "ui_icon_coin", reward->commodityId, reward->paramId, true);
    }
    // More clears than the level needs would give a negative rest, so -2 is shown as 0.
    dojoparts::showNumber(menuPlayer, "num_set_dojo_play", std::max(0, clearsNeeded), true, NumberSprite::TYPE_5);
    dojoparts::showLevel(menuPlayer, level);
    CommonUtil::setDojoBelt(menuPlayer, level);
}

// Stops and hides the guide that comes with the layout, then adds a player of its own, whose
// motion can be chosen by status. If that player cannot be made, the window goes on without a
// guide.
void DojoWnd::showGuide() {
    const bool closed = dojoPlayStatus == DojoInfo::CLOSED;
    const std::string placeholder = closed ? "before" : "wait_1";
    if (menuPlayer->hasPart(placeholder)) {
        if (UiAnime* old = menuPlayer->playerOfPart(placeholder)) {
            old->stop();
            old->setVisible(false);
        }
    }
    if (closed) {
        guideMotion = "anm_mipogami_dojo/before";
    } else if (dojoPlayStatus == DojoInfo::PLAYABLE) {
        // The remainder runs from 0 to 3 and the motions from 1 to 4: a draw of 7 leaves 3 and
        // plays wait_4. GUIDE_WAITS must match the number of wait motions in the data.
        guideMotion = "anm_mipogami_dojo/wait_" + std::to_string(engine::Random::next() % GUIDE_WAITS + 1);
    } else {
        guideMotion = "anm_mipogami_dojo/wait_1";
    }
    UiAnime* guide = UiAnime::create(getDataKey());
    if (!guide) return;
    guide->setPositionY(GUIDE_Y);
    guide->play(guideMotion, 0, 0);
    menuPlayer->addChild(guide, GUIDE_Z);
}

void DojoWnd::opened() {
    MapWnd::opened();
    // A closed dojo leaves the tutorial for a later opening, but the season's result below is
    // shown whatever the status.
    if (dojoPlayStatus != DojoInfo::CLOSED &&
        !GameManager::getInstance()->getTutorialInfo()->isCompletedTutorial(TutorialManager::DOJO_TUTORIAL_ID)) {
        startTutorial(TutorialManager::DOJO_TUTORIAL_ID);
    }
    showSeasonFinish();
}

void DojoWnd::showSeasonFinish() {
    const DojoInfo::DojoSeasonFinishResult& result = dojo()->getDojoSeasonFinishResult();
    if (!result.flag) return;
    BaseWnd* certificate = DojoRecordDialog::createWithData2(result);
    if (!certificate) return;
    // The callback holds a counted reference, so the window still exists when the certificate
    // closes and the reward dialog is opened on it.
    engine::RefPtr<DojoWnd> self(this);
    openDialog(
        certificate,
        [self](EResultCode) {
            DojoInfo* info = dojo();
            info->setDojoResultNoticeFlag(0);
            // COMMODITY_NONE means the season brought no reward, and the certificate is then the
            // last dialog.
            if (info->getDojoSeasonFinishResult().commodityId != COMMODITY_NONE) {
                if (BaseWnd* reward = DojoGetRewardDialog::create()) self->openDialog(reward, nullptr, 0);
            }
            // Only the flag goes, so that the certificate shows once; the figures stay for the reward dialog.
            const DojoInfo::DojoSeasonFinishResult shown = info->getDojoSeasonFinishResult();
            // The values come from a copy, so the setter cannot overwrite them while it is still
            // storing them.
            info->setDojoSeasonFinishResult(false, shown.eventId, shown.dojoLevel, shown.userName, shown.pictureId,
                                            shown.titleId, shown.rank);
        },
        0);
}

// Opens the dialog only for a real change from a known level: 3 to 4 opens it, while 4 to 4 or a
// first level does not. The figures behind it are left to updateDojoInfo.
void DojoWnd::checkRankUp() {
    const int pre = dojo()->getPreDojoLevel();
    const int now = dojo()->getDojoLevel();
    if (pre == DojoInfo::DOJO_LEVEL_NONE || pre == now) return;
    openDialogToFront(DojoRankupDialog::createWithDojoLevel(pre, now), nullptr);
}

// Uses the current level without asking isRankUp, which moves the display on from the earlier
// level that the opening may have shown.
void DojoWnd::updateDojoInfo() {
    const int level = dojo()->getDojoLevel();
    const int next = level == DojoInfo::DOJO_LEVEL_NONE ? 1 : level + 1;
    showLevelFigures(level, dojo()->getNextLevelStepCount(next) - dojo()->getDojoLevelStepCount());
}

void DojoWnd::openDojoRankingDialog() {
    openDialogToFront(DojoRankingDialog::create(), nullptr);
}

void DojoWnd::openDojoRankRewardDialog() {
    openDialogToFront(DojoRankRewardDialog::create(), nullptr);
}

void DojoWnd::setPicture() {
    // Without the player's own friend data the picture already shown stays.
    if (const FriendData* me = FriendInfo::getInstance()->getMyFriendData()) {
        festrows::showPicture(menuPlayer, me, festrows::OWN_ICON);
    }
}

// A stage with no cleared record counts as 0 stars.
int DojoWnd::getStageStarCount(int stageId) {
    const PlayerStageData* record = EventStageInfo::getInstance()->getPlayerClearedStageData(stageId);
    return record ? record->star : 0;
}
