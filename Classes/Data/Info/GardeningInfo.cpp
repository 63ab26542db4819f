// The garden store: material colours, each piece's steps done, the material stock, whether a step can be done
// with what the player holds, and the room backgrounds owned with the one that is set.
#include "Data/Info/GardeningInfo.h"

#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Core/JsonUtil.h"
#include "Data/Info/MipoInfo.h"

// JSON answers replace the progress, stock and background tables whole, while the single-record
// methods change one entry at a time. Progress is a list of records per piece, and both the
// duplicate check and the step tests go through the same search of that list. Whether a piece can
// be gardened joins three sources: the tree id from the piece store, the tree rows and material
// groups of the masters, and the player's stock. Pointers handed out belong to the tables and die
// when a table is cleared.
GardeningInfo* GardeningInfo::getInstance() {
    return GameManager::getInstance()->getGardeningInfo();
}

// The slots are tried in order 1 to 4, and an unknown material or a colour outside 1 to 3 is
// passed over. Slots coloured 0, 3, 1 therefore give 3.
int GardeningInfo::getMaterialColor(const GardeningMaterialGroupMast* group) const {
    if (group == nullptr) return 0;
    for (int materialId :
         {group->useMaterialId1, group->useMaterialId2, group->useMaterialId3, group->useMaterialId4}) {
        const GardeningMaterialMast* material = gardeningMaterialMastMap.find(materialId);
        if (material != nullptr && material->materialColor >= 1 && material->materialColor <= 3) {
            return material->materialColor;
        }
    }
    return 0;
}

std::string GardeningInfo::getMaterialColorChar(const GardeningMaterialGroupMast* group) const {
    // The flowerbed's art names colour 2 "c" and colour 3 "b".
    static const char* const letters[] = {"", "a", "c", "b"};
    // The index stays within the four letters because getMaterialColor returns only 0 to 3; a new
    // colour needs its range check and this array widened together.
    return letters[getMaterialColor(group)];
}

GardeningTreeMast* GardeningInfo::getGardeningTreeMast(int gardeningTreeId, int lineNo, int stepNo) const {
    // at() throws for a tree without rows, so canGardening(mipoId) looks the tree up with find()
    // before coming here.
    for (const auto& row : gardeningTreeMastMap.at(gardeningTreeId))
        if (row->lineNo == lineNo && row->stepNo == stepNo) return row.get();
    return nullptr;
}

void GardeningInfo::addMipoGardeningData(const rapidjson::Value& json) {
    // Clearing first makes the new list the whole truth: a step that it does not name is no longer
    // done.
    clearMipoGardeningDataMap();
    JsonUtil::Every(json, "mipoGardeningList", [this](const rapidjson::Value& row) {
        addMipoGardeningData(JsonUtil::ExtractInt(row, "mipoId", 0), JsonUtil::ExtractInt(row, "lineNo", 0),
                             JsonUtil::ExtractInt(row, "stepNo", 0));
    });
}

void GardeningInfo::addMipoGardeningData(int mipoId, int lineNo, int stepNo) {
    if (isStepDone(mipoId, lineNo, stepNo)) return;
    // The index operator creates the piece's list with its first step, so a piece without progress
    // has no list at all.
    mipoGardeningDataMap[mipoId].push_back(std::make_unique<MipoGardeningData>(mipoId, lineNo, stepNo));
}

MipoGardeningData* GardeningInfo::getMipoGardeningData(int mipoId, int lineNo, int stepNo) const {
    const MipoGardeningList* list = getMipoGardeningDataList(mipoId);
    if (!list) return nullptr;
    for (const auto& record : *list)
        if (record->lineNo == lineNo && record->stepNo == stepNo) return record.get();
    return nullptr;
}

// Null means no step is recorded for the piece; callers must test for it before walking the list.
const GardeningInfo::MipoGardeningList* GardeningInfo::getMipoGardeningDataList(int mipoId) const {
    auto it = mipoGardeningDataMap.find(mipoId);
    return it == mipoGardeningDataMap.end() ? nullptr : &it->second;
}

void GardeningInfo::addGardeningMaterialData(const rapidjson::Value& json) {
    clearGardeningMaterialDataMap();
    JsonUtil::Every(json, "gardeningMaterialList", [this](const rapidjson::Value& row) {
        addGardeningMaterialData(JsonUtil::ExtractInt(row, "materialId", 0),
                                 JsonUtil::ExtractInt(row, "materialCount", 0));
    });
}

void GardeningInfo::addGardeningMaterialData(int materialId, int count) {
    // try_emplace leaves an existing entry alone: rows (5, 10) and then (5, 3) keep a count of 10.
    // To overwrite a count, use updateGardeningMaterialData.
    gardeningMaterialDataMap.try_emplace(materialId, std::make_unique<GardeningMaterialData>(materialId, count));
}

void GardeningInfo::updateGardeningMaterialData(int materialId, int count) {
    // For a new material the index operator inserts a null pointer, which must be filled before
    // the count is written through it.
    std::unique_ptr<GardeningMaterialData>& record = gardeningMaterialDataMap[materialId];
    if (!record) record = std::make_unique<GardeningMaterialData>(materialId, count);
    record->materialCount = count;
}

GardeningMaterialData* GardeningInfo::getGardeningMaterialData(int materialId) const {
    auto it = gardeningMaterialDataMap.find(materialId);
    return it == gardeningMaterialDataMap.end() ? nullptr : it->second.get();
}

int GardeningInfo::getGardeningMaterialCount(int materialId) const {
    const GardeningMaterialData* record = getGardeningMaterialData(materialId);
    // A material without a record counts as zero, so stock checks need no separate test for it.
    return record ? record->materialCount : 0;
}

bool GardeningInfo::canGardening(int mipoId) const {
    const MipoMast* piece = GameManager::getInstance()->getMipoInfo()->getMipoMast(mipoId);
    if (!piece) return false;
    // This test must stay ahead of the loops, since getGardeningTreeMast throws for a tree without
    // rows.
    const auto* tree = gardeningTreeMastMap.find(piece->gardeningTreeId);
    if (!tree) return false;
    for (int line = 1; line <= FLOWERBED_MAX_LINE; ++line) {
        for (int step = 1; step <= FLOWERBED_MAX_STEP; ++step) {
            const GardeningTreeMast* row = getGardeningTreeMast(piece->gardeningTreeId, line, step);
            // A missing row is skipped without ending the scan, as later lines may still hold an
            // open step.
            if (!row || isStepDone(mipoId, line, step)) continue;
            // A line opens from the first step of the line before; a step from the one before it.
            const bool opened = step > 1   ? isStepDone(mipoId, line, step - 1)
                                : line > 1 ? isStepDone(mipoId, line - 1, 1)
                                           : true;
            // An open step that lacks materials does not settle the answer; the search goes on to
            // the other open steps.
            if (opened && canGardening(row)) return true;
        }
    }
    return false;
}

bool GardeningInfo::canGardening(int mipoId, int lineNo, int stepNo) const {
    const MipoMast* piece = GameManager::getInstance()->getMipoInfo()->getMipoMast(mipoId);
    if (!piece) return false;
    // Only the stock is tested here, not whether the step before is done. A missing row arrives as
    // null and gives false.
    return canGardening(getGardeningTreeMast(piece->gardeningTreeId, lineNo, stepNo));
}

bool GardeningInfo::canGardening(const GardeningTreeMast* step) const {
    if (!step) return false;
    const GardeningMaterialGroupMast* group = getGardeningMaterialGroupMast(step->materialGroupId);
    if (!group) return false;
    // Every slot that names a material counts, wherever it stands among the four.
    const std::pair<int, int> slots[] = {{group->useMaterialId1, group->useAmount1},
                                         {group->useMaterialId2, group->useAmount2},
                                         {group->useMaterialId3, group->useAmount3},
                                         {group->useMaterialId4, group->useAmount4}};
    // With 3 of material 7 and 2 of material 9 needed, a stock of 5 and 1 fails on the second
    // slot. Slots with id 0 are ignored, so a group without materials costs nothing.
    for (const auto& [materialId, amount] : slots)
        if (materialId > 0 && getGardeningMaterialCount(materialId) < amount) return false;
    return true;
}

void GardeningInfo::addMipoBackgroundData(const rapidjson::Value& json) {
    clearMipoBackgroundDataMap();
    bool anySet = false;
    JsonUtil::Every(json, "mipoBackgroundList", [&](const rapidjson::Value& row) {
        const bool set = JsonUtil::ExtractInt(row, "deckSetFlag", 0) != 0;
        anySet = anySet || set;
        addMipoBackgroundData(JsonUtil::ExtractInt(row, "mipoId", 0), set, JsonUtil::ExtractInt64(row, "getDate", 0));
    });
    // Room 0 goes in last because its flag depends on all the rows: it is the set one only when no
    // row was. If the list already had a row for 0, try_emplace keeps that row.
    addMipoBackgroundData(0, !anySet, 0);
    // Sent after room 0 is in, so that listeners reading the table find it complete.
    EventManager::dispatch(GameEvent::UPDATE_BACKGROUND_DATA);
}

void GardeningInfo::addMipoBackgroundData(int mipoId, bool deckSetFlag, int64_t getDate) {
    mipoBackgroundDataMap.try_emplace(mipoId, std::make_unique<MipoBackgroundData>(mipoId, deckSetFlag, getDate));
}

void GardeningInfo::updateMipoBackgroundData(int mipoId, bool deckSetFlag, int64_t getDate) {
    std::unique_ptr<MipoBackgroundData>& record = mipoBackgroundDataMap[mipoId];
    // A room already owned keeps its first getDate; only its flag changes. Other rooms' flags are
    // untouched.
    if (!record)
        record = std::make_unique<MipoBackgroundData>(mipoId, deckSetFlag, getDate);
    else
        record->deckSetFlag = deckSetFlag;
}

MipoBackgroundData* GardeningInfo::getMipoBackgroundData(int mipoId) const {
    auto it = mipoBackgroundDataMap.find(mipoId);
    return it == mipoBackgroundDataMap.end() ? nullptr : it->second.get();
}

int GardeningInfo::getSettingBackgroundId() const {
    // The map runs in ascending id, so the lowest flagged id is returned, and 0, the default room,
    // when none is flagged.
    for (const auto& [id, record] : mipoBackgroundDataMap)
        if (record->deckSetFlag) return id;
    return 0;
}

void GardeningInfo::setSettingBackgroundId(int mipoId) {
    // One pass sets the chosen room and unsets the others. An id that is not owned unsets them
    // all, after which getSettingBackgroundId answers 0. No event is sent from here.
    for (auto& [id, record] : mipoBackgroundDataMap) record->deckSetFlag = id == mipoId;
}
