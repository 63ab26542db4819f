// The ranking fest's map: the fest's state and running term, the player's name, picture, rank and points, the
// term stage, boosted pieces, the countdowns of the term and the fest, and the results shown on opening.
#include "Map/MapWndFest.h"

#include <algorithm>

#include "Core/EventManager.h"
#include "Core/GameManager.h"
#include "Core/LocalizedManager.h"
#include "Core/Printed.h"
#include "Core/ResourcesManager.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/EventStageInfo.h"
#include "Data/Info/FriendInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/StageResult.h"
#include "Data/Mast/EventFesDetailMast.h"
#include "Data/Mast/EventMast.h"
#include "Engine/Base/Readied.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Feature/Fest/FestRankResultDialog.h"
#include "Feature/Fest/FestRankingDialog.h"
#include "Feature/Fest/FestRankingMissionDialog.h"
#include "Feature/Fest/FestRows.h"
#include "Feature/Profile/ProfileDialogs.h"
#include "Platform/CommonPlatform.h"
#include "UI/LoadModalWnd.h"
#include "UI/NumberSpriteCell.h"
#include "UI/PartTextStyle.h"
#include "UI/UIManager.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"
#include "Util/TimeUnits.h"

namespace {

// The most the point cell is given when event_UpdateEventPoint arrives: the cell has four digits,
// so 12000 points show as 9999.
constexpr int FEST_POINT_MAX = 9999;
constexpr int DAYS_SHOWN_MAX = 99;
constexpr const char* MISSION_PLAYER = "anm_button_fes_mission_act";
constexpr const char* MISSION_BUTTON = "button_fes_mission";
constexpr const char* STAGE_BUTTON = "button_fes_stage";
constexpr const char* FOOTER_BUTTON = "button_footer_fes";

EventInfo* events() {
    return EventInfo::getInstance();
}

// An event without a sub event of this type counts as 0 points, so callers need no null check.
int subEventPoints(const std::string& eventId, EventData::EEventType type) {
    const EventData* sub = events()->getEventData(eventId, type);
    return sub ? sub->getPoint() : 0;
}

// Terms a, b and c by their number; no running term shows a, the ended fest c.
char termLetter(int status, const EventFesDetailMast* term) {
    // Tested before the term, so an ended fest shows c even when there is no term record.
    if (status == EventInfo::ENDED) return 'c';
    // Any term id outside 1 to 3 falls back to a. The result is thus one of the three letters
    // setFestStage has parts for.
    if (!term || term->fesTermId < 1 || term->fesTermId > 3) return 'a';
    // Term 2 gives 'a' + 2 - 1, which is 'b'.
    return char('a' + term->fesTermId - 1);
}

// The translated string is itself the format and is handed one int, so each language's text has to
// fit that argument. 120 days are shown as 99.
std::string dayText(int days) {
    return printed(getLocalizedString("LS_TEXT_FORMAT_REMAINING_DAY").c_str(), std::min(days, DAYS_SHOWN_MAX));
}

}  // namespace

MapWndFest::MapWndFest() = default;

MapWndFest::~MapWndFest() = default;

MapWndFest* MapWndFest::createWithCode(ECreateCode code) {
    return engine::readied(new MapWndFest(), &MapWndFest::initWithCode, code);
}

// The layout follows festStatus and festTermId, so both must be set before the name is asked for;
// initWithCode fills them ahead of the base init. The third term's aggregation has a layout of its
// own.
std::string MapWndFest::getMenuName() {
    switch (festStatus) {
        case EventInfo::NOT_FEST:
            return std::string();
        case EventInfo::ENTERED:
            return "map_fes/map_fes_2_play";
        case EventInfo::AGGREGATING:
            return festTermId == EventInfo::TERM_3 ? "map_fes/map_fes_3_aggregate_c" : "map_fes/map_fes_3_aggregate";
        case EventInfo::ENDED:
            return "map_fes/map_fes_4_end";
        default:
            return "map_fes/map_fes_1_before";
    }
}

// The order matters here: status, term and sub event come first, then textures and the player,
// then the base init, and last the parts that need menuPlayer.
bool MapWndFest::initWithCode(ECreateCode code) {
    const std::string id = GameData::getInstance()->getLastEventId();
    setEventId(id);
    festStatus = events()->getFestStatus(id);
    festTermId = events()->getFestTermId(id);
    const EventMast* mast = events()->getEventMast(id);
    // The background is looked up by the master's extraId when it has one, otherwise by the event
    // id.
    const std::string pictureKey = mast && !mast->extraId.empty() ? mast->extraId : id;
    CommonPlatform::setCrashlyticsLog("EventId", id);
    EventStageInfo::getInstance()->clearStageId();
    // The mission countdown and the closing of the footer button are both reckoned from this end
    // date.
    if (const EventData* fest = events()->getEventData(id, EventData::RANKING_FEST)) {
        setSubEventId(fest->getEventSubId());
        festEndDate = fest->getEndDate();
    }
    loadEventTexture();
    initPlayer(getDataKey(), "anm_layout_fade", "layout_fade");

    // The fest counts as an event button, so that the row beside the map does not add it again.
    eventButtons.push_back(std::make_unique<EventButtonInfo>(4, id, 0, 0, nullptr, nullptr));
    // Sorting after the fest's own entry has been added lets it take its place by start date among
    // the others.
    std::sort(eventButtons.begin(), eventButtons.end(),
              [](const auto& a, const auto& b) { return a->getStartDate() < b->getStartDate(); });

    MapWnd::initWithCode(code);
    // Without a menu the window still counts as created, but no listeners, buttons or cells are
    // set up.
    if (!menuPlayer) return true;

    if (footerPlayer) {
        makeHubButton(footerPlayer, FOOTER_BUTTON, [this] { openFestRankingDialog(); });
        footerPlayer->setPartVisible(FOOTER_BUTTON, true);
        footerPlayer->setPartVisible("button_all:foot_friend_1", false);
        // This is not the last word on the footer button: initButton runs further down and
        // switches it off for a player who has not entered.
        footerPlayer->enabledButton(FOOTER_BUTTON, events()->isFestEntry(id));
    }
    const std::string background = "ui_fes_bg_" + pictureKey + ".png";
    // When the sprite frame is missing, no picture is added and the layout stays as it is.
    if (engine::SpriteFrameCache::getInstance().findSpriteFrame(background)) {
        engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(background);
        // The picture is drawn for the design height; a taller screen gets it enlarged to its own height.
        const float height = picture->getContentSize().height;
        // A picture 1000 high on a display 1250 high is scaled by 1.25, while a lower display
        // keeps 1.0. The height test avoids dividing by zero.
        if (height > 0) picture->setScale(std::max(1.0f, UIManager::getDisplayWindowSize().height / height));
        menuPlayer->addChildNode("map_null", picture, 0);
    }
    menuPlayer->setPartVisible("button_fes:fes_mission_1", false);
    menuPlayer->setPartVisible("button_normalmap", true);

    // The callbacks hold a bare this, so events_ must not keep them longer than the window lives.
    events_.addListener("event_UpdateAreaMission", [this](engine::EventCustom*) { updateMissionButton(); });
    events_.addListener("event_UpdateFestRanking", [this](engine::EventCustom*) { updateRanking(); });
    events_.addListener("event_UpdateEventPoint", [this](engine::EventCustom*) {
        // The cell is made further down, and stays null when the layout lacks the header or its
        // digits.
        if (festPointCell) {
            festPointCell->setCountNumber(
                std::min(subEventPoints(getEventId(), EventData::FEST_POINT_MISSION), FEST_POINT_MAX));
        }
    });

    if (UiAnime* header = menuPlayer->playerOfPart("layout_header_fespoint")) {
        if (UiAnime* digits = header->playerOfPart("num_set_right:num_4digit_1")) {
            // The create code shares its numbering with StageResult, and the range test relies on
            // the order of those values. On the way back from a stage the cell starts from the
            // last event point, and a later event_UpdateEventPoint brings it to the current total.
            const bool fromResult = code >= StageResult::REPLAYED && code <= StageResult::FIRST_CLEAR_MAP_END;
            const int first = fromResult ? GameData::getInstance()->getLastEventPoint()
                                         : subEventPoints(id, EventData::FEST_POINT_MISSION);
            festPointCell = CommonUtil::SetNumberCellRight(digits, first, NumberSprite::TYPE_4);
        }
    }

    initButton();
    setPicture();
    setUserName();
    setFestRank();
    setFestStage();
    // An ended fest gets neither a term countdown nor boosted pieces. termTimeCell then stays
    // null, which updateTermTime takes as nothing to show.
    if (festStatus != EventInfo::ENDED) {
        if (UiAnime* timer = menuPlayer->playerOfPart("num_time_fes")) {
            termTimeCell = CommonUtil::SetNumberSpriteCell(timer, CommonUtil::NSC_TIME_FEST, 0);
            if (termTimeCell) {
                termTimeCell->minDigits = 6;
                // Hidden until updateTermTime has a number for it, so that the starting 0 is not
                // seen. The update(0) within initButton ran before this cell existed.
                termTimeCell->setVisible(false);
            }
        }
        setFestMipoBoost();
    }
    return true;
}

void MapWndFest::initButton() {
    makeHubButton(menuPlayer, "button_normalmap", [this] { close(RESULT_NORMAL_MAP); });
    setMissionButton();
    if (festStatus == EventInfo::ENTERED)
        makeHubButton(menuPlayer, "button_dummy_rank", [this] { openFestRankingDialog(); });
    makeHubButton(menuPlayer, "button_dummy_prof_icon",
                  [this] { openDialogToFrontIfTapable([] { return ProfileDialog::create(); }, nullptr); });
    // The joining button and the ordinary stage button lead to the same term stage; the status
    // decides which of the two is wired.
    makeHubButton(menuPlayer, festStatus == EventInfo::NOT_ENTERED ? "button_fes_stage_join" : STAGE_BUTTON,
                  [this] { openTermStage(); });
    if (festStatus == EventInfo::NOT_ENTERED && footerPlayer) footerPlayer->enabledButton(FOOTER_BUTTON, false);
    if (festStatus == EventInfo::AGGREGATING || festStatus == EventInfo::ENDED) {
        menuPlayer->enabledButton(STAGE_BUTTON, false);
    }
}

// With no running term there is no stage to show, and the tap does nothing.
void MapWndFest::openTermStage() {
    if (const EventFesDetailMast* term = events()->getCurrentFestDetailMast(getEventId())) {
        dispFestStageDialog(term->stageId);
    }
}

// The button sits in a player nested in the menu, and the countdown parts lie in yet another
// player inside that one. If either player is missing, the rest of the set-up is skipped.
void MapWndFest::setMissionButton() {
    UiAnime* act = menuPlayer->playerOfPart(MISSION_PLAYER);
    if (!act) return;
    // This button does not go through makeHubButton, so the tap test and the entry in buttons_ are
    // done here.
    UiPart* button = act->makeButton(MISSION_BUTTON, [this](UiPart*) {
        if (!isTapable()) return;
        if (BaseWnd* dialog = FestRankingMissionDialog::createWithEventId(getEventId())) {
            openDialogUnderHeader(dialog, nullptr);
        }
    });
    if (button) buttons_.push_back(button);
    UiAnime* inner = act->playerOfPart(MISSION_BUTTON);
    if (!inner) return;
    if (UiAnime* timer = inner->playerOfPart("num_time:num_time_mission_1")) {
        missionTimeCell = CommonUtil::SetNumberSpriteCell(timer, CommonUtil::NSC_TIME_MISSION, 0);
        if (missionTimeCell) {
            missionTimeCell->minDigits = 6;
            missionTimeCell->setVisible(false);
        }
    }
    // Dropped first, so that a layout without the day part leaves it null and updateMissionTime
    // passes it over.
    missionDaysText.reset();
    if (UiAnime* days = inner->playerOfPart("num_time:num_time_event_1")) {
        missionDaysText = std::make_unique<PartTextStyle>();
        missionDaysText->initPivotX(days, "ui_dummy_systemfont");
        missionDaysText->fontSize = LocalizedManager::getInstance()->getCurrentLanguage() == 0 ? 16 : 21;
        missionDaysText->whiteOnPlate();
        missionDaysText->setTTFText(days, "ui_dummy_systemfont", "");
    }
    inner->setPartVisible("ui_txt_event_end", false);
    updateMissionButton();
    // Fills the countdown at once instead of leaving it blank until the next frame. It runs the
    // whole update, status check included, so festStatus must already be set.
    update(0);
}

void MapWndFest::updateMissionButton() {
    UiAnime* act = menuPlayer ? menuPlayer->playerOfPart(MISSION_PLAYER) : nullptr;
    if (!act) return;
    const bool badge = events()->isExistGetItem(getEventId());
    act->setPartVisible("effect_1", badge);
    act->setPartVisible("eff_flare_rot_2:eff_flare_rot_2", badge);
    if (badge) {
        // Restarts the player's current motion from its beginning by rebuilding the "pack/motion"
        // name.
        act->play(act->getPackName() + "/" + act->getMotionName(), 0, 0);
    } else {
        // Going back to frame 0 before pausing makes the button rest on its first picture, not
        // wherever the effect had got to.
        act->setFrame(0);
        act->pauseAnime();
    }
}

void MapWndFest::setUserName() {
    if (const FriendData* me = FriendInfo::getInstance()->getMyFriendData()) {
        festrows::showName(menuPlayer, me->getUserName(), {0.5f, 0.5f}, 24);
    }
}

void MapWndFest::setPicture() {
    if (const FriendData* me = FriendInfo::getInstance()->getMyFriendData()) {
        festrows::showPicture(menuPlayer, me, festrows::OWN_ICON);
    }
}

// Rank 0 is passed on when the current term has no data for the player.
void MapWndFest::setFestRank() {
    const FestData* term = events()->getCurrentFestData(getEventId());
    festrows::showRank(menuPlayer->playerOfPart("set_rank"), term ? term->getMyRank() : 0);
}

void MapWndFest::setFestStage() {
    // All six parts are hidden first because updateRanking calls this again, and the letter may
    // have moved on since the last call.
    for (const char* part : {"ui_fes_stage_a", "ui_fes_clock_hand_a", "ui_fes_stage_b", "ui_fes_clock_hand_b",
                             "ui_fes_stage_c", "ui_fes_clock_hand_c"}) {
        menuPlayer->setPartVisible(part, false);
    }
    const char letter = termLetter(festStatus, events()->getCurrentFestDetailMast(getEventId()));
    menuPlayer->setPartVisible(std::string("ui_fes_stage_") + letter, true);
    menuPlayer->setPartVisible(std::string("ui_fes_clock_hand_") + letter, true);
}

void MapWndFest::setFestMipoBoost() {
    for (int slot = 1; slot <= 2; ++slot) {
        const std::string part = "set_mipo_boost:mipo_boost_" + std::to_string(slot);
        // Each slot starts hidden and is shown only after its texture is set, so a slot without a
        // boosted piece (0) stays out of sight.
        menuPlayer->setPartVisible(part, false);
        const int piece = events()->getFestMipoBoost(slot);
        UiAnime* holder = menuPlayer->playerOfPart(part);
        if (!holder || piece == 0) continue;
        holder->setCellMapTexture("ch_dummy", ResourcesManager::getInstance()->getMipoTexture(piece, false));
        menuPlayer->setPartVisible(part, true);
    }
}

void MapWndFest::updateRanking() {
    setFestRank();
    setFestStage();
}

// A stage with no cleared record counts as 0 stars.
int MapWndFest::getStageStarCount(int stageId) {
    const PlayerStageData* record = EventStageInfo::getInstance()->getPlayerClearedStageData(stageId);
    return record ? record->star : 0;
}

void MapWndFest::update(float dt) {
    MapWnd::update(dt);
    const int64_t now = GameManager::getInstance()->getRealCurrentTimeInMillisec();
    updateMissionTime(now);
    const int status = events()->getFestStatus(getEventId());
    // The layout and buttons were picked for the old status, so the map is not altered in place:
    // updates stop, a wait dialog opens, and its closing shuts the window with RESULT_FEST_MAP_2.
    // Storing the new status and unscheduling keep the dialog from being opened again on the next
    // frame.
    if (status != festStatus) {
        festStatus = status;
        unscheduleUpdate();
        openWaitDialog();
        return;
    }
    if (status == EventInfo::ENDED) {
        menuPlayer->enabledButton(STAGE_BUTTON, false);
        // The ranking stays reachable for the reward time after the fest's end. The minutes are
        // widened before multiplying, because 43200 of them (30 days) make 2,592,000,000 ms, more
        // than a 32-bit int holds.
        if (now > festEndDate + int64_t(events()->getFestRewardTime()) * MINUTE_MS && footerPlayer) {
            footerPlayer->enabledButton(FOOTER_BUTTON, false);
        }
    } else if (status == EventInfo::AGGREGATING) {
        menuPlayer->enabledButton(STAGE_BUTTON, false);
    }
    updateTermTime(now);
}

void MapWndFest::updateMissionTime(int64_t now) {
    UiAnime* act = menuPlayer ? menuPlayer->playerOfPart(MISSION_PLAYER) : nullptr;
    UiAnime* inner = act ? act->playerOfPart(MISSION_BUTTON) : nullptr;
    const int64_t left = festEndDate - now;
    CommonUtil::TimeDecode(left, [&](int days, int, int, int) {
        // From one day up the days are written as text, and below that the digits take over; each
        // branch blanks the other. With 90,000,000 ms left (25 hours) the text says 1 day, with
        // 3,600,000 ms the cell gets 3600 seconds formatted.
        if (days >= 1) {
            if (missionTimeCell) missionTimeCell->setVisible(false);
            if (missionDaysText) missionDaysText->setTTFText(dayText(days));
            return;
        }
        if (missionTimeCell) missionTimeCell->setVisible(true);
        if (missionDaysText) missionDaysText->setTTFText("");
        // At least one whole second must be left, so the digits stop at 1 and what follows handles
        // the end.
        if (left > 999) {
            if (missionTimeCell) missionTimeCell->setNumber(int(CommonUtil::getTimeFormat(left / 1000)));
            return;
        }
        // The fest is over: the mission button is covered once.
        if (!eventEndPlayer) {
            eventEndPlayer = UiAnime::create(getDataKey());
            if (eventEndPlayer) {
                eventEndPlayer->play("layout_event/event_end", 0, 0);
                menuPlayer->addChild(eventEndPlayer, MapWnd::getZOrderForOpenShopDialog() - 1);
            }
        }
        // The cell was made visible a few lines up and has to be hidden again here.
        if (missionTimeCell) missionTimeCell->setVisible(false);
        if (inner) inner->setPartVisible("ui_txt_event_end", true);
    });
}

void MapWndFest::updateTermTime(int64_t now) {
    int64_t end = events()->getCurrentTermEndDate(getEventId());
    // Outside the aggregation the countdown runs to its start, during it to the end of the term.
    if (festStatus != EventInfo::AGGREGATING) end -= int64_t(events()->getFestAggregateTime()) * MINUTE_MS;
    // In the last second and after it the cell keeps the number it last showed, so no zero or
    // negative time is formatted. As an example of the target, a term ending at 12:00 with 60
    // minutes of aggregation counts down to 11:00, then during the aggregation to 12:00.
    if (end - now < 1000 || !termTimeCell) return;
    termTimeCell->setNumber(int(CommonUtil::getTimeFormat((end - now) / 1000)));
    termTimeCell->setVisible(true);
}

void MapWndFest::openWaitDialog() {
    // The callback's reference keeps the window alive until the dialog closes and calls it.
    engine::RefPtr<MapWndFest> self(this);
    WaitDialog::showMessageDialog([self](EResultCode) { self->close(RESULT_FEST_MAP_2); });
}

void MapWndFest::openFestRankingDialog() {
    const EventFesDetailMast* term = events()->getCurrentFestDetailMast(getEventId());
    // Opens on the running term's tab, or on NONE when no term is running.
    const auto tab = term ? EventInfo::EFestTerm(term->fesTermId) : EventInfo::NONE;
    if (BaseWnd* dialog = FestRankingDialog::createWithTabType(tab)) openDialogToFront(dialog, nullptr);
}

void MapWndFest::opened() {
    MapWnd::opened();
    if (getCreateCode() != CODE_FROM_RANKING) return;
    // Every settled term opens at once, so the latest lies on top.
    for (int term = EventInfo::TERM_1; term <= EventInfo::TERM_3; ++term) {
        // A term counts as settled while its reward list still holds something; finishTermRewards
        // empties that list, so the same term is not shown again.
        const FestData* data = events()->getFestData(term);
        if (data && !data->getRewardDataList.empty()) openTermResult(term);
    }
}

void MapWndFest::openTermResult(int term) {
    BaseWnd* dialog = FestRankResultDialog::createWithFestTerm(EventInfo::EFestTerm(term));
    if (!dialog) return;
    engine::RefPtr<MapWndFest> self(this);
    // Closing the result starts the reward chain, which runs from one dialog's closing to the
    // next: rank, lucky, then finishTermRewards and the point ranking rewards.
    openDialogToFront(dialog, [self, term](EResultCode) { self->runTermRewards(term, FestRewardGetListDialog::RANK); });
}

// Rank rewards first, then lucky-rank rewards; a kind the term did not grant is passed over.
void MapWndFest::runTermRewards(int term, int rewardType) {
    FestData* data = events()->getFestData(term);
    // The chain steps through the types by adding one, so it relies on their being numbered in
    // showing order up to LUCKY. A term with only a lucky-rank reward skips RANK, shows LUCKY, and
    // the following step lands here and finishes.
    if (!data || rewardType > FestRewardGetListDialog::LUCKY) {
        finishTermRewards(term);
        return;
    }
    const int next = rewardType + 1;
    if (!data->isRewardType(rewardType)) {
        runTermRewards(term, next);
        return;
    }
    BaseWnd* dialog =
        FestRewardGetListDialog::createWithRank(EventInfo::EFestTerm(term), data->getMyRank(), rewardType);
    // A dialog that could not be made is passed over too, so the chain still reaches its end and
    // the term's list is cleared.
    if (!dialog) {
        runTermRewards(term, next);
        return;
    }
    engine::RefPtr<MapWndFest> self(this);
    openDialogToFront(dialog, [self, term, next](EResultCode) { self->runTermRewards(term, next); });
}

void MapWndFest::finishTermRewards(int term) {
    if (FestData* data = events()->getFestData(term)) data->getRewardDataList.clear();
    openPointRewardGetDialog();
}

void MapWndFest::openPointRewardGetDialog() {
    const FestPointRankingData* mine = events()->getFestPointRankingData(GameManager::getInstance()->getMyPlayerId());
    // With several settled terms this is called once for each; after the first dialog has closed
    // and cleared the list, later calls stop here.
    if (events()->getFestPointRankingGetRewardDataList().empty()) return;
    BaseWnd* dialog =
        FestRewardGetListDialog::createWithRank2(mine ? mine->getRank() : 0, FestRewardGetListDialog::POINT_RANKING);
    if (!dialog) return;
    // The rewards are cleared on closing, not on opening, so they remain listed if no dialog could
    // be made. A player without a ranking entry is shown with rank 0.
    openDialogToFront(dialog, [](EResultCode) { EventInfo::getInstance()->clearFestPointRankingGetRewardData(); });
}
