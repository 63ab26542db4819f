// The day's mission notice: its text, progress and reward, and the time left in the day, ticking while it shows.
#include "Feature/Mission/DailyMissionDialog.h"

#include <cstdlib>

#include "Core/AudioManager.h"
#include "Core/CommodityId.h"
#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Core/UserDefaultKey.h"
#include "Data/Info/BannerData.h"
#include "Data/Info/CommodityInfo.h"
#include "Data/Info/MipoInfo.h"
#include "Data/Info/MissionInfo.h"
#include "Data/Info/NoticeInfo.h"
#include "Engine/Base/Readied.h"
#include "Engine/Platform/UserDefault.h"
#include "Feature/Gift/GiftRows.h"
#include "UI/NumberSpriteCell.h"
#include "Util/CommonUtil.h"
#include "Util/TextLook.h"

namespace {

// Passed both to the text splitter and to the parts that draw the lines, so the split and the
// drawing use the same size.
constexpr int FONT_SIZE = 30;
constexpr const char* REWARD_UP_BANNER = "bn_event_daily_rewardup_s.png";

// Whole seconds, the unit of the stored due time and of the day's end, so the three can be
// compared directly.
int64_t nowSec() {
    return GameManager::getInstance()->getRealCurrentTimeInMillisec() / 1000;
}

// A stored number that does not read as one counts as 0.
int64_t storedSec(const std::string& key) {
    // A key that was never stored reads as "0", a due time long past, so the first opening ever
    // takes the first look.
    const std::string text = engine::UserDefault::getInstance()->getStringForKey(key, "0");
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // The whole text has to be a number: "120" gives 120, while "120x" stops at the x and gives 0.
    return end && *end == '\0' ? value : 0;
}

// What the mission's text names: a piece or a commodity of the target, or nothing.
std::string targetName(const DailyMissionMast& mast, int targetId) {
    // A target of -1 means the mission names nothing. An id without a master also ends in an empty
    // name, so the text is still built.
    if (targetId == -1) return {};
    GameManager* game = GameManager::getInstance();
    if (mast.missionType == DailyMissionDialog::TARGET_PIECE_TYPE) {
        const MipoMast* piece = game->getMipoInfo()->getMipoMast(targetId);
        return piece ? piece->mipoName : std::string();
    }
    if (mast.missionType == DailyMissionDialog::TARGET_ITEM_TYPE) {
        const CommodityMast* item = game->getCommodityInfo()->getCommodityMast(targetId);
        return item ? item->name : std::string();
    }
    return {};
}

}  // namespace

DailyMissionDialog* DailyMissionDialog::create() {
    return engine::createWithInit<DailyMissionDialog>();
}

DailyMissionDialog* DailyMissionDialog::createWithData(const DailyMissionData& data) {
    return engine::readied(new DailyMissionDialog(), &DailyMissionDialog::initWithData, data);
}

// Without player data an empty record is shown instead of failing.
bool DailyMissionDialog::init() {
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    return initWithData(player ? player->dailyMissionData : DailyMissionData());
}

// Being cleared wins over the first look. With count 5 and currentCount 5 the result is
// LOOK_CLEARED whatever the time; with 3 of 5 the due time decides, and a due time equal to now
// already gives LOOK_FIRST. A count of 0 is never taken as cleared.
int DailyMissionDialog::lookOf(const DailyMissionData& data, int64_t now, int64_t firstDue) {
    if (data.count != 0 && data.currentCount >= data.count) return LOOK_CLEARED;
    return firstDue > now ? LOOK_NORMAL : LOOK_FIRST;
}

// The result is a number whose digits read as a clock, not a count of seconds: 3661 seconds left
// give 10101, for 01:01:01. Don't do arithmetic on it.
int64_t DailyMissionDialog::timeLeft(int64_t dayEnd, int64_t now) {
    return dayEnd > now ? CommonUtil::getTimeFormat(dayEnd - now) : 0;
}

bool DailyMissionDialog::initWithData(const DailyMissionData& data) {
    record = data;
    // The look is settled before the base init and the layout, because getMotionName and setLayout
    // both branch on it.
    look = lookOf(record, nowSec(), storedSec(UserDefaultKey::FIRST_TIME_KEY));
    if (look == LOOK_CLEARED) {
        AudioManager::getInstance()->playSE(AudioManager::SE_LOGINBONUS);
    } else if (look == LOOK_FIRST) {
        // Moves the next first look to tomorrow, so a second opening today takes the normal look.
        // A cleared opening doesn't store this and leaves the day's first look unused.
        engine::UserDefault::getInstance()->setStringForKey(UserDefaultKey::FIRST_TIME_KEY,
                                                            UserDefaultKey::getTomorrowStringInSec());
    }
    if (!BaseDialog::init()) return false;
    setLayout();
    return true;
}

std::string DailyMissionDialog::getMotionName() {
    switch (look) {
        case LOOK_CLEARED:
            return "dlg_mission_daily_clear";
        case LOOK_FIRST:
            return "dlg_mission_daily_first";
        default:
            return "dlg_mission_daily_normal";
    }
}

// Fills the part that belongs to the look. If that part is missing it returns early with dayEndSec
// still 0, and onEnter then starts no countdown.
void DailyMissionDialog::setLayout() {
    MissionInfo* missions = MissionInfo::getInstance();
    const bool rewardUp = missions->getValidDailyMissionRewardEventData() != nullptr;
    const char* contentName = look == LOOK_CLEARED ? "dlg_mission_clear" : "dlg_mission_normal";
    UiAnime* content = player_ && player_->hasPart(contentName) ? player_->playerOfPart(contentName) : nullptr;
    if (!content) return;
    content->setPartVisible("ribbon", look == LOOK_FIRST);
    if (look == LOOK_CLEARED) {
        content->setPartVisible("time_name", false);
        content->setPartVisible("num_time:num_time_daily_1", false);
    }
    // An unknown mission id skips only the gift and the texts; the countdown and the banner below
    // are still set.
    if (const DailyMissionMast* mast = missions->getDailyMissionMast(record.dailyMissionId)) {
        if (content->hasPart("layout_set_gift:set_gift_2")) {
            UiAnime* gift = content->playerOfPart("layout_set_gift:set_gift_2");
            // During a reward-up period the icon shows the fixed coin reward in place of the
            // master's own.
            if (rewardUp)
                CommonUtil::changeGiftIcon(gift, COMMODITY_COIN, REWARD_UP_COINS, 0);
            else
                CommonUtil::changeGiftIcon(gift, mast->rewardCommodityId, mast->rewardAmount, 0);
        }
        const std::string text =
            MissionInfo::getDailyMissionText(mast->missionText, targetName(*mast, record.targetId), record.count);
        const std::vector<std::string> lines = CommonUtil::SplitText(text, FONT_SIZE, content, "ui_dummy_systemfont_1");
        // The text has two line parts. A text that fits on one line blanks the second, so no
        // placeholder stays visible.
        content->setSystemText("ui_systemfont_1", lines.empty() ? std::string() : lines[0], FONT_SIZE, text_look::INK,
                               engine::TextHAlignment::LEFT);
        content->setSystemText("ui_systemfont_2", lines.size() > 1 ? lines[1] : std::string(), FONT_SIZE,
                               text_look::INK, engine::TextHAlignment::LEFT);
        // Progress is capped at the target: 7 of 5 is shown as 5 of 5.
        content->setSystemText("ui_systemfont_3",
                               GiftRows::formatted("LS_TEXT_FORMAT_ACHIEVEMENT",
                                                   std::min(record.count, record.currentCount), record.count),
                               FONT_SIZE, text_look::INK, engine::TextHAlignment::LEFT);
    }
    if (look != LOOK_CLEARED && content->hasPart("num_time:num_time_daily_1")) {
        // The day counted down is the one the dialog opened in: its end does not move on at midnight.
        dayEndSec = std::strtoll(UserDefaultKey::getTomorrowStringInSec().c_str(), nullptr, 10);
        UiAnime* place = content->playerOfPart("num_time:num_time_daily_1");
        timeCell = CommonUtil::SetNumberSpriteCell(place, CommonUtil::NSC_TIME_DAILY, 0);
        // Keeps the leading zeros: 5 minutes 3 seconds is the number 503 and is drawn as 000503.
        if (timeCell) timeCell->minDigits = 6;
        if (!showTime()) unscheduleUpdate();
    }
    bool banner = false;
    if (rewardUp) {
        if (const BannerData* data = NoticeInfo::getInstance()->getBannerDataFromBannerKeyward(REWARD_UP_BANNER)) {
            banner = CommonUtil::setShopBanner(content, data->bannerUrl, CommonUtil::urlToPath(data->bannerUrl),
                                               "ui_dummy_systemfont_4");
        }
    }
    // The placeholder is visible only when a reward-up period runs, its banner data exists and
    // setShopBanner reports success.
    if (content->hasPart("ui_banner_shop_dummy")) content->setPartVisible("ui_banner_shop_dummy", banner);
}

// Reads the clock anew on each call, so the display can't drift from real time. The cast to int is
// harmless, as the time left in a day has at most six digits.
bool DailyMissionDialog::showTime() {
    const int64_t left = timeLeft(dayEndSec, nowSec());
    if (timeCell) timeCell->setNumber(int(left));
    return left > 0;
}

// Ticking starts only for a mission not yet cleared whose day still has time left.
void DailyMissionDialog::onEnter() {
    BaseDialog::onEnter();
    if (look != LOOK_CLEARED && dayEndSec > nowSec()) scheduleUpdate();
}

void DailyMissionDialog::onExit() {
    BaseDialog::onExit();
    unscheduleUpdate();
}

void DailyMissionDialog::update(float dt) {
    BaseDialog::update(dt);
    seconds += dt;
    if (seconds < 1) return;
    // The overshoot is dropped: with frames of 0.3 seconds the display refreshes about every 1.2
    // seconds. The shown time stays right because showTime takes it from the clock and not from
    // this sum.
    seconds = 0;
    if (!showTime()) unscheduleUpdate();
}

void DailyMissionDialog::closed() {
    EventManager::dispatch(GameEvent::CLOSE_DIALOG_OPTION);
}
