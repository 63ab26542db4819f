// The pieces the player owns, the three companion slots that take pieces into every stage, the saved formations
// and the owned room backgrounds.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "Data/Mast/MipoSkillGrowthMast.h"
#include "Data/Mast/MipoSkillMast.h"

struct PlayerMipoData {
    int mipoId = 0;
    int level = 1;
    int skillLevel = 1;
    // The companion slot 0 to 2, -1 for none.
    int myMipoIndex = -1;
    bool boostTargetFlag = false;
    int addLimitLevel = 0;
    int addScore = 0;
    // Rows of the master tables, taken again whenever the piece is set or the masters are reloaded.
    const MipoSkillMast* activeSkillMast = nullptr;
    const MipoSkillGrowthMast* activeSkillGrowthMast = nullptr;

    // Sets the values and takes the skill rows of the piece; throws std::out_of_range for a piece without a master.
    void set(int level, int skillLevel, int myMipoIndex, bool boostTargetFlag, int addLimitLevel, int addScore);
    void refreshMasters();
    // baseScore + growthScore x (level - 1) + addScore; throws std::out_of_range without a master.
    int getMipoScore(int atLevel) const;
};

// The companion slots; they point into the owned pieces and own nothing.
class MyMipoData {
public:
    static constexpr int SLOT_NUM = 3;

    void clear() { slots.fill(nullptr); }
    // The pieces from slot 0 on, up to the first empty slot.
    std::vector<int> getMyMipoIdList() const;

    std::array<PlayerMipoData*, SLOT_NUM> slots{};
};

// One saved formation: the pieces of slots 0 to 2 (0 for empty) and its room background.
class MipoDeckData {
public:
    MipoDeckData() = default;
    MipoDeckData(int deckId, int backgroundMipoId, int id0, int id1, int id2) {
        set(deckId, backgroundMipoId, id0, id1, id2);
    }
    virtual int getBackgroundMipoId() const { return backgroundMipoId; }
    virtual ~MipoDeckData() = default;

    void clear() { set(0, 0, 0, 0, 0); }
    void set(int newDeckId, int newBackgroundMipoId, int id0, int id1, int id2) {
        deckId = newDeckId;
        backgroundMipoId = newBackgroundMipoId;
        mipoIdList = {id0, id1, id2};
    }
    void set(const MipoDeckData* other) { *this = *other; }

    int deckId = 0;
    int backgroundMipoId = 0;
    std::array<int, 3> mipoIdList{};
};

// One owned room background; 0 is the default room.
class MipoBackgroundData {
public:
    MipoBackgroundData() = default;
    MipoBackgroundData(int id, bool setFlag, int64_t date) { set(id, setFlag, date); }
    virtual int getMipoId() const { return mipoId; }
    virtual void setMipoId(int id) { mipoId = id; }
    virtual bool getDeckSetFlag() const { return deckSetFlag; }
    virtual int64_t getGetDate() const { return getDate; }
    virtual ~MipoBackgroundData() = default;

    void clear() { set(0, false, 0); }
    void set(int id, bool setFlag, int64_t date) {
        mipoId = id;
        deckSetFlag = setFlag;
        getDate = date;
    }
    void set(const MipoBackgroundData* other) { *this = *other; }

    int mipoId = 0;
    bool deckSetFlag = false;
    int64_t getDate = 0;
};
