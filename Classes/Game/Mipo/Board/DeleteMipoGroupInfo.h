// The deletion records of one move: the groups of every effect, level by level (the tapped or listed
// occupants first, then the special pieces each level sets off), kept alive while they are deleted.
#pragma once

#include <functional>
#include <memory>
#include <vector>

class MipoBoss;
class MipoCell;
class MipoCountMap;
class MipoGroup;

// One entry of a deletion level: the cell whose occupant sets the area off, and the area.
struct MipoGroupInfo {
    MipoCell* cell = nullptr;
    MipoGroup* group = nullptr;
};

class DeleteMipoGroupInfo {
public:
    using Level = std::vector<MipoGroupInfo>;

    DeleteMipoGroupInfo() = default;
    DeleteMipoGroupInfo(const DeleteMipoGroupInfo&) = delete;
    DeleteMipoGroupInfo& operator=(const DeleteMipoGroupInfo&) = delete;
    ~DeleteMipoGroupInfo();

    // Appends to `level` when it exists, else to one new level at the end; retains the group.
    void add(MipoCell* cell, MipoGroup* group, int level);
    Level* getMipoGroupInfo(int index);
    int getLevelCount() const { return static_cast<int>(levels.size()); }
    int getMipoGroupCount() const;
    bool contains(MipoCell* cell) const;
    void forEachCell(const std::function<void(MipoCell*)>& fn) const;
    void forEachGroup(const std::function<void(MipoGroup*)>& fn) const;
    void forEachGroup(const std::function<void(MipoGroup*, MipoCell*)>& fn) const;
    void onDeletedHandler();
    void setOnDeletedCallback(std::function<void()> fn) { onDeletedCallback = std::move(fn); }
    int getDeletedCount() const { return deletedCount; }
    void clear();

private:
    std::vector<std::unique_ptr<Level>> levels;
    std::vector<MipoGroup*> retainedGroups;
    int deletedCount = 0;
    std::function<void()> onDeletedCallback;
};

class DeleteMipoGroupInfoManager {
public:
    DeleteMipoGroupInfoManager();
    DeleteMipoGroupInfoManager(const DeleteMipoGroupInfoManager&) = delete;
    DeleteMipoGroupInfoManager& operator=(const DeleteMipoGroupInfoManager&) = delete;

    virtual bool getIsClearBonus() const { return isClearBonus; }
    virtual void setIsClearBonus(bool v) { isClearBonus = v; }
    virtual MipoBoss* getDamagedBoss() const { return damagedBoss; }
    virtual void setDamagedBoss(MipoBoss* b) { damagedBoss = b; }
    virtual bool getScoreValid() const { return scoreValid; }
    virtual void setScoreValid(bool v) { scoreValid = v; }
    virtual int getGimmickScore() const { return gimmickScore; }
    virtual void setGimmickScore(int v) { gimmickScore = v; }
    virtual ~DeleteMipoGroupInfoManager() = default;

    void clear();
    void add(MipoCell* cell, MipoGroup* group, int level) { mainInfo.add(cell, group, level); }
    // A further deletion of the move; null when `fill` left it without levels.
    DeleteMipoGroupInfo* addDeleteMipoGroupInfo(const std::function<void(DeleteMipoGroupInfo*)>& fill);
    bool contains(MipoCell* cell) const;
    void forEachCell(const std::function<void(MipoCell*)>& fn) const;
    void forEachGroup(const std::function<void(MipoGroup*)>& fn) const;
    void forEachGroup(const std::function<void(MipoGroup*, MipoCell*)>& fn) const;
    void aggregate(MipoCountMap* map, bool allowTriggerSpecial) const;
    bool checkHitBoss(MipoBoss* boss) const;

    DeleteMipoGroupInfo& getMainInfo() { return mainInfo; }
    const std::vector<std::unique_ptr<DeleteMipoGroupInfo>>& getExtraInfos() const { return extraInfos; }

private:
    DeleteMipoGroupInfo mainInfo;
    std::vector<std::unique_ptr<DeleteMipoGroupInfo>> extraInfos;
    bool isClearBonus = false;
    MipoBoss* damagedBoss = nullptr;
    bool scoreValid = false;
    int gimmickScore = 50;
};
