// The rule book of the pieces' active skills: which skill types exist, which need a target picked on the board,
// whether a skill may be used in a stage, whether the board in its current state offers it anything to act on,
// and whether a tapped occupant is an acceptable target. It keeps no state of its own.
#pragma once

#include "Core/SkillType.h"

struct PlayerMipoData;
class MipoBase;
class MipoCell;
class MipoMatrix;

// Why a skill may not be used.
enum UnusableSkillError : int {
    SKILL_USABLE = 0,
    SKILL_NO_TYPE = 1,
    SKILL_BOSS_MISSION = 2,
    SKILL_NO_GIMMICK = 3,
};

class MipoSkillManager {
public:
    static MipoSkillManager* getInstance();
    virtual ~MipoSkillManager() = default;

    bool isSkillTypeExist(SkillType type) const;
    // 1 when the player must pick a target on the board, else 0.
    int getNumSkillTarget(SkillType type) const;

    // The core rule for a stage, a skill and whether the stage has a boss mission.
    bool isUsableActiveSkill(const int& stageId, const int& skillId, const bool& bossMission,
                             UnusableSkillError& error) const;
    // For the stage in play.
    bool isUsableActiveSkill(int skillId, UnusableSkillError& error) const;
    // For a stage about to be played.
    bool isUsableActiveSkill(int stageId, int skillId, UnusableSkillError& error) const;

    // Whether the board offers the owner's skill anything to act on.
    bool checkSkillUse(MipoMatrix* matrix, const PlayerMipoData* owner) const;
    // Whether the tapped occupant is an acceptable target of the owner's skill.
    bool checkSkillTarget(MipoMatrix* matrix, const MipoBase* target, const PlayerMipoData* owner) const;
    // The piece ids that the special-kind score-up skills 5 and 6 raise; false for every other type.
    bool isEqualSkillTargetMipoId(SkillType type, int mipoId) const;

private:
    MipoSkillManager() = default;
    static SkillType typeOf(const PlayerMipoData* owner);
};
