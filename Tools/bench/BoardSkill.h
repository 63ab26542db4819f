// What the stage window does around a skill or an item, for a board that stands alone (the board tests and
// the scenario driver): the call of the board operation of each skill type, with the arguments the window
// passes, and the skill's cut-in played over the board with its cues handed on as the window hands them on.
#pragma once

#include <functional>
#include <string>

#include "Core/EventManager.h"
#include "Core/GameManager.h"
#include "Core/Printed.h"
#include "Data/Info/PlayerData.h"
#include "Engine/Anime/AnimeData.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Game/Mipo/Board/MipoCell.h"
#include "Game/Mipo/Board/MipoMatrix.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "UI/UiAnime.h"

namespace board_skill {

using Fn = std::function<void()>;

struct Use {
    int type = 0;
    int mipoId = 1;
    MipoCell* target = nullptr;
    int count = 3;
    bool success = true;
    int failureScore = 100;
};

// The board operation of the skill type, as the window's dispatch calls it; false for a type it does not know.
inline bool apply(MipoMatrix* b, const Use& u, const Fn& done) {
    MipoCell* t = u.target;
    switch (u.type) {
        case 1:
            b->applySkillBaseScoreUp(u.mipoId, done);
            return true;
        case 2:
            b->applySkillBaseScoreUpNeighbor(t, done);
            return true;
        case 3:
            b->applySkillBaseScoreUpOne(t, done);
            return true;
        case 4:
            b->applySkillBaseScoreUpAll(u.mipoId, done);
            return true;
        case 5:
        case 6:
            b->applySkillBaseScoreUpSpecialMipo(u.mipoId, u.type, done);
            return true;
        case 11:
            if (u.success)
                b->applySkillMoveUp(u.mipoId, done, u.count);
            else
                b->applySkillFailureScoreUp(u.mipoId, done, u.failureScore);
            return true;
        case 101:
            b->applySkillMoveFront(t, done, u.count);
            return true;
        case 102:
            b->applySkillMoveBack(t, done, u.count);
            return true;
        case 111:
            b->applySkillGatherMipo(t, done, u.count);
            return true;
        case 112:
            b->applySkillGatherMipoOther(t, done, u.count);
            return true;
        case 113:
            b->applySkillGatherMipoRandom(u.mipoId, done, u.count);
            return true;
        case 114:
            if (u.success)
                b->applySkillGatherMipoOther(t, done, u.count);
            else
                b->applySkillGatherRandomMipo(t, done, u.count);
            return true;
        case 201:
            b->applySkillChangeMostMipo(u.mipoId, done, u.count);
            return true;
        case 202:
            b->applySkillChangeChain(t, done, u.count);
            return true;
        case 203:
            b->applySkillIncrease(u.mipoId, done, u.count);
            return true;
        case 204:
            b->applySkillChangeChainRandom(u.mipoId, done, u.count);
            return true;
        case 211:
            b->applySkillChangeDrumOrCoin(t, done, u.success);
            return true;
        case 301:
            b->applySkillMoveAway(t, done, u.count);
            return true;
        case 302:
            b->applySkillMoveAwayNeighbor(t, done, u.count);
            return true;
        case 303:
            b->applySkillMoveAwayExcept(u.mipoId, done, u.count);
            return true;
        case 304:
            b->applySkillMoveAwayChain(t, done, u.count);
            return true;
        case 401:
            if (u.success)
                b->applySkillDeleteNeighborOne(t, done);
            else
                b->applySkillFailureScoreUp(u.mipoId, done, u.failureScore);
            return true;
        case 402:
            if (u.success)
                b->applySkillDeleteNeighborGimmickChocolate(t, done);
            else
                b->applySkillFailureScoreUp(u.mipoId, done, u.failureScore);
            return true;
        case 451:
            b->applySkillDeleteRandom(u.mipoId, t, done, u.count);
            return true;
        case 501:
            b->applySkillGetCoin(u.mipoId, done, u.count);
            return true;
        case 511:
            b->applySkillFillMipoFix(u.mipoId, done, u.count);
            return true;
        case 521:
            b->applySkillSpaceDropMipo(u.mipoId, done, u.count);
            return true;
        default:
            return false;
    }
}

// Master rows of pieces 1 to 28, each with its own skill (of type 1; the operations take the type from their
// caller) at an effect value of 2, as `,"MastX": [...]` for a stage's tables.
inline std::string pieceTables() {
    std::string mipo, skill, growth;
    for (int id = 1; id <= 28; ++id) {
        const std::string n = std::to_string(id);
        const std::string sep = id == 1 ? "" : ", ";
        mipo.append(sep).append(R"({"mipoId": )").append(n);
        mipo.append(R"(, "baseScore": 50, "growthScore": 2, "maxLv": 10, "activeSkillId": )").append(n);
        mipo.append(R"(, "activeSkillGrowthId": )").append(n).append("}");
        skill.append(sep).append(R"({"skillId": )").append(n).append(R"(, "type": 1})");
        growth.append(sep).append(R"({"skillGrowthId": )").append(n);
        growth.append(R"(, "level": 1, "requiredLevel": 1, "effectVal": 2.0, "probability": 100, "effectVal2": 1.0})");
    }
    return R"(, "MastMipo": [)" + mipo + R"(], "MastMipoSkill": [)" + skill + R"(], "MastMipoSkillGrowth": [)" +
           growth + "]";
}

// The player owns pieces 1 to 28 (after the tables of `pieceTables` are loaded), so that a piece marked by a
// score-up scores with its owner's effect value.
inline void ownPieces() {
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    for (int id = 1; id <= 28; ++id) player->addPlayerMipoData(id, 1, 1, -1, false, 0, 0);
}

// The shared skill project and those of the pieces 1 to 28, as the stage window loads them for its pieces;
// false when one cannot be loaded.
inline bool loadProjects() {
    if (engine::AnimeDataStore::getInstance().addData("ch/sk_common.ssbp").empty()) return false;
    for (int id = 1; id <= 28; ++id)
        if (engine::AnimeDataStore::getInstance().addData(printed("ch/sk_%04d.ssbp", id)).empty()) return false;
    return true;
}

// The skill cues of a cut-in key: only a key whose first rectangle value is 1, and only a non-zero cue type.
inline void forwardCue(const engine::AnimeUserData& data) {
    if (!data.hasRect || data.rect[0] != 1 || data.rect[1] == 0) return;
    EventManager::dispatchPlaySkillEffectEvent(data.rect[1], data.rect[2], data.rect[3]);
}

inline void endCue() {
    EventManager::dispatchPlaySkillEffectEvent(999, 0, 0);
}

// The piece's cut-in on a new player added to `parent`: its cues reach the board as they are met, and at its
// end the end cue, then `ended`; the player then goes. Null when the piece's project cannot be loaded.
inline UiAnime* playCutIn(engine::Node* parent, int mipoId, const Fn& ended) {
    const std::string key = printed("sk_%04d", mipoId);
    if (!loadProjects()) return nullptr;
    UiAnime* player = UiAnime::create(key);
    parent->addChild(player, 1000);
    player->setUserDataCallback(
        [](engine::AnimePlayer*, const engine::AnimeUserData& data, const std::string&) { forwardCue(data); });
    player->setEndCallback([ended](engine::AnimePlayer* p) {
        engine::RefPtr<engine::AnimePlayer> keep(p);
        endCue();
        if (ended) ended();
        p->removeFromParent();
    });
    player->play(key + "_item/anime_1", 1);
    return player;
}

}  // namespace board_skill
