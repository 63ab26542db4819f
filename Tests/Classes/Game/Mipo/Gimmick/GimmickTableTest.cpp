// The gimmick table lists every kind once: the kinds of the masters the server hands out and the kinds the
// code names, each in exactly one row, so that no row shadows another and none is missing. Each row's maker
// makes the class the row names, and the plain gimmick answers its level and neighbour rules from its row.
#include "Game/Mipo/Gimmick/GimmickTable.h"

#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>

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

std::string classNameOf(const MipoGimmick& gimmick) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(gimmick).name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 ? name.get() : typeid(gimmick).name();
}

struct Released {
    void operator()(MipoGimmick* gimmick) const { gimmick->release(); }
};
using Held = std::unique_ptr<MipoGimmick, Released>;

// The class a row names is the class its maker makes, so a misspelt name or a row made as the wrong class fails.
TEST(GimmickTableTest, EachRowsMakerMakesTheClassTheRowNames) {
    for (const gimmick_table::Row& row : gimmick_table::rows()) {
        Held made(row.maker.make ? row.maker.make() : new MipoGimmick());
        EXPECT_EQ(classNameOf(*made), row.maker.className);
    }
}

// A levelled kind stays as id - 1 when a deletion takes a level, and a kind that grows back at the end of a move
// becomes id + 1, a levelled kind, so that its next deletion brings it back: both must be kinds of the table.
TEST(GimmickTableTest, LevelsStepDownAndGrowBackToKindsOfTheTable) {
    int levelled = 0, growing = 0;
    for (const gimmick_table::Row& row : gimmick_table::rows()) {
        gimmick_table::forEachId(row.ids, [&](GimmickId id) {
            if (row.attributes.levelled) {
                ++levelled;
                EXPECT_NE(gimmick_table::find(id - 1), nullptr) << "kind " << id;
            }
            if (row.attributes.moveEnd == GimmickInfo::MOVE_END_GROW_BACK) {
                ++growing;
                const gimmick_table::Row* grown = gimmick_table::find(id + 1);
                EXPECT_TRUE(grown && grown->attributes.levelled) << "kind " << id;
            }
        });
    }
    EXPECT_GT(levelled, 0);
    EXPECT_GT(growing, 0);
}

// The plain gimmick reads both of its rules from its kind's row: a levelled kind leaves its cell unfilled when
// deleted, and a kind deleted by a neighbour says so.
TEST(GimmickTableTest, APlainGimmickReadsItsLevelAndNeighbourRulesFromItsRow) {
    int checked = 0;
    for (const gimmick_table::Row& row : gimmick_table::rows()) {
        if (row.maker.make) continue;
        gimmick_table::forEachId(row.ids, [&](GimmickId id) {
            Held plain(new MipoGimmick());
            ASSERT_TRUE(plain->init(id));
            EXPECT_EQ(plain->isFillableOnDeleted(), !row.attributes.levelled) << "kind " << id;
            EXPECT_EQ(plain->isDeletableOnNeighborMipoDeletedNormal(0, nullptr), row.attributes.deletedByNeighbour)
                << "kind " << id;
            ++checked;
        });
    }
    EXPECT_GT(checked, 20);
}

}  // namespace
