// The growth file read from byte-exact fixtures: entries land in their
// type's table in file order, a type may come back in a later element, and
// an unknown type stops the parse keeping what came before.
#include <gtest/gtest.h>

#include <vector>

#include "database/chara_registry.h"
#include "test_names.h"

namespace {

using namespace QLN;

// Indexes into growthTables for the three types the fixtures use.
enum GrowthType { FightStandart = 0, MagicStandart = 5, VersatilitySlow = 14 };

// Registering the fixture names also sets the base folder to the fixture folder, so LoadGrowthFile
// finds the file by name alone.
CCharaRegistry LoadGrowth(const std::string& fileName)
{
    QLN::Test::RegisterFixtureNames();
    CCharaRegistry registry;
    LoadGrowthFile(registry, fileName);
    return registry;
}

std::vector<int> Levels(const CGrowthTable& table)
{
    std::vector<int> levels;
    for (const CGrowthEntry& entry : table.entries) levels.push_back(entry.level);
    return levels;
}

TEST(StatusParser, EntriesFollowEachOtherAcrossElementsOfOneType)
{
    const CCharaRegistry registry = LoadGrowth("growth.xml");
    const CGrowthTable& fight = registry.growthTables[FightStandart];
    // Type 0 appears in more than one element of the file, and its entries are joined into levels
    // 1 to 8 in file order.
    EXPECT_EQ(Levels(fight), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(fight.entries[0].gains.sp, 1);
    EXPECT_EQ(fight.entries[7].gains.strength, 10);
    EXPECT_EQ(fight.entries[7].gains.skill, 6);
    EXPECT_EQ(Levels(registry.growthTables[VersatilitySlow]), (std::vector<int>{2, 3, 4}));
    EXPECT_TRUE(registry.growthTables[MagicStandart].entries.empty()) << "an element without entries is valid";
}

TEST(StatusParser, UnknownTypeStopsTheParseKeepingEarlierEntries)
{
    const CCharaRegistry registry = LoadGrowth("growth_unknown_type.xml");
    // Only the levels 2 and 3 read before the unknown type remain, and later types stay empty.
    EXPECT_EQ(Levels(registry.growthTables[FightStandart]), (std::vector<int>{2, 3}));
    EXPECT_TRUE(registry.growthTables[MagicStandart].entries.empty()) << "nothing after the unknown type is read";
}

TEST(StatusParser, ClearEmptiesRecordsAndTables)
{
    CCharaRegistry registry = LoadGrowth("growth.xml");
    // The chara file is loaded as well, so Clear is checked on both the character records and the
    // growth tables.
    LoadCharaFile(registry, "chara.xml");
    ASSERT_FALSE(registry.charas.empty());
    registry.Clear();
    EXPECT_TRUE(registry.charas.empty());
    // Every growth table must be emptied, not only those the fixture filled.
    for (const CGrowthTable& table : registry.growthTables) EXPECT_TRUE(table.entries.empty());
}

} // namespace
