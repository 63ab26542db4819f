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

// The map a play was started from: each kind's result closes only its own plays.
enum class PlayKind : int { Normal = 0, Event = 1, Fest = 2, Dojo = 3, Trial = 4 };

// Files a play just started as one of an event's, the fest's (with its term), the dojo's or the trial's.
void markPlay(Call& call, int64_t playSeq, PlayKind kind, const std::string& eventId, int term = 0);
PlayKind kindOfPlay(Call& call, int64_t playSeq);
// The fest term a play was filed under; 0 for a play of no fest term.
int termOfPlay(Call& call, int64_t playSeq);

// Reads a result, refuses it unless it belongs to the player's open play of the kind, matches its digest and
// earns its stars on the kind's stage (an event stage of the event's own map, else a normal one), and finishes
// the play.
CheckedResult checkResult(Call& call, const ResultNames& names, PlayKind kind);

// The playing player's active skill gauge after a result.
void storeSkillPoint(Call& call, int skillPoint);

// A skill used, the garden material dropped and a puzzle item used during the open play of that sequence.
void useSkillIn(Call& call, int64_t playSeq);
void dropMaterialIn(Call& call, int64_t playSeq);
void useCommodityIn(Call& call, int64_t playSeq);

// The continues bought for a play so far, and one more bought, with the moves it gives on top of the stage's.
int continuesOf(Call& call, int64_t playSeq);
void addContinue(Call& call, int64_t playSeq, int moves);

// Buys a commodity during the play of that sequence (or outside any play), as "/commodity/buyCommodity" does.
void buyForPlay(Call& call, int64_t playSeq);

}  // namespace localserver
