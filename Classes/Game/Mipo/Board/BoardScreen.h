// What the board asks of the stage screen it is played on: the play window's effects and end-of-stage bonuses,
// and the header's move counters, missions, texts and markers. The stage's window and header are these; a board
// placed without them (tests, the scenario driver's board scene) finds neither and plays on alone.
#pragma once

#include <functional>

#include "Engine/Base/Types.h"

namespace engine {
class Node;
}

// The window the board is placed in, when it is the stage's play window.
class BoardWindow {
public:
    using Fn = std::function<void()>;

    virtual ~BoardWindow() = default;
    virtual engine::Node* getEffectLayer() const = 0;
    virtual void clearLightEffect() = 0;
    virtual void playLightAlarm() = 0;
    virtual void turnFlagAuto() = 0;
    virtual void playTapCountBonus(Fn callback, bool afterSpecial) = 0;
    virtual void playSuperMipoBonus(Fn callback) = 0;
    virtual void playMoveBonus() = 0;
    virtual void playMoveBonusComplete(Fn callback) = 0;
};

// The header of the stage in play, while it is on screen.
class BoardHeader {
public:
    using GimmickId = int;
    using Fn = std::function<void()>;

    // The header on screen, or none.
    static BoardHeader* shown();

    virtual ~BoardHeader() = default;
    virtual void setTapCount(int n) = 0;
    virtual void setBossMoveCount(int n) = 0;
    virtual void playMoveAlarm() = 0;
    virtual void stopMoveAnime() = 0;
    virtual void playMoveBonus() = 0;
    virtual void turnMissionMipo() = 0;
    virtual void playMissionUnlock(int phase) = 0;
    virtual bool isMissionOK(int n) = 0;
    virtual bool isMissionOngoing(GimmickId id, int mipoId) = 0;
    virtual int getMissionPanelCount() const = 0;
    virtual void getStarForcibly() = 0;
    virtual void playShuffleText() = 0;
    virtual void playPerfectDeadEndText(Fn callback) = 0;
    virtual void goalMipottoMipo(GimmickId id, int mipoId) = 0;
    // Stands a marker on the header, over everything on the board, at a point of the world.
    virtual void pinNotice(engine::Node* notice, const engine::Vec2& worldPosition, int z) = 0;

protected:
    // The header puts itself on show as it is made and takes itself off as it goes.
    static void setShown(BoardHeader* header);
};
