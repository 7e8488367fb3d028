// CGrowthTable: how much the fund values and SP of one growth type rise at
// each level, as the growth file lists them.
#pragma once

#include <vector>

#include "database/chara_status.h"
#include "database/fund_stats.h"

namespace QLN {

struct CGrowthEntry {
    int level = 0;
    CFundStats gains;
};

class CGrowthTable {
public:
    // Adds the gains of every entry above `fromLevel` up to the status's
    // level; the six fund values stop at 400, SP has no cap. The walk stops
    // at the first entry above the level, so entries run by ascending level.
    void Apply(CUnitStatus& status, int fromLevel) const;
    // Apply for a unit rebuilt from its progress: SP becomes gain plus the
    // current SP (base less SP used).
    void ApplyFromZero(CUnitStatus& status, int fromLevel) const;

    std::vector<CGrowthEntry> entries; // in file order
};

} // namespace QLN
