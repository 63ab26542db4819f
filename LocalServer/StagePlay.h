// What a play of every map kind shares: its start, which charges the clover and the pre-stage items, and the
// check of its result against the play that was started.
#pragma once

#include <cstdint>
#include <string>

#include "Protocol.h"

namespace localserver {

// Charges the start of a stage (a clover unless clovers are unlimited, and the items of "useCommodityIdList"),
// closes any play left open and opens a new one. Puts the answer members every start carries; the caller puts
// the play's sequence under its own name.
int64_t startPlay(Call& call, int stageId);

enum class PlayResult : int { Failed = 0, Cleared = 1, GaveUp = 2, Restarted = 3 };

struct CheckedResult {
    int64_t playSeq = 0;
    int stageId = 0;
    int cloverSpent = 0;
    int64_t score = 0;
    int star = 0;
    PlayResult type = PlayResult::Failed;
    int64_t skillCoin = 0;
    int64_t gimmickCoin = 0;
    int skillPoint = 0;
    bool cleared() const { return type == PlayResult::Cleared; }
};

// Names of the members a result names its play and stage by: the normal map's, or an event kind's.
struct ResultNames {
    const char* playSeq;
    const char* stageId;
    const char* tutorialId;
};

// Reads a result, refuses it unless it belongs to the player's open play of the kind (a dojo play or not),
// matches its digest and earns its stars, and finishes the play.
CheckedResult checkResult(Call& call, const ResultNames& names, bool dojo);

// The playing player's active skill gauge after a result.
void storeSkillPoint(Call& call, int skillPoint);

// A skill used, the garden material dropped and a puzzle item used during the open play of that sequence.
void useSkillIn(Call& call, int64_t playSeq);
void dropMaterialIn(Call& call, int64_t playSeq);
void useCommodityIn(Call& call, int64_t playSeq);

// Buys a commodity during the play of that sequence (or outside any play), as "/commodity/buyCommodity" does.
void buyForPlay(Call& call, int64_t playSeq);

}  // namespace localserver
