// The gimmick families tied to the board's shape and the pieces' kinds: walls on the edges between cells,
// arrow chocolates that break only from the side they point at, portraits of a piece kind, the macaron maker
// that throws macarons, layered jellies and the jelly material that spreads them, waffle makers, and cream
// eclairs that span a line of cells.
#pragma once

#include <string>
#include <vector>

#include "Core/GimmickId.h"
#include "Engine/Base/Ref.h"
#include "Game/Mipo/Gimmick/MipoGimmick.h"

// --- Walls ---------------------------------------------------------------------------------------------------

class MipoGimmickWallBase : public MipoGimmick {
public:
    virtual bool isValidWall() const { return false; }
    virtual void playDefaultWallAnime() { playMipoAnime(ANIME_STOP, 1, 0, -1); }
    // Flips a protruding wall; returns the new wall type (0 raised).
    virtual int changeWallType(const Fn& completion);
    void setWallType(int type) { wallType = type; }

    engine::Vec2 calcPosition() const override;

    // The family ("l" or "r") and the end shape ("all", "back", "side", "center") of the wall's picture from the
    // walls around it; "center" alone for the front and back sides, empty when the wall is not on its cell.
    std::string wallPartName() const;

protected:
    int wallType = 0;
};

class MipoGimmickWall : public MipoGimmickWallBase {
public:
    bool isValidWall() const override { return true; }
    const std::string& getAnmName(EAnimeType type, int& loop) override;
    std::string getWallMotionName() const;
};

class MipoGimmickWallProtrude : public MipoGimmickWallBase {
public:
    bool isValidWall() const override { return wallType == 0; }
    void playDefaultWallAnime() override;
    int changeWallType(const Fn& completion) override;
    bool reactToMoveEnd(const Fn& done) override {
        changeWallType(done);
        return true;
    }
    const std::string& getAnmName(EAnimeType type, int& loop) override;
    std::string getWallMotionName() const;

private:
    bool isDownAnimePlayed = false;
};

// --- Arrow chocolates ----------------------------------------------------------------------------------------

class MipoGimmickArrowChocolate : public MipoGimmick {
public:
    static constexpr GimmickId PLAIN_BASE = 1601;
    static constexpr GimmickId SPIN_BASE = 1701;
    GimmickId convertGimmickId(GimmickId id) override;
    bool isDeletableOnNeighborMipoDeletedNormal(int mipoId, const MipoCell* cell) const override;
    void deleteGimmick(const Fn& completion, int delayFrames) override;
    void decrementCountOnDeleteFromCell() override;
    const std::string& getAnmName(EAnimeType type, int& loop) override;
    // The side the arrow points at (1 back ... 6 leftBack), 0 for an id of no direction.
    int getArrowDirection() const;

protected:
    GimmickId missionId() const { return base() + 10; }
    GimmickId base() const { return gimmickId >= SPIN_BASE ? SPIN_BASE : PLAIN_BASE; }
};

class MipoGimmickArrowChocolateSpin : public MipoGimmickArrowChocolate {
public:
    // Turns the arrow one side clockwise.
    void changeGimmick(Fn completion);
    bool reactToMoveEnd(const Fn& done) override {
        changeGimmick(done);
        return true;
    }
};

// --- Portraits -------------------------------------------------------------------------------------------------

// Shows the picture of its piece kind on the listed parts, on the side the board faces.
void applyPortraitPicture(MipoBase* portrait, UiAnime* player, MipoBase::EAnimeType type,
                          const std::vector<const char*>& parts, const char* cellPattern, bool checkParts);

class MipoGimmickChocolatePortrait : public MipoGimmick {
public:
    bool isTurnGimmick() const override { return true; }
    bool isDeletableOnNeighborMipoDeletedNormal(int mipoId, const MipoCell*) const override {
        return isEqualMipoId(mipoId);
    }
    void changePartCell(EAnimeType type) override;
};

class MipoGimmickChocolatePortraitChange : public MipoGimmickChocolatePortrait {
public:
    static constexpr int RANDOM_INDEX = 999;
    void setUniqueStageInfo(const StageSetMast* row) override;
    void changePartCell(EAnimeType type) override;
    // Switches to another piece kind in the middle of the change motion.
    void changeMipo(int pieceId, Fn completion);
    // The kind shown after the next move: the next slot of the stage's kinds, or a random other one.
    int nextMipoId();
    bool reactToMoveEnd(const Fn& done) override {
        changeMipo(nextMipoId(), done);
        return true;
    }
    void setPortraitIndex(int index) { portraitIndex = index; }

private:
    int portraitIndex = RANDOM_INDEX;
};

class MipoGimmickMacaronPortrait : public MipoGimmickChocolatePortrait {
public:
    void changePartCell(EAnimeType type) override;
};

// --- Macaron maker ---------------------------------------------------------------------------------------------

class MipoGimmickMacaronMaker : public MipoGimmick {
public:
    static constexpr GimmickId EMPTY = 2201;
    static constexpr GimmickId FULL = 2204;
    static constexpr int POP_MACARONS = 5;
    static constexpr int POP_DELAY_FRAMES = 45;
    static constexpr int FLIGHT_FRAMES = 41;
    bool isDeletable(const MipoCell*) const override { return gimmickId >= EMPTY && gimmickId < FULL; }
    bool isDeletableOnNeighborMipoDeletedNormal(int, const MipoCell*) const override {
        return gimmickId >= EMPTY && gimmickId < FULL;
    }
    // A hit: the maker fills one stage and stays.
    void deleteGimmick(const Fn& completion, int delayFrames) override;
    const std::string& getAnmName(EAnimeType type, int& loop) override;
    void playPop(Fn completion);
    bool getIsReadyToPop() const { return isReadyToPop; }

private:
    void throwMacarons();
    int popCount = 0;
    bool isReadyToPop = false;
};

// --- Jellies -----------------------------------------------------------------------------------------------------

class MipoGimmickJelly : public MipoGimmick {
public:
    void deleteGimmick(const Fn& completion, int delayFrames) override;
    void changePartCell(EAnimeType type) override;
};

class MipoGimmickJellyMaterial : public MipoGimmick {
public:
    static constexpr int SPREAD_DELAY_FRAMES = 45;
    void deleteGimmick(const Fn& completion, int delayFrames) override;
    // Whether a spread may cover this neighbour with a fresh jelly.
    static bool acceptsJelly(MipoCell* cell);

private:
    void spread();
};

class MipoGimmickJellyPortrait : public MipoGimmick {
public:
    bool isTurnGimmick() const override { return true; }
    bool isDeletable(const MipoCell* cell) const override;
    const std::string& getAnmName(EAnimeType type, int& loop) override;
    void changePartCell(EAnimeType type) override;

private:
    bool holdsOwnKind() const;
};

// --- Waffle makers ---------------------------------------------------------------------------------------------

class MipoGimmickWaffleMaker : public MipoGimmick {
public:
    GimmickId getInsideGimmickId() const override { return waffleId(); }
    bool isDeletable(const MipoCell*) const override { return true; }
    bool isDeletableOnNeighborMipoDeletedNormal(int, const MipoCell*) const override { return true; }
    void decrementCountOnDeleteFromCell() override;
    // Bakes one waffle for the missions and stays.
    void deleteGimmick(const Fn& completion, int delayFrames) override;
    const std::string& getAnmName(EAnimeType type, int& loop) override;

protected:
    GimmickId waffleId() const { return gimmickId == GIMMICK_WAFFLE_MAKER_2 ? 1402 : 1401; }
};

class MipoGimmickWaffleMakerPortrait : public MipoGimmickWaffleMaker {
public:
    bool isDeletableOnNeighborMipoDeletedNormal(int mipoId, const MipoCell*) const override {
        return isEqualMipoId(mipoId);
    }
    void changePartCell(EAnimeType type) override;
};

// --- Cream eclairs -------------------------------------------------------------------------------------------

class MipoGimmickCreamEclair : public MipoGimmick {
public:
    static constexpr GimmickId MISSION_ID = 2101;
    static constexpr int CREAM_PAUSE_FRAMES = 40;
    static constexpr int HIT_END_FRAMES = 10;
    enum ESegment { SEGMENT_HEAD = 1, SEGMENT_MIDDLE = 2, SEGMENT_LAST = 3 };

    bool initWithGimmickId(GimmickId id, int mipoId, int segment) override;
    bool isDeletableOnNeighborMipoDeletedNormal(int, const MipoCell*) const override { return !isCreamRemoved; }
    void setDeleteTarget() override;
    void resetTargetedCount() override;
    bool isDeleteTarget() const override { return getAllCreamCount() == 0; }
    void playDamage(int count, int delayFrames) override;
    void deleteGimmick(const Fn& completion, int delayFrames) override;
    void decrementCountOnDeleteFromCell() override;
    engine::Vec2 calcPosition() const override;
    void resetPosition() override;
    void updateLocalZOrder(int base) override;
    void setSsbpData(EAnimeType type) override;
    const std::string& getAnmName(EAnimeType type, int& loop) override;
    void playMipoAnime(EAnimeType type, int loop, int startFrame, int endFrame) override;
    void playMipoTap(EAnimeType type) override;
    using MipoBase::playMipoTap;
    using MipoBase::updateLocalZOrder;

    void setHeadCell(MipoCell* cell) { headCell = cell; }
    std::vector<MipoCell*> getCreamEclairCellList() const;
    int getAllCreamCount() const;
    int getSegmentKind() const { return segmentKind; }
    bool getIsCreamRemoved() const { return isCreamRemoved; }
    void playCreamAnime(EAnimeType type);
    void playDeleteCream();
    void playDeleteCream(int delayFrames, PlayerCallback end);
    void playDeleteAllEclair();
    void playDeleteEclair();

private:
    MipoGimmickCreamEclair* head() const;
    void onLineDeleted();
    void runDeleteEnd();
    GimmickId dataId() const { return isRightFrontForm ? 2111 : 2101; }

    int lineLength = 0;
    MipoCell* headCell = nullptr;
    bool isDeleteAllStarted = false;
    bool isMissionCounted = false;
    PlayerCallback deleteEndCallback;
    int segmentKind = 0;
    int creamCount = 0;
    bool isRightFrontForm = false;
    UiAnime* creamPlayer = nullptr;  // child, forgotten once its removal starts
    bool isCreamRemoved = false;
    bool isEclairDeleteStarted = false;
};
