// A set of board cells that act together: a tappable group of touching pieces, or the area that one effect of
// a deletion deletes or hits. The scans that build both, the effect shapes of the special pieces, their
// combinations, the deletion of the area and the counting of what it removed live here.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include "Engine/Base/Ref.h"
#include "Engine/Base/Types.h"
#include "Game/Mipo/Board/MipoCell.h"

class Mipo;
class MipoBase;
class MipoBoss;
class MipoGimmick;
class MipoNotice;
class MipoCountMap;

// The special piece a normal group of `count` deletable pieces makes, 1 for none.
GimmickId superDrumIdForCount(int count);

// The combination made from the deletable special pieces of a group; `coin` settles a tie of lines beside
// a rainbow (true: along the flow).
GimmickId combinationFor(int circles, int linesV, int linesH, int rainbows, const std::function<bool()>& coin);

// The part of a combination's boss factors that the extra special pieces beyond the combining two add.
int combinationBonusRate(GimmickId combination, const std::vector<GimmickId>& pieces,
                         const std::function<int(GimmickId)>& factor);

class MipoGroup : public engine::Ref {
public:
    using CellFn = std::function<void(MipoCell*)>;
    using Accept = std::function<bool(MipoCell*)>;
    // Delay steps of an area by cell, in frames once multiplied by the deletion's step.
    using DistanceTable = std::map<MipoCell*, int>;

    static MipoGroup* create();
    ~MipoGroup() override;

    // --- Cells ------------------------------------------------------------------------------------------------
    void every(const CellFn& fn);
    void everyMipo(const std::function<void(Mipo*)>& fn);
    void add(MipoCell* cell);
    bool contains(MipoCell* cell) const;
    const std::vector<MipoCell*>& getCells() const { return cells; }
    const std::vector<MipoCell*>& getChainCells() const { return chainCells; }
    const std::map<MipoCell*, int>& getHitCells() const { return hitCells; }
    MipoNotice* getNotice() const { return notice; }
    size_t size() const { return cells.size(); }

    // --- Scans ---------------------------------------------------------------------------------------------------
    void scanCellChain(MipoCell* from, const Accept& accept, bool throughWalls);
    void scanGroupedNormalMipo(MipoCell* cell);
    void scanGroupedSuperMipo(MipoCell* cell);
    void scan(MipoCell* cell);
    void scan(MipoCell* cell, GimmickId effect);
    void scanLine(MipoCell* cell, GimmickId line);
    void scanLine(MipoCell* cell, const std::function<MipoCell*(MipoCell*)>& step, GimmickId effect);
    void scanLineV(MipoCell* cell);
    void scanLineH(MipoCell* cell);
    void scanCircle(MipoCell* cell);
    void scanCross(MipoCell* cell);
    void scanBigCross(MipoCell* cell);
    void scanBigCircle(MipoCell* cell, const std::vector<MipoCell*>& boardCells);
    void scanBigWave(MipoCell* cell, const std::vector<MipoCell*>& boardCells);
    void scanRainbow(MipoCell* cell, const std::vector<MipoCell*>& boardCells, bool withNeighborGimmicks);
    void scanDeleteNormalMipo(MipoCell* cell);
    void scanNeighborGimmick(int mipoId);
    // Runs the scan that an effect of this kind makes from the cell; `tap` marks a tap on a normal piece.
    void scanEffect(MipoCell* cell, GimmickId effect, bool tap, const std::vector<MipoCell*>& boardCells);
    GimmickId getDestinationSuperDrumId();

    // --- Tap feedback and idle hint -------------------------------------------------------------------------------
    void select(MipoCell* tapped, MipoBoss* boss);
    void unSelect();
    bool isSelected() const { return selected; }
    void playMipoGuide();
    void stopMipoGuide();

    // --- Combinations ---------------------------------------------------------------------------------------------
    bool hasMultiSuperMipo();
    GimmickId getGroupConvertGimmick();
    int getSuperMipoCombiBonus();
    void changeSuperMipoCombi(std::function<void(int)> onCombined, MipoCell* tapped);

    // --- Deletion ---------------------------------------------------------------------------------------------------
    void deleteMipo(MipoCell* trigger, bool showScore, int gimmickUnitScore, bool allowTriggerSpecial);
    void setOnDeletedMipoCallback(const std::function<void()>& fn) { onDeletedCallback = fn; }
    static bool isDeletable(MipoBase* occupant, MipoCell* trigger, bool allowTriggerSpecial);
    DistanceTable calcDistance(MipoCell* trigger, int kind);
    void calcCellDistance(MipoCell* cell, DistanceTable* table, int distance);
    static int calcDistance(const DistanceTable& table, MipoCell* cell);
    static int calcDistance(const DistanceTable& table, const std::vector<MipoCell*>& list);
    void constructNeighborVect(std::vector<MipoCell*>* out, const Accept& cellAccept, const Accept& neighborAccept);
    void onCompleteDeleteMipo(bool makeSpecial, MipoCell* trigger);
    void moveAndDeleteForChangeDrum(MipoCell* trigger);
    void callbackOnMoveForDelete(MipoCell* trigger);
    void waitOnMoveForDelete(MipoCell* trigger);
    void waitOnDeleteNormalMipo(MipoCell* trigger);
    void addMipoScore(Mipo* piece, int delay);
    void addGimmickScore(MipoGimmick* gimmick, int delay, const engine::Vec2& offset);
    bool checkHitBoss(MipoBoss* boss);
    int getCompletedCount() const { return completedCount; }

    // --- Counting ---------------------------------------------------------------------------------------------------
    void aggregate(MipoCountMap* map, const std::function<bool(MipoBase*)>& filter);
    void aggregateToMap(MipoCountMap* map, MipoCell* trigger, bool allowTriggerSpecial);
    void aggregateToMapForSuperMipoCombi(MipoCountMap* map, MipoCell* tapped);
    void aggregateToMapForRainbowChange(MipoCountMap* map);

private:
    MipoGroup() = default;
    // One step of the chain scan from a to b.
    void chainStep(MipoCell* a, MipoCell* b, const Accept& accept, bool throughWalls);
    // Counts one report of a combination step under the shared mutex; true when every cell has reported.
    bool countCombined();
    void combineSecondStep(MipoCell* tapped);
    void combineFinalStep(MipoCell* tapped);

    // The completion counter of every combination is guarded by one mutex shared by all groups.
    static std::mutex combiMutex;

    std::vector<MipoCell*> cells;
    std::vector<MipoCell*> chainCells;
    std::map<MipoCell*, int> hitCells;
    MipoBoss* selectedBoss = nullptr;
    MipoNotice* notice = nullptr;
    std::function<void()> onDeletedCallback;
    std::function<void(int)> onCombinedCallback;
    int rainbowMipoId = 0;
    int completedCount = 0;
    bool selected = false;
    bool showScore = false;
    int gimmickUnitScore = 0;
    int destinationGimmickId = -1;
    int pendingDeleteAnimeCount = 0;
    int pendingMoveCount = 0;
};
