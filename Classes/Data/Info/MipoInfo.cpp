// The piece store: the piece masters read in, whether a piece's delivery date has come, skills and their growth
// lines, level-up costs, and the skill notes filled in with a level's values.
#include "Data/Info/MipoInfo.h"

#include <algorithm>

#include "Core/GameManager.h"
#include "Core/Printed.h"

// Five master tables are filled from JSON, and the other methods read them. The piece row leads to
// the rest: it names its skills, and its grade selects the level-up costs. A growth line is
// entered by skill level and then walked by the rows' own level numbers. Skill notes are built
// last, from a skill row and the growth row in force. initOriginalMipoTextMast must run after the
// piece masters are read, because it copies texts between their rows.
MipoInfo* MipoInfo::getInstance() {
    return GameManager::getInstance()->getMipoInfo();
}

// Row pointers handed out earlier must not be used after this, as the tables own the rows.
void MipoInfo::clearAllMaster() {
    mipoMastMap.clear();
    mipoSkillMastMap.clear();
    mipoLevelupCostMastMap.clear();
    mipoSkillGrowthMastMap.clear();
    mipogamiLetterTextMastMap.clear();
}

void MipoInfo::AddMipoMastFromJson(const rapidjson::Value& json) {
    MipoMast::make(json, mipoMastMap.filer());
}

void MipoInfo::AddMipoSkillMastFromJson(const rapidjson::Value& json) {
    MipoSkillMast::make(json, mipoSkillMastMap.filer());
}

void MipoInfo::AddMipoLevelupCostMastFromJson(const rapidjson::Value& json) {
    MipoLevelupCostMast::make(json, mipoLevelupCostMastMap.filer());
}

void MipoInfo::AddMipoSkillGrowthMastFromJson(const rapidjson::Value& json) {
    MipoSkillGrowthMast::make(json, mipoSkillGrowthMastMap.filer());
}

void MipoInfo::AddMipogamiLetterTextMastFromJson(const rapidjson::Value& json) {
    MipogamiLetterTextMast::make(json, mipogamiLetterTextMastMap.filer());
}

// A piece that points to an original borrows the texts it lacks from it. Its own non-empty texts
// win, so running this twice changes nothing more.
void MipoInfo::initOriginalMipoTextMast() {
    for (const auto& [id, mipo] : mipoMastMap) {
        if (mipo->originalMipoId == 0) continue;
        const MipoMast* original = mipoMastMap.find(mipo->originalMipoId);
        if (original == nullptr) continue;
        if (mipo->productionName.empty()) mipo->productionName = original->productionName;
        if (mipo->originalProfile.empty()) mipo->originalProfile = original->originalProfile;
    }
}

bool MipoInfo::isDelivered(int mipoId) const {
    const MipoMast* mipo = mipoMastMap.find(mipoId);
    // The moment of delivery itself counts as delivered. deliverDate is compared directly with the
    // clock, so it has to be in milliseconds too.
    return mipo != nullptr && GameManager::getInstance()->getRealCurrentTimeInMillisec() >= mipo->deliverDate;
}

int MipoInfo::getFormationId(int mipoId) const {
    const MipoMast* mipo = mipoMastMap.find(mipoId);
    // Formation 1 is the fallback for an unknown piece and for an id of 0 or below.
    return mipo == nullptr || mipo->formationId <= 0 ? 1 : mipo->formationId;
}

std::vector<MipoMast*> MipoInfo::getMipoMastVec() const {
    std::vector<MipoMast*> list;
    for (const auto& [id, mipo] : mipoMastMap) list.push_back(mipo.get());
    // The stable sort keeps pieces with equal dispOrder in table order, so the list does not
    // shuffle between calls.
    std::stable_sort(list.begin(), list.end(), [](auto* a, auto* b) { return a->dispOrder < b->dispOrder; });
    return list;
}

MipoSkillMast* MipoInfo::getMipoActiveSkillMast(int mipoId) const {
    // An unknown piece throws from at(), while a piece whose skill id has no row gives null;
    // callers must allow for both.
    return mipoSkillMastMap.find(mipoMastMap.at(mipoId).activeSkillId);
}

MipoSkillMast* MipoInfo::getMipoMapSkillMast(int mipoId) const {
    return mipoSkillMastMap.find(mipoMastMap.at(mipoId).mapSkillId);
}

int MipoInfo::getActiveSkillType(int skillId) const {
    const MipoSkillMast* skill = mipoSkillMastMap.find(skillId);
    return skill == nullptr ? 0 : skill->type;
}

// Picks the row with the highest requiredLevel that skillLevel reaches, whatever the row order.
// With rows requiring 1, 5 and 10, level 7 gets the row for 5 and level 0 gets null.
MipoSkillGrowthMast* MipoInfo::getMipoSkillGrowthMast(int skillGrowthId, int skillLevel) const {
    MipoSkillGrowthMast* best = nullptr;
    for (const auto& row : mipoSkillGrowthMastMap.get(skillGrowthId)) {
        if (row->requiredLevel <= skillLevel && (best == nullptr || row->requiredLevel > best->requiredLevel)) {
            best = row.get();
        }
    }
    return best;
}

MipoSkillGrowthMast* MipoInfo::findLevelInLine(const MipoSkillGrowthMast* row, long long level) const {
    if (row == nullptr) return nullptr;
    // The level must match exactly, so a gap in the line or either end of it gives null.
    return mipoSkillGrowthMastMap.findFirst(row->skillGrowthId,
                                            [level](const MipoSkillGrowthMast& other) { return other.level == level; });
}

MipoSkillGrowthMast* MipoInfo::getNextLevelSkillGrowthMast(const MipoSkillGrowthMast* row) const {
    // 1LL widens the sum, so a level at the int limit does not overflow but simply finds no next
    // row.
    return row == nullptr ? nullptr : findLevelInLine(row, row->level + 1LL);
}

MipoSkillGrowthMast* MipoInfo::getPrevLevelSkillGrowthMast(const MipoSkillGrowthMast* row) const {
    return row == nullptr ? nullptr : findLevelInLine(row, row->level - 1LL);
}

MipoLevelupCostMast* MipoInfo::getMipoLevelupCostMast(int mipoId, int level) const {
    const MipoMast* mipo = mipoMastMap.find(mipoId);
    if (mipo == nullptr) return nullptr;
    // Costs are keyed by grade, so pieces of the same grade share one cost line.
    return mipoLevelupCostMastMap.findFirst(mipo->mipoGrade,
                                            [level](const MipoLevelupCostMast& row) { return row.level == level; });
}

namespace {

// One decimal when the tenths digit shows, else a whole number: 1.5, 2 (for 2.04), 3.0 (for 2.96).
std::string formatSkillValue(float value) {
    std::string text;
    // The tenths digit is cut, not rounded, for this test: 2.04 gives 20 and prints whole, while
    // 2.96 gives 29 and is then rounded by the format to 3.0.
    if (static_cast<long long>(value * 10) % 10 != 0)
        text = printed("%0.1f", value);
    else
        text = printed("%d", static_cast<int>(value));
    return text;
}

void replaceFirst(std::string& note, const std::string& field, const std::string& value,
                  MipoInfo::NotePositions* positions) {
    const size_t at = note.find(field);
    if (at == std::string::npos) return;
    note.replace(at, field.size(), value);
    if (!positions) return;
    // Negative when the value is shorter than the field: a 10-character field replaced by 2
    // characters moves later spans back by 8.
    const int shift = static_cast<int>(value.size()) - static_cast<int>(field.size());
    // Fields are not filled in text order, so spans recorded further on must move to keep matching
    // the final note.
    for (auto& [name, span] : *positions)
        if (span.first > static_cast<int>(at)) span.first += shift;
    // An entry already present is kept, so callers should pass an empty map.
    positions->try_emplace(field, static_cast<int>(at), static_cast<int>(value.size()));
}

}  // namespace

std::string MipoInfo::convertSkillNote(const MipoSkillMast* skill, const MipoSkillGrowthMast* growth,
                                       NotePositions* positions) {
    // Works on a copy, leaving the master's note with its fields for the next level. Both rows
    // must be non-null here.
    std::string note = skill->note;
    replaceFirst(note, FIELD_PROBABILITY, std::to_string(growth->probability), positions);
    replaceFirst(note, FIELD_EFFECT_VAL2, formatSkillValue(growth->effectVal2), positions);
    replaceFirst(note, FIELD_EFFECT_VAL, formatSkillValue(growth->effectVal), positions);
    return note;
}

std::string MipoInfo::convertSkillNote(int skillId, int skillGrowthId, int level) {
    const MipoInfo* info = getInstance();
    const MipoSkillMast* skill = info->mipoSkillMastMap.find(skillId);
    // The level is the skill's level, matched against requiredLevel, not the growth row's own
    // level number.
    const MipoSkillGrowthMast* growth = info->getMipoSkillGrowthMast(skillGrowthId, level);
    // Callers pass existing rows; without them there is no note to fill.
    return skill && growth ? convertSkillNote(skill, growth, nullptr) : std::string();
}
