// The four bonus tables: FUNDPOWER and VAMPIRE follow a formula, SPECTER and
// MAGICIAN are listed; all are built at compile time.
#include "database/battle_tables.h"

#include <cstdint>

namespace QLN {
namespace {

using FundPowerRow = std::array<std::array<int, CFundPowerTable::ColumnCount>, CFundPowerTable::BucketCount>;

// Row r, bucket k: v = 5 x (r + 1 - k) while k <= r, else 0; the entry is
// (v, v, v, v x 8 / 5).
constexpr std::array<FundPowerRow, BattleTableRows> MakeFundPower()
{
    std::array<FundPowerRow, BattleTableRows> table{};
    for (int row = 0; row < BattleTableRows; ++row) {
        for (int bucket = 0; bucket <= row; ++bucket) {
            const int value = 5 * (row + 1 - bucket);
            table[row][bucket] = {value, value, value, value * 8 / 5};
        }
    }
    return table;
}

// Row 0 is zero; row r is (2r, 2r, 2r - 1, 2r - 1).
constexpr std::array<std::array<int, CVampireTable::ColumnCount>, BattleTableRows> MakeVampire()
{
    std::array<std::array<int, CVampireTable::ColumnCount>, BattleTableRows> table{};
    for (int row = 1; row < BattleTableRows; ++row) table[row] = {2 * row, 2 * row, 2 * row - 1, 2 * row - 1};
    return table;
}

constexpr auto FundPower = MakeFundPower();
constexpr auto Vampire = MakeVampire();

constexpr std::array<std::array<int, CSpecterTable::ColumnCount>, BattleTableRows> Specter = {{
    {0, 0, 0}, {3, 3, 50}, {6, 6, 50}, {9, 9, 100}, {12, 12, 100},
    {15, 15, 150}, {18, 18, 150}, {21, 21, 200}, {24, 24, 200},
}};

constexpr std::array<std::array<int, CMagicianTable::ColumnCount>, BattleTableRows> Magician = {{
    {0, 0, 0}, {5, 5, 0}, {10, 10, 0}, {15, 15, 0}, {20, 20, 0},
    {25, 25, 0}, {25, 25, 1}, {30, 30, 1}, {30, 30, 2},
}};

// A column number outside the table reads 0.
template <typename Row>
int ReadColumn(const Row& row, int column)
{
    return column >= 0 && column < static_cast<int>(row.size()) ? row[column] : 0;
}

constexpr int BucketPercent = 10;

} // namespace

int CFundPowerTable::Get(int row, int bucket, int column)
{
    if (bucket < 0 || bucket >= BucketCount) return 0;
    return ReadColumn(FundPower[BattleTableRow(row)][bucket], column);
}

int CFundPowerTable::GetHpBucket(const CUnitStatus& status)
{
    const int base = status.battle.hp;
    if (base <= 0) return BucketCount - 1;
    const int64_t current = status.GetHp() < 0 ? 0 : status.GetHp();
    const int64_t percent = current * 100 / base;
    if (percent <= BucketPercent) return 0;
    return percent > 90 ? BucketCount - 1 : static_cast<int>((percent - 1) / BucketPercent);
}

int CSpecterTable::Get(int row, int column)
{
    return ReadColumn(Specter[BattleTableRow(row)], column);
}

int CVampireTable::Get(int row, int column)
{
    return ReadColumn(Vampire[BattleTableRow(row)], column);
}

int CMagicianTable::Get(int row, int column)
{
    return ReadColumn(Magician[BattleTableRow(row)], column);
}

} // namespace QLN
