// The gacha store: the gacha masters read in, which gacha of a type is open, the line-ups built from the
// masters, the last draw's results, and the prize slots of box gachas with what remains in the box.
#include "Data/Info/GachaInfo.h"

#include <algorithm>

#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Data/Info/ConfigInfo.h"

// Turns the gacha masters into what is on offer now and keeps the player's draw results and box
// slots beside them. The open gacha of a type is worked out from the clock on each call, and both
// the validity check and the line-up building rest on that choice. Line-ups are copies of master
// rows, rebuilt as a whole and then announced by an event. Box slots are filed per box id, either
// from the masters with status 0 or with a status the caller passes, and the counts are taken from
// these slots.
GachaInfo* GachaInfo::getInstance() {
    return GameManager::getInstance()->getGachaInfo();
}

// Only the masters go; built line-ups, draw results and box slots stay until they are cleared or
// rebuilt themselves.
void GachaInfo::clearAllMaster() {
    gachaMastMap.clear();
    gachaLineupMastMap.clear();
    boxGachaBonusRewardMastMap.clear();
    boxGachaLineupMastMap.clear();
}

void GachaInfo::AddGachaMastFromJson(const rapidjson::Value& json) {
    GachaMast::make(json, gachaMastMap.filer());
}

void GachaInfo::AddGachaLineupMastFromJson(const rapidjson::Value& json) {
    GachaLineupMast::make(json, gachaLineupMastMap.filer());
}

void GachaInfo::AddBoxGachaBonusRewardMastFromJson(const rapidjson::Value& json) {
    BoxGachaBonusRewardMast::make(json, boxGachaBonusRewardMastMap.filer());
}

void GachaInfo::AddBoxGachaLineupMastFromJson(const rapidjson::Value& json) {
    BoxGachaLineupMast::make(json, boxGachaLineupMastMap.filer());
}

// Gives the open gacha of the type with the latest start, or -1 when none is open. If 3 started at
// 100, and 5 and 8 both at 200, then at 300 with all ends ahead the answer is 5: it beats 3, and 8
// only ties with it.
int GachaInfo::getActiveGachaID(int gachaType) const {
    const int64_t now = GameManager::getInstance()->getRealCurrentTimeInMillisec();
    const GachaMast* best = nullptr;
    for (const auto& [id, gacha] : gachaMastMap) {
        const bool active = gacha->beginDate < now && now < gacha->endDate;
        // Both bounds are exclusive, so a gacha is closed at the exact start and end instants. Id
        // 0 can't be chosen here, though isGachaValid accepts it. A start of 0 or less counts as
        // not open, even with the end still ahead.
        if (id == 0 || gacha->gachaType != gachaType || !active || gacha->beginDate <= 0) continue;
        // Ascending ids, so a later row wins only with a strictly later start.
        if (best == nullptr || gacha->beginDate > best->beginDate) best = gacha.get();
    }
    return best == nullptr ? -1 : best->gachaId;
}

// Reads the masters, not the player's slots, so the answer doesn't depend on what has been drawn.
int GachaInfo::getMipoIdFromOrder(int gachaId, int order) const {
    const BoxGachaLineupMast* slot =
        boxGachaLineupMastMap.findFirst(gachaId, [order](const BoxGachaLineupMast& row) { return row.order == order; });
    return slot == nullptr ? -1 : slot->mipoId;
}

void GachaLineupData::set(int id, const std::vector<GachaLineupMast*>& rows) {
    gachaId = id;
    lineup.clear();
    for (const GachaLineupMast* row : rows) {
        auto copy = std::make_unique<GachaLineupMast>();
        copy->set(row->gachaId, row->mipoId, row->outOfLineupDate, row->weight, row->badgeFlg, row->rate);
        lineup.push_back(std::move(copy));
    }
    // Rows of pieces 7 and 3 without a badge and 9 with badge flag 1 come out as 9, 3, 7.
    std::stable_sort(lineup.begin(), lineup.end(), [](const auto& a, const auto& b) {
        return a->badgeFlg != b->badgeFlg ? a->badgeFlg > b->badgeFlg : a->mipoId < b->mipoId;
    });
}

bool GachaInfo::isGachaActive(const GachaMast* mast) const {
    const int64_t now = GameManager::getInstance()->getRealCurrentTimeInMillisec();
    return mast != nullptr && mast->beginDate < now && now < mast->endDate;
}

bool GachaInfo::isGachaValid(int gachaId) const {
    // Accepted before the lookup, so id 0 needs no master row.
    if (gachaId == 0) return true;
    const GachaMast* gacha = gachaMastMap.find(gachaId);
    // The active check comes first because it also turns away a null row, which the type lookup
    // would dereference. Being open is not enough: a gacha overtaken by a later start of its type
    // is not valid.
    return isGachaActive(gacha) && getActiveGachaID(gacha->gachaType) == gachaId;
}

// Appends without looking for an entry of the same id, so a full rebuild has to clear the list
// first.
void GachaInfo::addGachaLineup(int gachaId, const std::vector<GachaLineupMast*>& rows) {
    gachaLineupList.emplace_back(std::make_unique<GachaLineupData>())->set(gachaId, rows);
}

void GachaInfo::makeGachaLineupFromMasters() {
    clearGachaLineupList();
    for (EGachaType machine : {EGachaType::MIPOGAMI, EGachaType::POBBIN}) {
        const int gachaId = getActiveGachaID(static_cast<int>(machine));
        std::vector<GachaLineupMast*> rows;
        for (const auto& row : gachaLineupMastMap.get(gachaId)) rows.push_back(row.get());
        // A machine with no rows gets no entry, so the list can hold two line-ups, one or none;
        // find one by its gachaId, not by position.
        if (!rows.empty()) addGachaLineup(gachaId, rows);
    }
    // Sent once the list is complete, and also when it ended up empty.
    EventManager::dispatch(GameEvent::UPDATE_GACHA_LINEUP);
}

int GachaInfo::getGachaType(int mipoId) {
    // Unless the switch is on, each call rebuilds the list and sends the update event, so line-up
    // pointers held from before are dead afterwards. A handler of that event must not call this
    // method, or the two would call each other without end.
    if (!ConfigInfo::getInstance()->checkConfigON(ConfigInfo::GACHA_RATE_ADMIN_CHANGE)) makeGachaLineupFromMasters();
    for (const auto& lineup : gachaLineupList) {
        const auto row = std::find_if(lineup->lineup.begin(), lineup->lineup.end(),
                                      [mipoId](const auto& r) { return r->mipoId == mipoId; });
        if (row == lineup->lineup.end()) continue;
        switch (static_cast<EGachaType>(gachaMastMap.at((*row)->gachaId).gachaType)) {
            case EGachaType::MIPOGAMI:
                return static_cast<int>(EGachaType::POBBIN);
            case EGachaType::POBBIN:
                return static_cast<int>(EGachaType::MIPOGAMI);
            default:
                // Leaves only the switch; the search goes on with the next line-up.
                break;
        }
    }
    return static_cast<int>(EGachaType::NONE);
}

void GachaInfo::addGachaSerialData(int resultIndex, int myMipoIndex, int level, int mipoId, int skillLevel,
                                   bool boostTargetFlag) {
    gachaSerialDataList.emplace_back(std::make_unique<GachaSerialData>())
        ->set(resultIndex, myMipoIndex, level, mipoId, skillLevel, boostTargetFlag);
}

// Asking for an unknown box files an empty list for it, so the result is never null.
GachaInfo::BoxSlotList* GachaInfo::getBoxGachaDataList(int boxGachaId) {
    return &boxGachaDataMap[boxGachaId];
}

void GachaInfo::addBoxGachaData(int boxGachaId, int mipoId, int order, int status) {
    BoxSlotList& slots = boxGachaDataMap[boxGachaId];
    // The order is the key within a box. Piece 12 at order 4 followed by piece 15 at order 4
    // leaves one slot holding 15, so repeated data doesn't inflate the total.
    const auto last =
        std::find_if(slots.rbegin(), slots.rend(), [order](const auto& s) { return s->getOrder() == order; });
    BoxGachaPlayerData* slot =
        last != slots.rend() ? last->get() : slots.emplace_back(std::make_unique<BoxGachaPlayerData>()).get();
    slot->set(mipoId, order, status);
}

BoxGachaPlayerData* GachaInfo::getBoxGachaData(int boxGachaId, int order) const {
    const auto slots = boxGachaDataMap.find(boxGachaId);
    if (slots == boxGachaDataMap.end()) return nullptr;
    for (const auto& slot : slots->second)
        if (slot->getOrder() == order) return slot.get();
    return nullptr;
}

void GachaInfo::updateBoxGachaData(int boxGachaId, int mipoId, int order, int status) {
    // Order and piece must both match; otherwise nothing changes and the caller isn't told.
    for (const auto& slot : *getBoxGachaDataList(boxGachaId))
        if (slot->getOrder() == order && slot->getMipoId() == mipoId) slot->setStatus(status);
}

// Puts each slot listed in the masters back to status 0, drawn ones included.
void GachaInfo::makePlayBoxGacha(int boxGachaId) {
    for (const auto& row : boxGachaLineupMastMap.at(boxGachaId))
        addBoxGachaData(boxGachaId, row->mipoId, row->order, 0);
}

// Looks at the currently selected box. A box without slots gives false, just like one that is
// drawn out.
bool GachaInfo::isPlayBoxGacha() const {
    const auto slots = boxGachaDataMap.find(getBoxGachaId());
    return slots != boxGachaDataMap.end() &&
           std::any_of(slots->second.begin(), slots->second.end(), [](const auto& s) { return s->getStatus() == 0; });
}

void GachaInfo::getBoxGachaCount(int& remaining, int& total) const {
    const auto slots = boxGachaDataMap.find(getBoxGachaId());
    // Both outputs keep the caller's values when the box has no list, so set them beforehand. With
    // statuses 0, 1, 0 the results are 2 remaining of 3.
    if (slots == boxGachaDataMap.end()) return;
    total = static_cast<int>(slots->second.size());
    remaining = static_cast<int>(
        std::count_if(slots->second.begin(), slots->second.end(), [](const auto& s) { return s->getStatus() == 0; }));
}
