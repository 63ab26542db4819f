// The board of one puzzle stage: the node that owns the hexagonal grid of cells, places the stage's occupants,
// turns every counted tap into one move (deletion, score and log, gimmick reactions, boss, refill, end-of-move
// refreshes, dead ends) and hands the stage's end to the play window as a result code.
//
// Every occupant is a child node of the board. The play window sits three containers above the board; when a
// board runs without one (tests, the scenario driver) every call into the window does nothing and runs its
// completion at once.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Core/EventManager.h"
#include "Core/ResultCode.h"
#include "Engine/Base/Ref.h"
#include "Engine/Core/Node.h"

namespace engine {
class Action;
}  // namespace engine

struct DeleteLogInMove;
class DeleteMipoGroupInfo;
class DeleteMipoGroupInfoManager;
class Mipo;
class MipoBase;
class MipoBoss;
class MipoCell;
class MipoCountMap;
class MipoGimmick;
class MipoGroup;
class StageAddGimmickMast;
class StageSetMast;
class StageSetWallMast;

using GimmickId = int;

class MipoMatrix : public engine::Node {
public:
    // What the board accepts; the play window writes some of these itself.
    enum EStatus : int {
        STATUS_NOT_STARTED = 0,
        STATUS_WAIT_TAP = 1,
        STATUS_MOVING = 2,
        STATUS_TURNING = 3,
        STATUS_CLOSING = 4,
        STATUS_ITEM_TARGET = 5,
        STATUS_SKILL_TARGET = 6,
        STATUS_SKILL_ACTING = 7,
        STATUS_TUTORIAL = 8,
        STATUS_PAUSED = 9,
        STATUS_CLEARED = 10,
    };

    // The state of an active skill on the board.
    enum ESkillStatus : int {
        SKILL_STARTED = 0,
        SKILL_APPLIED_BY_CUE = 1,
        SKILL_APPLIED_BY_OPERATION = 2,
        SKILL_NONE = 3,
    };

    // One new occupant of a refill.
    struct FillMipo {
        int gimmickId = 1;
        int mipoId = 0;
        int value = 0;
    };

    using Fn = std::function<void()>;
    using GameEndCallback = std::function<void(EResultCode)>;
    using OccupantCallback = std::function<void(MipoBase*)>;
    using CellPredicate = std::function<bool(MipoCell*)>;
    using RainbowChanger = std::function<void(Mipo*, Fn, int)>;

    static MipoMatrix* createWithOnGameEndCallback(GameEndCallback callback);
    MipoMatrix();
    ~MipoMatrix() override;

    // --- Node, start and per frame -------------------------------------------------------------------
    void update(float dt) override;
    virtual bool initWithOnGameEndCallback(GameEndCallback callback);
    virtual void setMipoTappedAtUsingItemCallback(OccupantCallback fn) { itemTargetCallback = std::move(fn); }
    virtual void setMipoTappedAtUsingSkillCallback(OccupantCallback fn) { skillTargetCallback = std::move(fn); }

    bool setMainWndReady();
    bool setMatrixReady();
    bool startIfAllReady();
    bool isAllStartFlagReady() const;
    void clearGuide();
    void playSelectableGuide(const std::function<bool(MipoBase*)>& predicate);
    void stopSelectableGuide();
    // The stop pose of every occupant that passes the filter (every occupant with an empty filter).
    void stopSelectableGuide(const std::function<bool(MipoBase*)>& filter);

    int getStatus() const { return status; }
    void setStatus(int s) { status = s; }
    ESkillStatus getSkillStatus() const { return skillStatus; }
    void setSkillStatus(ESkillStatus s) { skillStatus = s; }

    // --- Board-wide queries, in cell-list order ----------------------------------------------------------
    void every(const std::function<void(MipoCell*)>& fn) const;
    void every(const std::function<void(MipoBase*)>& fn) const;
    MipoCell* findMatrix(const CellPredicate& predicate) const;
    MipoCell* findMatrix(int i, int j) const;
    std::vector<MipoCell*> findMatrixList(const CellPredicate& predicate) const;
    std::vector<Mipo*> findMatrixMipoList(const CellPredicate& predicate) const;
    MipoCell* findMatrixRandom(const CellPredicate& predicate) const;
    template <typename T>
    std::vector<T> findMatrixList(const CellPredicate& predicate, const std::function<T(MipoCell*)>& map) const {
        std::vector<T> out;
        for (MipoCell* cell : cellList)
            if (predicate(cell)) out.push_back(map(cell));
        return out;
    }
    const std::vector<MipoCell*>& getCellList() const { return cellList; }
    const std::vector<MipoGroup*>& getGroups() const { return groups; }

    // --- Getters ----------------------------------------------------------------------------------------
    // The play window: the fourth ancestor, or null when the board runs without one.
    engine::Node* getMainWnd() const;
    engine::Node* getEffectLayer() const;
    engine::Node* getGoalSprite() const;
    MipoBoss* getBoss() const;
    bool existBoss() const;
    engine::Vec2 getBossPos() const;
    void releaseAllShaderProgramState();
    void clearMipoCells();
    void clearFillMipoList();
    DeleteMipoGroupInfo* getGuideInfo() const { return guideInfo.get(); }
    DeleteMipoGroupInfoManager* getDeleteGroupInfoManager() const { return deleteGroupInfoManager.get(); }
    std::vector<MipoBase*>& getFillGuideMipos() { return fillGuideMipos; }
    std::vector<engine::Node*>& getFillGuideNodes() { return fillGuideNodes; }
    bool isShuffledThisMove() const { return shuffledThisMove; }
    MipoGroup* getTutorialSelectedGroup() const { return tutorialSelectedGroup.get(); }
    MipoBase* getTutorialTappedMipo() const { return tutorialTappedMipo; }
    void setTutorialTappedMipo(MipoBase* occupant) { tutorialTappedMipo = occupant; }

    // --- Stage set-up --------------------------------------------------------------------------------------
    Mipo* addMipo(MipoCell* cell, GimmickId id, int mipoId);
    Mipo* addMipo(MipoCell* cell);
    MipoGimmick* addGimmick(MipoCell* cell, MipoGimmick* gimmick);
    MipoGimmick* addGimmick(MipoCell* cell, GimmickId id);
    MipoGimmick* addGimmick(MipoCell* cell, GimmickId id, int mipoId, int value);
    MipoBase* add(MipoCell* cell, GimmickId id, int mipoId, int value);
    MipoBase* popUp(MipoCell* cell, GimmickId id, int mipoId, int value, Fn completion);
    Mipo* popUpMipo(MipoCell* cell, GimmickId id, int mipoId, Fn completion);
    MipoGimmick* popUpGimmick(MipoCell* cell, GimmickId id, int mipoId, int value, Fn completion);
    void shootOut(MipoBase* occupant, float delay);
    void stageSet(const std::vector<StageSetMast*>& rows, Fn completion);
    void stageSetWall(const std::vector<StageSetWallMast*>& rows);
    MipoGimmick* addWall(StageSetWallMast* row);
    void initStageSet(Fn completion);
    void initStageSet(const std::vector<StageSetMast*>& allRows, const std::vector<StageSetMast*>& pieceRows,
                      const std::vector<StageSetMast*>& startRows, bool itemFlag, Fn completion);

    // --- Taps and selection -------------------------------------------------------------------------------
    void mipoOnTapped(MipoBase* occupant);
    void mipoOnSelected(MipoBase* occupant);
    void mipoOnUnSelected(MipoBase* occupant, bool force);
    bool refreshGroup();
    MipoGroup* getMipoGroup(MipoCell* cell) const;
    GimmickId scanGuideMipoGroup(Mipo* piece, MipoGroup* group);
    void deleteMipoGroupOnTapped(Mipo* piece);
    void initPerTurn() { shuffledThisMove = false; }
    bool hasDeletableNormalMipo(const MipoCell* cell, int mipoId) const;
    void resetProtectFlag();

    // --- Tutorial board ---------------------------------------------------------------------------------------
    void setTutorialStage(int tutorialId, Fn completion);
    void clearTutorialStage();
    void restrictTap(int tutorialId);
    void clearTapRestriction();
    void unselectTutoriarSelectedMipoGroup();

    // --- Move chain -------------------------------------------------------------------------------------------
    void deleteMipoGroup(const std::vector<MipoBase*>& occupants, Fn completion, bool tapped);
    void deleteMipoGroup(MipoBase* occupant, Fn completion);
    void deleteMipoGroup(DeleteMipoGroupInfo* info, Fn completion);
    void scanMipoGroup(DeleteMipoGroupInfo* info, MipoCell* cell, MipoBase* occupant, bool tapped);
    void scanMipoGroup(DeleteMipoGroupInfo* info, MipoCell* cell, GimmickId id, bool tapped);
    void scanMipoGroup(DeleteMipoGroupInfo* info, MipoCell* cell, GimmickId id, int level, bool tapped);
    void calcScore(DeleteMipoGroupInfoManager* manager);
    DeleteLogInMove* makeDeleteLog(MipoCountMap* map, const DeleteMipoGroupInfoManager* manager, int gimmickId,
                                   int mipoId);
    void completeDeleteMipoGroup();
    void onCompleteDeleteMipoGroup();
    // A deleted popcorn throws popcorn at up to three occupants, which are deleted with it.
    void throwPopcorn(MipoCell* cell);

    // --- Gimmick reactions during a deletion ---------------------------------------------------------------------
    void postProcessingGimmick(Fn completion);
    void setGimmickChangeableCellList();
    std::vector<MipoCell*> getMacaronMakerGimmickList() const;
    std::vector<MipoCell*> getInnerGimmickList(GimmickId id) const;
    void gimmickRemove(Fn completion);
    void deleteOuterGimmick(MipoGimmick* gimmick, Fn completion);
    // The hand-bell item's deletions each end here; the last one starts the post-processing.
    void setHandbellDeleteCount(int count) { handbellDeleteCount = count; }
    Fn makeHandbellDeleteCompletion(Fn continuation);

    // --- Boss -------------------------------------------------------------------------------------------------
    void damageBoss();
    void moveBossWithCheck(Fn completion);
    void moveBoss(Fn completion);

    // --- End of the move ----------------------------------------------------------------------------------------
    void checkGameEnd(Fn completion);
    void checkGameEndCallback();
    void refreshMatrix();
    void clearMipoBaseFlg();
    void replayAnime();
    void checkPhaseClear();
    void playNextPhase();
    void playNextPhaseCallback();
    void playStageFail(EResultCode code);

    // --- Dead ends and shuffle ------------------------------------------------------------------------------------
    void refreshGroup(Fn completion);
    void shuffleMipo(Fn completion);
    void shuffleMipoProc(const Fn& completion);
    MipoGroup* forceCreateGroup();

    // --- Turn-around and rainbow changes ----------------------------------------------------------------------------
    // The turn switch takes a turn only while the board waits for a tap and no deletion or refill still runs.
    bool isTurnable() const;
    bool isRefilling() const { return refillsRunning > 0; }
    bool isMoveRunning() const;
    void mipoTurnAroundOnManual();
    void mipoTurnAround(Fn completion);
    void onCompleteMipoTurnAround();
    void changeByRainbow(Fn completion, int mipoId, const RainbowChanger& changer);
    void changeCircleByRainbow(Fn completion, int mipoId);
    void changeLineByRainbow(Fn completion, int mipoId);
    void deleteSuperMipoRainbow(const std::vector<MipoCell*>& cells, Mipo* trigger);

    // --- Stage clear -------------------------------------------------------------------------------------------------
    void playStageClear();
    void onGameClearProc(bool afterSpecial);
    void afterGameClearProc(EResultCode code);
    void changeResidualTapCountToSuperMipo(std::vector<MipoCell*>& cells, Fn completion, int index);
    void deleteResidualSuperMipo(Fn completion);
    int getResidualTapBonus() const { return residualTapBonus; }

    // --- Refill ------------------------------------------------------------------------------------------------------
    void mipoFill(Fn done);
    void mipoFillAfterTap(Fn done);
    void makeFillMipoList();
    FillMipo* getFillMipo();
    void mipoFillProc(Fn done);
    void mipoFill(MipoCell* source, MipoCell* target, MipoCell* springOutCell, Fn stepDone);
    void mipoFillGoal(MipoCell* source, MipoCell* goalCell, Fn stepDone);
    void mipoFillJuicer(MipoCell* source, MipoCell* juicerCell, Fn stepDone);

    // --- End-of-move refreshes
    // -----------------------------------------------------------------------------------------
    void gimmickRefresh(const Fn& completion);
    void gimmickRefreshPropellerMipottoMipo(const Fn& completion);
    std::vector<MipoCell*> getPropellerMipottoMipoList() const;
    void gimmickRefreshWall(const Fn& completion);

    // ==== Cells and groups (MipoMatrixCells.cpp, MipoMatrixGroups.cpp) ====
    // The fill guide shown while a group is pressed.
    void playFillGuide();
    // The next cell a macaron may be thrown onto, taken from the back; null when none is left.
    MipoCell* getGimmickChangeableCell();
    // ==== End of the cells section ====

    // ==== Active skills (Skill/MipoMatrixSkill*.cpp) and items (Skill/MipoMatrixItem.cpp) ====
    using SkillCueListener = std::function<void(int type, int subType, int step)>;
    using SkillType = int;
    // The frame every skill runs in: the cut-in's cues arrive as "event_PlaySkillEffect" and the end cue 999
    // finishes the skill; an operation that applies at the apply cue leaves a force function for a cut-in
    // that never sends one.
    void initApplySkill(const SkillCueListener& listener, ESkillStatus status);
    void setApplySkillForceFunc(const Fn& fn) { applySkillForceFunc = fn; }
    void applySkillForce();
    void setApplySkillCallback(Fn fn) { applySkillCompletion = std::move(fn); }
    void applySkillCallback();
    bool isSkillApplied() const { return skillStatus != SKILL_STARTED; }
    void playSkillAnimeCommon(int type, const std::vector<Mipo*>& pieces);
    void playSkillAnimeCommon(int type);
    bool checkSkillUse(const CellPredicate& predicate) const;
    // Left to right on the screen: the larger i - j first.
    static void sortMipoBaseList(std::vector<MipoBase*>& list);
    static void sortMipoList(std::vector<Mipo*>& list);
    // Starts each piece's skill animation `step` frames after the one before; the last one finishes the skill.
    void fanOutSkillAnime(const std::vector<Mipo*>& pieces, SkillType type, int kind, int step, int moveFrames);
    bool isSkillCueListening() const { return skillEffectListener != nullptr; }

    // Score-up skills 1 to 6 and the failure score-up of skills 11, 401 and 402.
    void applySkillBaseScoreUp(int mipoId, Fn callback);
    void applySkillBaseScoreUpNeighbor(MipoCell* target, Fn callback);
    void applySkillBaseScoreUpOne(MipoCell* target, Fn callback);
    void applySkillBaseScoreUpAll(int mipoId, Fn callback);
    void applySkillBaseScoreUpSpecialMipo(int mipoId, SkillType type, Fn callback);
    void applySkillFailureScoreUp(int mipoId, Fn callback, int score);

    // Gather skills 111 to 114.
    bool checkSkillTargetGather(MipoCell* cell, int targetId, int gatherId);
    void applySkillGatherMipo(MipoCell* target, Fn callback, int count);
    void applySkillGatherMipo(MipoCell* target, Fn callback, int count, int gatherId);
    void applySkillGatherMipo(MipoCell* target, Fn callback, int count, const std::vector<MipoCell*>& candidates,
                              int gatherId);
    void applySkillGatherMipoOther(MipoCell* target, Fn callback, int count);
    MipoCell* applySkillGatherMipoRandom(int mipoId, Fn callback, int count);
    void applySkillGatherRandomMipo(MipoCell* target, Fn callback, int count);

    // Change skills 201 to 204 and the drum-or-coin skill 211.
    void applySkillChangeMostMipo(int mipoId, Fn callback, int count);
    std::vector<MipoCell*> applySkillChangeChain(MipoCell* target, Fn callback, int count);
    std::vector<MipoCell*> applySkillChangeChainRandom(int mipoId, Fn callback, int count);
    std::vector<MipoCell*> applySkillIncrease(int mipoId, Fn callback, int count);
    bool checkSkillTargetChangeChain(MipoCell* cell, int mipoId) const;
    void applySkillChangeDrumOrCoin(MipoCell* target, Fn callback, bool success);

    // Move-away skills 301 to 304.
    void applySkillMoveAway(MipoCell* target, const Fn& callback, int count);
    void applySkillMoveAwayNeighbor(MipoCell* target, const Fn& callback, int count);
    std::vector<MipoCell*> applySkillMoveAwayExcept(int mipoId, const Fn& callback, int count);
    std::vector<MipoCell*> applySkillMoveAwayChain(MipoCell* target, const Fn& callback, int count);
    void applySkillMoveAwayCallback(const Fn& callback);
    void onCompleteSkillMoveAway(Mipo* piece, bool isLast);

    // Fixed fill 511, space drop 521 and coins 501.
    void applySkillFillMipoFix(int mipoId, const Fn& callback, int count);
    void applySkillSpaceDropMipo(int mipoId, Fn callback, int count);
    int applySkillGetCoin(int mipoId, Fn callback, int count);

    // Move front 101 and move back 102.
    void applySkillMoveFront(MipoCell* target, Fn callback, int count);
    void applySkillMoveBack(MipoCell* target, Fn callback, int count);

    // Delete skills 451, 401 and 402, and the move-up skill 11.
    void applySkillDeleteRandom(int mipoId, MipoCell* target, Fn callback, int count);
    MipoCell* applySkillDeleteNeighborOne(MipoCell* target, Fn callback);
    MipoCell* applySkillDeleteNeighborGimmickChocolate(MipoCell* target, Fn callback);
    void applySkillMoveUp(int mipoId, Fn callback, int moves);

    // The in-stage items on a tapped occupant.
    void applyItemHandbell(MipoBase* target, Fn completion);
    void applyItemSnowDrum(MipoBase* target, Fn completion);
    void applyItemRainbowDrum(MipoBase* target, Fn completion);
    int getHandbellDeleteCount() const { return handbellDeleteCount; }
    // ==== End of the skills section ====

private:
    // Calls into the play window, its header and its score pop-ups. Without a window each does nothing and
    // runs its completion at once.
    void wndClearLightEffect();
    void wndPlayLightAlarm();
    void wndTurnFlagAuto();
    void wndPlayTapCountBonus(Fn callback, bool afterSpecial);
    void wndPlaySuperMipoBonus(Fn callback);
    void wndPlayMoveBonus();
    void wndPlayMoveBonusComplete(Fn callback);
    void headerSetTapCount(int remaining);
    void headerSetBossMoveCount(int count);
    void headerPlayMoveAlarm();
    void headerStopMoveAnime();
    void headerPlayMoveBonus();
    void headerTurnMissionMipo();
    void headerPlayMissionUnlock(int phase);
    // Every panel shows done; without a header nothing is left to wait for.
    bool headerIsMissionOK(int index);
    int headerMissionPanelCount();
    void headerGetStarForcibly();
    void headerPlayShuffleText();
    void headerPlayPerfectDeadEndText(Fn callback);
    void headerGoalMipottoMipo(GimmickId id, int mipoId);
    void scoreStartScoreAnime(const engine::Vec2& pos);
    void scorePlayNormalScore(int score, const engine::Vec2& pos, int delayFrames);
    void scorePlayMipokoroBonus(int count, int bonus, const engine::Vec2& pos);
    void scorePlayDrumBonus(int rate, const engine::Vec2& pos);
    void scorePlayComboBonus(int hits, int bonus, const engine::Vec2& pos);
    void scorePlayResidualTapBonus(int score, const engine::Vec2& pos);
    void scorePlayResidualTapBonus(int score);
    void scorePlayGoalMipottoMipoBonus(int score, const engine::Vec2& pos);
    void scorePlayGoalJuicerBonus(int score, const engine::Vec2& pos);
    void scorePlayOneHandBellScore(int score, const engine::Vec2& pos);

    // Steps of the set-up and of the move, named so that the chains read in order.
    void constructCellLink();
    std::vector<MipoCell*> startCandidates(const std::vector<StageSetMast*>& allRows,
                                           const std::function<bool(GimmickId)>& filter) const;
    MipoCell* drawCell(std::vector<MipoCell*>& cells) const;
    void stopHint();
    void stopSelectionActions();
    void acceptTap(MipoBase* occupant, MipoGroup* group);
    bool tutorialTapCheck(MipoBase* occupant);
    bool isMarkedCell(int tutorialId, const MipoCell* cell) const;
    int stageId() const;
    int remainingTaps() const;
    void endOfMove();
    MipoBase* createFromFillEntry(MipoCell* cell, const FillMipo& entry);
    bool addInAccepted(const StageAddGimmickMast* row) const;

    EventManager eventHolder;
    int status = STATUS_NOT_STARTED;
    ESkillStatus skillStatus = SKILL_NONE;
    GameEndCallback onGameEnd;
    OccupantCallback itemTargetCallback, skillTargetCallback;

    std::vector<std::unique_ptr<MipoCell>> ownedCells;  // in board order: by column, then by row
    std::vector<MipoCell*> cellList;                    // the cells of ownedCells, in the same order
    std::vector<MipoCell*> reservedCells;
    MipoCell* mainGoalCell = nullptr;
    MipoCell* bossCell = nullptr;
    bool balloonPending = false;
    std::map<std::string, bool> startFlags;

    float idleTime = 0;
    float lastHintTime = 0;
    MipoGroup* hintedGroup = nullptr;
    std::vector<MipoGroup*> groups;  // each retained while listed

    std::unique_ptr<DeleteMipoGroupInfo> guideInfo;
    std::vector<MipoBase*> fillGuideMipos;
    std::vector<engine::Node*> fillGuideNodes;
    std::vector<engine::RefPtr<engine::Action>> selectionActions;
    bool selectionShown = false;
    // Held, so that the timed unselect that clears the preview cannot leave it dangling.
    engine::RefPtr<MipoGroup> tutorialSelectedGroup;
    MipoBase* tutorialTappedMipo = nullptr;

    std::unique_ptr<DeleteMipoGroupInfoManager> deleteGroupInfoManager;
    Fn moveCompletion;
    int combiBonus = 0;
    std::unique_ptr<DeleteLogInMove> combiDeleteLog;
    std::unique_ptr<DeleteLogInMove> rainbowChangeLog;
    int residualTapBonus = 0;
    bool missionPhaseOk = false;
    bool shuffledThisMove = false;
    int goalArrivals = 0;

    int macaronPopCount = 0;
    std::vector<MipoCell*> changeableCells;
    int removeCount = 0;
    int handbellDeleteCount = 0;
    int cottonCandyCount = 0;
    int refreshPendingCount = 0;

    Fn endCompletion;
    bool afterTapFill = false;

    Fn turnCompletion;
    int turnedCount = 0;
    std::vector<MipoCell*> rainbowDeleteList;

    std::vector<MipoCell*> residualCells;

    std::vector<StageAddGimmickMast*> addGimmickList;
    std::vector<std::unique_ptr<FillMipo>> fillList;
    int fillListIndex = 0;
    FillMipo fallbackFillMipo;
    int fixFillMipoId = -1;
    int fixFillMipoCount = 0;
    int fillStartedCount = 0;
    int fillFinishedCount = 0;
    bool fillWaveStarted = false;
    // Refills under way; one that finds the board full still ends a frame later.
    int refillsRunning = 0;

    Fn propellerCallback;

    // The running skill: its cue listener, force function and completion.
    EventManager::Handle skillEffectListener = nullptr;
    Fn applySkillForceFunc;
    Fn applySkillCompletion;
    // One piece's walk for the move-front and move-back skills.
    void applySkillMoveAlongFlow(MipoCell* target, Fn callback, int count, bool front);
    void applyItemHandbellWalking(MipoBase* target, Fn completion);
    void applyItemHandbellSpecial(MipoBase* target, Fn completion);
    void applyItemHandbellOccupant(MipoBase* target, Fn completion);
};
