// The holder's listener bookkeeping and the typed payloads of the game's events.
#include "Core/EventManager.h"

#include <algorithm>
#include <utility>

#include "Engine/Core/Director.h"
#include "Engine/Core/EventDispatcher.h"

namespace {

// Registers listeners with the engine's dispatcher and remembers each one, so that a holder can
// take its own off again. A payload crosses the dispatcher as an untyped pointer: plain events
// carry one Value, read back by valueOf, and typed events carry a ValueMap. For the typed ones,
// dispatchTyped packs the arguments with put, and addTyped registers a closure that unpacks them
// with take and calls the callback through callWith. The named dispatch and add functions choose
// an event name and a key array, and both ends of an event must choose the same two.
engine::EventDispatcher* dispatcher() {
    return engine::Director::getInstance()->getEventDispatcher();
}

void put(engine::ValueMap& map, const char* key, int value) {
    map[key] = engine::Value(value);
}
// The overload is picked by the argument's type. A string literal would land here, because pointer
// to bool is a built-in conversion and wins over building a std::string, so text must arrive as a
// std::string.
void put(engine::ValueMap& map, const char* key, bool value) {
    map[key] = engine::Value(value);
}
void put(engine::ValueMap& map, const char* key, int64_t value) {
    map[key] = engine::Value(value);
}
void put(engine::ValueMap& map, const char* key, const std::string& value) {
    map[key] = engine::Value(value);
}
// A position always travels as two floats, whatever the table names it.
void put(engine::ValueMap& map, const char*, const engine::Vec2& pos) {
    // The fixed keys mean that one event can carry a single position; a second Vec2 in the same
    // map would overwrite the first.
    map["posX"] = engine::Value(pos.x);
    map["posY"] = engine::Value(pos.y);
}

// There is no general body, so a payload type without its own specialisation does not build. A new
// type needs both a put and a matching take.
template <typename T>
T take(const engine::ValueMap& map, const char* key);
template <>
int take<int>(const engine::ValueMap& map, const char* key) {
    return map.at(key).asInt();
}
template <>
bool take<bool>(const engine::ValueMap& map, const char* key) {
    return map.at(key).asBool();
}
template <>
int64_t take<int64_t>(const engine::ValueMap& map, const char* key) {
    return map.at(key).asInt64();
}
template <>
std::string take<std::string>(const engine::ValueMap& map, const char* key) {
    return map.at(key).asString();
}
template <>
engine::Vec2 take<engine::Vec2>(const engine::ValueMap& map, const char*) {
    return {map.at("posX").asFloat(), map.at("posY").asFloat()};
}

template <typename... Args, size_t... I>
void callWith(const std::function<void(Args...)>& callback, const engine::ValueMap& map,
              const std::array<const char*, sizeof...(Args)>& keys, std::index_sequence<I...>) {
    // The index sequence pairs the nth type with the nth key, so ADD_SCORE becomes a call with
    // take<int> of "score" and take<int> of "effectType". C++ does not fix the order in which the
    // arguments are evaluated, which does not matter here because each take finds its value by
    // key. decay_t strips const and references to reach the type that take is specialised for.
    callback(take<std::decay_t<Args>>(map, keys[I])...);
}

}  // namespace

EventManager::~EventManager() {
    removeAllListener();
}

EventManager::Handle EventManager::addListener(const std::string& eventName, Callback callback, bool once) {
    Handle handle = nullptr;
    // The one-time closure has to hold the handle, which exists only once the listener is
    // registered, so registration comes first with no callback and onEvent is filled in right
    // after.
    if (once) {
        // The dispatcher keeps the listener alive during the call, so it may unregister itself afterwards.
        handle = dispatcher()->addCustomEventListener(eventName, nullptr);
        handle->onEvent = [handle, callback = std::move(callback)](engine::EventCustom* event) {
            callback(event);
            dispatcher()->removeEventListener(handle);
            // The dispatcher runs a copy of this closure, so the listener's own can go now: what the callback
            // holds is let go, and a holder that the callback keeps alive does not keep itself through its handle.
            handle->onEvent = nullptr;
        };
    } else {
        handle = dispatcher()->addCustomEventListener(eventName, std::move(callback));
    }
    // The holder's own reference keeps the pointer usable after the dispatcher has dropped the
    // listener. A one-time handle stays in handles_ after it has fired, until removeListener or
    // removeAllListener gives the reference back.
    handle->retain();
    handles_.push_back(handle);
    return handle;
}

void EventManager::addOneTimeListener(const std::string& eventName, Callback callback) {
    addListener(eventName, std::move(callback), true);
}

void EventManager::removeListener(Handle handle) {
    auto it = std::find(handles_.begin(), handles_.end(), handle);
    // A null handle, one already removed or one of another holder is not in the list and is
    // ignored, which keeps each release matched to the one retain in addListener.
    if (it == handles_.end()) return;
    handles_.erase(it);
    dispatcher()->removeEventListener(handle);
    // Released last, since this may free the listener that the dispatcher call above still needs.
    handle->release();
}

void EventManager::removeAllListener() {
    // Taken out first: a release may end a closure that owns objects whose own holders come back here.
    std::vector<Handle> handles = std::move(handles_);
    // A nested call finds the list empty and does nothing. A listener added while the loop runs
    // goes into handles_, not into the vector being walked, and stays registered.
    handles_.clear();
    for (Handle handle : handles) {
        dispatcher()->removeEventListener(handle);
        handle->release();
    }
}

void EventManager::dispatch(const std::string& eventName) {
    dispatcher()->dispatchCustomEvent(eventName, nullptr);
}

void EventManager::dispatch(const std::string& eventName, const engine::Value& value) {
    // The payload is passed as a non-const void pointer, hence the local copy. It ends with this
    // call, so a listener that needs the value later has to copy it.
    engine::Value payload = value;
    dispatcher()->dispatchCustomEvent(eventName, static_cast<void*>(&payload));
}

const engine::Value& EventManager::valueOf(const engine::EventCustom* event) {
    // An event sent without a value reads as Null. The cast is not checked: use this for events
    // sent through dispatch, since typed events carry a ValueMap behind the same pointer. The
    // returned reference points into the sender's copy.
    if (!event || !event->getUserData()) return engine::Value::Null;
    return *static_cast<const engine::Value*>(event->getUserData());
}

void EventManager::dispatchDebugErrorMsg(const std::string& message) {
    dispatch(GameEvent::DEBUG_ERROR_MSG, engine::Value(message));
}

void EventManager::addDebugErrorMsgEventListener(std::function<void(std::string)> callback) {
    addListener(GameEvent::DEBUG_ERROR_MSG,
                [callback = std::move(callback)](engine::EventCustom* event) { callback(valueOf(event).asString()); });
}

template <typename... Args>
void EventManager::dispatchTyped(const char* eventName, const std::array<const char*, sizeof...(Args)>& keys,
                                 const Args&... args) {
    engine::ValueMap map;
    // The comma fold below runs left to right, so i++ gives each argument its own key:
    // dispatchAddScoreEvent(500, 2) stores 500 under "score" and 2 under "effectType". The array's
    // length is tied to the number of arguments, so a missing key is a compile error.
    size_t i = 0;
    (put(map, keys[i++], args), ...);
    dispatcher()->dispatchCustomEvent(eventName, static_cast<void*>(&map));
}

// Args are deduced from the callback's std::function type, so callers must pass a real
// std::function and not a bare lambda.
template <typename... Args>
EventManager::Handle EventManager::addTyped(const char* eventName, const std::array<const char*, sizeof...(Args)>& keys,
                                            std::function<void(Args...)> callback, bool once) {
    return addListener(
        eventName,
        [keys, callback = std::move(callback)](engine::EventCustom* event) {
            // Read without a check: an event under this name must have been sent by dispatchTyped,
            // as one without user data would mean following a null pointer. take copies the values
            // out of the map, so the callback may keep them after the dispatch.
            const auto& map = *static_cast<const engine::ValueMap*>(event->getUserData());
            callWith(callback, map, keys, std::index_sequence_for<Args...>{});
        },
        once);
}

// The keys of each typed event, in the order both ends use them.
namespace {
// Keys within one array must differ, since two equal ones would share a map entry and the later
// argument would replace the earlier.
constexpr std::array<const char*, 4> MATRIX_ADD_MIPO_KEYS{"gimmickId", "mipoId", "leftIndex", "rightIndex"};
constexpr std::array<const char*, 1> IS_CLEAR_KEYS{"isClear"};
constexpr std::array<const char*, 2> ADD_SCORE_KEYS{"score", "effectType"};
constexpr std::array<const char*, 1> POS_KEYS{"pos"};
constexpr std::array<const char*, 3> FILL_MIPO_FIX_NUM_KEYS{"mipoId", "num", "change"};
constexpr std::array<const char*, 2> ADD_MOVES_KEYS{"moves", "effectType"};
// "pos" is never used as a map key, because put and take go by posX and posY, but it keeps the
// array as long as the argument list. The map of this event ends up with five entries for four
// arguments.
constexpr std::array<const char*, 4> DELETE_MISSION_KEYS{"gimmickId", "mipoId", "bossId", "pos"};
constexpr std::array<const char*, 2> CHARGE_SKILL_KEYS{"mipoId", "pos"};
constexpr std::array<const char*, 3> SKILL_EFFECT_KEYS{"type", "subType", "step"};
constexpr std::array<const char*, 2> PLAY_TUTORIAL_KEYS{"tutorialId", "seq"};
constexpr std::array<const char*, 3> APPEAR_MIPOTTO_KEYS{"mipoId", "leftIndex", "rightIndex"};
constexpr std::array<const char*, 1> STAGE_ID_KEYS{"stageId"};
constexpr std::array<const char*, 1> ACCESS_TOKEN_KEYS{"accessToken"};
constexpr std::array<const char*, 1> PLAYER_ID_KEYS{"playerId"};
constexpr std::array<const char*, 1> MIPO_ID_KEYS{"mipoId"};
constexpr std::array<const char*, 6> SALE_CLOSE_KEYS{"seq",        "startDate", "endDate",
                                                     "saleTarget", "shopType",  "campaignType"};
constexpr std::array<const char*, 3> GARDEN_KEYS{"mipoId", "lineNo", "stepNo"};
// Two ints under "x" and "y", unlike a Vec2, which travels as floats under posX and posY.
constexpr std::array<const char*, 2> XY_KEYS{"x", "y"};
}  // namespace

void EventManager::dispatchMatrixAddMipoEvent(int gimmickId, int mipoId, int leftIndex, int rightIndex) {
    dispatchTyped(GameEvent::MATRIX_ADD_MIPO, MATRIX_ADD_MIPO_KEYS, gimmickId, mipoId, leftIndex, rightIndex);
}
// The handle is dropped here, as in the other add functions that return void, so the caller cannot
// pass it to removeListener and the listener stays until removeAllListener.
void EventManager::addMatrixAddMipoEventListener(std::function<void(int, int, int, int)> callback) {
    addTyped(GameEvent::MATRIX_ADD_MIPO, MATRIX_ADD_MIPO_KEYS, std::move(callback));
}
void EventManager::dispatchGetRewardEvent(bool isClear) {
    dispatchTyped(GameEvent::GET_REWARD, IS_CLEAR_KEYS, isClear);
}
void EventManager::addGetRewardEventListener(std::function<void(bool)> callback) {
    addTyped(GameEvent::GET_REWARD, IS_CLEAR_KEYS, std::move(callback));
}
void EventManager::dispatchGetFestRewardEvent(bool isClear) {
    // Shares its key array with GET_REWARD, so only the event name keeps the two apart;
    // addGetRewardFestListener has to use this same name.
    dispatchTyped(GameEvent::PLAY_GET_FESPO_AND_COIN, IS_CLEAR_KEYS, isClear);
}
void EventManager::addGetRewardFestListener(std::function<void(bool)> callback) {
    addTyped(GameEvent::PLAY_GET_FESPO_AND_COIN, IS_CLEAR_KEYS, std::move(callback));
}
void EventManager::dispatchAddScoreEvent(int score, int effectType) {
    dispatchTyped(GameEvent::ADD_SCORE, ADD_SCORE_KEYS, score, effectType);
}
void EventManager::addAddScoreEventListener(std::function<void(int, int)> callback) {
    addTyped(GameEvent::ADD_SCORE, ADD_SCORE_KEYS, std::move(callback));
}
void EventManager::dispatchPlayAddScoreSkillEvent(const engine::Vec2& pos) {
    dispatchTyped(GameEvent::ADD_SCORE_SKILL, POS_KEYS, pos);
}
void EventManager::addPlayAddScoreSkillEventListener(std::function<void(engine::Vec2)> callback) {
    addTyped(GameEvent::ADD_SCORE_SKILL, POS_KEYS, std::move(callback));
}
void EventManager::dispatchPlaySkillFillMipoFixNumEvent(int mipoId, int num, bool change) {
    dispatchTyped(GameEvent::PLAY_SKILL_FILL_MIPO_FIX_NUM, FILL_MIPO_FIX_NUM_KEYS, mipoId, num, change);
}
void EventManager::addPlaySkillFillMipoFixNumEventListener(std::function<void(int, int, bool)> callback) {
    addTyped(GameEvent::PLAY_SKILL_FILL_MIPO_FIX_NUM, FILL_MIPO_FIX_NUM_KEYS, std::move(callback));
}
void EventManager::dispatchAddMovesEvent(int moves, int effectType) {
    dispatchTyped(GameEvent::ADD_MOVES, ADD_MOVES_KEYS, moves, effectType);
}
void EventManager::addAddMovesEventListener(std::function<void(int, int)> callback) {
    addTyped(GameEvent::ADD_MOVES, ADD_MOVES_KEYS, std::move(callback));
}
void EventManager::dispatchDeleteMissionEvent(int gimmickId, int mipoId, int bossId, const engine::Vec2& pos) {
    dispatchTyped(GameEvent::DELETE_MISSION, DELETE_MISSION_KEYS, gimmickId, mipoId, bossId, pos);
}
void EventManager::addDeleteMissionEventListener(std::function<void(int, int, int, engine::Vec2)> callback) {
    addTyped(GameEvent::DELETE_MISSION, DELETE_MISSION_KEYS, std::move(callback));
}
void EventManager::dispatchChargeSkillEvent(int mipoId, const engine::Vec2& pos) {
    dispatchTyped(GameEvent::CHARGE_SKILL, CHARGE_SKILL_KEYS, mipoId, pos);
}
void EventManager::addChargeSkillEventListener(std::function<void(int, engine::Vec2)> callback) {
    addTyped(GameEvent::CHARGE_SKILL, CHARGE_SKILL_KEYS, std::move(callback));
}
void EventManager::dispatchPlaySkillEffectEvent(int type, int subType, int step) {
    dispatchTyped(GameEvent::PLAY_SKILL_EFFECT, SKILL_EFFECT_KEYS, type, subType, step);
}
EventManager::Handle EventManager::addPlaySkillEffectEventListener(std::function<void(int, int, int)> callback) {
    // Returned so that the caller can end this one listener with removeListener while the holder's
    // others stay.
    return addTyped(GameEvent::PLAY_SKILL_EFFECT, SKILL_EFFECT_KEYS, std::move(callback));
}
void EventManager::dispatchPlayTutorialEvent(int tutorialId, int seq) {
    dispatchTyped(GameEvent::PLAY_TUTORIAL, PLAY_TUTORIAL_KEYS, tutorialId, seq);
}
EventManager::Handle EventManager::addPlayTutorialEventListener(std::function<void(int, int)> callback) {
    return addTyped(GameEvent::PLAY_TUTORIAL, PLAY_TUTORIAL_KEYS, std::move(callback));
}
void EventManager::dispatchAppearMipottoMipoEvent(int mipoId, int leftIndex, int rightIndex) {
    dispatchTyped(GameEvent::APPEAR_MIPOTTO_MIPO, APPEAR_MIPOTTO_KEYS, mipoId, leftIndex, rightIndex);
}
void EventManager::addAppearMipottoMipoEventListener(std::function<void(int, int, int)> callback) {
    addTyped(GameEvent::APPEAR_MIPOTTO_MIPO, APPEAR_MIPOTTO_KEYS, std::move(callback));
}
void EventManager::dispatchResultNextButtonEvent(int stageId) {
    dispatchTyped(GameEvent::RESULT_NEXT_BUTTON, STAGE_ID_KEYS, stageId);
}
void EventManager::addResultNextButtonEventListener(std::function<void(int)> callback) {
    addTyped(GameEvent::RESULT_NEXT_BUTTON, STAGE_ID_KEYS, std::move(callback));
}
void EventManager::dispatchOAuthLoginCompletedEvent(const std::string& accessToken) {
    dispatchTyped(GameEvent::OAUTH_LOGIN_COMPLETED, ACCESS_TOKEN_KEYS, accessToken);
}
void EventManager::addOAuthLoginCompletedEventListener(std::function<void(std::string)> callback) {
    // The last argument registers it for one event: after the first token the listener is off, and
    // a further login needs a new call.
    addTyped(GameEvent::OAUTH_LOGIN_COMPLETED, ACCESS_TOKEN_KEYS, std::move(callback), true);
}
void EventManager::dispatchProfileDialogEvent(const std::string& playerId) {
    dispatchTyped(GameEvent::FRIEND_DIALOG_OPEN_PROFILE, PLAYER_ID_KEYS, playerId);
}
void EventManager::addProfileDialogEventListener(std::function<void(std::string)> callback) {
    addTyped(GameEvent::FRIEND_DIALOG_OPEN_PROFILE, PLAYER_ID_KEYS, std::move(callback));
}
void EventManager::dispatchMipoLevelUpButtonPushedEvent(int mipoId) {
    dispatchTyped(GameEvent::MIPO_LEVEL_UP_BUTTON_PUSHED, MIPO_ID_KEYS, mipoId);
}
void EventManager::addMipoLevelUpButtonPushedEventListener(std::function<void(int)> callback) {
    addTyped(GameEvent::MIPO_LEVEL_UP_BUTTON_PUSHED, MIPO_ID_KEYS, std::move(callback));
}
void EventManager::dispatchSaleEventCloseEvent(int seq, int64_t startDate, int64_t endDate, int saleTarget,
                                               int shopType, int campaignType) {
    // startDate and endDate are int64_t, so put stores them and take reads them back as 64-bit
    // values. The listener's signature must keep that type, as an int there would make take read
    // them through asInt.
    dispatchTyped(GameEvent::SALE_EVENT_CLOSE, SALE_CLOSE_KEYS, seq, startDate, endDate, saleTarget, shopType,
                  campaignType);
}
void EventManager::addSaleEventCloseEventListener(std::function<void(int, int64_t, int64_t, int, int, int)> callback) {
    addTyped(GameEvent::SALE_EVENT_CLOSE, SALE_CLOSE_KEYS, std::move(callback));
}
void EventManager::dispatchOpenGardenMainEvent(int mipoId, int lineNo, int stepNo) {
    dispatchTyped(GameEvent::OPEN_GARDEN_MAIN, GARDEN_KEYS, mipoId, lineNo, stepNo);
}
void EventManager::addOpenGardenMainEventListener(std::function<void(int, int, int)> callback) {
    addTyped(GameEvent::OPEN_GARDEN_MAIN, GARDEN_KEYS, std::move(callback));
}
void EventManager::dispatchConfirmGardenEvent(int mipoId, int lineNo, int stepNo) {
    dispatchTyped(GameEvent::CONFIRM_GARDEN, GARDEN_KEYS, mipoId, lineNo, stepNo);
}
void EventManager::addConfirmGardenEventListener(std::function<void(int, int, int)> callback) {
    // OPEN_GARDEN_MAIN uses the same three keys, so a change to GARDEN_KEYS affects both events.
    addTyped(GameEvent::CONFIRM_GARDEN, GARDEN_KEYS, std::move(callback));
}
void EventManager::dispatchGetGardeningMaterialDropEvent(int x, int y) {
    dispatchTyped(GameEvent::GET_GARDENING_MATERIAL_DROP, XY_KEYS, x, y);
}
void EventManager::addGetGardeningMaterialDropEventListener(std::function<void(int, int)> callback) {
    addTyped(GameEvent::GET_GARDENING_MATERIAL_DROP, XY_KEYS, std::move(callback));
}
