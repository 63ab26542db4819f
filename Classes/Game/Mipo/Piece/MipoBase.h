// Everything that stands on a board cell: pieces, the boss and the gimmicks. An occupant carries its ids and
// its cell, plays its motions by kind on its players, reports taps through an invisible button, and runs
// each animated sequence to a stored completion that it calls exactly once.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Core/GimmickId.h"
#include "Engine/Core/Node.h"

namespace engine {
class AnimePlayer;
class Event;
class Sprite;
class Touch;
}  // namespace engine

class MipoCell;
class MipoCellIndex;
class MipoMatrix;
class StageSetMast;
class UiAnime;
class UiPart;

using GimmickId = int;
using SkillType = int;

// The special pieces a skill may draw; the clear bonus draws from the first three only.
extern const std::vector<GimmickId> SUPER_MIPO_IDS;

class MipoBase : public engine::Node {
public:
    enum EAnimeType {
        ANIME_STOP = 0,
        ANIME_WAIT = 1,
        ANIME_APPEAR = 2,
        ANIME_START_APPEAR = 3,
        ANIME_DELETE = 4,
        ANIME_DELETE_2 = 5,
        ANIME_PUSHED = 6,
        ANIME_SURPRISED = 7,
        ANIME_SURPRISED_1 = 8,
        ANIME_PUSHED_1 = 9,
        ANIME_CHANGE = 10,
        ANIME_TAP = 11,
        ANIME_TURN_1 = 12,
        ANIME_TURN_2 = 13,
        ANIME_GUIDE_1 = 14,
        ANIME_GUIDE_2 = 15,
        ANIME_HEADER_STOP = 16,
        ANIME_LOCK = 17,
        ANIME_CHANGE_OUT = 18,
        ANIME_CHANGE_IN = 19,
        ANIME_NONE = 20,
        ANIME_EFFECT_DELETE_OVER = 21,
        ANIME_EFFECT_CHANGE_IN = 22,
        ANIME_EFFECT_RAINBOW_CHANGE = 23,
        ANIME_EFFECT_RAINBOW_DELETE = 24,
        ANIME_MOVE_1 = 25,
        ANIME_MOVE_2 = 26,
        ANIME_DARK = 27,
        ANIME_JUMP = 28,
        ANIME_JUMP_FADE = 29,
        ANIME_MPLIST_INVISIBLE_1L = 30,
        ANIME_MPLIST_INVISIBLE_1R = 31,
        ANIME_MPLIST_INVISIBLE_2R = 32,
        ANIME_MPLIST_SELECTED_1L = 33,
        ANIME_MPLIST_SELECTED_1R = 34,
        ANIME_MPLIST_SELECTED_2R = 35,
        ANIME_MPLIST_SET_1L = 36,
        ANIME_MPLIST_SET_1R = 37,
        ANIME_MPLIST_SET_2R = 38,
        ANIME_MPLIST_STOP_1L = 39,
        ANIME_MPLIST_STOP_1R = 40,
        ANIME_MPLIST_STOP_2R = 41,
        ANIME_MPLIST_WAIT_1L = 42,
        ANIME_MPLIST_WAIT_1R = 43,
        ANIME_MPLIST_WAIT_2R = 44,
        ANIME_MPLIST_HIDE = 45,
        ANIME_FOOTER_WAIT = 46,
        ANIME_FOOTER_GLOW = 47,
        ANIME_BOOK_GAINED = 48,
        ANIME_BOOK_UNGAINED = 49,
        ANIME_BOOK_DRAG = 50,
        ANIME_STOP_GLOW = 51,
        ANIME_MPLIST_WAIT_GACHA = 52,
        ANIME_GACHA_OPEN = 53,
        ANIME_GACHA_WAIT = 54,
        ANIME_GROWTH = 55,
        ANIME_MISSION_CHANGE = 56,
        ANIME_FADE = 57,
        ANIME_WARP_IN = 58,
        ANIME_WARP_OUT = 59,
        ANIME_DONUT_RELEASE = 60,
        ANIME_ACTION = 61,
        ANIME_BACK = 62,
        ANIME_RETURN = 63,
        ANIME_GIMMICK_CHANGE = 64,
        ANIME_GIMMICK_CHANGE_WAIT = 65,
        ANIME_GIMMICK_CHANGE_STOP = 66,
        ANIME_PART_DOWN = 67,
        ANIME_PART_POP = 68,
        ANIME_STAY_WAIT = 69,
        ANIME_STOP_PLAIN = 70,
        ANIME_COUNT_DOWN = 71,
    };

    using Fn = std::function<void()>;
    using OccupantCallback = std::function<void(MipoBase*)>;
    using TouchHook = std::function<void(engine::Touch*, engine::Event*)>;
    using PlayerCallback = std::function<void(engine::AnimePlayer*)>;

    // Completion ids, compared by address: always pass these members.
    static const char* const FID_ON_POPUP;
    static const char* const FID_ON_MOVE;
    static const char* const FID_ON_CHANGE;
    static const char* const FID_ON_TURN;
    static const char* const FID_ON_DELETING;
    static const char* const FID_ON_SHOOTOUT;
    static const char* const FID_ON_APPEAR;
    static const char* const FID_ON_MOVEFORDELETE;
    static const char* const FID_ON_ACTION;
    // The outermost and the next cell column, read by the score pop-ups.
    static constexpr int MAX_ABS_POS_X = 316;
    static constexpr int ABS_POS_X_4 = 237;
    // The piece id of no piece.
    static constexpr int MIPO_ID_INVALID = 0;
    // Drawing-order bases: at rest, deleting, a deleting special piece, a changing non-piece.
    static constexpr int Z_REST = 10000;
    static constexpr int Z_DELETING = 15000;
    static constexpr int Z_SUPER_DELETING = 20000;
    static constexpr int Z_CHANGING = 30000;

    MipoBase();
    ~MipoBase() override;

    // --- Identity --------------------------------------------------------------------------------
    GimmickId getGimmickId() const { return gimmickId; }
    int getMipoId() const;
    int getBossId() const;
    void setMipoId(int id, GimmickId g) {
        mipoId = id;
        gimmickId = g;
    }
    void setGimmickId(GimmickId g);
    void setItemGimmickId(GimmickId g) { gimmickId = g; }
    bool isEqualMipoId(int id) const { return mipoId == id; }
    bool isEqualNormalMipoId(int id) const { return gimmickId == GIMMICK_NORMAL && mipoId == id; }

    bool isLargeGimmick() const;
    bool isWall() const { return gimmickId == GIMMICK_WALL_FIXED || gimmickId == GIMMICK_WALL_PROTRUDE; }
    bool isJuicer() const { return gimmickId == GIMMICK_JUICER; }
    bool isMacaronMaker() const {
        return gimmickId >= GIMMICK_MACARON_MAKER_FIRST && gimmickId <= GIMMICK_MACARON_MAKER_LAST;
    }
    bool isSuperMipo() const { return isSuperMipoId(gimmickId); }
    bool isItemTargetMipo() const { return isItemPieceId(gimmickId); }
    bool isNeverDeletable() const;
    // Special pieces and the combinations that can be made (30004 never is).
    static bool isSuperMipoId(GimmickId g);
    static bool isComboMipoId(GimmickId g) { return isCombiId(g); }

    void setSubGimmickId(int id) { subGimmickId = id; }
    int getChangeMipoId() const { return changeMipoId; }
    void setChangeMipoId(int id) { changeMipoId = id; }
    int getScoreUpSkillMipoId() const { return scoreUpSkillMipoId; }
    void setScoreUpSkillMipoId(int id) { scoreUpSkillMipoId = id; }
    int getDeleteCount() const { return deleteCount; }
    int getTargetedCount() const { return targetedCount; }
    bool isActionRunning() const { return actionRunning; }
    void setActionRunning(bool running) { actionRunning = running; }
    EAnimeType getAnimeType() const { return animeType; }
    const std::string& getAnimeName() const { return animeName; }

    UiAnime* getMainPlayer() const { return mainPlayer; }
    UiAnime* getEffectPlayer() const { return effectPlayer; }

    void setTapCallback(OccupantCallback fn) { tapCallback = std::move(fn); }
    void setSelectCallback(OccupantCallback fn) { selectCallback = std::move(fn); }
    void setUnselectCallback(OccupantCallback fn) { unselectCallback = std::move(fn); }
    void setTouchBeganCallback(TouchHook fn) { touchBeganCallback = std::move(fn); }
    void setTouchMovedCallback(TouchHook fn) { touchMovedCallback = std::move(fn); }
    void setTouchEndedCallback(TouchHook fn) { touchEndedCallback = std::move(fn); }

    // --- Virtual interface, in the order the board relies on -----------------------------------------
    virtual void updateLocalZOrder(int base);
    virtual void setUniqueStageInfo(const StageSetMast*) {}
    virtual GimmickId getInsideGimmickId() const { return gimmickId; }
    virtual MipoCell* getMipoCell() const { return mipoCell; }
    virtual void setMipoCell(MipoCell* cell) { mipoCell = cell; }
    virtual bool getFillMovedFlg() const { return fillMovedFlg; }
    virtual void setFillMovedFlg(bool flag) { fillMovedFlg = flag; }
    virtual bool getChangeGimmickIdFlg() const { return changeGimmickIdFlg; }
    virtual void setChangeGimmickIdFlg(bool flag) { changeGimmickIdFlg = flag; }
    virtual bool getIsDeleteAllDecoFlg() const { return isDeleteAllDecoFlg; }
    virtual void setIsDeleteAllDecoFlg(bool flag) { isDeleteAllDecoFlg = flag; }
    // The cell alone, or for a large occupant the cell, its front, left front and right front.
    virtual std::vector<MipoCell*> getMipoCellList(MipoCell* cell) const;
    virtual void clearCell() = 0;
    virtual void popUp(Fn fn);
    virtual void popUp(Fn fn, int waitFrames);
    virtual void playDeleteAction(const Fn&, int) {}
    // By value, as the pieces that override it keep the callback.
    // NOLINTNEXTLINE(performance-unnecessary-value-param)
    virtual void playDeleteNormalMipoAnime(int, Fn) {}
    virtual void playMipoPushed() {}
    virtual void playDamage(int, int) {}
    virtual void playMipoUnselectable();
    virtual bool isDeleteTarget() const { return targetedCount >= deleteCount; }
    virtual void setDeleteTarget() {
        if (targetedCount < deleteCount) ++targetedCount;
    }
    virtual void resetTargetedCount() { targetedCount = 0; }
    virtual bool isDeletable(const MipoCell* cell) const = 0;
    virtual bool isMovable() const = 0;
    virtual bool isFillable() const { return false; }
    virtual bool isFillableOnDeleted() const { return true; }
    virtual engine::Vec2 calcPosition() const;
    virtual void resetPosition();
    virtual int getMipoScore();
    // By value, as the pieces that override it keep the callback.
    // NOLINTNEXTLINE(performance-unnecessary-value-param)
    virtual void playActiveSkillAnime(SkillType, int, Fn, int, int) {}
    virtual bool initWithVariables(GimmickId gimmickId, int mipoId);
    virtual void deleteProc(int delayFrames, bool rainbow);
    virtual void deleteActionCallback(engine::AnimePlayer* player);
    virtual void playMipoAnime(EAnimeType type, int loop, int startFrame, int endFrame);
    // Returns a reference to `animeName`; may change the loop count.
    virtual const std::string& getAnmName(EAnimeType type, int& loop) = 0;
    virtual int playMipoAnimeCore(EAnimeType type, UiAnime* player, const std::string& name, int loop, int startFrame,
                                  int endFrame);
    virtual bool isFgPlayerNeeded() const { return false; }
    virtual void decrementCountOnDeleteFromCell() = 0;
    virtual void setSsbpData(EAnimeType type) = 0;
    virtual void changePartCell(EAnimeType) {}
    virtual void playMipoTap(EAnimeType type);
    virtual float getButtonSpriteOffsetY(EAnimeType) { return 0.0f; }

    // --- Engine overrides ------------------------------------------------------------------------------
    void setVisible(bool visible) override;
    void update(float dt) override;

    // --- Cells, position and drawing order ---------------------------------------------------------------
    std::vector<MipoCell*> getMipoCellList() const { return getMipoCellList(mipoCell); }
    void setMatrix(MipoMatrix* board);
    void removeFromCell();
    void releaseAllShaderProgramState();
    void resetButtonPosition();
    void setPositionFromIndex(int i, int j);
    void setPositionFromCellInfo(MipoCellIndex* index);
    void updateLocalZOrder() { updateLocalZOrder(Z_REST); }
    int calcLocalZOrder(int base) const;
    int calcZOrder() const;
    static int calcZOrder(int i, int j);

    // --- Stored completions ------------------------------------------------------------------------------
    void storeCallback(Fn fn, const char* id);
    void doCallback(const char* id);
    bool hasCallback(const char* id) const;
    void storeWaitCallback(Fn fn, int count);
    void doWaitCallback();
    int getWaitCount() const { return waitCount; }

    // --- Tap button ---------------------------------------------------------------------------------------
    void initButton();
    void makeButton();
    void onMipoTapped();
    void onMipoSelected(UiPart* sprite);
    void onMipoUnSelected(UiPart* sprite);
    void onMipoEndUnSelected(UiPart* sprite);
    bool existSelfOnSprite(const engine::Node* sprite) const;
    UiPart* getButtonSprite() const;
    void setDefaultSe();
    void playMipoStopWithMakeButton(OccupantCallback tapFn, OccupantCallback selectFn, OccupantCallback unselectFn);
    void playMipoStop();
    void playMipoStopForImage();

    // --- Motions ----------------------------------------------------------------------------------------
    void fillIn(MipoBase* other, const Fn& fn);
    void move(MipoBase* other, const Fn& fn);
    void springOut(MipoBase* other, Fn fn);
    void move(MipoBase* other, int frames);
    void setMovingTmpCell(MipoCell* cell);
    void playWarpInOut(MipoBase* other, MipoCell* warpInCell, Fn fn);
    void playWarpOut(MipoBase* other, Fn fn);
    void onCompletePlayWarpOut(MipoBase* other, Fn fn);
    void runMoveAction(MipoCell* cell, MipoBase* other, Fn then, float duration);
    void runMoveActionWithoutPush(MipoCellIndex* index, Fn then, float duration);
    void moveForDelete(const MipoCellIndex& index, const Fn& fn);
    void shootOut(Fn fn);

    // --- Delete and change ------------------------------------------------------------------------------------
    void deleteFromCell(Fn fn, int delayFrames, bool rainbow, int noteStep);
    void deleteCommonPreProc(const Fn& fn);
    void playDeleteSE(int delayFrames, int noteStep) { playDeleteSE(gimmickId, delayFrames, noteStep); }
    void playDeleteSE(GimmickId g, int delayFrames, int noteStep);
    // The delete sound of a kind: a normal piece's note rises with its delay step; 0 for none.
    static int getDeleteSE(GimmickId g, int delayFrames, int noteStep);
    void playBossDelete();
    void clearScoreUpSkillEffect();
    void clearScoreUpSkill();
    void changeMipo(Fn fn, GimmickId newId);
    void changeMipoByRainbow(Fn fn, GimmickId newId, int delayFrames);
    void changeMipoBefore(Fn fn, int delayFrames, EAnimeType effect);
    void changeMipoBefore(Fn fn, EAnimeType effect);
    void onCompleteChangeMipoBefore();
    void changeMipoAfter(Fn fn, GimmickId newId);
    void onCompleteChangeMipoAfter();
    void playMipoEffect(EAnimeType type, int loop, int startFrame);
    void turnAround(const Fn& fn);
    void onCompleteTurnAround();
    void onCompleteTurnAround2();

    // --- Playback shorthands, guides and tap reactions ---------------------------------------------------------
    void playMipoAnime(EAnimeType type, PlayerCallback fn);
    void playAnime(EAnimeType type, int loop) { playMipoAnime(type, loop, 0, -1); }
    void playMipoAnimeLoop(EAnimeType type) { playMipoAnime(type, 0, 0, -1); }
    void replayAnime();
    void playHeaderMipoStop() { playMipoAnime(ANIME_HEADER_STOP, 1, 0, -1); }
    void playMipoGuide1();
    void playMipoGuide2();
    void stopMipoGuide() { playMipoStop(); }
    void playFillGuide();
    void stopFillGuide();
    void playMipoTap() { playMipoTap(ANIME_TAP); }
    void playMipoTapNotice(GimmickId g);
    bool isMissionOngoing() const { return isMissionOngoing(gimmickId, getMipoId()); }
    static bool isMissionOngoing(GimmickId g, int mipoId);
    // Extra nodes removed at the next motion (tap-notice markers, rainbow faces).
    void addTapNotice(engine::Node* node);

protected:
    // Hands a constructed object to reference counting when its init succeeded, else destroys it.
    template <typename T>
    static T* adopt(T* object, bool ok) {
        if (ok) {
            object->autorelease();
            return object;
        }
        object->release();
        return nullptr;
    }
    // The board's flow is turned around (read at the moment of each call).
    static bool isTurned();
    // The screen position of a cell index.
    static engine::Vec2 positionOf(const MipoCellIndex* index);
    static engine::Vec2 positionOfCell(const MipoCell* cell);
    // The grid index of the occupant's cell; false without a cell.
    bool cellIndex(int& i, int& j) const;
    // The outer gimmick of the occupant's cell, or null.
    MipoBase* outerGimmickOfCell() const;
    // The first level of a levelled gimmick id.
    static GimmickId originalGimmickId(GimmickId g);
    void moveButtonTo(const engine::Vec2& mainPosition);
    using ButtonCallback = std::function<void(UiPart*)>;
    // The idle motion by kind, and the button rebuilt on it when the motion has a name.
    void playIdlePose();
    void rebuildIdleButton(ButtonCallback tap, ButtonCallback select, ButtonCallback unselect);
    // Frames the next motion of the main and foreground players starts late.
    int mainWaitFrames = 0;
    int fgWaitFrames = 0;

    int mipoId = MIPO_ID_INVALID;
    GimmickId gimmickId = -1;
    MipoCell* mipoCell = nullptr;
    bool shadowVisible = true;
    bool fillMovedFlg = false;
    bool changeGimmickIdFlg = false;
    bool isDeleteAllDecoFlg = false;
    MipoCell* movingTmpCell = nullptr;
    UiAnime* buttonPlayer = nullptr;  // child
    UiAnime* mainPlayer = nullptr;    // child
    UiAnime* fgPlayer = nullptr;      // child of the board, retained here until removed
    UiAnime* effectPlayer = nullptr;  // child
    OccupantCallback tapCallback, selectCallback, unselectCallback;
    TouchHook touchBeganCallback, touchMovedCallback, touchEndedCallback;
    int subGimmickId = 1;
    int changeMipoId = -1;
    float lastZOrderY = -1000.0f;
    std::map<const char*, Fn> namedCallbacks;
    Fn waitCallback;
    int waitCount = 0;
    bool actionRunning = false;
    bool buttonSelected = false;
    EAnimeType animeType = ANIME_STOP;
    int deleteCount = 1;
    int targetedCount = 0;
    std::string animeName;
    engine::Vec2 flightVelocity;
    float flightSpin = 0;
    bool flying = false;
    engine::Vec2 flightStart;
    float flightTime = 0;
    int scoreUpSkillMipoId = -1;
    UiAnime* scoreUpEffectPlayer = nullptr;  // child
    bool scoreUpEffectDirectional = false;
    std::vector<engine::Node*> tapNotices;  // retained until the next motion
};
