// A stage's requests from start to result: the start that charges the clover and hands out the play's sequence
// number, the skill, item and material reports during play, the result with its digest and play logs, the skip
// ticket and the area unlock. The normal, event, fest and dojo maps differ only in protocol, guard and event id.
#include <optional>

#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Core/JsonUtil.h"
#include "Core/LocalizedManager.h"
#include "Core/ServerResultCode.h"
#include "Data/Info/ConfigInfo.h"
#include "Data/Info/DojoInfo.h"
#include "Data/Info/EventData.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/EventTutorialInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/GameLogData.h"
#include "Data/Info/NoticeInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/StageInfo.h"
#include "Data/Info/StageResult.h"
#include "Data/Info/TutorialInfo.h"
#include "Data/Mast/TutorialMast.h"
#include "Engine/Base/Log.h"
#include "Net/HttpBody.h"
#include "Net/HttpEvent.h"
#include "Net/HttpInfo.h"
#include "Net/NetServices.h"
#include "Platform/HalvexSdkInterface.h"

namespace {

using P = HttpProtocol;
using Kind = HttpInfo::StageMapKind;

// The protocols of one map kind; the normal map's trial stages use the next id.
struct StageFamily {
    // The lookup in family() goes by row position and doesn't compare this field, so it names the
    // row for the reader and doesn't select it.
    Kind kind;
    // One protocol for each of the five requests that a play sends: start, result, skill use, item
    // use and material drop. The normal row holds the ids of ordinary stages, and trialOr() turns
    // them into the trial ones at the point of use.
    P start, result, skill, commodity, drop;
};

// The rows have to stand in the numeric order of StageMapKind, counted from 0, because family()
// uses the enum value as the index. A new kind needs its row at the matching place, or the kinds
// after it would send their requests to another map's protocols.
constexpr StageFamily FAMILIES[] = {
    {Kind::NORMAL, P::STAGE_PLAY, P::SET_PLAY_STAGE_RESULT, P::USE_SKILL, P::USE_COMMODITY,
     P::GET_DROP_GARDENING_MATERIAL},
    {Kind::EVENT, P::EVENT_STAGE_PLAY, P::SET_PLAY_EVENT_STAGE_RESULT, P::EVENT_USE_SKILL, P::EVENT_USE_COMMODITY,
     P::EVENT_GET_DROP_GARDENING_MATERIAL},
    {Kind::FEST, P::FEST_STAGE_PLAY, P::FEST_STAGE_RESULT, P::FEST_USE_SKILL, P::FEST_USE_COMMODITY,
     P::FEST_GET_DROP_GARDENING_MATERIAL},
    {Kind::DOJO, P::DOJO_STAGE_PLAY, P::DOJO_STAGE_RESULT, P::DOJO_USE_SKILL, P::DOJO_USE_COMMODITY,
     P::DOJO_GET_DROP_GARDENING_MATERIAL},
};

// Takes the enum value as a plain array index with no range check, so the kind must be one that
// has a row in FAMILIES.
const StageFamily& family(Kind kind) {
    return FAMILIES[static_cast<int>(kind)];
}

GameData* game() {
    return GameManager::getInstance()->getGameData();
}

// Relies on the protocol enum giving each trial id the value right after its normal id: if
// STAGE_PLAY were 40, TRIAL_STAGE_PLAY would have to be 41. An id put between such a pair would
// send trial plays to the wrong protocol. It is meant for normal map ids that have a trial twin;
// the other maps take theirs straight from family().
P trialOr(P id) {
    return game()->getIsTrialStage() ? static_cast<P>(static_cast<int>(id) + 1) : id;
}

// What a request of the kind carries as "eventId", or nothing when it may not be sent now.
enum class Moment { START, RESULT, IN_STAGE };
// An empty optional means the request must not go out; a present one lets it go, even when the
// text inside is empty, as it is for the normal map. Callers therefore test the optional and not
// the string. The moment matters for the fest and the dojo; the other two kinds give the same
// answer for each moment.
std::optional<std::string> eventIdFor(Kind kind, Moment moment) {
    GameData* g = game();
    const std::string last = g->getLastEventId();
    switch (kind) {
        case Kind::NORMAL:
            return std::string();
        case Kind::EVENT:
            return HttpEvent::onEventMap();
        // A named last event is needed at any moment. For RESULT and IN_STAGE the player must also
        // still be on the event map, so a fest skill report is dropped elsewhere while a fest
        // start is let through.
        case Kind::FEST:
            // The fest may start from any map; everything after the start wants the event map too.
            if (!last.empty() && (moment == Moment::START || g->isEventMap())) return last;
            return std::nullopt;
        case Kind::DOJO: {
            // The dojo's id comes from the event that is active now and not from the last event
            // id, so once no dojo is active even the result of a running play is held back.
            const EventData* dojo = GameManager::getInstance()->getEventInfo()->getActiveDojoEventData();
            if (!dojo) return std::nullopt;
            // START and RESULT pass this id on as it is, even when it is empty; the stricter test
            // below is for IN_STAGE.
            const std::string id = dojo->getEventId();
            // In play the dojo map and a named event are needed as well.
            if (moment == Moment::IN_STAGE && (!g->isDojoMap() || id.empty())) return std::nullopt;
            return id;
        }
    }
    return std::nullopt;
}

// Tells the normal map's start and result from the rest by exclusion, so it also answers true for
// ids such as USE_SKILL or USE_COMMODITY. It can be relied on alone for starts and results;
// useSkillParam() has to rule out the normal skill ids itself.
bool isEventKind(P id) {
    return id != P::STAGE_PLAY && id != P::TRIAL_STAGE_PLAY && id != P::SET_PLAY_STAGE_RESULT &&
           id != P::TRIAL_SET_PLAY_STAGE_RESULT;
}

using HttpBody::addInt;
using HttpBody::addInt64;
using HttpBody::addText;

// The answer carries new totals, not differences: a row with number 3 sets the count to 3 whatever
// it was before. Items without a row keep their count, and an answer without an itemData object
// changes nothing.
void fileItems(const rapidjson::Value& answer) {
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    const rapidjson::Value* items = JsonUtil::FindMember(answer, "itemData");
    if (!items || !items->IsObject()) return;
    JsonUtil::Every(*items, "item", [player](const rapidjson::Value& row) {
        player->setItemNum(JsonUtil::ExtractInt(row, "commodityId", 0), JsonUtil::ExtractInt(row, "number", 0));
    });
}

// The tutorial a cleared play completes, recorded at once so that it is reported only once; 0 for none.
int completedTutorial(Kind kind, int stageId, GameData::EStagePlayResultType type, const std::string& eventId) {
    // Failed or abandoned plays leave the tutorial lists untouched, so the tutorial can still be
    // completed by a later clear.
    if (type != GameData::CLEARED) return 0;
    // The normal map keeps its completed tutorials in one list by tutorial id. The event, fest and
    // dojo maps keep them per event id, so the same tutorial can count again in another event.
    if (kind == Kind::NORMAL) {
        TutorialInfo* tutorials = GameManager::getInstance()->getTutorialInfo();
        TutorialMast* mast = tutorials->getTutorialMast(2, stageId);
        // A stage without a tutorial and a tutorial that is already recorded both give 0, so
        // replaying the stage doesn't report it a second time.
        if (!mast || tutorials->isCompletedTutorial(mast->tutorialId)) return 0;
        tutorials->completedTutorialList.push_back(mast->tutorialId);
        return mast->tutorialId;
    }
    EventTutorialInfo* tutorials = GameManager::getInstance()->getEventTutorialInfo();
    // The lookup also depends on whether the event is a ranking fest, so the same stage id may
    // lead to a different tutorial there.
    TutorialMast* mast =
        tutorials->getTutorialMast(2, stageId, GameManager::getInstance()->getEventInfo()->isRankingFest(eventId));
    if (!mast || tutorials->isCompletedTutorial(eventId, mast->tutorialId)) return 0;
    tutorials->addPlayerTutorialLog(eventId, mast->tutorialId);
    return mast->tutorialId;
}

void fileRewards(const rapidjson::Value& answer) {
    StageInfo* stages = GameManager::getInstance()->getStageInfo();
    // Clearing comes first so that an answer without a rewardList leaves an empty list and not the
    // rewards of the play before.
    stages->clearStageRewardList();
    JsonUtil::Every(answer, "rewardList", [stages](const rapidjson::Value& row) {
        stages->addStageReward(JsonUtil::ExtractInt(row, "commodityId", 0), JsonUtil::ExtractInt(row, "amount", 0));
    });
}

// The new balances are set aside under their own setter, unlike the start's clover, which
// receiveStagePlay() writes straight to the player. stageResultParam() resets the pair when the
// result request is built, and this fills it from the answer. A field missing from the answer
// counts as 0.
void holdCoinAndClover(const rapidjson::Value& answer) {
    GameManager::getInstance()->getMyPlayerData()->setStageResultUpdatedCoinAndClover(
        JsonUtil::ExtractInt(answer, "coin", 0), JsonUtil::ExtractInt(answer, "clover", 0));
}

void fileRecordFlags(const rapidjson::Value& answer, bool withWorldAndMonthly) {
    NetServices& services = NetServices::get();
    // Starts from the stored flags and changes just some of them: with withWorldAndMonthly false,
    // worldRecord and monthlyBest keep the values they had.
    StageRecordFlags flags = services.getStageRecordFlags();
    flags.hiScore = JsonUtil::ExtractInt(answer, "hiScoreUpdateFlg", 0) != 0;
    if (withWorldAndMonthly) {
        flags.worldRecord = JsonUtil::ExtractInt(answer, "worldRecordUpdateFlg", 0) != 0;
        // The MONTHLY_BEST switch is tested first; while it is off the flag is false, whatever the
        // server sent.
        flags.monthlyBest = ConfigInfo::getInstance()->checkConfigON("MONTHLY_BEST") &&
                            JsonUtil::ExtractInt(answer, "monthlyBestScoreUpdateFlg", 0) != 0;
    }
    services.setStageRecordFlags(flags);
}

void filePackNotices(const rapidjson::Value& answer) {
    NetServices& services = NetServices::get();
    // The ids of an earlier result are dropped before reading, so the list describes the latest
    // answer alone.
    services.clearPackSaleId();
    JsonUtil::Every(answer, "packNoticeList", [&services](const rapidjson::Value& row) {
        services.addPackSaleId(JsonUtil::ExtractString(row, "packSaleId", ""));
    });
}

void fileMapUnlockKeys(const rapidjson::Value& answer) {
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    // The answer's keys replace the player's whole list, so an answer without mapUnlockKey leaves
    // the player with none.
    player->clearMapUnlockKeyList();
    JsonUtil::Every(answer, "mapUnlockKey", [player](const rapidjson::Value& row) {
        // The gift sequence is read as a signed 64-bit number and stored unsigned; a missing one
        // becomes 0, and a missing sender becomes an empty text.
        player->addMapUnlockKey(JsonUtil::ExtractInt(row, "mapId", 0), JsonUtil::ExtractInt(row, "order", 0),
                                JsonUtil::ExtractString(row, "fromPlayerId", ""),
                                static_cast<uint64_t>(JsonUtil::ExtractInt64(row, "fromGiftboxSeq", 0)));
    });
}

}  // namespace

// The array takes its memory from the given allocator, so that must be the allocator of the
// document the array is added to. An empty vector gives an empty array, which keeps the field
// present in the request.
rapidjson::Value HttpInfo::makeJsonArrayInt(const std::vector<int>& values,
                                            rapidjson::Document::AllocatorType& allocator) {
    rapidjson::Value array(rapidjson::kArrayType);
    for (int v : values) array.PushBack(v, allocator);
    return array;
}

// Fills the body of a start. The key names follow the protocol id already set on the data, so the
// id has to be chosen before this runs, as queueStagePlay() does.
void HttpInfo::stagePlayParam(HttpData* data, int stageId, const std::vector<int>& useCommodityIds,
                              const std::vector<int>& movieCommodityIds, bool discountFlg, bool forcePlayFlg,
                              const std::string& eventId) {
    rapidjson::Document& json = data->_requestJson;
    auto& alloc = json.GetAllocator();
    // A normal or trial start sends stageId alone; the other maps send eventStageId together with
    // the event it belongs to.
    if (!isEventKind(data->_protocolId)) {
        addInt(json, "stageId", stageId);
    } else {
        addInt(json, "eventStageId", stageId);
        addText(json, "eventId", eventId);
    }
    json.AddMember("useCommodityIdList", makeJsonArrayInt(useCommodityIds, alloc), alloc);
    json.AddMember("movieCommodityIdList", makeJsonArrayInt(movieCommodityIds, alloc), alloc);
    // Flags travel as the numbers 1 and 0, not as JSON booleans.
    addInt(json, "discountFlg", discountFlg ? 1 : 0);
    addInt(json, "langId", LocalizedManager::getLangId());
    addInt(json, "forcePlayFlg", forcePlayFlg ? 1 : 0);
}

// Shared path of the four start requests: settle the event id, pick the protocol, then hand over a
// builder that fills the body through stagePlayParam(). The answer comes back to
// receiveStagePlay() for each of these protocols.
void HttpInfo::queueStagePlay(StageMapKind kind, int stageId, const std::vector<int>& useCommodityIds,
                              const std::vector<int>& movieCommodityIds, bool discountFlg, bool forcePlayFlg,
                              const Callback& callback) {
    const std::optional<std::string> eventId = eventIdFor(kind, Moment::START);
    // From here on the id must be present, because the capture below dereferences it.
    if (HttpEvent::skipped(eventId, callback)) return;
    // Trial mode is read now, when the request is queued, and the body later follows this protocol
    // id. A trial flag that changes in between can't make the path and the keys disagree.
    const P protocol = kind == StageMapKind::NORMAL ? trialOr(P::STAGE_PLAY) : family(kind).start;
    // The builder keeps copies of both lists and of the event id, since the parameters are
    // references to the caller's objects and may be gone by the time the body is built.
    commonRequestProc(
        protocol, callback,
        [this, stageId, useCommodityIds, movieCommodityIds, discountFlg, forcePlayFlg, id = *eventId](HttpData* d) {
            stagePlayParam(d, stageId, useCommodityIds, movieCommodityIds, discountFlg, forcePlayFlg, id);
        },
        true);
}

void HttpInfo::reqStagePlay(int stageId, const std::vector<int>& useCommodityIds,
                            const std::vector<int>& movieCommodityIds, bool discountFlg, bool forcePlayFlg,
                            const Callback& callback) {
    queueStagePlay(StageMapKind::NORMAL, stageId, useCommodityIds, movieCommodityIds, discountFlg, forcePlayFlg,
                   callback);
}

void HttpInfo::reqEventStagePlay(int stageId, const std::vector<int>& useCommodityIds,
                                 const std::vector<int>& movieCommodityIds, bool discountFlg, bool forcePlayFlg,
                                 const Callback& callback) {
    queueStagePlay(StageMapKind::EVENT, stageId, useCommodityIds, movieCommodityIds, discountFlg, forcePlayFlg,
                   callback);
}

void HttpInfo::reqFestStagePlay(int stageId, const std::vector<int>& useCommodityIds,
                                const std::vector<int>& movieCommodityIds, bool discountFlg, bool forcePlayFlg,
                                const Callback& callback) {
    queueStagePlay(StageMapKind::FEST, stageId, useCommodityIds, movieCommodityIds, discountFlg, forcePlayFlg,
                   callback);
}

// Stage id 0 goes out as eventStageId. The real id arrives in the answer, where receiveStagePlay()
// makes it the current stage.
void HttpInfo::reqDojoStagePlay(const std::vector<int>& useCommodityIds, const std::vector<int>& movieCommodityIds,
                                bool discountFlg, bool forcePlayFlg, const Callback& callback) {
    // The server chooses the dojo's stage.
    queueStagePlay(StageMapKind::DOJO, 0, useCommodityIds, movieCommodityIds, discountFlg, forcePlayFlg, callback);
}

// Takes over the server's view of the play just started: clover, items, the sequence number that
// the later requests quote, and the values the stage and its result need. It serves the starts of
// all four maps and the trial stages.
void HttpInfo::receiveStagePlay(HttpData* data) {
    // After a system error nothing is read from the body, and the clover and the sequence number
    // stay as they were.
    if (data->_systemResultCode != 0) return;
    const rapidjson::Value& answer = *data->_receivedData;
    HalvexSdkInterface::SetLastEventReason("关卡变化");
    // Stands before the maintenance check, so the fest bonus is refreshed even when the stage
    // itself can't be played.
    GameManager::getInstance()->getEventInfo()->updateFestScoreBalloonBonus(answer);
    // The mere presence of the field counts, not its value. The play has not begun, so clover,
    // items and sequence number are left alone and USE_CLOVER is not sent.
    if (answer.HasMember("stageMaintenanceStatus")) return;
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    // The clover is set to the server's new total and not counted down here, so a start that costs
    // nothing needs no special case.
    player->setClover(JsonUtil::ExtractInt(answer, "clover", 0));
    player->nextCloverRecoveryTime = JsonUtil::ExtractInt64(answer, "nextCloverRecoveryTime", 0);
    fileItems(answer);
    StageInfo* stages = GameManager::getInstance()->getStageInfo();
    // Just the dojo needs this: the other starts sent a stage id of their own, while the dojo's
    // request carried 0.
    if (data->_protocolId == P::DOJO_STAGE_PLAY)
        stages->setCurrentStageId(JsonUtil::ExtractInt(answer, "eventStageId", 0));
    // The server names the sequence differently for the two groups of maps, but both land in the
    // same place. A missing number is stored as 0.
    stages->setStagePlaySeq(
        JsonUtil::ExtractInt64(answer, isEventKind(data->_protocolId) ? "eventStagePlaySeq" : "stagePlaySeq", 0));
    stages->setLottedMipoId(JsonUtil::ExtractIntList(answer, "lottedList"));
    // Exactly 1 turns the adjustment on; a missing field or any other number turns it off.
    stages->setAdjustStatus(JsonUtil::ExtractInt(answer, "adjustStatus", 0) == 1);
    GameData* g = game();
    // Kept until the end of the play, when stageResultParam() feeds it into the digest of the
    // result. Losing or changing it in between would change matchString.
    g->setKeepData(JsonUtil::ExtractString(answer, "keepData", ""));
    g->setNextContinueMove(JsonUtil::ExtractInt(answer, "nextContinueMove", 0));
    g->setGardeningMaterialDropTapCount(JsonUtil::ExtractInt(answer, "gardeningMaterialDropTapCount", 0));
    // Sent last so that listeners find the new clover, items and sequence number already in place.
    EventManager::dispatch(GameEvent::USE_CLOVER);
}

// Turns the log of the play's turns into one JSON object per entry, in the order of the log. The
// allocator must belong to the request document that takes the array.
rapidjson::Value HttpInfo::makeEachTurnResultListJson(rapidjson::Document::AllocatorType& allocator) {
    return makeJsonArrayVec<EachTurnResult>(
        GameManager::getInstance()->getGameLogData()->eachTurnResultList, allocator,
        [](const EachTurnResult& row, rapidjson::Value& object, rapidjson::Document::AllocatorType& a) {
            // The keys are string literals, which RapidJSON references without copying; a key
            // built at run time would need an allocator copy.
            object.AddMember("index", row.index, a);
            object.AddMember("coin", row.coin, a);
            object.AddMember("totalCoin", row.totalCoin, a);
            object.AddMember("score", row.score, a);
            object.AddMember("totalScore", row.totalScore, a);
        });
}

// Built like the turn list, from the log of removed gimmicks, with one object per logged entry.
rapidjson::Value HttpInfo::makePlayGimmickListJson(rapidjson::Document::AllocatorType& allocator) {
    return makeJsonArrayVec<DeleteGimmickData>(
        GameManager::getInstance()->getGameLogData()->deleteGimmickList, allocator,
        [](const DeleteGimmickData& row, rapidjson::Value& object, rapidjson::Document::AllocatorType& a) {
            object.AddMember("gimmickId", row.gimmickId, a);
            object.AddMember("mipoId", row.mipoId, a);
            object.AddMember("count", row.count, a);
        });
}

rapidjson::Value HttpInfo::makeUseCommodityListJson(rapidjson::Document::AllocatorType& allocator) {
    rapidjson::Value array(rapidjson::kArrayType);
    // The log pairs an item id with its use count, so an item used three times gives one row with
    // useCount 3 and not three rows. With no items used, the array is sent empty.
    for (const auto& [commodityId, count] : GameManager::getInstance()->getGameLogData()->itemUseLog) {
        rapidjson::Value row(rapidjson::kObjectType);
        row.AddMember("commodityId", commodityId, allocator);
        row.AddMember("useCount", count, allocator);
        // PushBack moves the row into the array and leaves the variable null, which is why a new
        // object is made in each round.
        array.PushBack(row, allocator);
    }
    return array;
}

// Gathers the whole play into the result body. Building it also changes client state: it resets
// the held coin and clover and may record a tutorial as completed, so it should run once per play.
void HttpInfo::stageResultParam(HttpData* data, StageMapKind kind, GameData::EStagePlayResultType type,
                                const std::string& eventId) {
    GameManager* manager = GameManager::getInstance();
    PlayerData* player = manager->getMyPlayerData();
    GameData* g = game();
    // Clears the balances held from an earlier result before the new answer can fill them, so old
    // numbers aren't taken for this play's.
    player->initStageResultUpdatedCoinAndClover();
    const bool normal = kind == StageMapKind::NORMAL;
    // The stage id follows the map the player is on, not the kind. A fest play therefore reports
    // the last event stage, as it runs on the event map.
    const int stageId = g->isEventMap()  ? g->getLastEventStageId()
                        : g->isDojoMap() ? g->getLastDojoStageId()
                                         : g->getLastNormalStageId();
    // The reported stars depend on how the play ended as well as on the stars earned, so they may
    // differ from getStarNum(). Both the star field and the digest must use this one value.
    const int star = StageResult::reportedStars(g->getStarNum(), type);
    // The normal map still sends the field, with 0, and the same 0 goes into the digest.
    const int eventPoint = normal ? 0 : g->getEventPoint();
    rapidjson::Document& json = data->_requestJson;
    auto& alloc = json.GetAllocator();
    addInt64(json, normal ? "stagePlaySeq" : "eventStagePlaySeq", g->getStagePlaySeq());
    addInt(json, normal ? "stageId" : "eventStageId", stageId);
    if (!normal) addText(json, "eventId", eventId);
    addInt(json, "score", g->score);
    addInt(json, "star", star);
    // The result type is sent as its enum number, so renumbering the enum would change what the
    // server receives.
    addInt(json, "playResultType", type);
    addInt(json, "residualMove", g->getResidualTapCountLog());
    // The call does more than look up: it marks the tutorial as completed. Building a second body
    // for the same play would send 0 here.
    addInt(json, normal ? "tutorialId" : "eventTutorialId", completedTutorial(kind, stageId, type, eventId));
    addInt(json, "continueCount", g->getContinueCount());
    addInt(json, "skillCoin", g->getSkillCoin());
    addInt(json, "gimmickCoin", g->getGimmickCoin());
    addInt(json, "activeSkillPoint", player->activeSkillPoint);
    addInt(json, "eventPoint", eventPoint);
    // The normal and event maps leave both bonus fields out altogether and don't send them as 0.
    if (kind == StageMapKind::FEST || kind == StageMapKind::DOJO) {
        const EventInfo* events = manager->getEventInfo();
        addInt(json, "scoreBonusPoint", events->scoreBonusPoint);
        addInt(json, "balloonBonusCount", events->balloonBonusCount);
    }
    // The digest covers the stars as sent, so that a cleared play below the first threshold still matches.
    addText(json, "matchString",
            StageResult::matchString(g->score, g->getSkillCoin(), g->getGimmickCoin(), eventPoint, star, type,
                                     g->getKeepData()));
    // The three logs are built with the document's own allocator, because AddMember moves the
    // arrays in and their memory must live as long as the request.
    json.AddMember("eachTurnResultList", makeEachTurnResultListJson(alloc), alloc);
    json.AddMember("playGimmickList", makePlayGimmickListJson(alloc), alloc);
    json.AddMember("useCommodityList", makeUseCommodityListJson(alloc), alloc);
}

// Shared path of the four result requests. It checks again with Moment::RESULT, so a fest start
// that was allowed from another map still needs the event map here, while a dojo result needs just
// an active dojo.
void HttpInfo::queueStageResult(StageMapKind kind, const Callback& callback, GameData::EStagePlayResultType type) {
    const std::optional<std::string> eventId = eventIdFor(kind, Moment::RESULT);
    if (HttpEvent::skipped(eventId, callback)) return;
    // The trial flag is read again for the result, so it must not change between the start and the
    // end of a play, or the two would go to different protocols.
    const P protocol = kind == StageMapKind::NORMAL ? trialOr(P::SET_PLAY_STAGE_RESULT) : family(kind).result;
    commonRequestProc(
        protocol, callback, [this, kind, type, id = *eventId](HttpData* d) { stageResultParam(d, kind, type, id); },
        true);
}

void HttpInfo::reqSetPlayStageResult(const Callback& callback, GameData::EStagePlayResultType type) {
    queueStageResult(StageMapKind::NORMAL, callback, type);
}
void HttpInfo::reqSetPlayEventStageResult(const Callback& callback, GameData::EStagePlayResultType type) {
    queueStageResult(StageMapKind::EVENT, callback, type);
}
void HttpInfo::reqFestStageResult(const Callback& callback, GameData::EStagePlayResultType type) {
    queueStageResult(StageMapKind::FEST, callback, type);
}
void HttpInfo::reqDojoStageResult(const Callback& callback, GameData::EStagePlayResultType type) {
    queueStageResult(StageMapKind::DOJO, callback, type);
}

// Files the answer of a normal or trial result; receiveUseSkipTicket() sends its answer through
// the same steps. The client's lists are replaced step by step, and the coin and clover are held
// for later.
void HttpInfo::receiveSetPlayStageResult(HttpData* data) {
    const rapidjson::Value& answer = *data->_receivedData;
    fileRewards(answer);
    // Emptied before the overtake steps read the answer, so notices from an earlier result don't
    // mix with the new ones.
    NoticeInfo::getInstance()->clearOverTakeData();
    receiveStageOvertake(data);
    receiveStageOvertakeBrag(data);
    receiveScoreOverTake(data);
    // The normal map is the one whose answer also files the world record and monthly best through
    // this helper.
    fileRecordFlags(answer, true);
    receiveFriendList(data, false);
    fileMapUnlockKeys(answer);
    holdCoinAndClover(answer);
    filePackNotices(answer);
    receiveEventAllAreaMissionData(data);
    receiveMapPouchGetData(data);
    receiveTrialStageInfoList(data);
    receiveGreatKotobukiShopList(data);
}

void HttpInfo::receiveMapPouchGetData(HttpData* data) {
    EventInfo* events = GameManager::getInstance()->getEventInfo();
    // Cleared first, so a play that found no pouch leaves the list empty.
    events->clearMapPouchGetDataList();
    JsonUtil::Every(*data->_receivedData, "mapPouchEventInfoList", [events](const rapidjson::Value& row) {
        // A new list for each pouch row; sharing one across rows would give later pouches the
        // rewards of earlier ones.
        PouchRewardList rewards;
        // Reads the rewardList nested in the pouch row, not the one at the top of the answer that
        // fileRewards() takes. Its amount is called rewardCount here.
        JsonUtil::Every(row, "rewardList", [&rewards](const rapidjson::Value& reward) {
            rewards.emplace_back(JsonUtil::ExtractInt(reward, "commodityId", 0),
                                 JsonUtil::ExtractInt(reward, "rewardCount", 0));
        });
        events->addMapPouchGetData(JsonUtil::ExtractInt64(row, "mapPouchEventSeq", 0),
                                   JsonUtil::ExtractInt(row, "stageId", 0), rewards);
    });
}

void HttpInfo::receiveSetPlayEventStageResult(HttpData* data) {
    const rapidjson::Value& answer = *data->_receivedData;
    fileRewards(answer);
    // Begins with a fresh set and not the stored one, so monthlyBest goes back to its default and
    // can't linger from a normal stage.
    StageRecordFlags flags;
    flags.hiScore = JsonUtil::ExtractInt(answer, "hiScoreUpdateFlg", 0) != 0;
    flags.worldRecord = JsonUtil::ExtractInt(answer, "worldRecordUpdateFlg", 0) != 0;
    NetServices::get().setStageRecordFlags(flags);
    filePackNotices(answer);
    receiveFriendList(data, false);
    holdCoinAndClover(answer);
    receiveEventAreaMissionData(data);
    receiveEventAllAreaMissionData(data);
    receiveGreatKotobukiShopList(data);
}

// Files the shared parts of the answer first and the fest's own result last. Of the record flags
// it updates just hiScore.
void HttpInfo::receiveFestStageResult(HttpData* data) {
    const rapidjson::Value& answer = *data->_receivedData;
    fileRecordFlags(answer, false);
    fileRewards(answer);
    filePackNotices(answer);
    holdCoinAndClover(answer);
    receiveEventAreaMissionData(data);
    receiveEventAllAreaMissionData(data);
    GameManager::getInstance()->getEventInfo()->updateFestResultFromJson(answer);
}

// Takes the same shared steps as the fest, then files the dojo's level, its rank-up reward and its
// ranking.
void HttpInfo::receiveDojoStageResult(HttpData* data) {
    const rapidjson::Value& answer = *data->_receivedData;
    fileRecordFlags(answer, false);
    fileRewards(answer);
    filePackNotices(answer);
    holdCoinAndClover(answer);
    receiveEventAreaMissionData(data);
    receiveEventAllAreaMissionData(data);
    DojoInfo* dojo = GameManager::getInstance()->getDojoInfo();
    // Here -1 stands for a level the answer didn't give, which keeps it apart from a real level 0.
    dojo->setPreDojoLevel(JsonUtil::ExtractInt(answer, "preDojoLevel", -1));
    dojo->dojoLevel = JsonUtil::ExtractInt(answer, "nowDojoLevel", -1);
    dojo->setDojoLevelStepCount(JsonUtil::ExtractInt(answer, "dojoLevelStepCount", 0));
    // The last reward row is the rank-up reward.
    JsonUtil::Every(answer, "rewardList", [dojo](const rapidjson::Value& row) {
        // Each row overwrites the one before, which is how the last one wins: rows for items 5 and
        // 9 leave item 9. The rows were also filed as ordinary rewards by fileRewards() above.
        dojo->setDojoRankUpReward(JsonUtil::ExtractInt(row, "commodityId", 0), JsonUtil::ExtractInt(row, "amount", 0),
                                  0);
    });
    dojo->addDojoLevelRankingListFromJson(answer);
}

// Event, fest and dojo reports carry the event's sequence and id in addition to the stagePlaySeq
// that each report sends.
void HttpInfo::useSkillParam(HttpData* data, int mipoId, const std::string& eventId) {
    rapidjson::Document& json = data->_requestJson;
    // isEventKind() is true for the normal skill ids too, so they are excluded by name. USE_SKILL
    // thus sends stagePlaySeq and mipoId, while FEST_USE_SKILL adds eventStagePlaySeq and eventId.
    if (isEventKind(data->_protocolId) && data->_protocolId != P::USE_SKILL &&
        data->_protocolId != P::TRIAL_USE_SKILL) {
        addInt64(json, "eventStagePlaySeq", GameManager::getInstance()->getStageInfo()->getStagePlaySeq());
        addText(json, "eventId", eventId);
    }
    addInt64(json, "stagePlaySeq", game()->getStagePlaySeq());
    addInt(json, "mipoId", mipoId);
}

// A skill report has no caller waiting for it, so a refused one is dropped in silence and the play
// goes on.
void HttpInfo::queueUseSkill(StageMapKind kind, int mipoId) {
    const std::optional<std::string> eventId = eventIdFor(kind, Moment::IN_STAGE);
    if (!eventId) return;
    // Stays empty for the normal map, which has no event that could end during the play.
    Callback ended;
    if (kind != StageMapKind::NORMAL) {
        ended = [](HttpData* data) {
            // The data may be null, so it is tested before the result code. Other errors pass
            // without a message, as the report isn't worth interrupting the play for.
            if (data && data->_systemResultCode == SERVER_EVENT_ENDED) NetServices::get().showEventEnded();
        };
    }
    const P protocol = kind == StageMapKind::NORMAL ? trialOr(P::USE_SKILL) : family(kind).skill;
    commonRequestProc(
        protocol, ended, [this, mipoId, id = *eventId](HttpData* d) { useSkillParam(d, mipoId, id); }, false);
}

void HttpInfo::reqUseSkill(int mipoId) {
    queueUseSkill(StageMapKind::NORMAL, mipoId);
}
void HttpInfo::reqEventUseSkill(int mipoId) {
    queueUseSkill(StageMapKind::EVENT, mipoId);
}
void HttpInfo::reqFestUseSkill(int mipoId) {
    queueUseSkill(StageMapKind::FEST, mipoId);
}
void HttpInfo::reqDojoUseSkill(int mipoId) {
    queueUseSkill(StageMapKind::DOJO, mipoId);
}

void HttpInfo::useCommodityParam(HttpData* data, int commodityId, const std::string& eventId) {
    rapidjson::Document& json = data->_requestJson;
    addText(json, "eventId", eventId);
    addInt64(json, "eventStagePlaySeq", game()->getStagePlaySeq());
    addInt(json, "commodityId", commodityId);
}

// Shared path of the four item uses, with the in-stage check. A caller must not wait for its
// callback without a way out, since a refusal returns before the callback is handed on.
void HttpInfo::queueUseCommodity(StageMapKind kind, const Callback& callback, int commodityId) {
    const std::optional<std::string> eventId = eventIdFor(kind, Moment::IN_STAGE);
    // A refused item use calls nobody back.
    if (!eventId) return;
    const P protocol = kind == StageMapKind::NORMAL ? trialOr(P::USE_COMMODITY) : family(kind).commodity;
    commonRequestProc(
        protocol, callback, [this, commodityId, id = *eventId](HttpData* d) { useCommodityParam(d, commodityId, id); },
        true);
}

void HttpInfo::reqUseCommodity(const Callback& callback, int commodityId) {
    queueUseCommodity(StageMapKind::NORMAL, callback, commodityId);
}
void HttpInfo::reqEventUseCommodity(const Callback& callback, int commodityId) {
    queueUseCommodity(StageMapKind::EVENT, callback, commodityId);
}
void HttpInfo::reqFestUseCommodity(const Callback& callback, int commodityId) {
    queueUseCommodity(StageMapKind::FEST, callback, commodityId);
}
void HttpInfo::reqDojoUseCommodity(const Callback& callback, int commodityId) {
    queueUseCommodity(StageMapKind::DOJO, callback, commodityId);
}

void HttpInfo::receiveUseCommodity(HttpData* data) {
    HalvexSdkInterface::SetLastEventReason("使用道具");
    fileItems(*data->_receivedData);
    // Sent after the new counts are stored, so listeners that redraw the items read the current
    // numbers.
    EventManager::dispatch(GameEvent::UPDATE_ITEM);
}

// Something bought with rubies during a stage (the continue, an item): the purchase of the map kind in play,
// whose body names the play it is for.
void HttpInfo::reqBuyCommodity(StageMapKind kind, const Callback& callback, int commodityId, bool discount) {
    queueBuyCommodity(kind, callback, commodityId, discount);
}

// Asks which gardening material the play drops. Unlike an item use, a refusal goes through
// HttpEvent::skipped() together with the callback.
void HttpInfo::queueGetDropGardeningMaterial(StageMapKind kind, const Callback& callback) {
    const std::optional<std::string> eventId = eventIdFor(kind, Moment::IN_STAGE);
    if (HttpEvent::skipped(eventId, callback)) return;
    const P protocol = kind == StageMapKind::NORMAL ? trialOr(P::GET_DROP_GARDENING_MATERIAL) : family(kind).drop;
    commonRequestProc(
        protocol, callback,
        [kind, id = *eventId](HttpData* d) {
            // The old drop is wiped while the body is built, not when the request is queued, so a
            // refused request leaves the stored drop as it was.
            GameData* g = game();
            // An answer that never comes leaves no drop to show.
            g->setDropGardeningMaterialId(0);
            g->setDropGardeningMaterialCount(0);
            // The normal and trial requests name the play by stagePlaySeq; the other maps use
            // eventStagePlaySeq and add the event. The number itself comes from the same getter.
            if (kind == StageMapKind::NORMAL) {
                addInt64(d->_requestJson, "stagePlaySeq", g->getStagePlaySeq());
            } else {
                addInt64(d->_requestJson, "eventStagePlaySeq", g->getStagePlaySeq());
                addText(d->_requestJson, "eventId", id);
            }
        },
        false);
}

void HttpInfo::reqGetDropGardeningMaterial(const Callback& callback) {
    queueGetDropGardeningMaterial(StageMapKind::NORMAL, callback);
}
void HttpInfo::reqEventGetDropGardeningMaterial(const Callback& callback) {
    queueGetDropGardeningMaterial(StageMapKind::EVENT, callback);
}
void HttpInfo::reqFestGetDropGardeningMaterial(const Callback& callback) {
    queueGetDropGardeningMaterial(StageMapKind::FEST, callback);
}
void HttpInfo::reqDojoGetDropGardeningMaterial(const Callback& callback) {
    queueGetDropGardeningMaterial(StageMapKind::DOJO, callback);
}

// Fills in what the request builder set to 0. An answer without the fields gives 0 for both again,
// which means no drop.
void HttpInfo::receiveGetDropGardeningMaterial(HttpData* data) {
    const rapidjson::Value& answer = *data->_receivedData;
    game()->setDropGardeningMaterialId(JsonUtil::ExtractInt(answer, "dropGardeningMaterialId", 0));
    game()->setDropGardeningMaterialCount(JsonUtil::ExtractInt(answer, "dropGardeningMaterialCount", 0));
}

// There is no play behind a ticket, so the body holds just the stage, without sequence number,
// score, logs or digest.
void HttpInfo::reqUseSkipTicket(const Callback& callback, int stageId) {
    commonRequestProc(
        P::USE_SKIP_TICKET, callback, [stageId](HttpData* d) { addInt(d->_requestJson, "stageId", stageId); }, true);
}

// The answer is read in the same form as a normal stage result, so rewards, records and unlock
// keys are filed as if the stage had been played. A change to the normal result steps therefore
// affects tickets too.
void HttpInfo::receiveUseSkipTicket(HttpData* data) {
    receiveSetPlayStageResult(data);
}

// The builder copies the log entry, so the caller's object needn't outlive the call. Of the entry,
// the map and the way of unlocking are sent.
void HttpInfo::reqMapUnlock(const Callback& callback, const PlayerMapUnlockLogData& log) {
    commonRequestProc(
        P::MAP_UNLOCK, callback,
        [log](HttpData* d) {
            addInt(d->_requestJson, "mapId", log.mapId);
            addInt(d->_requestJson, "unlockType", log.unlockType);
        },
        true);
}

// Runs the parts of the normal result steps that an unlock shares: the brag list, the friend list
// and the trial stages. Rewards, record flags and balances stay as they are.
void HttpInfo::receiveMapUnlock(HttpData* data) {
    // Cleared before the brag step, in the same order as after a stage result, so that old notices
    // are gone when the new ones are read.
    NoticeInfo::getInstance()->clearOverTakeData();
    receiveStageOvertakeBrag(data);
    receiveFriendList(data, false);
    receiveTrialStageInfoList(data);
}
