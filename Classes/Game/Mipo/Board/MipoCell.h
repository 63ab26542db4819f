// One hexagonal cell of the board: its links to the neighbouring cells, the four slots its occupants stand
// in, the walls on its sides, its carpet and, on the main goal cell, the goal. The cell answers the questions
// that group scans, the refill and the skills ask about the flow through it.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "Data/Info/GimmickInfo.h"
#include "Engine/Base/Ref.h"
#include "Game/Mipo/Board/MipoCellIndex.h"

class Mipo;
class MipoBase;
class MipoBoss;
class MipoGimmick;
class MipoMatrix;
class UiAnime;

namespace engine {
class Node;
}

class MipoCell {
public:
    // The six sides of a cell; right and left are links but no sides.
    enum ECellDirection {
        NONE = 0,
        BACK = 1,
        RIGHT_BACK = 2,
        RIGHT_FRONT = 3,
        FRONT = 4,
        LEFT_FRONT = 5,
        LEFT_BACK = 6,
    };

    using Condition = std::function<bool(MipoCell*)>;
    using OccupantFn = std::function<void(MipoBase*)>;
    using Fn = std::function<void()>;

    MipoCell() = default;
    virtual ~MipoCell();
    MipoCell(const MipoCell&) = delete;
    MipoCell& operator=(const MipoCell&) = delete;

    bool initWithIndex(int i, int j, MipoMatrix* board);

    // --- Fields --------------------------------------------------------------------------------------------
    virtual bool getInitialEmptyCell() const { return initialEmptyCell; }
    virtual void setInitialEmptyCell(bool v) { initialEmptyCell = v; }
    virtual MipoCell* getFront() const { return front; }
    virtual void setFront(MipoCell* c) { front = c; }
    virtual MipoCell* getBack() const { return back; }
    virtual void setBack(MipoCell* c) { back = c; }
    virtual MipoCell* getLeftFront() const { return leftFront; }
    virtual void setLeftFront(MipoCell* c) { leftFront = c; }
    virtual MipoCell* getLeftBack() const { return leftBack; }
    virtual void setLeftBack(MipoCell* c) { leftBack = c; }
    virtual MipoCell* getRightFront() const { return rightFront; }
    virtual void setRightFront(MipoCell* c) { rightFront = c; }
    virtual MipoCell* getRightBack() const { return rightBack; }
    virtual void setRightBack(MipoCell* c) { rightBack = c; }
    virtual MipoCell* getRight() const { return right; }
    virtual void setRight(MipoCell* c) { right = c; }
    virtual MipoCell* getLeft() const { return left; }
    virtual void setLeft(MipoCell* c) { left = c; }
    virtual MipoCell* getWarpPairCell() const { return warpPairCell; }
    virtual void setWarpPairCell(MipoCell* c) { warpPairCell = c; }
    virtual MipoBase* getMovingTmpMipo() const { return movingTmpMipo; }
    virtual void setMovingTmpMipo(MipoBase* m) { movingTmpMipo = m; }
    virtual bool getProtectFlag() const { return protectFlag; }
    virtual void setProtectFlag(bool v) { protectFlag = v; }

    const MipoCellIndex& getIndex() const { return index; }
    MipoMatrix* getBoard() const { return board; }
    // The link on a side, null for NONE.
    MipoCell* getLink(ECellDirection side) const;

    // --- Links, directions and distance -------------------------------------------------------------------
    bool checkFront(const MipoCell* other) const;
    bool checkLeftFront(const MipoCell* other) const;
    bool checkRightFront(const MipoCell* other) const;
    bool checkRight(const MipoCell* other) const;
    ECellDirection getNeighborDirection(const MipoCell* other) const;
    int getDistance(const MipoCell* other) const;
    static int getDistance(const MipoCellIndex& a, const MipoCellIndex& b);
    // A neighbour that no valid wall separates from this cell.
    bool isNeighboring(const MipoCell* other) const;

    // --- Flow ------------------------------------------------------------------------------------------------
    static bool isTurned();
    static ECellDirection frontSide();
    static ECellDirection backSide();
    MipoCell* getFrontDirection() const;
    MipoCell* getBackDirection() const;
    bool hasFrontWall(bool valid) const;
    bool hasBackWall(bool valid) const;
    MipoCell* getFrontDirectionConsiderBlocking() const;
    MipoCell* getBackDirectionConsiderBlocking() const;
    // The flow cannot pass through this cell.
    bool isBlockingFlow() const;
    bool existBoss() const;
    bool hasHole() const;

    // --- Walls -----------------------------------------------------------------------------------------------
    void addWall(MipoGimmick* wall, int i2, int j2);
    void addWall(MipoGimmick* wall, ECellDirection direction);
    MipoGimmick* getWall(ECellDirection direction) const;
    bool hasWall(ECellDirection direction, bool valid) const;
    ECellDirection getWallDirection(const MipoGimmick* wall) const;
    // A fixed wall always separates cells, a protruding one while it is up.
    static bool isValidWall(const MipoGimmick* wall);

    // --- Slots -----------------------------------------------------------------------------------------------
    void addMipo(const OccupantFn& tapCallback, const OccupantFn& selectCallback, const OccupantFn& unselectCallback,
                 GimmickId gimmickId, int mipoId);
    void setMipo(Mipo* piece);
    void moveMipo(MipoCell* to);
    void addGimmick(MipoGimmick* gimmick);
    void setInnerGimmick(MipoGimmick* gimmick);
    void setOuterGimmick(MipoGimmick* gimmick) { outerGimmick = gimmick; }
    void moveGimmick(MipoCell* to);
    void addBoss(int bossId);
    void setBoss(MipoBoss* b) { boss = b; }
    void moveBoss(MipoCell* to);

    Mipo* getMipo() { return mipo; }
    const Mipo* getMipoConst() const { return mipo; }
    bool hasMipo() const { return mipo != nullptr; }
    // The first occupant: the piece, else the inner gimmick, else the boss.
    MipoBase* getInner();
    const MipoBase* getInnerConst() const;
    bool hasInner() const;
    MipoGimmick* getInnerGimmick() const { return innerGimmick; }
    MipoGimmick* getOuterGimmick() const { return outerGimmick; }
    MipoBoss* getBoss() const { return boss; }
    MipoGimmick* getGimmick();
    const MipoGimmick* getGimmickConst() const;
    bool hasGimmick() const;
    MipoGimmick* getDeletableGimmick();
    bool hasDeletableGimmick();
    MipoBase* getLargeGimmick();
    const MipoBase* getLargeGimmickConst() const;
    bool hasLargeGimmick() const;
    MipoBase* getCreamEclairGimmick();
    const MipoBase* getCreamEclairConst() const;
    bool hasCreamEclairGimmick() const;
    bool hasCottonCandyMaker() const;
    bool hasWaffleMaker() const;
    bool hasWarpIn() const;
    bool hasWarpOut() const;
    bool hasWarpSpringOut() const;
    bool isJuicerCell() const;
    bool isFruitsCell() const;
    bool isMarshmallowBoxCell() const;
    bool isSpace() const;
    bool isGoalTypeCell() const;
    bool hasGoalPlayer() const { return static_cast<bool>(goalPlayer); }

    // --- Visitors and deletion marks ---------------------------------------------------------------------------
    void every(const OccupantFn& fn);
    void everyWithoutWall(const OccupantFn& fn);
    void setDeleteTarget();
    void resetTargetedCount();
    bool isTargeted() const { return targetedCount > 0; }
    int getTargetedCount() const { return targetedCount; }

    // --- Four-cell occupants -------------------------------------------------------------------------------------
    bool isAddableLatgeGimmick(const Condition& condition);
    bool isAddableBoss(const Condition& condition);

    // --- Searches ---------------------------------------------------------------------------------------------------
    std::vector<MipoCell*> getNeighborCellList(const Condition& condition, bool throughWalls);
    bool isGrouped();
    MipoCell* getNeighborMipoCell();
    MipoCell* getRandomNormalCellFromAround();
    bool isChangeMipoMacaron(const Condition& condition);
    std::vector<MipoCell*> getNearestNeighborCell(const Condition& condition);
    std::vector<MipoCell*> getNearCell(const Condition& condition, int count);
    std::vector<MipoCell*> getChainCell(const Condition& condition, int length);
    MipoCell* getSkillTargetMoveFront(bool firstOnly);
    MipoCell* getSkillTargetMoveBack(bool firstOnly);

    // --- Selectable guide -----------------------------------------------------------------------------------------
    void playSelectableGuide(const std::function<bool(MipoBase*)>& selectable);
    void stopSelectableGuide(const std::function<bool(MipoBase*)>& selectable);

    // --- Carpet, goal and cell changes
    // --------------------------------------------------------------------------------
    void addCarpetSprite();
    void playCarpetSprite(bool lit);
    const std::vector<engine::RefPtr<UiAnime>>& getCarpetPlayers() const { return carpetPlayers; }
    void setMainGoalCell();
    void playGoalAnime(int type);
    std::string getGoalAnimeName(int type) const;
    static std::string goalAnimeName(int type, size_t received);
    // The goal's player; null on every cell but the main goal cell while the goal stands.
    engine::Node* getGoalSprite();
    UiAnime* getGoalPlayer() const { return goalPlayer.get(); }
    const std::vector<int>& getGoaledMipoIds() const { return goaledMipoIds; }
    const std::vector<engine::RefPtr<Mipo>>& getGoalImages() const { return goalImages; }
    void goalMipottoMipo(int mipoId, Fn completion);
    void ascendMipottoMipo(Fn completion);
    void turnAroundGoaledMipottoMipo();
    MipoCell* getCellChangeCotton(const Condition& condition);
    void changeMipoCotton(Fn completion);
    void changeMipoMacaron(Fn completion);
    void addGimmickJelly(Fn completion);
    void bossDeleteMipo();

    // --- Refill search
    // -------------------------------------------------------------------------------------------------
    bool isFillable() const;
    bool isFillable(MipoCell** from, std::vector<MipoCell*>* route, MipoCell** springOut);
    MipoCell* getNextMipoExistCell(bool* result, bool* reachedEnd, const bool& toGoal, const bool& toJuicer,
                                   std::vector<MipoCell*>* route);
    MipoCell* getFrontSpringOutCell();
    MipoCell* getMostBackWarpInCell();

private:
    // The forward or backward walk past holes, shared by both directions.
    MipoCell* walkConsiderBlocking(bool forward) const;
    MipoCell* skillTargetAlongFlow(bool forward, bool firstOnly);
    bool stopsWarpSearch() const;
    void growGimmick(MipoGimmick* gimmick, bool pieceLeaves, Fn completion);
    MipoGimmick* addBoardGimmick(GimmickId id);
    void addCarpetAt(int i, int j);
    void onCompleteGoalMipottoMipo();
    void onCompleteAscendMipottoMipo();

    MipoCellIndex index;
    MipoMatrix* board = nullptr;
    bool initialEmptyCell = false;
    MipoCell* front = nullptr;
    MipoCell* back = nullptr;
    MipoCell* leftFront = nullptr;
    MipoCell* leftBack = nullptr;
    MipoCell* rightFront = nullptr;
    MipoCell* rightBack = nullptr;
    MipoCell* right = nullptr;
    MipoCell* left = nullptr;
    MipoCell* warpPairCell = nullptr;
    MipoBase* movingTmpMipo = nullptr;
    bool protectFlag = false;
    Mipo* mipo = nullptr;
    MipoGimmick* innerGimmick = nullptr;
    MipoGimmick* outerGimmick = nullptr;
    // Walls of the wall family, kept as gimmicks so that the board's visitors reach them like any occupant.
    std::map<ECellDirection, MipoGimmick*> walls;
    MipoBoss* boss = nullptr;
    int targetedCount = 0;
    Fn pendingCompletion;
    // Held here as well as by the board node, so that a cell outlives none of its pictures.
    std::vector<engine::RefPtr<UiAnime>> carpetPlayers;
    std::vector<engine::RefPtr<UiAnime>> rimPlayers;  // under the carpets, at RIM_Z
    static constexpr int RIM_Z = -1;
    engine::RefPtr<UiAnime> goalPlayer;
    std::vector<int> goaledMipoIds;
    std::vector<engine::RefPtr<Mipo>> goalImages;
};
