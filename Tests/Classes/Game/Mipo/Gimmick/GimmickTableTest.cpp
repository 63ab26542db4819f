// The gimmick table lists every kind once: the kinds of the masters the server hands out and the kinds the
// code names, each in exactly one row, so that no row shadows another and none is missing.
#include "Game/Mipo/Gimmick/GimmickTable.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "Game/Mipo/Gimmick/MipoGimmick.h"
#include "LocalServer/World.h"

namespace {

std::map<GimmickId, int> rowsPerId() {
    std::map<GimmickId, int> counts;
    for (const gimmick_table::Row& row : gimmick_table::rows())
        gimmick_table::forEachId(row.ids, [&](GimmickId id) { ++counts[id]; });
    return counts;
}

// Every "gimmickId" member of every row of every master table.
void collectGimmickIds(const rapidjson::Value& value, std::set<GimmickId>& ids) {
    if (value.IsArray()) {
        for (const auto& item : value.GetArray()) collectGimmickIds(item, ids);
    } else if (value.IsObject()) {
        for (const auto& member : value.GetObject()) {
            if (std::string(member.name.GetString()) == "gimmickId" && member.value.IsInt())
                ids.insert(member.value.GetInt());
            else
                collectGimmickIds(member.value, ids);
        }
    }
}

TEST(GimmickTableTest, EveryKindOfTheMastersAndOfTheCodeHasExactlyOneRow) {
    const std::map<GimmickId, int> counts = rowsPerId();
    for (const auto& [id, rows] : counts) EXPECT_EQ(rows, 1) << "kind " << id << " is in " << rows << " rows";

    std::set<GimmickId> masters;
    collectGimmickIds(localserver::World::sample().masterData(), masters);
    EXPECT_FALSE(masters.empty());
    // The kinds the code names, one of each family.
    const GimmickId named[] = {GIMMICK_NONE,
                               GIMMICK_NORMAL,
                               GIMMICK_WALKING_2,
                               GIMMICK_HOLE,
                               GIMMICK_SODA_4_2,
                               GIMMICK_WALL_FIXED,
                               GIMMICK_MACARON_LAST,
                               GIMMICK_BOX_LAST,
                               GIMMICK_CHOCOLATE_LAST,
                               GIMMICK_BALLOON_KEY_LAST,
                               GIMMICK_COOKIE,
                               GIMMICK_ARROW_CHOCOLATE_SPIN_RANDOM,
                               GIMMICK_MACARON_MAKER_LAST,
                               GIMMICK_RANDOM_LINE,
                               GIMMICK_RAINBOW,
                               GIMMICK_COMBI_RAINBOW_LINE_H,
                               GIMMICK_ITEM_RAINBOW_DRUM,
                               GIMMICK_BOSS};
    std::set<GimmickId> ids(masters);
    ids.insert(std::begin(named), std::end(named));
    for (GimmickId id : ids) {
        auto it = counts.find(id);
        EXPECT_TRUE(it != counts.end() && it->second == 1) << "kind " << id;
        EXPECT_NE(GimmickInfo::findAttributes(id), nullptr) << "kind " << id;
    }
}

// A row's class column is what the factory reports, and a kind outside the table is the plain gimmick.
TEST(GimmickTableTest, TheFactoryNamesTheClassOfTheKindsRow) {
    for (const gimmick_table::Row& row : gimmick_table::rows()) {
        EXPECT_EQ(row.maker.make == nullptr, std::string(row.maker.className) == "MipoGimmick") << row.maker.className;
        gimmick_table::forEachId(row.ids, [&](GimmickId id) {
            EXPECT_STREQ(MipoGimmick::factoryClassName(id), row.maker.className) << "kind " << id;
        });
    }
    EXPECT_STREQ(MipoGimmick::factoryClassName(12345), "MipoGimmick");
    EXPECT_EQ(gimmick_table::find(12345), nullptr);
}

}  // namespace
