// The gimmick families that change a rule or two of the plain gimmick: balloons that pop next to any deletion
// (one kind flies to the moves counter), sodas that warp the refill, the cookie of fifteen pieces, cotton
// candy that spreads and popcorn that shoots, the count-down and marshmallow boxes, the fortune cookie, the
// juicer and the doughnut.
#pragma once

#include <utility>
#include <vector>

#include "Core/GimmickId.h"
#include "Game/Mipo/Gimmick/MipoGimmick.h"

// --- Balloons ------------------------------------------------------------------------------------------------

class MipoGimmickBalloonMoveUp : public MipoGimmick {
public:
    bool isDeletableOnNeighborMipoDeletedNormal(int, const MipoCell*) const override { return true; }
    GimmickId convertGimmickId(GimmickId id) override;
    const std::string& getAnmName(EAnimeType type, int& loop) override;
    void deleteActionCallback(engine::AnimePlayer* player) override;
    // The popped balloon's flight to the moves counter; the moves are added as it arrives.
    void playDeletedAnime(Fn completion);

    // One of the first five balloons of a family; the later ones come only when a stage names them.
    static GimmickId drawBalloon(GimmickId first);
    // The flight shared with a box that became a balloon.
    static void flyToMovesCounter(MipoBase* balloon, engine::Node* player, Fn completion);
};

class MipoGimmickBalloonKey : public MipoGimmick {
public:
    bool isDeletableOnNeighborMipoDeletedNormal(int, const MipoCell*) const override { return true; }
    GimmickId convertGimmickId(GimmickId id) override;
    const std::string& getAnmName(EAnimeType type, int& loop) override;
};

// --- Sodas -----------------------------------------------------------------------------------------------------

class MipoGimmickSoda : public MipoGimmick {
public:
    bool isWarpIn() const override { return gimmickId % 10 == 1; }
    bool isWarpOut() const override { return gimmickId % 10 == 2; }
    bool isFillable() const override { return isWarpIn() && MipoGimmick::isFillable(); }
    const std::string& getAnmName(EAnimeType type, int& loop) override;
    void changePartCell(EAnimeType type) override;
};

class MipoGimmickSpringOutSoda : public MipoGimmick {
public:
    bool isWarpOut() const override { return true; }
    bool isFillable() const override { return false; }
    const std::string& getAnmName(EAnimeType type, int& loop) override;
    void changePartCell(EAnimeType type) override;
};

// --- Cookie ----------------------------------------------------------------------------------------------------

class MipoGimmickCookie : public MipoGimmick {
public:
    static constexpr int PIECES = 15;
    bool isDeletableOnNeighborMipoDeletedNormal(int, const MipoCell*) const override { return true; }
    void playDamage(int hits, int delayFrames) override;
    void deleteGimmick(const Fn& completion, int delayFrames) override;
    const std::string& getAnmName(EAnimeType type, int& loop) override;
    void changePartCell(EAnimeType type) override;
    // Breaks `hits` pieces off, the first after the delay and each further one 3 frames later.
    void playDeleteCookie(int hits, int delayFrames, PlayerCallback end);
    // The flight of one broken piece; the fifteenth also plays the final break.
    void playDeleteCookie(int piece);
};

// --- Cotton candy and popcorn ----------------------------------------------------------------------------------

class MipoGimmickCottonCandy : public MipoGimmick {
public:
    bool isDeletableOnNeighborMipoDeletedNormal(int, const MipoCell*) const override { return true; }
    void changePartCell(EAnimeType type) override;
};

class MipoGimmickCottonCandyMaker : public MipoGimmick {
public:
    const std::string& getAnmName(EAnimeType type, int& loop) override;
};

class MipoGimmickPopcorn : public MipoGimmick {
public:
    using Action = std::function<void(Fn)>;
    static constexpr int KERNELS = 3;
    void addGimmickAction(MipoBase* occupant, Action action);
    void deleteGimmick(const Fn& completion, int delayFrames) override;

private:
    void shootKernels();
    std::vector<std::pair<engine::RefPtr<MipoBase>, Action>> actions;
};

// --- Boxes -------------------------------------------------------------------------------------------------------

class MipoGimmickBox : public MipoGimmick {
public:
    GimmickId convertGimmickId(GimmickId id) override;
    bool isFillableOnDeleted() const override;
    bool isDeletableOnNeighborMipoDeletedNormal(int mipoId, const MipoCell* cell) const override;
    void deleteGimmick(const Fn& completion, int delayFrames) override;
    const std::string& getAnmName(EAnimeType type, int& loop) override;
    void deleteActionCallback(engine::AnimePlayer* player) override;
    void changePartCell(EAnimeType type) override;
    // One move passed: the number goes down, and at zero the box is spent.
    void playCountDown(Fn completion);
    bool reactToMoveEnd(const Fn& done) override {
        playCountDown(done);
        return true;
    }
    int getCount() const { return count; }

private:
    bool isBalloon() const { return gimmickId >= GIMMICK_BALLOON_FIRST && gimmickId <= GIMMICK_BALLOON_LAST; }
    int count = 0;
};

class MipoGimmickMarshmallowBox : public MipoGimmick {
public:
    GimmickId getInsideGimmickId() const override { return GIMMICK_MARSHMALLOW; }
    bool isDeletable(const MipoCell* cell) const override;
    bool isDeletableOnNeighborMipoDeletedNormal(int mipoId, const MipoCell* cell) const override;
    void decrementCountOnDeleteFromCell() override;
    const std::string& getAnmName(EAnimeType type, int& loop) override;
    // Hands out a marshmallow and stays.
    void deleteGimmick(const Fn& completion, int delayFrames) override;
    void removeGimmick(const Fn& completion, int order) override;
};

// --- Fortune cookie, juicer, doughnut --------------------------------------------------------------------------

class MipoGimmickFortuneCookie : public MipoGimmick {
public:
    static constexpr int DEFAULT_WIN_PROBABILITY = 400;  // in 1/10000
    static constexpr int NORMAL_COINS = 5;
    static constexpr int WIN_COINS = 50;
    bool isDeletable(const MipoCell*) const override { return true; }
    void deleteGimmick(const Fn& completion, int delayFrames) override;
    void decrementCountOnDeleteFromCell() override;
    const std::string& getAnmName(EAnimeType type, int& loop) override;
    bool isWin() const { return win; }

private:
    bool win = false;
};

class MipoGimmickJuicer : public MipoGimmick {
public:
    // A fruit became a juice; the juicer stays.
    void deleteGimmick(const Fn& completion, int delayFrames) override;
    void deleteProc(int delayFrames, bool flag) override;
};

class MipoGimmickDount : public MipoGimmick {
public:
    bool isDeletableOnNeighborMipoDeletedNormal(int mipoId, const MipoCell* cell) const override;
    void changePartCell(EAnimeType type) override;
};
