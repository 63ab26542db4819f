// How many pieces a piece's active skill asks the player to pick: the skill's type decides, as the board
// knows it.
#include "Data/Info/MipoInfo.h"
#include "Game/Mipo/Skill/MipoSkillManager.h"

int MipoInfo::getNumSkillTarget(int skillId) const {
    return MipoSkillManager::getInstance()->getNumSkillTarget(getActiveSkillType(skillId));
}
