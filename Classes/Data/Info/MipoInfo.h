// The piece store. Its master side: the pieces, their skills and skill growth lines, the level-up costs and the
// guide character's letters.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Data/Mast/MastTable.h"
#include "Data/Mast/MipoLevelupCostMast.h"
#include "Data/Mast/MipoMast.h"
#include "Data/Mast/MipoSkillGrowthMast.h"
#include "Data/Mast/MipoSkillMast.h"
#include "Data/Mast/MipogamiLetterTextMast.h"

class MipoInfo {
public:
    // Placeholders of a skill note.
    static inline const std::string FIELD_EFFECT_VAL = "effect_val";
    static inline const std::string FIELD_EFFECT_VAL2 = "effect_val2";
    static inline const std::string FIELD_PROBABILITY = "probability";
    // Placeholder to (start, length) of the text that replaced it, so that screens can colour the numbers.
    using NotePositions = std::map<std::string, std::pair<int, int>>;

    static MipoInfo* getInstance();
    MipoInfo() = default;
    MipoInfo(const MipoInfo&) = delete;
    MipoInfo& operator=(const MipoInfo&) = delete;

    void clearAllMaster();
    void AddMipoMastFromJson(const rapidjson::Value& json);
    void AddMipoSkillMastFromJson(const rapidjson::Value& json);
    void AddMipoLevelupCostMastFromJson(const rapidjson::Value& json);
    void AddMipoSkillGrowthMastFromJson(const rapidjson::Value& json);
    void AddMipogamiLetterTextMastFromJson(const rapidjson::Value& json);
    // A piece drawn after another takes over that piece's production name and profile where its own are empty.
    void initOriginalMipoTextMast();

    MipoMast* getMipoMast(int mipoId) const { return mipoMastMap.find(mipoId); }
    // From deliverDate on, that moment included; never for an unknown piece.
    bool isDelivered(int mipoId) const;
    // 1 for an unknown piece and for a formationId of 0 or less.
    int getFormationId(int mipoId) const;
    // Every piece by dispOrder.
    std::vector<MipoMast*> getMipoMastVec() const;
    // The piece's skill, null when the skill has no row; throws std::out_of_range for an unknown piece.
    MipoSkillMast* getMipoActiveSkillMast(int mipoId) const;
    MipoSkillMast* getMipoMapSkillMast(int mipoId) const;
    // 0 for a skill without a row.
    int getActiveSkillType(int skillId) const;
    // The row of the line in effect at a skill level: the highest requiredLevel not above it.
    MipoSkillGrowthMast* getMipoSkillGrowthMast(int skillGrowthId, int skillLevel) const;
    MipoSkillGrowthMast* getNextLevelSkillGrowthMast(const MipoSkillGrowthMast* row) const;
    MipoSkillGrowthMast* getPrevLevelSkillGrowthMast(const MipoSkillGrowthMast* row) const;
    // The first cost row of the piece's grade for that level; null when the piece, grade or level has none.
    MipoLevelupCostMast* getMipoLevelupCostMast(int mipoId, int level) const;

    // A skill's note with the values of a growth row filled in, each placeholder at its first occurrence.
    static std::string convertSkillNote(int skillId, int skillGrowthId, int level);
    static std::string convertSkillNote(const MipoSkillMast* skill, const MipoSkillGrowthMast* growth,
                                        NotePositions* positions);
    // 1 when the skill's type needs a target picked on the board, else 0.
    int getNumSkillTarget(int skillId) const;

    mast::SingleTable<&MipoMast::mipoId> mipoMastMap;
    mast::SingleTable<&MipoSkillMast::skillId> mipoSkillMastMap;
    mast::ListTable<&MipoLevelupCostMast::mipoGrade> mipoLevelupCostMastMap;
    mast::ListTable<&MipoSkillGrowthMast::skillGrowthId> mipoSkillGrowthMastMap;
    mast::SingleTable<&MipogamiLetterTextMast::mipogamiLetterId> mipogamiLetterTextMastMap;

private:
    MipoSkillGrowthMast* findLevelInLine(const MipoSkillGrowthMast* row, long long level) const;
};
