// The base class of every gimmick on the board and of the display-only gimmicks other screens show. One
// factory picks the class by GimmickId; a gimmick without behaviour of its own is a plain MipoGimmick, which
// answers the board from the attribute table, deletes itself with the common sequence, turns into another id
// and names its motions after its id.
#pragma once

#include <string>

#include "Game/Mipo/Piece/MipoBase.h"

class MipoGimmick : public MipoBase {
public:
    static MipoGimmick* createWithGimmickId(GimmickId id);
    static MipoGimmick* createWithVariables(GimmickId id, int mipoId, int value);
    static MipoGimmick* createWithGimmickForImageOnly(GimmickId id);
    static MipoGimmick* createWithGimmickForImageOnly(GimmickId id, int mipoId);

    // The class the factory makes for an id, by name ("MipoGimmick" for the plain class).
    static const char* factoryClassName(GimmickId id);

    // --- Gimmick operations -----------------------------------------------------------------------------
    virtual bool initWithGimmickId(GimmickId id, int mipoId, int value);
    virtual bool isWarpIn() const { return false; }
    virtual bool isWarpOut() const { return false; }
    virtual bool isTurnGimmick() const { return false; }
    virtual bool isDeletableOnNeighborMipoDeletedNormal(int mipoId, const MipoCell* deletedCell) const;
    virtual void deleteGimmick(const Fn& completion, int delayFrames);
    virtual void removeGimmick(const Fn&, int) {}
    virtual GimmickId convertGimmickId(GimmickId id) { return id; }
    // The gimmick's reaction at the end of a move, for a kind whose row names one (GimmickInfo::EMoveEnd): starts it
    // and answers true, and `done` runs once when it ends; answers false when there is nothing to do this move.
    // The plain gimmick grows back to id + 1 unless it changed during the move.
    virtual bool reactToMoveEnd(const Fn& done);

    // --- Overrides of the occupant -------------------------------------------------------------------------
    void clearCell() override;
    void playMipoUnselectable() override;
    bool isDeletable(const MipoCell* cell) const override;
    bool isMovable() const override;
    bool isFillable() const override;
    bool isFillableOnDeleted() const override;
    void playActiveSkillAnime(SkillType skill, int subType, Fn done, int delayFrames, int moveFrames) override;
    void deleteActionCallback(engine::AnimePlayer* player) override;
    const std::string& getAnmName(EAnimeType type, int& loop) override;
    bool isFgPlayerNeeded() const override { return isOuter(); }
    void decrementCountOnDeleteFromCell() override;
    void setSsbpData(EAnimeType type) override;

    using MipoBase::init;
    bool init(GimmickId id);
    bool initWithGimmickForImageOnly(GimmickId id, int mipoId);
    bool isOuter() const;
    bool isBlocking() const;
    bool isMove() const;
    int getValue() const { return value; }
    void setValue(int v) { value = v; }

    void changeGimmick(GimmickId newId, int delayFrames, Fn completion);
    void returnOriginalGimmick(GimmickId id, Fn completion, int delayFrames);
    void switchGimmick(GimmickId id, Fn completion, int delayFrames);
    void changeSuperMipo(GimmickId newId, int delayFrames, Fn completion);
    void playGrowth(Fn completion);
    void playAction(Fn completion);

protected:
    // For the idle kinds (stop, wait, appear, header stop, count-down) names the wait motion, repeating, and
    // answers true; machines that never rest use it.
    bool endlessWait(EAnimeType type, int& loop);
    // Names the two-step deletion of the kinds that break in two hits ("del_1", then "del_2") and answers true;
    // any other type is left to the caller.
    bool twoStepDeleteName(EAnimeType type);
    // Plays the wait motion now and, after the delay, `type`; its end runs whenDone.
    void transform(EAnimeType type, int delayFrames, bool sound, Fn whenDone);

    int value = 0;
};
