// The custom-event bus. An object embeds an EventManager to listen: every listener it registers is removed
// when the object dies, so no callback outlives the state it touches. Raising is static and synchronous.
//
// Payloads travel as the event's user-data pointer and are owned by the raiser for the length of the call:
// a value map for the typed events below, one engine::Value for the few events with a single datum, or none.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Core/GameEvent.h"
#include "Engine/Base/Types.h"
#include "Engine/Base/Value.h"
#include "Engine/Core/EventListener.h"

class EventManager {
public:
    using Callback = std::function<void(engine::EventCustom*)>;
    using Handle = engine::EventListenerCustom*;

    EventManager() = default;
    virtual ~EventManager();
    EventManager(const EventManager&) = delete;
    EventManager& operator=(const EventManager&) = delete;

    // A one-shot listener hears the first event of its name and is then unregistered; its handle stays here.
    Handle addListener(const std::string& eventName, Callback callback, bool once = false);
    void addOneTimeListener(const std::string& eventName, Callback callback);
    // A handle this holder does not know is ignored.
    void removeListener(Handle handle);
    void removeAllListener();
    size_t getListenerCount() const { return handles_.size(); }

    // Raising without a holder.
    static void dispatch(const std::string& eventName);
    static void dispatch(const std::string& eventName, const engine::Value& value);
    // The single value an event carries, or Value::Null.
    static const engine::Value& valueOf(const engine::EventCustom* event);

    static void dispatchDebugErrorMsg(const std::string& message);
    void addDebugErrorMsgEventListener(std::function<void(std::string)> callback);

    // Typed pairs: each field travels under its key with its own type; a position as "posX" and "posY".
    static void dispatchMatrixAddMipoEvent(int gimmickId, int mipoId, int leftIndex, int rightIndex);
    void addMatrixAddMipoEventListener(std::function<void(int, int, int, int)> callback);
    static void dispatchGetRewardEvent(bool isClear);
    void addGetRewardEventListener(std::function<void(bool)> callback);
    static void dispatchGetFestRewardEvent(bool isClear);
    void addGetRewardFestListener(std::function<void(bool)> callback);
    static void dispatchAddScoreEvent(int score, int effectType);
    void addAddScoreEventListener(std::function<void(int, int)> callback);
    static void dispatchPlayAddScoreSkillEvent(const engine::Vec2& pos);
    void addPlayAddScoreSkillEventListener(std::function<void(engine::Vec2)> callback);
    static void dispatchPlaySkillFillMipoFixNumEvent(int mipoId, int num, bool change);
    void addPlaySkillFillMipoFixNumEventListener(std::function<void(int, int, bool)> callback);
    static void dispatchAddMovesEvent(int moves, int effectType);
    void addAddMovesEventListener(std::function<void(int, int)> callback);
    static void dispatchDeleteMissionEvent(int gimmickId, int mipoId, int bossId, const engine::Vec2& pos);
    void addDeleteMissionEventListener(std::function<void(int, int, int, engine::Vec2)> callback);
    static void dispatchChargeSkillEvent(int mipoId, const engine::Vec2& pos);
    void addChargeSkillEventListener(std::function<void(int, engine::Vec2)> callback);
    static void dispatchPlaySkillEffectEvent(int type, int subType, int step);
    Handle addPlaySkillEffectEventListener(std::function<void(int, int, int)> callback);
    static void dispatchPlayTutorialEvent(int tutorialId, int seq);
    Handle addPlayTutorialEventListener(std::function<void(int, int)> callback);
    static void dispatchAppearMipottoMipoEvent(int mipoId, int leftIndex, int rightIndex);
    void addAppearMipottoMipoEventListener(std::function<void(int, int, int)> callback);
    static void dispatchResultNextButtonEvent(int stageId);
    void addResultNextButtonEventListener(std::function<void(int)> callback);
    static void dispatchOAuthLoginCompletedEvent(const std::string& accessToken);
    void addOAuthLoginCompletedEventListener(std::function<void(std::string)> callback);
    static void dispatchProfileDialogEvent(const std::string& playerId);
    void addProfileDialogEventListener(std::function<void(std::string)> callback);
    static void dispatchMipoLevelUpButtonPushedEvent(int mipoId);
    void addMipoLevelUpButtonPushedEventListener(std::function<void(int)> callback);
    static void dispatchSaleEventCloseEvent(int seq, int64_t startDate, int64_t endDate, int saleTarget, int shopType,
                                            int campaignType);
    void addSaleEventCloseEventListener(std::function<void(int, int64_t, int64_t, int, int, int)> callback);
    static void dispatchOpenGardenMainEvent(int mipoId, int lineNo, int stepNo);
    void addOpenGardenMainEventListener(std::function<void(int, int, int)> callback);
    static void dispatchConfirmGardenEvent(int mipoId, int lineNo, int stepNo);
    void addConfirmGardenEventListener(std::function<void(int, int, int)> callback);
    static void dispatchGetGardeningMaterialDropEvent(int x, int y);
    void addGetGardeningMaterialDropEventListener(std::function<void(int, int)> callback);

private:
    template <typename... Args>
    static void dispatchTyped(const char* eventName, const std::array<const char*, sizeof...(Args)>& keys,
                              const Args&... args);
    template <typename... Args>
    Handle addTyped(const char* eventName, const std::array<const char*, sizeof...(Args)>& keys,
                    std::function<void(Args...)> callback, bool once = false);

    std::vector<Handle> handles_;  // each carries one reference of ours
};
