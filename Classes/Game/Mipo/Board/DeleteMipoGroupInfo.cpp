// Building and walking the deletion records of a move.
#include "Game/Mipo/Board/DeleteMipoGroupInfo.h"

#include "Game/Mipo/Board/MipoGroup.h"

// Records which groups a move deletes, arranged in levels, and holds a reference to each group
// until the record is cleared. DeleteMipoGroupInfoManager keeps one main record plus extra ones
// and runs its queries as walks over all of them, main first. The walks go by index and tolerate
// records that grow during a call. Deletions are counted through onDeletedHandler, which runs the
// callback once every entry has reported.
DeleteMipoGroupInfo::~DeleteMipoGroupInfo() {
    clear();
}

void DeleteMipoGroupInfo::add(MipoCell* cell, MipoGroup* group, int level) {
    // A level past the end opens exactly one new level.
    if (level < 0 || level >= static_cast<int>(levels.size())) {
        // With two levels present, both level 7 and level -1 end up at index 2.
        levels.push_back(std::make_unique<Level>());
        level = static_cast<int>(levels.size()) - 1;
    }
    levels[static_cast<size_t>(level)]->push_back(MipoGroupInfo{cell, group});
    // One reference is taken per entry, so a group added twice is retained twice and released
    // twice by clear.
    group->retain();
    retainedGroups.push_back(group);
}

DeleteMipoGroupInfo::Level* DeleteMipoGroupInfo::getMipoGroupInfo(int index) {
    if (index < 0 || index >= static_cast<int>(levels.size())) return nullptr;
    return levels[static_cast<size_t>(index)].get();
}

// Counts entries, not distinct groups; onDeletedHandler relies on this number.
int DeleteMipoGroupInfo::getMipoGroupCount() const {
    int count = 0;
    for (const auto& level : levels) count += static_cast<int>(level->size());
    return count;
}

bool DeleteMipoGroupInfo::contains(MipoCell* cell) const {
    for (const auto& level : levels) {
        for (const MipoGroupInfo& entry : *level) {
            // Membership is decided by the group's cells, not by the cell stored in the entry.
            if (entry.group->contains(cell)) return true;
        }
    }
    return false;
}

void DeleteMipoGroupInfo::forEachGroup(const std::function<void(MipoGroup*, MipoCell*)>& fn) const {
    // The walk reads the sizes again after every call: a call may add entries or clear the info.
    for (size_t l = 0; l < levels.size(); ++l) {
        for (size_t e = 0; l < levels.size() && e < levels[l]->size(); ++e) {
            // Copied because an add during the call may reallocate the level's storage.
            const MipoGroupInfo entry = (*levels[l])[e];
            fn(entry.group, entry.cell);
        }
    }
}

void DeleteMipoGroupInfo::forEachGroup(const std::function<void(MipoGroup*)>& fn) const {
    forEachGroup([&](MipoGroup* group, MipoCell*) { fn(group); });
}

void DeleteMipoGroupInfo::forEachCell(const std::function<void(MipoCell*)>& fn) const {
    forEachGroup([&](MipoGroup* group) {
        // A call may add to or clear the info, so the walk keeps its own copy of the group's cells.
        // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
        const std::vector<MipoCell*> cells = group->getCells();
        for (MipoCell* cell : cells) fn(cell);
    });
}

void DeleteMipoGroupInfo::onDeletedHandler() {
    deletedCount += 1;
    // With three entries, the third report runs the callback.
    if (deletedCount >= getMipoGroupCount() && onDeletedCallback) {
        // The local copy stays valid even if the callback replaces onDeletedCallback or destroys
        // this info.
        std::function<void()> done = onDeletedCallback;
        done();
    }
}

void DeleteMipoGroupInfo::clear() {
    // The entries go before the groups are released, so none is left pointing at a freed group.
    levels.clear();
    std::vector<MipoGroup*> groups;
    // The list is emptied by the swap first, so a release that leads back here finds nothing to
    // release twice.
    groups.swap(retainedGroups);
    for (MipoGroup* group : groups) group->release();
    deletedCount = 0;
}

// --- The move's records ---------------------------------------------------------------------------------------

DeleteMipoGroupInfoManager::DeleteMipoGroupInfoManager() {
    // Construction and reuse share one routine, so a new manager and a cleared one start from the
    // same values.
    clear();
}

void DeleteMipoGroupInfoManager::clear() {
    mainInfo.clear();
    extraInfos.clear();
    isClearBonus = false;
    damagedBoss = nullptr;
    scoreValid = false;
    gimmickScore = 50;
}

DeleteMipoGroupInfo* DeleteMipoGroupInfoManager::addDeleteMipoGroupInfo(
    const std::function<void(DeleteMipoGroupInfo*)>& fill) {
    auto info = std::make_unique<DeleteMipoGroupInfo>();
    // The info is filled before it joins extraInfos, so a walk in progress sees it only when
    // complete. If nothing was added it is discarded and the caller gets null.
    fill(info.get());
    if (info->getLevelCount() == 0) return nullptr;
    extraInfos.push_back(std::move(info));
    // The manager keeps ownership. The pointer survives further additions, because the vector
    // holds unique pointers, but not a clear.
    return extraInfos.back().get();
}

bool DeleteMipoGroupInfoManager::contains(MipoCell* cell) const {
    if (mainInfo.contains(cell)) return true;
    for (const auto& info : extraInfos) {
        if (info->contains(cell)) return true;
    }
    return false;
}

void DeleteMipoGroupInfoManager::forEachGroup(const std::function<void(MipoGroup*, MipoCell*)>& fn) const {
    mainInfo.forEachGroup(fn);
    // Infos added during the walk are walked too.
    for (size_t k = 0; k < extraInfos.size(); ++k) extraInfos[k]->forEachGroup(fn);
}

void DeleteMipoGroupInfoManager::forEachGroup(const std::function<void(MipoGroup*)>& fn) const {
    forEachGroup([&](MipoGroup* group, MipoCell*) { fn(group); });
}

void DeleteMipoGroupInfoManager::forEachCell(const std::function<void(MipoCell*)>& fn) const {
    mainInfo.forEachCell(fn);
    for (size_t k = 0; k < extraInfos.size(); ++k) extraInfos[k]->forEachCell(fn);
}

void DeleteMipoGroupInfoManager::aggregate(MipoCountMap* map, bool allowTriggerSpecial) const {
    // Each group is passed with its own trigger cell, and all add to the same map.
    forEachGroup(
        [&](MipoGroup* group, MipoCell* trigger) { group->aggregateToMap(map, trigger, allowTriggerSpecial); });
}

bool DeleteMipoGroupInfoManager::checkHitBoss(MipoBoss* boss) const {
    bool hit = false;
    // After the first hit the walk goes on, but the remaining groups are no longer asked.
    forEachGroup([&](MipoGroup* group) { hit = hit || group->checkHitBoss(boss); });
    return hit;
}
