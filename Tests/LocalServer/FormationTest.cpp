// Formations on the server: the room chosen with the companions is kept and flagged in every garden answer,
// a saved formation may leave slots empty, and rooms or pieces the player lacks are refused.
#include <gtest/gtest.h>

#include "LocalServer/ServerFixture.h"

namespace {

class FormationTest : public ServerTest {
protected:
    // The id of the room whose row carries the set flag, or -1 when none does.
    static int flaggedRoom(const rapidjson::Document& answer) {
        int flagged = -1;
        for (const auto& row : answer["mipoBackgroundList"].GetArray())
            if (row["deckSetFlag"].GetInt() != 0) flagged = row["mipoId"].GetInt();
        return flagged;
    }
};

TEST_F(FormationTest, TheChosenRoomIsKeptWithTheCompanions) {
    restartServer(true);
    newPlayer();
    auto chosen = post("/mipo/setMyMipo", "\"myMipoIdList\":[4,2],\"backgroundId\":7");
    ASSERT_EQ(code(chosen), 0);
    EXPECT_EQ(flaggedRoom(chosen), 7);
    EXPECT_EQ(flaggedRoom(playerData()), 7);
    // Back in the default room, no owned room is flagged.
    auto home = post("/mipo/setMyMipo", "\"myMipoIdList\":[4],\"backgroundId\":0");
    EXPECT_EQ(flaggedRoom(home), -1);
    // A veteran owns the rooms of the first ten pieces only.
    EXPECT_NE(code(post("/mipo/setMyMipo", "\"myMipoIdList\":[4],\"backgroundId\":11")), 0);
    EXPECT_EQ(flaggedRoom(playerData()), -1);
}

TEST_F(FormationTest, ASavedFormationKeepsItsEmptySlots) {
    restartServer(true);
    newPlayer();
    auto saved = post("/mipo/mipoDeckSave", "\"deckId\":2,\"mipoIdList\":[5],\"backgroundId\":3");
    ASSERT_EQ(code(saved), 0);
    bool found = false;
    for (const auto& deck : saved["mipoDeckList"].GetArray()) {
        if (deck["deckId"].GetInt() != 2) continue;
        found = true;
        const auto& ids = deck["mipoIdList"].GetArray();
        ASSERT_EQ(ids.Size(), 3u);
        EXPECT_EQ(ids[0]["mipoId"].GetInt(), 5);
        EXPECT_EQ(ids[1]["mipoId"].GetInt(), 0);
        EXPECT_EQ(ids[2]["mipoId"].GetInt(), 0);
        EXPECT_EQ(deck["backgroundMipoId"].GetInt(), 3);
    }
    EXPECT_TRUE(found);
    struct Case {
        const char* body;
        const char* why;
    } refused[] = {
        {"\"deckId\":4,\"mipoIdList\":[5],\"backgroundId\":0", "the client keeps three slots"},
        {"\"deckId\":1,\"mipoIdList\":[],\"backgroundId\":0", "an empty formation"},
        {"\"deckId\":1,\"mipoIdList\":[5,5],\"backgroundId\":0", "a piece twice"},
        {"\"deckId\":1,\"mipoIdList\":[5],\"backgroundId\":12", "a room not won"},
        {"\"deckId\":1,\"mipoIdList\":[99],\"backgroundId\":0", "a piece not owned"},
    };
    for (const Case& c : refused) EXPECT_NE(code(post("/mipo/mipoDeckSave", c.body)), 0) << c.why;
}

}  // namespace
