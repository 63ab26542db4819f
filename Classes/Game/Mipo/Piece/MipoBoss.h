// The boss of a boss stage: a large occupant over four cells with hit points, which counts the taps down to
// its next move, lifts off, lets the board move it, flies to its new cell and lands, crushing what stands there.
#pragma once

#include <mutex>

#include "Core/EventManager.h"
#include "Game/Mipo/Piece/MipoBase.h"

class MipoBoss : public MipoBase {
public:
    static const std::string DATA_KEY;

    static MipoBoss* createWithBossId(int bossId);
    static MipoBoss* createWithBossIdForImageOnly(int bossId);
    bool initWithBossId(int bossId);
    bool initWithBossIdForImageOnly(int bossId);
    ~MipoBoss() override;

    void update(float dt) override;
    void clearCell() override;
    void popUp(Fn fn) override;
    using MipoBase::popUp;
    bool isDeletable(const MipoCell* cell) const override { return false; }
    bool isMovable() const override { return false; }
    bool isFillable() const override { return isMoveing; }
    const std::string& getAnmName(EAnimeType type, int& loop) override;
    void decrementCountOnDeleteFromCell() override;
    void setSsbpData(EAnimeType type) override;
    void changePartCell(EAnimeType type) override;
    void playMipoTap(EAnimeType type) override;
    using MipoBase::playMipoTap;
    virtual bool getIsMoveing() const { return isMoveing; }
    virtual int getMoveCount() const { return moveCount; }

    void decrementMoveCount() { moveCount = moveCount > 0 ? moveCount - 1 : 0; }
    int getHitPoint() const { return hitPoint; }
    void setHitPoint(int hp) { hitPoint = hp; }
    void setHitInMove(bool hit) { hitInMove = hit; }
    int getConsecutiveHitCount() const { return consecutiveHitCount; }
    void setConsecutiveHitCount(int count) { consecutiveHitCount = count; }

    // The boss's cells and the ring around them that no valid wall separates from them.
    std::vector<MipoCell*> getHitCellList() const;
    using MipoBase::playDamage;
    void playDamage();
    void playDamageLoop();
    using LiftStep = std::function<void(Fn)>;
    // liftStep gets the continuation the board calls once its lift step is done.
    void move(LiftStep liftStep, Fn relocateStep, Fn endStep);
    void playLiftUp(const Fn& done);
    void playMove(const Fn& done);
    void checkAndPlayLanding(const Fn& done);
    void playLanding(const Fn& done);

private:
    bool isMoveing = false;
    int moveCount = 0;
    int hitPoint = 0;
    int moveFreq = 0;
    bool hitInMove = false;
    int consecutiveHitCount = 0;
    int landingWaitCount = 0;
    std::mutex landingMutex;
    EventManager eventManager;
};
