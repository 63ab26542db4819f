// The gacha records that come from answers: a machine's lineup, one ten-draw result and one box-gacha prize slot.
#pragma once

#include <memory>
#include <vector>

#include "Data/Mast/GachaLineupMast.h"

// The lineup a machine shows: copies of its rows, badged pieces first, then by piece id.
class GachaLineupData {
public:
    virtual ~GachaLineupData() = default;
    // Replaces the earlier content. The rows are only read, so they stay with their owner and may
    // go away afterwards.
    void set(int id, const std::vector<GachaLineupMast*>& rows);
    // Destroys the copies, so pointers taken from the lineup must not be used after this.
    void clear() {
        gachaId = 0;
        lineup.clear();
    }

    int gachaId = 0;
    // Owned copies, which is why a lineup stays readable after the master tables are cleared.
    std::vector<std::unique_ptr<GachaLineupMast>> lineup;
};

class GachaSerialData {
public:
    virtual ~GachaSerialData() = default;
    virtual void setResultIndex(int value) { resultIndex = value; }
    virtual int getMyMipoIndex() const { return myMipoIndex; }
    virtual void setMyMipoIndex(int value) { myMipoIndex = value; }
    virtual int getLevel() const { return level; }
    virtual void setLevel(int value) { level = value; }
    virtual int getMipoId() const { return mipoId; }
    virtual void setMipoId(int value) { mipoId = value; }
    virtual int getSkillLevel() const { return skillLevel; }
    virtual void setSkillLevel(int value) { skillLevel = value; }
    virtual bool getBoostTargetFlag() const { return boostTargetFlag; }
    virtual void setBoostTargetFlag(bool value) { boostTargetFlag = value; }
    // Writes through the virtual setters, so a subclass that overrides one sees the value here
    // too.
    void set(int result, int myMipo, int lv, int mipo, int skill, bool boosted) {
        setResultIndex(result);
        setMyMipoIndex(myMipo);
        setLevel(lv);
        setMipoId(mipo);
        setSkillLevel(skill);
        setBoostTargetFlag(boosted);
    }

private:
    int resultIndex = 0;
    int myMipoIndex = 0;
    int level = 0;
    int mipoId = 0;
    int skillLevel = 0;
    bool boostTargetFlag = false;
};

// Status 0 is a prize still in the box.
class BoxGachaPlayerData {
public:
    virtual int getMipoId() const { return mipoId; }
    virtual void setMipoId(int value) { mipoId = value; }
    virtual int getOrder() const { return order; }
    virtual void setOrder(int value) { order = value; }
    virtual int getStatus() const { return status; }
    virtual void setStatus(int value) { status = value; }
    virtual ~BoxGachaPlayerData() = default;
    void set(int mipo, int slot, int state) {
        setMipoId(mipo);
        setOrder(slot);
        setStatus(state);
    }
    // Leaves status 0, so a cleared slot still in a box's list counts as a prize not yet drawn;
    // the id -1 is what tells it apart.
    void clear() { set(-1, 0, 0); }

private:
    // The same state that clear() restores: -1 for no piece, since GachaInfo also answers -1 when
    // an order has no piece.
    int mipoId = -1;
    int order = 0;
    int status = 0;
};
