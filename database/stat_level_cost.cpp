/*
 * Computes a trained stat's value from base and level, and the summed price of a level range, from
 * StatLevelCostTable.
 */
#include "database/stat_level_cost.h"

#include <algorithm>

#include "database/fund_stats.h"

namespace QLN {

int StatLevelValue(int base, int level, StatLevelRow row)
{
    // Base 1000 at HP level 3: 1000 x 3 x 5 / 100 = 150, giving 1150.
    return SaturatedSum(base, static_cast<int64_t>(base) * level * StatLevelPercent(row) / 100);
}

int64_t StatLevelPrice(StatLevelRow row, int from, int to)
{
    int64_t price = 0;
    // HP from 2 to 4 costs 1200 + 2000 = 3200; a from at or above to costs 0.
    for (int level = std::clamp(from, 0, MaxStatLevel) + 1; level <= std::clamp(to, 0, MaxStatLevel); ++level) {
        price += StatLevelCostTable[row][level];
    }
    return price;
}

} // namespace QLN
