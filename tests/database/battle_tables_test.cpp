// The four bonus tables, row by row as the game has them, rows outside 0..8
// read through the clamp, and the HP bucket rule at its boundaries.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "database/battle_tables.h"

namespace {

using namespace QLN;

// Compares every cell of the expected rows with get(row, column) and tags each failure with its
// row and column. Columns is deduced from the array width, so one helper serves the three-column
// and four-column tables, and only as many rows as are listed get checked.
template <std::size_t Columns, typename Getter>
void ExpectRows(const std::vector<std::array<int, Columns>>& rows, Getter get)
{
    for (int row = 0; row < static_cast<int>(rows.size()); ++row)
        for (int column = 0; column < static_cast<int>(Columns); ++column)
            EXPECT_EQ(get(row, column), rows[row][column]) << "row " << row << ", column " << column;
}

// In the first two columns each row adds 3. The third column steps by 50 on every odd row, so it
// reads 0, 50, 50, 100 and on up to 200. The named getters are then spot-checked against single
// cells: row 3 gives power 100, and row 8 gives evasion 24.
TEST(BattleTables, SpecterRows)
{
    const std::vector<std::array<int, 3>> rows = {
        {0, 0, 0}, {3, 3, 50}, {6, 6, 50}, {9, 9, 100}, {12, 12, 100},
        {15, 15, 150}, {18, 18, 150}, {21, 21, 200}, {24, 24, 200},
    };
    ExpectRows(rows, CSpecterTable::Get);
    EXPECT_EQ(CSpecterTable::GetPower(3), 100);
    EXPECT_EQ(CSpecterTable::GetEvasion(8), 24);
}

// The first two columns rise by 5 and stall at 25 on rows 5 and 6. The third column stays 0 until
// row 6, then reaches 2 on the last row, which is the value GetRange(8) must return.
TEST(BattleTables, MagicianRows)
{
    const std::vector<std::array<int, 3>> rows = {
        {0, 0, 0}, {5, 5, 0}, {10, 10, 0}, {15, 15, 0}, {20, 20, 0},
        {25, 25, 0}, {25, 25, 1}, {30, 30, 1}, {30, 30, 2},
    };
    ExpectRows(rows, CMagicianTable::Get);
    EXPECT_EQ(CMagicianTable::GetRange(8), 2);
}

// Row 0 is all zero. After that, the first two columns are 2*row and the last two are 2*row-1, so
// row 1 gives 2, 2, 1, 1 and row 8 gives 16, 16, 15, 15.
TEST(BattleTables, VampireRows)
{
    const std::vector<std::array<int, 4>> rows = {
        {0, 0, 0, 0},   {2, 2, 1, 1},     {4, 4, 3, 3},     {6, 6, 5, 5},     {8, 8, 7, 7},
        {10, 10, 9, 9}, {12, 12, 11, 11}, {14, 14, 13, 13}, {16, 16, 15, 15},
    };
    ExpectRows(rows, CVampireTable::Get);
    EXPECT_EQ(CVampireTable::GetToughness(8), 15);
    EXPECT_EQ(CVampireTable::GetCritical(1), 1);
}

// Row r has r+1 non-zero buckets. Bucket b holds 5*(r+1-b) in the first three columns and
// 8*(r+1-b) in the critical column. Row 2 bucket 0, for example, is 15, 15, 15, 24, and its bucket
// 3 is already zero.
TEST(BattleTables, FundPowerRowsByHpBucket)
{
    struct Case {
        int row;
        std::vector<std::array<int, 4>> buckets; // buckets 0, 1, ...; every later bucket is zero
    };
    const Case cases[] = {
        {0, {{5, 5, 5, 8}}},
        {2, {{15, 15, 15, 24}, {10, 10, 10, 16}, {5, 5, 5, 8}}},
        {5, {{30, 30, 30, 48}, {25, 25, 25, 40}, {20, 20, 20, 32}, {15, 15, 15, 24}, {10, 10, 10, 16}, {5, 5, 5, 8}}},
        {8, {{45, 45, 45, 72}, {40, 40, 40, 64}, {35, 35, 35, 56}, {30, 30, 30, 48}, {25, 25, 25, 40},
             {20, 20, 20, 32}, {15, 15, 15, 24}, {10, 10, 10, 16}, {5, 5, 5, 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row);
        for (int bucket = 0; bucket < CFundPowerTable::BucketCount; ++bucket) {
            // Buckets that a case does not list are compared with a value-initialised array, which
            // is all zeros. This is how the test covers every bucket up to BucketCount.
            const std::array<int, 4> expected = bucket < static_cast<int>(c.buckets.size()) ? c.buckets[bucket]
                                                                                            : std::array<int, 4>{};
            const std::array<int, 4> actual = {
                CFundPowerTable::GetHit(c.row, bucket), CFundPowerTable::GetEvasion(c.row, bucket),
                CFundPowerTable::GetDamage(c.row, bucket), CFundPowerTable::GetCritical(c.row, bucket)};
            EXPECT_EQ(actual, expected) << "bucket " << bucket;
        }
    }
}

// Rows above 8 read row 8 and negative rows read row 0. Each table type is checked, and the
// two-index fund table is checked at bucket 0.
TEST(BattleTables, RowsOutsideTheTableReadTheNearestRow)
{
    struct Case {
        int row;
        int readsRow;
    };
    for (const Case& c : {Case{9, 8}, Case{100, 8}, Case{-1, 0}}) {
        SCOPED_TRACE(testing::Message() << "row " << c.row);
        for (int column = 0; column < CVampireTable::ColumnCount; ++column)
            EXPECT_EQ(CVampireTable::Get(c.row, column), CVampireTable::Get(c.readsRow, column));
        EXPECT_EQ(CSpecterTable::GetPower(c.row), CSpecterTable::GetPower(c.readsRow));
        EXPECT_EQ(CMagicianTable::GetRange(c.row), CMagicianTable::GetRange(c.readsRow));
        EXPECT_EQ(CFundPowerTable::GetCritical(c.row, 0), CFundPowerTable::GetCritical(c.readsRow, 0));
    }
}

// Let p be the remaining HP as a truncated percentage of base HP. The bucket is then (p-1)/10,
// held within 0..9. For example, 100 base with 90 damage leaves 10 % and gives bucket 0, while 89
// damage leaves 11 % and gives bucket 1. A base of zero or below gives 9. Damage beyond the base
// gives 0, and negative damage gives 9.
TEST(BattleTables, HpBucketBoundaries)
{
    struct Case {
        int baseHp;
        int damage;
        int bucket;
    };
    const Case cases[] = {
        {100, 100, 0}, {100, 90, 0},  {100, 89, 1},  {100, 80, 1}, {100, 79, 2}, {100, 50, 4}, {100, 49, 5},
        {100, 10, 8},  {100, 9, 9},   {100, 0, 9},   {1000, 895, 0}, // 10.5 % truncates to 10
        {0, 0, 9},     {-5, 0, 9},    {100, 150, 0}, {100, -20, 9},
    };
    for (const Case& c : cases) {
        // Only the two HP fields are set; everything else keeps the unit status defaults.
        CUnitStatus status;
        status.battle.hp = c.baseHp;
        status.consumption.hp = c.damage;
        EXPECT_EQ(CFundPowerTable::GetHpBucket(status), c.bucket) << "base " << c.baseHp << ", damage " << c.damage;
    }
}

} // namespace
