// Expands the world description into the master tables and keeps the facts that requests are checked against.
#include "World.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "Players.h"
#include "WorldFiles.h"

namespace localserver {
namespace {

using Value = rapidjson::Value;
using Allocator = rapidjson::Document::AllocatorType;

// Checks that the member is there, not its type, so a caller's GetInt or GetString still presumes
// the right kind of value. The reference points into the object and lives no longer than it does.
const Value& need(const Value& object, const char* name) {
    auto it = object.FindMember(name);
    if (it == object.MemberEnd()) throw std::runtime_error(std::string("world: missing ") + name);
    return it->value;
}

// A list shorter than its area repeats from the start: with three entries, index 4 reads entry 1.
// The array must hold at least one entry, since the index is taken modulo its size.
int intAt(const Value& array, rapidjson::SizeType index) {
    return array[index % array.Size()].GetInt();
}

// Builds one row object from name/value pairs; values are ints unless given as strings.
struct Row {
    // Names and strings are copied into this allocator, so it has to belong to the document that
    // ends up holding the row.
    Allocator& a;
    Value v{rapidjson::kObjectType};
    // Returns the row itself so that calls chain and the chain's .v is an lvalue, which PushBack
    // needs because it moves the value out. A number that fits an int can still be read back with
    // GetInt, as copyRows does later.
    Row& set(const char* name, int64_t value) {
        v.AddMember(Value(name, a), Value(value), a);
        return *this;
    }
    Row& set(const char* name, const std::string& value) {
        v.AddMember(Value(name, a), Value(value.c_str(), a), a);
        return *this;
    }
};

// Finds the table or adds an empty one. A table of the same name from the tables text is kept, and
// generated rows go after its own. The returned reference holds until another member is added to
// master.
Value& table(Value& master, const char* name, Allocator& a) {
    auto it = master.FindMember(name);
    if (it != master.MemberEnd()) return it->value;
    master.AddMember(Value(name, a), Value(rapidjson::kArrayType), a);
    return master[name];
}

// The sample area event's map and the normal stages its stages are copied from.
constexpr int EVENT_MAP_ID = 101;
// Event stage i copies normal stage EVENT_STAGE_FROM + i - 1, so event stages 1 to 6 come from
// stages 2 to 7. A source stage that does not exist yields no event stage.
constexpr int EVENT_STAGES = 6;
constexpr int EVENT_STAGE_FROM = 2;

// The cell in the middle of a board of size n: both indexes (n + 3) / 2.
int middle(int board) {
    // Board 7 has indexes 0 to 10 and its middle is 5. An even board has no exact middle and gets
    // the lower one: board 6, with indexes 0 to 9, gives 4.
    return (board + 3) / 2;
}

// The cells of a board of size n, as the client lays them: the rows and columns 0 to n + 3, each cell at most
// four columns away from its row's.
int boardCells(int board) {
    // Board 5 is a 9 by 9 square of 81 cells; the two cut corners drop 10 cells each, which leaves
    // 61. Each step up in board size adds 9 cells, so board 6 has 70.
    int cells = 0;
    for (int i = 0; i < board + 4; ++i) {
        for (int j = 0; j < board + 4; ++j) cells += std::abs(i - j) <= 4 ? 1 : 0;
    }
    return cells;
}

// Reads a table that comes from the tables text, so it can be called only after those tables are
// in master. An unknown boss stops the whole load instead of giving a stage zero hit points, which
// would mean a stage without a boss.
int bossHitPoint(const Value& master, int bossId) {
    for (const auto& boss : need(master, "MastBoss").GetArray())
        if (need(boss, "bossId").GetInt() == bossId) return need(boss, "hitPoint").GetInt();
    throw std::runtime_error("world: no boss " + std::to_string(bossId));
}

}  // namespace

// The result is moved out, not copied: a World holds a rapidjson document, which cannot be copied.
World World::sample() {
    return fromText(worldFile("world.json"), worldFile("tables.json"));
}

// The order of the steps matters: the tables text is copied in first, areas read its bosses, the
// trial and the event read the finished stages, and the master is attached to the document last.
// The facts are plain copies of the values, so they do not depend on the JSON afterwards.
World World::fromText(const std::string& description, const std::string& tables) {
    World w;
    // This document and its strings end with the function, so whatever goes into the master is
    // copied with the allocator of w.doc_.
    rapidjson::Document desc;
    desc.Parse(description.c_str());
    if (desc.HasParseError() || !desc.IsObject()) throw std::runtime_error("world: description is not a JSON object");
    Allocator& a = w.doc_.GetAllocator();
    w.doc_.SetObject();
    w.version_ = need(desc, "masterVersion").GetString();
    w.doc_.AddMember("masterVersion", Value(w.version_.c_str(), a), a);

    // Built apart, but with the allocator of w.doc_, so that it can be moved into the document at
    // the end without a deep copy.
    Value master(rapidjson::kObjectType);
    {
        rapidjson::Document hand;
        hand.Parse(tables.c_str());
        if (hand.HasParseError() || !hand.IsObject()) throw std::runtime_error("world: tables are not a JSON object");
        // A deep copy of name and value, because hand and its memory are gone at the end of this
        // block.
        for (auto& m : hand.GetObject()) master.AddMember(Value(m.name, a), Value(m.value, a), a);
    }

    // Every generated table exists before any is filled: adding a member may move the others.
    for (const char* name :
         {"MastMipo", "MastMipoSkill", "MastMipoSkillGrowth", "MastMipoLevelupCost", "MastStage", "MastStageMission",
          "MastStageReward", "MastStageSet", "MastStageAdjust", "MastMap", "MastStageSetWall", "MastStageAddGimmick",
          "MastStageRuleChange", "MastEventStage", "MastEventStageMission", "MastEventStageReward", "MastEventStageSet",
          "MastEventStageAdjust", "MastEventAreaOpen"}) {
        table(master, name, a);
    }

    // Pieces and their skills: one skill per piece, so every skill type has a piece that uses it.
    std::map<int, std::pair<int, int>> gradeRules;  // grade: max level, deliver flag
    // Each entry is an array of grade, max level and deliver flag. A grade listed twice keeps its
    // last rule.
    for (auto& g : need(desc, "pieceGrades").GetArray()) gradeRules[g[0].GetInt()] = {g[1].GetInt(), g[2].GetInt()};
    Value& mipo = table(master, "MastMipo", a);
    Value& skill = table(master, "MastMipoSkill", a);
    Value& growth = table(master, "MastMipoSkillGrowth", a);
    Value& cost = table(master, "MastMipoLevelupCost", a);
    // A skill and its five growth rows, one level for each skill count; the chance starts at base and rises by step.
    const auto addSkill = [&skill, &growth, &a](int id, const char* name, const char* note, int type, int base,
                                                int step) {
        // The skill's growth rows carry the same id as the skill, so one id serves for both in a
        // piece's row. Piece skills and map skills share these two tables, so their ids must not
        // overlap.
        skill.PushBack(Row{a}
                           .set("skillId", id)
                           .set("name", std::string(name))
                           .set("note", std::string(note))
                           .set("type", type)
                           .set("commodityId", 0)
                           .v,
                       a);
        // With base 50 and step 10 the chance runs 60, 70, 80, 90, 100; with base 0 and step 5 it
        // runs 5 to 25. The first effect value goes from 1.25 at level 1 to 2.25 at level 5.
        for (int level = 1; level <= 5; ++level) {
            Row row{a};
            row.set("skillGrowthId", id).set("level", level).set("requiredLevel", level);
            // Added directly and not through set, whose integer overload would cut 1.25 down to 1.
            row.v.AddMember("effectVal", Value(1.0 + 0.25 * level), a);
            row.v.AddMember("probability", Value(base + step * level), a);
            row.v.AddMember("effectVal2", Value(static_cast<double>(level)), a);
            growth.PushBack(row.v, a);
        }
    };
    // Map skills: a few shared by the pieces in turn, growing like the active skills.
    std::vector<int> mapSkills;
    // Each entry is an array of id, name and note. The order of the list matters, because pieces
    // pick their map skill by its position.
    for (auto& m : need(desc, "mapSkills").GetArray()) {
        const int id = m[0].GetInt();
        mapSkills.push_back(id);
        addSkill(id, m[1].GetString(), m[2].GetString(), 0, 0, 5);
    }
    // The pieces below take their id modulo the size of this list, which would divide by zero if
    // it were empty.
    if (mapSkills.empty()) throw std::runtime_error("world: no map skills");
    int order = 0;
    for (auto& p : need(desc, "pieces").GetArray()) {
        int id = p[0].GetInt();
        int grade = p[2].GetInt();
        // A piece whose grade is not listed in pieceGrades throws here, so the load fails before a
        // row without a level cap is made.
        auto rule = gradeRules.at(grade);
        PieceFacts facts{id, grade, rule.first, rule.second};
        // Keyed by id: a repeated piece id would replace these facts but still add a second row to
        // the table.
        w.pieces_[id] = facts;
        // Scores follow the grade: grade 3 gives a base of 100 and a growth of 5. With three map
        // skills, piece 7 takes the one at position 1, and its formation is 1 + 7 % 4 = 4. The
        // entry's last text serves as both the profile here and the skill's note below.
        mipo.PushBack(Row{a}
                          .set("mipoId", id)
                          .set("mipoName", std::string(p[1].GetString()))
                          .set("mipoGrade", grade)
                          .set("dispOrder", ++order)
                          .set("baseScore", 40 + grade * 20)
                          .set("growthScore", 2 + grade)
                          .set("maxLv", rule.first)
                          .set("maxSkillLv", MAX_SKILL_LEVEL)
                          .set("activeSkillId", id)
                          .set("activeSkillGrowthId", id)
                          .set("mapSkillId", mapSkills[static_cast<size_t>(id) % mapSkills.size()])
                          .set("mapSkillGrowthId", mapSkills[static_cast<size_t>(id) % mapSkills.size()])
                          .set("formationId", 1 + id % 4)
                          .set("gardeningTreeId", 1)
                          .set("backgroundName", std::string(p[1].GetString()) + "的房間")
                          .set("originalMipoId", 0)
                          .set("mipoGroupId", grade)
                          .set("productionName", std::string("咪寶森林"))
                          .set("originalProfile", std::string(p[5].GetString()))
                          .set("scoreupItemName", std::string(p[1].GetString()) + "的點心")
                          .set("scoreupText", std::string("分數提高了！"))
                          .set("deliverDate", 0)
                          .set("deliverFlag", rule.second)
                          .set("eventStatus", 0)
                          .v,
                      a);
        // The active skill takes the piece's own id, which is what activeSkillId and
        // activeSkillGrowthId in the row above refer to.
        addSkill(id, p[4].GetString(), p[5].GetString(), p[3].GetInt(), 50, 10);
    }
    // The garden can raise a piece's cap, so the costs run on to the highest cap a tree can give.
    std::map<int, int> treeLimitBreak;
    // Looked up with FindMember and not with table, which would add a missing member and could
    // move the tables that cost and the other references point to.
    if (auto trees = master.FindMember("MastGardeningTree"); trees != master.MemberEnd()) {
        for (auto& r : trees->value.GetArray()) {
            // Sums the levels per tree, so a tree with two such rewards of 5 counts as 10. Rewards
            // of other kinds do not touch the cap.
            if (r["commodityId"].GetInt() == World::LIMIT_BREAK)
                treeLimitBreak[r["gardeningTreeId"].GetInt()] += r["amount"].GetInt();
        }
    }
    int limitBreak = 0;
    // The largest single tree decides, not the sum over all trees. Without any such reward it
    // stays 0 and the costs end at the grade's own cap.
    for (auto& [tree, levels] : treeLimitBreak) limitBreak = std::max(limitBreak, levels);
    for (auto& [grade, rule] : gradeRules) {
        // A grade capped at 30 with a best tree of 10 gets rows for levels 1 to 40.
        const int top = rule.first + limitBreak;
        for (int level = 1; level <= top; ++level) {
            // The price of leaving this level: grade 2 at level 3 costs 600. The top level has
            // nothing above it and costs 0.
            int coins = level < top ? 100 * grade * level : 0;
            w.levelUpCoins_[{grade, level}] = coins;
            cost.PushBack(Row{a}.set("mipoGrade", grade).set("level", level).set("levelupCoin", coins).v, a);
        }
    }
    for (auto& s : need(desc, "starterPieces").GetArray()) w.starters_.push_back(s.GetInt());
    // Tutorials the game runs outside the tutorial table, which a veteran has long finished.
    for (auto& t : need(desc, "veteranTutorials").GetArray()) w.tutorials_.push_back(t.GetInt());
    const Value& fresh = need(desc, "newPlayer");
    w.newRuby_ = need(fresh, "ruby").GetInt();
    w.newCoin_ = need(fresh, "coin").GetInt();
    w.newClover_ = need(fresh, "clover").GetInt();
    // Optional, unlike the members above; without it the count keeps its default of 0.
    if (fresh.HasMember("skipTickets")) w.newSkipTickets_ = fresh["skipTickets"].GetInt();
    for (auto& item : need(fresh, "items").GetArray()) {
        w.newPlayerItems_.emplace_back(item[0].GetInt(), item[1].GetInt());
    }
    if (fresh.HasMember("gifts")) {
        for (auto& g : need(fresh, "gifts").GetArray()) {
            WelcomeGift gift;
            gift.type = need(g, "type").GetInt();
            gift.commodityId = need(g, "commodity").GetInt();
            gift.amount = need(g, "amount").GetInt();
            // The optional members leave the defaults of WelcomeGift in place when absent: zero
            // ids, empty texts and the box's usual lifetime.
            if (g.HasMember("param")) gift.paramId = g["param"].GetInt();
            if (g.HasMember("map")) gift.mapId = g["map"].GetInt();
            if (g.HasMember("from")) gift.from = g["from"].GetString();
            if (g.HasMember("message")) gift.message = g["message"].GetString();
            // Read as 64 bits because the product soon outgrows an int: 40000 minutes are
            // 2,400,000,000 ms.
            if (g.HasMember("minutes")) gift.lifetimeMs = g["minutes"].GetInt64() * 60 * 1000;
            // Comes after the minutes so that it wins when a gift has both.
            if (g.HasMember("limitless") && g["limitless"].GetBool()) gift.lifetimeMs = -1;
            w.welcomeGifts_.push_back(gift);
        }
    }

    // Areas: stages whose board, kinds, moves and scores rise gently from the first to the last.
    Value& stages = table(master, "MastStage", a);
    Value& missions = table(master, "MastStageMission", a);
    Value& rewards = table(master, "MastStageReward", a);
    Value& sets = table(master, "MastStageSet", a);
    Value& adjust = table(master, "MastStageAdjust", a);
    Value& maps = table(master, "MastMap", a);
    // Runs on across all areas and is not reset, so ids are 1, 2, 3 and so on in the order of the
    // description. Changing the count of one area renumbers every stage after it, including those
    // the trial names by id.
    int stageId = 0;
    for (auto& area : need(desc, "areas").GetArray()) {
        int mapId = need(area, "mapId").GetInt();
        int count = need(area, "count").GetInt();
        const Value& boards = need(area, "boards");
        const Value& kinds = need(area, "kinds");
        const Value& turns = need(area, "turnMode");
        // The boss stage is counted from 1 within its area, so 0 matches no stage. A great flag
        // boss of 0 means that there is no second phase.
        int bossStage = 0, bossId = 0, greatFlagBossId = 0;
        if (area.HasMember("boss")) {
            bossStage = area["boss"]["stage"].GetInt();
            bossId = area["boss"]["bossId"].GetInt();
            if (area["boss"].HasMember("greatFlagBossId")) greatFlagBossId = area["boss"]["greatFlagBossId"].GetInt();
        }
        maps.PushBack(Row{a}
                          .set("mapId", mapId)
                          .set("mapType", 0)
                          .set("maxGameFriendCount", need(area, "maxGameFriendCount").GetInt())
                          .set("mapUnlockVideoAllowFlag", need(area, "unlockVideo").GetInt())
                          .v,
                      a);
        for (int i = 0; i < count; ++i) {
            ++stageId;
            StageFacts f;
            f.stageId = stageId;
            f.mapId = mapId;
            // Indexed by the place within the area, so every area starts its lists from the
            // beginning.
            int board = intAt(boards, i);
            f.kinds = intAt(kinds, i);
            f.cells = boardCells(board);
            // The step may be a fraction and is rounded to the nearest whole move, halves away
            // from zero: 20 moves with a step of 0.5 give 20, 21, 21, 22.
            f.moveCount =
                static_cast<int>(std::lround(need(area, "moves").GetInt() + i * need(area, "movesStep").GetDouble()));
            // Rises linearly within the area and starts afresh from the next area's own score.
            int score = need(area, "score").GetInt() + i * need(area, "scoreStep").GetInt();
            f.starScore[0] = score;
            // Multiplied before dividing, as 8 / 5 alone would be 1 in integers. A first star at
            // 1000 puts the others at 1600, 2200 and 3000.
            f.starScore[1] = score * 8 / 5;
            f.starScore[2] = score * 11 / 5;
            f.starScore[3] = score * 3;
            // Stage 1 pays 100 and stage 6 pays 200; the amount follows the running stage id, not
            // the place in the area.
            f.clearCoin = 100 + 20 * (stageId - 1);
            bool boss = (i + 1) == bossStage;
            // The table repeats the facts in f, so the client and the server's checks work from
            // the same moves and scores. The last stage of each area gets difficulty 1. The item
            // flags go by the running stage id, so they turn on at stages 4 and 6 and stay on in
            // later areas.
            stages.PushBack(Row{a}
                                .set("stageId", stageId)
                                .set("stageNumber", stageId)
                                .set("mapId", mapId)
                                .set("boardId", board)
                                .set("mipoGroupId", 0)
                                .set("mipoTypeCount", f.kinds)
                                .set("moveCount", f.moveCount)
                                .set("turnMode", intAt(turns, i))
                                .set("difficulty", i + 1 == count ? 1 : 0)
                                .set("starScore1", f.starScore[0])
                                .set("starScore2", f.starScore[1])
                                .set("starScore3", f.starScore[2])
                                .set("starScore4", f.starScore[3])
                                .set("itemScoreup", stageId >= 4 ? 1 : 0)
                                .set("itemRainbow", stageId >= 4 ? 1 : 0)
                                .set("itemDrumset", stageId >= 4 ? 1 : 0)
                                .set("itemMovesup", stageId >= 4 ? 1 : 0)
                                .set("itemHandbell", stageId >= 6 ? 1 : 0)
                                .set("itemSnowtamb", stageId >= 6 ? 1 : 0)
                                .set("itemXylophone", stageId >= 6 ? 1 : 0)
                                .v,
                            a);
            // One mission on a piece kind in early stages, two from the middle of each area on.
            int missionCount = need(area, "missionCount").GetInt() + i;
            // In an area of 10 stages the sixth is the first with two missions. A boss stage has
            // none of these, which also leaves its mission ids free for the boss phases.
            int pieceMissions = boss ? 0 : (i >= count / 2 ? 2 : 1);
            // Stage 12 gets mission ids 121 and 122. The second mission asks for three fewer than
            // the first, so the area's missionCount must be large enough to leave a positive
            // number there.
            for (int m = 0; m < pieceMissions; ++m) {
                missions.PushBack(Row{a}
                                      .set("stageId", stageId)
                                      .set("stageMissionId", stageId * 10 + m + 1)
                                      .set("gimmickId", 1)
                                      .set("mipoId", m)
                                      .set("bossId", 0)
                                      .set("count", missionCount - m * 3)
                                      .set("phase", 1)
                                      .v,
                                  a);
            }
            if (boss) {
                // Taken from the first boss only; the second phase adds rows to the tables but
                // does not change the facts.
                f.bossHitPoints = bossHitPoint(master, bossId);
                // The first boss for every play; a second one after it when the great flag is played for.
                const std::pair<int, int> phases[] = {{1, bossId}, {2, greatFlagBossId}};
                // Mission ids take the phase as their last digit, so boss stage 10 gets 101 and,
                // with a second boss, 102.
                for (const auto& [phase, phaseBoss] : phases) {
                    if (phaseBoss == 0) continue;
                    missions.PushBack(Row{a}
                                          .set("stageId", stageId)
                                          .set("stageMissionId", stageId * 10 + phase)
                                          .set("gimmickId", 99999)
                                          .set("mipoId", 0)
                                          .set("bossId", phaseBoss)
                                          .set("count", 1)
                                          .set("phase", phase)
                                          .v,
                                      a);
                    // Puts the boss on the middle cell of the board, the same for both phases: on
                    // board 7 it stands at 5, 5.
                    sets.PushBack(Row{a}
                                      .set("stageId", stageId)
                                      .set("gimmickId", 99999)
                                      .set("mipoIndex", 0)
                                      .set("bossId", phaseBoss)
                                      .set("value", 0)
                                      .set("initialLeftIndex", middle(board))
                                      .set("initialRightIndex", middle(board))
                                      .set("phase", phase)
                                      .v,
                                  a);
                }
            }
            // Uses the same clearCoin as the facts, so the reward listed in the master and the one
            // kept for the server cannot differ.
            rewards.PushBack(Row{a}
                                 .set("stageId", stageId)
                                 .set("commodityId", COIN)
                                 .set("rewardType", 1)
                                 .set("amount", f.clearCoin)
                                 .v,
                             a);
            adjust.PushBack(Row{a}.set("stageId", stageId).set("adjAddMipoKind", 0).v, a);
            w.stages_[stageId] = f;
            // Filled together with stages_, which is why stagesOfMap can look up each id without a
            // check. An area with a count of 0 has a row in MastMap but no entry here, so hasMap
            // is false for it.
            w.maps_[mapId].push_back(stageId);
        }
    }

    // The trial: three stages of one area, each named once.
    if (desc.HasMember("trial")) {
        // Checked after the areas, because the stages must already exist. A description without a
        // trial leaves the map id at 0 and the list empty.
        const Value& trial = desc["trial"];
        w.trial_.mapId = need(trial, "mapId").GetInt();
        // A stage is refused if it is unknown, lies in another area or is already in the list. The
        // order given is the order of play: the first id becomes trial stage 1.
        for (auto& s : need(trial, "stages").GetArray()) {
            const int id = s.GetInt();
            auto stage = w.stages_.find(id);
            if (stage == w.stages_.end() || stage->second.mapId != w.trial_.mapId ||
                std::find(w.trial_.stageIds.begin(), w.trial_.stageIds.end(), id) != w.trial_.stageIds.end())
                throw std::runtime_error("world: trial stage " + std::to_string(id) + " is not a stage of its area");
            w.trial_.stageIds.push_back(id);
        }
        if (w.trial_.stageIds.size() != TRIAL_STAGES) throw std::runtime_error("world: a trial has three stages");
    }

    // The sample area event's map: its own area, whose stages play like the first ones of the first area.
    {
        Value& eventStages = table(master, "MastEventStage", a);
        Value& eventMissions = table(master, "MastEventStageMission", a);
        Value& eventRewards = table(master, "MastEventStageReward", a);
        Value& eventSets = table(master, "MastEventStageSet", a);
        Value& eventAdjust = table(master, "MastEventStageAdjust", a);
        // Copies the rows of one normal stage under an event stage id. It reads finished tables,
        // so it has to run after the loop over the areas.
        auto copyRows = [&a](const Value& from, Value& to, int stageId, int eventStageId) {
            for (const auto& row : from.GetArray()) {
                if (row["stageId"].GetInt() != stageId) continue;
                // A deep copy, so renaming the key leaves the normal stage's row as it was.
                Value copy(row, a);
                copy.RemoveMember("stageId");
                copy.AddMember("eventStageId", eventStageId, a);
                if (copy.HasMember("stageMissionId")) {
                    // Keeps the last digit and swaps the stage part: mission 31 of stage 3 becomes
                    // 31 - 30 + 20 = 21 for event stage 2.
                    int mission = copy["stageMissionId"].GetInt() - stageId * 10 + eventStageId * 10;
                    copy.RemoveMember("stageMissionId");
                    copy.AddMember("eventStageMissionId", mission, a);
                }
                to.PushBack(copy, a);
            }
        };
        for (int i = 1; i <= EVENT_STAGES; ++i) {
            int from = EVENT_STAGE_FROM + i - 1;
            for (const auto& row : stages.GetArray()) {
                if (row["stageId"].GetInt() != from) continue;
                Value copy(row, a);
                copy.RemoveMember("stageId");
                copy.AddMember("eventStageId", i, a);
                // Number and map are overwritten in place, as the copied row already has both;
                // board, moves and scores stay those of the source stage.
                copy["stageNumber"] = i;
                copy["mapId"] = EVENT_MAP_ID;
                copy.AddMember("openDelayDay", 0, a);
                copy.AddMember("openDelayHour", 0, a);
                eventStages.PushBack(copy, a);
            }
            copyRows(missions, eventMissions, from, i);
            copyRows(rewards, eventRewards, from, i);
            copyRows(sets, eventSets, from, i);
            copyRows(adjust, eventAdjust, from, i);
            // Kept apart from stages_, because event ids 1 to 6 are also ids of normal stages. No
            // entry goes into maps_, so the event map does not take part in stagesOfMap or
            // lastMapId.
            if (auto played = w.stages_.find(from); played != w.stages_.end()) {
                StageFacts facts = played->second;
                facts.stageId = i;
                facts.mapId = EVENT_MAP_ID;
                w.eventStages_[i] = facts;
            }
        }
        // The areas above have map type 0; this map's type of 1 sets it apart in the same table.
        maps.PushBack(Row{a}
                          .set("mapId", EVENT_MAP_ID)
                          .set("mapType", 1)
                          .set("maxGameFriendCount", 0)
                          .set("mapUnlockVideoAllowFlag", 0)
                          .v,
                      a);
        table(master, "MastEventAreaOpen", a)
            .PushBack(Row{a}
                          .set("eventId", std::string(SAMPLE_EVENT_ID))
                          .set("eventSubId", 1)
                          .set("index", std::string("1"))
                          .set("mapId", EVENT_MAP_ID)
                          .v,
                      a);
    }

    // Facts of the hand-written tables.
    for (auto& c : master["MastCommodity"].GetArray()) {
        // Filled by position, so this order must match the order of the fields in CommodityFacts;
        // they are all ints, and a swap would still compile.
        CommodityFacts f{c["commodityId"].GetInt(), c["number"].GetInt(), c["priceType"].GetInt(), c["price"].GetInt(),
                         c["discountPrice"].GetInt()};
        w.commodities_[f.commodityId] = f;
    }
    for (auto& r : master["MastCoinRate"].GetArray()) {
        w.coinRates_[r["coinRateId"].GetInt()] = {r["ruby"].GetInt(), r["coin"].GetInt()};
    }
    for (auto& g : master["MastGacha"].GetArray()) {
        GachaFacts f;
        f.gachaId = g["gachaId"].GetInt();
        f.gachaType = g["gachaType"].GetInt();
        f.normalCommodityId = g["normalCommodityId"].GetInt();
        f.pointCommodityId = g["gachapoCommodityId"].GetInt();
        f.firstCommodityId = g["firstCommodityId"].GetInt();
        if (g.HasMember("serialCommodityId")) f.serialCommodityId = g["serialCommodityId"].GetInt();
        f.dailyLimit = g["limit"].GetInt();
        // All machines must be stored before the lineups are read, since those look up their
        // machine with at and throw on an unknown one.
        w.gachas_[f.gachaId] = f;
    }
    for (auto& l : master["MastGachaLineup"].GetArray()) {
        w.gachas_.at(l["gachaId"].GetInt()).lineup.emplace_back(l["mipoId"].GetInt(), l["weight"].GetInt());
    }
    for (auto& l : master["MastBoxGachaLineup"].GetArray()) {
        // Rows are appended in table order, which makes the position in the list the slot. The
        // same piece may fill several slots.
        w.gachas_.at(l["gachaId"].GetInt()).box.push_back(l["mipoId"].GetInt());
    }

    // Added after the veteranTutorials of the description; an id in both lists would appear twice.
    for (auto& t : master["MastTutorial"].GetArray()) w.tutorials_.push_back(t["tutorialId"].GetInt());

    // Moves the tables into the document and leaves master null, so nothing may read master after
    // this.
    w.doc_.AddMember("masterData", master, a);
    return w;
}

// Replaces the whole list, so a second call does not add to the first. MastResource has to come
// from the tables text, as it is not among the generated tables.
void World::setResourcePacks(const std::vector<std::pair<std::string, int64_t>>& packs) {
    Allocator& a = doc_.GetAllocator();
    Value& rows = doc_["masterData"]["MastResource"];
    rows.SetArray();
    for (const auto& [path, size] : packs) {
        rows.PushBack(Row{a}
                          .set("version", 1)
                          .set("langId", 0)
                          .set("osCode", 0)
                          .set("filePath", path)
                          .set("fileSize", size)
                          .set("clientRev", 0)
                          .v,
                      a);
    }
}

// Null for an unknown id. The pointer leads into a map that is not changed after loading, so it
// stays good as long as the World does.
const StageFacts* World::stage(int stageId) const {
    auto it = stages_.find(stageId);
    return it == stages_.end() ? nullptr : &it->second;
}

// Has its own numbering: id 1 here is the copy of normal stage 2, not stage 1.
const StageFacts* World::eventStage(int eventStageId) const {
    auto it = eventStages_.find(eventStageId);
    return it == eventStages_.end() ? nullptr : &it->second;
}

// Stages come in ascending id, the order in which the areas were expanded. An unknown map gives an
// empty list.
std::vector<const StageFacts*> World::stagesOfMap(int mapId) const {
    std::vector<const StageFacts*> out;
    auto it = maps_.find(mapId);
    if (it != maps_.end()) {
        for (int id : it->second) out.push_back(&stages_.at(id));
    }
    return out;
}

const CommodityFacts* World::commodity(int commodityId) const {
    auto it = commodities_.find(commodityId);
    return it == commodities_.end() ? nullptr : &it->second;
}

bool World::gardenMaterial(int materialId) const {
    // Searches the master table itself on each call, as no facts are kept for materials; the table
    // must therefore be in the tables text.
    for (const auto& row : masterData()["MastGardeningMaterial"].GetArray())
        if (row["materialId"].GetInt() == materialId) return true;
    return false;
}

const GachaFacts* World::gacha(int gachaId) const {
    auto it = gachas_.find(gachaId);
    return it == gachas_.end() ? nullptr : &it->second;
}

const PieceFacts* World::piece(int mipoId) const {
    auto it = pieces_.find(mipoId);
    return it == pieces_.end() ? nullptr : &it->second;
}

// Writes *coins only when the offer exists, so a caller must look at the returned rubies first.
// The pointer must not be null for an existing offer.
int World::coinRate(int rateId, int* coins) const {
    auto it = coinRates_.find(rateId);
    if (it == coinRates_.end()) return 0;
    *coins = it->second.second;
    return it->second.first;
}

// A result of 0 means either the top level or a grade and level without a row, so it must not be
// taken as a free level.
int World::levelUpCoin(int grade, int level) const {
    auto it = levelUpCoins_.find({grade, level});
    return it == levelUpCoins_.end() ? 0 : it->second;
}

}  // namespace localserver
