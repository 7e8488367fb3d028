// The training levels of HP, EN, quickness and toughness: the percentage of
// the base one level adds, and what each level costs. The intermission's
// values, the training page and the battle set-up all read this one table.
#pragma once

#include <array>
#include <cstdint>

namespace QLN {

inline constexpr int MaxStatLevel = 10;

// Rows in the training page's order.
enum StatLevelRow { StatLevelHp, StatLevelEn, StatLevelQuick, StatLevelTough, StatLevelRowCount };

// Entry 0: the percentage per level; entry L: the price of reaching level L.
inline constexpr std::array<std::array<int, MaxStatLevel + 1>, StatLevelRowCount> StatLevelCostTable{{
    {5, 200, 600, 1200, 2000, 3000, 4200, 5600, 7200, 9000, 11000},
    {10, 300, 900, 1500, 2400, 3300, 4500, 5700, 7200, 8700, 10500},
    {5, 500, 1300, 2300, 3600, 5100, 7100, 9600, 12600, 16100, 20100},
    {5, 300, 800, 1600, 2600, 4100, 6100, 8600, 11600, 15100, 19100},
}};

inline constexpr int StatLevelPercent(StatLevelRow row) { return StatLevelCostTable[row][0]; }

// base + base x level x percent / 100, truncated toward zero; 64-bit so a
// large base from a data file cannot overflow on the way.
int StatLevelValue(int base, int level, StatLevelRow row);
// The price of the levels from + 1 .. to, both held within 0..10.
int64_t StatLevelPrice(StatLevelRow row, int from, int to);

} // namespace QLN
