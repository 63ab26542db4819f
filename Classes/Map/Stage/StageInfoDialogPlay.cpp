// The play button of the stage dialog: the checks that must pass before a start, in their order, the
// abandoned play's result of a retry, the stage-play request of the map kind with the chosen items, the
// answer's maintenance states and refusals, and the start that pays the reservation and closes with 251.
#include "Core/CommodityId.h"
#include "Core/EventManager.h"
#include "Core/GameManager.h"
#include "Core/JsonUtil.h"
#include "Core/LocalizedManager.h"
#include "Core/ServerResultCode.h"
#include "Data/Info/EventData.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/GameInfo.h"
#include "Data/Info/NoticeInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/StageInfo.h"
#include "Feature/Event/EventEndDialog.h"
#include "Feature/Event/RainbowEndDialog.h"
#include "Feature/Notice/UpdateDialog.h"
#include "Feature/Shop/CurrencyLackDialog.h"
#include "Map/Stage/StageInfoDialog.h"
#include "Net/HttpData.h"
#include "Platform/HalvexSdkInterface.h"
#include "UI/ClearTextureCacheScene.h"
#include "UI/CommonDialog.h"
#include "UI/LoadModalWnd.h"
#include "UI/SaleEventChecker.h"
#include "UI/UiServices.h"
#include "Util/CommonUtil.h"

namespace {

GameManager* manager() {
    return GameManager::getInstance();
}

GameData* game() {
    return manager()->getGameData();
}

PlayerData* player() {
    return manager()->getMyPlayerData();
}

constexpr int MAINTENANCE_NONE = 0;
// With this status the player may still go on after a confirmation. Any other status except
// MAINTENANCE_NONE ends in a message that can just be closed.
constexpr int MAINTENANCE_PLAYABLE = 2;
constexpr int FRAMES_BEFORE_START = 50;
constexpr int FRAMES_AFTER_MISSION_CHANGE = 54;
constexpr int FRAMES_WITHOUT_MISSION_CHANGE = 28;

// Two server codes mean the same refusal here, so callers test through this function instead of
// comparing one code.
bool isFestTermEnd(int code) {
    return code == SERVER_FEST_TERM_ENDED || code == SERVER_FEST_TERM_ENDED_2;
}

// The notices that a start refused by the server ends in. A notice over the dialog gives its taps back when it
// closes.
void showFestTermEnd() {
    CommonDialog::showMessageDialog(
        getLocalizedString("LS_MSG_FEST_TERM_END"), getLocalizedString("LS_TEXT_FEST_TERM_END"),
        CommonDialog::TYPE_CLOSE,
        [](EResultCode) { UiServices::get().flow.changeScene(ClearTextureCacheScene::SCENE_MAP, 0); });
}

void showFestBan() {
    CommonDialog::showMessageDialog(getLocalizedString("LS_MSG_FES_BAN"), getLocalizedString("LS_TEXT_FES_BAN"),
                                    CommonDialog::TYPE_CLOSE,
                                    [](EResultCode) { UiServices::get().flow.goToNormalMap(); });
}

}  // namespace

// The checks form one chain, so a tap leads to a single outcome and the first failing check wins.
// If both coins and rubies are short, the coin dialog comes first and the ruby one on a later tap.
// Nothing is paid here; the reservation is merely compared with the balance.
void StageInfoDialog::onTapPlayButton(int playStageId) {
    if (!isTapable()) return;
    PlayerData* me = player();
    EventInfo* events = manager()->getEventInfo();
    const EventData* area = events->getEventData(game()->getLastEventId(), EventData::EEventType::AREA);
    // A balance equal to the reservation is enough: 600 reserved against 600 coins passes, against
    // 599 it does not.
    if (me->GetCoin() < me->resurvedCoin) {
        // Once coins are bought the player presses play again.
        CoinLackDialog::doCoinLack(
            this, [] {}, nullptr);
    } else if (me->GetRuby() < me->resurvedRuby) {
        RubyLackDialog::doRubyLack(
            this, [] {}, nullptr);
    } else if (area && area->getEndDate() < manager()->getRealCurrentTimeInMillisec()) {
        openDialogToFront(EventEndDialog::create(), nullptr);
    } else if (me->getClover() < 1) {
        // The header opens the clover shop.
        EventManager::dispatch("event_PlusCloverBtnTapped");
    } else if (manager()->getNoticeInfo()->isMaintenanceWithin3min()) {
        openDialogToFront(MaintenanceBeforeDialog::create(), nullptr);
    } else if (isSendResultRetry()) {
        // The reference held by the callback keeps the dialog alive until the answer arrives, even
        // if it is closed meanwhile. The callbacks below hold self for the same reason.
        engine::RefPtr<StageInfoDialog> self(this);
        // The abandoned play's result has to be answered before the new play is requested, so
        // sendStagePlay is called from the answer and not here.
        manager()->reqSetPlayStageResult(
            [self, playStageId](HttpData* data) { self->onRetryResultAnswer(playStageId, data); }, GameData::RESTART);
    } else {
        sendStagePlay(playStageId);
    }
    HalvexSdkInterface::getInstance()->loadInterstitial();
}

void StageInfoDialog::onRetryResultAnswer(int playStageId, HttpData* data) {
    // A missing answer is read as code 0. Codes other than the refusals tested below do not stop
    // the new play.
    const int code = data ? data->_systemResultCode : 0;
    if (isFestTermEnd(code)) {
        showFestTermEnd();
    } else if (code == SERVER_FEST_BARRED) {
        showFestBan();
    } else if (code == SERVER_EVENT_ENDED) {
        EventEndDialog::showErrorMessage();
    } else {
        sendStagePlay(playStageId);
    }
}

void StageInfoDialog::sendStagePlay(int playStageId) {
    // The stage's prepare data is set up before any request goes out, and sendPlay later stores
    // the used items in the same StageInfo.
    manager()->getStageInfo()->initPrepareData(playStageId);
    if (isFestMode()) {
        reqFestStagePlay(playStageId);
    } else if (!game()->isEventMap() && manager()->getEventInfo()->isRainbowFlagChallengeStage(stageId)) {
        reqRainbowFlagStagePlay(playStageId);
    } else if (isDojoMode()) {
        reqDojoStagePlay();
    } else {
        reqStagePlay(playStageId);
    }
}

void StageInfoDialog::reqStagePlay(int playStageId) {
    sendPlay(PlayKind::NORMAL, playStageId);
}

void StageInfoDialog::reqFestStagePlay(int playStageId) {
    sendPlay(PlayKind::FEST, playStageId);
}

void StageInfoDialog::reqDojoStagePlay() {
    // The dojo sends 0 as its stage id.
    sendPlay(PlayKind::DOJO, 0);
}

void StageInfoDialog::sendPlay(PlayKind kind, int playStageId) {
    engine::RefPtr<StageInfoDialog> self(this);
    // The sending is wrapped up because it may have to wait for the sale check. The items are read
    // when it runs, not when it is built.
    auto action = [self, kind, playStageId] {
        // Taps are blocked while the request is under way, so a second press returns at the
        // isTapable check in onTapPlayButton.
        self->setTapable(false);
        const std::vector<int> items = self->useBeforeItemInfo.getCmdIdList();
        std::vector<int> videoItems;
        if (self->useBeforeItemInfo.videoCommodityId != COMMODITY_NONE)
            videoItems.push_back(self->useBeforeItemInfo.videoCommodityId);
        manager()->reqStagePlay(playStageId, items, videoItems, self->isSaleOpen, false,
                                [self, kind, playStageId, items, videoItems](HttpData* data) {
                                    self->onPlayAnswer(kind, playStageId, items, videoItems, data, false);
                                });
        // The stored list joins chosen and video items, whereas the request carries them as two
        // separate lists.
        std::vector<int> used = items;
        used.insert(used.end(), videoItems.begin(), videoItems.end());
        manager()->getStageInfo()->setUseBeforeItem(used);
    };
    // Prices chosen before a sale began would be charged at the wrong rate: the dialog is built again.
    if (useBeforeItemInfo.getCmdIdList().empty()) {
        action();
        return;
    }
    // The check is given whether a sale was open when the dialog was built and whether one is open
    // now.
    const SaleEventData* sale = GameInfo::getInstance()->getOpenSaleEventData(getTargetType());
    GachaSaleEventChecker::doProcWithEventCheck(this, saleEventSeqAtOpen != 0, sale != nullptr, action);
}

void StageInfoDialog::onPlayAnswer(PlayKind kind, int playStageId, const std::vector<int>& items,
                                   const std::vector<int>& videoItems, HttpData* data, bool forced) {
    // No answer at all: the play of this map kind cannot be started now, so nothing is read or paid.
    if (!data || !data->_receivedData) {
        setTapable(true);
        return;
    }
    const rapidjson::Value& answer = *data->_receivedData;
    // An answer without a status counts as no maintenance and goes on to the start.
    const int status = JsonUtil::ExtractInt(answer, "stageMaintenanceStatus", MAINTENANCE_NONE);
    const std::string message = JsonUtil::ExtractString(answer, "stageMaintenanceMessage", "");
    // The player chose to play despite the maintenance, so the answer to that choice starts the stage whatever
    // its status says.
    if (status == MAINTENANCE_NONE || forced) {
        onPlaySucceeded(kind, data);
        return;
    }
    engine::RefPtr<StageInfoDialog> self(this);
    const std::string title = getLocalizedString("LS_TEXT_MAINTENANCE");
    if (status == MAINTENANCE_PLAYABLE) {
        openDialogToFront(CommonDialog::createWithMessage(message, title, CommonDialog::TYPE_OK_CANCEL),
                          [self, kind, playStageId, items, videoItems](EResultCode code) {
                              if (code != RESULT_OK) return;
                              self->setTapable(false);
                              // The captured lists are sent again, so the second request matches
                              // the first whatever has happened on the dialog since. The flag
                              // passed as true here was false in sendPlay, and the answer comes
                              // back with forced set, so the player is not asked twice.
                              manager()->reqStagePlay(playStageId, items, videoItems, self->isSaleOpen, true,
                                                      [self, kind, playStageId, items, videoItems](HttpData* again) {
                                                          self->onPlayAnswer(kind, playStageId, items, videoItems,
                                                                             again, true);
                                                      });
                          });
        return;
    }
    // This notice offers no way on: the play is not requested again, and the choices and their
    // reservation stay as they are.
    openDialogToFront(CommonDialog::createWithMessage(message, title, CommonDialog::TYPE_CLOSE), nullptr);
}

void StageInfoDialog::onPlaySucceeded(PlayKind kind, HttpData* data) {
    // The answer must not be null here; onPlayAnswer has ruled that out before calling.
    const int code = data->_systemResultCode;
    if (code == SERVER_EVENT_ENDED) {
        // The choices go with the reservation, so nothing chosen is left without its price.
        resetItemChoices();
        player()->clearResurvedCurrency();
        openDialogToFront(EventEndDialog::create(), nullptr);
        return;
    }
    // These codes are treated as refusals only for a fest play. With another kind they go on to
    // receiveBuyAnyHandler.
    if (kind == PlayKind::FEST && (isFestTermEnd(code) || code == SERVER_FEST_BARRED)) {
        resetItemChoices();
        player()->clearResurvedCurrency();
        if (code == SERVER_FEST_BARRED) {
            showFestBan();
        } else {
            showFestTermEnd();
        }
        return;
    }
    // A changed shop shows its notice, closes the busy overlay and reopens the dialog with fresh prices.
    engine::RefPtr<StageInfoDialog> self(this);
    // The start is handed over as a callback, so payment happens only once the handler calls it.
    receiveBuyAnyHandler(data, [self, kind](HttpData*) { self->startStage(kind); });
}

void StageInfoDialog::startStage(PlayKind kind) {
    EventManager::dispatch("event_PlusBtnDisable");
    // The reservation is paid at once, before the waiting and the close, so it has become a real
    // payment by the time the dialog goes away.
    player()->payResurvedCurrency();
    engine::RefPtr<StageInfoDialog> self(this);
    CommonUtil::DelayFrame(
        this,
        [self, kind] {
            if (kind == PlayKind::DOJO) {
                self->close(RESULT_START_STAGE);
                return;
            }
            // The waits add up: 50 + 54 = 104 frames when playMissionChange returns true, 50 + 28
            // = 78 when it does not. The dojo closes after the first 50 alone.
            const int wait = self->playMissionChange() ? FRAMES_AFTER_MISSION_CHANGE : FRAMES_WITHOUT_MISSION_CHANGE;
            CommonUtil::DelayFrame(
                self.get(), [self] { self->close(RESULT_START_STAGE); }, wait);
        },
        FRAMES_BEFORE_START);
}

void StageInfoDialog::reqRainbowFlagStagePlay(int playStageId) {
    setTapable(false);
    engine::RefPtr<StageInfoDialog> self(this);
    EventInfo* events = manager()->getEventInfo();
    // The challenge is fetched afresh because it may have changed since the dialog opened. If the
    // stage still belongs to it, the play goes on as a normal one through reqStagePlay.
    events->reqRainbowChallengeStageInfo([self, events, playStageId] {
        if (events->isRainbowFlagChallengeStage(self->stageId)) {
            events->setLotteryFlag(false);
            self->reqStagePlay(playStageId);
            return;
        }
        PlayerData* me = player();
        // The play will not take place, so the reserved currency is given up before the notice is
        // chosen and shown.
        me->clearResurvedCurrency();
        const rainbow::Notice notice =
            rainbow::noticeFor(events->getLotteryFlag(), !events->getRainbowFlagChallengeDataList().empty(), *me);
        // Whatever the notice, the map comes back as the normal map with the challenge as it stands now.
        self->openDialogToFront(rainbow::createNotice(notice),
                                [self](EResultCode) { self->close(RESULT_RAINBOW_DAY_CHANGED); });
    });
}

// --- Retry forms -------------------------------------------------------------------------------------------

int retryStageId() {
    // An event map takes precedence over a dojo map, and the normal stage is the fallback when
    // neither applies.
    GameData* g = game();
    if (g->isEventMap()) return g->getLastEventStageId();
    if (g->isDojoMap()) return g->getLastDojoStageId();
    return g->getLastNormalStageId();
}

RetryStageInfoDialog* RetryStageInfoDialog::create() {
    return engine::createWithInit<RetryStageInfoDialog>();
}

bool RetryStageInfoDialog::init() {
    // The retry forms take no stage id from their caller. Each looks up the last played stage
    // while it is being initialised, so the game data must still describe that play when create()
    // is called.
    return StageInfoDialog::initWithStageId(retryStageId());
}

TrialRetryStageInfoDialog* TrialRetryStageInfoDialog::create() {
    return engine::createWithInit<TrialRetryStageInfoDialog>();
}

bool TrialRetryStageInfoDialog::init() {
    // Goes through the trial dialog's own initialisation instead of the plain one, so just the
    // source of the stage id differs from a first play.
    return TrialStageInfoDialog::initWithStageId(retryStageId());
}

FestRetryStageInfoDialog* FestRetryStageInfoDialog::create() {
    return engine::createWithInit<FestRetryStageInfoDialog>();
}

bool FestRetryStageInfoDialog::init() {
    return FestStageInfoDialog::initWithStageId(retryStageId());
}
