// What one deletion removed, counted by kind, and the score rules computed from those counts: the chain bonus
// of a tap, the bonus of a special piece's deletion and the move's delete log. The log goes to the server, so
// the arithmetic keeps its float, double and integer steps exactly.
#pragma once

#include <map>
#include <memory>

#include "Data/Info/GimmickInfo.h"

struct DeleteLogInMove;

// The scores of pieces as the player owns them.
class MipoScoreTable {
public:
    virtual ~MipoScoreTable() = default;
    // Base score + growth x (level - 1) + added score; 50 for a piece the player does not own.
    virtual int getMipoScoreWithoutScoreUp(int mipoId) const;
    // With the score-up of the player's and the fest's score-up pieces.
    virtual int getMipoScore(int mipoId) const;
    // getMipoScore multiplied by the effect of skillMipoId's score-up skill.
    virtual int getScoreUpSkillAppliedMipoScore(int mipoId, int skillMipoId) const;
    virtual bool isScoreUpMipoId(int mipoId) const;

    // The player's own table.
    static const MipoScoreTable& player();
};

class MipoCountMap {
public:
    using Counts = std::map<int, int>;
    using NestedCounts = std::map<int, std::map<int, int>>;

    explicit MipoCountMap(const MipoScoreTable& scores = MipoScoreTable::player()) : scores(&scores) {}

    static void add(Counts* map, int key) { (*map)[key] += 1; }
    static void add(NestedCounts* map, int key, int subKey) { (*map)[key][subKey] += 1; }
    static int anyCount(const NestedCounts& map);
    int gmkCount() const { return anyCount(gimmickCounts); }
    int drumCount() const { return anyCount(drumCounts); }
    // Normal pieces and gimmicks; special pieces do not count.
    int count() const;
    int getMaxMipoScoreWithoutScoreUp() const;
    float getAverageMipoScore() const;
    int calcBonusScoreNormal() const;
    int calcBonusScoreAtSuper() const;
    std::unique_ptr<DeleteLogInMove> makeDeleteLogInMove(GimmickId kind, int mipoId, int gimmickScore,
                                                         bool withScore) const;
    std::unique_ptr<DeleteLogInMove> makeDeleteLogInMove(GimmickId kind, int mipoId, int gimmickScore) const {
        return makeDeleteLogInMove(kind, mipoId, gimmickScore, true);
    }
    std::unique_ptr<DeleteLogInMove> makeDeleteLogWithoutScore(GimmickId kind, int mipoId) const {
        return makeDeleteLogInMove(kind, mipoId, 0, false);
    }

    // Normal pieces without a score-up skill, by piece id.
    Counts normalCounts;
    // Normal pieces with a score-up skill, by piece id and the piece whose skill it is.
    NestedCounts scoreUpCounts;
    // Gimmicks by the kind they report and their piece id.
    NestedCounts gimmickCounts;
    // Special pieces by kind and piece id.
    NestedCounts drumCounts;

private:
    const MipoScoreTable* scores;
};
