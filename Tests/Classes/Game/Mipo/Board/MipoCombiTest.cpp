#include <algorithm>
#include <map>

#include "Classes/Game/Mipo/Board/CellPicture.h"
#include "Core/EventManager.h"
#include "Game/Mipo/Board/MipoGroup.h"

namespace celltest {
namespace {

struct CombiCase {
    int circles, linesV, linesH, rainbows;
    GimmickId heads, tails;  // the result when a tie of lines is decided either way
};

TEST(MipoCombiRulesTest, CombinationByTheCountsOfSpecialPieces) {
    const CombiCase cases[] = {
        {1, 1, 0, 0, 30003, 30003},  // circle + line
        {2, 1, 0, 0, 30002, 30002},  // two circles + a line
        {1, 2, 0, 0, 30003, 30003},  // a circle + two lines
        {0, 1, 1, 0, 30001, 30001},  // two lines of any directions
        {0, 2, 0, 0, 30001, 30001},  //
        {3, 2, 1, 0, 30002, 30002},  // three circles + three lines
        {0, 0, 0, 0, 30001, 30001},  // an empty group
        {1, 1, 0, 1, 30005, 30005},  // rainbow + circle + line: the circle comes first
        {0, 2, 1, 1, 30007, 30007},  // rainbow + two lines V + one line H
        {0, 1, 2, 1, 30008, 30008},  //
        {0, 1, 1, 1, 30007, 30008},  // a tie: the coin decides
        {1, 0, 0, 2, 30006, 30006},  // two rainbows and anything
        {0, 0, 0, 1, 30001, 30001},  // a rainbow alone
    };
    for (const CombiCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.circles << c.linesV << c.linesH << c.rainbows);
        EXPECT_EQ(combinationFor(c.circles, c.linesV, c.linesH, c.rainbows, [] { return true; }), c.heads);
        EXPECT_EQ(combinationFor(c.circles, c.linesV, c.linesH, c.rainbows, [] { return false; }), c.tails);
    }
}

TEST(MipoCombiRulesTest, BonusRateIsWhatTheExtraPiecesAdd) {
    const std::map<GimmickId, int> factors = {{10001, 3}, {10002, 2}, {10003, 2}, {20000, 7}};
    auto factor = [&](GimmickId id) { return factors.at(id); };
    EXPECT_EQ(combinationBonusRate(30001, {10002, 10003}, factor), 0);
    EXPECT_EQ(combinationBonusRate(30003, {10001, 10003}, factor), 0);
    EXPECT_EQ(combinationBonusRate(30003, {10001, 10003, 10002}, factor), 2);
    EXPECT_EQ(combinationBonusRate(30002, {10001, 10001, 10001, 10002}, factor), 5);
    EXPECT_EQ(combinationBonusRate(30005, {20000, 10001, 10001}, factor), 3);
    EXPECT_EQ(combinationBonusRate(30006, {20000, 20000, 20000}, factor), 7);
    EXPECT_EQ(combinationBonusRate(30008, {20000, 10003, 10003}, factor), 2);
    // A line H is discounted at the factor of a line V.
    const std::map<GimmickId, int> uneven = {{10002, 4}, {10003, 1}};
    EXPECT_EQ(combinationBonusRate(30001, {10003, 10003}, [&](GimmickId id) { return uneven.at(id); }), -6);
}

class Combining : public CellScreen {};

TEST_F(Combining, TheTappedPieceBecomesTheCombinationAndTheOthersLeave) {
    build(1, R"(
        O V - - -
        H+g301 - - - -
        - - - - -
        - - - - -
        - - - - -)");
    engine::RefPtr<MipoGroup> group = MipoGroup::create();
    group->scanGroupedSuperMipo(at(0, 0));
    ASSERT_EQ(group->size(), 3u);
    EXPECT_EQ(group->getGroupConvertGimmick(), GIMMICK_COMBI_BIG_CROSS);
    // Each piece that joins the combination reports its mission where its picture stands, not at the board's origin.
    const engine::Vec2 joinV = at(0, 1)->getMipo()->getMainPlayer()->getPosition();
    const engine::Vec2 joinH = at(1, 0)->getMipo()->getMainPlayer()->getPosition();
    ASSERT_NE(joinV, engine::Vec2());
    std::vector<engine::Vec2> missionsAt;
    EventManager listeners;
    listeners.addDeleteMissionEventListener([&](int, int, int, engine::Vec2 pos) { missionsAt.push_back(pos); });
    int calls = 0;
    int rainbow = -1;
    group->changeSuperMipoCombi(
        [&](int id) {
            calls += 1;
            rainbow = id;
        },
        at(0, 0));
    frames(60 * 5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(rainbow, 0);
    EXPECT_NE(std::find(missionsAt.begin(), missionsAt.end(), joinV), missionsAt.end());
    EXPECT_NE(std::find(missionsAt.begin(), missionsAt.end(), joinH), missionsAt.end());
    EXPECT_EQ(std::find(missionsAt.begin(), missionsAt.end(), engine::Vec2()), missionsAt.end());
    // Two moves, a jelly deleted on the way and the change: four reports in the second step.
    EXPECT_EQ(group->getCompletedCount(), 3);
    ASSERT_NE(at(0, 0)->getMipo(), nullptr);
    EXPECT_EQ(at(0, 0)->getMipo()->getGimmickId(), GIMMICK_COMBI_BIG_CROSS);
    EXPECT_EQ(at(0, 1)->getMipo(), nullptr);
    EXPECT_EQ(at(1, 0)->getMipo(), nullptr);
    EXPECT_EQ(at(1, 0)->getOuterGimmick(), nullptr);
}

}  // namespace
}  // namespace celltest
