/*
 * Reads small JSON texts into master records and checks what each column, row and table yields. A
 * text is parsed, handed to the record type's make or makeCustom, and the records arrive one by
 * one through a callback that takes ownership. Reading is lenient: a value that does not fit
 * leaves the default, a row of the wrong shape is skipped, and captured log lines show which of
 * these cases are reported. Other tests fill records directly to check their text form and
 * comparison.
 */
#include "Data/Mast/MastRecord.h"

#include <gtest/gtest.h>

#include "Core/JsonUtil.h"
#include "Data/Mast/AreaMissionMast.h"
#include "Data/Mast/EventMast.h"
#include "Data/Mast/MipoMast.h"
#include "Data/Mast/MipoSkillGrowthMast.h"
#include "Data/Mast/PackPurchaseProductMast.h"
#include "Data/Mast/PurchaseProductMast.h"
#include "Data/Mast/ResourceMast.h"
#include "Data/Mast/StageMast.h"
#include "Data/Mast/StageRewardMast.h"
#include "Engine/Platform/LogCapture.h"

namespace {

rapidjson::Document parse(const char* text) {
    rapidjson::Document document;
    JsonUtil::Parse(text, &document);
    return document;
}

// Works for a record type whose static make takes the document and a callback; the records keep
// the order of their rows.
template <class R>
std::vector<std::unique_ptr<R>> readAll(const char* masterData) {
    // The document is gone once this function returns, so the records must hold their own strings
    // for the tests to read.
    const rapidjson::Document json = parse(masterData);
    std::vector<std::unique_ptr<R>> records;
    R::make(json, [&](std::unique_ptr<R> r) { records.push_back(std::move(r)); });
    return records;
}

// Takes the makeCustom route, where a type adds rules of its own, such as filling a missing column
// or dropping rows.
template <class R>
std::vector<std::unique_ptr<R>> readCustom(const char* masterData) {
    const rapidjson::Document json = parse(masterData);
    std::vector<std::unique_ptr<R>> records;
    R::makeCustom(json, [&](std::unique_ptr<R> r) { records.push_back(std::move(r)); });
    return records;
}

}  // namespace

TEST(MastRecord, ReadsEachKindOfColumn) {
    const auto pieces =
        readAll<MipoMast>(R"({"MastMipo": [{"mipoId": 7, "mipoName": "Pom", "deliverDate": 1700000000123,
        "formationId": -3, "scoreupText": "a\u0000b"}]})");
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0]->mipoId, 7);
    EXPECT_EQ(pieces[0]->mipoName, "Pom");
    // The date needs more than 32 bits.
    EXPECT_EQ(pieces[0]->deliverDate, 1700000000123LL);
    EXPECT_EQ(pieces[0]->formationId, -3);
    // Text ends at an embedded null character, so the b after it is lost.
    EXPECT_EQ(pieces[0]->scoreupText, "a");
    // Columns absent from the row read as zero or as empty text.
    EXPECT_EQ(pieces[0]->maxLv, 0);
    EXPECT_EQ(pieces[0]->productionName, "");

    const auto growth =
        readAll<MipoSkillGrowthMast>(R"({"MastMipoSkillGrowth": [{"effectVal": 2, "effectVal2": 0.25}]})");
    ASSERT_EQ(growth.size(), 1u);
    // A whole number is accepted for a float column. Both values have exact float forms, so
    // comparing with equality works.
    EXPECT_EQ(growth[0]->effectVal, 2.0f);
    EXPECT_EQ(growth[0]->effectVal2, 0.25f);
}

TEST(MastRecord, RowsAreReadAsTheyStand) {
    // Rows are not validated: an empty row is a record of zeros, the first of two equal names counts, names match
    // case and bytes exactly, and unknown members are ignored.
    const auto stages = readAll<StageMast>(R"({"MastStage": [{}, {"stageId": 5, "StageId": 9, "stageId": 6,
        "extra": [1], "mapId": 3}, {"mapId": 4, "stageId": 8}]})");
    ASSERT_EQ(stages.size(), 3u);
    EXPECT_EQ(stages[0]->toString(), "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(stages[1]->stageId, 5);
    EXPECT_EQ(stages[1]->mapId, 3);
    EXPECT_EQ(stages[2]->stageId, 8);
    // The order of names within a row does not matter: here mapId comes before stageId.
    EXPECT_EQ(stages[2]->mapId, 4);
}

TEST(MastRecord, ValuesThatDoNotFitReadAsTheDefaultWithALogLine) {
    testing_support::LogCapture log;
    const auto stages = readAll<StageMast>(R"({"MastStage": [{"stageId": "5", "mapId": 2147483648, "boardId": 2.5,
        "moveCount": null, "turnMode": 1.0, "starScore1": -2147483648, "stageNumber": 9}]})");
    ASSERT_EQ(stages.size(), 1u);
    // Text is not converted to a number, even when it holds only digits.
    EXPECT_EQ(stages[0]->stageId, 0);
    EXPECT_EQ(stages[0]->mapId, 0);
    EXPECT_EQ(stages[0]->boardId, 0);
    EXPECT_EQ(stages[0]->moveCount, 0);
    // A fraction of zero still makes a whole number, so 1.0 is read while 2.5 is refused.
    EXPECT_EQ(stages[0]->turnMode, 1);
    // The lowest 32-bit value is in range. It is written as a subtraction because 2147483648 is no
    // int literal.
    EXPECT_EQ(stages[0]->starScore1, -2147483647 - 1);
    EXPECT_EQ(stages[0]->stageNumber, 9);
    // One line for each refused value: the text, the number one past the 32-bit maximum, the
    // fraction and the null.
    ASSERT_EQ(log.lines().size(), 4u);
    EXPECT_NE(log.lines()[1].find("MastStage[0].mapId is out of range for a 32-bit integer"), std::string::npos)
        << log.lines()[1];

    // 1.5e19 is beyond the signed 64-bit maximum of about 9.2e18.
    const auto pieces = readAll<MipoMast>(R"({"MastMipo": [{"mipoName": 12, "deliverDate": 1.5e19}]})");
    EXPECT_EQ(pieces[0]->mipoName, "");
    EXPECT_EQ(pieces[0]->deliverDate, 0);
    // 1e300 fits a double but not a float, whose maximum is about 3.4e38.
    const auto growth = readAll<MipoSkillGrowthMast>(R"({"MastMipoSkillGrowth": [{"effectVal": 1e300}]})");
    EXPECT_EQ(growth[0]->effectVal, 0.0f);
    // The four lines from before, two for the piece and one for the growth row.
    EXPECT_EQ(log.lines().size(), 7u);
}

TEST(MastRecord, SkipsTablesAndRowsOfTheWrongShape) {
    testing_support::LogCapture log;
    EXPECT_TRUE(readAll<StageMast>(R"({})").empty());
    EXPECT_TRUE(log.lines().empty());  // an absent table is normal
    EXPECT_TRUE(readAll<StageMast>(R"({"MastStage": {"stageId": 1}})").empty());
    // A root that is an array gives no records and, as the count of four below shows, no log line
    // either.
    EXPECT_TRUE(readAll<StageMast>(R"([{"stageId": 1}])").empty());
    // Bad rows do not stop the reading: the good one between them still arrives.
    const auto stages = readAll<StageMast>(R"({"MastStage": [1, {"stageId": 2}, null, [3]]})");
    ASSERT_EQ(stages.size(), 1u);
    EXPECT_EQ(stages[0]->stageId, 2);
    EXPECT_EQ(log.lines().size(), 4u);  // the object table and the three rows
}

TEST(MastRecord, ToStringFollowsTheColumns) {
    StageRewardMast reward;
    reward.set(101, 511, 1, 100);
    EXPECT_EQ(reward.toString(), "101,511,1,100");
    AreaMissionMast mission;
    mission.set(1, "", 2, 3, 4, 5, 6, 7, 8);
    // Empty text keeps its place between the commas, so later columns do not move.
    EXPECT_EQ(mission.toString(), "1,,2,3,4,5,6,7,8");
    EventMast event;
    event.set("ev1", "Spring", 1000, 2000, "ev1");
    EXPECT_EQ(event.toString(), "ev1,Spring,1000,2000,ev1");
    MipoSkillGrowthMast growth;
    growth.set(1, 2, 3, 2.0f, 4, 0.5f);
    // Floats are written with six decimals.
    EXPECT_EQ(growth.toString(), "1,2,3,2.000000,4,0.500000");
}

TEST(MastRecord, ResourcePacksCompareWithoutTheirRevision) {
    ResourceMast a;
    a.set(1, 2, 0, "r/pack.zip", 300, 5);
    ResourceMast b;
    b.set(&a);
    EXPECT_EQ(b.toString(), "1,2,0,r/pack.zip,300,5");
    b.clientRev = 9;
    EXPECT_TRUE(a == b);
    // Paths are compared with regard to case.
    b.filePath = "r/Pack.zip";
    EXPECT_FALSE(a == b);
    ResourceMast c;
    c = a;
    EXPECT_TRUE(c == a);
}

TEST(MastRecord, EventsWithoutASecondIdTakeTheirId) {
    const auto events = readCustom<EventMast>(R"({"MastEvent": [{"eventId": "ev1"}, {"eventId": "ev2", "extraId": ""},
        {"eventId": "ev3", "extraId": "fes3"}, {}, {"eventId": "ev5", "extraId": 5}]})");
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0]->extraId, "ev1");
    // Only a missing column takes the event's id; one that is present but empty stays empty.
    EXPECT_EQ(events[1]->extraId, "");
    EXPECT_EQ(events[2]->extraId, "fes3");
    EXPECT_EQ(events[3]->eventId, "");
    EXPECT_EQ(events[3]->extraId, "");
    EXPECT_EQ(events[4]->extraId, "");  // present, though of the wrong type
}

TEST(MastRecord, CatalogueKeepsOnlyThisPlatformsLiveOffers) {
    const auto products = readCustom<PurchaseProductMast>(R"({"MastPurchaseProduct": [
        {"purchaseId": 1, "osType": 1, "valid": 1}, {"purchaseId": 2, "osType": 2, "valid": 0},
        {"purchaseId": 3, "osType": 2}, {"purchaseId": 4, "osType": 2, "valid": 1},
        {"purchaseId": 5, "valid": 1}, {"purchaseId": 6, "osType": 2, "valid": -1}]})");
    std::vector<int> kept;
    kept.reserve(products.size());
    for (const auto& p : products) kept.push_back(p->purchaseId);
    // An offer needs osType 2 and a valid that is not zero, so -1 is kept. Offer 3 has no valid
    // and offer 5 no osType; both read as zero and drop out.
    EXPECT_EQ(kept, (std::vector<int>{4, 6}));

    const auto packs = readCustom<PackPurchaseProductMast>(R"({"MastPackPurchaseProduct": [
        {"purchaseId": 1, "osType": 2}, {"purchaseId": 2}, {"purchaseId": 3, "osType": 3}]})");
    // Packs are filtered by osType but need no valid column: pack 1 has none and stays.
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0]->purchaseId, 1);
}

TEST(MastRecord, RenamedColumnsReadTheirOtherName) {
    const rapidjson::Document json =
        parse(R"({"MastEventStageReward": [{"stageId": 1, "eventStageId": 70001, "amount": 3}]})");
    std::vector<std::unique_ptr<StageRewardMast>> rewards;
    // The pair names the record's column first and the JSON name second. The row also has a
    // stageId of 1, but the renamed column takes 70001; amount still reads under its own name.
    mast::readTable<StageRewardMast>(json, "MastEventStageReward",
                                     [&](std::unique_ptr<StageRewardMast> r) { rewards.push_back(std::move(r)); },
                                     {{"stageId", "eventStageId"}});
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0]->toString(), "70001,0,0,3");
}
