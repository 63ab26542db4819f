// The sample world: what the master document holds and how its stages rise.
#include "World.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using localserver::World;

const World& world() {
    static const World w = World::sample();
    return w;
}

const rapidjson::Value& table(const char* name) {
    return world().masterData()[name];
}

TEST(SampleWorld, ThreeAreasRiseGentlyAndUseEveryBoardSize) {
    std::set<int> boards;
    for (auto& s : table("MastStage").GetArray()) boards.insert(s["boardId"].GetInt());
    EXPECT_EQ(boards, (std::set<int>{1, 2, 3, 4, 5}));
    int normalMaps = 0;
    for (auto& m : table("MastMap").GetArray()) normalMaps += m["mapType"].GetInt() == 0 ? 1 : 0;
    EXPECT_EQ(normalMaps, 3);
    int lastFirstStar = 0;
    for (int mapId = 1; mapId <= 3; ++mapId) {
        auto stages = world().stagesOfMap(mapId);
        ASSERT_EQ(stages.size(), 10u) << mapId;
        for (size_t i = 1; i < stages.size(); ++i) {
            EXPECT_GT(stages[i]->starScore[0], stages[i - 1]->starScore[0]) << stages[i]->stageId;
            EXPECT_LE(stages[i]->moveCount, stages[i - 1]->moveCount) << stages[i]->stageId;
            EXPECT_LE(stages[i]->starScore[0], stages[i - 1]->starScore[0] * 3 / 2) << stages[i]->stageId;
        }
        EXPECT_GT(stages.front()->starScore[0], lastFirstStar) << mapId;
        lastFirstStar = stages.front()->starScore[0];
    }
    // The second area also opens by keys for videos; the third only by flags, rubies or friends' keys.
    std::map<int, int> video;
    for (auto& m : table("MastMap").GetArray())
        if (m["mapType"].GetInt() == 0) video[m["mapId"].GetInt()] = m["mapUnlockVideoAllowFlag"].GetInt();
    EXPECT_EQ(video, (std::map<int, int>{{1, 0}, {2, 1}, {3, 0}}));
}

TEST(SampleWorld, TheAreaEventOpensAMapOfItsOwnWhoseStagesPlayLikeTheFirstAreas) {
    int eventMap = 0;
    for (auto& m : table("MastMap").GetArray()) {
        if (m["mapType"].GetInt() == 1) eventMap = m["mapId"].GetInt();
    }
    ASSERT_EQ(table("MastEventAreaOpen").Size(), 1u);
    EXPECT_EQ(table("MastEventAreaOpen")[0]["mapId"].GetInt(), eventMap);
    std::vector<int> ids;
    for (auto& s : table("MastEventStage").GetArray()) {
        EXPECT_EQ(s["mapId"].GetInt(), eventMap);
        const localserver::StageFacts* copied = world().stage(s["eventStageId"].GetInt() + 1);
        ASSERT_NE(copied, nullptr);
        EXPECT_EQ(s["starScore1"].GetInt(), copied->starScore[0]);
        ids.push_back(s["eventStageId"].GetInt());
    }
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // Every event stage has its missions, under the event tables' own names.
    std::set<int> withMission;
    for (auto& m : table("MastEventStageMission").GetArray()) withMission.insert(m["eventStageId"].GetInt());
    EXPECT_EQ(withMission.size(), 6u);
    for (auto& m : table("MastEventAreaMission").GetArray()) EXPECT_EQ(m["areaMapId"].GetInt(), eventMap);
}

TEST(SampleWorld, MissionsNameLottedPiecesAndTheLastAreaHasItsBoss) {
    std::map<int, int> kinds;
    for (auto& s : table("MastStage").GetArray()) kinds[s["stageId"].GetInt()] = s["mipoTypeCount"].GetInt();
    std::set<int> bossPhases;
    for (auto& m : table("MastStageMission").GetArray()) {
        int stage = m["stageId"].GetInt();
        ASSERT_TRUE(kinds.count(stage)) << stage;
        if (m["gimmickId"].GetInt() == 99999) {
            bossPhases.insert(m["phase"].GetInt());
            bool known = false;
            for (auto& b : table("MastBoss").GetArray()) known = known || b["bossId"] == m["bossId"];
            EXPECT_TRUE(known);
            EXPECT_EQ(world().stage(stage)->mapId, 3);
        } else {
            EXPECT_LT(m["mipoId"].GetInt(), kinds[stage]) << stage;
            EXPECT_GT(m["count"].GetInt(), 0) << stage;
        }
    }
    // One boss stage: its first boss for every play, a second one when the great flag is played for.
    EXPECT_EQ(bossPhases, (std::set<int>{1, 2}));
    EXPECT_EQ(world().stage(30)->bossHitPoints, 4000);
}

TEST(SampleWorld, EverySkillTypeHasAPiece) {
    const std::set<int> types = {1,   2,   3,   4,   5,   6,   11,  101, 102, 111, 112, 113, 114, 201,
                                 202, 203, 204, 211, 301, 302, 303, 304, 401, 402, 451, 501, 511, 521};
    std::map<int, int> typeOf;
    for (auto& s : table("MastMipoSkill").GetArray()) typeOf[s["skillId"].GetInt()] = s["type"].GetInt();
    std::set<int> used;
    for (auto& p : table("MastMipo").GetArray()) {
        ASSERT_TRUE(typeOf.count(p["activeSkillId"].GetInt()));
        used.insert(typeOf[p["activeSkillId"].GetInt()]);
        // Each piece also has a map skill, whose dialogs show its name and note.
        EXPECT_TRUE(typeOf.count(p["mapSkillId"].GetInt())) << p["mipoId"].GetInt();
    }
    EXPECT_EQ(used, types);
}

TEST(SampleWorld, ThreeMachinesWhoseLineupsArePieces) {
    std::set<int> types;
    for (auto& g : table("MastGacha").GetArray()) {
        types.insert(g["gachaType"].GetInt());
        const auto* facts = world().gacha(g["gachaId"].GetInt());
        ASSERT_NE(facts, nullptr);
        for (int id : {facts->normalCommodityId, facts->firstCommodityId}) EXPECT_NE(world().commodity(id), nullptr);
        for (auto [mipo, weight] : facts->lineup) EXPECT_NE(world().piece(mipo), nullptr) << mipo;
        for (int mipo : facts->box) EXPECT_NE(world().piece(mipo), nullptr) << mipo;
    }
    EXPECT_EQ(types, (std::set<int>{1, 2, 11}));
    EXPECT_NE(world().commodity(World::AREA_UNLOCK), nullptr);
}

// The tutorial steps by id, and the balloons of each tutorial, every balloon with a text.
struct Guides {
    std::map<int, const rapidjson::Value*> steps;
    std::map<int, int> balloons;

    Guides() {
        for (auto& t : table("MastTutorial").GetArray()) steps[t["tutorialId"].GetInt()] = &t;
        for (auto& t : table("MastTutorialText").GetArray()) {
            ++balloons[t["tutorialId"].GetInt()];
            EXPECT_FALSE(std::string(t["text"].GetString()).empty()) << t["tutorialId"].GetInt();
        }
    }

    // The step types of the chain that starts at first.
    std::vector<int> typesFrom(int first) const {
        std::vector<int> types;
        for (int id = first; id != 0 && steps.count(id) && types.size() < 10; id = (*steps.at(id))["nextId"].GetInt())
            types.push_back((*steps.at(id))["type"].GetInt());
        return types;
    }
};

// The gacha and its guide: the map starts the guide once the last stage is cleared. A player holding pieces
// starts at the step after its first talk; that step follows the first, so finishing it completes the guide
// and the map does not start it again. From there it leads to the map's gacha button, the pobbin machine's
// draw of the guide's gacha, its confirmation, its result and the gacha's close button.
TEST(SampleWorld, TheGachaGuideFollowsTheLastStageAndLeadsThroughTheGuidesDraw) {
    Guides g;
    auto& steps = g.steps;
    auto& balloons = g.balloons;
    ASSERT_TRUE(steps.count(70301));
    EXPECT_EQ((*steps[70301])["trigger"].GetInt(), 3);
    EXPECT_EQ((*steps[70301])["stage"].GetInt(), world().lastStageId());
    EXPECT_EQ((*steps[70301])["nextId"].GetInt(), 80101);
    EXPECT_EQ(g.typesFrom(70301), (std::vector<int>{201, 201, 2004, 5001, 5002, 5003, 1001}));
    EXPECT_EQ(g.typesFrom(80101), (std::vector<int>{201, 2004, 5001, 5002, 5003, 1001}));
    EXPECT_GT(balloons[70301], 0);
    EXPECT_GT(balloons[80101], 0);
    ASSERT_NE(world().gacha(0), nullptr);
    EXPECT_EQ(world().gacha(0)->gachaType, 2);
}

// The daily missions' and the lottery's buttons stay hidden until their guides are done, so a new player meets
// each guide on the map after a stage of the road: a talk, then the guided tap on the button. The map finds one
// map-opened guide per cleared stage, so no two of them share a stage.
TEST(SampleWorld, TheDailyMissionAndLotteryGuidesFollowStagesOfTheirOwn) {
    Guides g;
    std::map<int, int> guideOfStage;
    for (auto& [id, step] : g.steps) {
        if ((*step)["trigger"].GetInt() != 3) continue;
        const int stage = (*step)["stage"].GetInt();
        EXPECT_TRUE(guideOfStage.emplace(stage, id).second) << "stage " << stage << " holds two guides";
    }
    const struct {
        int tutorialId;
        std::vector<int> types;
    } cases[] = {{180101, {201, 2006}}, {90301, {201, 2008}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tutorialId);
        ASSERT_TRUE(g.steps.count(c.tutorialId));
        const auto& first = *g.steps.at(c.tutorialId);
        EXPECT_EQ(first["trigger"].GetInt(), 3);
        const int stage = first["stage"].GetInt();
        EXPECT_GE(stage, 1);
        EXPECT_LE(stage, world().lastStageId());
        EXPECT_EQ(g.typesFrom(c.tutorialId), c.types);
        EXPECT_GT(g.balloons[c.tutorialId], 0);
    }
}

TEST(SampleWorld, AMalformedDescriptionIsRefused) {
    EXPECT_THROW(World::fromText("{", "{}"), std::runtime_error);
    EXPECT_THROW(World::fromText("{\"masterVersion\":\"x\"}", "{}"), std::runtime_error);
}

}  // namespace
