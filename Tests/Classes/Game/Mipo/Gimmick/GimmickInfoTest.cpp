/*
 * Checks the lookups GimmickInfo makes from a gimmick id: its flags, id ranges, hit counts, family
 * folds, dependent kinds, help pages and boss factors. The larger checks walk tables of expected
 * answers and trace the id, so a failure names the kind that broke. Each test makes a GimmickInfo
 * of its own, and the boss factor test alone feeds it rows, so the other answers must come without
 * loading a master first.
 */
#include "Data/Info/GimmickInfo.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "Core/JsonUtil.h"

namespace {

// Rows fill this by position. The row of kind 1, for example, reads as a stage mipo that blocks,
// counts as outer and moves, with the other four answers false.
struct FlagCase {
    GimmickId id;
    // All eight are bool, so swapping two names here still compiles and silently checks the wrong
    // predicate. Keep the order in step with the rows.
    bool init, mipo, start, blocking, deletable, never, outer, move;
};

// One row per run of the attribute table, plus kinds the table does not list.
const FlagCase FLAG_CASES[] = {
    {0, true, false, false, true, true, true, false, false},
    {1, false, true, false, true, false, false, true, true},
    {21, false, false, true, true, false, true, false, true},
    {101, true, false, false, false, false, true, false, false},
    {132, true, false, false, false, false, true, true, false},
    {152, true, false, false, true, false, true, false, false},
    {161, true, false, false, false, false, true, true, false},
    {231, false, false, true, true, true, false, false, true},
    {305, false, false, true, false, true, false, true, false},
    {311, false, false, true, true, true, false, false, true},
    {372, false, false, true, false, true, false, true, false},
    {407, false, false, true, true, true, false, false, false},
    {501, false, false, true, true, true, false, true, false},
    {801, false, false, true, true, true, false, false, false},
    {891, true, false, false, true, false, true, false, false},
    {1001, false, false, true, true, true, false, false, true},
    {1101, false, false, true, true, true, false, false, false},
    {1201, false, false, true, false, true, false, true, false},
    {1302, false, false, true, true, true, false, false, true},
    {1321, false, false, true, true, true, false, false, false},
    {1402, false, false, true, true, true, false, false, true},
    {1492, true, false, false, true, true, false, false, false},
    {1511, true, false, false, true, false, true, true, false},
    {1512, false, false, true, true, false, true, false, true},
    {1513, false, false, true, true, true, false, false, true},
    {1651, false, false, true, true, true, false, false, false},
    {1791, false, false, true, true, true, false, false, false},
    {1901, false, false, true, true, true, false, false, true},
    {1991, true, false, false, true, true, false, false, false},
    {2001, false, false, true, true, true, false, false, true},
    {2111, false, false, true, true, true, false, false, false},
    {2204, true, false, false, true, true, false, false, false},
    {10003, false, true, false, true, false, false, false, true},
    {10004, false, false, true, true, true, false, false, true},
    {20000, false, true, false, true, false, false, false, true},
    {30008, false, false, true, true, true, false, false, true},
    {40002, false, false, true, true, true, false, false, true},
    {99999, true, false, false, true, false, true, false, false},
    // Not in the table: the defaults.
    {12345, false, false, true, true, true, false, false, false},
    {2110, false, false, true, true, true, false, false, false},
    {30004, false, false, true, true, true, false, false, false},
    {1612, false, false, true, true, true, false, false, false},
};

// A kind without a row still gets an answer: 12345 starts with the stage, blocks and is deletable,
// and the other five flags are false. 30004 differs from the listed 30008 just in the move flag,
// so a table range drawn too wide shows up there.
TEST(GimmickInfoTest, AttributeTableAndDefaults) {
    GimmickInfo info;
    for (const FlagCase& c : FLAG_CASES) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(info.isStageInitGimmick(c.id), c.init);
        EXPECT_EQ(info.isStageMipo(c.id), c.mipo);
        EXPECT_EQ(info.isStageStartGimmick(c.id), c.start);
        EXPECT_EQ(info.isBlocking(c.id), c.blocking);
        EXPECT_EQ(info.isDeletableGimmick(c.id), c.deletable);
        EXPECT_EQ(info.isNeverDeletableGimmick(c.id), c.never);
        EXPECT_EQ(info.isOuterGimmick(c.id), c.outer);
        EXPECT_EQ(info.isMoveGimmick(c.id), c.move);
    }
}

TEST(GimmickInfoTest, RangesAndHitCounts) {
    GimmickInfo info;
    EXPECT_TRUE(info.isChocolateGimmick(401));
    EXPECT_FALSE(info.isChocolateGimmick(400));
    EXPECT_FALSE(info.isChocolateGimmick(408));
    // 2110 and 2111 lie between the accepted ends 2102 and 2119 and must still be refused, so a
    // single from-to comparison would fail here.
    for (GimmickId id : {2100, 2101, 2110, 2111, 2120}) EXPECT_FALSE(info.isCreamEclairGimmick(id)) << id;
    EXPECT_TRUE(info.isCreamEclairGimmick(2102));
    EXPECT_TRUE(info.isCreamEclairGimmick(2119));
    EXPECT_TRUE(info.isLargeGimmick(99999));
    EXPECT_TRUE(info.isLargeGimmick(1101));
    EXPECT_FALSE(info.isLargeGimmick(1102));

    // No expected result is -1, so an overload that leaves its outputs unwritten is caught.
    int cream = -1;
    int eclair = -1;
    // The last digit goes to one output and the other becomes zero: 2113 gives cream 0 and eclair
    // 3, 2107 gives cream 7 and eclair 0.
    EXPECT_TRUE(info.isCreamEclairGimmick(2113, cream, eclair));
    EXPECT_EQ(cream, 0);
    EXPECT_EQ(eclair, 3);
    EXPECT_TRUE(info.isCreamEclairGimmick(2107, cream, eclair));
    EXPECT_EQ(cream, 7);
    EXPECT_EQ(eclair, 0);
    // A refused id must clear both outputs as well. Cream still holds 7 from the call before, so
    // reading 0 proves that it was written.
    EXPECT_FALSE(info.isCreamEclairGimmick(2500, cream, eclair));
    EXPECT_EQ(cream, 0);
    EXPECT_EQ(eclair, 0);

    // Inside the cream eclair range the count is the last digit, so 2105 and 2115 both need 5
    // hits. 2110 and 2101 are outside it and fall back to 1 like an ordinary kind.
    const std::pair<GimmickId, int> hits[] = {{1101, 15}, {2105, 5}, {2115, 5}, {2119, 9},
                                              {2110, 1},  {2101, 1}, {1, 1}};
    for (auto [id, count] : hits) EXPECT_EQ(info.getDeleteCount(id), count) << id;
}

// Three separate foldings of one id, which need not agree: 304 has the origin 301, stays 304 as a
// group and has the type 302.
struct FoldCase {
    GimmickId id;
    GimmickId org, group;
    int type;
};

// 225 keeps its origin but joins group 220, while 203 folds to 201 in both and has the type 202. A
// type of -1 is a real answer for listed kinds such as 101, whereas 12345, which has no row,
// answers with itself three times.
TEST(GimmickInfoTest, Folds) {
    const FoldCase cases[] = {
        {0, 0, 0, -1},
        {11, 11, 11, -1},
        {21, 21, 21, 21},
        {101, 101, 101, -1},
        {142, 142, 142, 111},
        {201, 201, 201, 201},
        {203, 201, 201, 202},
        {225, 225, 220, 220},
        {301, 301, 301, 301},
        {304, 301, 304, 302},
        {361, 361, 361, 301},
        {364, 361, 364, 302},
        {375, 371, 375, 302},
        {405, 401, 405, 402},
        {703, 701, 703, 702},
        {905, 905, 900, 900},
        {912, 912, 910, 910},
        {1302, 1301, 1301, 1301},
        {1322, 1321, 1321, 1321},
        {1512, 1512, 1512, 1511},
        {1513, 1513, 1513, 1513},
        {1641, 1641, 1611, 1611},
        {1691, 1691, 1611, 1611},
        {1791, 1791, 1711, 1711},
        {2110, 2110, 2110, 2110},
        {2115, 2115, 2115, 2100},
        {10004, 10004, 10004, -1},
        {20000, 20000, 20000, -1},
        {12345, 12345, 12345, 12345},
    };
    GimmickInfo info;
    for (const FoldCase& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(info.getOrgGimmickId(c.id), c.org);
        EXPECT_EQ(info.getStageAddGimmickGroup(c.id), c.group);
        EXPECT_EQ(info.getGimmickType(c.id), c.type);
    }
}

// The result need not contain the id asked for: 900 gives 901 to 909 and 2113 gives 2100, 2101 and
// 2111. Neighbouring ids can differ too, as 401 needs itself alone but 404 needs the whole run 401
// to 407. An empty set is a valid answer.
TEST(GimmickInfoTest, Dependents) {
    GimmickInfo info;
    using Set = std::set<GimmickId>;
    EXPECT_EQ(info.getGimmickDependent(900), (Set{901, 902, 903, 904, 905, 906, 907, 908, 909}));
    EXPECT_EQ(info.getGimmickDependent(220), (Set{221, 231}));
    EXPECT_EQ(info.getGimmickDependent(401), (Set{401}));
    EXPECT_EQ(info.getGimmickDependent(404), (Set{401, 402, 403, 404, 405, 406, 407}));
    EXPECT_EQ(info.getGimmickDependent(1691), (Set{1611, 1621, 1631, 1641, 1651, 1661}));
    EXPECT_EQ(info.getGimmickDependent(2113), (Set{2100, 2101, 2111}));
    EXPECT_EQ(info.getGimmickDependent(2202), (Set{201, 2201, 2202, 2203, 2204}));
    EXPECT_EQ(info.getGimmickDependent(1492), (Set{1402, 1492}));
    EXPECT_TRUE(info.getGimmickDependent(20000).empty());
    EXPECT_TRUE(info.getGimmickDependent(11).empty());
    EXPECT_EQ(info.getGimmickDependent(1), (Set{1}));
}

// Kinds of one type share a page: 142 has the type 111 and adds nothing beside 111, and 361 merges
// into 301. Kind 11, whose type is -1, gets no page.
TEST(GimmickInfoTest, HelpPagesOfAStage) {
    GimmickInfo info;
    EXPECT_EQ(info.getGimmickTutorialList({1, 111, 142, 402}), (std::set<int>{111, 402}));
    EXPECT_EQ(info.getGimmickTutorialList({11, 21, 361, 301}), (std::set<int>{21, 301}));
}

// A kind without a factor row throws instead of giving a default, so the rows must be added before
// a factor is asked for, and again after clearAllMaster.
TEST(GimmickInfoTest, BossFactorsFromTheMasters) {
    GimmickInfo info;
    rapidjson::Document rows;
    JsonUtil::Parse(R"({"MastSupermipoBossFactor": [{"gimmickId": 10001, "factor": 3, "remark": "circle"},
                        {"gimmickId": 10001, "factor": 9, "remark": "second row is ignored"},
                        {"gimmickId": 20000, "factor": 5, "remark": "rainbow"}]})",
                    &rows);
    // Kind 10001 comes twice, with 3 and then 9. The first row has to win, so adding must not
    // overwrite a factor that is already there.
    info.AddSupermipoBossFactorMastFromJson(rows);
    EXPECT_EQ(info.getBossFactor(10001), 3);
    EXPECT_EQ(info.getBossFactor(20000), 5);
    EXPECT_THROW(info.getBossFactor(10002), std::out_of_range);
    info.clearAllMaster();
    EXPECT_THROW(info.getBossFactor(10001), std::out_of_range);
}

}  // namespace
